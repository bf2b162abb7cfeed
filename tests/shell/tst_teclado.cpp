// The program worked from the keyboard inside its main window: Alt and a letter press the
// button of the window the user is in (the enabled one of the focus's frame where several carry
// the letter) or bring its tab to the front, never the main window's menu, at any pace; the
// mask picker and the report viewer close with Escape; Ctrl+PgDn and Ctrl+PgUp change tabs
// wherever the focus is; every grid is one stop of its window's Tab order, and shows when it
// has the focus; the focus comes back to the window that opened a dialog or the report viewer
// once it closes, the windows behind it staying where they were; and a window that locks the
// boxes holding the focus (saving or cancelling) leaves it on the control Tab reaches next.

#include "DeclaracionPrueba.h"
#include "ProgramaDJ.h"
#include "ctlCombo.h"
#include "ctlNumero.h"
#include "frmCrearMascara.h"
#include "frmDJ_buscar_parte.h"
#include "frmDJ_detalle.h"
#include "frmDJ_detalle_op.h"
#include "frmDJ_detalle_parte.h"
#include "frmDJ_editar_inmueble.h"
#include "frmEditarSubconceptoSellos.h"
#include "frmReportes.h"
#include "frmSubconceptos.h"
#include "frmTiposCalculoBI.h"
#include "frmUXA_buscar.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QHash>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>

namespace {

const QString Nro = QStringLiteral("20123456786080300");

enum class Ventana {
    Lista,
    Declaracion,
    DeclaracionEditada,
    DeclaracionNueva,
    Boletas,
    Escritura,
    EscrituraNueva,
    Operacion,
    OperacionNueva,
    Parte,
    Inmueble,
    Agentes,
    Subconcepto,
    SubconceptoGuardado,
    AcercaDe,
    Visor,
    Catalogo,
    TiposCalculo,
    BusquedaParte,
};

// The program with one declaration whose deed row holds an operation, a party and a property.
struct Programa : ProgramaDJ {
    Programa()
    {
        principal.show();
        principal.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&principal));
        QVERIFY(DeclaracionPrueba::InsertarAgente(1, QStringLiteral("ESCRIBANIA")));
        QVERIFY(DeclaracionPrueba::InsertarCabecera(Nro, 1, 2008, 3, 0));
        QVERIFY(DeclaracionPrueba::InsertarRenglon(Nro, 1, 100, 0));
        QVERIFY(DeclaracionPrueba::InsertarContenido(Nro, 1));
    }

    ~Programa()
    {
        // Every question on the way out (incomplete deed, discarded changes) is answered Yes.
        for (int i = 0; i < 10; ++i)
            dialogos.responder(QMessageBox::Yes);
        if (QWidget *visor = Ventanas::Abierta<frmReportes>())
            visor->close();
        for (QMdiSubWindow *sub : Control<QMdiArea>(&principal, "mdiArea")
                                      ->subWindowList(QMdiArea::ActivationHistoryOrder))
            sub->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    frmDJ_detalle *abrirEscritura()
    {
        frmDJ_editar *declaracion = abrirGuardada(Nro);
        if (!declaracion)
            return nullptr;
        frmDJ_detalle::Abrir(declaracion, frmDJ_detalle::Modificar, Nro, 1);
        QApplication::processEvents();
        return Ventanas::Abierta<frmDJ_detalle>();
    }

    // Opens a toolbar's window from its opener, as the user does with that button.
    template <class T> T *desde(QWidget *abridor, const char *barra, const QString &clave)
    {
        if (!abridor)
            return nullptr;
        AccionDe(abridor, barra, clave)->trigger();
        QApplication::processEvents();
        return Ventanas::Abierta<T>();
    }

    // Opens the window as abrir does, once it takes keys: shown and enabled.
    QWidget *abrirDispuesta(Ventana ventana)
    {
        QWidget *abierta = abrir(ventana);
        const auto dispuesta = [abierta] { return abierta->isVisible() && abierta->isEnabled(); };
        return abierta && QTest::qWaitFor(dispuesta) ? abierta : nullptr;
    }

    QWidget *abrir(Ventana ventana)
    {
        switch (ventana) {
        case Ventana::Lista:
            return abrirLista();
        case Ventana::Declaracion:
            return abrirGuardada(Nro);
        case Ventana::DeclaracionEditada: {
            // Its deeds' tab is disabled while the header is edited.
            frmDJ_editar *declaracion = abrirGuardada(Nro);
            if (declaracion)
                AccionDe(declaracion, "tlbDJ", QStringLiteral("editar"))->trigger();
            return declaracion;
        }
        case Ventana::DeclaracionNueva:
            // Its deeds' and slips' tabs are disabled.
            return abrirNueva();
        case Ventana::Boletas: {
            frmDJ_editar *declaracion = abrirGuardada(Nro);
            auto *solapas = Control<QTabWidget>(declaracion, "SSTab1");
            solapas->setCurrentWidget(Control(declaracion, "fraBoletas"));
            return declaracion;
        }
        case Ventana::Escritura:
            return abrirEscritura();
        case Ventana::EscrituraNueva:
            return desde<frmDJ_detalle>(
                abrirGuardada(Nro), "tlbDetalle", QStringLiteral("agregar"));
        case Ventana::Operacion: {
            frmDJ_detalle *escritura = abrirEscritura();
            if (!escritura)
                return nullptr;
            Control<QTableWidget>(escritura, "flxOp")->setCurrentCell(0, 0);
            auto *op = desde<frmDJ_detalle_op>(escritura, "tlbOp", QStringLiteral("editar"));
            // Its detail is edited: the tabs of values and roles are open to the user.
            if (op && Accion(op, "editar_det")->isEnabled())
                Accion(op, "editar_det")->trigger();
            QApplication::processEvents();
            return op;
        }
        case Ventana::OperacionNueva:
            return desde<frmDJ_detalle_op>(abrirEscritura(), "tlbOp", QStringLiteral("agregar"));
        case Ventana::Parte:
            return desde<frmDJ_detalle_parte>(
                abrirEscritura(), "tlbPartes", QStringLiteral("agregar"));
        case Ventana::Inmueble:
            return desde<frmDJ_editar_inmueble>(
                abrirEscritura(), "tlbInm", QStringLiteral("agregar"));
        case Ventana::Agentes:
            Accion(&principal, "ssmUXA")->trigger();
            QApplication::processEvents();
            return Ventanas::Abierta<frmUXA_buscar>();
        case Ventana::Catalogo:
            return abrirCatalogo();
        case Ventana::Subconcepto:
        case Ventana::SubconceptoGuardado: {
            // The browser's chosen subconcept in the editor.
            frmSubconceptos *navegador = abrirCatalogo();
            if (!navegador)
                return nullptr;
            auto *grilla = Control<QTableView>(navegador, "grilla");
            grilla->setFocus();
            grilla->setCurrentIndex(grilla->model()->index(0, 0));
            QTest::keyClick(grilla, Qt::Key_M, Qt::AltModifier);
            auto *editor = Ventanas::Abierta<frmEditarSubconceptoSellos>();
            // Its boxes are open to the user once "Editar" is pressed; its lists of ranges and
            // roles until then.
            if (ventana == Ventana::Subconcepto && editor && Accion(editor, "editar")->isEnabled())
                Accion(editor, "editar")->trigger();
            QApplication::processEvents();
            return editor;
        }
        case Ventana::TiposCalculo: {
            QWidget *subconcepto = abrir(Ventana::Subconcepto);
            if (!subconcepto)
                return nullptr;
            Control<QTabWidget>(subconcepto, "SSTab1")
                ->setCurrentWidget(Control(subconcepto, "tabBaseImponible"));
            // The choice is open while the subconcept has a taxable base.
            if (auto *base = Control<QAbstractButton>(subconcepto, "chkBaseImponible");
                !base->isChecked())
                base->click();
            Control<QAbstractButton>(subconcepto, "cmdElegirTCBI")->click();
            QApplication::processEvents();
            return Ventanas::Abierta<frmTiposCalculoBI>();
        }
        case Ventana::BusquedaParte: {
            QWidget *parte = abrir(Ventana::Parte);
            return parte ? desde<frmDJ_buscar_parte>(parte, "tlb", QStringLiteral("buscar"))
                         : nullptr;
        }
        case Ventana::AcercaDe:
            abrirLista();
            Accion(&principal, "smAcercaDe")->trigger();
            QApplication::processEvents();
            return Ventanas::VentanaDe(nullptr);
        case Ventana::Visor: {
            Control(abrirLista(), "flx")->setFocus();
            frmReportes *visor = frmReportes::ImprimirDJ(Nro, QString());
            if (visor && !QTest::qWaitForWindowActive(visor))
                return nullptr;
            return visor;
        }
        }
        return nullptr;
    }

    // The catalogue browser as the main window opens it, once it lists the subconcepts.
    frmSubconceptos *abrirCatalogo()
    {
        frmSubconceptos *navegador = Ventanas::Instancia<frmSubconceptos>();
        navegador->setLlamador(&principal);
        Ventanas::Mostrar(navegador);
        auto *grilla = Control<QTableView>(navegador, "grilla");
        return QTest::qWaitFor([grilla] { return grilla->model()->rowCount() > 0; }) ? navegador
                                                                                     : nullptr;
    }
};

// The catalogue browser opened from the operation editor to pick its subconcept.
frmSubconceptos *AbrirCatalogo(QWidget *op)
{
    Control<QPushButton>(op, "cmdBuscarSubcon")->click();
    QApplication::processEvents();
    return Ventanas::Abierta<frmSubconceptos>();
}

// Puts the focus on the window's control as the user does, with its tab in front (a tab
// control hands it to its tab bar). False when the control cannot take it.
bool Enfocar(QWidget *ventana, const QString &nombre)
{
    QWidget *control = Control(ventana, nombre);
    if (!control)
        return false;
    for (QWidget *w = control; w && w != ventana; w = w->parentWidget()) {
        QWidget *pila = w->parentWidget();
        if (auto *solapas = qobject_cast<QTabWidget *>(pila ? pila->parentWidget() : nullptr))
            solapas->setCurrentWidget(w);
    }
    control->setFocus();
    return QTest::qWaitFor([control] {
        QWidget *foco = QApplication::focusWidget();
        return foco && (foco == control || control->isAncestorOf(foco));
    });
}

// The page in front of the window's tab control.
QString SolapaAlFrente(QWidget *ventana)
{
    QWidget *pagina = Control<QTabWidget>(ventana, "SSTab1")->currentWidget();
    return pagina ? pagina->objectName() : QString();
}

