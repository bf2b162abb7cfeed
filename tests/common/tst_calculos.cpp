// The pure computations: the barcode check digit, the MD5 digest and amounts in words.

#include "CMD5.h"
#include "modComunes.h"
#include "modNroALetras.h"

#include <QTest>

// Each pair of slots follows the QTest data-driven pattern: the _data slot adds typed columns and
// named rows, and the test slot runs once per row, reading the values back with QFETCH in the same
// names and types.
class tst_calculos : public QObject
{
    Q_OBJECT

private slots:
    void digitoVerificador_data();
    void digitoVerificador();
    void md5_data();
    void md5();
    void numeroALetras_data();
    void numeroALetras();
};

void tst_calculos::digitoVerificador_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("suma");
    QTest::addColumn<int>("digito");
    // The digit is what lifts the weighted sum to the next multiple of ten: 61 needs 9 to reach
    // 70, 213 needs 7 to reach 220, and 28 needs 2.
    QTest::newRow("12345") << "12345" << 61 << 9;
    QTest::newRow("1234567890") << "1234567890" << 213 << 7;
    QTest::newRow("19") << "19" << 28 << 2;
    QTest::newRow("0") << "0" << 0 << 0;
    QTest::newRow("vacio") << "" << 0 << 0;
    // A sum that is already a multiple of ten, such as 0, gives the digit 0 and never 10.
    QTest::newRow("79 ceros: nunca 10") << QString(79, QLatin1Char('0')) << 0 << 0;
    QTest::newRow("79 nueves") << QString(79, QLatin1Char('9')) << 3519 << 1;
    // "5" sums to 15 and "50" to 5, so the last character is weighted 3 and the one before it 1;
    // "19" agrees, since 1 × 1 + 9 × 3 = 28.
    QTest::newRow("el ultimo pesa 3") << "5" << 15 << 5;
    QTest::newRow("el penultimo pesa 1") << "50" << 5 << 5;
    // Any character that is not an ASCII digit, at the start or the end, makes the sum -1 and the
    // digit 11.
    QTest::newRow("no digito al principio") << "x12345" << -1 << 11;
    QTest::newRow("no digito al final") << "1234 " << -1 << 11;
    // The last character is a digit of another script, which is rejected like a letter even though
    // Unicode classes it as a decimal digit.
    QTest::newRow("digito de otra escritura") << QStringLiteral("12٣") << -1 << 11;
}

void tst_calculos::digitoVerificador()
{
    QFETCH(QString, texto);
    QFETCH(int, suma);
    QFETCH(int, digito);
    // The sum is compared before the digit, so a failing row shows whether the weighting or the
    // final step went wrong.
    QCOMPARE(int(modComunes::SumaPonderadaCodigoBarras(texto)), suma);
    QCOMPARE(int(modComunes::DigitoVerificador(texto)), digito);
}

void tst_calculos::md5_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("digesto");
    QTest::newRow("vacio") << ""
                           << "d41d8cd98f00b204e9800998ecf8427e";
    QTest::newRow("abc") << "abc"
                         << "900150983cd24fb0d6963f7d28e17f72";
    // MD5 pads with one marker byte and an eight-byte length, so 55 bytes still fit one 64-byte
    // block and 56 spill into a second; these rows sit on both sides of that edge.
    QTest::newRow("55: un bloque")
        << QString(55, QLatin1Char('a')) << "ef1772b6dff9a122358552954ad0df65";
    QTest::newRow("56: dos bloques")
        << QString(56, QLatin1Char('a')) << "3b0c8ac703f828b04c6c197006d17218";
    QTest::newRow("64") << QString(64, QLatin1Char('a')) << "014842d480b571495a4a0363793f7367";
    // The rows with ñ and € fix how a character beyond ASCII becomes a single byte before hashing.
    QTest::newRow("enie es F1") << QStringLiteral("Peña") << "4a34e47dc0e69c0ce4f0e606e50cff87";
    // The low byte of U+20AC, not the 80 of the Windows code page (8d39dd7e...).
    QTest::newRow("euro es AC") << QStringLiteral("€") << "20a7f30fb9f8e145422b66b3d4f4da70";
}

void tst_calculos::md5()
{
    QFETCH(QString, texto);
    QFETCH(QString, digesto);
    // Declared const, so MD5 must be a const member, and the repeated call below runs on the same
    // object state.
    const CMD5 md5;
    QCOMPARE(md5.MD5(texto), digesto);
    QCOMPARE(md5.MD5(texto), digesto); // one object serves any number of texts
}

