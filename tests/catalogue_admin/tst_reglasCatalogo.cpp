// The rules of the catalogue's child rows over plain values: codes in a law's block, ranges
// that overlap, the rate, the masks and the checks of a role.

#include "ReglasCatalogo.h"

#include <QTest>

#include <limits>

using namespace ReglasCatalogo;

using Codigos = QList<qint32>;

// Each private slot ending in _data fills a table of named rows, and QTest runs the slot of the
// same name once per row, reading that row's columns with QFETCH.
class tst_reglasCatalogo : public QObject
{
    Q_OBJECT

private slots:
    void proximoCodigo_data();
    void proximoCodigo();
    void bloqueLleno();
    void solapan_data();
    void solapan();
    void alicuota_data();
    void alicuota();
    void textos_data();
    void textos();
    void mascara_data();
    void mascara();
    void validarRol_data();
    void validarRol();
};

// A law's block is the law number times 1000 plus 0 to 999, so law 4183 owns 4183000 to 4183999.
// Codes of other laws, such as 3905004 or 4184001, are ignored. With nothing used in the block,
// the expected code is 4183001.
void tst_reglasCatalogo::proximoCodigo_data()
{
    QTest::addColumn<Codigos>("usados");
    QTest::addColumn<int>("esperado");

    QTest::newRow("bloque vacío") << Codigos {} << 4183001;
    QTest::newRow("vacío, con otras leyes") << Codigos { 3905004, 4184001 } << 4183001;
    // The next code follows the highest used one (4183007 gives 4183008). Gaps below it, such as
    // 4183008 in the next row, are left unused.
    QTest::newRow("el que sigue al mayor") << Codigos { 4183001, 4183007 } << 4183008;
    QTest::newRow("huecos no se rellenan") << Codigos { 4183002, 4183009 } << 4183010;
    // After 4183999 the count wraps to 4183000, not to 4183001.
    QTest::newRow("después de 999 vuelve a 0") << Codigos { 4183999 } << 4183000;
    // After the wrap, taken codes are skipped: 000 and 001 are used, so 002 is returned, even
    // though 003 is also taken further on.
    QTest::newRow("al dar la vuelta salta los ocupados")
        << Codigos { 4183999, 4183000, 4183001, 4183003 } << 4183002;
}

// ProximoCodigo takes a set, so each row's list is turned into a QSet, and law 4183 is fixed for
// every row. The result compares equal to a plain int, and bloqueLleno shows it tests false when
// no code is free.
void tst_reglasCatalogo::proximoCodigo()
{
    QFETCH(Codigos, usados);
    QFETCH(int, esperado);
    QCOMPARE(ProximoCodigo(4183, QSet<qint32>(usados.cbegin(), usados.cend())), esperado);
}

// With all 1000 codes of the block taken, no code is expected. Freeing 4183500 makes that the only
// answer, although it lies below the highest used code 4183999. This shows the search wraps
// through the whole block instead of stopping at its end.
void tst_reglasCatalogo::bloqueLleno()
{
    QSet<qint32> usados;
    for (qint32 k = 0; k < 1000; ++k)
        usados.insert(4183000 + k);
    QVERIFY(!ProximoCodigo(4183, usados));
    usados.remove(4183500);
    QCOMPARE(ProximoCodigo(4183, usados), 4183500);
}

