// The operation editor: the law of the deed's date, the subconcept looked up from its code or
// picked in the catalogue, what it shows, and the tax computed for each calculation type of
// the example catalogue.

#include "Controles.h"
#include "DialogosGuionados.h"
#include "OperacionPrueba.h"
#include "Ventanas.h"
#include "clsLocaleInfo.h"
#include "ctlNumero.h"
#include "frmDJ_detalle_op.h"
#include "frmDetalleSSUB.h"
#include "frmSubconceptos.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

namespace {

using OperacionPrueba::Caja;
using OperacionPrueba::Teclear;

// A new operation of the deed row on this day of the period.
std::unique_ptr<frmDJ_detalle_op> Abrir(qint32 dia = 15, const QString &posicion = "2006/10")
{
    // The keys are fixed before Operacion asks for a new operation, so the new operation opens on
    // this deed row, day and period. The law that leyAplicada checks is already resolved when
    // Abrir returns.
    auto ventana = std::make_unique<frmDJ_detalle_op>();
    ventana->FijarClaves(OperacionPrueba::NroDJ, OperacionPrueba::Renglon, dia, posicion);
    ventana->Operacion(frmDJ_detalle_op::Nuevo, -1);
    ventana->show();
    return ventana;
}

// A click on a tab, which recomputes the base and the tax.
void ClicEnSolapa(QWidget *ventana)
{
    // The signal is emitted by hand with index 1 instead of a mouse click on the bar. The slot
    // runs before emit returns, so the callers read the recomputed base and tax on the next line.
    emit Control<QTabWidget>(ventana, "SSTab1")->tabBarClicked(1);
}

} // namespace

// Each private slot is a Qt Test case. A slot ending in _data supplies the rows of the case with
// the same name. init and cleanup run around every case and every row.
class tst_frmDJ_detalle_op : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void leyAplicada_data();
    void leyAplicada();
    void busqueda_data();
    void busqueda();
    void sinLeyNoBusca();
    void codigoVacioLimpia();
    void segunSubconcepto_data();
    void segunSubconcepto();
    void modosObligacionAccesoria();
    void impuesto_data();
    void impuesto();
    void prestamoMayorQueElPrecio();
    void modulosDeOtroSubconceptoNoCuentan();
    void elegidoEnElCatalogo();
    void buscadorFiltraLaLey();
    void detalleDelSubconcepto();
    void inmuebles();
    void valuacionesEnLaGrilla_data();
    void valuacionesEnLaGrilla();
    void cierreDeOperacionNueva();

private:
    // A fresh installation for each case, built and prepared in init and dropped last in cleanup.
    std::unique_ptr<InstalacionPrueba> inst;
    // Records the message boxes the window raises. Tests read them through textos(), ultimo() and
    // mensajes.
    std::unique_ptr<DialogosGuionados> dialogos;
};

void tst_frmDJ_detalle_op::init()
{
    inst = std::make_unique<InstalacionPrueba>();
    // A failed preparation fails the case here, before any window is opened.
    QVERIFY(OperacionPrueba::Preparar(*inst));
    dialogos = std::make_unique<DialogosGuionados>();
}

void tst_frmDJ_detalle_op::cleanup()
{
    // Teardown runs in reverse of init: the windows are closed while the recorder and the
    // installation still exist, then the recorder goes, then the installation.
    OperacionPrueba::CerrarVentanas();
    dialogos.reset();
    inst.reset();
}

void tst_frmDJ_detalle_op::leyAplicada_data()
{
    // SQL run before the window opens; an empty string means nothing is run.
    QTest::addColumn<QString>("preparacion");
    QTest::addColumn<int>("dia");
    QTest::addColumn<QString>("posicion");
    QTest::addColumn<int>("ley");
    QTest::addColumn<double>("modulo");
    // An empty mensaje means no dialog at all is expected.
    QTest::addColumn<QString>("mensaje");

    const QString sinLey = "No se encuentra la ley para la fecha indicada";
    // This row and the next place the change of law between 2005/12/31 (law 3905, module 1.0) and
    // 2006/01/01 (law 4183, module 1.5).
    QTest::newRow("ultimo dia de la ley anterior") << "" << 31 << "2005/12" << 3905 << 1.0 << "";
    QTest::newRow("primer dia de la ley vigente") << "" << 1 << "2006/01" << 4183 << 1.5 << "";
    // A date far in the future still falls under 4183, so that law has no end date.
    QTest::newRow("ley sin fin") << "" << 15 << "2026/11" << 4183 << 1.5 << "";
    // No law gives law 0, module 0.0 and the no-law message.
    QTest::newRow("antes de toda ley") << "" << 31 << "1995/12" << 0 << 0.0 << sinLey;
    // 2006 has no 30 February, and that day is treated the same as a date before every law.
    QTest::newRow("dia que el periodo no tiene") << "" << 30 << "2006/02" << 0 << 0.0 << sinLey;
    // One law ends the day the next begins: both hold it, the lower number is taken.
    QTest::newRow("dos leyes el mismo dia")
        << "update GLB_TB_LEYES set GLEY_VIGENCIA_HASTA='2006-01-01' where GLEY_NRO=3905" << 1
        << "2006/01" << 3905 << 1.0 << "";
}

