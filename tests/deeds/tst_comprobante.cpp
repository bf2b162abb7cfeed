// Withholding certificates: the numbering, the issue that voids the deed's earlier ones, what
// is stored, and that a number once issued never comes back.

#include "ComprobanteRetencion.h"
#include "EntornoImpresion.h"
#include "InstalacionPrueba.h"
#include "Reloj.h"
#include "Report.h"
#include "Ventanas.h"
#include "frmReportes.h"

#include <QSqlQuery>
#include <QTest>

using ComprobanteRetencion::Datos;

namespace {

// The first five characters of a declaration number become the prefix of a new series: "20123" for
// this one, "27999" for OtraDJ below.
const QString NroDJ = QStringLiteral("20123456786090300");
const QString OtraDJ = QStringLiteral("27999888776100100");

// Runs a statement with positional values on the test installation's database and tells whether it
// succeeded.
bool Ejecutar(const QString &sql, const QVariantList &valores = {})
{
    return InstalacionPrueba::ejecutar(sql, valores);
}

// Stores deed row `id` of declaration `nro`, dated day 7 of March 2009, with deed number 100 + id.
// The header insert is ignored when the declaration already exists, so a second deed of the same
// declaration only adds its detail row.
void CrearEscritura(const QString &nro, int id)
{
    QVERIFY(Ejecutar(
        QStringLiteral(
            "insert or ignore into SEL_TB_UXA_CABDJ (SEDJ_NRO, SEDJ_ANIO, SEDJ_MES, SEDJ_SECUENCIA)"
            " values (?, 2009, 3, 0)"),
        { nro }));
    QVERIFY(Ejecutar(
        QStringLiteral(
            "insert into SEL_TB_UXA_DETDJ (SEDJ_NRO, SEDD_ID, SEDD_DIA, SEDD_ESCRITURA_NRO,"
            " SEDD_ESTADO, SEDD_ALCANZADO) values (?, ?, 7, ?, 'P', 'S')"),
        { nro, id, 100 + id }));
}

// Certificate data for one deed row. The total has three decimals so the stored amount shows its
// rounding, and the agent's name carries a quote that must reach the table as written.
Datos DatosDe(const QString &nro, int renglon)
{
    Datos d;
    d.nroDJ = nro;
    d.renglon = renglon;
    d.dia = 7;
    d.posicion = QStringLiteral("2009/03");
    d.totalImpuesto = 1234.556;
    d.agente = QStringLiteral("ESCRIBANIA O'BRIEN");
    return d;
}

// Issues the certificate and returns its number. On failure the test is marked failed with
// Emitir's message and an empty string comes back, so the caller's comparison fails as well.
QString Emitir(const QString &nro, int renglon)
{
    QString nuevo;
    QString error;
    if (!ComprobanteRetencion::Emitir(DatosDe(nro, renglon), nuevo, error))
        QTest::qFail(qPrintable(error), __FILE__, __LINE__);
    return nuevo;
}

// Reads the certificate with that number into a map of the columns checked here. The map stays
// empty when no such row exists, which is how a certificate removed with its deed is detected.
QVariantMap Comprobante(const QString &nroComprobante)
{
    QSqlQuery q(InstalacionPrueba::bd());
    q.prepare(QStringLiteral("select * from SEL_TB_UXA_COMP_RET where SCRT_NRO = ?"));
    q.addBindValue(nroComprobante);
    QVariantMap fila;
    if (q.exec() && q.next()) {
        for (const char *c : { "SEDJ_NRO", "SEDD_ID", "SCRT_ANULADO", "SCRT_MONTO_RETENIDO",
                 "SCRT_FECHA_RETENCION", "SCRT_FECHA_ESCRITURA", "SCRT_UXA_NOMBRE" })
            fila.insert(QString::fromLatin1(c), q.value(QString::fromLatin1(c)));
    }
    return fila;
}

// Returns the stored last-issued number. group_concat joins every matching row with '|', so a
// duplicated setting row would read as "a|b" and fail the comparisons; with no row it yields an
// empty string.
QString Parametro()
{
    QSqlQuery q(InstalacionPrueba::bd());
    q.exec(QStringLiteral("select group_concat(SPRM_VALOR, '|') from SEL_TB_PARAMETROS"
                          " where SPRM_NOMBRE = 'PRSE_ULTIMO_COMPROBANTE'"));
    return q.next() ? q.value(0).toString() : QString();
}

} // namespace

class tst_comprobante : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void siguienteNumero_data();
    void siguienteNumero();
    void mayor_data();
    void mayor();
    void primerComprobanteGuardaSusDatos();
    void segundaEmisionAnulaLaAnterior();
    void numeroNoVuelveTrasBorrarLaEscritura();
    void mayorDeLaTablaSobreElParametro();
    void sinFilaDeParametroLaCrea();
    void falloNoCambiaNada();
    void secuenciaAgotada();
    void emitirAbreElComprobante();

