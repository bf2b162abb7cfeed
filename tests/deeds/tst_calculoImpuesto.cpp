// The stamp tax of one operation: the taxable base, the exemption drawn from the parties,
// the modules or rate of the catalogue's ranges, the minimum and the adjustments.

#include "Arranque.h"
#include "CalculoImpuesto.h"
#include "InstalacionPrueba.h"

#include <QTest>

using namespace CalculoImpuesto;

namespace {

// Ranges answered from fixed values, so that the computation can be followed by hand.
Rangos RangosFijos(std::optional<double> modulos, std::optional<double> alicuota)
{
    // The fixed lookups ignore the subconcept, the key and the error pointer. They always answer
    // the value given, or an empty optional to act as a missing range.
    Rangos rangos;
    rangos.modulos = [modulos](qint32, double, QString *) { return modulos; };
    rangos.alicuota = [alicuota](qint32, double, QString *) { return alicuota; };
    return rangos;
}

// Rows with ModulosMinimo -1 are the "sin minimo" cases. Otherwise the minimum is that many
// modules, and the module value in Parametros is 25.
Subconcepto Variable(qint32 modulosMinimo)
{
    Subconcepto sub;
    sub.TipoCalculo = QStringLiteral("VARIABLE");
    sub.IdTipoCalculoBI = 3; // the contractual value
    sub.RequiereBaseImponible = true;
    sub.RequiereValorContractual = true;
    sub.ModulosMinimo = modulosMinimo;
    sub.RolesQueParticipan = { QStringLiteral("VENDEDOR"), QStringLiteral("COMPRADOR") };
    return sub;
}

// The type text chooses the path of the computation. When requiereBase is set, the base is the
// contractual value (type 3), and a contractual value is required.
Subconcepto Fijo(const char *tipo, bool requiereBase)
{
    Subconcepto sub;
    sub.TipoCalculo = QString::fromLatin1(tipo);
    sub.IdTipoCalculoBI = requiereBase ? 3 : 0;
    sub.RequiereBaseImponible = requiereBase;
    sub.RequiereValorContractual = requiereBase;
    return sub;
}

} // namespace

class tst_calculoImpuesto : public QObject
{
    Q_OBJECT

private slots:
    void impuesto_data();
    void impuesto();
    void baseImponible_data();
    void baseImponible();
    void exencion_data();
    void exencion();
    void recalcularNoAcumulaAjustes();
    void rangoFaltante();
    void rangosDeLaBase_data();
    void rangosDeLaBase();
};

