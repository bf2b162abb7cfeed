// The catalogue browser: what its filters list, the picker that hands a subconcept back to
// the operation editor, the keys that work with hidden buttons, the delete and the order.

#include "CatalogoPrueba.h"
#include "Controles.h"
#include "DialogosGuionados.h"
#include "InstalacionPrueba.h"
#include "SeleccionadorSubconcepto.h"
#include "Ventanas.h"
#include "clsSubconcepto.h"
#include "frmSubconceptos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <QTest>

using Ids = QList<qint32>;

namespace {

// The main window as the browser sees it: the area for child windows and the menu switch.
class PrincipalPrueba : public QMainWindow
{
    Q_OBJECT

public:
    PrincipalPrueba()
    {
        // The area is registered with Ventanas, so windows hosted through it become child windows
        // of this main window; the size leaves room for the browser's columns.
        auto *area = new QMdiArea;
        setCentralWidget(area);
        Ventanas::FijarArea(area);
        resize(1280, 800);
    }
    // The registration is cleared before the area is destroyed with this window; every scenario
    // builds a new main window and registers its own area.
    ~PrincipalPrueba() override { Ventanas::FijarArea(nullptr); }

    // Q_INVOKABLE makes it callable by name through Qt's meta-object system; each call is
    // appended, so a test reads the whole sequence of switches, false on opening and true on
    // closing in desdePrincipal.
    Q_INVOKABLE void Hab_Deshab_Menu(bool habilitar) { menu << habilitar; }

    QList<bool> menu;
};

// The operation editor as the picker's caller: it receives the chosen subconcept.
class EditorOperacionPrueba : public QWidget, public SeleccionadorSubconcepto
{
public:
    // Each key received is appended, so a test can check both how many arrived and which.
    void SeleccionarSubconcepto(qint32 id_sub) override { elegidos << id_sub; }

    Ids elegidos;
};

// What a test starts from: the small catalogue, scripted dialogs and a shown main window.
struct Escenario {
    // Members are built in this order and destroyed in reverse, so the main window and its child
    // windows go before the scripted dialogs and the test installation.
    InstalacionPrueba inst;
    DialogosGuionados dialogos;
    PrincipalPrueba principal;

    // Returns false on any failed step so that QVERIFY stops the test; it waits for the main
    // window to be active because the key and mouse events the tests send need an active window.
    bool preparar()
    {
        if (!CatalogoPrueba::Preparar(inst))
            return false;
        principal.show();
        return QTest::qWaitForWindowActive(&principal);
    }

    // Opened as the operation editor opens it, for the law of its operation.
    frmSubconceptos *abrirSelector(EditorOperacionPrueba *&editor, qint16 ley)
    {
        // The editor is created with new, hosted as a child window and shown before the browser,
        // so the browser has a caller it can disable.
        editor = new EditorOperacionPrueba;
        Ventanas::Alojar(editor, true);
        Ventanas::Mostrar(editor);
        frmSubconceptos *browser = Ventanas::Instancia<frmSubconceptos>();
        // Caller, law number and law box are all set before the browser is shown, so its first
        // listing already keeps to that law, as selectorDeLaLey checks right after opening.
        browser->setLlamador(editor);
        browser->mintNroley = ley;
        browser->setTxtLey(QString::number(ley));
        Ventanas::Mostrar(browser);
        // A disabled editor shows that the browser took it as its caller; qFail records the
        // failure but the browser is still returned to the test.
        if (!QTest::qWaitFor([editor] { return !editor->isEnabled(); }))
            QTest::qFail("El editor de operaciones no quedó deshabilitado", __FILE__, __LINE__);
        return browser;
    }