private:
    // Built afresh in init for each test and dropped in cleanup, so every test starts from the
    // same stored data.
    std::unique_ptr<EntornoImpresion> entorno;
    // Points at a member of entorno, so it is valid only between init and cleanup.
    DialogosGuionados *dialogos = nullptr;
};

void tst_comprobante::init()
{
    entorno = std::make_unique<EntornoImpresion>();
    // A failed setup stops the test here, before any certificate is issued.
    QVERIFY(entorno->listo());
    dialogos = &entorno->dialogos;
}

void tst_comprobante::cleanup()
{
    // Cleared first because it points into entorno, which the next line destroys.
    dialogos = nullptr;
    entorno.reset();
}

void tst_comprobante::siguienteNumero_data()
{
    QTest::addColumn<QString>("mayor");
    QTest::addColumn<QString>("nroDJ");
    QTest::addColumn<int>("anio");
    QTest::addColumn<QString>("esperado");
    // The format is "02-<prefix>-<year>-<five-digit sequence>". With no earlier number, the series
    // starts at 00001 under the prefix of the given declaration.
    QTest::newRow("tabla vacia") << QString() << QStringLiteral("20123456786090300") << 2009
                                 << QStringLiteral("02-20123-2009-00001");
    // Same year as the greatest number: its prefix is kept even though the declaration differs,
    // and 00041 is followed by 00042.
    QTest::newRow("siguiente del anio, prefijo del mayor")
        << QStringLiteral("02-20123-2009-00041") << QStringLiteral("27999888776100100") << 2009
        << QStringLiteral("02-20123-2009-00042");
    // A year later than the greatest number starts a new series at 00001 under the prefix of the
    // declaration being issued.
    QTest::newRow("anio nuevo reinicia con su prefijo")
        << QStringLiteral("02-20123-2009-00041") << QStringLiteral("27999888776100100") << 2010
        << QStringLiteral("02-27999-2010-00001");
    // When the greatest number belongs to a later year than the one asked, that series goes on:
    // 2011's 00007 is followed by 00008 although 2010 was asked.
    QTest::newRow("anio del mayor por delante sigue esa serie")
        << QStringLiteral("02-20123-2011-00007") << QStringLiteral("20123456786090300") << 2010
        << QStringLiteral("02-20123-2011-00008");
    // A 13-character declaration number still gives its first five characters, "00123".
    QTest::newRow("numero de DJ antiguo de 13") << QString() << QStringLiteral("0012309030100")
                                                << 2009 << QStringLiteral("02-00123-2009-00001");
    // 99999 is the last sequence a series reaches; the issue after it fails (see
    // secuenciaAgotada).
    QTest::newRow("ultimo de la serie") << QStringLiteral("02-20123-2009-99998") << NroDJ << 2009
                                        << QStringLiteral("02-20123-2009-99999");
}

void tst_comprobante::siguienteNumero()
{
    QFETCH(QString, mayor);
    QFETCH(QString, nroDJ);
    QFETCH(int, anio);
    QFETCH(QString, esperado);
    // An exhausted series yields no number; value_or turns that into "(agotada)" so the failed
    // comparison shows it.
    QCOMPARE(ComprobanteRetencion::SiguienteNumero(mayor, nroDJ, anio)
                 .value_or(QStringLiteral("(agotada)")),
        esperado);
}

void tst_comprobante::mayor_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("esperado");
    // An empty number loses to any number.
    QTest::newRow("vacio") << QString() << QStringLiteral("02-20123-2009-00001")
                           << QStringLiteral("02-20123-2009-00001");
    QTest::newRow("por secuencia")
        << QStringLiteral("02-20123-2009-00010") << QStringLiteral("02-20123-2009-00009")
        << QStringLiteral("02-20123-2009-00010");
    // By text "02-30000-2009-..." would win over "02-20123-2010-...".
    QTest::newRow("por anio, no por texto")
        << QStringLiteral("02-30000-2009-00050") << QStringLiteral("02-20123-2010-00002")
        << QStringLiteral("02-20123-2010-00002");
}

void tst_comprobante::mayor()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QString, esperado);
    // Both argument orders must give the same answer.
    QCOMPARE(ComprobanteRetencion::Mayor(a, b), esperado);
    QCOMPARE(ComprobanteRetencion::Mayor(b, a), esperado);
}

