// The slip number and the 80-digit barcode the bank reads: a wrong digit is a misapplied
// payment.

#include "NumeroBoleta.h"

#include <QTest>

namespace {

// Checks NumeroBoleta, which turns a declaration number into slip numbers and builds the 80-digit
// barcode from entity, slip number, due date, tax and interest. Siguiente takes the declaration
// number and the highest slip already stored and returns the next slip, or nothing once the
// two-digit counter passes 99. CodigoBarras lays fixed-width digit fields side by side, with
// amounts turned into cents by Centavos, and returns an empty string when any input cannot fit its
// field. PrimeraBoleta is the first slip of NroDJ and the shared input of the barcode tests.
const QString NroDJ = QStringLiteral("20123456786080500");
const QString PrimeraBoleta = QStringLiteral("2022012345678608050000");
constexpr qint32 Ente = 31057;

// Wraps the inputs into the structure CodigoBarras takes, with Ente fixed, so each test row varies
// only number, date and amounts.
QString Codigo(const QString &nro, const QDate &vencimiento, double impuesto, double interes)
{
    return NumeroBoleta::CodigoBarras({ Ente, nro, vencimiento, impuesto, interes });
}

// Also true for an empty string; the size check beside each call rules that case out.
bool SoloDigitos(const QString &texto)
{
    for (const QChar c : texto) {
        if (!c.isDigit())
            return false;
    }
    return true;
}

} // namespace

class tst_numeroBoleta : public QObject
{
    Q_OBJECT

private slots:
    void siguiente_data();
    void siguiente();
    void posicion_data();
    void posicion();
    void codigoDelEjemplo_data();
    void codigoDelEjemplo();
    void camposDelCodigo_data();
    void camposDelCodigo();
    void codigoQueNoCabe_data();
    void codigoQueNoCabe();
    void centavos_data();
    void centavos();
};

void tst_numeroBoleta::siguiente_data()
{
    QTest::addColumn<QString>("nroDJ");
    QTest::addColumn<QString>("mayor");
    QTest::addColumn<QString>("esperado"); // "" = no number left

    // The first slip is 202, then the declaration number without its two sequence digits, then
    // 0000: NroDJ gives 202 + 201234567860805 + 0000. Each next slip adds one to the last two
    // digits.
    QTest::newRow("primera boleta") << NroDJ << "" << PrimeraBoleta;
    QTest::newRow("segunda") << NroDJ << PrimeraBoleta << "2022012345678608050001";
    QTest::newRow("de 09 a 10") << NroDJ << "2022012345678608050009"
                                << "2022012345678608050010";
    QTest::newRow("la última posible") << NroDJ << "2022012345678608050098"
                                       << "2022012345678608050099";
    QTest::newRow("después de 99 no hay más") << NroDJ << "2022012345678608050099"
                                              << "";
    // A 13-character number follows the same rule: 0123420080500 drops its final 00 and gives 202
    // + 01234200805 + 0000, 18 characters.
    QTest::newRow("número de 13 caracteres") << "0123420080500"
                                             << ""
                                             << "202012342008050000";
    QTest::newRow("sigue al mayor guardado") << "0123420080500"
                                             << "202012342008050007"
                                             << "202012342008050008";
    // A stored maximum whose counter is not numeric gives no number at all.
    QTest::newRow("secuencia que no es un número") << NroDJ << "20220123456786080500x1"
                                                   << "";
}

void tst_numeroBoleta::siguiente()
{
    QFETCH(QString, nroDJ);
    QFETCH(QString, mayor);
    QFETCH(QString, esperado);

    const std::optional<QString> siguiente = NumeroBoleta::Siguiente(nroDJ, mayor);
    if (esperado.isEmpty()) {
        // An unexpected value is printed in the failure message.
        QVERIFY2(!siguiente, qPrintable(siguiente.value_or(QString())));
        return;
    }
    QVERIFY(siguiente);
    QCOMPARE(*siguiente, esperado);
}