    frmSubconceptos *abrirDesdePrincipal()
    {
        // With the main window as caller the browser switches the main menu off instead of
        // disabling a window; the first call recorded in menu is the sign that it happened.
        frmSubconceptos *browser = Ventanas::Instancia<frmSubconceptos>();
        browser->setLlamador(&principal);
        Ventanas::Mostrar(browser);
        if (!QTest::qWaitFor([this] { return !principal.menu.isEmpty(); }))
            QTest::qFail("El menú principal no fue deshabilitado", __FILE__, __LINE__);
        return browser;
    }
};

QTableView *Grilla(QWidget *browser)
{
    return Control<QTableView>(browser, "grilla");
}

// The subconcepts the grid lists, by their full keys, in its order.
Ids Listados(QWidget *browser)
{
    // The keys are read from the model row by row in the grid's current order, sorting included,
    // so comparisons check both which subconcepts are listed and in what order.
    auto *modelo = qobject_cast<QSqlQueryModel *>(Grilla(browser)->model());
    Ids ids;
    for (int fila = 0; fila < modelo->rowCount(); ++fila)
        ids << modelo->record(fila).value("SSUB_ID_CONLEY").toInt();
    return ids;
}

// Clicks the row of the subconcept, as the user picks it.
bool ElegirFila(QWidget *browser, qint32 id)
{
    // Finds the row from the listed keys and clicks the centre of its first cell; true only when
    // the click made it the current row, so a key not listed or a click that missed fails.
    const qsizetype fila = Listados(browser).indexOf(id);
    if (fila < 0)
        return false;
    QTableView *grilla = Grilla(browser);
    const QRect celda = grilla->visualRect(grilla->model()->index(int(fila), 0));
    QTest::mouseClick(grilla->viewport(), Qt::LeftButton, {}, celda.center());
    return grilla->currentIndex().row() == fila;
}

void Elegir(QComboBox *combo, int posicion)
{
    // setCurrentIndex does not emit activated, which QComboBox emits only for a choice made by the
    // user, so it is emitted by hand to run whatever the browser does on such a choice.
    combo->setCurrentIndex(posicion);
    emit combo->activated(posicion);
}

bool Cerrado()
{
    // Polls until the browser is no longer open, giving up after QTest::qWaitFor's default
    // timeout.
    return QTest::qWaitFor([] { return !Ventanas::Abierta<frmSubconceptos>(); });
}

} // namespace

class tst_frmSubconceptos : public QObject
{
    Q_OBJECT

private slots:
    void filtros_data();
    void filtros();
    void enterBusca_data();
    void enterBusca();
    void uso_data();
    void uso();
    void selectorDeLaLey();
    void seleccion_data();
    void seleccion();
    void desdePrincipal();
    void resultado_data();
    void resultado();
    void borrar_data();
    void borrar();
    void borradoRechazado();
    void busquedaFallida();
    void editor_data();
    void editor();
    void sinFilaActual();
    void titulosEnteros();
    // Last: the order it leaves stays for the rest of the run.
    void ordenPorEncabezado();
};

void tst_frmSubconceptos::filtros_data()
{
    // Combo positions as the rows' results show them: exemption 0 not exempt, 1 exempt, 2 all;
    // criterion 0 none, 1 exact, 2 starts with, 3 contains, 4 ends with. Criterion 3 with empty
    // text adds no restriction.
    QTest::addColumn<int>("exencion");
    QTest::addColumn<QString>("porcentaje");
    QTest::addColumn<int>("criterio");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("articulo");
    QTest::addColumn<QString>("ley");
    QTest::addColumn<Ids>("listados");

    const Ids noExentos { 3905001, 4183002, 4183001, 4183003, 4183009 };
    QTest::newRow("primeros filtros") << 0 << "" << 3 << ""
                                      << ""
                                      << "" << noExentos;
    QTest::newRow("exacta sin distinguir mayusculas") << 0 << "" << 1 << "hipoteca"
                                                      << ""
                                                      << "" << Ids { 4183002 };
    QTest::newRow("exacta no es parcial") << 0 << "" << 1 << "HIPO"
                                          << ""
                                          << "" << Ids {};
    QTest::newRow("comienza con") << 0 << "" << 2 << "COMPRA"
                                  << ""
                                  << "" << Ids { 3905001, 4183001 };
    QTest::newRow("comienza con no es final") << 0 << "" << 2 << "INMUEBLES"
                                              << ""
                                              << "" << Ids {};
    QTest::newRow("contiene") << 0 << "" << 3 << "VENTA"
                              << ""
                              << "" << Ids { 3905001, 4183001 };
    QTest::newRow("termina con") << 0 << "" << 4 << "INMUEBLES"
                                 << ""
                                 << "" << Ids { 3905001, 4183001 };
    QTest::newRow("termina con no es parcial") << 0 << "" << 4 << "INMUEBLE"
                                               << ""
                                               << "" << Ids {};
    QTest::newRow("apostrofo") << 0 << "" << 3 << "O'BRIEN"
                               << ""
                               << "" << Ids { 4183009 };
    QTest::newRow("sin filtro ignora el texto") << 0 << "" << 0 << "NADA"
                                                << ""
                                                << "" << noExentos;
    // Article "1" lists the references at articles 1, 12 and 16 and leaves out 4183009 at article
    // 5, so the article box does not need the whole number.
    QTest::newRow("articulo 1 abarca 12 y 16") << 0 << "" << 3 << ""
                                               << "1"
                                               << "" << Ids { 3905001, 4183002, 4183001, 4183003 };
    QTest::newRow("articulo 16") << 0 << "" << 3 << ""
                                 << "16"
                                 << "" << Ids { 3905001, 4183001 };
    QTest::newRow("texto de la ley") << 0 << "" << 3 << ""
                                     << ""
                                     << "3905" << Ids { 3905001 };
    QTest::newRow("exentos") << 1 << "" << 3 << ""
                             << ""
                             << "" << Ids { 3905002, 4183007, 4183008 };
    // The percentage keeps only the exempt rows at 50, so 4183008, exempt at 100, drops out.
    QTest::newRow("exentos al 50") << 1 << "50" << 3 << ""
                                   << ""
                                   << "" << Ids { 3905002, 4183007 };
    QTest::newRow("todos al 50") << 2 << "50" << 3 << ""
                                 << ""
                                 << ""
                                 << Ids { 3905002, 3905001, 4183002, 4183001, 4183003, 4183007,
                                        4183009 };
    // The order is by the reference text, not by article number: "ART 12º" and "ART 16º" come
    // before "ART 1º" because the digit after the 1 sorts before "º", and "ART 30º" comes before
    // "ART 5º". With "all" and 50, only 4183008 drops out.
    QTest::newRow("todos") << 2 << "" << 3 << ""
                           << ""
                           << ""
                           << Ids { 3905002, 3905001, 4183002, 4183001, 4183003, 4183007, 4183008,
                                  4183009 };
}

