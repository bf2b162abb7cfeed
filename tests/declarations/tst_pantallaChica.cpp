// On a screen of 1366 by 768 pixels, under the maximized main window, the report viewer and the
// About box open wholly in sight: no edge, title bar or button beyond the screen or the main
// window's work area.

#include "Controles.h"
#include "PantallaPrueba.h"
#include "ProgramaDJ.h"
#include "frmAcercaDe.h"
#include "frmReportes.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTest>
#include <QToolBar>

namespace {

// Opens the report viewer and the About box over a maximized main window and compares their
// rectangles with the MDI area's viewport. main sets up the screen through PantallaPrueba before
// the application exists, and init refuses to go on unless the screen really measures 1366 by 768.
// Each case gets a new ProgramaDJ; cleanup deletes any viewer left open before the program goes.
const QString NroDJ = QStringLiteral("20123456786090300");
const QString MD5 = QStringLiteral("0CC175B9C0F1B6A831C399E269772661");

// The main window's work area, on the screen.
QRect AreaDeTrabajo(MDIPrincipal &principal)
{
    // The viewport's top-left is mapped to global coordinates, so the rectangle can be compared
    // with the screen's available geometry and a top-level window's frame.
    const QWidget *vista = Control<QMdiArea>(&principal, QStringLiteral("mdiArea"))->viewport();
    return QRect(vista->mapToGlobal(QPoint(0, 0)), vista->size());
}

QString Texto(const QRect &r)
{
    // Formats a rectangle as "x,y wxh", for example "0,30 1366x700", for the failure messages.
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

class tst_pantallaChica : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void visorDeInformesDentroDelArea();
    void acercaDeSobreElEditorDentroDelArea();

private:
    // A new program per case, so windows left by one case do not carry into the next.
    std::unique_ptr<ProgramaDJ> programa;
};

void tst_pantallaChica::init()
{
    // On any other screen size the case fails here, before any geometry is compared.
    QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), QSize(1366, 768));
    programa = std::make_unique<ProgramaDJ>();
    programa->principal.showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(&programa->principal));
}

void tst_pantallaChica::cleanup()
{
    // The viewer is deleted before the program is reset.
    if (frmReportes *visor = Ventanas::Abierta<frmReportes>())
        delete visor;
    programa.reset();
}

void tst_pantallaChica::visorDeInformesDentroDelArea()
{
    // A declaration of March 2009 for the viewer to print under NroDJ.
    QVERIFY(InstalacionPrueba::ejecutar(
        QStringLiteral("insert into SEL_TB_UXA_CABDJ (SEDJ_NRO, SEDJ_ANIO, SEDJ_MES,"
                       " SEDJ_SECUENCIA, SUXA_NRO) values (?, 2009, 3, 0, 123)"),
        { NroDJ }));
    frmReportes *visor = frmReportes::ImprimirDJ(NroDJ, MD5);
    QVERIFY(visor);
    QVERIFY(QTest::qWaitForWindowExposed(visor));
    const QRect area = AreaDeTrabajo(programa->principal);
    QVERIFY2(QGuiApplication::primaryScreen()->availableGeometry().contains(area),
        qPrintable(Texto(area)));
    // frameGeometry includes the title bar and borders, so the whole window must lie inside the
    // work area.
    QVERIFY2(area.contains(visor->frameGeometry()),
        qPrintable(Texto(visor->frameGeometry()) + QStringLiteral(" fuera de ") + Texto(area)));
    // Its buttons are among what is in sight.
    const QWidget *barra = Control<QToolBar>(visor, QStringLiteral("tlbVisor"));
    // The toolbar's rectangle is mapped to global coordinates like the area.
    QVERIFY(area.contains(QRect(barra->mapToGlobal(QPoint(0, 0)), barra->size())));
}

void tst_pantallaChica::acercaDeSobreElEditorDentroDelArea()
{
    QVERIFY(programa->abrirNueva());
    Accion(&programa->principal, "smAcercaDe")->trigger();
    // Lets the About box open before it is looked for.
    QApplication::processEvents();
    frmAcercaDe *acerca = Ventanas::Abierta<frmAcercaDe>();
    QVERIFY(acerca && acerca->isVisible());
    auto *marco = qobject_cast<QMdiSubWindow *>(acerca->parentWidget());
    QVERIFY(marco);
    // A subwindow's geometry is relative to the MDI area's viewport, so here the area starts at
    // 0,0 instead of in global coordinates.
    const QRect area(QPoint(0, 0), marco->mdiArea()->viewport()->size());
    QVERIFY2(area.contains(marco->geometry()),
        qPrintable(Texto(marco->geometry()) + QStringLiteral(" fuera de ") + Texto(area)));
}

int main(int argc, char **argv)
{
    // Built before QApplication so its 1366 by 768 setting is in place when the application
    // starts; init then confirms the size.
    PantallaPrueba pantalla(1366, 768);
    QApplication aplicacion(argc, argv);
    tst_pantallaChica prueba;
    return QTest::qExec(&prueba, argc, argv);
}

#include "tst_pantallaChica.moc"