void tst_numeroBoleta::posicion_data()
{
    QTest::addColumn<QString>("anio");
    QTest::addColumn<QString>("mes");
    QTest::addColumn<int>("secuencia");
    QTest::addColumn<QString>("esperada");

    QTest::newRow("original de mayo") << "2008"
                                      << "5" << 0 << "20080500";
    QTest::newRow("décima rectificativa de diciembre") << "2009"
                                                       << "12" << 10 << "20091210";
}

void tst_numeroBoleta::posicion()
{
    QFETCH(QString, anio);
    QFETCH(QString, mes);
    QFETCH(int, secuencia);
    QFETCH(QString, esperada);
    QCOMPARE(NumeroBoleta::Posicion(anio, mes, secuencia), esperada);
}

void tst_numeroBoleta::codigoDelEjemplo_data()
{
    QTest::addColumn<double>("interes");
    QTest::addColumn<QString>("esperado");

    // The 79 digits of the worked example, and with an interest of 12.34 the last eleven
    // digits of the code.
    const QString sinInteres = QStringLiteral(
        "0310570202022012345678608050000000000002008061600000012345600000000000000000000");
    QTest::newRow("sin interés") << 0.0 << sinInteres + "1";
    // Interest 12.34 is 1234 cents, so the interest field becomes 0000001234 and the final digit
    // changes from 1 to 3; the first 69 digits do not depend on the interest.
    QTest::newRow("con interés 12.34") << 12.34 << sinInteres.left(69) + "00000012343";
}

void tst_numeroBoleta::codigoDelEjemplo()
{
    QFETCH(double, interes);
    QFETCH(QString, esperado);

    // Tax 1234.56 is 123456 cents and lands in the twelve-digit tax field as 000000123456.
    const QString codigo = Codigo(PrimeraBoleta, QDate(2008, 6, 16), 1234.56, interes);
    QCOMPARE(codigo.size(), 80);
    QCOMPARE(codigo, esperado);
}

void tst_numeroBoleta::camposDelCodigo_data()
{
    QTest::addColumn<QString>("nro");
    QTest::addColumn<QDate>("vencimiento");
    QTest::addColumn<double>("impuesto");
    QTest::addColumn<double>("interes");
    QTest::addColumn<QString>("campoBoleta"); // positions 10 to 39
    QTest::addColumn<QString>("campoFecha"); // 40 to 47
    QTest::addColumn<QString>("campoImpuesto"); // 48 to 59
    QTest::addColumn<QString>("campoInteres"); // 70 to 79

    const QDate junio(2008, 6, 16);
    QTest::newRow("importes en cero")
        << PrimeraBoleta << junio << 0.0 << 0.0 << PrimeraBoleta + "00000000"
        << "20080616"
        << "000000000000"
        << "0000000000";
    QTest::newRow("sólo centavos")
        << PrimeraBoleta << junio << 0.05 << 0.01 << PrimeraBoleta + "00000000"
        << "20080616"
        << "000000000005"
        << "0000000001";
    QTest::newRow("interés de 100")
        << PrimeraBoleta << junio << 1.0 << 100.0 << PrimeraBoleta + "00000000"
        << "20080616"
        << "000000000100"
        << "0000010000";
    // The largest amounts whose cents fill the 12-digit tax field and the 10-digit interest field;
    // one cent more no longer fits.
    QTest::newRow("los mayores que caben")
        << PrimeraBoleta << junio << 9999999999.99 << 99999999.99 << PrimeraBoleta + "00000000"
        << "20080616"
        << "999999999999"
        << "9999999999";
    // 0.1 + 0.2 is slightly above 0.3 and 1.005 slightly below, yet they must give 30 and 101
    // cents.
    QTest::newRow("centavos de coma flotante")
        << PrimeraBoleta << junio << 0.1 + 0.2 << 1.005 << PrimeraBoleta + "00000000"
        << "20080616"
        << "000000000030"
        << "0000000101";
    QTest::newRow("fecha con mes y día de un dígito")
        << PrimeraBoleta << QDate(2009, 3, 5) << 1.0 << 0.0 << PrimeraBoleta + "00000000"
        << "20090305"
        << "000000000100"
        << "0000000000";
    // Shorter slip numbers are padded on the right with zeros to the 30 digits of the field.
    QTest::newRow("boleta de 18 caracteres")
        << "202012342008050000" << junio << 1.0 << 0.0 << "202012342008050000000000000000"
        << "20080616"
        << "000000000100"
        << "0000000000";
}