void tst_frmDJ_detalle_op::leyAplicada()
{
    QFETCH(QString, preparacion);
    QFETCH(int, dia);
    QFETCH(QString, posicion);
    QFETCH(int, ley);
    QFETCH(double, modulo);
    QFETCH(QString, mensaje);

    // The law is looked up when the window opens, so the table change must come before Abrir.
    if (!preparacion.isEmpty())
        QVERIFY(InstalacionPrueba::ejecutar(preparacion));
    auto v = Abrir(dia, posicion);
    QCOMPARE(v->leyAplicada(), ley);
    // The label shows the number even when it is 0.
    QCOMPARE(Control<QLabel>(v.get(), "lblLeyAplicada")->text(),
        QStringLiteral("Ley aplicada: %1").arg(ley));
    // The module value is a global that opening the window leaves behind.
    QCOMPARE(modGlobales::gValorModulo, modulo);
    // The whole list is compared, so exactly one dialog is expected when there is a message and
    // none otherwise.
    QCOMPARE(dialogos->textos(), mensaje.isEmpty() ? QStringList() : QStringList { mensaje });
    if (!mensaje.isEmpty())
        QCOMPARE(dialogos->ultimo().titulo, QStringLiteral("Nueva operación"));
}

void tst_frmDJ_detalle_op::busqueda_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<QString>("descripcion");

    // The two spaces before 4183 are part of the expected text and are compared exactly.
    QTest::newRow("no esta en la ley") << "7"
                                       << "El subconcepto 7 no se encuentra en la ley  4183"
                                       << "";
    // Code 12 exists in the law but is refused because it is not enabled for the notaries' module.
    QTest::newRow("de otro modulo")
        << "12"
        << "El subconcepto 12 no se encuentra habilitado para el módulo para escribanos"
        << "";
    // A code enabled for notaries and also for another module is accepted.
    QTest::newRow("para escribanos y otro modulo") << "13"
                                                   << ""
                                                   << "MUTUOS Y PRESTAMOS";
    QTest::newRow("para escribanos") << "1"
                                     << ""
                                     << "COMPRAVENTA DE INMUEBLES";
}

void tst_frmDJ_detalle_op::busqueda()
{
    QFETCH(QString, codigo);
    QFETCH(QString, mensaje);
    QFETCH(QString, descripcion);

    // Code 7 of the example catalogue exists: take it away for the first case.
    QVERIFY(InstalacionPrueba::ejecutar("delete from SEL_TB_SUBCONCEPTOS where SSUB_ID=4183007"));
    auto v = Abrir();
    Teclear(v.get(), codigo);
    QCOMPARE(dialogos->textos(), mensaje.isEmpty() ? QStringList() : QStringList { mensaje });
    QCOMPARE(Control<QLineEdit>(v.get(), "txtSubconcepto")->text(), descripcion);
    // A refused code is emptied, and the taxable base stays closed.
    QCOMPARE(Caja(v.get(), "ctlCodS")->text().isEmpty(), !mensaje.isEmpty());
    QCOMPARE(Control<QGroupBox>(v.get(), "fraBI")->isEnabled(), mensaje.isEmpty());
    if (!mensaje.isEmpty()) {
        // A refused code is shown as information, under the new operation's title.
        QCOMPARE(dialogos->ultimo().icono, QMessageBox::Information);
        QCOMPARE(dialogos->ultimo().titulo, QStringLiteral("Nueva operación"));
    }
}

