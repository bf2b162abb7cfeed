// The slips tab inside the declaration editor: it loads with the declaration, takes its
// amounts from the declaration's totals, follows the editor's mode, and the slips it
// generates carry the declaration's number, agent, position and due date.

#include "FilasPrueba.h"
#include "ProgramaDJ.h"
#include "Reloj.h"
#include "Ventanas.h"
#include "ctlNumero.h"
#include "frmReportes.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QTableWidget>

using namespace DeclaracionPrueba;

namespace {

// July 2008, original, due on 15 August; 1500 withheld.
const QString NroDJ = QStringLiteral("20123456786080700");
const QString Boleta00 = QStringLiteral("2022012345678608070000");
constexpr int SolapaBoletas = 2;

// Both inserts share one `&&` chain, so a failed agent insert skips the header and returns false;
// every caller wraps it in QVERIFY. The header is stored for agent 1, the same agent inserted just
// before it.
bool GuardarDJ()
{
    return InsertarAgente(1, QStringLiteral("ACOSTA"))
        && InsertarCabecera(NroDJ, 1, 2008, 7, 0, 1500);
}

// Opens the stored declaration from the list for a change.
frmDJ_editar *AbrirDJ(ProgramaDJ &programa)
{
    // Row 0 is taken as the stored declaration, because each test stores at most one declaration.
    frmDJ_buscar *lista = programa.abrirLista();
    SeleccionarFila(lista, 0);
    Accion(lista, "modificar")->trigger();
    // Lets the modify action open its editor window before the lookup below searches for it.
    QApplication::processEvents();
    return Ventanas::Abierta<frmDJ_editar>();
}

// Reads the first-column text of every row in grid order, so comparisons against this list also
// check the order of the slips.
QStringList ListaBoletas(QWidget *editor)
{
    auto *grilla = Control<QTableWidget>(editor, "flxB");
    QStringList numeros;
    for (int i = 0; i < grilla->rowCount(); ++i)
        numeros << grilla->item(i, 0)->text();
    return numeros;
}

void Escribir(QWidget *editor, const char *caja, const QString &texto)
{
    auto *control = Control<QLineEdit>(editor, caja);
    // Clearing first makes the typed text replace whatever the box held. The text then goes in as
    // key events, so the box reacts as it would to a user typing.
    control->clear();
    QTest::keyClicks(control, texto);
}

double Valor(QWidget *editor, const char *caja)
{
    // Compares the control's numeric value rather than its text, so the checks do not depend on
    // how the amount is formatted on screen.
    return Control<ctlNumero>(editor, caja)->Value();
}

} // namespace

class tst_frmDJ_editarBoletas : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void cargaConLaDeclaracion();
    void generarDesdeElEditor();
    void nuevaDJSinBoletas();
    void acreditadoLlegaALaBoletaAlVolver();
    void cajasLegibles();
};

void tst_frmDJ_editarBoletas::initTestCase()
{
    // Fixes today at 1 August 2008, so generarDesdeElEditor can expect that emission date on the
    // generated slip.
    Reloj::FijarHoy(QDate(2008, 8, 1));
}

void tst_frmDJ_editarBoletas::cleanupTestCase()
{
    // Clears the fixed date by passing a null QDate once every test has run.
    Reloj::FijarHoy(QDate());
}