// The name of the control that holds the focus (a tab control's for its tab bar).
QString Foco()
{
    QWidget *w = QApplication::focusWidget();
    while (w && (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_"))))
        w = w->parentWidget();
    return w ? w->objectName() : QString();
}

// Presses the key where the focus is, Shift+Tab as the keyboard sends it.
void Pulsar(Qt::Key tecla, Qt::KeyboardModifiers modificadores = Qt::NoModifier)
{
    if (tecla == Qt::Key_Backtab)
        modificadores |= Qt::ShiftModifier;
    QTest::keyClick(QApplication::focusWidget(), tecla, modificadores);
    QApplication::processEvents();
}

// Tabs on until the control has the focus, as a user does who looks for it; false when the
// window's order goes round without it.
bool TabHasta(const QString &nombre)
{
    for (int i = 0; i < 40 && Foco() != nombre; ++i)
        Pulsar(Qt::Key_Tab);
    return Foco() == nombre;
}

// Ctrl+PgDn until the window's tab is in front, as a user does who looks for it; false when
// the tabs go round without it.
bool SolapaHasta(QWidget *ventana, const QString &solapa)
{
    for (int i = 0; i < 10 && SolapaAlFrente(ventana) != solapa; ++i)
        Pulsar(Qt::Key_PageDown, Qt::ControlModifier);
    return SolapaAlFrente(ventana) == solapa;
}

// Whether the focus is on a control of the window that takes keys: enabled and shown.
bool FocoEn(QWidget *ventana)
{
    QWidget *foco = QApplication::focusWidget();
    return foco && ventana->isAncestorOf(foco) && foco->isEnabled() && foco->isVisible();
}

// Waits until the window is open, active and takes keys, with the focus inside it.
template <class T> T *Dispuesta()
{
    const auto dispuesta = [] {
        T *ventana = Ventanas::Abierta<T>();
        return ventana && ventana->isVisible() && ventana->isEnabled()
            && ventana->isAncestorOf(QApplication::focusWidget());
    };
    return QTest::qWaitFor(dispuesta) ? Ventanas::Abierta<T>() : nullptr;
}

// Every toolbar button and command button of a window, by "toolbar/key" or by the button's
// name, watched: the test sees which was pressed. Left to the window, they keep its state and
// do their work. Otherwise what pressing them would do is taken away, so that nothing else
// happens, and they are all enabled, as in the window's editing state, but those named
// `deshabilitados` (a disabled button takes its key and does nothing).
class Botones
{
public:
    enum Estado { Habilitados, DeLaVentana };

    explicit Botones(
        QWidget *ventana, Estado estado = Habilitados, const QStringList &deshabilitados = {})
    {
        for (QToolBar *barra : ventana->findChildren<QToolBar *>()) {
            if (estado == Habilitados)
                barra->setEnabled(true);
            for (QAction *accion : barra->actions())
                if (!accion->isSeparator())
                    vigilar(accion, &QAction::triggered,
                        barra->objectName() + QLatin1Char('/') + accion->objectName(), estado,
                        deshabilitados);
        }
        for (QPushButton *boton : ventana->findChildren<QPushButton *>())
            vigilar(boton, &QAbstractButton::clicked, boton->objectName(), estado, deshabilitados);
    }

    QStringList pulsados;

private:
    template <class T, class Senal>
    void vigilar(T *emisor, Senal senal, const QString &nombre, Estado estado,
        const QStringList &deshabilitados)
    {
        if (estado == Habilitados) {
            emisor->setEnabled(!deshabilitados.contains(nombre));
            QObject::disconnect(emisor, senal, nullptr, nullptr);
        }
        QObject::connect(emisor, senal, &contexto, [this, nombre] { pulsados << nombre; });
    }

    QObject contexto;
};

// What the main window's menu did: its commands run and its menus opened.
class Menu
{
public:
    explicit Menu(MDIPrincipal *principal)
    {
        for (const char *comando : { "ssmUXA", "ssmDJ", "smAcercaDe", "smSalir" })
            QObject::connect(Accion(principal, comando), &QAction::triggered, &contexto,
                [this, comando] { usado << QString::fromLatin1(comando); });
        for (QMenu *menu : principal->findChildren<QMenu *>())
            QObject::connect(menu, &QMenu::aboutToShow, &contexto,
                [this, menu] { usado << menu->objectName(); });
    }

    QStringList usado;

private:
    QObject contexto;
};

} // namespace

Q_DECLARE_METATYPE(Ventana)

class tst_teclado : public QObject
{
    Q_OBJECT

private slots:
    void altPulsaElBotonDeLaVentana_data();
    void altPulsaElBotonDeLaVentana();
    void altActuaDondeEstaElFoco_data();
    void altActuaDondeEstaElFoco();
    void altTraeLaSolapaDeBoletas_data();
    void altTraeLaSolapaDeBoletas();
    void altBBorraElValorContractual();
    void ctrlAvPagCambiaDeSolapa_data();
    void ctrlAvPagCambiaDeSolapa();
    void cambiarDeSolapaRecalculaLaOperacion_data();
    void cambiarDeSolapaRecalculaLaOperacion();
    void navegadorPulsaSusTeclasUnaVez_data();
    void navegadorPulsaSusTeclasUnaVez();
    void elFocoVuelveALaVentanaQueAbrio_data();
    void elFocoVuelveALaVentanaQueAbrio();
    void unaVentanaDeshabilitadaNoQuedaActiva();
    void tabEntraYSaleDeLaGrilla_data();
    void tabEntraYSaleDeLaGrilla();
    void laGrillaConElFocoLoMuestra_data();
    void laGrillaConElFocoLoMuestra();
    void parteEInmuebleConTeclas();
    void elFocoSigueTrasGuardarOCancelar_data();
    void elFocoSigueTrasGuardarOCancelar();
    void trasGuardarLaEscrituraSeAgregaUnaParte_data();
    void trasGuardarLaEscrituraSeAgregaUnaParte();
    void subconceptoNuevoConTipoDeCalculoPorTeclas();
    void inmuebleNuevoListaLasLocalidadesDeSuProvincia();
    void operacionNuevaListaLasPartesDeLaEscritura_data();
    void operacionNuevaListaLasPartesDeLaEscritura();
    void comprobanteTrasLaPrimeraOperacion();
    void solapaBaseImponibleSinParadaVacia_data();
    void solapaBaseImponibleSinParadaVacia();
    void cadaListaSeAbreConTeclas_data();
    void cadaListaSeAbreConTeclas();
    void tipoDeCalculoGuardaLoQueMuestra_data();
    void tipoDeCalculoGuardaLoQueMuestra();
    void desplegableSeDejaConTab_data();
    void desplegableSeDejaConTab();
    void celdaDeRolSeDespliegaConTeclas_data();
    void celdaDeRolSeDespliegaConTeclas();
    void cajaDeFechaConTeclas_data();
    void cajaDeFechaConTeclas();
    void escapeNoDescartaLoEscrito_data();
    void escapeNoDescartaLoEscrito();
    void selectorDeMascaraConTeclas_data();
    void selectorDeMascaraConTeclas();
    void altCTrasGuardarLaOperacion();
    void escapeCierraElVisor();
    void escapeCierraElSelector_data();
    void escapeCierraElSelector();
    void navegadorConTeclasAlPasoDelUsuario_data();
    void navegadorConTeclasAlPasoDelUsuario();
    void laListaDeshabilitadaNoPasaAlFrente_data();
    void laListaDeshabilitadaNoPasaAlFrente();
};

void tst_teclado::altPulsaElBotonDeLaVentana_data()
{
    QTest::addColumn<Ventana>("ventana");
    QTest::addColumn<QString>("foco");
    QTest::addColumn<int>("tecla");
    // "toolbar/key" or a command button's name; empty: nothing is pressed.
    QTest::addColumn<QString>("pulsado");
    // The main menu's command or menu that the key reaches; empty: none.
    QTest::addColumn<QString>("menu");
    // The one button left disabled, as the window leaves it ("toolbar/key" or a name).
    QTest::addColumn<QString>("deshabilitado");

    const auto caso = [](const char *nombre, Ventana v, const char *foco, Qt::Key tecla,
                          const char *pulsado, const char *menu = "") {
        QTest::newRow(nombre) << v << QString::fromLatin1(foco) << int(tecla)
                              << QString::fromLatin1(pulsado) << QString::fromLatin1(menu)
                              << QString();
    };
    const auto casoSin = [](const char *nombre, Ventana v, const char *foco, Qt::Key tecla,
                             const char *deshabilitado, const char *pulsado) {
        QTest::newRow(nombre) << v << QString::fromLatin1(foco) << int(tecla)
                              << QString::fromLatin1(pulsado) << QString()
                              << QString::fromLatin1(deshabilitado);
    };
    using V = Ventana;
    caso("lista Alt+S", V::Lista, "flx", Qt::Key_S, "tlbDJ/salir");
    caso("lista Alt+N", V::Lista, "flx", Qt::Key_N, "tlbDJ/nueva");
    caso("lista Alt+M", V::Lista, "flx", Qt::Key_M, "tlbDJ/modificar");
    caso("lista Alt+O", V::Lista, "flx", Qt::Key_O, "tlbDJ/borrar");
    caso("lista Alt+R", V::Lista, "flx", Qt::Key_R, "tlbDJ/rectificar");
    caso("lista Alt+E", V::Lista, "flx", Qt::Key_E, "tlbDJ/emitir");
    // A letter no button of the window carries still reaches the menu.
    caso("lista Alt+A, el menú", V::Lista, "flx", Qt::Key_A, "", "smAcercaDe");

    caso("declaración Alt+S", V::Declaracion, "SSTab1", Qt::Key_S, "tlbDJ/salir");
    caso("declaración Alt+A", V::Declaracion, "SSTab1", Qt::Key_A, "tlbDJ/aceptar");
    caso("declaración Alt+C", V::Declaracion, "SSTab1", Qt::Key_C, "tlbDJ/cancelar");
    caso("declaración Alt+E", V::Declaracion, "SSTab1", Qt::Key_E, "tlbDJ/editar");
    // Agregar is on the deeds' tab, not shown: the letter is kept from the menu ("&Gestión")
    // and nothing is pressed unseen.
    caso("declaración Alt+G, solapa oculta", V::Declaracion, "SSTab1", Qt::Key_G, "");
    caso("escrituras Alt+G", V::Declaracion, "flxOp", Qt::Key_G, "tlbDetalle/agregar");
    caso("escrituras Alt+O", V::Declaracion, "flxOp", Qt::Key_O, "tlbDetalle/borrar");
    caso("escrituras Alt+E, la de la grilla", V::Declaracion, "flxOp", Qt::Key_E,
        "tlbDetalle/editar");
    caso("escrituras Alt+S", V::Declaracion, "flxOp", Qt::Key_S, "tlbDJ/salir");

    caso("boletas Alt+G", V::Boletas, "flxB", Qt::Key_G, "tlbB/generar");
    caso("boletas Alt+O", V::Boletas, "flxB", Qt::Key_O, "tlbB/borrar");
    caso("boletas Alt+I", V::Boletas, "flxB", Qt::Key_I, "tlbB/imprimir");
    caso("boletas Alt+S", V::Boletas, "flxB", Qt::Key_S, "tlbDJ/salir");

    caso("escritura Alt+S", V::Escritura, "SSTab1", Qt::Key_S, "tlbDetalle/salir");
    caso("escritura Alt+A", V::Escritura, "SSTab1", Qt::Key_A, "tlbDetalle/aceptar");
    caso("escritura Alt+C", V::Escritura, "SSTab1", Qt::Key_C, "tlbDetalle/cancelar");
    caso("escritura Alt+E", V::Escritura, "SSTab1", Qt::Key_E, "tlbDetalle/editar");
    caso("escritura Alt+R", V::Escritura, "SSTab1", Qt::Key_R, "tlbDetalle/recibo");
    caso("escritura Alt+X", V::Escritura, "SSTab1", Qt::Key_X, "cmdExaminar");
    caso("partes Alt+G", V::Escritura, "flxPartes", Qt::Key_G, "tlbPartes/agregar");
    caso("partes Alt+Q", V::Escritura, "flxPartes", Qt::Key_Q, "tlbPartes/quitar");
    caso("partes Alt+E, la de la grilla", V::Escritura, "flxPartes", Qt::Key_E, "tlbPartes/editar");
    caso("inmuebles Alt+G", V::Escritura, "flxInm", Qt::Key_G, "tlbInm/agregar");
    // Two toolbars in sight carry Agregar and the focus is in neither: the key is kept from
    // the menu ("&Gestión") and presses nothing.
    caso("escritura Alt+G, ninguna", V::Escritura, "SSTab1", Qt::Key_G, "");
    // A window opened over another keeps the main menu's letters ("&Tablas", "&Salir") from
    // it; the lists the menu opens do not.
    caso("escritura Alt+T, no el menú", V::Escritura, "SSTab1", Qt::Key_T, "");
    caso("parte Alt+S, no el menú", V::Parte, "txtRazonSocial", Qt::Key_S, "");
    caso("acerca de Alt+T, no el menú", V::AcercaDe, "", Qt::Key_T, "");
    caso("catálogo Alt+T, no el menú", V::Catalogo, "grilla", Qt::Key_T, "");
    caso("agentes Alt+A, el menú", V::Agentes, "flxUXA", Qt::Key_A, "", "smAcercaDe");

    caso("operación Alt+S", V::Operacion, "ctlCodS", Qt::Key_S, "tlb/salir");
    caso("operación Alt+A", V::Operacion, "ctlCodS", Qt::Key_A, "tlb/cambiar_op");
    caso("operación Alt+G", V::Operacion, "ctlCodS", Qt::Key_G, "tlb/guardar_op");
    caso("operación Alt+E", V::Operacion, "ctlCodS", Qt::Key_E, "tlb/editar_det");
    caso("operación Alt+D", V::Operacion, "ctlCodS", Qt::Key_D, "tlb/guardar_det");
    caso("operación Alt+C", V::Operacion, "ctlCodS", Qt::Key_C, "tlb/cancelar");
    caso("operación Alt+U", V::Operacion, "ctlCodS", Qt::Key_U, "cmdBuscarSubcon");
    caso("valores Alt+N", V::Operacion, "flxVC", Qt::Key_N, "tlbBI/nuevo");
    caso("valores Alt+D, la de la grilla", V::Operacion, "flxVC", Qt::Key_D, "tlbBI/editar");
    caso("valores Alt+B", V::Operacion, "flxVC", Qt::Key_B, "tlbBI/borrar");
    caso("valores Alt+G, la de la grilla", V::Operacion, "flxVC", Qt::Key_G, "tlbBI/guardar");
    caso("valores Alt+C, la de la grilla", V::Operacion, "flxVC", Qt::Key_C, "tlbBI/cancelar");
    caso("valores Alt+I", V::Operacion, "flxVC", Qt::Key_I, "cmdBienes");

    caso("parte Alt+A", V::Parte, "txtRazonSocial", Qt::Key_A, "tlb/aceptar");
    caso("parte Alt+C", V::Parte, "txtRazonSocial", Qt::Key_C, "tlb/cancelar");
    caso("parte Alt+B", V::Parte, "txtRazonSocial", Qt::Key_B, "tlb/buscar");
    caso("inmueble Alt+A", V::Inmueble, "txtINM_partida", Qt::Key_A, "tlb/aceptar");
    caso("inmueble Alt+C", V::Inmueble, "txtINM_partida", Qt::Key_C, "tlb/cancelar");
    caso("agentes Alt+S", V::Agentes, "flxUXA", Qt::Key_S, "tlbUXA/salir");
    caso("subconcepto Alt+S", V::Subconcepto, "SSTab1", Qt::Key_S, "toolbar/salir");
    caso("subconcepto Alt+A", V::Subconcepto, "SSTab1", Qt::Key_A, "toolbar/aceptar");
    caso("subconcepto Alt+C", V::Subconcepto, "SSTab1", Qt::Key_C, "toolbar/cancelar");
    caso("subconcepto Alt+E", V::Subconcepto, "SSTab1", Qt::Key_E, "toolbar/editar");
    caso("subconcepto Alt+B", V::Subconcepto, "txtTipoCalculoBI", Qt::Key_B, "cmdElegirTCBI");
    caso("garantía Alt+G", V::Subconcepto, "txtGarantiaCumplimiento_suma", Qt::Key_G,
        "cmdGaranCump_generar");
    caso("obligación accesoria Alt+G", V::Subconcepto, "txtObligAccesoria_suma", Qt::Key_G,
        "cmdObligAccesoria_suma");
    caso("alícuotas Alt+N", V::Subconcepto, "grillaAlicuotas", Qt::Key_N, "tlbAlicuotas/alta");
    caso("alícuotas Alt+M", V::Subconcepto, "grillaAlicuotas", Qt::Key_M, "tlbAlicuotas/modificar");
    caso("alícuotas Alt+O", V::Subconcepto, "grillaAlicuotas", Qt::Key_O, "tlbAlicuotas/borrar");
    caso("roles Alt+E, la de la grilla", V::Subconcepto, "grillaRoles", Qt::Key_E,
        "tlbRoles/editar");
    caso("acerca de Alt+C", V::AcercaDe, "", Qt::Key_C, "tlb/cerrar");
    caso("visor Alt+I", V::Visor, "CRViewer91", Qt::Key_I, "tlbVisor/imprimir");
    caso("visor Alt+G", V::Visor, "CRViewer91", Qt::Key_G, "tlbVisor/guardar_pdf");
    caso("visor Alt+A", V::Visor, "CRViewer91", Qt::Key_A, "tlbVisor/ajustar_ancho");
    caso("visor Alt+P", V::Visor, "CRViewer91", Qt::Key_P, "tlbVisor/pagina_completa");

    // The button beside the focus disabled: another frame's button of the same letter is not
    // pressed in its place; the window's own is.
    casoSin("inmuebles Alt+Q, su Quitar deshabilitado", V::Escritura, "flxInm", Qt::Key_Q,
        "tlbInm/quitar", "");
    casoSin("partes Alt+Q, su Quitar deshabilitado", V::Escritura, "flxPartes", Qt::Key_Q,
        "tlbPartes/quitar", "");
    casoSin("partes Alt+G, el Agregar de inmuebles deshabilitado", V::Escritura, "flxPartes",
        Qt::Key_G, "tlbInm/agregar", "tlbPartes/agregar");
    casoSin("garantía Alt+G, su Generar deshabilitado", V::Subconcepto,
        "txtGarantiaCumplimiento_suma", Qt::Key_G, "cmdGaranCump_generar", "");
    casoSin("obligación accesoria Alt+G, su Generar deshabilitado", V::Subconcepto,
        "txtObligAccesoria_suma", Qt::Key_G, "cmdObligAccesoria_suma", "");
    casoSin("valuación Alt+C, la de los valores deshabilitada", V::Operacion, "nroValuacionFiscal",
        Qt::Key_C, "tlbBI/cancelar", "tlb/cancelar");
    casoSin("valores Alt+C, la de los valores deshabilitada", V::Operacion, "flxVC", Qt::Key_C,
        "tlbBI/cancelar", "tlb/cancelar");
    // Another frame's button that alone carries its letter is pressed from anywhere in the
    // window; disabled, it takes the key and does nothing.
    caso("partes Alt+X, la única", V::Escritura, "flxPartes", Qt::Key_X, "cmdExaminar");
    casoSin("partes Alt+X, la única deshabilitada", V::Escritura, "flxPartes", Qt::Key_X,
        "cmdExaminar", "");
    caso("operación Alt+I, la única", V::Operacion, "ctlCodS", Qt::Key_I, "cmdBienes");
}

void tst_teclado::altPulsaElBotonDeLaVentana()
{
    QFETCH(Ventana, ventana);
    QFETCH(QString, foco);
    QFETCH(int, tecla);
    QFETCH(QString, pulsado);
    QFETCH(QString, menu);
    QFETCH(QString, deshabilitado);

    Programa programa;
    QWidget *abierta = programa.abrirDispuesta(ventana);
    QVERIFY(abierta);
    QWidget *control = foco.isEmpty() ? abierta : Control(abierta, foco);
    QVERIFY(control);
    // The control's tab is the one shown, and open to the user as for a subconcept or an
    // operation that uses it.
    for (QWidget *w = control; w && w != abierta; w = w->parentWidget()) {
        w->setEnabled(true);
        QWidget *pila = w->parentWidget();
        if (auto *solapas = qobject_cast<QTabWidget *>(pila ? pila->parentWidget() : nullptr)) {
            solapas->setTabEnabled(solapas->indexOf(w), true);
            solapas->setCurrentWidget(w);
        }
    }
    if (!foco.isEmpty()) {
        QVERIFY(control->isVisibleTo(abierta));
        control->setFocus();
        // A tab widget hands the focus to its tab bar.
        QTRY_VERIFY(QApplication::focusWidget() == control
            || control->isAncestorOf(QApplication::focusWidget()));
    }
    programa.dialogos.limpiar();

    Botones botones(abierta, Botones::Habilitados,
        deshabilitado.isEmpty() ? QStringList() : QStringList { deshabilitado });
    Menu usado(&programa.principal);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : control,
        Qt::Key(tecla), Qt::AltModifier);
    QApplication::processEvents();

    QCOMPARE(botones.pulsados, pulsado.isEmpty() ? QStringList() : QStringList { pulsado });
    QCOMPARE(usado.usado, menu.isEmpty() ? QStringList() : QStringList { menu });
    if (menu.isEmpty())
        QCOMPARE(programa.dialogos.textos(), QStringList());
}