// A range runs from desde to hasta, and hasta -1 marks a range with no upper end. The rows expect
// a shared endpoint not to count as overlap: 1000–5000 against 0–1000 is false in either order, so
// the ends behave as half-open.
void tst_reglasCatalogo::solapan_data()
{
    QTest::addColumn<double>("desde");
    QTest::addColumn<double>("hasta");
    QTest::addColumn<double>("nuevoDesde");
    QTest::addColumn<double>("nuevoHasta");
    QTest::addColumn<bool>("solapa");

    QTest::newRow("comparten un extremo, antes") << 1000.0 << 5000.0 << 0.0 << 1000.0 << false;
    QTest::newRow("comparten un extremo, después") << 0.0 << 1000.0 << 1000.0 << 5000.0 << false;
    QTest::newRow("lejos de uno abierto") << 5000.0 << -1.0 << 0.0 << 1000.0 << false;
    QTest::newRow("parte dentro") << 1000.0 << 5000.0 << 500.0 << 1500.0 << true;
    QTest::newRow("lo contiene") << 1000.0 << 5000.0 << 100.0 << 9000.0 << true;
    QTest::newRow("mismo comienzo") << 1000.0 << 2000.0 << 1000.0 << 1500.0 << true;
    // An open range that starts exactly where a closed one ends (1000) does not overlap it. One
    // that starts at 500, inside 0–1000, does.
    QTest::newRow("nuevo abierto después de uno cerrado")
        << 0.0 << 1000.0 << 1000.0 << -1.0 << false;
    QTest::newRow("nuevo abierto dentro de uno cerrado") << 0.0 << 1000.0 << 500.0 << -1.0 << true;
    // Two open ranges overlap here even though the new one starts below the other (0 against
    // 10000).
    QTest::newRow("dos abiertos") << 10000.0 << -1.0 << 0.0 << -1.0 << true;
    QTest::newRow("nuevo cerrado dentro de uno abierto")
        << 5000.0 << -1.0 << 6000.0 << 7000.0 << true;
}

// Solapan takes the existing range first and the new one second, in the same order as the columns.
void tst_reglasCatalogo::solapan()
{
    QFETCH(double, desde);
    QFETCH(double, hasta);
    QFETCH(double, nuevoDesde);
    QFETCH(double, nuevoHasta);
    QFETCH(bool, solapa);
    QCOMPARE(Solapan(desde, hasta, nuevoDesde, nuevoHasta), solapa);
}

// Alicuota divides and keeps four decimals: 1/3 gives 0.3333, and 2/3 gives 0.6667, rounded up
// from 0.66666. A zero divisor yields 0 instead of a division error, and 15/1000 keeps its three
// decimals as 0.015.
void tst_reglasCatalogo::alicuota_data()
{
    QTest::addColumn<double>("dividendo");
    QTest::addColumn<double>("divisor");
    QTest::addColumn<double>("esperada");

    QTest::newRow("10/1000") << 10.0 << 1000.0 << 0.01;
    QTest::newRow("1/3") << 1.0 << 3.0 << 0.3333;
    QTest::newRow("2/3 redondea hacia arriba") << 2.0 << 3.0 << 0.6667;
    QTest::newRow("5/0") << 5.0 << 0.0 << 0.0;
    QTest::newRow("0/5") << 0.0 << 5.0 << 0.0;
    QTest::newRow("15/1000") << 15.0 << 1000.0 << 0.015;
}

// QCOMPARE on doubles uses a fuzzy comparison, so 0.3333 matches only if the result was really
// rounded to four places, not left as the raw 1/3.
void tst_reglasCatalogo::alicuota()
{
    QFETCH(double, dividendo);
    QFETCH(double, divisor);
    QFETCH(double, esperada);
    QCOMPARE(Alicuota(dividendo, divisor), esperada);
}

void tst_reglasCatalogo::textos_data()
{
    // The office's separators and the C locale's: the lists follow the user's, never an
    // exponent, amounts always with their cents.
    QTest::addColumn<double>("numero");
    // When true, "coma" selects "." to group thousands and "," for decimals. When false, the roles
    // are swapped.
    QTest::addColumn<bool>("coma");
    QTest::addColumn<QString>("importe");
    QTest::addColumn<QString>("numeroPropio");

    // TextoImporte always prints two decimals ("1.500.000,00"). TextoNumero drops decimals that
    // are zero ("1.500.000") but keeps the ones present, so 2000000.5 prints as "2.000.000,5".
    QTest::newRow("millon y medio") << 1500000.0 << true << "1.500.000,00"
                                    << "1.500.000";
    QTest::newRow("millon y medio, punto") << 1500000.0 << false << "1,500,000.00"
                                           << "1,500,000";
    QTest::newRow("dos millones y cincuenta centavos") << 2000000.5 << true << "2.000.000,50"
                                                       << "2.000.000,5";
    // The amount text rounds to cents, so 0.0125 shows as "0,01", while the number text keeps all
    // four decimals of the rate.
    QTest::newRow("alicuota de cuatro decimales") << 0.0125 << true << "0,01"
                                                  << "0,0125";
    QTest::newRow("alicuota, punto") << 0.0125 << false << "0.01"
                                     << "0.0125";
    // 1e7 must come out grouped as "10,000,000", not in exponent form.
    QTest::newRow("diez millones") << 1e7 << false << "10,000,000.00"
                                   << "10,000,000";
    QTest::newRow("cero") << 0.0 << true << "0,00"
                          << "0";
    // The expected amount rounds 999.995 up to "1.000,00", which carries into a new thousands
    // group, while the number text keeps 999,995 as given.
    QTest::newRow("centavo que redondea") << 999.995 << true << "1.000,00"
                                          << "999,995";
    // -1, the open-range marker, gets no special text here: it prints as an ordinary negative
    // number in both forms.
    QTest::newRow("sin tope") << -1.0 << true << "-1,00"
                              << "-1";
}