void tst_frmSubconceptos::filtros()
{
    QFETCH(int, exencion);
    QFETCH(QString, porcentaje);
    QFETCH(int, criterio);
    QFETCH(QString, texto);
    QFETCH(QString, articulo);
    QFETCH(QString, ley);
    QFETCH(Ids, listados);

    // Each row gets a new scenario and browser, so every filter starts from its first state.
    Escenario e;
    QVERIFY(e.preparar());
    frmSubconceptos *browser = e.abrirDesdePrincipal();

    Elegir(Control<QComboBox>(browser, "cboExenciones"), exencion);
    QTest::keyClicks(Control<QLineEdit>(browser, "nroPorcExencion"), porcentaje);
    QTest::keyClicks(Control<QLineEdit>(browser, "txtSubconcepto"), texto);
    // The criterion is set directly; it takes effect only when the search runs.
    Control<QComboBox>(browser, "cboCriterioSubcon")->setCurrentIndex(criterio);
    if (!articulo.isEmpty()) {
        // The article and law boxes are written only after their check box is ticked, which
        // enables them, as enterBusca checks.
        Control<QCheckBox>(browser, "chkArticulo")->click();
        QTest::keyClicks(Control<QLineEdit>(browser, "txtArticulo"), articulo);
    }
    if (!ley.isEmpty()) {
        Control<QCheckBox>(browser, "chkLey")->click();
        QTest::keyClicks(Control<QLineEdit>(browser, "txtLey"), ley);
    }
    Accion(browser, "buscar")->trigger();

    QCOMPARE(Listados(browser), listados);
    // A search on valid filters must not show any message, not even when it finds nothing.
    QVERIFY(e.dialogos.mensajes.isEmpty());
}

void tst_frmSubconceptos::enterBusca_data()
{
    QTest::addColumn<QString>("casilla");
    QTest::addColumn<QString>("caja");
    QTest::addColumn<QString>("escrito");
    QTest::addColumn<QString>("mostrado");
    QTest::addColumn<Ids>("listados");

    QTest::newRow("descripcion") << ""
                                 << "txtSubconcepto"
                                 << "HIPOTECA"
                                 << "HIPOTECA" << Ids { 4183002 };
    QTest::newRow("articulo") << "chkArticulo"
                              << "txtArticulo"
                              << "16"
                              << "16" << Ids { 3905001, 4183001 };
    QTest::newRow("inciso en mayusculas") << "chkInciso"
                                          << "txtInciso"
                                          << "c"
                                          << "C" << Ids { 4183003 };
    QTest::newRow("ley") << "chkLey"
                         << "txtLey"
                         << "3905"
                         << "3905" << Ids { 3905001 };
    QTest::newRow("porcentaje") << ""
                                << "nroPorcExencion"
                                << "50"
                                << "50" << Ids { 3905002, 4183007 };
}

