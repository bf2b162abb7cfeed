// The texts the printed documents build: digit groups under the barcodes, the amount in
// words, the version line, and the one-line texts of a deed's parties and real estate.

#include "TextosImpresion.h"
#include "NumerosLocales.h"

#include <QTest>

using TextosImpresion::Inmueble;
using TextosImpresion::Parte;

// Feeds TextosImpresion's text builders fixed inputs and compares the exact strings, including the
// blanks each leaves for short, empty or null input. Parte and QList<Inmueble> are declared as
// metatypes so they can fill QTest data columns. Amounts with decimals are written through
// EnLocal.
Q_DECLARE_METATYPE(Parte)
Q_DECLARE_METATYPE(QList<Inmueble>)

class tst_textosImpresion : public QObject
{
    Q_OBJECT

private slots:
    void gruposBarras_data();
    void gruposBarras();
    void gruposMD5_data();
    void gruposMD5();
    void sonPesos_data();
    void sonPesos();
    void version();
    void parte_data();
    void parte();
    void variasPartesSeUnen();
    void inmuebles_data();
    void inmuebles();
    void cuit11_data();
    void cuit11();
    void fecha_data();
    void fecha();
};

void tst_textosImpresion::gruposBarras_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("esperado");
    const QString ochenta = QStringLiteral("0123456789").repeated(8);
    // Each group is five digits, a blank, five digits and two blanks, 13 characters; eight groups
    // cover 80 digits.
    QTest::newRow("80 digitos") << ochenta << QStringLiteral("01234 56789  ").repeated(8);
    // Seven digits fill the first group as "01234 56" plus its two blanks; the other seven groups
    // keep only their three blanks.
    QTest::newRow("corto: grupos vacios con sus blancos") << QStringLiteral(
        "0123456") << QStringLiteral("01234 56  ") + QStringLiteral("   ").repeated(7);
    QTest::newRow("vacio") << QString() << QStringLiteral("   ").repeated(8);
}

void tst_textosImpresion::gruposBarras()
{
    QFETCH(QString, codigo);
    QFETCH(QString, esperado);
    QCOMPARE(TextosImpresion::GruposBarras(codigo), esperado);
}

void tst_textosImpresion::gruposMD5_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("32 caracteres") << QStringLiteral("0CC175B9C0F1B6A831C399E269772661")
                                   << QStringLiteral("0CC1 75B9 C0F1 B6A8 31C3 99E2 6977 2661 ");
    QTest::newRow("corto") << QStringLiteral("ABCDEF")
                           << QStringLiteral("ABCD EF ") + QStringLiteral(" ").repeated(6);
    QTest::newRow("vacio: ocho blancos") << QString() << QStringLiteral("        ");
}

void tst_textosImpresion::gruposMD5()
{
    QFETCH(QString, codigo);
    QFETCH(QString, esperado);
    QCOMPARE(TextosImpresion::GruposMD5(codigo), esperado);
}

void tst_textosImpresion::sonPesos_data()
{
    QTest::addColumn<QVariant>("importe");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("con centavos") << QVariant(
        1234.5) << QStringLiteral("SON PESOS: un mil doscientos treinta y cuatro  con 50/100");
    QTest::newRow("entero") << QVariant(100.0) << QStringLiteral("SON PESOS: cien  con 00/100");
    // 0.999 rounds to 1.00, so the words say one peso and the cents are 00.
    QTest::newRow("centavos que redondean al peso")
        << QVariant(0.999) << QStringLiteral("SON PESOS: un  con 00/100");
    QTest::newRow("nulo: nada") << QVariant() << QString();
}

void tst_textosImpresion::sonPesos()
{
    QFETCH(QVariant, importe);
    QFETCH(QString, esperado);
    QCOMPARE(TextosImpresion::SonPesos(importe), esperado);
}

void tst_textosImpresion::version()
{
    QCOMPARE(TextosImpresion::Version(), QStringLiteral("TAVON UXA v.3.0.1"));
}

void tst_textosImpresion::parte_data()
{
    QTest::addColumn<Parte>("parte");
    QTest::addColumn<QString>("esperado");
    const QVariant nulo;
    // With "A" the text is the document type then the number; with "E" it is the seventh value, a
    // hyphen, a blank and the number.
    QTest::newRow("argentino con documento") << Parte { "PEREZ JUAN", "12345678", nulo, 0, "A",
        "DNI", nulo } << QStringLiteral("PEREZ JUAN (DNI 12345678)");
    QTest::newRow("extranjero con documento") << Parte { "SMITH JOHN", "X99", nulo, 0, "E",
        "PASAPORTE", "55000000001" } << QStringLiteral("SMITH JOHN (55000000001- X99)");
    // A document of "0" drops the number and keeps the rest.
    QTest::newRow("documento 0 argentino") << Parte { "GOMEZ ANA", "0", nulo, 0, "A", "DNI", nulo }
                                           << QStringLiteral("GOMEZ ANA (DNI)");
    QTest::newRow("documento 0 extranjero") << Parte { "ROSSI LUCA", "0", nulo, 0, "E", "PASAPORTE",
        "55000000002" } << QStringLiteral("ROSSI LUCA (55000000002)");
    QTest::newRow("solo CUIT de 11 digitos") << Parte { "ACME SA", nulo, 30712345671LL, 0, "A",
        "CUIT", nulo } << QStringLiteral("ACME SA (CUIT 30712345671)");
    // 712345671 has nine digits and is padded on the left with zeros to eleven.
    QTest::newRow("CUIT corto con ceros") << Parte { "VIEJA SA", nulo, 712345671LL, 0, "A", "CUIT",
        nulo } << QStringLiteral("VIEJA SA (CUIT 00712345671)");
    // -1 in the fourth value gives "CUIT en trámite" when there is neither document nor CUIT.
    QTest::newRow("CUIT en tramite") << Parte { "NUEVA SRL", nulo, nulo, -1, "A", "CUIT", nulo }
                                     << QStringLiteral("NUEVA SRL (CUIT en trámite)");
    // A null fourth value counts as 0, and with nothing else to show the name is followed by a
    // single blank.
    QTest::newRow("en tramite nulo cuenta como no") << Parte { "SIN DATOS", nulo, nulo, nulo, "A",
        "CUIT", nulo } << QStringLiteral("SIN DATOS ");
    QTest::newRow("apostrofo tal cual") << Parte { "O'BRIEN ANA", "5", nulo, 0, "A", "DNI", nulo }
                                        << QStringLiteral("O'BRIEN ANA (DNI 5)");
}