void tst_frmDJ_detalle_op::sinLeyNoBusca()
{
    // The no-law date raises its own message on opening. limpiar drops it so that the checks below
    // cover only the typing.
    auto v = Abrir(31, "1995/12");
    dialogos->limpiar();
    Teclear(v.get(), "1");
    // With law 0 no lookup is made, so there is no message, no description, and the base stays
    // closed.
    QVERIFY(dialogos->textos().isEmpty());
    QVERIFY(Control<QLineEdit>(v.get(), "txtSubconcepto")->text().isEmpty());
    QVERIFY(!Control<QGroupBox>(v.get(), "fraBI")->isEnabled());
}

void tst_frmDJ_detalle_op::codigoVacioLimpia()
{
    auto v = Abrir();
    Teclear(v.get(), "5");
    // Code 5 is 20 modules at 1.50, so the tax is 30 before the code is cleared.
    QCOMPARE(Caja(v.get(), "nroImpuesto")->Value(), 30.0);
    Teclear(v.get(), "");
    QVERIFY(dialogos->textos().isEmpty());
    QVERIFY(Control<QLineEdit>(v.get(), "txtSubconcepto")->text().isEmpty());
    QVERIFY(Caja(v.get(), "nroMoA")->text().isEmpty());
    // Clearing the code also resets the rate or modules and brings the tax back to 0.
    QCOMPARE(Caja(v.get(), "nroImpuesto")->Value(), 0.0);
    // Enter again: no subconcept to show details of.
    Control<QPushButton>(v.get(), "cmdDetallesSSUB")->click();
    QVERIFY(!Ventanas::Abierta<frmDetalleSSUB>());
}

void tst_frmDJ_detalle_op::segunSubconcepto_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<bool>("solapaBase");
    QTest::addColumn<int>("solapaActual");
    // Each flag below pairs a frame's visibility with whether its box is enabled.
    QTest::addColumn<QString>("minimo"); // empty: hidden
    QTest::addColumn<bool>("valuacion");
    QTest::addColumn<bool>("hipoteca");
    QTest::addColumn<bool>("pagoACuenta");

    // A purchase opens on the base tab (index 0) with the 10-module minimum shown.
    QTest::newRow("compraventa") << "1" << true << 0
                                 << "Importe mínimo de sellado:  10 MÓDULOS -  $" << true << false
                                 << false;
    QTest::newRow("con prestamo") << "3" << true << 0
                                  << "Importe mínimo de sellado:  10 MÓDULOS -  $" << true << true
                                  << false;
    // A power of attorney has no base: tab 0 is disabled and tab 1 is current.
    QTest::newRow("poder sin base") << "5" << false << 1 << "" << false << false << false;
    QTest::newRow("pago a cuenta") << "11" << true << 0 << "" << false << false << true;
}

void tst_frmDJ_detalle_op::segunSubconcepto()
{
    QFETCH(QString, codigo);
    QFETCH(bool, solapaBase);
    QFETCH(int, solapaActual);
    QFETCH(QString, minimo);
    QFETCH(bool, valuacion);
    QFETCH(bool, hipoteca);
    QFETCH(bool, pagoACuenta);

    auto v = Abrir();
    Teclear(v.get(), codigo);
    auto *solapas = Control<QTabWidget>(v.get(), "SSTab1");
    QCOMPARE(solapas->isTabEnabled(0), solapaBase);
    QCOMPARE(solapas->currentIndex(), solapaActual);
    auto *lblMinimo = Control<QLabel>(v.get(), "lblImporteMinimo");
    // Compared as bools, because an empty minimo means the label is hidden.
    QCOMPARE(!lblMinimo->isHidden(), !minimo.isEmpty());
    if (!minimo.isEmpty()) {
        QCOMPARE(lblMinimo->text(), minimo);
        QCOMPARE(Caja(v.get(), "ctlImporteMinimo")->Value(), 15.0); // 10 modules of 1.50
    }
    // Each frame's visibility and its box's enabled state are expected to follow the same flag.
    QCOMPARE(!Control<QGroupBox>(v.get(), "fraVF")->isHidden(), valuacion);
    QCOMPARE(Caja(v.get(), "nroValuacionFiscal")->Enabled(), valuacion);
    QCOMPARE(!Control<QGroupBox>(v.get(), "fraHip")->isHidden(), hipoteca);
    QCOMPARE(Caja(v.get(), "nroHipoteca")->Enabled(), hipoteca);
    QCOMPARE(Caja(v.get(), "nroPagoACuenta")->Enabled(), pagoACuenta);
}