void tst_frmSubconceptos::enterBusca()
{
    QFETCH(QString, casilla);
    QFETCH(QString, caja);
    QFETCH(QString, escrito);
    QFETCH(QString, mostrado);
    QFETCH(Ids, listados);

    Escenario e;
    QVERIFY(e.preparar());
    frmSubconceptos *browser = e.abrirDesdePrincipal();
    if (!casilla.isEmpty())
        Control<QCheckBox>(browser, casilla)->click();
    // The percentage box is used with the exempt choice, so that is picked first; 3905002 and
    // 4183007 are the two exempt at 50.
    if (caja == QLatin1String("nroPorcExencion"))
        Elegir(Control<QComboBox>(browser, "cboExenciones"), 1);

    auto *texto = Control<QLineEdit>(browser, caja);
    QVERIFY(texto->isEnabled() && !texto->isReadOnly());
    QTest::keyClicks(texto, escrito);
    QCOMPARE(texto->text(), mostrado);
    // Return in the box runs the search without any click on buscar.
    QTest::keyClick(texto, Qt::Key_Return);
    QCOMPARE(Listados(browser), listados);
}

void tst_frmSubconceptos::uso_data()
{
    QTest::addColumn<QVariant>("usos");
    QTest::addColumn<bool>("listado");

    // The listed values are exactly those with the bit of weight 2 set: 2, 3 = 2 + 1, 6 = 4 + 2
    // and 10 = 8 + 2; 0, 1, 4 and 8 lack it, and a null never matches.
    QTest::newRow("0") << QVariant(0) << false;
    QTest::newRow("1") << QVariant(1) << false;
    QTest::newRow("2") << QVariant(2) << true;
    QTest::newRow("3") << QVariant(3) << true;
    QTest::newRow("4") << QVariant(4) << false;
    QTest::newRow("6") << QVariant(6) << true;
    QTest::newRow("8") << QVariant(8) << false;
    QTest::newRow("10") << QVariant(10) << true;
    QTest::newRow("sin valor") << QVariant(QMetaType::fromType<int>()) << false;
}

void tst_frmSubconceptos::uso()
{
    QFETCH(QVariant, usos);
    QFETCH(bool, listado);

    Escenario e;
    QVERIFY(e.preparar());
    // The change is made before the browser opens, so its first listing already reflects it.
    QVERIFY(InstalacionPrueba::ejecutar(
        "update SEL_TB_SUBCONCEPTOS set SSUB_USOS = ? where SSUB_ID = 4183001", { usos }));
    frmSubconceptos *browser = e.abrirDesdePrincipal();
    QCOMPARE(Listados(browser).contains(4183001), listado);
}

void tst_frmSubconceptos::selectorDeLaLey()
{
    Escenario e;
    QVERIFY(e.preparar());
    EditorOperacionPrueba *editor = nullptr;
    frmSubconceptos *browser = e.abrirSelector(editor, 4183);

    // Only its law, usable here and not exempt, by legal reference.
    QCOMPARE(Listados(browser), (Ids { 4183002, 4183001, 4183003, 4183009 }));
    QCOMPARE(Control<QLineEdit>(browser, "txtLey")->text(), QString("4183"));
    QVERIFY(!Accion(browser, "nuevo")->isVisible());
    QVERIFY(!Accion(browser, "modificar")->isVisible());
    QVERIFY(!Accion(browser, "borrar")->isVisible());
    QVERIFY(Accion(browser, "seleccionar")->isVisible());
    QVERIFY(Accion(browser, "seleccionar")->isEnabled());
    QVERIFY(!Accion(browser, "marcar")->isVisible());
    QVERIFY(!Accion(browser, "desmarcar")->isVisible());
    QVERIFY(e.principal.menu.isEmpty());
}

void tst_frmSubconceptos::seleccion_data()
{
    QTest::addColumn<bool>("selector");
    QTest::addColumn<QString>("forma");

    for (bool selector : { true, false }) {
        // Four ways to choose times two callers, giving rows named such as "selector, enter".
        for (const char *forma : { "enter", "doble clic", "boton", "alt+i" })
            QTest::addRow("%s, %s", selector ? "selector" : "principal", forma)
                << selector << forma;
    }
}

