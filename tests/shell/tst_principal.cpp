// The main window: its menus, the About box, one window per class, and the exit.

#include "Controles.h"
#include "DialogosGuionados.h"
#include "InstalacionPrueba.h"
#include "MDIPrincipal.h"
#include "VentanaLlamada.h"
#include "Ventanas.h"
#include "deUXA.h"
#include "frmAcercaDe.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A window with its own closing question, as the editors have.
class VentanaConPregunta : public VentanaLlamada
{
public:
    bool ConsultarCierre() override
    {
        // In salir the second scripted answer reaches this question: with Yes the program goes on
        // to exit, with No it stays open and the editor stays shown.
        return Dialogos::preguntar(QStringLiteral("¿Descartar los cambios?"), QStringLiteral("Editor"));
    }
};

} // namespace

class tst_principal : public QObject
{
    Q_OBJECT

private slots:
    void menus();
    void textoVersion_data();
    void textoVersion();
    void acercaDe();
    void salir_data();
    void salir();
    void llamadorDeshabilitado();
    void activaciones();
    void ventanaDentroDelArea();
};

void tst_principal::menus()
{
    // Declared before the main window, the installation and the scripted dialogs are destroyed
    // after it, so they still exist while the window tears down.
    InstalacionPrueba inst;
    DialogosGuionados dialogos;
    MDIPrincipal principal;
    QVERIFY(principal.Cargar());
    QCOMPARE(principal.windowTitle(),
             QStringLiteral("TAVON-UXA - Agentes de Retención del  Impuesto de Sellos - Escribanos"));

    struct Entrada {
        const char *nombre;
        const char *texto;
        bool visible;
        bool habilitada;
    };
    // Each row gives the action's object name, its text with the & mnemonic, and whether it is
    // visible and enabled; Subconceptos, Backup and Recuperación are hidden, and the fine slip is
    // shown but disabled.
    const Entrada entradas[] = {
        {"ssmBoletaMulta", "Emitir Boleta de Depósito para Multa", true, false},
        {"smSubconceptos", "Subconceptos", false, false},
        {"ssmBackup", "Bac&kup", false, false},
        {"ssmRecuperacion", "&Recuperación", false, false},
        {"smAcercaDe", "&Acerca de...", true, true},
        {"smSalir", "&Salir", true, true},
    };
    for (const Entrada &e : entradas) {
        QAction *accion = Accion(&principal, e.nombre);
        QVERIFY(accion);
        QCOMPARE(accion->text(), QString::fromUtf8(e.texto));
        QCOMPARE(accion->isVisible(), e.visible);
        QCOMPARE(accion->isEnabled(), e.habilitada);
        // No menu command carries a keyboard shortcut.
        QVERIFY(accion->shortcut().isEmpty());
    }
    // The whole backup and recovery submenu is hidden, not only its two entries.
    QVERIFY(!Control<QMenu>(&principal, "sm_backup_recuperacion")->menuAction()->isVisible());
    QCOMPARE(Control<QMenu>(&principal, "smTablas2")->title(), QStringLiteral("&Tablas"));
    QCOMPARE(Control<QMenu>(&principal, "smGestion")->title(), QStringLiteral("&Gestión"));

    // Hab_Deshab_Menu(false) disables even "Acerca de", which Cargar left enabled, and true
    // enables it again.
    principal.Hab_Deshab_Menu(false);
    QVERIFY(!Accion(&principal, "smAcercaDe")->isEnabled());
    principal.Hab_Deshab_Menu(true);
    QVERIFY(Accion(&principal, "smAcercaDe")->isEnabled());
    // Nothing in loading the window or switching its menu asked the user anything.
    QVERIFY(dialogos.mensajes.isEmpty());
}

void tst_principal::textoVersion_data()
{
    QTest::addColumn<int>("mayor");
    QTest::addColumn<int>("menor");
    QTest::addColumn<int>("revision");
    QTest::addColumn<QString>("texto");
    QTest::newRow("3.0.0.1") << 3 << 0 << 1 << "Versión: 3.0.1";
    // TextoVersion gets only major, minor and revision, with no padding: 3, 10, 7 gives "Versión:
    // 3.10.7".
    QTest::newRow("3.10.0.7") << 3 << 10 << 7 << "Versión: 3.10.7";
}

void tst_principal::textoVersion()
{
    QFETCH(int, mayor);
    QFETCH(int, menor);
    QFETCH(int, revision);
    QFETCH(QString, texto);
    QCOMPARE(frmAcercaDe::TextoVersion(mayor, menor, revision), texto);
}