void tst_calculos::numeroALetras_data()
{
    QTest::addColumn<double>("importe");
    QTest::addColumn<int>("modo");
    QTest::addColumn<bool>("parentesis");
    QTest::addColumn<QString>("letras");
    // The words end in a space, which is why every expected text shows two spaces before "con".
    const QString mil234 = QStringLiteral("un Mil doscientos treinta y cuatro ");
    // Mode 0 writes the numbers in lower case and the scale words Mil, Millon and Billon
    // capitalised; one takes the short form "un", also inside "veintiun".
    QTest::newRow("1") << 1.0 << 0 << false << "un  con 00/100";
    QTest::newRow("21") << 21.0 << 0 << false << "veintiun  con 00/100";
    QTest::newRow("31") << 31.0 << 0 << false << "treinta y un  con 00/100";
    QTest::newRow("100") << 100.0 << 0 << false << "cien  con 00/100";
    QTest::newRow("101") << 101.0 << 0 << false << "ciento un  con 00/100";
    QTest::newRow("115") << 115.0 << 0 << false << "ciento quince  con 00/100";
    QTest::newRow("16") << 16.0 << 0 << false << "dieciseis  con 00/100";
    QTest::newRow("20") << 20.0 << 0 << false << "veinte  con 00/100";
    QTest::newRow("1000") << 1000.0 << 0 << false << "un Mil  con 00/100";
    QTest::newRow("1234.56") << 1234.56 << 0 << false << mil234 + " con 56/100";
    QTest::newRow("1234.56 minusculas")
        << 1234.56 << 2 << false << "un mil doscientos treinta y cuatro  con 56/100";
    QTest::newRow("1234.56 mayusculas")
        << 1234.56 << 1 << false << "UN MIL DOSCIENTOS TREINTA Y CUATRO  CON 56/100";
    QTest::newRow("1234.56 capitalizado")
        << 1234.56 << 3 << false << "Un Mil Doscientos Treinta Y Cuatro  Con 56/100";
    // A mode outside 1 to 3 behaves as mode 0.
    QTest::newRow("1234.56 otro modo") << 1234.56 << 7 << false << mil234 + " con 56/100";
    // With parentheses on, the text opens with "( ", leaves out " con" and closes right after the
    // cents.
    QTest::newRow("1234.56 parentesis") << 1234.56 << 0 << true << "( " + mil234 + "56/100)";
    QTest::newRow("1 000 000") << 1e6 << 0 << false << "un Millon  con 00/100";
    QTest::newRow("1 500 000") << 1.5e6 << 0 << false << "un Millon quinientos Mil  con 00/100";
    QTest::newRow("2 000 000") << 2e6 << 0 << false << "dos Millones  con 00/100";
    QTest::newRow("21 000 000") << 21e6 << 0 << false << "veintiun Millones  con 00/100";
    // The scale is the long one: a thousand millions come before Billon at 10^12.
    QTest::newRow("1 000 000 000") << 1e9 << 0 << false << "un Mil Millones  con 00/100";
    QTest::newRow("2 500 000 000")
        << 2.5e9 << 0 << false << "dos Mil quinientos Millones  con 00/100";
    QTest::newRow("5 300 000 000")
        << 5.3e9 << 0 << false << "cinco Mil trescientos Millones  con 00/100";
    QTest::newRow("10^12") << 1e12 << 0 << false << "un Billon  con 00/100";
    QTest::newRow("10^13") << 1e13 << 0 << false << "diez Billones  con 00/100";
    QTest::newRow("10^14") << 1e14 << 0 << false << "cien Billones  con 00/100";
    // Zero gives no words at all, only the cents part.
    QTest::newRow("0") << 0.0 << 0 << false << " con 00/100";
    // The sign is dropped: -5.75 is written as 5.75.
    QTest::newRow("negativo") << -5.75 << 0 << false << "cinco  con 75/100";
    QTest::newRow("0.29 redondea") << 0.29 << 0 << false << " con 29/100";
    // The amount is rounded to cents before it is split, so 0.996 becomes 1.00 and 99.999 becomes
    // 100.00, both with 00 cents.
    QTest::newRow("0.996 sube al peso") << 0.996 << 0 << false << "un  con 00/100";
    QTest::newRow("99.999 sube a cien") << 99.999 << 0 << false << "cien  con 00/100";
    // From 10^15 up the whole result is empty, cents included.
    QTest::newRow("10^15 fuera de alcance") << 1e15 << 0 << false << "";
}

void tst_calculos::numeroALetras()
{
    QFETCH(double, importe);
    QFETCH(int, modo);
    QFETCH(bool, parentesis);
    QFETCH(QString, letras);
    // The mode travels through the table as int and is narrowed to qint16 only for the call.
    QCOMPARE(modNroALetras::NumeroALetras(importe, qint16(modo), parentesis), letras);
}

QTEST_MAIN(tst_calculos)
#include "tst_calculos.moc"