void tst_frmSubconceptos::seleccion()
{
    QFETCH(bool, selector);
    QFETCH(QString, forma);

    Escenario e;
    QVERIFY(e.preparar());
    EditorOperacionPrueba *editor = nullptr;
    frmSubconceptos *browser = selector ? e.abrirSelector(editor, 4183) : e.abrirDesdePrincipal();
    // 4183003 is listed both by the picker for law 4183 and by the full first list, so the same
    // row serves both callers.
    QVERIFY(ElegirFila(browser, 4183003));

    QTableView *grilla = Grilla(browser);
    if (forma == QLatin1String("enter")) {
        QTest::keyClick(grilla, Qt::Key_Return);
    } else if (forma == QLatin1String("doble clic")) {
        const QRect celda = grilla->visualRect(grilla->currentIndex());
        QTest::mouseDClick(grilla->viewport(), Qt::LeftButton, {}, celda.center());
    } else if (forma == QLatin1String("boton")) {
        Accion(browser, "seleccionar")->trigger();
    } else {
        QTest::keyClick(grilla, Qt::Key_I, Qt::AltModifier);
    }

    if (selector) {
        // The operation editor receives the full key, and gets back to work.
        QCOMPARE(editor->elegidos, Ids { 4183003 });
        QVERIFY(Cerrado());
        QVERIFY(editor->isEnabled());
    } else {
        // Nothing to hand back to: the browser stays as it was.
        QTest::qWait(50);
        QCOMPARE(Ventanas::Abierta<frmSubconceptos>(), browser);
    }
}

void tst_frmSubconceptos::desdePrincipal()
{
    Escenario e;
    QVERIFY(e.preparar());
    frmSubconceptos *browser = e.abrirDesdePrincipal();
    // With the main window as caller the menu is switched off once and the main window stays
    // enabled, unlike the operation editor.
    QCOMPARE(e.principal.menu, QList<bool> { false });
    QVERIFY(e.principal.isEnabled());
    QVERIFY(Accion(browser, "nuevo")->isVisible());
    QVERIFY(Accion(browser, "modificar")->isVisible());
    QVERIFY(Accion(browser, "borrar")->isVisible());
    QVERIFY(!Accion(browser, "seleccionar")->isVisible());
    // Each button a picture beside its caption, like its neighbours.
    for (const char *clave : { "salir", "nuevo", "modificar", "borrar", "buscar" })
        QVERIFY2(!Accion(browser, clave)->icon().isNull(), clave);

    // Alt+S closes the browser and switches the menu back on, the second recorded call.
    QTest::keyClick(Grilla(browser), Qt::Key_S, Qt::AltModifier);
    QVERIFY(Cerrado());
    QCOMPARE(e.principal.menu, (QList<bool> { false, true }));
}

void tst_frmSubconceptos::resultado_data()
{
    QTest::addColumn<bool>("selector");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("etiqueta");

    for (bool selector : { false, true }) {
        const char *desde = selector ? "selector: " : "principal: ";
        // The label is singular for 0 and 1 and plural from 2: "0 registro", "1 registro", "2
        // registros".
        QTest::addRow("%sninguno", desde) << selector << "NADA"
                                          << "0 registro";
        QTest::addRow("%suno", desde) << selector << "HIPOTECA"
                                      << "1 registro";
        QTest::addRow("%sdos", desde) << selector << "COMPRAVENTA DE INMUEBLES"
                                      << "2 registros";
    }
}

void tst_frmSubconceptos::resultado()
{
    QFETCH(bool, selector);
    QFETCH(QString, texto);
    QFETCH(QString, etiqueta);

    Escenario e;
    QVERIFY(e.preparar());
    EditorOperacionPrueba *editor = nullptr;
    // The picker opened for law 0 lists both COMPRAVENTA rows, of laws 3905 and 4183, so 0 keeps
    // the listing from being limited to one law.
    frmSubconceptos *browser = selector ? e.abrirSelector(editor, 0) : e.abrirDesdePrincipal();
    Control<QComboBox>(browser, "cboCriterioSubcon")->setCurrentIndex(1);
    QTest::keyClicks(Control<QLineEdit>(browser, "txtSubconcepto"), texto);
    QTest::keyClick(Control<QLineEdit>(browser, "txtSubconcepto"), Qt::Key_Return);

    QCOMPARE(Control<QLabel>(browser, "lblResultado")->text(), etiqueta);
    // The buttons on the current row, of those the browser shows, work only on a result.
    const bool hayFilas = etiqueta != QLatin1String("0 registro");
    for (const char *clave : { "modificar", "borrar", "seleccionar" }) {
        QAction *accion = Accion(browser, clave);
        if (accion->isVisible())
            QCOMPARE(accion->isEnabled(), hayFilas);
    }
    QCOMPARE(Grilla(browser)->isEnabled(), hayFilas);
}