void tst_principal::acercaDe()
{
    InstalacionPrueba inst;
    DialogosGuionados dialogos;
    MDIPrincipal principal;
    QVERIFY(principal.Cargar());
    principal.show();

    Accion(&principal, "smAcercaDe")->trigger();
    // A second choice while the box is open must not create another one.
    Accion(&principal, "smAcercaDe")->trigger();
    auto *area = Control<QMdiArea>(&principal, "mdiArea");
    QCOMPARE(area->subWindowList().size(), 1); // the second choice brings the same box forward

    frmAcercaDe *acerca = Ventanas::Abierta<frmAcercaDe>();
    QVERIFY(acerca);
    QCOMPARE(acerca->windowTitle(), QStringLiteral("Acerca de..."));
    // The same text that TextoVersion(3, 0, 1) gives.
    QCOMPARE(Control<QLabel>(acerca, "lblVersion")->text(), QStringLiteral("Versión: 3.0.1"));
    QCOMPARE(Control<QLabel>(acerca, "lblTitulo")->text(), QStringLiteral("TAVON UXA"));
    QCOMPARE(Control<QLabel>(acerca, "lblOrganismo")->text(), QStringLiteral("Norvale - Provincia del Talena"));
    QVERIFY(Control<QLabel>(acerca, "lblComentarios")
                ->text()
                .endsWith(QStringLiteral(" - Módulo para Escribanos Públicos como Agentes de Retención")));
    QCOMPARE(Accion(acerca, "cerrar")->toolTip(), QStringLiteral("Aceptar"));
    // "Cerrar" looks like a button, as in every other window: raised, with its picture.
    auto *barra = Control<QToolBar>(acerca, "tlb");
    // The tool button the toolbar made for the "cerrar" action.
    auto *boton = qobject_cast<QToolButton *>(barra->widgetForAction(Accion(acerca, "cerrar")));
    QVERIFY(boton);
    QVERIFY(!boton->autoRaise());
    QVERIFY(!boton->icon().isNull());

    Accion(acerca, "cerrar")->trigger();
    // Closing and deleting go through the event loop, hence the retrying checks.
    QTRY_VERIFY(!Ventanas::Abierta<frmAcercaDe>());
    QTRY_COMPARE(area->subWindowList().size(), 0);

    // Closed, it is created again on the next choice.
    Accion(&principal, "smAcercaDe")->trigger();
    QVERIFY(Ventanas::Abierta<frmAcercaDe>());
    QCOMPARE(area->subWindowList().size(), 1);
}

void tst_principal::salir_data()
{
    // Answers are consumed in order: the first goes to the exit question, the second to the
    // editor's closing question.
    QTest::addColumn<QList<int>>("respuestas"); // exit question, then the editor's question
    QTest::addColumn<bool>("sale");
    QTest::newRow("No a la salida") << QList<int>{QMessageBox::No} << false;
    QTest::newRow("Sí, y el editor acepta cerrar") << QList<int>{QMessageBox::Yes, QMessageBox::Yes} << true;
    QTest::newRow("Sí, pero el editor se niega") << QList<int>{QMessageBox::Yes, QMessageBox::No} << false;
}

void tst_principal::salir()
{
    QFETCH(QList<int>, respuestas);
    QFETCH(bool, sale);
    InstalacionPrueba inst;
    DialogosGuionados dialogos;
    // Queued before the exit is triggered, since every question is answered from this list.
    for (int r : respuestas)
        dialogos.responder(static_cast<QMessageBox::StandardButton>(r));

    MDIPrincipal principal;
    QVERIFY(principal.Cargar());
    principal.show();
    // The About box and an editor with its own question are open, so the exit has to close both.
    Accion(&principal, "smAcercaDe")->trigger();
    QPointer<VentanaConPregunta> editor = new VentanaConPregunta;
    Ventanas::Alojar(editor, true);
    Ventanas::Mostrar(editor);

    Accion(&principal, "smSalir")->trigger();

    QCOMPARE(dialogos.mensajes.first().texto, QStringLiteral("¿Está seguro que desea salir del sistema?"));
    QCOMPARE(dialogos.mensajes.first().titulo, QStringLiteral("TAVON-UXA"));
    QCOMPARE(dialogos.mensajes.first().icono, QMessageBox::Question);
    // "No" shows only the exit question and stops there; the Yes rows go on to the editor's
    // question, so each answer matches exactly one message.
    QCOMPARE(dialogos.mensajes.size(), respuestas.size());
    QVERIFY(dialogos.sinRespuestasPendientes());
    QCOMPARE(principal.isVisible(), !sale);
    // The database stays open only while the program keeps running.
    QCOMPARE(deUXA::estaAbierta(), !sale);
    QApplication::processEvents();
    // Deletions requested with deleteLater run here, so that the QPointer is null once the editor
    // is gone in the rows where the program exits.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(bool(editor), !sale);
    if (!sale)
        QVERIFY(editor->isVisible());
}