void tst_frmDJ_editarBoletas::cleanup()
{
    // Closes an editor left open by the previous test, so the next test's lookup finds only its
    // own window.
    if (frmDJ_editar *editor = Ventanas::Abierta<frmDJ_editar>())
        Ventanas::Cerrar(editor);
    // Flushes deferred deletions so closed windows are gone before the next test starts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void tst_frmDJ_editarBoletas::cargaConLaDeclaracion()
{
    ProgramaDJ programa;
    QVERIFY(GuardarDJ());
    // Two stored slips of 750 each. The amount boxes below still show the header's 1500, so the
    // tab does not sum stored slips.
    for (const char *nro : { "2022012345678608070000", "2022012345678608070001" })
        QVERIFY(InstalacionPrueba::ejecutar(
            QStringLiteral("insert into SEL_TB_UXA_BOLDEP (SBDI_NROBOLETA, SEDJ_NRO, SBDI_TOTAL,"
                           " SBDI_TIPO_BOLETA) values (?, ?, 750, 0)"),
            { QString::fromLatin1(nro), NroDJ }));

    frmDJ_editar *editor = AbrirDJ(programa);
    QVERIFY(editor);
    auto *solapas = Control<QTabWidget>(editor, "SSTab1");
    QVERIFY(solapas->isTabEnabled(SolapaBoletas));
    QVERIFY(Control(editor, "fraBoletas")->isEnabled());
    // Both slips appear in the order they were inserted.
    QCOMPARE(ListaBoletas(editor), (QStringList { Boleta00, "2022012345678608070001" }));
    QCOMPARE(Valor(editor, "nroImpuesto"), 1500.0);
    QCOMPARE(Valor(editor, "nroInteres"), 0.0);
    QCOMPARE(Valor(editor, "nroBOL_Total_depositar"), 1500.0);

    // Editing the header leaves the slips usable.
    AccionDe(editor, "tlbDJ", "editar")->trigger();
    QVERIFY(solapas->isTabEnabled(SolapaBoletas));
    QVERIFY(Control(editor, "fraBoletas")->isEnabled());
    // No message box was raised while loading or switching to edit mode.
    QCOMPARE(programa.dialogos.textos(), QStringList());
}

void tst_frmDJ_editarBoletas::generarDesdeElEditor()
{
    ProgramaDJ programa;
    QVERIFY(GuardarDJ());
    frmDJ_editar *editor = AbrirDJ(programa);
    QVERIFY(editor);

    // Cash is set to the full 1500, which the generated row later records as SBDI_EFECTIVO.
    Escribir(editor, "nroEfectivo", "1500");
    AccionDe(editor, "tlbB", "generar")->trigger();

    // The new slip opens in the report viewer; the slips toolbar waits until it closes.
    QCOMPARE(programa.dialogos.textos(), QStringList());
    frmReportes *visor = Ventanas::Abierta<frmReportes>();
    QVERIFY(visor && visor->isVisible());
    QVERIFY(visor->Reporte());
    QVERIFY(!Control<QToolBar>(editor, "tlbB")->isEnabled());
    QVERIFY(Ventanas::Cerrar(visor));
    const QVariantMap fila = FilasPrueba::Leer(
        QStringLiteral("select * from SEL_TB_UXA_BOLDEP where SBDI_NROBOLETA=?"), { Boleta00 });
    FilasPrueba::Comparar(fila,
        { { "SEDJ_NRO", NroDJ }, { "SBDI_UXA_NRO", "1" }, { "SBDI_UXA_NOMBRE", "ACOSTA" },
            { "SBDI_POSICION", "20080700" }, { "SBDI_FECHA_VENC", "2008-08-15" },
            { "SBDI_FECHA_EMISION", "2008-08-01" }, { "SBDI_IMPORTE", 1500 },
            { "SBDI_TOTAL", 1500 }, { "SBDI_EFECTIVO", 1500 } });
    // Only the twenty characters starting at offset 39 of the stored barcode are pinned; the rest
    // of the code is not compared here.
    QCOMPARE(fila.value("SBDI_CODIGO_BARRAS").toString().mid(39, 20),
        QStringLiteral("20080815000000150000"));
    // The list now holds only the slip just generated, under the expected number.
    QCOMPARE(ListaBoletas(editor), QStringList { Boleta00 });
    QVERIFY(AccionDe(editor, "tlbB", "generar")->isEnabled());
    QVERIFY(Control<QToolBar>(editor, "tlbB")->isEnabled());
}

void tst_frmDJ_editarBoletas::nuevaDJSinBoletas()
{
    ProgramaDJ programa;
    // Only the agent is stored; no declaration exists, so the editor opens on a new, unsaved one.
    QVERIFY(InsertarAgente(1, QStringLiteral("ACOSTA")));
    frmDJ_buscar *lista = programa.abrirLista();
    Accion(lista, "nueva")->trigger();
    QApplication::processEvents();
    frmDJ_editar *editor = Ventanas::Abierta<frmDJ_editar>();
    QVERIFY(editor);

    // A new declaration gets its slips tab disabled and its slip actions off, since there is
    // nothing to delete or print.
    QVERIFY(!Control<QTabWidget>(editor, "SSTab1")->isTabEnabled(SolapaBoletas));
    QCOMPARE(ListaBoletas(editor), QStringList());
    QVERIFY(!AccionDe(editor, "tlbB", "borrar")->isEnabled());
    QVERIFY(!AccionDe(editor, "tlbB", "imprimir")->isEnabled());
}

void tst_frmDJ_editarBoletas::acreditadoLlegaALaBoletaAlVolver()
{
    ProgramaDJ programa;
    QVERIFY(GuardarDJ());
    frmDJ_editar *editor = AbrirDJ(programa);
    QVERIFY(editor);
    AccionDe(editor, "tlbDJ", "editar")->trigger();

    auto *acreditado = Control<ctlNumero>(editor, "nroAcred_monto");
    // Focus is placed in the box before typing, and the Tab key after it moves focus out. That is
    // when the editor recalculates the total to deposit: 1500 − 500 = 1000.
    acreditado->setFocus();
    Escribir(editor, "nroAcred_monto", "500");
    QTest::keyClick(acreditado, Qt::Key_Tab);
    QCOMPARE(Valor(editor, "nroTotal_depositar"), 1000.0);
    // The slip's tax amount keeps the old 1500 until the editor window is activated again.
    QCOMPARE(Valor(editor, "nroImpuesto"), 1500.0);

    // Back from another window, the slip pays the new total to deposit.
    auto *area = Control<QMdiArea>(&programa.principal, "mdiArea");
    QMdiSubWindow *marcoEditor = area->activeSubWindow();
    QVERIFY(marcoEditor && marcoEditor->widget() == editor);
    // Activates every other subwindow in turn and then the editor again. The editor's own
    // reactivation is what refreshes the slip amounts.
    for (QMdiSubWindow *marco : area->subWindowList()) {
        if (marco != marcoEditor)
            area->setActiveSubWindow(marco);
    }
    area->setActiveSubWindow(marcoEditor);
    // Delivers the activation events before the amounts are read.
    QApplication::processEvents();
    QCOMPARE(Valor(editor, "nroImpuesto"), 1000.0);
    QCOMPARE(Valor(editor, "nroBOL_Total_depositar"), 1000.0);
}

void tst_frmDJ_editarBoletas::cajasLegibles()
{
    ProgramaDJ programa;
    QVERIFY(GuardarDJ());
    frmDJ_editar *editor = AbrirDJ(programa);
    QVERIFY(editor);
    // Shows the slips tab so its boxes are laid out with their real widths before they are
    // measured.
    Control<QTabWidget>(editor, "SSTab1")->setCurrentIndex(SolapaBoletas);
    QApplication::processEvents();

    // The largest tax the slip's barcode takes fits whole in every amount box: the text, the
    // line edit's two inner pixels on each side and a frame.
    const QString mayor = QStringLiteral("9999999999,99");
    for (const char *nombre : { "nroImpuesto", "nroInteres", "nroBOL_Total_depositar",
             "nroEfectivo", "nroCheque1_monto", "nroCheque2_monto", "nroTotalBoleta" }) {
        auto *caja = Control<QLineEdit>(editor, nombre);
        // The box name is the failure message, so a failing run names the box that is too narrow.
        QVERIFY2(caja->width() >= caja->fontMetrics().horizontalAdvance(mayor) + 6, nombre);
    }
    // The cheque amounts show it with thousands separators.
    for (const char *nombre : { "nroCheque1_monto", "nroCheque2_monto" }) {
        auto *caja = Control<QLineEdit>(editor, nombre);
        QVERIFY2(caja->width()
                >= caja->fontMetrics().horizontalAdvance(QStringLiteral("9.999.999.999,99")) + 6,
            nombre);
    }
    // A bank's usual name is read whole too.
    for (const char *nombre : { "txtCheque1_banco", "txtCheque2_banco" }) {
        auto *caja = Control<QLineEdit>(editor, nombre);
        QVERIFY2(
            caja->width() >= caja->fontMetrics().horizontalAdvance("BANCO NACION") + 6, nombre);
    }
}

QTEST_MAIN(tst_frmDJ_editarBoletas)
#include "tst_frmDJ_editarBoletas.moc"