void tst_frmDJ_detalle_op::modosObligacionAccesoria()
{
    auto v = Abrir();
    Teclear(v.get(), "7"); // mask 3: the first two kinds
    auto *modos = Control<QComboBox>(v.get(), "cboObligAccesoria_modo");
    // All four kinds are listed, not only the allowed ones.
    QCOMPARE(modos->count(), 4);
    QCOMPARE(modos->itemText(0), QStringLiteral("01 - Seguro de Caución"));
    // Item 2 shows kind 04, so an item's position is not its code.
    QCOMPARE(modos->itemText(2), QStringLiteral("04 - Aval bancario"));
    // Each item's data is 1 where the mask allows the kind and 0 otherwise, so mask 3 marks items
    // 0 and 1.
    const QList<int> esperados { 1, 1, 0, 0 };
    for (int i = 0; i < modos->count(); ++i)
        QCOMPARE(modos->itemData(i).toInt(), esperados.at(i));
}

void tst_frmDJ_detalle_op::impuesto_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<double>("totalVC");
    QTest::addColumn<QString>("etiqueta");
    QTest::addColumn<QString>("moa");
    // calculado is the tax before the minimum, and impuesto is the tax after it.
    QTest::addColumn<double>("calculado");
    QTest::addColumn<double>("impuesto");

    // Law 4183: one module is 1.50; the minimum goes after the exemption (mode 1).
    QTest::newRow("variable") << "1" << 100000.0 << "Alícuota"
                              << "0.0200" << 2000.0 << 2000.0;
    // 500 × 0.02 = 10, which is below 10 modules × 1.50 = 15, so the tax is raised to 15.
    QTest::newRow("variable bajo el minimo") << "1" << 500.0 << "Alícuota"
                                             << "0.0200" << 10.0 << 15.0;
    // 100000 ends the first rate range and does not start the second (its lower bound is
    // exclusive).
    QTest::newRow("alicuota en el limite de tramos") << "2" << 100000.0 << "Alícuota"
                                                     << "0.0100" << 1000.0 << 1000.0;
    // One cent over the bound moves the total into the second range, whose rate is 0.0120.
    QTest::newRow("alicuota del segundo tramo") << "2" << 100000.01 << "Alícuota"
                                                << "0.0120" << 1200.0 << 1200.0;
    // A fixed 20 modules × 1.50 = 30, whatever the base.
    QTest::newRow("fijo sin base") << "5" << 0.0 << "Módulos"
                                   << "20.0000" << 30.0 << 30.0;
    // The key 1000000 * 1.5 is the bound of both module ranges: the first one holds it.
    QTest::newRow("fijo proporcional en el limite") << "6" << 1000000.0 << "Módulos"
                                                    << "0.0050" << 7500.0 << 7500.0;
    // A total of 20000 falls in the scale step worth 30 modules, and 30 × 1.50 = 45.
    QTest::newRow("fijo por escala del monto") << "8" << 20000.0 << "Módulos"
                                               << "30.0000" << 45.0 << 45.0;
    // The same code with no base shows a step of 10 modules but computes 0, because a base is
    // required.
    QTest::newRow("fijo que requiere base, sin base") << "8" << 0.0 << "Módulos"
                                                      << "10.0000" << 0.0 << 0.0;
    // A scale with no modules leaves the rate box empty and the tax at 0.
    QTest::newRow("fijo escala sin modulos") << "9" << 0.0 << "Módulos"
                                             << "" << 0.0 << 0.0;
}

void tst_frmDJ_detalle_op::impuesto()
{
    QFETCH(QString, codigo);
    QFETCH(double, totalVC);
    QFETCH(QString, etiqueta);
    QFETCH(QString, moa);
    QFETCH(double, calculado);
    QFETCH(double, impuesto);

    auto v = Abrir();
    // Typing the code already computes the tax. The total is set afterwards, and the tab click
    // makes it count.
    Teclear(v.get(), codigo);
    // The contractual values' total, as their list leaves it.
    Caja(v.get(), "nroTotalVC")->setValue(totalVC);
    ClicEnSolapa(v.get());
    // On failure the message prints any unexpected dialogs.
    QVERIFY2(dialogos->textos().isEmpty(), qPrintable(dialogos->textos().join('\n')));
    QCOMPARE(Control<QLabel>(v.get(), "lblMoA")->text(), etiqueta);
    // toSQL gives the rate with four decimals and a point separator, or an empty string when there
    // is none.
    QCOMPARE(Caja(v.get(), "nroMoA")->toSQL(), moa);
    QCOMPARE(Caja(v.get(), "ctlImpuestoCalculado")->Value(), calculado);
    QCOMPARE(Caja(v.get(), "nroImpuesto")->Value(), impuesto);
}