void tst_calculoImpuesto::impuesto_data()
{
    QTest::addColumn<Subconcepto>("sub");
    QTest::addColumn<double>("contractual");
    // This is the value both lookups return: the rate for a variable subconcept and the modules
    // for a fixed one. modulosEnCaja is what the modules/rate box already holds.
    QTest::addColumn<std::optional<double>>("rango");
    QTest::addColumn<std::optional<double>>("modulosEnCaja");
    QTest::addColumn<double>("exencion"); // one party, this percentage exempt
    // In the rows, mode 0 applies the minimum before the exemption and mode 1 applies the
    // exemption first. Example: 1% of 30000 = 300, with a minimum of 10 × 25 = 250 and half
    // exempt. Mode 0 gives 300, then 150 exempt and 150 tax. Mode 1 gives 150, then raises it to
    // the minimum of 250.
    QTest::addColumn<int>("modoMinimo");
    // With a fixed amount, mode 0 applies the party exemption (75 → 37.5), while mode 2 ignores it
    // (75 stays 75).
    QTest::addColumn<int>("modoFijo");
    QTest::addColumn<double>("adicionales");
    QTest::addColumn<double>("pagoACuenta");
    QTest::addColumn<double>("calculado");
    QTest::addColumn<double>("exento");
    QTest::addColumn<double>("impuesto");

    // Both values are empty optionals. One names a range that is not found; the other names an
    // empty modules box.
    const std::optional<double> sinRango;
    const std::optional<double> vacia;
    // 1% of 30000 with a minimum of 10 modules of 25, half exempt.
    QTest::newRow("minimo antes de la exencion (modo 0)")
        << Variable(10) << 30000.0 << std::optional(0.01) << vacia << 50.0 << 0 << 1 << 0.0 << 0.0
        << 300.0 << 150.0 << 150.0;
    QTest::newRow("exencion antes del minimo (modo 1)")
        << Variable(10) << 30000.0 << std::optional(0.01) << vacia << 50.0 << 1 << 1 << 0.0 << 0.0
        << 150.0 << 0.0 << 250.0;
    QTest::newRow("minimo que no alcanza (modo 1)")
        << Variable(10) << 30000.0 << std::optional(0.01) << vacia << 0.0 << 1 << 1 << 0.0 << 0.0
        << 300.0 << 0.0 << 300.0;
    QTest::newRow("minimo que gana (modo 0)")
        << Variable(10) << 10000.0 << std::optional(0.01) << vacia << 0.0 << 0 << 1 << 0.0 << 0.0
        << 100.0 << 0.0 << 250.0;
    QTest::newRow("sin minimo, modo 0") << Variable(-1) << 30000.0 << std::optional(0.01) << vacia
                                        << 50.0 << 0 << 1 << 0.0 << 0.0 << 300.0 << 150.0 << 150.0;
    QTest::newRow("sin minimo, modo 1") << Variable(-1) << 30000.0 << std::optional(0.01) << vacia
                                        << 50.0 << 1 << 1 << 0.0 << 0.0 << 150.0 << 150.0 << 150.0;
    // The rate box holds four decimals: 0.00126 is 0.0013.
    QTest::newRow("alicuota redondeada por la caja")
        << Variable(-1) << 10000.0 << std::optional(0.00126) << vacia << 0.0 << 0 << 1 << 0.0 << 0.0
        << 13.0 << 0.0 << 13.0;
    // The tax is 300 + 20.5 in additional amounts − 100 paid on account = 220.5. In the next row,
    // 300 − 500 leaves a negative tax of −200, which is kept.
    QTest::newRow("adicionales y pago a cuenta")
        << Variable(-1) << 30000.0 << std::optional(0.01) << vacia << 0.0 << 0 << 1 << 20.5 << 100.0
        << 300.0 << 0.0 << 220.5;
    QTest::newRow("pago a cuenta mayor que el impuesto")
        << Variable(-1) << 30000.0 << std::optional(0.01) << vacia << 0.0 << 0 << 1 << 0.0 << 500.0
        << 300.0 << 0.0 << -200.0;
    // Fully exempt: no tax but the adjustments; the exempt amount is the tax there would be.
    QTest::newRow("exento del todo") << Variable(10) << 30000.0 << std::optional(0.01) << vacia
                                     << 100.0 << 1 << 1 << 10.0 << 4.0 << 0.0 << 300.0 << 6.0;
    // Three modules of 25 give 75. The proportional row gives 0.004 × 1000 × 25 = 100.
    QTest::newRow("fijo de 3 modulos") << Fijo("FIJO", false) << 0.0 << std::optional(3.0) << vacia
                                       << 0.0 << 0 << 1 << 0.0 << 0.0 << 75.0 << 0.0 << 75.0;
    QTest::newRow("fijo con exencion") << Fijo("FIJO", false) << 0.0 << std::optional(3.0) << vacia
                                       << 50.0 << 0 << 0 << 0.0 << 0.0 << 75.0 << 37.5 << 37.5;
    QTest::newRow("fijo sin exencion por parametro")
        << Fijo("FIJO", false) << 0.0 << std::optional(3.0) << vacia << 50.0 << 0 << 2 << 0.0 << 0.0
        << 75.0 << 0.0 << 75.0;
    QTest::newRow("fijo que requiere base, sin base")
        << Fijo("FIJO", true) << 0.0 << std::optional(3.0) << vacia << 0.0 << 0 << 1 << 0.0 << 0.0
        << 0.0 << 0.0 << 0.0;
    // 0.004 modules of each peso of base times the module value: 0.004 * 1000 * 25.
    QTest::newRow("fijo proporcional")
        << Fijo("FIJO PROPORCIONAL", true) << 1000.0 << std::optional(0.004) << vacia << 0.0 << 0
        << 1 << 0.0 << 0.0 << 100.0 << 0.0 << 100.0;
    // A scale looks up no range: only the modules typed for this operation count.
    QTest::newRow("fijo escala con modulos")
        << Fijo("FIJO ESCALA", false) << 0.0 << sinRango << std::optional(2.0) << 0.0 << 0 << 1
        << 0.0 << 0.0 << 50.0 << 0.0 << 50.0;
    QTest::newRow("fijo escala sin modulos")
        << Fijo("FIJO ESCALA", false) << 0.0 << sinRango << vacia << 0.0 << 0 << 1 << 0.0 << 0.0
        << 0.0 << 0.0 << 0.0;
}