void tst_principal::llamadorDeshabilitado()
{
    InstalacionPrueba inst;
    MDIPrincipal principal;
    QVERIFY(principal.Cargar());
    principal.show();

    struct Llamada : VentanaLlamada {
        // Set in the constructor, before setLlamador and Mostrar, which is when the caller gets
        // disabled.
        Llamada() { setDeshabilitaLlamador(true); }
    };
    QWidget llamador;
    Ventanas::Alojar(&llamador, true);
    // Turned off after Alojar, so that closing the caller can never delete an object that lives on
    // the stack.
    llamador.setAttribute(Qt::WA_DeleteOnClose, false);
    Ventanas::Mostrar(&llamador);

    QPointer<Llamada> llamada = new Llamada;
    Ventanas::Alojar(llamada, true);
    llamada->setLlamador(&llamador);
    Ventanas::Mostrar(llamada);
    // The caller stays disabled while the called window is shown.
    QVERIFY(!llamador.isEnabled());

    // Descargar returns true and enables the caller again.
    QVERIFY(llamada->Descargar());
    QVERIFY(llamador.isEnabled());
}

namespace {
class VentanaContada : public VentanaLlamada
{
public:
    int activaciones = 0;

protected:
    // Counts each activation the program hands to the window.
    void Form_Activate() override { ++activaciones; }
};
} // namespace

void tst_principal::activaciones()
{
    InstalacionPrueba inst;
    MDIPrincipal principal;
    QVERIFY(principal.Cargar());
    principal.show();
    auto *area = Control<QMdiArea>(&principal, "mdiArea");

    QPointer<VentanaContada> a = new VentanaContada;
    QPointer<VentanaContada> b = new VentanaContada;
    Ventanas::Alojar(a, true);
    Ventanas::Alojar(b, true);
    Ventanas::Mostrar(a);
    QCOMPARE(a->activaciones, 1);
    Ventanas::Mostrar(b);
    // Showing b does not count again for a.
    QCOMPARE(b->activaciones, 1);

    // Coming back from another window counts...
    Ventanas::Mostrar(a);
    // Coming back to a counts: 2.
    QCOMPARE(a->activaciones, 2);
    // ...the area giving the same window back after the main window lost the focus does not.
    QMdiSubWindow *marcoA = area->activeSubWindow();
    area->setActiveSubWindow(nullptr);
    // Clearing the active subwindow and setting the same one again is the area giving back the
    // window it already had; neither counter moves.
    area->setActiveSubWindow(marcoA);
    QCOMPARE(a->activaciones, 2);
    QCOMPARE(b->activaciones, 1);
}

void tst_principal::ventanaDentroDelArea()
{
    // A small screen: a window designed taller and wider than the work area opens inside it,
    // down to its smallest size, and no smaller.
    InstalacionPrueba inst;
    MDIPrincipal principal;
    QVERIFY(principal.Cargar());
    // A main window small enough that the 900 × 680 window below cannot fit in its work area.
    principal.resize(800, 560);
    principal.show();
    QVERIFY(QTest::qWaitForWindowExposed(&principal));
    const QSize area = Control<QMdiArea>(&principal, "mdiArea")->viewport()->size();

    auto *grande = new QWidget;
    grande->resize(900, 680);
    Ventanas::Alojar(grande, true);
    // Alojar puts the widget inside a frame (its parent); the frame's size is what must fit the
    // viewport.
    const QSize marco = grande->parentWidget()->size();
    QVERIFY(marco.width() <= area.width());
    QVERIFY(marco.height() <= area.height());

    auto *rigida = new QWidget;
    auto *contenido = new QWidget(rigida);
    // Wider than the area by 100, and the layout passes this minimum on to `rigida`, so its frame
    // cannot be shrunk to the area's width.
    contenido->setMinimumSize(area.width() + 100, 50);
    (new QVBoxLayout(rigida))->addWidget(contenido);
    rigida->resize(900, 200);
    Ventanas::Alojar(rigida, true);
    QVERIFY(rigida->parentWidget()->width() > area.width());
}

QTEST_MAIN(tst_principal)
#include "tst_principal.moc"