void tst_frmDJ_detalle_op::prestamoMayorQueElPrecio()
{
    auto v = Abrir();
    Teclear(v.get(), "3");
    Caja(v.get(), "nroTotalVC")->setValue(1000);
    // The loan, 2000, is above the price, 1000.
    Caja(v.get(), "nroHipoteca")->setValue(2000);
    ClicEnSolapa(v.get());
    QVERIFY(dialogos->textos().contains("El préstamo no puede ser mayor que el precio de venta"));
    // The warning is read from the first recorded message, not the last one.
    QCOMPARE(dialogos->mensajes.constFirst().titulo, QStringLiteral("Atención"));
    QCOMPARE(Caja(v.get(), "nroBaseImponible")->Value(), 0.0);
    // With the base at 0, the tax falls to the minimum of 10 modules × 1.50.
    QCOMPARE(Caja(v.get(), "nroImpuesto")->Value(), 15.0); // the minimum
}

void tst_frmDJ_detalle_op::modulosDeOtroSubconceptoNoCuentan()
{
    auto v = Abrir();
    Teclear(v.get(), "5");
    QCOMPARE(Caja(v.get(), "nroImpuesto")->Value(), 30.0);
    Caja(v.get(), "nroAdicionales")->setValue(10);
    ClicEnSolapa(v.get());
    // The additional amount is added as it stands: 30 + 10 = 40.
    QCOMPARE(Caja(v.get(), "nroImpuesto")->Value(), 40.0);
    // A scale looks up nothing: the 20 modules of the power of attorney are not its own.
    Teclear(v.get(), "9");
    QVERIFY(Caja(v.get(), "nroMoA")->text().isEmpty());
    QCOMPARE(Caja(v.get(), "nroImpuesto")->Value(), 10.0);
    ClicEnSolapa(v.get());
    // A second recompute does not bring back the 20 modules.
    QCOMPARE(Caja(v.get(), "nroImpuesto")->Value(), 10.0);
}

void tst_frmDJ_detalle_op::elegidoEnElCatalogo()
{
    auto v = Abrir();
    // Only the code counts: the law is always the operation's.
    v->SeleccionarSubconcepto(3905005);
    QCOMPARE(Caja(v.get(), "ctlCodS")->Value(), 5.0);
    QCOMPARE(
        Control<QLineEdit>(v.get(), "txtSubconcepto")->text(), QStringLiteral("PODERES GENERALES"));
    QCOMPARE(Caja(v.get(), "nroImpuesto")->Value(), 30.0);
}

void tst_frmDJ_detalle_op::buscadorFiltraLaLey()
{
    // 2005/12/31 falls under law 3905, so the search window must be filtered to that law.
    auto v = Abrir(31, "2005/12");
    Control<QPushButton>(v.get(), "cmdBuscarSubcon")->click();
    frmSubconceptos *buscador = Ventanas::Abierta<frmSubconceptos>();
    QVERIFY(buscador);
    QCOMPARE(buscador->mintNroley, qint16(3905));
    // The search window knows this window as its caller.
    QCOMPARE(buscador->Llamador(), v.get());
    buscador->close();
}

void tst_frmDJ_detalle_op::detalleDelSubconcepto()
{
    auto v = Abrir();
    // Code 10 carries a 50 % exemption, which the detail window shows.
    Teclear(v.get(), "10");
    Control<QPushButton>(v.get(), "cmdDetallesSSUB")->click();
    frmDetalleSSUB *detalle = Ventanas::Abierta<frmDetalleSSUB>();
    QVERIFY(detalle);
    QCOMPARE(Control<QLineEdit>(detalle, "txtCodS")->text(), QStringLiteral("10"));
    QCOMPARE(Control<QLineEdit>(detalle, "txtExencion")->text(), QStringLiteral("50 %"));
    detalle->close();
}