void tst_calculoImpuesto::impuesto()
{
    QFETCH(Subconcepto, sub);
    QFETCH(double, contractual);
    QFETCH(std::optional<double>, rango);
    QFETCH(std::optional<double>, modulosEnCaja);
    QFETCH(double, exencion);
    QFETCH(int, modoMinimo);
    QFETCH(int, modoFijo);
    QFETCH(double, adicionales);
    QFETCH(double, pagoACuenta);

    // Exencion is cleared so that only the single party's percentage decides the exemption.
    sub.Exencion = false;
    const Parametros parametros { 25, modoMinimo, modoFijo };
    Cajas cajas;
    cajas.totalVC = contractual;
    cajas.modulosAlicuota = modulosEnCaja;
    cajas.adicionales = adicionales;
    cajas.pagoACuenta = pagoACuenta;
    // A zero exemption is passed as empty text, as for a party with no exemption.
    const QList<Parte> partes { { QStringLiteral("VENDEDOR"),
        exencion == 0 ? QString() : QString::number(exencion) } };
    // Fijo lists no participating roles, so VENDEDOR is added here for the party's exemption to
    // count.
    sub.RolesQueParticipan << QStringLiteral("VENDEDOR");

    const Resultado resultado
        = CalcularImpuesto(&sub, partes, parametros, RangosFijos(rango, rango), cajas);

    // Every row is expected to finish without messages, and the exemption percentage stored must
    // be exactly the party's.
    QVERIFY(resultado.mensajes.isEmpty());
    QCOMPARE(cajas.exencionPorc, exencion);
    QTEST(cajas.impuestoCalculado, "calculado");
    QTEST(cajas.montoExento, "exento");
    QTEST(cajas.impuesto, "impuesto");
}

// The fiscal valuation counts at 80% in every row. Type 1 takes the larger of contractual and 80%
// of fiscal: 2000 × 0.8 = 1600. Type 3 rounds the contractual value to cents: 1234.567 → 1234.57.
// Type 6 gives 500 × 0.8 = 400. Type 11 gives 1000 − 300 = 700.
void tst_calculoImpuesto::baseImponible_data()
{
    QTest::addColumn<qint32>("tipo");
    QTest::addColumn<double>("contractual");
    QTest::addColumn<double>("fiscal");
    QTest::addColumn<double>("prestamo");
    QTest::addColumn<double>("base");
    QTest::addColumn<bool>("aviso");

    // The fiscal valuation counts at 80 %.
    QTest::newRow("1: el contractual es mayor") << 1 << 1000.0 << 1000.0 << 0.0 << 1000.0 << false;
    QTest::newRow("1: la valuacion es mayor") << 1 << 1000.0 << 2000.0 << 0.0 << 1600.0 << false;
    QTest::newRow("3: el contractual") << 3 << 1234.567 << 9000.0 << 0.0 << 1234.57 << false;
    QTest::newRow("6: la valuacion") << 6 << 1000.0 << 500.0 << 0.0 << 400.0 << false;
    QTest::newRow("11: contractual menos prestamo")
        << 11 << 1000.0 << 500.0 << 300.0 << 700.0 << false;
    // A loan above the price gives a base of 0 and one message.
    QTest::newRow("11: prestamo mayor que el precio")
        << 11 << 1000.0 << 500.0 << 1500.0 << 0.0 << true;
    // With only the valuation changed from the row above, the expected base is negative, and there
    // is no message.
    QTest::newRow("11: valuacion menos prestamo, negativa")
        << 11 << 1000.0 << 1000.0 << 1500.0 << -500.0 << false;
    QTest::newRow("12: el contractual") << 12 << 1000.0 << 0.0 << 0.0 << 1000.0 << false;
    QTest::newRow("otro tipo: cero") << 4 << 1000.0 << 1000.0 << 0.0 << 0.0 << false;
}

void tst_calculoImpuesto::baseImponible()
{
    QFETCH(qint32, tipo);
    Subconcepto sub;
    sub.IdTipoCalculoBI = tipo;
    sub.PorcentajeValuacionFiscal = 0.8;
    Cajas cajas;
    QFETCH(double, contractual);
    QFETCH(double, fiscal);
    QFETCH(double, prestamo);
    cajas.totalVC = contractual;
    cajas.valuacionFiscal = fiscal;
    cajas.hipoteca = prestamo;

    Resultado resultado;
    CalcularBaseImponible(&sub, cajas, resultado);

    QTEST(cajas.baseImponible, "base");
    // Without an accessory obligation, the box value and the peso value of the base must be equal.
    QCOMPARE(cajas.baseImponiblePesos, cajas.baseImponible);
    QFETCH(bool, aviso);
    QCOMPARE(resultado.mensajes.size(), aviso ? 1 : 0);
    if (aviso)
        QCOMPARE(resultado.mensajes.first().texto,
            QStringLiteral("El préstamo no puede ser mayor que el precio de venta"));

    // An accessory obligation of 10 % adds to the base.
    sub.ObligAccesoria = true;
    cajas.obligacion = { true, true, false, true, 10 };
    CalcularBaseImponible(&sub, cajas, resultado);
    // Only the relation between the box value and the peso value is checked here, not how much the
    // obligation added.
    QCOMPARE(cajas.baseImponible, EnCaja(cajas.baseImponiblePesos));
}