void tst_comprobante::primerComprobanteGuardaSusDatos()
{
    CrearEscritura(NroDJ, 1);
    QCOMPARE(Emitir(NroDJ, 1), QStringLiteral("02-20123-2009-00001"));
    const QVariantMap fila = Comprobante(QStringLiteral("02-20123-2009-00001"));
    QCOMPARE(fila.value("SEDJ_NRO").toString(), NroDJ);
    QCOMPARE(fila.value("SEDD_ID").toInt(), 1);
    QCOMPARE(fila.value("SCRT_ANULADO").toString(), QStringLiteral("N"));
    // The 1234.556 of DatosDe is stored rounded to two decimals.
    QCOMPARE(fila.value("SCRT_MONTO_RETENIDO").toDouble(), 1234.56);
    QCOMPARE(fila.value("SCRT_FECHA_RETENCION").toString(), QStringLiteral("2009-04-10"));
    // March 2009 and day 7, the values both the deed row and DatosDe carry.
    QCOMPARE(fila.value("SCRT_FECHA_ESCRITURA").toString(), QStringLiteral("2009-03-07"));
    QCOMPARE(fila.value("SCRT_UXA_NOMBRE").toString(), QStringLiteral("ESCRIBANIA O'BRIEN"));
    // Issuing also records the new number as the setting's last issued one.
    QCOMPARE(Parametro(), QStringLiteral("02-20123-2009-00001"));
}

void tst_comprobante::segundaEmisionAnulaLaAnterior()
{
    CrearEscritura(NroDJ, 1);
    CrearEscritura(NroDJ, 2);
    const QString primero = Emitir(NroDJ, 1);
    const QString otraEscritura = Emitir(NroDJ, 2);
    // Reissuing for deed 1 takes the next free number, 00003, instead of reusing the one it voids.
    const QString segundo = Emitir(NroDJ, 1);
    QCOMPARE(segundo, QStringLiteral("02-20123-2009-00003"));
    // Only deed 1's earlier certificate is voided; deed 2's stays valid.
    QCOMPARE(Comprobante(primero).value("SCRT_ANULADO").toString(), QStringLiteral("S"));
    QCOMPARE(Comprobante(segundo).value("SCRT_ANULADO").toString(), QStringLiteral("N"));
    QCOMPARE(Comprobante(otraEscritura).value("SCRT_ANULADO").toString(), QStringLiteral("N"));
}

// The certificates of a deleted deed go with it; their numbers are not issued again.
void tst_comprobante::numeroNoVuelveTrasBorrarLaEscritura()
{
    CrearEscritura(NroDJ, 1);
    CrearEscritura(NroDJ, 2);
    Emitir(NroDJ, 1);
    QCOMPARE(Emitir(NroDJ, 2), QStringLiteral("02-20123-2009-00002"));
    QVERIFY(Ejecutar(QStringLiteral("delete from SEL_TB_UXA_DETDJ where SEDD_ID = 2")));
    // Deleting deed 2 also removes its certificate.
    QVERIFY(Comprobante(QStringLiteral("02-20123-2009-00002")).isEmpty());
    // The next number is 00003: the setting still holds 00002, so the removed certificate's number
    // is not issued again.
    QCOMPARE(Emitir(NroDJ, 1), QStringLiteral("02-20123-2009-00003"));

    // Also when every certificate is gone, and into a new year.
    QVERIFY(Ejecutar(QStringLiteral("delete from SEL_TB_UXA_DETDJ")));
    CrearEscritura(OtraDJ, 1);
    // With no certificate left, the setting alone carries the series: OtraDJ continues 2009 under
    // prefix 20123 with 00004.
    QCOMPARE(Emitir(OtraDJ, 1), QStringLiteral("02-20123-2009-00004"));
    // Moving the clock into 2010 starts that year's series at 00001 under OtraDJ's prefix, 27999.
    Reloj::FijarHoy(QDate(2010, 1, 2));
    QCOMPARE(Emitir(OtraDJ, 1), QStringLiteral("02-27999-2010-00001"));
}

// Certificates the updater brought from an old installation may be later than the setting.
void tst_comprobante::mayorDeLaTablaSobreElParametro()
{
    CrearEscritura(NroDJ, 1);
    // The setting is at 00005 while the table holds 00041; the next number follows the greater of
    // the two, and the setting moves up to it.
    QVERIFY(
        Ejecutar(QStringLiteral("update SEL_TB_PARAMETROS set SPRM_VALOR = '02-20123-2009-00005'"
                                " where SPRM_NOMBRE = 'PRSE_ULTIMO_COMPROBANTE'")));
    QVERIFY(Ejecutar(
        QStringLiteral("insert into SEL_TB_UXA_COMP_RET (SCRT_NRO, SEDJ_NRO, SEDD_ID, SCRT_ANULADO)"
                       " values ('02-20123-2009-00041', ?, 1, 'N')"),
        { NroDJ }));
    QCOMPARE(Emitir(NroDJ, 1), QStringLiteral("02-20123-2009-00042"));
    QCOMPARE(Parametro(), QStringLiteral("02-20123-2009-00042"));
}