void tst_frmDJ_detalle_op::inmuebles()
{
    // With a single property, its valuation is filled in as soon as the window opens.
    QVERIFY(OperacionPrueba::InsertarInmueble(1, "555", 40000));
    {
        // One property: its valuation at once.
        auto v = Abrir();
        QCOMPARE(Caja(v.get(), "nroValuacionFiscal")->Value(), 40000.0);
    }
    // With two properties nothing is chosen on opening, so the valuation is 0 until a row is
    // picked.
    QVERIFY(OperacionPrueba::InsertarInmueble(2, "00123-A", 80000));
    auto v = Abrir();
    QCOMPARE(Caja(v.get(), "nroValuacionFiscal")->Value(), 0.0);
    Teclear(v.get(), "1");
    Caja(v.get(), "nroTotalVC")->setValue(50000);
    auto *grilla = Control<QTableWidget>(v.get(), "flxInm");
    // The button shows the grid, and picking a row hides it again.
    Control<QPushButton>(v.get(), "cmdBienes")->click();
    QVERIFY(!grilla->isHidden());
    QCOMPARE(grilla->rowCount(), 2);
    // Both the current cell and the click signal are set, as a mouse click would set them. Row 1
    // is the second property.
    grilla->setCurrentCell(1, 1);
    emit grilla->cellClicked(1, 1);
    QVERIFY(grilla->isHidden());
    // The partida entered as "00123-A" is shown in the label as 123.
    QCOMPARE(Control<QLabel>(v.get(), "lblValuacionFiscal")->text(),
        QStringLiteral("Inmueble: Partida 123 - Val.Fiscal: $"));
    QCOMPARE(Caja(v.get(), "nroValuacionFiscal")->Value(), 80000.0);
    // The greater of the valuation and the price, at 2%.
    QCOMPARE(Caja(v.get(), "nroBaseImponible")->Value(), 80000.0);
    // The base of 80000 × 0.02 = 1600.
    QCOMPARE(Caja(v.get(), "nroImpuesto")->Value(), 1600.0);
}

// The real-estate grid shows each valuation with two decimals the user's way; picking a row
// takes the valuation itself, not what the display made of it.
void tst_frmDJ_detalle_op::valuacionesEnLaGrilla_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QStringList>("textos");

    // The Argentine format uses a decimal comma and no group separator.
    QTest::newRow("es_AR") << QLocale(QLocale::Spanish, QLocale::Argentina)
                           << QStringList { "1234567,89", "80000,50", "0,00" };
    QTest::newRow("C") << QLocale::c() << QStringList { "1234567.89", "80000.50", "0.00" };
}

void tst_frmDJ_detalle_op::valuacionesEnLaGrilla()
{
    QFETCH(QLocale, locale);
    QFETCH(QStringList, textos);
    // The locale is held for the whole case, so the grid is filled under it.
    const clsLocaleInfo::FuenteFija region(locale);
    const QList<double> valuaciones { 1234567.89, 80000.5, 0 };
    for (int i = 0; i < valuaciones.size(); ++i)
        QVERIFY(OperacionPrueba::InsertarInmueble(i + 1, QString::number(100 + i), valuaciones[i]));

    auto v = Abrir();
    Teclear(v.get(), "1");
    auto *grilla = Control<QTableWidget>(v.get(), "flxInm");
    // Typing the code fills the grid even while it is hidden.
    QCOMPARE(grilla->rowCount(), valuaciones.size());
    for (int fila = 0; fila < valuaciones.size(); ++fila) {
        // Column 2 holds the formatted valuation.
        QCOMPARE(grilla->item(fila, 2)->text(), textos.at(fila));
        // The grid is reopened on each pass, because picking a row hides it.
        Control<QPushButton>(v.get(), "cmdBienes")->click();
        grilla->setCurrentCell(fila, 0);
        emit grilla->cellClicked(fila, 0);
        // The exact value is taken, for example 80000.5, not the text "80000,50".
        QCOMPARE(Caja(v.get(), "nroValuacionFiscal")->Value(), valuaciones.at(fila));
    }
}

void tst_frmDJ_detalle_op::cierreDeOperacionNueva()
{
    auto v = Abrir();
    Teclear(v.get(), "1");
    // Closing a new operation with a valid code succeeds and raises no dialog.
    QVERIFY(v->Descargar());
    QVERIFY(dialogos->textos().isEmpty());
}

// QTEST_MAIN supplies main and the application object. The moc include is needed because Q_OBJECT
// is declared in this source file.
QTEST_MAIN(tst_frmDJ_detalle_op)
#include "tst_frmDJ_detalle_op.moc"