// Only parties whose role is listed among the participating roles count, and the match is
// case-sensitive. Example: an empty role, TESTIGO or "vendedor" is skipped, so {VENDEDOR 100,
// skipped} gives 100. VENDEDOR 100 with COMPRADOR 0 gives 50. No parties give 0.
void tst_calculoImpuesto::exencion_data()
{
    QTest::addColumn<QList<Parte>>("partes");
    QTest::addColumn<bool>("exencionDelSubconcepto");
    QTest::addColumn<double>("porcentaje");

    const QString v = QStringLiteral("VENDEDOR");
    const QString c = QStringLiteral("COMPRADOR");
    const QString t = QStringLiteral("TESTIGO"); // takes no part in the tax
    QTest::newRow("mitad exenta") << QList<Parte> { { v, "100" }, { c, "" } } << false << 50.0;
    QTest::newRow("mitad exenta, exencion del 80")
        << QList<Parte> { { v, "100" }, { c, "" } } << true << 40.0;
    QTest::newRow("nadie exento, exencion del subconcepto")
        << QList<Parte> { { v, "" }, { c, "" } } << true << 80.0;
    QTest::newRow("sin rol no cuenta")
        << QList<Parte> { { v, "100" }, { "", "100" } } << false << 100.0;
    QTest::newRow("rol que no participa")
        << QList<Parte> { { v, "50" }, { t, "100" } } << false << 50.0;
    QTest::newRow("rol con otra letra")
        << QList<Parte> { { v, "100" }, { "vendedor", "" } } << false << 100.0;
    // Six sixths add up to a little less than one in binary.
    QTest::newRow("seis partes exentas del todo")
        << QList<Parte>(6, Parte { v, "100" }) << true << 100.0;
    QTest::newRow("con decimales del usuario") << QList<Parte> { { v, "12,5" } } << false << 12.5;
    QTest::newRow("sin partes") << QList<Parte> {} << false << 0.0;
}

void tst_calculoImpuesto::exencion()
{
    QFETCH(QList<Parte>, partes);
    QFETCH(bool, exencionDelSubconcepto);
    Subconcepto sub = Variable(-1);
    sub.Exencion = exencionDelSubconcepto;
    sub.ExencionPorc = 80;
    Cajas cajas;
    // These separators are what let the party's "12,5" be read as 12.5.
    CalcularExencion(&sub, partes, { QStringLiteral("."), QStringLiteral(",") }, cajas);
    QTEST(cajas.exencionPorc, "porcentaje");
}

// Each case loads the amounts of a stored operation and runs the computation three times. The tax
// must stay 130 every time, which proves the adjustments are not added again on each pass.
void tst_calculoImpuesto::recalcularNoAcumulaAjustes()
{
    // Paths that leave the tax as it was (an unknown minimum mode, a scale with no modules)
    // must not add the additional amounts nor take the payment on account once per run.
    struct Caso {
        Subconcepto sub;
        qint32 modoMinimo;
        std::optional<double> modulos;
    };
    const Caso casos[] = { { Variable(-1), 2, std::nullopt },
        { Fijo("FIJO ESCALA", false), 0, std::nullopt }, { Fijo("OTRO", false), 0, 1.0 } };
    for (const Caso &caso : casos) {
        Cajas cajas;
        cajas.impuesto = 130; // as loaded from a stored operation
        cajas.adicionales = 40;
        cajas.pagoACuenta = 10;
        cajas.modulosAlicuota = caso.modulos;
        // The net amount is derived from the loaded figures, so the runs start from a consistent
        // state.
        cajas.impuestoNeto = NetoDe(cajas);
        const Parametros parametros { 25, caso.modoMinimo, 1 };
        for (int vez = 0; vez < 3; ++vez) {
            // No parties are given, and rates of 0.01 are offered that these paths must not use.
            CalcularImpuesto(&caso.sub, {}, parametros, RangosFijos(0.01, 0.01), cajas);
            QCOMPARE(cajas.impuesto, 130.0);
        }
    }

    // Without a subconcept only the adjustments run, once.
    Cajas cajas;
    cajas.impuestoNeto = 100;
    cajas.adicionales = 5;
    // The parameters are default-constructed. After two calls the tax is 100 + 5 = 105, not 110,
    // because the adjustments start again from the net each time. The base stays 0.
    CalcularImpuesto(nullptr, {}, {}, RangosFijos(0.01, 0.01), cajas);
    CalcularImpuesto(nullptr, {}, {}, RangosFijos(0.01, 0.01), cajas);
    QCOMPARE(cajas.impuesto, 105.0);
    QCOMPARE(cajas.baseImponiblePesos, 0.0);
}