void tst_reglasCatalogo::textos()
{
    QFETCH(double, numero);
    QFETCH(bool, coma);
    QFETCH(QString, importe);
    QFETCH(QString, numeroPropio);
    // Separadores is filled as {thousands, decimal}: {".", ","} is what produces "1.500.000,00".
    const FormatoNumero::Separadores sep = coma
        ? FormatoNumero::Separadores { QStringLiteral("."), QStringLiteral(",") }
        : FormatoNumero::Separadores { QStringLiteral(","), QStringLiteral(".") };
    QCOMPARE(TextoImporte(numero, sep), importe);
    QCOMPARE(TextoNumero(numero, sep), numeroPropio);
}

// EnMascara checks whether a key's bit is set in the mask. 5 is 1+4. 21 is 16+4+1, but only keys
// 1, 2, 4 and 8 are probed, so 16 does not appear. 15 sets all four keys.
void tst_reglasCatalogo::mascara_data()
{
    QTest::addColumn<int>("mascara");
    QTest::addColumn<Codigos>("marcadas"); // of the keys 1, 2, 4 and 8

    QTest::newRow("5") << 5 << Codigos { 1, 4 };
    QTest::newRow("21: el 16 no tiene fila") << 21 << Codigos { 1, 4 };
    QTest::newRow("0") << 0 << Codigos {};
    QTest::newRow("15") << 15 << Codigos { 1, 2, 4, 8 };
    // The minimum qint32 plus 2 sets only the sign bit and bit 1. The expected result is just key
    // 2, so a negative mask still reports its low bits.
    QTest::newRow("bit de signo") << std::numeric_limits<qint32>::min() + 2 << Codigos { 2 };
}

// The keys are probed in ascending order, so resultado comes out in the same order as the expected
// list. Mascara combines keys into one value ({1, 4, 8} gives 13), and an empty list gives 0.
void tst_reglasCatalogo::mascara()
{
    QFETCH(int, mascara);
    QFETCH(Codigos, marcadas);
    Codigos resultado;
    for (qint32 clave : { 1, 2, 4, 8 }) {
        if (EnMascara(mascara, clave))
            resultado << clave;
    }
    QCOMPARE(resultado, marcadas);
    QCOMPARE(Mascara({ 1, 4, 8 }), 13);
    QCOMPARE(Mascara({}), 0);
}