void tst_teclado::altActuaDondeEstaElFoco_data()
{
    QTest::addColumn<Ventana>("ventana");
    QTest::addColumn<QString>("foco");
    // What the window is without: a grid's rows, or a group of the subconcept left off.
    QTest::addColumn<QStringList>("sin");
    QTest::addColumn<int>("tecla");
    // "toolbar/key" or a command button's name; empty: nothing is pressed.
    QTest::addColumn<QString>("pulsado");

    const auto caso = [](const char *nombre, Ventana v, const char *foco, QStringList sin,
                          Qt::Key tecla, const char *pulsado) {
        QTest::newRow(nombre) << v << QString::fromLatin1(foco) << sin << int(tecla)
                              << QString::fromLatin1(pulsado);
    };
    using V = Ventana;
    // A grid with no rows has its Quitar disabled; the other grid's is not pressed instead.
    caso("sin inmuebles, Alt+Q en inmuebles", V::Escritura, "flxInm", { "flxInm" }, Qt::Key_Q, "");
    caso("sin partes, Alt+Q en partes", V::Escritura, "flxPartes", { "flxPartes" }, Qt::Key_Q, "");
    caso("sin inmuebles, Alt+G en inmuebles", V::Escritura, "flxInm", { "flxInm" }, Qt::Key_G,
        "tlbInm/agregar");

    // Each mask group's Generar opens its own picker; a group left off takes the key and opens
    // none, not the other group's.
    caso("garantía", V::Subconcepto, "txtGarantiaCumplimiento_suma", {}, Qt::Key_G,
        "cmdGaranCump_generar");
    caso("obligación accesoria", V::Subconcepto, "txtObligAccesoria_suma", {}, Qt::Key_G,
        "cmdObligAccesoria_suma");
    caso("garantía sin garantía", V::Subconcepto, "txtGarantiaCumplimiento_suma",
        { "chkGarantiaCumplimiento" }, Qt::Key_G, "");
    caso("obligación accesoria sin obligación", V::Subconcepto, "txtObligAccesoria_suma",
        { "chkObligAccesoria" }, Qt::Key_G, "");
    caso("obligación accesoria sin garantía", V::Subconcepto, "txtObligAccesoria_suma",
        { "chkGarantiaCumplimiento" }, Qt::Key_G, "cmdObligAccesoria_suma");

    // Another frame's button that alone carries its letter.
    caso("valores Alt+I", V::Operacion, "flxVC", {}, Qt::Key_I, "cmdBienes");
    // The values' Cancelar is disabled while no value is edited: the window's own answers.
    caso("valuación Alt+C", V::Operacion, "nroValuacionFiscal", {}, Qt::Key_C, "tlb/cancelar");
}

// Alt and a letter act in the window as the clerk left it: its buttons keep their state and
// do their work. A key that presses nothing asks nothing and removes nothing, even where the
// clerk answers Yes (Enter) to whatever is asked.
void tst_teclado::altActuaDondeEstaElFoco()
{
    QFETCH(Ventana, ventana);
    QFETCH(QString, foco);
    QFETCH(QStringList, sin);
    QFETCH(int, tecla);
    QFETCH(QString, pulsado);

    Programa programa;
    const QString partes = QStringLiteral("select count(*) from SEL_TB_UXA_INS_PARTES");
    const QString inmuebles = QStringLiteral("select count(*) from SEL_TB_UXA_INS_INMUEBLES");
    if (sin.contains(QLatin1String("flxPartes")))
        for (const char *tabla : { "SEL_TB_UXA_INS_ROLES", "SEL_TB_UXA_INS_PARTES" })
            QVERIFY(InstalacionPrueba::ejecutar(
                QStringLiteral("delete from %1").arg(QLatin1String(tabla))));
    if (sin.contains(QLatin1String("flxInm")))
        QVERIFY(
            InstalacionPrueba::ejecutar(QStringLiteral("delete from SEL_TB_UXA_INS_INMUEBLES")));
    QWidget *abierta = programa.abrirDispuesta(ventana);
    QVERIFY(abierta);
    if (ventana == Ventana::Subconcepto) {
        // The subconcept takes a contractual value, with each mask group on or off.
        for (const char *opcion :
            { "chkRequiereValorContractual", "chkGarantiaCumplimiento", "chkObligAccesoria" }) {
            auto *marca = Control<QAbstractButton>(abierta, opcion);
            if (marca->isChecked() == sin.contains(QLatin1String(opcion)))
                marca->click();
        }
    }
    QVERIFY(Enfocar(abierta, foco));
    const int partesAntes = DeclaracionPrueba::Contar(partes);
    const int inmueblesAntes = DeclaracionPrueba::Contar(inmuebles);
    programa.dialogos.limpiar();
    programa.dialogos.responder(QMessageBox::Yes);
    Botones botones(abierta, Botones::DeLaVentana);
    Menu usado(&programa.principal);

    Pulsar(Qt::Key(tecla), Qt::AltModifier);

    if (pulsado.isEmpty()) {
        QCOMPARE(DeclaracionPrueba::Contar(partes), partesAntes);
        QCOMPARE(DeclaracionPrueba::Contar(inmuebles), inmueblesAntes);
        QCOMPARE(programa.dialogos.textos(), QStringList());
        QVERIFY(FocoEn(abierta));
    }
    // The picker a mask group's Generar opens is the group's own.
    const QHash<QString, QString> selectores {
        { QStringLiteral("cmdGaranCump_generar"),
            QStringLiteral("Modalidad de pago - Garantia de Cumplimiento") },
        { QStringLiteral("cmdObligAccesoria_suma"),
            QStringLiteral("Modalidad de pago - Obligación Accesoria") },
    };
    frmCrearMascara *selector = Ventanas::Abierta<frmCrearMascara>();
    QCOMPARE(selector ? selector->windowTitle() : QString(), selectores.value(pulsado));
    QCOMPARE(botones.pulsados, pulsado.isEmpty() ? QStringList() : QStringList { pulsado });
    QCOMPARE(usado.usado, QStringList());
}

void tst_teclado::altTraeLaSolapaDeBoletas_data()
{
    QTest::addColumn<Ventana>("ventana");
    QTest::addColumn<QString>("foco");
    QTest::addColumn<QString>("solapa");

    QTest::newRow("desde las solapas") << Ventana::Declaracion << "SSTab1"
                                       << "fraBoletas";
    QTest::newRow("desde la grilla de escrituras") << Ventana::Declaracion << "flxOp"
                                                   << "fraBoletas";
    QTest::newRow("desde una caja, editando") << Ventana::DeclaracionEditada << "txtObs"
                                              << "fraBoletas";
    // A new declaration has no slips yet: the key is the window's all the same.
    QTest::newRow("solapa deshabilitada") << Ventana::DeclaracionNueva << "txtObs"
                                          << "fraGeneral";
}

// The slips' tab carries the B of "&Boletas", which the main menu's hidden "&Backup" also
// carries: the declaration editor takes it.
void tst_teclado::altTraeLaSolapaDeBoletas()
{
    QFETCH(Ventana, ventana);
    QFETCH(QString, foco);
    QFETCH(QString, solapa);

    Programa programa;
    QWidget *declaracion = programa.abrirDispuesta(ventana);
    QVERIFY(declaracion);
    QVERIFY(Enfocar(declaracion, foco));
    programa.dialogos.limpiar();
    Menu usado(&programa.principal);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_B, Qt::AltModifier);
    QApplication::processEvents();

    QCOMPARE(SolapaAlFrente(declaracion), solapa);
    QCOMPARE(usado.usado, QStringList());
    QCOMPARE(programa.dialogos.textos(), QStringList());
}

// Alt+B is the contractual values' Borrar: it asks, and deletes the selected value.
void tst_teclado::altBBorraElValorContractual()
{
    Programa programa;
    QWidget *op = programa.abrirDispuesta(Ventana::Operacion);
    QVERIFY(op);
    auto *valores = Control<QTableWidget>(op, "flxVC");
    QCOMPARE(valores->rowCount(), 1);
    QVERIFY(Enfocar(op, "flxVC"));
    valores->setCurrentCell(0, 0);
    programa.dialogos.limpiar();
    programa.dialogos.responder(QMessageBox::Yes);

    QTest::keyClick(valores, Qt::Key_B, Qt::AltModifier);

    QCOMPARE(programa.dialogos.textos(),
        QStringList { "Esta seguro que desea borrar el valor contractual seleccionado?" });
    QCOMPARE(DeclaracionPrueba::Contar(
                 "select count(*) from SEL_TB_UXA_INS_VC where SEDJ_NRO=?", { Nro }),
        0);
    QCOMPARE(valores->rowCount(), 0);
}

void tst_teclado::ctrlAvPagCambiaDeSolapa_data()
{
    QTest::addColumn<Ventana>("ventana");
    QTest::addColumn<QString>("foco");
    QTest::addColumn<int>("tecla");
    QTest::addColumn<QString>("solapa");

    const auto caso
        = [](const char *nombre, Ventana v, const char *foco, Qt::Key tecla, const char *solapa) {
              QTest::newRow(nombre)
                  << v << QString::fromLatin1(foco) << int(tecla) << QString::fromLatin1(solapa);
          };
    using V = Ventana;
    const Qt::Key siguiente = Qt::Key_PageDown;
    const Qt::Key anterior = Qt::Key_PageUp;
    caso("declaración, solapas", V::Declaracion, "SSTab1", siguiente, "fraDetalle");
    caso("declaración, grilla", V::Declaracion, "flxOp", siguiente, "fraBoletas");
    caso("declaración, grilla, anterior", V::Declaracion, "flxOp", anterior, "fraGeneral");
    caso(
        "declaración, de la primera a la última", V::Declaracion, "SSTab1", anterior, "fraBoletas");
    // While the header is edited the deeds' tab is disabled, and passed over.
    caso("declaración editada, caja", V::DeclaracionEditada, "txtObs", siguiente, "fraBoletas");
    caso("declaración editada, boletas, anterior", V::DeclaracionEditada, "nroEfectivo", anterior,
        "fraGeneral");
    caso("declaración nueva, ninguna otra", V::DeclaracionNueva, "txtObs", siguiente, "fraGeneral");

    caso("escritura, grilla de partes", V::Escritura, "flxPartes", siguiente, "tabOperaciones");
    caso(
        "escritura, de la última a la primera", V::Escritura, "flxOp", siguiente, "tabInstrumento");
    caso(
        "escritura, caja fuera de las solapas", V::Escritura, "txtObs", anterior, "tabOperaciones");

    caso("operación, grilla de valores", V::Operacion, "flxVC", siguiente, "tabImpuesto");
    caso("operación, caja", V::Operacion, "txtObs", anterior, "tabBaseImponible");
    caso("operación, grilla de roles", V::Operacion, "flxPartes", siguiente, "tabBaseImponible");

    caso("subconcepto, solapas", V::Subconcepto, "SSTab1", siguiente, "tabBaseImponible");
    caso("subconcepto, caja", V::Subconcepto, "txtTipoCalculoBI", siguiente, "tabRangos");
    caso("subconcepto, grilla", V::SubconceptoGuardado, "grillaRoles", siguiente, "tabGeneral");
    caso("subconcepto, caja, anterior", V::Subconcepto, "txtDescripcion", anterior, "tabRoles");
}

