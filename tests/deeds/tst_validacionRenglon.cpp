// The checks of a deed row on plain values: its own fields against the declaration's period,
// and how its number, folio and day fit among the declaration's other deeds.

#include "ValidacionRenglon.h"

#include <QTest>

using namespace ValidacionRenglon;

// Lets Campo and Escritura be held in QTest data columns and fetched with QFETCH.
Q_DECLARE_METATYPE(ValidacionRenglon::Campo)
Q_DECLARE_METATYPE(ValidacionRenglon::Escritura)

namespace {

// Baseline that passes every check: deed 10, folio 50, day 3 of February 2008 with a state chosen.
Campos Valido()
{
    Campos c;
    c.nroEscritura = QStringLiteral("10");
    c.folio = QStringLiteral("50");
    c.diaVacio = false;
    c.dia = 3;
    c.estadoElegido = true;
    c.anio = 2008;
    c.mes = 2;
    return c;
}

// Arguments follow the order of Escritura's members: id, number, folio, day, state; the state
// defaults to "P".
Escritura Fila(qint32 id, qint64 nro, qint64 folio, qint64 dia, const char *estado = "P")
{
    return { id, nro, folio, dia, QString::fromLatin1(estado) };
}

} // namespace

class tst_validacionRenglon : public QObject
{
    Q_OBJECT

private slots:
    void campos_data();
    void campos();
    void solapamiento_data();
    void solapamiento();
    void mensajesDeSolapamiento();
    void preguntaIncompleta_data();
    void preguntaIncompleta();
};

void tst_validacionRenglon::campos_data()
{
    QTest::addColumn<QString>("nro");
    QTest::addColumn<QString>("folio");
    QTest::addColumn<bool>("diaVacio");
    QTest::addColumn<double>("dia");
    QTest::addColumn<int>("anio");
    QTest::addColumn<int>("mes");
    QTest::addColumn<bool>("estado");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<Campo>("campo");

    // An empty message means the row must pass; the expected campo is then never compared.
    const QString ok;
    const QString diaInvalido = QStringLiteral("El día ingresado no es válido");
    QTest::newRow("valido") << "10"
                            << "50" << false << 3.0 << 2008 << 2 << true << ok
                            << Campo::txtNroEscritura;
    // February 2008 has 29 days but February 2009 only 28, so the same day 29 passes in one row
    // and fails in the next.
    QTest::newRow("29/02 bisiesto")
        << "10"
        << "50" << false << 29.0 << 2008 << 2 << true << ok << Campo::nroDia;
    QTest::newRow("29/02 comun") << "10"
                                 << "50" << false << 29.0 << 2009 << 2 << true << diaInvalido
                                 << Campo::nroDia;
    QTest::newRow("31 en diciembre")
        << "10"
        << "50" << false << 31.0 << 2009 << 12 << true << ok << Campo::nroDia;
    QTest::newRow("31 en noviembre")
        << "10"
        << "50" << false << 31.0 << 2009 << 11 << true << diaInvalido << Campo::nroDia;
    // With year and month both 0 there is no period, so even day 1 is rejected.
    QTest::newRow("sin periodo") << "10"
                                 << "50" << false << 1.0 << 0 << 0 << true << diaInvalido
                                 << Campo::nroDia;
    // Number, folio, day and state are all missing, yet the message names the number: it is
    // checked first.
    QTest::newRow("sin numero") << ""
                                << "" << true << 0.0 << 2008 << 2 << false
                                << "Ingrese el Nº Escritura" << Campo::txtNroEscritura;
    // Folio and day both missing gives the folio message, so folio comes before day.
    QTest::newRow("sin folio") << "10"
                               << "" << true << 0.0 << 2008 << 2 << true << "Ingrese el Folio"
                               << Campo::txtFolio;
    QTest::newRow("sin dia") << "10"
                             << "50" << true << 0.0 << 2008 << 2 << true << "Ingrese el día"
                             << Campo::nroDia;
    // A day of 0 that is not empty gets the same message as an empty day.
    QTest::newRow("dia cero") << "10"
                              << "50" << false << 0.0 << 2008 << 2 << true << "Ingrese el día"
                              << Campo::nroDia;
    QTest::newRow("sin estado") << "10"
                                << "50" << false << 3.0 << 2008 << 2 << false
                                << "Indique el estado de la escritura" << Campo::cboDET_Estado;
    // The largest whole number the database's 32-bit columns take, and one more.
    QTest::newRow("numero maximo")
        << "2147483647"
        << "2147483647" << false << 3.0 << 2008 << 2 << true << ok << Campo::txtNroEscritura;
    // 2147483648 is one more than the 32-bit maximum of the row above, so the number field is the
    // one blamed.
    QTest::newRow("numero demasiado grande") << "2147483648"
                                             << "50" << false << 3.0 << 2008 << 2 << true
                                             << NumeroDemasiadoGrande << Campo::txtNroEscritura;
    // The folio has the same limit; 9999999999 is reported on txtFolio.
    QTest::newRow("folio demasiado grande") << "10"
                                            << "9999999999" << false << 3.0 << 2008 << 2 << true
                                            << NumeroDemasiadoGrande << Campo::txtFolio;
}