// In each row, an empty mensaje means the role is valid, and then titulo and foco are empty too.
// foco names the control that the failure points at. The checks run in order: code, then
// description, then attribute, value and table only when depende is true.
void tst_reglasCatalogo::validarRol_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("descripcion");
    QTest::addColumn<bool>("depende");
    QTest::addColumn<QString>("atributo");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("tabla");
    QTest::addColumn<QString>("mensaje"); // empty: valid
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("foco");

    // The first two empty fields are the attribute and its value. These are not required when the
    // role does not depend on a subconcept attribute.
    QTest::newRow("válido") << "4183001"
                            << "VENDEDOR" << false << ""
                            << ""
                            << ""
                            << ""
                            << ""
                            << "";
    QTest::newRow("sin código") << ""
                                << "VENDEDOR" << false << ""
                                << ""
                                << ""
                                << "Ingrese el código del rol"
                                << ""
                                << "nroCodigo";
    QTest::newRow("sin descripción") << "4183001"
                                     << "" << false << ""
                                     << ""
                                     << ""
                                     << "Ingrese la descripción del rol"
                                     << ""
                                     << "txtDescripcion";
    QTest::newRow("depende sin atributo")
        << "4183001"
        << "VENDEDOR" << true << ""
        << ""
        << ""
        << "Ingrese el atributo del subconcepto del cual depende este rol"
        << ""
        << "cboSSUBAtributos";
    // The message for a missing value quotes the attribute's name, here SSUB_HIPOTECA.
    QTest::newRow("depende sin valor")
        << "4183001"
        << "ACREEDOR" << true << "SSUB_HIPOTECA"
        << ""
        << ""
        << "Ingrese el valor para el atributo SSUB_HIPOTECA para el cual será exigible este rol"
        << ""
        << "txtSSUBAtributoValor";
    // A table name not in the list passed to ValidarRol is rejected with the name repeated in both
    // the message and the title.
    QTest::newRow("tabla que no existe") << "4183001"
                                         << "ACREEDOR" << true << "SSUB_HIPOTECA"
                                         << "-1"
                                         << "NO_EXISTE"
                                         << "La tabla NO_EXISTE no existe"
                                         << "Error: tabla NO_EXISTE"
                                         << "txtSSUBAtributoTabla";
    // A name with an apostrophe, or with a further statement after it, is expected to be reported
    // as a table that does not exist, echoed in the message exactly as typed.
    QTest::newRow("tabla con apóstrofo") << "4183001"
                                         << "ACREEDOR" << true << "SSUB_HIPOTECA"
                                         << "-1"
                                         << "GLB_TB_LEYES'"
                                         << "La tabla GLB_TB_LEYES' no existe"
                                         << "Error: tabla GLB_TB_LEYES'"
                                         << "txtSSUBAtributoTabla";
    QTest::newRow("tabla seguida de otra sentencia")
        << "4183001"
        << "ACREEDOR" << true << "SSUB_HIPOTECA"
        << "-1"
        << "GLB_TB_LEYES; DELETE FROM SEL_TB_ROLES"
        << "La tabla GLB_TB_LEYES; DELETE FROM SEL_TB_ROLES no existe"
        << "Error: tabla GLB_TB_LEYES; DELETE FROM SEL_TB_ROLES"
        << "txtSSUBAtributoTabla";
    // The known list holds "glb_tb_leyes" in lower case, so a match here shows that the table
    // lookup ignores case.
    QTest::newRow("tabla existente, otras mayúsculas") << "4183001"
                                                       << "ACREEDOR" << true << "SSUB_HIPOTECA"
                                                       << "-1"
                                                       << "GLB_TB_LEYES"
                                                       << ""
                                                       << ""
                                                       << "";
    // Without the dependency, the table field is not checked, so an unknown name such as NO_EXISTE
    // still passes.
    QTest::newRow("sin dependencia no se mira la tabla") << "4183001"
                                                         << "ACREEDOR" << false << ""
                                                         << ""
                                                         << "NO_EXISTE"
                                                         << ""
                                                         << ""
                                                         << "";
}

void tst_reglasCatalogo::validarRol()
{
    QFETCH(QString, codigo);
    QFETCH(QString, descripcion);
    QFETCH(bool, depende);
    QFETCH(QString, atributo);
    QFETCH(QString, valor);
    QFETCH(QString, tabla);
    QFETCH(QString, mensaje);
    QFETCH(QString, titulo);
    QFETCH(QString, foco);

    // Rol is filled in column order: code, description, dependency flag, attribute, value, table.
    // The second argument to ValidarRol is the list of existing table names, in mixed case.
    const Rol rol { codigo, descripcion, depende, atributo, valor, tabla };
    const std::optional<Fallo> fallo
        = ValidarRol(rol, { QStringLiteral("glb_tb_leyes"), QStringLiteral("SEL_TB_ROLES") });
    // Checking has_value against a non-empty message ties "valid" to getting no Fallo at all, not
    // a Fallo with empty text.
    QCOMPARE(fallo.has_value(), !mensaje.isEmpty());
    if (fallo) {
        QCOMPARE(fallo->mensaje, mensaje);
        QCOMPARE(fallo->titulo, titulo);
        QCOMPARE(fallo->foco, foco);
    }
}

// The tests run without creating an application object, which is enough because the rules only
// take plain values.
QTEST_APPLESS_MAIN(tst_reglasCatalogo)
#include "tst_reglasCatalogo.moc"
