// The declaration number, its position, the due date, the next rectification and the
// Spanish order of names.

#include "ColacionEspanol.h"
#include "NumeroDJ.h"

#include <QTest>

#include <algorithm>

// Checks NumeroDJ, which builds and reads declaration numbers made of the agent's CUIT, a
// two-digit year, a two-digit month and a two-digit sequence, 0 for the original, alongside a
// 13-character form that carries a four-digit year. A number built by Armar can be cut back to its
// position, raised to the next rectification, restored with lost leading zeros for display, or
// turned into the question shown before rectifying again. The period also gives the due date, and
// CompararEspanol orders names the Spanish way. All tests are plain computations that need no
// application object.
class tst_numeroDJ : public QObject
{
    Q_OBJECT

private slots:
    void armar_data();
    void armar();
    void vencimiento_data();
    void vencimiento();
    void posicion_data();
    void posicion();
    void siguienteRectificativa_data();
    void siguienteRectificativa();
    void mostrar_data();
    void mostrar();
    void preguntaRectificar_data();
    void preguntaRectificar();
    void ordenEspanol();
};

void tst_numeroDJ::armar_data()
{
    QTest::addColumn<QString>("cuit");
    QTest::addColumn<QString>("anio");
    QTest::addColumn<int>("mes");
    QTest::addColumn<int>("secuencia");
    QTest::addColumn<QString>("numero"); // empty: refused

    QTest::newRow("original") << "20123456789"
                              << "2008" << 7 << 0 << "20123456789080700";
    QTest::newRow("rectificativa 3") << "20123456789"
                                     << "2008" << 7 << 3 << "20123456789080703";
    QTest::newRow("once") << "20123456789"
                          << "2010" << 12 << 11 << "20123456789101211";
    // Periods before June 2006 are refused: 2006/5 gives nothing and 2006/6 is the first accepted.
    QTest::newRow("2006/5 rechazado") << "20123456789"
                                      << "2006" << 5 << 0 << "";
    QTest::newRow("2006/6 aceptado") << "20123456789"
                                     << "2006" << 6 << 0 << "20123456789060600";
    // The year must have four characters; a partial or empty year gives nothing.
    QTest::newRow("año a medio escribir") << "20123456789"
                                          << "200" << 7 << 0 << "";
    QTest::newRow("año vacío") << "20123456789"
                               << "" << 7 << 0 << "";
    // With no CUIT the number is only the six-digit tail: 2008, 1, 0 gives 080100.
    QTest::newRow("sin agente") << ""
                                << "2008" << 1 << 0 << "080100";
}

void tst_numeroDJ::armar()
{
    QFETCH(QString, cuit);
    QFETCH(QString, anio);
    QFETCH(int, mes);
    QFETCH(int, secuencia);
    QFETCH(QString, numero);
    const std::optional<QString> armado = NumeroDJ::Armar(cuit, anio, mes, secuencia);
    QCOMPARE(armado.value_or(QString()), numero);
}

void tst_numeroDJ::vencimiento_data()
{
    QTest::addColumn<int>("anio");
    QTest::addColumn<int>("mes");
    QTest::addColumn<QDate>("vence");
    // Due on the 15th of the following month, moved to Monday when that day falls on a weekend: 15
    // February 2009 is a Sunday, so 16; 15 November 2008 is a Saturday, so 17. December rolls into
    // January of the next year.
    QTest::newRow("diciembre: jueves del año siguiente") << 2008 << 12 << QDate(2009, 1, 15);
    QTest::newRow("domingo pasa al 16") << 2009 << 1 << QDate(2009, 2, 16);
    QTest::newRow("sábado pasa al 17") << 2008 << 10 << QDate(2008, 11, 17);
}

void tst_numeroDJ::vencimiento()
{
    QFETCH(int, anio);
    QFETCH(int, mes);
    QFETCH(QDate, vence);
    QCOMPARE(NumeroDJ::Vencimiento(anio, mes), vence);
}

void tst_numeroDJ::posicion_data()
{
    QTest::addColumn<QString>("nro");
    QTest::addColumn<QString>("posicion");
    // The position is the number without its two sequence digits: 17 characters give 15, 13 give
    // 11, and any other length gives nothing.
    QTest::newRow("17") << "20123456789080703"
                        << "201234567890807";
    QTest::newRow("13") << "0012320060701"
                        << "00123200607";
    QTest::newRow("otro largo") << "123"
                                << "";
}

void tst_numeroDJ::posicion()
{
    QFETCH(QString, nro);
    QFETCH(QString, posicion);
    QCOMPARE(NumeroDJ::Posicion(nro).value_or(QString()), posicion);
}