void tst_teclado::ctrlAvPagCambiaDeSolapa()
{
    QFETCH(Ventana, ventana);
    QFETCH(QString, foco);
    QFETCH(int, tecla);
    QFETCH(QString, solapa);

    Programa programa;
    QWidget *abierta = programa.abrirDispuesta(ventana);
    QVERIFY(abierta);
    QVERIFY(Enfocar(abierta, foco));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key(tecla), Qt::ControlModifier);
    QApplication::processEvents();

    QCOMPARE(SolapaAlFrente(abierta), solapa);
}

void tst_teclado::cambiarDeSolapaRecalculaLaOperacion_data()
{
    QTest::addColumn<int>("tecla");
    QTest::newRow("siguiente") << int(Qt::Key_PageDown);
    QTest::newRow("anterior") << int(Qt::Key_PageUp);
}

// A tab changed from the keyboard recomputes the base and the tax, as a click on it does.
void tst_teclado::cambiarDeSolapaRecalculaLaOperacion()
{
    QFETCH(int, tecla);
    Programa programa;
    QWidget *op = programa.abrirDispuesta(Ventana::Operacion);
    QVERIFY(op);
    // On the tab bar the focus stays put: no box is left, which would recompute on its own.
    QVERIFY(Enfocar(op, "SSTab1"));
    Control<ctlNumero>(op, "nroValuacionFiscal")->setValue(4000);
    Control<ctlNumero>(op, "nroAdicionales")->setValue(7);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key(tecla), Qt::ControlModifier);
    QApplication::processEvents();

    QCOMPARE(Control<ctlNumero>(op, "nroBaseImponible")->Value(), 4000.0);
    QCOMPARE(Control<ctlNumero>(op, "nroImpuesto")->Value(), 67.0);
}

void tst_teclado::navegadorPulsaSusTeclasUnaVez_data()
{
    QTest::addColumn<bool>("selector");
    QTest::newRow("abierto por el menú") << false;
    QTest::newRow("abierto por el editor de operaciones") << true;
}

// The browser reads its own Alt keys (hidden buttons included); the application only keeps
// them from the menu, so each runs once.
void tst_teclado::navegadorPulsaSusTeclasUnaVez()
{
    QFETCH(bool, selector);
    Programa programa;
    frmSubconceptos *navegador = nullptr;
    if (selector) {
        QWidget *op = programa.abrir(Ventana::OperacionNueva);
        QVERIFY(op);
        navegador = AbrirCatalogo(op);
    } else {
        navegador = Ventanas::Instancia<frmSubconceptos>();
        navegador->setLlamador(&programa.principal);
        Ventanas::Mostrar(navegador);
        QApplication::processEvents();
    }
    QVERIFY(navegador);
    auto *grilla = Control<QTableView>(navegador, "grilla");
    QTRY_VERIFY(grilla->model()->rowCount() > 0);
    grilla->setFocus();
    grilla->setCurrentIndex(grilla->model()->index(0, 1));
    QTRY_COMPARE(QApplication::focusWidget(), grilla);
    Menu usado(&programa.principal);

    // Borrar asks once, whether its button is shown or not.
    programa.dialogos.limpiar();
    programa.dialogos.responder(QMessageBox::No);
    QTest::keyClick(grilla, Qt::Key_O, Qt::AltModifier);
    QCOMPARE(programa.dialogos.textos(),
        QStringList { "¿Está seguro que desea borrar el subconcepto seleccionado? " });

    // Salir closes the browser alone.
    QTest::keyClick(grilla, Qt::Key_S, Qt::AltModifier);
    QTRY_VERIFY(!Ventanas::Abierta<frmSubconceptos>());
    QCOMPARE(programa.dialogos.mensajes.size(), 1);
    QCOMPARE(usado.usado, QStringList());
}

void tst_teclado::elFocoVuelveALaVentanaQueAbrio_data()
{
    QTest::addColumn<QString>("dialogo");
    QTest::newRow("acerca de") << "acerca de";
    QTest::newRow("visor del comprobante") << "visor";
    QTest::newRow("elección en el catálogo") << "catalogo";
}

// Closing a window opened over an editor (whose callers wait disabled behind it) brings that
// editor back with the focus where it was; its Alt+S is then its own Salir.
void tst_teclado::elFocoVuelveALaVentanaQueAbrio()
{
    QFETCH(QString, dialogo);
    Programa programa;
    QWidget *editor = nullptr;
    QWidget *foco = nullptr;
    QString salir;
    if (dialogo == QLatin1String("catalogo")) {
        editor = programa.abrir(Ventana::OperacionNueva);
        QVERIFY(editor);
        foco = Control(editor, "ctlCodS");
        salir = QStringLiteral("tlb/salir");
    } else {
        editor = programa.abrirEscritura();
        QVERIFY(editor);
        foco = Control(editor, "flxPartes");
        salir = QStringLiteral("tlbDetalle/salir");
    }
    QTRY_VERIFY(editor->isEnabled());
    foco->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), foco);

    if (dialogo == QLatin1String("acerca de")) {
        Accion(&programa.principal, "smAcercaDe")->trigger();
        QApplication::processEvents();
        QWidget *acerca = Ventanas::VentanaDe(nullptr);
        QVERIFY(acerca && acerca != editor);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : acerca,
            Qt::Key_C, Qt::AltModifier);
    } else if (dialogo == QLatin1String("visor")) {
        QVERIFY(DeclaracionPrueba::InsertarBoletaYCertificado(Nro, 1));
        frmReportes *visor = frmReportes::ImprimirComprobante(Nro, 1, Nro + QStringLiteral("1"));
        QVERIFY(visor);
        QVERIFY(QTest::qWaitForWindowActive(visor));
        visor->close();
    } else {
        frmSubconceptos *navegador = AbrirCatalogo(editor);
        QVERIFY(navegador);
        auto *grilla = Control<QTableView>(navegador, "grilla");
        QTRY_VERIFY(grilla->model()->rowCount() > 0);
        grilla->setFocus();
        grilla->setCurrentIndex(grilla->model()->index(0, 1));
        QTest::keyClick(grilla, Qt::Key_Return);
        QTRY_VERIFY(!Ventanas::Abierta<frmSubconceptos>());
    }

    auto *area = Control<QMdiArea>(&programa.principal, "mdiArea");
    QTRY_VERIFY(QApplication::activeWindow() == &programa.principal);
    QTRY_VERIFY(area->activeSubWindow() && area->activeSubWindow()->widget() == editor);
    QTRY_COMPARE(QApplication::focusWidget(), foco);

    Botones botones(editor);
    Menu usado(&programa.principal);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
    QCOMPARE(botones.pulsados, QStringList { salir });
    QCOMPARE(usado.usado, QStringList());
}

// After a message box the area activates a window again, and may pick the declaration list
// that waits disabled behind its editor: the editor the user was in comes back instead.
void tst_teclado::unaVentanaDeshabilitadaNoQuedaActiva()
{
    Programa programa;
    frmDJ_detalle *escritura = programa.abrirEscritura();
    QVERIFY(escritura);
    auto *lista = Ventanas::Abierta<frmDJ_buscar>();
    auto *declaracion = Ventanas::Abierta<frmDJ_editar>();
    QVERIFY(lista && declaracion);
    QTRY_VERIFY(!lista->isEnabled() && !declaracion->isEnabled());

    auto *area = Control<QMdiArea>(&programa.principal, "mdiArea");
    for (QWidget *deshabilitada :
        { static_cast<QWidget *>(lista), static_cast<QWidget *>(declaracion) }) {
        area->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(deshabilitada->parentWidget()));
        QTRY_VERIFY(area->activeSubWindow()->widget() == escritura);
    }
}

void tst_teclado::tabEntraYSaleDeLaGrilla_data()
{
    QTest::addColumn<Ventana>("ventana");
    // The control that Tab leaves for the grid, and the one it goes on to.
    QTest::addColumn<QString>("antes");
    QTest::addColumn<QString>("grilla");
    QTest::addColumn<QString>("despues");

    const auto caso = [](const char *nombre, Ventana v, const char *antes, const char *grilla,
                          const char *despues) {
        QTest::newRow(nombre) << v << QString::fromLatin1(antes) << QString::fromLatin1(grilla)
                              << QString::fromLatin1(despues);
    };
    using V = Ventana;
    caso("declaraciones", V::Lista, "nroMes", "flx", "cboUXA");
    // The window's only stop keeps the focus.
    caso("agentes", V::Agentes, "flxUXA", "flxUXA", "flxUXA");
    caso("declaración, escrituras", V::Declaracion, "SSTab1", "flxOp", "nroTotalRetenido");
    caso("declaración, boletas", V::Boletas, "txtFilialBanco", "flxB", "nroBOL_Total_depositar");
    caso("escritura, partes", V::Escritura, "SSTab1", "flxPartes", "flxInm");
    caso("escritura, inmuebles", V::Escritura, "flxPartes", "flxInm", "nroDia");
    caso("escritura, operaciones", V::Escritura, "SSTab1", "flxOp", "nroTotalImpuesto");
    caso("operación, valores", V::Operacion, "SSTab1", "flxVC", "nroTotalVC");
    caso("operación, roles", V::Operacion, "SSTab1", "flxPartes", "ctlCodS");
    caso("subconcepto, alícuotas", V::SubconceptoGuardado, "SSTab1", "grillaAlicuotas", "SSTab1");
    caso("subconcepto, roles", V::SubconceptoGuardado, "SSTab1", "grillaRoles", "SSTab1");
    caso("catálogo", V::Catalogo, "chkLey", "grilla", "cboExenciones");
    caso("tipos de cálculo", V::TiposCalculo, "txtObservaciones", "grillaTCBI", "txtDescripcion");
    caso("búsqueda de partes", V::BusquedaParte, "cboTipoSociedad", "flx", "cboTipoDoc");
}

// Tab and Shift+Tab reach the grid in its window's order and leave it, and its current cell
// stays where the user left it.
void tst_teclado::tabEntraYSaleDeLaGrilla()
{
    QFETCH(Ventana, ventana);
    QFETCH(QString, antes);
    QFETCH(QString, grilla);
    QFETCH(QString, despues);

    Programa programa;
    QWidget *abierta = programa.abrirDispuesta(ventana);
    QVERIFY(abierta);
    auto *rejilla = Control<QTableView>(abierta, grilla);
    QVERIFY(Enfocar(abierta, grilla));
    // A cell away from the first, where moving from cell to cell would start.
    const QAbstractItemModel *modelo = rejilla->model();
    if (modelo->rowCount() > 0)
        rejilla->setCurrentIndex(
            modelo->index(modelo->rowCount() - 1, qMin(1, modelo->columnCount() - 1)));
    const QModelIndex actual = rejilla->currentIndex();
    QVERIFY(Enfocar(abierta, antes));

    const QList<std::pair<Qt::Key, QString>> pasos { { Qt::Key_Tab, grilla },
        { Qt::Key_Tab, despues }, { Qt::Key_Backtab, grilla }, { Qt::Key_Backtab, antes } };
    for (const auto &[tecla, foco] : pasos) {
        Pulsar(tecla);
        QCOMPARE(Foco(), foco);
        QCOMPARE(rejilla->currentIndex(), actual);
    }
}

void tst_teclado::laGrillaConElFocoLoMuestra_data()
{
    QTest::addColumn<Ventana>("ventana");
    QTest::addColumn<QString>("grilla");
    QTest::addColumn<int>("filas");
    // Where the focus is before and after.
    QTest::addColumn<QString>("otro");

    QTest::newRow("vacía") << Ventana::Boletas << "flxB" << 0 << "txtFilialBanco";
    QTest::newRow("sin celda actual") << Ventana::Operacion << "flxVC" << 1 << "SSTab1";
    QTest::newRow("con celda actual") << Ventana::Escritura << "flxPartes" << 1 << "SSTab1";
}

// The grid with the focus looks otherwise than without it, whether or not it has a cell to
// mark, and looks as before once the focus leaves.
void tst_teclado::laGrillaConElFocoLoMuestra()
{
    QFETCH(Ventana, ventana);
    QFETCH(QString, grilla);
    QFETCH(int, filas);
    QFETCH(QString, otro);

    Programa programa;
    QWidget *abierta = programa.abrirDispuesta(ventana);
    QVERIFY(abierta);
    auto *rejilla = Control<QTableView>(abierta, grilla);
    QCOMPARE(rejilla->model()->rowCount(), filas);
    // The grid with a margin around it, as the window shows it.
    const auto imagen = [abierta, rejilla] {
        const QRect area(rejilla->mapTo(abierta, QPoint(0, 0)), rejilla->size());
        return abierta->grab(area.adjusted(-4, -4, 4, 4)).toImage();
    };
    QVERIFY(Enfocar(abierta, grilla));
    QVERIFY(Enfocar(abierta, otro));
    const QImage sinFoco = imagen();

    QVERIFY(Enfocar(abierta, grilla));
    const QImage conFoco = imagen();
    QVERIFY(Enfocar(abierta, otro));

    QVERIFY(conFoco != sinFoco);
    QCOMPARE(imagen(), sinFoco);
}