void tst_validacionRenglon::campos()
{
    QFETCH(QString, nro);
    QFETCH(QString, folio);
    QFETCH(bool, diaVacio);
    QFETCH(double, dia);
    QFETCH(int, anio);
    QFETCH(int, mes);
    QFETCH(bool, estado);
    QFETCH(QString, mensaje);
    QFETCH(Campo, campo);

    // Every field set below comes from the row, so the baseline only supplies what the rows leave
    // out.
    Campos c = Valido();
    c.nroEscritura = nro;
    c.folio = folio;
    c.diaVacio = diaVacio;
    c.dia = dia;
    c.anio = anio;
    c.mes = mes;
    c.estadoElegido = estado;
    const std::optional<Fallo> fallo = ValidarCampos(c);
    QCOMPARE(fallo.has_value(), !mensaje.isEmpty());
    if (fallo) {
        QCOMPARE(fallo->mensaje, mensaje);
        QCOMPARE(fallo->campo, campo);
    }
}

void tst_validacionRenglon::solapamiento_data()
{
    QTest::addColumn<QList<Escritura>>("escrituras");
    QTest::addColumn<qint64>("nro");
    QTest::addColumn<qint64>("folio");
    QTest::addColumn<qint64>("dia");
    QTest::addColumn<int>("propio");
    // -1: no conflict; else the kind, and the deed number found.
    QTest::addColumn<int>("tipo");
    QTest::addColumn<qint64>("hallada");

    // Encodes the enum as int so the column can hold "no conflict" too.
    const int sin = -1;
    const int numero = int(Conflicto::Numero);
    const int folio = int(Conflicto::Folio);
    const int dia = int(Conflicto::Dia);
    // The stored deed's folio 50 is below 70 and its day 3 below 9, so only the number clashes.
    QTest::newRow("mismo numero") << QList { Fila(1, 10, 50, 3) } << 10LL << 70LL << 9LL << -1
                                  << numero << 10LL;
    QTest::newRow("folio ya usado por una anterior")
        << QList { Fila(1, 8, 50, 3) } << 10LL << 50LL << 9LL << -1 << folio << 8LL;
    // Stored deed 8 is on day 5 and the new deed 10 on day 3; folio 60 is above 50, so only the
    // day clashes.
    QTest::newRow("dia anterior al de una anterior")
        << QList { Fila(1, 8, 50, 5) } << 10LL << 60LL << 3LL << -1 << dia << 8LL;
    QTest::newRow("mismo dia que una anterior")
        << QList { Fila(1, 8, 50, 5) } << 10LL << 60LL << 5LL << -1 << sin << 0LL;
    // Deed 8 comes after the new deed 5, so its higher day 9 is no conflict, and neither is its
    // folio 40.
    QTest::newRow("las posteriores no cuentan")
        << QList { Fila(1, 8, 40, 9) } << 5LL << 60LL << 3LL << -1 << sin << 0LL;
    // New folio 60 lies at or below the folios of both earlier deeds, 70 and 80; deed 6 is the one
    // reported.
    QTest::newRow("la menor primero") << QList { Fila(1, 6, 70, 1), Fila(2, 8, 80, 1) } << 10LL
                                      << 60LL << 3LL << -1 << folio << 6LL;
    // Row 4 is the one being edited, so sharing number, folio and day with it is no conflict.
    QTest::newRow("el renglon editado no choca consigo")
        << QList { Fila(4, 10, 50, 3) } << 10LL << 50LL << 3LL << 4 << sin << 0LL;
    // Row 5 also has number 10, and being another row it still clashes while row 4 is edited.
    QTest::newRow("otro renglon con el mismo numero")
        << QList { Fila(4, 10, 50, 3), Fila(5, 10, 51, 3) } << 10LL << 50LL << 3LL << 4 << numero
        << 10LL;
}