void tst_numeroBoleta::camposDelCodigo()
{
    QFETCH(QString, nro);
    QFETCH(QDate, vencimiento);
    QFETCH(double, impuesto);
    QFETCH(double, interes);

    const QString codigo = Codigo(nro, vencimiento, impuesto, interes);
    QCOMPARE(codigo.size(), 80);
    QVERIFY2(SoloDigitos(codigo), qPrintable(codigo));
    // The first nine digits do not depend on these inputs; they begin with Ente padded to six
    // digits.
    QCOMPARE(codigo.left(9), QStringLiteral("031057020"));
    QTEST(codigo.mid(9, 30), "campoBoleta");
    QTEST(codigo.mid(39, 8), "campoFecha");
    QTEST(codigo.mid(47, 12), "campoImpuesto");
    // These ten digits stay zero in every row.
    QCOMPARE(codigo.mid(59, 10), QStringLiteral("0000000000"));
    QTEST(codigo.mid(69, 10), "campoInteres");
}

void tst_numeroBoleta::codigoQueNoCabe_data()
{
    QTest::addColumn<QString>("nro");
    QTest::addColumn<QDate>("vencimiento");
    QTest::addColumn<double>("impuesto");
    QTest::addColumn<double>("interes");

    const QDate junio(2008, 6, 16);
    // 1e10 is 10^12 cents, thirteen digits for a twelve-digit field; 1e8 is 10^10 cents, eleven
    // digits for ten.
    QTest::newRow("impuesto de 10^10") << PrimeraBoleta << junio << 1e10 << 0.0;
    QTest::newRow("interés de 10^8") << PrimeraBoleta << junio << 0.0 << 1e8;
    QTest::newRow("importe negativo") << PrimeraBoleta << junio << -0.01 << 0.0;
    QTest::newRow("número de más de 30") << QString(31, '2') << junio << 1.0 << 0.0;
    QTest::newRow("número con letras") << "2022012345678608050A00" << junio << 1.0 << 0.0;
    QTest::newRow("sin vencimiento") << PrimeraBoleta << QDate() << 1.0 << 0.0;
}

void tst_numeroBoleta::codigoQueNoCabe()
{
    QFETCH(QString, nro);
    QFETCH(QDate, vencimiento);
    QFETCH(double, impuesto);
    QFETCH(double, interes);
    // Each of these inputs must give an empty string rather than a shifted or partial code.
    QCOMPARE(Codigo(nro, vencimiento, impuesto, interes), QString());
}

void tst_numeroBoleta::centavos_data()
{
    QTest::addColumn<double>("importe");
    QTest::addColumn<qint64>("centavos");

    QTest::newRow("0.10 + 0.20") << 0.1 + 0.2 << qint64(30);
    QTest::newRow("1234.56") << 1234.56 << qint64(123456);
    // Half a cent rounds up: 0.125 gives 13.
    QTest::newRow("medio centavo redondea hacia arriba") << 0.125 << qint64(13);
    // In binary floating point 1.005 times 100 is 100.49999…, so rounding that product alone would
    // give 100; Centavos must give 101.
    QTest::newRow("1.005, algo menos en coma flotante") << 1.005 << qint64(101);
    // Centavos lets negatives through as -1 cent; it is CodigoBarras that refuses them.
    QTest::newRow("negativo") << -0.01 << qint64(-1);
    QTest::newRow("el mayor impuesto") << 9999999999.99 << qint64(999999999999);
}

void tst_numeroBoleta::centavos()
{
    QFETCH(double, importe);
    QFETCH(qint64, centavos);
    QCOMPARE(NumeroBoleta::Centavos(importe), centavos);
}

QTEST_GUILESS_MAIN(tst_numeroBoleta)
#include "tst_numeroBoleta.moc"