// A clerk adds a party and a property to a deed without the mouse: Tab to each grid, Alt+G
// on its toolbar, the editor filled by keys, Alt+A.
void tst_teclado::parteEInmuebleConTeclas()
{
    Programa programa;
    QVERIFY(programa.abrirDispuesta(Ventana::Escritura));

    QVERIFY(TabHasta(QStringLiteral("flxPartes")));
    Pulsar(Qt::Key_G, Qt::AltModifier);
    QVERIFY(Dispuesta<frmDJ_detalle_parte>());
    QVERIFY(TabHasta(QStringLiteral("optArgentina")));
    Pulsar(Qt::Key_Space);
    Pulsar(Qt::Key_Tab);
    QCOMPARE(Foco(), QStringLiteral("cboTipoSociedad"));
    QTest::keyClicks(QApplication::focusWidget(), "UNIPERSONAL");
    Pulsar(Qt::Key_Tab);
    QCOMPARE(Foco(), QStringLiteral("cboTipoDoc"));
    // "C" picks CUIT, the first; the window then moves on to the number itself.
    Pulsar(Qt::Key_C);
    QCOMPARE(Foco(), QStringLiteral("nroDoc"));
    QTest::keyClicks(QApplication::focusWidget(), "27123456780");
    Pulsar(Qt::Key_Tab);
    QCOMPARE(Foco(), QStringLiteral("txtRazonSocial"));
    QTest::keyClicks(QApplication::focusWidget(), "PEREZ ANA");
    Pulsar(Qt::Key_A, Qt::AltModifier);
    QTRY_VERIFY(!Ventanas::Abierta<frmDJ_detalle_parte>());

    auto *escritura = Dispuesta<frmDJ_detalle>();
    QVERIFY(escritura);
    QTRY_COMPARE(Foco(), QStringLiteral("flxPartes"));
    Pulsar(Qt::Key_Tab);
    QCOMPARE(Foco(), QStringLiteral("flxInm"));
    Pulsar(Qt::Key_G, Qt::AltModifier);
    QVERIFY(Dispuesta<frmDJ_editar_inmueble>());
    QVERIFY(TabHasta(QStringLiteral("txtINM_partida")));
    QTest::keyClicks(QApplication::focusWidget(), "0012345");
    Pulsar(Qt::Key_Tab);
    QCOMPARE(Foco(), QStringLiteral("nroValFiscal"));
    QTest::keyClicks(QApplication::focusWidget(), "1500");
    Pulsar(Qt::Key_Tab);
    QCOMPARE(Foco(), QStringLiteral("cboU_caracter"));
    QTest::keyClicks(QApplication::focusWidget(), "URBANO");
    Pulsar(Qt::Key_A, Qt::AltModifier);
    QTRY_VERIFY(!Ventanas::Abierta<frmDJ_editar_inmueble>());

    QCOMPARE(programa.dialogos.textos(), QStringList());
    QCOMPARE(DeclaracionPrueba::Contar("select count(*) from SEL_TB_UXA_INS_PARTES where"
                                       " SEDJ_NRO=? and SEDD_ID=1 and SPIN_RSOCIAL='PEREZ ANA'"
                                       " and SPIN_CUIT=27123456780",
                 { Nro }),
        1);
    QCOMPARE(DeclaracionPrueba::Contar("select count(*) from SEL_TB_UXA_INS_INMUEBLES where"
                                       " SEDJ_NRO=? and SEDD_ID=1 and SEII_PARTIDA='0012345'"
                                       " and SEII_VAL_FISCAL=1500",
                 { Nro }),
        1);
    QTRY_COMPARE(Control<QTableWidget>(escritura, "flxPartes")->rowCount(), 2);
    QTRY_COMPARE(Control<QTableWidget>(escritura, "flxInm")->rowCount(), 2);
}

void tst_teclado::elFocoSigueTrasGuardarOCancelar_data()
{
    QTest::addColumn<Ventana>("ventana");
    // Where the clerk is when pressing Alt and the letter.
    QTest::addColumn<QString>("desde");
    QTest::addColumn<int>("tecla");
    // Where the focus is afterwards, and after one Tab.
    QTest::addColumn<QString>("foco");
    QTest::addColumn<QString>("siguiente");

    const auto caso = [](const char *nombre, Ventana v, const char *desde, Qt::Key tecla,
                          const char *foco, const char *siguiente) {
        QTest::newRow(nombre) << v << QString::fromLatin1(desde) << int(tecla)
                              << QString::fromLatin1(foco) << QString::fromLatin1(siguiente);
    };
    using V = Ventana;
    caso("escritura, cancelar", V::Escritura, "txtObs", Qt::Key_C, "SSTab1", "flxPartes");
    // The header locked and the content waiting for the row to be stored: the tab bar is the
    // window's one stop.
    caso("escritura nueva, cancelar", V::EscrituraNueva, "txtFolio", Qt::Key_C, "SSTab1", "SSTab1");
    // The tab's boxes are locked: the tab bar is the window's one stop.
    caso("subconcepto, aceptar", V::Subconcepto, "txtTipoCalculoBI", Qt::Key_A, "SSTab1", "SSTab1");
    caso("subconcepto, cancelar", V::Subconcepto, "txtDescripcion", Qt::Key_C, "SSTab1", "SSTab1");
    caso("declaración, aceptar", V::DeclaracionEditada, "txtObs", Qt::Key_A, "SSTab1", "SSTab1");
    caso("declaración, cancelar", V::DeclaracionEditada, "txtObs", Qt::Key_C, "SSTab1", "SSTab1");
    caso("operación, cancelar", V::Operacion, "txtObs", Qt::Key_C, "ctlCodS", "txtSubconcepto");
}

// Saving or cancelling locks the boxes the clerk was in: the focus moves on to the control Tab
// reaches from there, and Tab goes on from it.
void tst_teclado::elFocoSigueTrasGuardarOCancelar()
{
    QFETCH(Ventana, ventana);
    QFETCH(QString, desde);
    QFETCH(int, tecla);
    QFETCH(QString, foco);
    QFETCH(QString, siguiente);

    Programa programa;
    QWidget *abierta = programa.abrirDispuesta(ventana);
    QVERIFY(abierta);
    QVERIFY(Enfocar(abierta, desde));
    programa.dialogos.limpiar();

    Pulsar(Qt::Key(tecla), Qt::AltModifier);

    QCOMPARE(programa.dialogos.textos(), QStringList());
    QVERIFY(!Control(abierta, desde)->isEnabled());
    QVERIFY(FocoEn(abierta));
    QCOMPARE(Foco(), foco);
    Pulsar(Qt::Key_Tab);
    QVERIFY(FocoEn(abierta));
    QCOMPARE(Foco(), siguiente);
}

void tst_teclado::trasGuardarLaEscrituraSeAgregaUnaParte_data()
{
    QTest::addColumn<bool>("nueva");
    // The testimony file typed in its box, or left for later (the box emptied).
    QTest::addColumn<bool>("testimonio");
    QTest::addColumn<int>("tecla");
    QTest::addColumn<QStringList>("mensajes");

    const QStringList ninguno;
    const QStringList masTarde { "Falta el archivo del testimonio. ¿Desea ingresarlo mas tarde?" };
    QTest::newRow("nueva, testimonio más tarde") << true << false << int(Qt::Key_A) << masTarde;
    QTest::newRow("nueva, con testimonio") << true << true << int(Qt::Key_A) << ninguno;
    QTest::newRow("guardada, testimonio más tarde") << false << false << int(Qt::Key_A) << masTarde;
    QTest::newRow("guardada, con testimonio") << false << true << int(Qt::Key_A) << ninguno;
    QTest::newRow("guardada, cancelada") << false << true << int(Qt::Key_C) << ninguno;
}

// The step every deed goes through before its parties are added, by keys alone: the header
// typed, Alt+A (or Alt+C), then Ctrl+PgDn to the parties' tab, Tab into their grid and Alt+G.
void tst_teclado::trasGuardarLaEscrituraSeAgregaUnaParte()
{
    QFETCH(bool, nueva);
    QFETCH(bool, testimonio);
    QFETCH(int, tecla);
    QFETCH(QStringList, mensajes);

    Programa programa;
    QWidget *escritura
        = programa.abrirDispuesta(nueva ? Ventana::EscrituraNueva : Ventana::Escritura);
    QVERIFY(escritura);
    QTRY_VERIFY(FocoEn(escritura));
    if (nueva) {
        // After deed 100, folio 1000, of day 3.
        for (const auto &[caja, texto] : { std::pair { "nroDia", "4" },
                 std::pair { "txtNroEscritura", "101" }, std::pair { "txtFolio", "1010" } }) {
            QVERIFY(TabHasta(QString::fromLatin1(caja)));
            QTest::keyClicks(QApplication::focusWidget(), texto);
        }
    }
    QVERIFY(TabHasta(QStringLiteral("txtTestimonio")));
    Pulsar(Qt::Key_A, Qt::ControlModifier);
    Pulsar(Qt::Key_Delete);
    if (testimonio) {
        const QString ruta = programa.instalacion.archivo(QStringLiteral("testimonio.pdf"));
        QFile archivo(ruta);
        QVERIFY(archivo.open(QIODevice::WriteOnly) && archivo.write("%PDF") == 4);
        archivo.close();
        QTest::keyClicks(QApplication::focusWidget(), ruta);
    }
    programa.dialogos.limpiar();
    programa.dialogos.responder(QMessageBox::Yes);

    Pulsar(Qt::Key(tecla), Qt::AltModifier);

    QCOMPARE(programa.dialogos.textos(), mensajes);
    // A new deed accepted is the declaration's second row.
    const int renglones = nueva && tecla == Qt::Key_A ? 2 : 1;
    QCOMPARE(DeclaracionPrueba::Contar(
                 "select count(*) from SEL_TB_UXA_DETDJ where SEDJ_NRO=?", { Nro }),
        renglones);
    QVERIFY(!Control(escritura, "fraCab")->isEnabled());
    QVERIFY(FocoEn(escritura));
    QCOMPARE(Foco(), QStringLiteral("SSTab1"));
    QVERIFY(SolapaHasta(escritura, QStringLiteral("tabInstrumento")));
    Pulsar(Qt::Key_Tab);
    QCOMPARE(Foco(), QStringLiteral("flxPartes"));
    Pulsar(Qt::Key_G, Qt::AltModifier);
    QVERIFY(Dispuesta<frmDJ_detalle_parte>());
}

// Tabs on until the focus is inside the window's control (a control made of several, as the
// drop-down with its text box); false when the window's order goes round without it.
bool TabHastaDentroDe(QWidget *ventana, const QString &nombre)
{
    QWidget *control = Control(ventana, nombre);
    const auto dentro = [control] {
        QWidget *foco = QApplication::focusWidget();
        return control && foco && (foco == control || control->isAncestorOf(foco));
    };
    for (int i = 0; i < 60 && !dentro(); ++i)
        Pulsar(Qt::Key_Tab);
    return dentro();
}

// A new subconcept by keys alone: the browser's Alt+N, its description and concept typed,
// its calculation type dropped by Alt+Down, moved to by Down and chosen by Enter, Alt+A.
void tst_teclado::subconceptoNuevoConTipoDeCalculoPorTeclas()
{
    Programa programa;
    frmSubconceptos *navegador = programa.abrirCatalogo();
    QVERIFY(navegador);
    QVERIFY(Enfocar(navegador, "grilla"));
    Pulsar(Qt::Key_N, Qt::AltModifier);
    auto *editor = Dispuesta<frmEditarSubconceptoSellos>();
    QVERIFY(editor);
    const int codigo = editor->Codigo();

    QVERIFY(TabHasta(QStringLiteral("txtDescripcion")));
    QTest::keyClicks(QApplication::focusWidget(), "CESION POR TECLADO");
    QVERIFY(TabHasta(QStringLiteral("cboConcepto")));
    Pulsar(Qt::Key_Down);
    QVERIFY(TabHastaDentroDe(editor, "ctlTipoCalculo"));
    Pulsar(Qt::Key_Down, Qt::AltModifier);
    Pulsar(Qt::Key_Down);
    Pulsar(Qt::Key_Return);
    auto *tipo = Control<ctlCombo>(editor, "ctlTipoCalculo");
    QCOMPARE(tipo->Value(), QStringLiteral("FIJO"));
    QVERIFY(tipo->isAncestorOf(QApplication::focusWidget()));
    programa.dialogos.limpiar();

    Pulsar(Qt::Key_A, Qt::AltModifier);

    QCOMPARE(programa.dialogos.textos(), QStringList());
    QCOMPARE(DeclaracionPrueba::Contar("select count(*) from SEL_TB_SUBCONCEPTOS where SSUB_ID=?"
                                       " and SSUB_DESCRIPCION='CESION POR TECLADO' and STIC_ID=2",
                 { codigo }),
        1);
}

// A new property whose location type is chosen by the arrow key gets the office's province,
// and the locality list is that province's at once: Alt+Down drops it, Enter chooses.
void tst_teclado::inmuebleNuevoListaLasLocalidadesDeSuProvincia()
{
    Programa programa;
    QVERIFY(programa.abrirDispuesta(Ventana::Escritura));
    QVERIFY(TabHasta(QStringLiteral("flxInm")));
    Pulsar(Qt::Key_G, Qt::AltModifier);
    auto *inmueble = Dispuesta<frmDJ_editar_inmueble>();
    QVERIFY(inmueble);
    QVERIFY(TabHasta(QStringLiteral("txtINM_partida")));
    QTest::keyClicks(QApplication::focusWidget(), "777");
    QVERIFY(TabHasta(QStringLiteral("nroValFiscal")));
    QTest::keyClicks(QApplication::focusWidget(), "2500");
    QVERIFY(TabHasta(QStringLiteral("cboU_caracter")));
    Pulsar(Qt::Key_Down);

    auto *provincia = Control<QComboBox>(inmueble, "cboProv");
    auto *localidad = Control<QComboBox>(inmueble, "cboLoc");
    QCOMPARE(
        Control<QComboBox>(inmueble, "cboU_caracter")->currentText(), QStringLiteral("URBANO"));
    QCOMPARE(provincia->currentText(), QStringLiteral("TALENA"));
    const int deLaProvincia = DeclaracionPrueba::Contar(
        "select count(*) from GLB_TB_LOCALIDADES where GPRO_ID=?", { provincia->currentData() });
    QVERIFY(deLaProvincia > 0);
    QCOMPARE(localidad->count(), deLaProvincia);

    QVERIFY(TabHasta(QStringLiteral("cboLoc")));
    Pulsar(Qt::Key_Down, Qt::AltModifier);
    QTRY_VERIFY(localidad->view()->isVisible());
    Pulsar(Qt::Key_Down);
    Pulsar(Qt::Key_Return);
    QTRY_VERIFY(!localidad->view()->isVisible());
    const QString elegida = localidad->currentText();
    QVERIFY(!elegida.isEmpty());
    programa.dialogos.limpiar();

    Pulsar(Qt::Key_A, Qt::AltModifier);

    QTRY_VERIFY(!Ventanas::Abierta<frmDJ_editar_inmueble>());
    QCOMPARE(programa.dialogos.textos(), QStringList());
    QCOMPARE(DeclaracionPrueba::Contar("select count(*) from SEL_TB_UXA_INS_INMUEBLES where"
                                       " SEDJ_NRO=? and SEII_PARTIDA='777'"
                                       " and SEII_UBIC_PROVINCIA='TALENA' and SEII_UBIC_CIUDAD=?",
                 { Nro, elegida }),
        1);
}