void tst_comprobante::sinFilaDeParametroLaCrea()
{
    CrearEscritura(NroDJ, 1);
    QVERIFY(Ejecutar(QStringLiteral(
        "delete from SEL_TB_PARAMETROS where SPRM_NOMBRE = 'PRSE_ULTIMO_COMPROBANTE'")));
    // Issuing creates the missing setting row; the second issue must update it rather than add
    // another, which Parametro would show joined with '|'.
    QCOMPARE(Emitir(NroDJ, 1), QStringLiteral("02-20123-2009-00001"));
    QCOMPARE(Parametro(), QStringLiteral("02-20123-2009-00001"));
    QCOMPARE(Emitir(NroDJ, 1), QStringLiteral("02-20123-2009-00002"));
    QCOMPARE(Parametro(), QStringLiteral("02-20123-2009-00002"));
}

// A deed that is not stored cannot hold a certificate: the deed's valid certificate and the
// setting stay as they were.
void tst_comprobante::falloNoCambiaNada()
{
    CrearEscritura(NroDJ, 1);
    const QString valido = Emitir(NroDJ, 1);
    QString nuevo;
    QString error;
    Datos d = DatosDe(NroDJ, 1);
    d.nroDJ = OtraDJ; // no such declaration
    // The issue fails because the declaration has no stored deed.
    QVERIFY(!ComprobanteRetencion::Emitir(d, nuevo, error));
    QVERIFY2(error.startsWith(QStringLiteral("Error ")), qPrintable(error));
    QVERIFY(nuevo.isEmpty());
    // The failed issue voids nothing and leaves the setting at the valid number.
    QCOMPARE(Comprobante(valido).value("SCRT_ANULADO").toString(), QStringLiteral("N"));
    QCOMPARE(Parametro(), valido);
}

void tst_comprobante::secuenciaAgotada()
{
    CrearEscritura(NroDJ, 1);
    // The setting holds the last sequence of the 2009 series, so no number is left for the next
    // issue.
    QVERIFY(
        Ejecutar(QStringLiteral("update SEL_TB_PARAMETROS set SPRM_VALOR = '02-20123-2009-99999'"
                                " where SPRM_NOMBRE = 'PRSE_ULTIMO_COMPROBANTE'")));
    // EmitirEImprimir reports the failure in exactly one message, titled with the caption passed
    // in, and writes no certificate.
    QVERIFY(!ComprobanteRetencion::EmitirEImprimir(DatosDe(NroDJ, 1), QStringLiteral("Detalle")));
    QCOMPARE(dialogos->mensajes.size(), 1);
    QCOMPARE(dialogos->ultimo().titulo, QStringLiteral("Detalle"));
    QVERIFY2(dialogos->ultimo().texto.startsWith(QStringLiteral("Se agotó la numeración")),
        qPrintable(dialogos->ultimo().texto));
    QSqlQuery q(InstalacionPrueba::bd());
    QVERIFY(q.exec(QStringLiteral("select count(*) from SEL_TB_UXA_COMP_RET")) && q.next());
    QCOMPARE(q.value(0).toInt(), 0);
}

void tst_comprobante::emitirAbreElComprobante()
{
    CrearEscritura(NroDJ, 1);
    // Gives deed 1 a party before the certificate is issued and printed.
    QVERIFY(Ejecutar(
        QStringLiteral("insert into SEL_TB_UXA_INS_PARTES (SPIN_ID, SEDJ_NRO, SEDD_ID, GTDC_ID,"
                       " SPIN_NRODOC, SPIN_RSOCIAL, SPIN_NACIONALIDAD) values (1, ?, 1, '96', "
                       "'123', 'PEREZ JUAN', 'A')"),
        { NroDJ }));
    // On success EmitirEImprimir returns the new number and shows no message.
    QCOMPARE(ComprobanteRetencion::EmitirEImprimir(DatosDe(NroDJ, 1), QStringLiteral("Detalle"))
                 .value_or(QString()),
        QStringLiteral("02-20123-2009-00001"));
    QVERIFY(dialogos->mensajes.isEmpty());
    // The report viewer is left open and visible, titled for the certificate, with one data row
    // carrying the new number.
    frmReportes *visor = Ventanas::Abierta<frmReportes>();
    QVERIFY(visor && visor->isVisible());
    QCOMPARE(visor->windowTitle(), QStringLiteral("Comprobante de retención"));
    QCOMPARE(visor->Reporte()->data().count(), 1);
    QCOMPARE(visor->Reporte()->data().value(0, QStringLiteral("SCRT_NRO")).toString(),
        QStringLiteral("02-20123-2009-00001"));
}

QTEST_MAIN(tst_comprobante)
#include "tst_comprobante.moc"