void tst_validacionRenglon::solapamiento()
{
    QFETCH(QList<Escritura>, escrituras);
    QFETCH(qint64, nro);
    QFETCH(qint64, folio);
    QFETCH(qint64, dia);
    QFETCH(int, propio);
    QFETCH(int, tipo);
    QFETCH(qint64, hallada);

    // A negative propio becomes nullopt, meaning a new row with nothing to exclude.
    const std::optional<Solapamiento> s = BuscarSolapamiento(
        escrituras, nro, folio, dia, propio >= 0 ? std::optional<qint32>(propio) : std::nullopt);
    QCOMPARE(s.has_value(), tipo >= 0);
    if (s) {
        QCOMPARE(int(s->tipo), tipo);
        QCOMPARE(s->escritura.nro, hallada);
    }
}

void tst_validacionRenglon::mensajesDeSolapamiento()
{
    // Lines are joined with \r\n; a folio clash offers an ERROSE for the folio, a number clash one
    // for the deed.
    QCOMPARE(PreguntaDuplicado({ Conflicto::Folio, Fila(1, 8, 50, 5) }),
        QStringLiteral("Atención: Se solapa el Nº Folio\r\nExiste una escritura Nº 8 con folio 50 "
                       "del dia 5\r\n\r\nDesea cargar un ERROSE para el folio 50?"));
    QCOMPARE(PreguntaDuplicado({ Conflicto::Numero, Fila(1, 10, 50, 5) }),
        QStringLiteral("Atención: Se solapa el Nº Escritura\r\nExiste una escritura Nº 10 con "
                       "folio 50 del dia 5\r\n\r\nDesea cargar un ERROSE para la escritura 10?"));
    // The day notice asks nothing and ends on an empty line.
    QCOMPARE(AvisoDiaSolapado(Fila(1, 8, 50, 5)),
        QStringLiteral("Atención: El día se solapa con una escritura anterior\r\nExiste una "
                       "escritura Nº 8 Folio 50 del día 5\r\n\r\n"));
}

void tst_validacionRenglon::preguntaIncompleta_data()
{
    QTest::addColumn<bool>("operacion");
    QTest::addColumn<bool>("testimonio");
    QTest::addColumn<QString>("falta");

    // When both parts are missing they are joined with " y ".
    QTest::newRow("las dos") << true << true
                             << "la operacion del instrumento y el archivo del testimonio";
    QTest::newRow("la operacion") << true << false << "la operacion del instrumento";
    QTest::newRow("el testimonio") << false << true << "el archivo del testimonio";
}

void tst_validacionRenglon::preguntaIncompleta()
{
    QFETCH(bool, operacion);
    QFETCH(bool, testimonio);
    QFETCH(QString, falta);
    QCOMPARE(PreguntaIncompleta(operacion, testimonio),
        QStringLiteral("La escritura está incompleta, falta ingresar ") + falta
            + QStringLiteral("\r\n¿Desea completarla mas tarde?"));
}

// No QApplication is created: these checks run on plain values with no widgets.
QTEST_APPLESS_MAIN(tst_validacionRenglon)
#include "tst_validacionRenglon.moc"