void tst_textosImpresion::parte()
{
    QFETCH(Parte, parte);
    QFETCH(QString, esperado);
    QCOMPARE(TextosImpresion::TextoPartes({ parte }), esperado);
}

void tst_textosImpresion::variasPartesSeUnen()
{
    const Parte a { "A", "1", {}, 0, "A", "DNI", {} };
    const Parte b { "B", "2", {}, 0, "A", "DNI", {} };
    // Parts are joined with "; ", and an empty list gives an empty string.
    QCOMPARE(TextosImpresion::TextoPartes({ a, b }), QStringLiteral("A (DNI 1); B (DNI 2)"));
    QCOMPARE(TextosImpresion::TextoPartes({}), QString());
}

void tst_textosImpresion::inmuebles_data()
{
    QTest::addColumn<QList<Inmueble>>("inmuebles");
    QTest::addColumn<QString>("esperado");
    // A whole value prints with no decimals.
    QTest::newRow("uno, valor entero")
        << QList<Inmueble> { { "A-1", "URBANO", 150000.0 } }
        << QStringLiteral("Partida: A-1 - URBANO - Val.Fiscal: $150000");
    // Fractional values keep only their significant decimals, 1500.5 and 0.25.
    QTest::newRow("dos, decimales significativos")
        << QList<Inmueble> { { "A-1", "URBANO", 1500.5 }, { "B-2", "RURAL", 0.25 } }
        << QStringLiteral("Partida: A-1 - URBANO - Val.Fiscal: $%1; Partida: B-2 - RURAL - "
                          "Val.Fiscal: $%2")
                  .arg(EnLocal("1500.5"), EnLocal("0.25"));
    // Null columns leave the labels and separators with nothing between them.
    QTest::newRow("columnas nulas dejan sus rotulos")
        << QList<Inmueble> { { QVariant(), QVariant(), QVariant() } }
        << QStringLiteral("Partida:  -  - Val.Fiscal: $");
}

void tst_textosImpresion::inmuebles()
{
    QFETCH(QList<Inmueble>, inmuebles);
    QFETCH(QString, esperado);
    QCOMPARE(TextosImpresion::TextoInmuebles(inmuebles), esperado);
}

void tst_textosImpresion::cuit11_data()
{
    QTest::addColumn<QVariant>("cuit");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("numero") << QVariant(20123456786LL) << QStringLiteral("20123456786");
    // A real prints as its integer digits, with no decimal part.
    QTest::newRow("real") << QVariant(20123456786.0) << QStringLiteral("20123456786");
    // Short text is padded on the left with zeros to eleven characters.
    QTest::newRow("texto corto") << QVariant(QStringLiteral("123"))
                                 << QStringLiteral("00000000123");
    QTest::newRow("nulo") << QVariant() << QString();
}

void tst_textosImpresion::cuit11()
{
    QFETCH(QVariant, cuit);
    QFETCH(QString, esperado);
    QCOMPARE(TextosImpresion::Cuit11(cuit), esperado);
}

void tst_textosImpresion::fecha_data()
{
    QTest::addColumn<QVariant>("fecha");
    QTest::addColumn<QString>("esperado");
    // An ISO date becomes day/month/year.
    QTest::newRow("ISO") << QVariant(QStringLiteral("2009-03-07")) << QStringLiteral("07/03/2009");
    // A time part is dropped.
    QTest::newRow("ISO con hora") << QVariant(QStringLiteral("2009-03-07 10:11:12"))
                                  << QStringLiteral("07/03/2009");
    // Text that is not ISO is returned unchanged.
    QTest::newRow("antigua tal cual")
        << QVariant(QStringLiteral("07/03/2009")) << QStringLiteral("07/03/2009");
    QTest::newRow("nula") << QVariant() << QString();
}

void tst_textosImpresion::fecha()
{
    QFETCH(QVariant, fecha);
    QFETCH(QString, esperado);
    QCOMPARE(TextosImpresion::Fecha(fecha), esperado);
}

QTEST_MAIN(tst_textosImpresion)
#include "tst_textosImpresion.moc"