void tst_numeroDJ::siguienteRectificativa_data()
{
    QTest::addColumn<QString>("nro");
    QTest::addColumn<QString>("siguiente");
    QTest::addColumn<int>("secuencia");
    QTest::newRow("de la original") << "20123456789080700"
                                    << "20123456789080701" << 1;
    QTest::newRow("de la primera") << "20123456789080701"
                                   << "20123456789080702" << 2;
    QTest::newRow("la undécima") << "20123456789080710"
                                 << "20123456789080711" << 11;
    // The 13-character form keeps its length; only the last two digits change.
    QTest::newRow("13 sigue en 13") << "0012320060701"
                                    << "0012320060702" << 2;
    // Sequence 99 has no two-digit successor, and a length with no known position has none either.
    QTest::newRow("99 no tiene siguiente") << "20123456789080799"
                                           << "" << 0;
    QTest::newRow("largo sin posición") << "201234"
                                        << "" << 0;
}

void tst_numeroDJ::siguienteRectificativa()
{
    QFETCH(QString, nro);
    QFETCH(QString, siguiente);
    QFETCH(int, secuencia);
    const std::optional<NumeroDJ::Siguiente> s = NumeroDJ::SiguienteRectificativa(nro);
    QCOMPARE(s ? s->nro : QString(), siguiente);
    QCOMPARE(s ? s->secuencia : 0, secuencia);
}

void tst_numeroDJ::mostrar_data()
{
    QTest::addColumn<QString>("guardado");
    QTest::addColumn<QString>("mostrado");
    QTest::newRow("17 tal cual") << "20123456789080700"
                                 << "20123456789080700";
    QTest::newRow("13 con sus ceros") << "0012320060701"
                                      << "0012320060701";
    // An 11-character stored number is taken as a 13-character one that lost its two leading
    // zeros.
    QTest::newRow("ceros perdidos") << "12320060701"
                                    << "0012320060701";
    // A double would have turned the last digits of a 17-digit number into others.
    QTest::newRow("17 sin redondeo") << "27999999999991299"
                                     << "27999999999991299";
}

void tst_numeroDJ::mostrar()
{
    QFETCH(QString, guardado);
    QFETCH(QString, mostrado);
    QCOMPARE(NumeroDJ::Mostrar(guardado), mostrado);
}

void tst_numeroDJ::preguntaRectificar_data()
{
    QTest::addColumn<QString>("nro");
    QTest::addColumn<QString>("pregunta");
    // The original is called Original in the first part but Rectificativa 00 in the second.
    // 17-character numbers show the year with two digits, 13-character ones with four.
    QTest::newRow("original") << "20123456789080700"
                              << "La DJ  Original para la posicion 07/08 ya fue rectificada\n"
                                 "Desea emitir una nueva rectificativa de la DJ Rectificativa 00 ?";
    QTest::newRow("rectificativa") << "20123456789080702"
                                   << "La DJ  Rectificativa 02 para la posicion 07/08 ya fue "
                                      "rectificada\nDesea emitir una nueva rectificativa de la DJ "
                                      "Rectificativa 02 ?";
    QTest::newRow("13 con año de cuatro cifras")
        << "0012320060701"
        << "La DJ  Rectificativa 01 para la posicion 07/2006 ya fue rectificada\n"
           "Desea emitir una nueva rectificativa de la DJ Rectificativa 01 ?";
}

void tst_numeroDJ::preguntaRectificar()
{
    QFETCH(QString, nro);
    QFETCH(QString, pregunta);
    QCOMPARE(NumeroDJ::PreguntaRectificar(nro), pregunta);
}

void tst_numeroDJ::ordenEspanol()
{
    QStringList nombres = { "Ñandú", "Zapata", "ortiz", "Nuñez", "Álvarez", "Abel", "nunez",
        "Oscar", "Ávila", "10 de Mayo", "ana" };
    std::sort(nombres.begin(), nombres.end(),
        [](const QString &a, const QString &b) { return CompararEspanol(a, b) < 0; });
    // Digits sort before letters, case and accents on vowels are ignored, and Ñ is a letter of its
    // own after N: nunez, Nuñez, then Ñandú before ortiz.
    const QStringList esperado = { "10 de Mayo", "Abel", "Álvarez", "ana", "Ávila", "nunez",
        "Nuñez", "Ñandú", "ortiz", "Oscar", "Zapata" };
    QCOMPARE(nombres, esperado);
}

QTEST_APPLESS_MAIN(tst_numeroDJ)
#include "tst_numeroDJ.moc"