void tst_frmSubconceptos::borrar_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("respuesta");
    QTest::addColumn<bool>("borrado");

    QTest::newRow("si") << QMessageBox::Yes << true;
    QTest::newRow("no") << QMessageBox::No << false;
}

void tst_frmSubconceptos::borrar()
{
    QFETCH(QMessageBox::StandardButton, respuesta);
    QFETCH(bool, borrado);

    Escenario e;
    QVERIFY(e.preparar());
    // A role refers to the subconcept, and the delete must still go through when confirmed.
    QVERIFY(CatalogoPrueba::InsertarRol(4183001, 4183001, "VENDEDOR", -1));
    EditorOperacionPrueba *editor = nullptr;
    frmSubconceptos *browser = e.abrirSelector(editor, 4183);
    QVERIFY(ElegirFila(browser, 4183001));

    // The delete key works in the picker, where its button is hidden.
    e.dialogos.responder(respuesta);
    // Alt+O is the delete key; the scripted answer is set beforehand because the question is asked
    // inside this key press.
    QTest::keyClick(Grilla(browser), Qt::Key_O, Qt::AltModifier);

    QCOMPARE(e.dialogos.mensajes.size(), 1);
    const Dialogos::Mensaje &pregunta = e.dialogos.mensajes.first();
    QCOMPARE(
        pregunta.texto, QString("¿Está seguro que desea borrar el subconcepto seleccionado? "));
    QCOMPARE(pregunta.titulo, QString("Borrar subconcepto"));
    QCOMPARE(pregunta.icono, QMessageBox::Question);
    QCOMPARE(Listados(browser).contains(4183001), !borrado);
    QSqlQuery consulta(InstalacionPrueba::bd());
    QVERIFY(consulta.exec("select count(*) from SEL_TB_SUBCONCEPTOS where SSUB_ID = 4183001"));
    QVERIFY(consulta.next());
    QCOMPARE(consulta.value(0).toInt(), borrado ? 0 : 1);
    QVERIFY(consulta.exec("select count(*) from SEL_TB_SUBCONCEPTOS"));
    QVERIFY(consulta.next());
    // CatalogoPrueba inserts 12 subconcepts, so one delete leaves 11.
    QCOMPARE(consulta.value(0).toInt(), borrado ? 11 : 12);
}

void tst_frmSubconceptos::borradoRechazado()
{
    Escenario e;
    QVERIFY(e.preparar());
    // A declared operation uses the subconcept: the database keeps it.
    QVERIFY(InstalacionPrueba::ejecutar(
        "insert into SEL_TB_UXA_CABDJ (SEDJ_NRO) values (?)", { "20123456786060100" }));
    QVERIFY(InstalacionPrueba::ejecutar(
        "insert into SEL_TB_UXA_DETDJ (SEDJ_NRO, SEDD_ID) values (?, 1)", { "20123456786060100" }));
    QVERIFY(
        InstalacionPrueba::ejecutar("insert into SEL_TB_UXA_INS_OPERACIONES"
                                    " (SEDJ_NRO, SEDD_ID, SEDO_ID, SSUB_ID) values (?, 1, 1, ?)",
            { "20123456786060100", 4183002 }));
    frmSubconceptos *browser = e.abrirDesdePrincipal();
    QVERIFY(ElegirFila(browser, 4183002));

    e.dialogos.responder(QMessageBox::Yes);
    Accion(browser, "borrar")->trigger();

    // Two messages: the confirmation answered Yes, then the notice of the refusal.
    QCOMPARE(e.dialogos.mensajes.size(), 2);
    const Dialogos::Mensaje &aviso = e.dialogos.mensajes.at(1);
    QSqlQuery intento(InstalacionPrueba::bd());
    // The same delete run directly must fail, and its error text must equal the notice, so the
    // notice carries the engine's own words.
    QVERIFY(!intento.exec("delete from SEL_TB_SUBCONCEPTOS where SSUB_ID = 4183002"));
    QCOMPARE(aviso.texto, intento.lastError().databaseText());
    QCOMPARE(aviso.titulo, QString("Borrar subconcepto de sellos"));
    QCOMPARE(aviso.icono, QMessageBox::Information);
    QVERIFY(Listados(browser).contains(4183002));
}