// The code of a subconcept the notaries use, as the operation editor takes it.
QString CodigoDeSubconcepto()
{
    return QString::number(
        DeclaracionPrueba::Contar("select min(SSUB_ID) % 1000 from SEL_TB_SUBCONCEPTOS"));
}

// From the deed's operations grid, Alt+G opens a new operation, whose code is typed.
frmDJ_detalle_op *AgregarOperacion(QWidget *escritura)
{
    if (!SolapaHasta(escritura, QStringLiteral("tabOperaciones"))
        || !TabHasta(QStringLiteral("flxOp")))
        return nullptr;
    Pulsar(Qt::Key_G, Qt::AltModifier);
    auto *op = Dispuesta<frmDJ_detalle_op>();
    if (op && Foco() == QLatin1String("ctlCodS"))
        QTest::keyClicks(QApplication::focusWidget(), CodigoDeSubconcepto());
    return op;
}

void tst_teclado::operacionNuevaListaLasPartesDeLaEscritura_data()
{
    // What the clerk does before the right code is saved by Alt+G ("Guardar Op."): nothing, a
    // code no subconcept has, or Alt+C on the code typed.
    QTest::addColumn<QString>("antes");
    QTest::newRow("directamente") << "";
    QTest::newRow("tras un código que no existe") << "999";
    QTest::newRow("tras cancelar") << "cancelar";
}

// The roles grid of a new operation lists the deed's two parties as soon as it shows, to be
// given their roles.
void tst_teclado::operacionNuevaListaLasPartesDeLaEscritura()
{
    QFETCH(QString, antes);
    Programa programa;
    QVERIFY(InstalacionPrueba::ejecutar(
        "insert into SEL_TB_UXA_INS_PARTES (SPIN_ID, SEDJ_NRO, SEDD_ID, GTDC_ID, SPIN_CUIT,"
        " SPIN_CUIT_EN_TRAMITE, SPIN_RSOCIAL, GTSO_ID, SPIN_NACIONALIDAD)"
        " values (3, ?, 1, '80', 27123456780, 0, 'PEREZ ANA', 1, 'A')",
        { Nro }));
    QWidget *escritura = programa.abrirDispuesta(Ventana::Escritura);
    QVERIFY(escritura);
    frmDJ_detalle_op *op = AgregarOperacion(escritura);
    QVERIFY(op);
    if (antes == QLatin1String("cancelar")) {
        Pulsar(Qt::Key_C, Qt::AltModifier);
        QVERIFY(TabHasta(QStringLiteral("ctlCodS")));
        QTest::keyClicks(QApplication::focusWidget(), CodigoDeSubconcepto());
    } else if (!antes.isEmpty()) {
        programa.dialogos.responder(QMessageBox::Ok);
        Pulsar(Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), antes);
        Pulsar(Qt::Key_Return);
        QCOMPARE(Foco(), QStringLiteral("ctlCodS"));
        QTest::keyClicks(QApplication::focusWidget(), CodigoDeSubconcepto());
    }

    Pulsar(Qt::Key_G, Qt::AltModifier);

    QVERIFY(!Control<QLineEdit>(op, "txtNroOP")->text().isEmpty());
    QVERIFY(SolapaHasta(op, QStringLiteral("tabRoles")));
    auto *partes = Control<QTableWidget>(op, "flxPartes");
    QStringList nombres;
    for (int fila = 0; fila < partes->rowCount(); ++fila)
        nombres << partes->item(fila, 3)->text();
    QCOMPARE(nombres, (QStringList { "O'HIGGINS", "PEREZ ANA" }));
}

// "Comp.Ret." of a new deed is enabled as soon as its first operation is saved, and stays so
// once the operation editor is closed.
void tst_teclado::comprobanteTrasLaPrimeraOperacion()
{
    Programa programa;
    QWidget *escritura = programa.abrirDispuesta(Ventana::EscrituraNueva);
    QVERIFY(escritura);
    QTRY_VERIFY(FocoEn(escritura));
    for (const auto &[caja, texto] : { std::pair { "nroDia", "4" },
             std::pair { "txtNroEscritura", "101" }, std::pair { "txtFolio", "1010" } }) {
        QVERIFY(TabHasta(QString::fromLatin1(caja)));
        QTest::keyClicks(QApplication::focusWidget(), texto);
    }
    programa.dialogos.responder(QMessageBox::Yes);
    Pulsar(Qt::Key_A, Qt::AltModifier);
    QAction *recibo = AccionDe(escritura, "tlbDetalle", QStringLiteral("recibo"));
    QVERIFY(!recibo->isEnabled());

    frmDJ_detalle_op *op = AgregarOperacion(escritura);
    QVERIFY(op);
    Pulsar(Qt::Key_G, Qt::AltModifier);
    QVERIFY(!Control<QLineEdit>(op, "txtNroOP")->text().isEmpty());
    QVERIFY(recibo->isEnabled());

    Pulsar(Qt::Key_C, Qt::AltModifier);
    Pulsar(Qt::Key_S, Qt::AltModifier);
    QTRY_VERIFY(!Ventanas::Abierta<frmDJ_detalle_op>());
    QVERIFY(Dispuesta<frmDJ_detalle>() == escritura);
    QVERIFY(recibo->isEnabled());
}

void tst_teclado::solapaBaseImponibleSinParadaVacia_data()
{
    QTest::addColumn<Ventana>("ventana");
    QTest::addColumn<QString>("desde");
    // Keys pressed one after the other (a key sequence), and the focus after each.
    QTest::addColumn<QString>("teclas");
    QTest::addColumn<QStringList>("focos");

    QTest::newRow("editando, Ctrl+AvPág desde una caja")
        << Ventana::Subconcepto << "txtDescripcion"
        << "Ctrl+PgDown, Shift+Tab, Tab"
        << QStringList { "chkBaseImponible", "SSTab1", "chkBaseImponible" };
    QTest::newRow("editando, Mayús+Tab desde la primera caja")
        << Ventana::Subconcepto << "chkBaseImponible"
        << "Shift+Tab, Tab" << QStringList { "SSTab1", "chkBaseImponible" };
    QTest::newRow("sin editar, nada que recorrer")
        << Ventana::SubconceptoGuardado << "SSTab1"
        << "Ctrl+PgDown, Tab, Shift+Tab" << QStringList { "SSTab1", "SSTab1", "SSTab1" };
}

// On the subconcept editor's "Base imponible" tab the focus goes from the tab bar to the tab's
// boxes and back, never to the invisible frame around them.
void tst_teclado::solapaBaseImponibleSinParadaVacia()
{
    QFETCH(Ventana, ventana);
    QFETCH(QString, desde);
    QFETCH(QString, teclas);
    QFETCH(QStringList, focos);

    Programa programa;
    QWidget *subconcepto = programa.abrirDispuesta(ventana);
    QVERIFY(subconcepto);
    QVERIFY(Enfocar(subconcepto, desde));
    const QKeySequence secuencia(teclas);
    QCOMPARE(secuencia.count(), focos.size());
    for (int i = 0; i < secuencia.count(); ++i) {
        const QKeyCombination tecla = secuencia[i];
        QTest::keyClick(QApplication::focusWidget(), tecla.key(), tecla.keyboardModifiers());
        QApplication::processEvents();
        QCOMPARE(Foco(), focos.at(i));
        QVERIFY(FocoEn(subconcepto));
    }
    QCOMPARE(SolapaAlFrente(subconcepto), QStringLiteral("tabBaseImponible"));
}

void tst_teclado::cadaListaSeAbreConTeclas_data()
{
    QTest::addColumn<Ventana>("ventana");
    QTest::addColumn<int>("tecla");
    QTest::addColumn<int>("modificadores");

    using V = Ventana;
    for (const auto &[nombre, ventana] :
        { std::pair { "lista", V::Lista }, std::pair { "declaración nueva", V::DeclaracionNueva },
            std::pair { "declaración editada", V::DeclaracionEditada },
            std::pair { "escritura nueva", V::EscrituraNueva }, std::pair { "parte", V::Parte },
            std::pair { "inmueble", V::Inmueble }, std::pair { "subconcepto", V::Subconcepto },
            std::pair { "catálogo", V::Catalogo },
            std::pair { "búsqueda de partes", V::BusquedaParte } }) {
        QTest::addRow("%s, Alt+Abajo", nombre)
            << ventana << int(Qt::Key_Down) << int(Qt::AltModifier);
        QTest::addRow("%s, F4", nombre) << ventana << int(Qt::Key_F4) << int(Qt::NoModifier);
    }
}

// Every drop-down the clerk can reach in a window opens by Alt+Down and by F4, and Escape
// closes it, leaving the focus on it and the window open.
void tst_teclado::cadaListaSeAbreConTeclas()
{
    QFETCH(Ventana, ventana);
    QFETCH(int, tecla);
    QFETCH(int, modificadores);

    Programa programa;
    QWidget *abierta = programa.abrirDispuesta(ventana);
    QVERIFY(abierta);
    programa.dialogos.limpiar();
    int probadas = 0;
    for (QWidget *control : abierta->findChildren<QWidget *>()) {
        auto *combo = qobject_cast<QComboBox *>(control);
        auto *multiple = qobject_cast<ctlCombo *>(control);
        if ((!combo && !multiple) || !control->isVisible() || !control->isEnabled())
            continue;
        if (multiple && !multiple->Enabled() && !Control(multiple, "cmd")->isEnabled())
            continue;
        QWidget *lista = combo ? static_cast<QWidget *>(combo->view()) : multiple->lista();
        const QString nombre = control->objectName();
        QVERIFY2(Enfocar(abierta, nombre), qPrintable(nombre));

        Pulsar(Qt::Key(tecla), Qt::KeyboardModifiers(modificadores));
        QVERIFY2(QTest::qWaitFor([lista] { return lista->isVisible(); }), qPrintable(nombre));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY2(QTest::qWaitFor([lista] { return !lista->isVisible(); }), qPrintable(nombre));
        QVERIFY2(control->isAncestorOf(QApplication::focusWidget())
                || QApplication::focusWidget() == control,
            qPrintable(nombre));
        ++probadas;
    }
    QVERIFY(probadas > 0);
    QVERIFY(abierta->isVisible());
    QCOMPARE(programa.dialogos.textos(), QStringList());
}

// Leaves an open list as the row says: a key, or "clic" for a click on the window's `otra`
// made through the window as the mouse makes it, so that a list that closes on a click
// elsewhere sees it first.
void DejarLista(QWidget *ventana, const QString &salida, const char *otra)
{
    if (salida == QLatin1String("clic")) {
        QWidget *destino = Control(ventana, otra);
        QWidget *principal = destino->window();
        QTest::mouseClick(principal->windowHandle(), Qt::LeftButton, {},
            destino->mapTo(principal, destino->rect().center()));
        QApplication::processEvents();
        return;
    }
    const QKeyCombination tecla = QKeySequence(salida)[0];
    Pulsar(tecla.key(), tecla.keyboardModifiers());
}

void tst_teclado::tipoDeCalculoGuardaLoQueMuestra_data()
{
    // The arrow that moves the highlight off FIJO in the open list, how the list is left, the
    // type the box shows and the subconcept stores then, and whether the rule against
    // VARIABLE spoke.
    QTest::addColumn<int>("flecha");
    QTest::addColumn<QString>("salida");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<bool>("rechazo");

    const int arriba = Qt::Key_Up;
    const int abajo = Qt::Key_Down;
    QTest::newRow("hacia VARIABLE, Tab") << arriba << "Tab"
                                         << "FIJO" << true;
    QTest::newRow("hacia VARIABLE, Enter") << arriba << "Return"
                                           << "FIJO" << true;
    QTest::newRow("hacia VARIABLE, Escape") << arriba << "Esc"
                                            << "FIJO" << false;
    QTest::newRow("hacia VARIABLE, clic en otra caja") << arriba << "clic"
                                                       << "FIJO" << false;
    QTest::newRow("hacia FIJO PROPORCIONAL, Tab") << abajo << "Tab"
                                                  << "FIJO PROPORCIONAL" << false;
    QTest::newRow("hacia FIJO PROPORCIONAL, Enter") << abajo << "Return"
                                                    << "FIJO PROPORCIONAL" << false;
    QTest::newRow("hacia FIJO PROPORCIONAL, Escape") << abajo << "Esc"
                                                     << "FIJO" << false;
    QTest::newRow("hacia FIJO PROPORCIONAL, clic en otra caja") << abajo << "clic"
                                                                << "FIJO" << false;
}