void tst_calculoImpuesto::rangoFaltante()
{
    const Parametros parametros { 25, 0, 1 };

    // No rate: the message, a rate of 0 and the focus on the box.
    Subconcepto variable = Variable(-1);
    Cajas cajas;
    cajas.totalVC = 1000;
    cajas.modulosAlicuota = 0.02;
    // The 0.02 in the box is replaced by 0, so the tax is 0 as well, and the focus flag sends the
    // user to that box.
    Resultado r = CalcularImpuesto(
        &variable, {}, parametros, RangosFijos(std::nullopt, std::nullopt), cajas);
    QCOMPARE(r.mensajes.size(), 1);
    QCOMPARE(r.mensajes.first().texto,
        QStringLiteral("Error: No se encuentra la alícuota correspondiente para este subconcepto"));
    QCOMPARE(r.mensajes.first().icono, QMessageBox::Critical);
    QVERIFY(r.focoEnModulosAlicuota);
    QCOMPARE(cajas.modulosAlicuota, std::optional(0.0));
    QCOMPARE(cajas.impuesto, 0.0);

    // No module range: the message, and the modules the box held stay.
    Subconcepto fijo = Fijo("FIJO", false);
    // The boxes are reset so that nothing from the variable case carries over.
    cajas = Cajas();
    cajas.modulosAlicuota = 2;
    // When no module range is found, the 2 modules typed in the box are kept, giving 2 × 25 = 50
    // beside the message.
    r = CalcularImpuesto(&fijo, {}, parametros, RangosFijos(std::nullopt, std::nullopt), cajas);
    QCOMPARE(r.mensajes.size(), 1);
    QCOMPARE(r.mensajes.first().texto,
        QStringLiteral("Error en la tabla de módulos: No se encuentran los modulos "
                       "correspondientes para este subconcepto"));
    QCOMPARE(cajas.etiquetaMoA, QStringLiteral("Módulos"));
    QCOMPARE(cajas.impuesto, 50.0);
}

// The upper limit of a range is inclusive: 100000 reads 0.01, and 100000.01 reads 0.012. A key
// that lies in two module ranges takes the first. A subconcept without rates gives an empty
// optional.
void tst_calculoImpuesto::rangosDeLaBase_data()
{
    QTest::addColumn<bool>("modulos");
    QTest::addColumn<qint32>("subconcepto");
    QTest::addColumn<double>("clave");
    QTest::addColumn<std::optional<double>>("valor");

    // The example catalogue: rates of 4183002 at 0.01 up to 100000 and 0.012 above; modules
    // of 4183006 at 0.005 up to 1500000 and 0.004 from there.
    QTest::newRow("base cero, rango desde cero") << false << 4183002 << 0.0 << std::optional(0.01);
    QTest::newRow("base en el limite superior")
        << false << 4183002 << 100000.0 << std::optional(0.01);
    QTest::newRow("base sobre el limite") << false << 4183002 << 100000.01 << std::optional(0.012);
    QTest::newRow("subconcepto sin alicuotas")
        << false << 4183005 << 10.0 << std::optional<double>();
    QTest::newRow("clave en dos rangos: el primero")
        << true << 4183006 << 1500000.0 << std::optional(0.005);
    QTest::newRow("clave en el rango abierto")
        << true << 4183006 << 1500000.01 << std::optional(0.004);
}

void tst_calculoImpuesto::rangosDeLaBase()
{
    // The lookups read the example catalogue's database, so the connection must be open before
    // RangosDeLaBase is used.
    InstalacionPrueba instalacion;
    QVERIFY(instalacion.valida());
    QVERIFY(instalacion.conectar());
    QFETCH(bool, modulos);
    QFETCH(qint32, subconcepto);
    QFETCH(double, clave);
    const Rangos rangos = RangosDeLaBase();
    QString error;
    const auto valor = modulos ? rangos.modulos(subconcepto, clave, &error)
                               : rangos.alicuota(subconcepto, clave, &error);
    // The error must stay empty even when no rate is found; the missing range shows only as an
    // empty optional.
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QTEST(valor, "valor");
}

QTEST_MAIN(tst_calculoImpuesto)
#include "tst_calculoImpuesto.moc"