void tst_frmSubconceptos::busquedaFallida()
{
    Escenario e;
    QVERIFY(e.preparar());
    frmSubconceptos *browser = e.abrirDesdePrincipal();
    const Ids antes = Listados(browser);
    // Dropping the view the search reads makes the next search fail at the engine.
    QVERIFY(InstalacionPrueba::ejecutar("drop view SEL_VW_SUBCONCEPTOS"));

    Accion(browser, "buscar")->trigger();

    QCOMPARE(e.dialogos.mensajes.size(), 1);
    QVERIFY2(e.dialogos.ultimo().texto.startsWith("Error "), qPrintable(e.dialogos.ultimo().texto));
    QVERIFY(e.dialogos.ultimo().texto.contains("SEL_VW_SUBCONCEPTOS"));
    QCOMPARE(e.dialogos.ultimo().titulo, QString("TAVON_UXA"));
    // A failed search keeps the previous result: the grid and the label still show the five rows
    // of the first filters.
    QCOMPARE(Listados(browser), antes);
    QCOMPARE(Control<QLabel>(browser, "lblResultado")->text(), QString("5 registros"));
}

void tst_frmSubconceptos::editor_data()
{
    QTest::addColumn<int>("tecla");
    QTest::addColumn<int>("op");
    QTest::addColumn<qint32>("idSub");
    QTest::addColumn<qint32>("idConcepto");

    // Op 1 opens a new subconcept with no key and no concept; op 2 modifies the current row,
    // handing its key and the concept it belongs to, 2 for 4183003 in CatalogoPrueba.
    QTest::newRow("alt+n nuevo") << int(Qt::Key_N) << 1 << 0 << 0;
    QTest::newRow("alt+m modificar") << int(Qt::Key_M) << 2 << 4183003 << 2;
}

void tst_frmSubconceptos::editor()
{
    QFETCH(int, tecla);
    QFETCH(int, op);
    QFETCH(qint32, idSub);
    QFETCH(qint32, idConcepto);

    struct Apertura {
        QWidget *llamador;
        qint32 op, idSub, idConcepto;
        std::shared_ptr<clsSubconcepto> sub;
    };
    QList<Apertura> aperturas;
    // The opener is replaced by a recorder, so no editor window is built; the scope guard restores
    // the default even when a failed check leaves the function early.
    frmSubconceptos::FijarAbridorEditor([&aperturas](QWidget *llamador, qint32 op, qint32 id,
                                            std::shared_ptr<clsSubconcepto> sub, qint32 concepto) {
        aperturas << Apertura { llamador, op, id, concepto, sub };
    });
    const auto restaurar = qScopeGuard([] { frmSubconceptos::FijarAbridorEditor({}); });

    Escenario e;
    QVERIFY(e.preparar());
    EditorOperacionPrueba *editor = nullptr;
    frmSubconceptos *browser = e.abrirSelector(editor, 4183);
    QVERIFY(ElegirFila(browser, 4183003));

    // The editor opens from the picker although its buttons are hidden.
    QTest::keyClick(Grilla(browser), Qt::Key(tecla), Qt::AltModifier);

    QCOMPARE(aperturas.size(), 1);
    QCOMPARE(aperturas.first().llamador, browser);
    QCOMPARE(aperturas.first().op, op);
    QCOMPARE(aperturas.first().idSub, idSub);
    QCOMPARE(aperturas.first().idConcepto, idConcepto);
    // For a new one the browser still hands an object, with a concept attached and key 0.
    if (op == 1) {
        QVERIFY(aperturas.first().sub);
        QVERIFY(aperturas.first().sub->concepto());
        QCOMPARE(aperturas.first().sub->IdSubconcepto(), 0);
    }
    // The picker's caller receives nothing: opening the editor is not a choice of subconcept.
    QVERIFY(editor->elegidos.isEmpty());
}