// On a FIJO subconcept with a fixed-tax range, the calculation type's list is opened by Down,
// its highlight moved, and the list left every way: the box shows one type, the range tab is
// of its kind, Alt+A stores that type, and the rule against VARIABLE speaks whenever VARIABLE
// is taken.
void tst_teclado::tipoDeCalculoGuardaLoQueMuestra()
{
    QFETCH(int, flecha);
    QFETCH(QString, salida);
    QFETCH(QString, tipo);
    QFETCH(bool, rechazo);

    Programa programa;
    // Every subconcept FIJO with a fixed-tax range, whichever the browser lists first.
    QVERIFY(InstalacionPrueba::ejecutar("update SEL_TB_SUBCONCEPTOS set STIC_ID=2"));
    QVERIFY(InstalacionPrueba::ejecutar(
        "insert into SEL_TB_MODULOS (SSUB_ID, SMOD_ID, SMOD_DESDEVALOR, SMOD_HASTAVALOR,"
        " SMOD_MODULOS) select SSUB_ID, SSUB_ID * 10, 0, -1, 5 from SEL_TB_SUBCONCEPTOS"
        " where SSUB_ID not in (select SSUB_ID from SEL_TB_MODULOS)"));
    auto *editor
        = static_cast<frmEditarSubconceptoSellos *>(programa.abrirDispuesta(Ventana::Subconcepto));
    QVERIFY(editor);
    auto *combo = Control<ctlCombo>(editor, "ctlTipoCalculo");
    QCOMPARE(combo->Value(), QStringLiteral("FIJO"));
    QVERIFY(TabHastaDentroDe(editor, "ctlTipoCalculo"));
    programa.dialogos.limpiar();
    if (rechazo)
        programa.dialogos.responder(QMessageBox::Ok);

    Pulsar(Qt::Key_Down);
    QVERIFY(combo->lista()->isVisible());
    Pulsar(Qt::Key(flecha));
    DejarLista(editor, salida, "txtDescripcion");

    QTRY_VERIFY(!combo->lista()->isVisible());
    QCOMPARE(combo->Value(), tipo);
    QCOMPARE(combo->lista()->currentItem()->text(0), tipo);
    QVERIFY(!Control(editor, "fraModulos")->isHidden());
    const QStringList regla { "No puede cambiar el tipo de calculo a VARIABLE ya que tiene rangos"
                              " con impusto fijo. Para cambiar el tipo de cálculo elimine primero"
                              " los rangos con impuesto fijo." };
    QCOMPARE(programa.dialogos.textos(), rechazo ? regla : QStringList());
    programa.dialogos.limpiar();

    Pulsar(Qt::Key_A, Qt::AltModifier);

    QCOMPARE(programa.dialogos.textos(), QStringList());
    QCOMPARE(DeclaracionPrueba::Contar(
                 "select count(*) from SEL_TB_SUBCONCEPTOS S join SEL_TB_TIPOS_CALCULOS T"
                 " on T.STIC_ID=S.STIC_ID where S.SSUB_ID=? and T.STIC_DESCRIPCION=?",
                 { editor->Codigo(), tipo }),
        1);
}

void tst_teclado::desplegableSeDejaConTab_data()
{
    // How the location type's list is left, its first row highlighted; the type and province
    // shown then, and the control with the focus.
    QTest::addColumn<QString>("salida");
    QTest::addColumn<QString>("caracter");
    QTest::addColumn<QString>("provincia");
    QTest::addColumn<QString>("foco");
    QTest::newRow("Tab") << "Tab"
                         << "URBANO"
                         << "TALENA"
                         << "txtINMObs";
    QTest::newRow("Mayús+Tab") << "Shift+Tab"
                               << "URBANO"
                               << "TALENA"
                               << "nroValFiscal";
    QTest::newRow("Enter") << "Return"
                           << "URBANO"
                           << "TALENA"
                           << "cboU_caracter";
    QTest::newRow("Escape") << "Esc"
                            << ""
                            << ""
                            << "cboU_caracter";
    QTest::newRow("clic en otra caja") << "clic"
                                       << ""
                                       << ""
                                       << "cboU_caracter";
}

// A drop-down's open list takes its highlighted row with Tab, as with Enter (the window's rule
// for the row runs: an urban property is in the office's province), and Tab goes on; Escape
// and a click elsewhere leave the box as it was.
void tst_teclado::desplegableSeDejaConTab()
{
    QFETCH(QString, salida);
    QFETCH(QString, caracter);
    QFETCH(QString, provincia);
    QFETCH(QString, foco);

    Programa programa;
    QVERIFY(programa.abrirDispuesta(Ventana::Escritura));
    QVERIFY(TabHasta(QStringLiteral("flxInm")));
    Pulsar(Qt::Key_G, Qt::AltModifier);
    auto *inmueble = Dispuesta<frmDJ_editar_inmueble>();
    QVERIFY(inmueble);
    auto *combo = Control<QComboBox>(inmueble, "cboU_caracter");
    QCOMPARE(combo->currentIndex(), -1);
    QVERIFY(TabHasta(combo->objectName()));
    programa.dialogos.limpiar();

    Pulsar(Qt::Key_Down, Qt::AltModifier);
    QTRY_VERIFY(combo->view()->isVisible());
    QCOMPARE(combo->view()->currentIndex().row(), 0);
    DejarLista(inmueble, salida, "txtINM_partida");

    QTRY_VERIFY(!combo->view()->isVisible());
    QCOMPARE(combo->currentText(), caracter);
    QCOMPARE(Control<QComboBox>(inmueble, "cboProv")->currentText(), provincia);
    QTRY_COMPARE(Foco(), foco);
    QCOMPARE(programa.dialogos.textos(), QStringList());
}

void tst_teclado::celdaDeRolSeDespliegaConTeclas_data()
{
    QTest::addColumn<QString>("abre");
    // How the list is left, and the next key; whether the cell takes the highlighted role.
    QTest::addColumn<QString>("salida");
    QTest::addColumn<bool>("toma");
    QTest::addColumn<QString>("foco");
    QTest::newRow("Alt+Abajo, Enter, Enter") << "Alt+Down"
                                             << "Return, Return" << true << "flxPartes";
    QTest::newRow("F4, Enter, Enter") << "F4"
                                      << "Return, Return" << true << "flxPartes";
    QTest::newRow("Alt+Abajo, Escape, Escape") << "Alt+Down"
                                               << "Esc, Esc" << false << "flxPartes";
    QTest::newRow("F4, Tab") << "F4"
                             << "Tab" << true << "";
}

// The role cell of the operation's roles grid drops its list with Alt+Down and F4, as every
// drop-down; the role taken is the one the grid then holds, however the list is left.
void tst_teclado::celdaDeRolSeDespliegaConTeclas()
{
    QFETCH(QString, abre);
    QFETCH(QString, salida);
    QFETCH(bool, toma);
    QFETCH(QString, foco);

    Programa programa;
    QWidget *op = programa.abrirDispuesta(Ventana::Operacion);
    QVERIFY(op);
    QVERIFY(SolapaHasta(op, QStringLiteral("tabRoles")));
    QVERIFY(TabHasta(QStringLiteral("flxPartes")));
    auto *grilla = Control<QTableWidget>(op, "flxPartes");
    QVERIFY(grilla->rowCount() > 0);
    const int colRol = 5;
    grilla->setCurrentCell(0, colRol);
    const QString antes = grilla->item(0, colRol) ? grilla->item(0, colRol)->text() : QString();
    auto *roles = Control<QComboBox>(op, "cboRoles");
    programa.dialogos.limpiar();

    const QKeyCombination apertura = QKeySequence(abre)[0];
    Pulsar(apertura.key(), apertura.keyboardModifiers());
    QTRY_VERIFY(roles->view()->isVisible());
    QCOMPARE(grilla->currentRow(), 0);
    // Another role than the cell's is highlighted.
    Pulsar(Qt::Key_Down);
    if (roles->view()->currentIndex().row() == roles->currentIndex())
        Pulsar(Qt::Key_Up);
    const QString resaltado = roles->view()->currentIndex().data().toString();
    QVERIFY(resaltado != antes);
    const QKeySequence teclas(salida);
    for (int i = 0; i < teclas.count(); ++i)
        Pulsar(teclas[i].key(), teclas[i].keyboardModifiers());

    QTRY_VERIFY(!roles->isVisible());
    const QString celda = grilla->item(0, colRol) ? grilla->item(0, colRol)->text() : QString();
    QCOMPARE(
        celda, toma ? (resaltado == QLatin1String("(ninguno)") ? QString() : resaltado) : antes);
    if (!foco.isEmpty())
        QCOMPARE(Foco(), foco);
    QVERIFY(FocoEn(op));
    QCOMPARE(programa.dialogos.textos(), QStringList());
}

void tst_teclado::cajaDeFechaConTeclas_data()
{
    QTest::addColumn<Ventana>("ventana");
    QTest::addColumn<QString>("caja");
    // Keys pressed from the box reached by Tab; "calendario" when the calendar must be open
    // after the first of them.
    QTest::addColumn<QString>("teclas");
    QTest::addColumn<bool>("calendario");
    // Days the date moved, and the control with the focus at the end.
    QTest::addColumn<int>("dias");
    QTest::addColumn<QString>("foco");

    using V = Ventana;
    for (const auto &[nombre, ventana, caja, siguiente] : {
             std::tuple { "boleta", V::Boletas, "dtpBOL_emision", "txtFilialBanco" },
             std::tuple { "subconcepto", V::Subconcepto, "dtpFechaVigencia", "txtObservaciones" },
         }) {
        QTest::addRow("%s, Alt+Abajo, Escape", nombre)
            << ventana << caja << "Alt+Down, Esc" << true << 0 << caja;
        QTest::addRow("%s, F4, Escape", nombre)
            << ventana << caja << "F4, Esc" << true << 0 << caja;
        QTest::addRow("%s, F4, día siguiente, Enter", nombre)
            << ventana << caja << "F4, Right, Return" << true << 1 << caja;
        QTest::addRow("%s, Alt+Arriba y Alt+AvPág", nombre)
            << ventana << caja << "Alt+Up, Alt+PgUp, Alt+PgDown" << false << 0 << caja;
        QTest::addRow("%s, Tab", nombre) << ventana << caja << "Tab" << false << 0 << siguiente;
    }
}

// A date box drops its calendar with Alt+Down and F4 (Escape closes it, Enter takes the day),
// no Alt key changes its date, and Tab leaves it at once: what the clerk types next lands in
// the next box.
void tst_teclado::cajaDeFechaConTeclas()
{
    QFETCH(Ventana, ventana);
    QFETCH(QString, caja);
    QFETCH(QString, teclas);
    QFETCH(bool, calendario);
    QFETCH(int, dias);
    QFETCH(QString, foco);

    Programa programa;
    QWidget *abierta = programa.abrirDispuesta(ventana);
    QVERIFY(abierta);
    auto *fecha = Control<QDateEdit>(abierta, caja);
    QVERIFY(TabHasta(caja));
    const QDate antes = fecha->date();
    programa.dialogos.limpiar();

    const QKeySequence secuencia(teclas);
    for (int i = 0; i < secuencia.count(); ++i) {
        Pulsar(secuencia[i].key(), secuencia[i].keyboardModifiers());
        if (i == 0)
            QCOMPARE(fecha->calendarWidget()->isVisible(), calendario);
    }

    QTRY_VERIFY(!fecha->calendarWidget()->isVisible());
    QCOMPARE(fecha->date(), antes.addDays(dias));
    QTRY_COMPARE(Foco(), foco);
    if (foco != caja) {
        QTest::keyClicks(QApplication::focusWidget(), "CENTRAL");
        QCOMPARE(Control<QLineEdit>(abierta, foco)->text(), QStringLiteral("CENTRAL"));
        QCOMPARE(fecha->date(), antes);
    }
    QVERIFY(abierta->isVisible());
    QCOMPARE(programa.dialogos.textos(), QStringList());
}

void tst_teclado::escapeNoDescartaLoEscrito_data()
{
    // The subconcept editor's toolbar whose "alta" opens the editor (empty: the About box),
    // the box the clerk is in and what is typed there, and whether Escape closes the window.
    QTest::addColumn<QByteArray>("barra");
    QTest::addColumn<QString>("caja");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("cierra");
    QTest::newRow("rol, sin escribir") << QByteArray("tlbRoles") << "txtDescripcion"
                                       << "" << true;
    QTest::newRow("rol, escrito") << QByteArray("tlbRoles") << "txtDescripcion"
                                  << "GARANTE" << false;
    QTest::newRow("rango de módulos, sin escribir") << QByteArray("tlbModulos") << "nroModulos"
                                                    << "" << true;
    QTest::newRow("rango de módulos, escrito") << QByteArray("tlbModulos") << "nroModulos"
                                               << "5" << false;
    QTest::newRow("rango de alícuotas, escrito") << QByteArray("tlbAlicuotas") << "nroDividendo"
                                                 << "3" << false;
    QTest::newRow("acerca de") << QByteArray() << ""
                               << "" << true;
}

// Escape closes the About box, and a catalogue editor as its Cancelar while nothing has been
// typed in it; once something has, Escape leaves the editor open with what was typed.
void tst_teclado::escapeNoDescartaLoEscrito()
{
    QFETCH(QByteArray, barra);
    QFETCH(QString, caja);
    QFETCH(QString, texto);
    QFETCH(bool, cierra);

    Programa programa;
    QPointer<QWidget> ventana;
    if (barra.isEmpty()) {
        ventana = programa.abrirDispuesta(Ventana::AcercaDe);
    } else {
        QWidget *subconcepto = programa.abrirDispuesta(Ventana::SubconceptoGuardado);
        QVERIFY(subconcepto);
        AccionDe(subconcepto, barra.constData(), QStringLiteral("alta"))->trigger();
        QTRY_VERIFY(Ventanas::VentanaDe(nullptr) != subconcepto);
        ventana = Ventanas::VentanaDe(nullptr);
        QVERIFY(Enfocar(ventana, caja));
        QTest::keyClicks(QApplication::focusWidget(), texto);
    }
    QVERIFY(ventana && ventana->isVisible());
    // The rows the editors write.
    const auto filas = [] {
        return DeclaracionPrueba::Contar(
            "select (select count(*) from SEL_TB_ROLES) + (select count(*) from SEL_TB_MODULOS)"
            " + (select count(*) from SEL_TB_ALICUOTAS)");
    };
    const int antes = filas();
    programa.dialogos.limpiar();

    Pulsar(Qt::Key_Escape);

    if (cierra) {
        QTRY_VERIFY(!ventana || !ventana->isVisible());
    } else {
        QApplication::processEvents();
        QVERIFY(ventana && ventana->isVisible());
        QVERIFY(Control<QLineEdit>(ventana, caja)->text().startsWith(texto));
    }
    QCOMPARE(programa.dialogos.textos(), QStringList());
    QCOMPARE(filas(), antes);
}