void tst_frmSubconceptos::sinFilaActual()
{
    int aperturas = 0;
    frmSubconceptos::FijarAbridorEditor(
        [&aperturas](
            QWidget *, qint32, qint32, std::shared_ptr<clsSubconcepto>, qint32) { ++aperturas; });
    const auto restaurar = qScopeGuard([] { frmSubconceptos::FijarAbridorEditor({}); });

    Escenario e;
    QVERIFY(e.preparar());
    EditorOperacionPrueba *editor = nullptr;
    frmSubconceptos *browser = e.abrirSelector(editor, 4183);

    // After a new subconcept the list comes back with no row chosen (the new one has no key
    // yet): until the user picks one, the actions on the current row do nothing.
    QTest::keyClick(Grilla(browser), Qt::Key_N, Qt::AltModifier);
    QCOMPARE(aperturas, 1);
    // Another hosted window is shown and then the browser again, standing in for the editor window
    // the recorder never opened and for the browser coming back to the front.
    auto *otra = new QWidget;
    Ventanas::Alojar(otra, true);
    Ventanas::Mostrar(otra);
    Ventanas::Mostrar(browser);
    QTRY_VERIFY(!Grilla(browser)->currentIndex().isValid());
    QCOMPARE(Listados(browser).size(), 4);

    QTableView *grilla = Grilla(browser);
    // Modify, delete, choose, Return and a double click on a heading all act on the current row;
    // none may open the editor, show a message, hand a key back or close the browser.
    for (Qt::Key tecla : { Qt::Key_M, Qt::Key_O, Qt::Key_I })
        QTest::keyClick(grilla, tecla, Qt::AltModifier);
    QTest::keyClick(grilla, Qt::Key_Return);
    QHeaderView *encabezado = grilla->horizontalHeader();
    QTest::mouseDClick(encabezado->viewport(), Qt::LeftButton, {},
        QPoint(encabezado->sectionViewportPosition(0) + 5, encabezado->height() / 2));

    QCOMPARE(aperturas, 1);
    QVERIFY(e.dialogos.mensajes.isEmpty());
    QVERIFY(editor->elegidos.isEmpty());
    QCOMPARE(Ventanas::Abierta<frmSubconceptos>(), browser);
}

void tst_frmSubconceptos::titulosEnteros()
{
    // On a 1366 x 768 screen every heading of the list is read whole and in sight.
    Escenario e;
    QVERIFY(e.preparar());
    e.principal.resize(1366, 768);
    frmSubconceptos *browser = e.abrirDesdePrincipal();
    QTableView *grilla = Grilla(browser);
    QHeaderView *encabezado = grilla->horizontalHeader();
    int visibles = 0;
    for (int columna = 0; columna < grilla->model()->columnCount(); ++columna) {
        if (grilla->isColumnHidden(columna))
            continue;
        ++visibles;
        const QString titulo = grilla->model()->headerData(columna, Qt::Horizontal).toString();
        // Each visible column must be at least as wide as its heading needs and must end inside
        // the grid's viewport, so no heading is cut or scrolled out of sight.
        QVERIFY2(encabezado->sectionSize(columna) >= encabezado->sectionSizeHint(columna),
            qPrintable(titulo));
        QVERIFY2(encabezado->sectionViewportPosition(columna) + encabezado->sectionSize(columna)
                <= encabezado->viewport()->width(),
            qPrintable(titulo));
    }
    QCOMPARE(visibles, 4);
}

void tst_frmSubconceptos::ordenPorEncabezado()
{
    Escenario e;
    QVERIFY(e.preparar());
    frmSubconceptos *browser = e.abrirDesdePrincipal();
    QHeaderView *encabezado = Grilla(browser)->horizontalHeader();
    QCOMPARE(
        encabezado->model()->headerData(frmSubconceptos::ColDescripcion, Qt::Horizontal).toString(),
        QString("Descripción"));

    // A click on the description heading sorts by it: "ACTA DE O'BRIEN" first, then both
    // COMPRAVENTA rows, DONACION and HIPOTECA.
    QTest::mouseClick(encabezado->viewport(), Qt::LeftButton, {},
        QPoint(encabezado->sectionViewportPosition(frmSubconceptos::ColDescripcion) + 5,
            encabezado->height() / 2));
    const Ids porDescripcion { 4183009, 3905001, 4183001, 4183003, 4183002 };
    QCOMPARE(Listados(browser), porDescripcion);

    // Closed and opened again in the same run, the browser keeps the order.
    Accion(browser, "salir")->trigger();
    QVERIFY(Cerrado());
    browser = e.abrirDesdePrincipal();
    QCOMPARE(Listados(browser), porDescripcion);
}

// QTEST_MAIN supplies main, building the application object that the windows and the event loop
// need before the test slots run.
QTEST_MAIN(tst_frmSubconceptos)
#include "tst_frmSubconceptos.moc"