void tst_teclado::selectorDeMascaraConTeclas_data()
{
    QTest::addColumn<int>("tecla");
    QTest::addColumn<int>("modificadores");
    // A row ticked with Space first.
    QTest::addColumn<bool>("marcar");
    // Whether the box takes the picker's mask.
    QTest::addColumn<bool>("acepta");

    QTest::newRow("Alt+C") << int(Qt::Key_C) << int(Qt::AltModifier) << true << false;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier) << true << false;
    QTest::newRow("Alt+A, una fila marcada")
        << int(Qt::Key_A) << int(Qt::AltModifier) << true << true;
}

// The guarantee's mask picker, opened by Alt+G beside its box, is worked and left by keys
// alone; its letters are its own, never the main menu's ("&Ayuda" has the A).
void tst_teclado::selectorDeMascaraConTeclas()
{
    QFETCH(int, tecla);
    QFETCH(int, modificadores);
    QFETCH(bool, marcar);
    QFETCH(bool, acepta);

    Programa programa;
    QWidget *editor = programa.abrirDispuesta(Ventana::Subconcepto);
    QVERIFY(editor);
    // The subconcept takes a performance guarantee.
    for (const char *opcion : { "chkRequiereValorContractual", "chkGarantiaCumplimiento" })
        if (auto *marca = Control<QAbstractButton>(editor, opcion); !marca->isChecked())
            marca->click();
    auto *caja = Control<QLineEdit>(editor, "txtGarantiaCumplimiento_suma");
    const QString antes = caja->text();
    QVERIFY(Enfocar(editor, caja->objectName()));
    programa.dialogos.limpiar();
    Menu usado(&programa.principal);

    Pulsar(Qt::Key_G, Qt::AltModifier);
    frmCrearMascara *selector = Dispuesta<frmCrearMascara>();
    QVERIFY(selector);
    QCOMPARE(
        selector->windowTitle(), QStringLiteral("Modalidad de pago - Garantia de Cumplimiento"));
    auto *lista = Control<QListWidget>(selector, "lstElem");
    QVERIFY(lista->count() > 0);
    if (marcar) {
        QVERIFY(TabHasta(QStringLiteral("lstElem")));
        QVERIFY(lista->currentItem());
        const Qt::CheckState marca = lista->currentItem()->checkState();
        Pulsar(Qt::Key_Space);
        QVERIFY(lista->currentItem()->checkState() != marca);
    }
    const QString mascara = Control<QLineEdit>(selector, "txtMascara")->text();
    QVERIFY(mascara != antes);
    // The main menu's "&Tablas" and "&Salir" are not reached from the picker.
    for (const Qt::Key letra : { Qt::Key_T, Qt::Key_S })
        Pulsar(letra, Qt::AltModifier);
    QVERIFY(Ventanas::Abierta<frmCrearMascara>());

    Pulsar(Qt::Key(tecla), Qt::KeyboardModifiers(modificadores));

    QTRY_VERIFY(!Ventanas::Abierta<frmCrearMascara>());
    QCOMPARE(caja->text(), acepta ? mascara : antes);
    QCOMPARE(usado.usado, QStringList());
    QCOMPARE(programa.dialogos.textos(), QStringList());
    QVERIFY(Dispuesta<frmEditarSubconceptoSellos>());
    QTRY_COMPARE(Foco(), caja->objectName());
}

// Once the operation is saved, the values' own Cancelar is disabled: from the valuation's box,
// Alt+C is the window's Cancelar.
void tst_teclado::altCTrasGuardarLaOperacion()
{
    Programa programa;
    QWidget *op = programa.abrirDispuesta(Ventana::OperacionNueva);
    QVERIFY(op);
    // The subconcept chosen in the catalogue, by keys.
    QVERIFY(Enfocar(op, "ctlCodS"));
    Pulsar(Qt::Key_U, Qt::AltModifier);
    QVERIFY(Dispuesta<frmSubconceptos>());
    QVERIFY(TabHasta(QStringLiteral("grilla")));
    Pulsar(Qt::Key_Home, Qt::ControlModifier);
    Pulsar(Qt::Key_Return);
    QVERIFY(Dispuesta<frmDJ_detalle_op>() == op);
    Pulsar(Qt::Key_G, Qt::AltModifier);
    QCOMPARE(programa.dialogos.textos(), QStringList());
    QVERIFY(AccionDe(op, "tlb", QStringLiteral("cancelar"))->isEnabled());
    QVERIFY(!AccionDe(op, "tlb", QStringLiteral("salir"))->isEnabled());

    QVERIFY(Enfocar(op, "nroValuacionFiscal"));
    QVERIFY(!AccionDe(op, "tlbBI", QStringLiteral("cancelar"))->isEnabled());
    Pulsar(Qt::Key_C, Qt::AltModifier);

    // The window's Cancelar locks the operation's frames and gives back Salir.
    QVERIFY(!AccionDe(op, "tlb", QStringLiteral("cancelar"))->isEnabled());
    QVERIFY(AccionDe(op, "tlb", QStringLiteral("salir"))->isEnabled());
    QVERIFY(!Control(op, "nroValuacionFiscal")->isEnabled());
    QVERIFY(FocoEn(op));
    QCOMPARE(programa.dialogos.textos(), QStringList());
}

// The report viewer closes with Escape, and the focus goes back to where the document was
// asked for.
void tst_teclado::escapeCierraElVisor()
{
    Programa programa;
    QWidget *visor = programa.abrirDispuesta(Ventana::Visor);
    QVERIFY(visor);
    QVERIFY(visor->isAncestorOf(QApplication::focusWidget()));

    Pulsar(Qt::Key_Escape);

    QTRY_VERIFY(!Ventanas::Abierta<frmReportes>());
    QTRY_VERIFY(QApplication::activeWindow() == &programa.principal);
    QTRY_COMPARE(Foco(), QStringLiteral("flx"));
}

void tst_teclado::escapeCierraElSelector_data()
{
    QTest::addColumn<Ventana>("ventana");
    // The box whose drop-down Escape closes first, leaving the picker open; empty: none.
    QTest::addColumn<QString>("desplegable");
    QTest::newRow("tipos de cálculo") << Ventana::TiposCalculo << QString();
    QTest::newRow("búsqueda de partes") << Ventana::BusquedaParte << QString();
    QTest::newRow("búsqueda de partes, con la lista abierta")
        << Ventana::BusquedaParte << QStringLiteral("cboTipoDoc");
    QTest::newRow("catálogo") << Ventana::OperacionNueva << QString();
}

// A picker closes with Escape as its Cancelar (or Salir) does, and the keys go back to the
// window that opened it; an open drop-down of the picker closes first, alone.
void tst_teclado::escapeCierraElSelector()
{
    QFETCH(Ventana, ventana);
    QFETCH(QString, desplegable);
    Programa programa;
    QPointer<QWidget> selector = programa.abrirDispuesta(ventana);
    QVERIFY(selector);
    QWidget *abridor = nullptr;
    if (ventana == Ventana::OperacionNueva) {
        // The catalogue browser, opened from the operation to pick its subconcept.
        abridor = selector;
        QVERIFY(Enfocar(abridor, "ctlCodS"));
        Pulsar(Qt::Key_U, Qt::AltModifier);
        selector = Dispuesta<frmSubconceptos>();
        QVERIFY(selector);
    } else if (ventana == Ventana::TiposCalculo) {
        abridor = Ventanas::Abierta<frmEditarSubconceptoSellos>();
    } else {
        abridor = Ventanas::Abierta<frmDJ_detalle_parte>();
    }
    QVERIFY(abridor);
    if (!desplegable.isEmpty()) {
        auto *combo = Control<QComboBox>(selector, desplegable);
        QVERIFY(Enfocar(selector, desplegable));
        Pulsar(Qt::Key_F4);
        QTRY_VERIFY(combo->view()->isVisible());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!combo->view()->isVisible());
        QVERIFY(selector->isVisible());
    }

    Pulsar(Qt::Key_Escape);

    QTRY_VERIFY(Ventanas::VentanaDe(nullptr) == abridor && FocoEn(abridor));
    QVERIFY(!selector || !selector->isVisible());
    QCOMPARE(programa.dialogos.textos(), QStringList());
}

void tst_teclado::navegadorConTeclasAlPasoDelUsuario_data()
{
    QTest::addColumn<int>("tecla");
    QTest::addColumn<QString>("resultado");
    QTest::newRow("Alt+N") << int(Qt::Key_N) << "editor";
    QTest::newRow("Alt+M") << int(Qt::Key_M) << "editor";
    QTest::newRow("Alt+S") << int(Qt::Key_S) << "cerrado";
    QTest::newRow("Alt+O") << int(Qt::Key_O) << "pregunta";
}

// Typed at a normal pace Alt is let go before the letter: the browser's keys act all the same,
// once, and the menu never sees them.
void tst_teclado::navegadorConTeclasAlPasoDelUsuario()
{
    QFETCH(int, tecla);
    QFETCH(QString, resultado);

    Programa programa;
    frmSubconceptos *navegador = programa.abrirCatalogo();
    QVERIFY(navegador);
    auto *grilla = Control<QTableView>(navegador, "grilla");
    grilla->setFocus();
    grilla->setCurrentIndex(grilla->model()->index(0, 1));
    QTRY_COMPARE(QApplication::focusWidget(), grilla);
    Menu usado(&programa.principal);
    programa.dialogos.limpiar();
    if (resultado == QLatin1String("pregunta"))
        programa.dialogos.responder(QMessageBox::No);

    QTest::keyPress(grilla, Qt::Key(tecla), Qt::AltModifier);
    QTest::keyRelease(grilla, Qt::Key_Alt, Qt::NoModifier);
    QCOMPARE(Ventanas::Abierta<frmEditarSubconceptoSellos>(), nullptr);
    QVERIFY(Ventanas::Abierta<frmSubconceptos>());
    QTest::keyRelease(grilla, Qt::Key(tecla), Qt::NoModifier);
    QApplication::processEvents();

    if (resultado == QLatin1String("editor"))
        QVERIFY(Dispuesta<frmEditarSubconceptoSellos>());
    else if (resultado == QLatin1String("cerrado"))
        QTRY_VERIFY(!Ventanas::Abierta<frmSubconceptos>());
    // Borrar asks once.
    const QStringList pregunta { "¿Está seguro que desea borrar el subconcepto seleccionado? " };
    QCOMPARE(programa.dialogos.textos(),
        resultado == QLatin1String("pregunta") ? pregunta : QStringList());
    QCOMPARE(usado.usado, QStringList());
}

void tst_teclado::laListaDeshabilitadaNoPasaAlFrente_data()
{
    QTest::addColumn<QString>("dialogo");
    QTest::newRow("buscar persona") << "buscar persona";
    QTest::newRow("seleccionar en el catálogo") << "catalogo";
    QTest::newRow("acerca de") << "acerca de";
}

namespace {

// The windows inside the main window, from the back to the front.
QList<QWidget *> Pila(MDIPrincipal *principal)
{
    QList<QWidget *> pila;
    for (QMdiSubWindow *marco :
        Control<QMdiArea>(principal, "mdiArea")->subWindowList(QMdiArea::StackingOrder))
        pila << marco->widget();
    return pila;
}

} // namespace

// Closing a window opened over an editor, whose callers wait disabled behind it, gives the keys
// back to that editor and leaves every window where it was: the declaration list is never
// brought to the front, not even for a moment.
void tst_teclado::laListaDeshabilitadaNoPasaAlFrente()
{
    QFETCH(QString, dialogo);
    Programa programa;
    QWidget *editor = nullptr;
    QWidget *abierta = nullptr;
    if (dialogo == QLatin1String("buscar persona")) {
        QVERIFY(programa.abrirDispuesta(Ventana::BusquedaParte));
        editor = Ventanas::Abierta<frmDJ_detalle_parte>();
        abierta = Dispuesta<frmDJ_buscar_parte>();
    } else if (dialogo == QLatin1String("catalogo")) {
        editor = programa.abrirDispuesta(Ventana::OperacionNueva);
        QVERIFY(editor);
        QVERIFY(Enfocar(editor, "ctlCodS"));
        Pulsar(Qt::Key_U, Qt::AltModifier);
        abierta = Dispuesta<frmSubconceptos>();
        QVERIFY(TabHasta(QStringLiteral("grilla")));
        Pulsar(Qt::Key_Home, Qt::ControlModifier);
    } else {
        editor = programa.abrirDispuesta(Ventana::Escritura);
        QVERIFY(editor);
        QVERIFY(Enfocar(editor, "flxPartes"));
        Accion(&programa.principal, "smAcercaDe")->trigger();
        QApplication::processEvents();
        abierta = Ventanas::VentanaDe(nullptr);
        QVERIFY(abierta != editor);
    }
    QVERIFY(editor && abierta);
    QWidget *lista = Ventanas::Abierta<frmDJ_buscar>();
    QVERIFY(lista && !lista->isEnabled());
    QList<QWidget *> pila = Pila(&programa.principal);
    QCOMPARE(pila.constLast(), abierta);
    pila.removeLast();
    QList<QWidget *> activadas;
    QObject contexto;
    connect(Control<QMdiArea>(&programa.principal, "mdiArea"), &QMdiArea::subWindowActivated,
        &contexto, [&activadas](QMdiSubWindow *marco) {
            if (marco)
                activadas << marco->widget();
        });

    // Cancelar, the chosen row, Cerrar.
    if (dialogo == QLatin1String("catalogo"))
        Pulsar(Qt::Key_Return);
    else
        Pulsar(Qt::Key_C, Qt::AltModifier);

    QTRY_VERIFY(Ventanas::VentanaDe(nullptr) == editor && FocoEn(editor));
    QApplication::processEvents();
    QVERIFY(!activadas.contains(lista));
    QCOMPARE(Pila(&programa.principal), pila);
}

QTEST_MAIN(tst_teclado)
#include "tst_teclado.moc"
