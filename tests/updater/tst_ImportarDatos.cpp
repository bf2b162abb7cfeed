// The data migration from each old schema into the new database: what every table holds
// afterwards, the log, the value rules, and the rows it cannot carry.

#include "BasesAntiguas.h"
#include "EscenarioMigracion.h"
#include "ImportarDatos.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTest>

using BasesAntiguas::BaseAntigua;
using BasesAntiguas::Esquema;

// Needed so these types can be data columns and fetched with QFETCH.
Q_DECLARE_METATYPE(Esquema)
Q_DECLARE_METATYPE(std::optional<QVariant>)

namespace {

// SHA-256 of the whole file, used to prove the migration leaves the old database byte-for-byte
// unchanged; an unreadable file gives an empty array.
QByteArray huella(const QString &ruta)
{
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(archivo.readAll(), QCryptographicHash::Sha256);
}

// The declaration number that the helpers and the small data set use.
const QString Dj1 = QStringLiteral("00101-2006-07-001");

// A header and a deed row of Dj1 in an old database, for rows that hang from them.
QVariantMap cabeceraMinima(const QString &nro = Dj1)
{
    // Year 2006 and month 7 match the period written in the number, and the row belongs to agent
    // 101.
    return { { "SEDJ_NRO", nro }, { "SEDJ_ANIO", 2006 }, { "SEDJ_MES", 7 }, { "SUXA_NRO", 101 } };
}
QVariantMap renglonMinimo(const QString &nro = Dj1, int id = 1)
{
    // Both flags are already upper case, so no value rule changes them.
    return { { "SEDJ_NRO", nro }, { "SEDD_ID", id }, { "SEDD_ESTADO", "P" },
        { "SEDD_ALCANZADO", "S" } };
}

// What the small data set of BasesAntiguas becomes in the new database, whatever the version.
const QStringList PadronEsperado {
    "101|12|'O''BRIEN JUAN'|20123456786|''|'5000'|''|7|NULL|'D''ANGELO ANA'|27111111112|NULL|NULL",
};
// The second operation names subconcept 9999001, absent from the new catalog; it is still carried,
// matching the warning in lineasEsperadas.
const QStringList OperacionesEsperadas {
    "'00101-2006-07-001'|1|1|4183001|10000.0|0.0|0.0|1.5|150.0|0.0|0.0|150.0|150.5|''|0.5|'N'|0.0|"
    "0|''|0.0|0.0|'4183'|NULL|NULL",
    "'00101-2006-07-001'|1|3|9999001|10000.0|0.0|0.0|1.5|150.0|0.0|0.0|150.0|150.5|''|0.5|'N'|0.0|"
    "0|''|0.0|0.0|'4183'|' NULL'|NULL",
};
// Contractual values: the same for every schema.
const QStringList ValoresEsperados {
    "'00101-2006-07-001'|1|1|1|10000.0|0.0|''|1.0|9999.99",
};
// The second role is 9999001, carried despite its catalog warning, and its last column keeps the
// text 'NULL' as text.
const QStringList RolesEsperados {
    "'00101-2006-07-001'|1|1|1|4183001|NULL",
    "'00101-2006-07-001'|1|3|2|9999001|'NULL'",
};
// Deposit slip: the same for every schema, in the new table's column order.
const QStringList BoletasEsperadas {
    "1|'20200101-2006-07-00101'|'2006-08-01'|'2006-08-15'|'00101'|'O''BRIEN JUAN'|"
    "'00101-2006-07-001'|'2006/07'|2|'BANCO'|'123'|150.5|0.0|0.0|'RES 1/06'|150.5|-1|''|1|150.5|"
    "''|NULL|0.0|NULL|NULL|0.0|1|'202001012006070010115050'",
};

// The header's columns after the state and before the agent's copy differ by version only in
// the state and the due date.
QString cabecera(const char *nro, int mes, int estado, double total, const char *vence)
{
    // Fields in order: number, 2006, month, 1, state, NULL, total with one decimal, due date.
    // cabecera("00101-2006-10-001", 10, 0, 0, "2006-10-16") starts
    // "'00101-2006-10-001'|2006|10|1|0|NULL|0.0|'2006-10-16'|101|…".
    return QStringLiteral("'%1'|2006|%2|1|%3|NULL|%4|'%5'|101|'O''BRIEN JUAN'|20123456786|"
                          "'SAN MARTIN 1'|NULL|NULL|7|' '|NULL|NULL|27222222223|NULL|0.0|NULL|NULL")
        .arg(QLatin1String(nro))
        .arg(mes)
        .arg(estado)
        .arg(QString::number(total, 'f', 1), QLatin1String(vence));
}

// One count line per table in migration order, the two catalog warnings after their tables, and
// the last-certificate line at the end. One testimony uses the singular; 0 reads "se importaron 0
// registros".
QStringList lineasEsperadas(int testimonios)
{
    return {
        "Padron Agentes de Retención: se importó 1 registro",
        "Cabecera DJ: se importaron 2 registros",
        "Renglones DJ: se importaron 3 registros",
        "Inmuebles: se importó 1 registro",
        "Partes: se importaron 2 registros",
        "Operaciones: se importaron 2 registros",
        "Operaciones: el subconcepto 9999001 no está en el catálogo nuevo "
        "(SEDJ_NRO=00101-2006-07-001, "
        "SEDD_ID=1, SEDO_ID=3); se importó igual",
        "Valores contractuales: se importó 1 registro",
        "Roles de las partes: se importaron 2 registros",
        "Roles de las partes: el rol 9999001 no está en el catálogo nuevo "
        "(SEDJ_NRO=00101-2006-07-001, "
        "SEDD_ID=1, SEDO_ID=3, SPIN_ID=2); se importó igual",
        "Boletas de depósito: se importó 1 registro",
        "Comprobantes de retención: se importaron 2 registros",
        testimonios == 1
            ? QStringLiteral("Testimonios: se importó 1 registro")
            : QStringLiteral("Testimonios: se importaron %1 registros").arg(testimonios),
        "Último comprobante de retención emitido: 02-00101-2006-00002",
    };
}

// An old database of one schema, the version text its setting holds, in the scene.
void crearVieja(const EscenarioMigracion &escenario, Esquema esquema,
    const std::function<void(BaseAntigua &)> &llenar)
{
    // The version setting holds "x"; each test passes the version to use to `migrar`. The file is
    // closed when this function returns, before any migration.
    BaseAntigua vieja(escenario.vieja(), esquema, QVariant(QStringLiteral("x")));
    QVERIFY(vieja.valida());
    // A failing QVERIFY inside `llenar` returns only from the lambda, and one here only from
    // crearVieja; the calling test goes on and fails at its later checks.
    llenar(vieja);
}

} // namespace

// QTest runs each slot in turn, feeding a slot from the `_data` slot of the same name with `_data`
// added, once per row.
class tst_ImportarDatos : public QObject
{
    Q_OBJECT

private slots:
    void versiones_data();
    void versiones();
    void fechaVencimiento_data();
    void fechaVencimiento();

    void reglas_data();
    void reglas();

    void huerfanos();
    void ultimoComprobante_data();
    void ultimoComprobante();
    void ultimoComprobantePorAnio_data();
    void ultimoComprobantePorAnio();
    void rechazados();
    void motivoDelRechazo_data();
    void motivoDelRechazo();
    void tablaVacia();
    void cuarentaMilFilas();

    void columnaFaltante_data();
    void columnaFaltante();
    void periodoInvalido_data();
    void periodoInvalido();
};

// One row per old version text, paired with the schema that version had; expected dumps differ by
// schema in the header state and due date, the deed-row columns added over time, and the property,
// part, certificate and testimony columns.
void tst_ImportarDatos::versiones_data()
{
    QTest::addColumn<Esquema>("esquema");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QStringList>("cabeceras");
    QTest::addColumn<QStringList>("renglones");
    QTest::addColumn<QStringList>("inmuebles");
    QTest::addColumn<QStringList>("partes");
    QTest::addColumn<QStringList>("comprobantes");
    QTest::addColumn<QStringList>("testimonios");

    // The first schema had no state: every header is normal. The due dates are computed
    // from the period itself, 15 July 2006 a Saturday and 15 October 2006 a Sunday.
    const QStringList cabecerasComputadas100 {
        cabecera("00101-2006-07-001", 7, 0, 150.5, "2006-07-17"),
        cabecera("00101-2006-10-001", 10, 0, 0, "2006-10-16"),
    };
    // From 2.0.0 on, the stored state is carried: the July header is 1 and the October one 0.
    const QStringList cabecerasComputadas {
        cabecera("00101-2006-07-001", 7, 1, 150.5, "2006-07-17"),
        cabecera("00101-2006-10-001", 10, 0, 0, "2006-10-16"),
    };
    // From 2.1.0 on, the due date stored in the old header is copied rather than computed:
    // 2006-08-15 and 2006-11-15 instead of 2006-07-17 and 2006-10-16.
    const QStringList cabecerasCopiadas {
        cabecera("00101-2006-07-001", 7, 1, 150.5, "2006-08-15"),
        cabecera("00101-2006-10-001", 10, 0, 0, "2006-11-15"),
    };
    const QStringList renglones100 {
        "'00101-2006-07-001'|1|3|45|10|150.5|''|0.0|'P'|'S'|NULL|NULL|NULL|NULL",
        "'00101-2006-07-001'|2|3|45|10|150.5|''|0.0|'N'|'S'|NULL|NULL|NULL|NULL",
        "'00101-2006-10-001'|1|3|45|10|150.5|'Libro 2'|0.0|'P'|'S'|NULL|NULL|NULL|NULL",
    };
    const QStringList renglones200 {
        "'00101-2006-07-001'|1|3|45|10|150.5|''|0.0|'P'|'S'|NULL|NULL|NULL|NULL",
        "'00101-2006-07-001'|2|3|45|10|150.5|''|0.0|'E'|'N'|NULL|NULL|NULL|NULL",
        "'00101-2006-10-001'|1|3|45|10|150.5|'Libro 2'|0.0|'P'|'S'|NULL|NULL|NULL|NULL",
    };
    const QStringList renglones2x {
        "'00101-2006-07-001'|1|3|45|10|150.5|''|0.0|'P'|'S'|3|''|'T45.txt'|NULL",
        "'00101-2006-07-001'|2|3|45|10|150.5|''|0.0|'E'|'N'|NULL|NULL|NULL|NULL",
        "'00101-2006-10-001'|1|3|45|10|150.5|'Libro 2'|0.0|'P'|'S'|3|''|'T45.txt'|NULL",
    };
    const QStringList renglonesActuales {
        "'00101-2006-07-001'|1|3|45|10|150.5|''|0.0|'P'|'S'|3|''|'T45.txt'|12",
        "'00101-2006-07-001'|2|3|45|10|150.5|''|0.0|'E'|'N'|NULL|NULL|NULL|NULL",
        "'00101-2006-10-001'|1|3|45|10|150.5|'Libro 2'|0.0|'P'|'S'|3|''|'T45.txt'|12",
    };
    const QStringList inmueblesAntiguos {
        "'00101-2006-07-001'|1|1|''|NULL|NULL|'L''1'|'NULL "
        "'|NULL|NULL|NULL|NULL|NULL|NULL|'Centro'|"
        "NULL|'CAPITAL'|'NULL'|1|NULL|NULL|NULL|'E'|NULL|NULL|NULL|NULL|NULL",
    };
    const QStringList inmuebles2x {
        "'00101-2006-07-001'|1|1|''|NULL|NULL|'L''1'|'NULL "
        "'|NULL|'C'|NULL|NULL|'MITRE'|NULL|'Centro'|"
        "NULL|'CAPITAL'|'NULL'|1|NULL|'F'|NULL|'E'|NULL|NULL|NULL|NULL|NULL",
    };
    // The newest schema links the property to its operation.
    const QStringList inmueblesActuales {
        "'00101-2006-07-001'|1|1|''|NULL|NULL|'L''1'|'NULL "
        "'|NULL|'C'|NULL|NULL|'MITRE'|NULL|'Centro'|"
        "NULL|'CAPITAL'|'NULL'|1|NULL|'F'|NULL|'E'|NULL|NULL|NULL|NULL|1",
    };
    const QStringList partesAntiguas {
        "1|'00101-2006-07-001'|1|'80'|NULL|20123456786|0|'PEREZ Y D''ANGELO'|NULL|NULL|NULL|"
        "'o''higgins 5'|NULL|7|1|'A'|NULL|NULL|NULL",
        "2|'00101-2006-07-001'|1|'80'|' '|20123456786|0|'NULL'|12.5|'obs'|0|'o''higgins "
        "5'|NULL|7|1|"
        "'A'|NULL|NULL|NULL",
    };
    const QStringList partesNuevas {
        "1|'00101-2006-07-001'|1|'80'|NULL|20123456786|0|'PEREZ Y D''ANGELO'|NULL|NULL|NULL|"
        "'o''higgins 5'|NULL|7|1|'A'|NULL|''|0.0",
        "2|'00101-2006-07-001'|1|'80'|' '|20123456786|0|'NULL'|12.5|'obs'|0|'o''higgins "
        "5'|NULL|7|1|"
        "'A'|NULL|'CM'|NULL",
    };
    // Certificates carry the columns both schemas have.
    const QStringList comprobantes100 {
        "'02-00101-2006-00001'|'00101-2006-07-001'|1|'S'|150.5|'03/07/2006'|'03/07/2006'|"
        "'O''BRIEN JUAN'|NULL|NULL",
        "'02-00101-2006-00002'|'00101-2006-07-001'|1|'N'|150.5|'03/07/2006'|'03/07/2006'|"
        "'O''BRIEN JUAN'|NULL|NULL",
    };
    const QStringList comprobantes {
        "'02-00101-2006-00001'|'00101-2006-07-001'|1|'S'|150.5|'03/07/2006'|'03/07/2006'|"
        "'O''BRIEN JUAN'|'D''ANGELO ANA'|NULL",
        "'02-00101-2006-00002'|'00101-2006-07-001'|1|'N'|150.5|'03/07/2006'|'03/07/2006'|"
        "'O''BRIEN JUAN'|'D''ANGELO ANA'|NULL",
    };
    const QStringList testimonios { "'00101-2006-07-001'|1|'texto'" };

    // 1.0.0 and 2.0.0 have no testimonies table, so the log reports 0 testimonies.
    QTest::newRow("1.0.0") << Esquema::V100 << "1.0.0" << cabecerasComputadas100 << renglones100
                           << inmueblesAntiguos << partesAntiguas << comprobantes100
                           << QStringList();
    QTest::newRow("2.0.0") << Esquema::V200 << "2.0.0" << cabecerasComputadas << renglones200
                           << inmueblesAntiguos << partesAntiguas << comprobantes << QStringList();
    QTest::newRow("2.1.0") << Esquema::V2x << "2.1.0" << cabecerasCopiadas << renglones2x
                           << inmuebles2x << partesNuevas << comprobantes << testimonios;
    QTest::newRow("2.3.0") << Esquema::V2x << "2.3.0" << cabecerasCopiadas << renglones2x
                           << inmuebles2x << partesNuevas << comprobantes << testimonios;
    // An empty version text and a version padded with a blank are both expected to migrate as the
    // newest old schema, not as 1.0.0.
    QTest::newRow("vacía, la más nueva")
        << Esquema::Actual << "" << cabecerasCopiadas << renglonesActuales << inmueblesActuales
        << partesNuevas << comprobantes << testimonios;
    QTest::newRow("3.0.0") << Esquema::Actual << "3.0.0" << cabecerasCopiadas << renglonesActuales
                           << inmueblesActuales << partesNuevas << comprobantes << testimonios;
    QTest::newRow("1.0.0 con un blanco, la más nueva")
        << Esquema::Actual << "1.0.0 " << cabecerasCopiadas << renglonesActuales
        << inmueblesActuales << partesNuevas << comprobantes << testimonios;
}

void tst_ImportarDatos::versiones()
{
    QFETCH(Esquema, esquema);
    QFETCH(QString, version);
    EscenarioMigracion escenario;
    QVERIFY(escenario.valido());
    {
        BaseAntigua vieja(escenario.vieja(), esquema, QVariant(version));
        QVERIFY(vieja.valida());
        QVERIFY(vieja.poblar());
    }
    // Fingerprint taken after the old file is closed and before migrating; compared again below.
    const QByteArray antes = huella(escenario.vieja());

    const auto resultado = escenario.migrar(version);
    QVERIFY2(resultado.completa, qPrintable(resultado.error));
    QVERIFY(resultado.rechazados.isEmpty());
    QVERIFY(resultado.huerfanos.isEmpty());
    QCOMPARE(huella(escenario.vieja()), antes);

    QFETCH(QStringList, testimonios);
    // The number of expected testimonies picks the count line in the log.
    QCOMPARE(escenario.lineas, lineasEsperadas(testimonios.size()));
    QCOMPARE(escenario.volcar("SEL_TB_UXA_PADRON", "SUXA_NRO"), PadronEsperado);
    QTEST(escenario.volcar("SEL_TB_UXA_CABDJ", "SEDJ_NRO"), "cabeceras");
    QTEST(escenario.volcar("SEL_TB_UXA_DETDJ", "SEDJ_NRO, SEDD_ID"), "renglones");
    QTEST(escenario.volcar("SEL_TB_UXA_INS_INMUEBLES", "SEII_ID"), "inmuebles");
    QTEST(escenario.volcar("SEL_TB_UXA_INS_PARTES", "SPIN_ID"), "partes");
    QCOMPARE(escenario.volcar("SEL_TB_UXA_INS_OPERACIONES", "SEDO_ID"), OperacionesEsperadas);
    QCOMPARE(escenario.volcar("SEL_TB_UXA_INS_VC", "SVCI_ID"), ValoresEsperados);
    QCOMPARE(escenario.volcar("SEL_TB_UXA_INS_ROLES", "SPIN_ID"), RolesEsperados);
    QCOMPARE(escenario.volcar("SEL_TB_UXA_BOLDEP", "SBDI_ID"), BoletasEsperadas);
    QTEST(escenario.volcar("SEL_TB_UXA_COMP_RET", "SCRT_NRO"), "comprobantes");
    QCOMPARE(escenario.volcar("SEL_TB_UXA_DJ_TESTIMONIOS", "SEDD_ID"), testimonios);
    // The settings stay as the package ships them, but for the last certificate issued.
    QCOMPARE(escenario.valor("select SPRM_VALOR from SEL_TB_PARAMETROS "
                             "where SPRM_NOMBRE = 'PRSE_VERSION'"),
        QVariant("3.0.1"));
    QCOMPARE(escenario.valor("select SPRM_VALOR from SEL_TB_PARAMETROS "
                             "where SPRM_NOMBRE = 'PRSE_ULTIMO_COMPROBANTE'"),
        QVariant("02-00101-2006-00002"));
}

void tst_ImportarDatos::fechaVencimiento_data()
{
    QTest::addColumn<int>("anio");
    QTest::addColumn<int>("mes");
    QTest::addColumn<QDate>("vence");
    // Each case expects the 15th of the month after the period, moved to the next Monday when it
    // falls on a weekend: Saturday 15 July 2006 gives 17 July, Sunday 15 October gives 16 October,
    // Tuesday 15 August stays.
    QTest::newRow("sábado") << 2006 << 7 << QDate(2006, 7, 17);
    QTest::newRow("domingo") << 2006 << 10 << QDate(2006, 10, 16);
    QTest::newRow("martes") << 2006 << 8 << QDate(2006, 8, 15);
    QTest::newRow("sábado de diciembre") << 2007 << 12 << QDate(2007, 12, 17);
}

void tst_ImportarDatos::fechaVencimiento()
{
    QFETCH(int, anio);
    QFETCH(int, mes);
    QTEST(Migracion::FechaVencimiento(anio, mes), "vence");
}

// Each row stores one value in one column of a single row, migrates, and compares the migrated
// value as SQLite quotes it. Groups: values copied as they are, empty text to null, the text NULL
// in any case to null, null to empty, zero to null, -1 to null, upper case, doubled quote marks
// halved, and columns no rule touches.
void tst_ImportarDatos::reglas_data()
{
    QTest::addColumn<QString>("tabla");
    QTest::addColumn<QVariantMap>("fila");
    QTest::addColumn<QString>("columna");
    QTest::addColumn<QVariant>("valor");
    QTest::addColumn<QString>("esperado"); // as SQLite quotes it

    const QVariantMap agente { { "SUXA_NRO", 5 } };
    // reglas() always inserts the Dj1 header and deed row 1 first, so rows of those same tables
    // need another key to avoid a duplicate.
    const QVariantMap otraCabecera = cabeceraMinima(QStringLiteral("00101-2006-08-001"));
    const QVariantMap otroRenglon = renglonMinimo(Dj1, 2);
    const QVariantMap inmueble { { "SEDJ_NRO", Dj1 }, { "SEDD_ID", 1 }, { "SEII_ID", 1 } };
    const QVariantMap parte { { "SEDJ_NRO", Dj1 }, { "SEDD_ID", 1 }, { "SPIN_ID", 1 } };
    const QVariantMap operacion { { "SEDJ_NRO", Dj1 }, { "SEDD_ID", 1 }, { "SEDO_ID", 1 } };
    const QString padron = QStringLiteral("SEL_TB_UXA_PADRON");
    const QString cabdj = QStringLiteral("SEL_TB_UXA_CABDJ");
    const QString detdj = QStringLiteral("SEL_TB_UXA_DETDJ");
    const QString inmuebles = QStringLiteral("SEL_TB_UXA_INS_INMUEBLES");
    const QString partes = QStringLiteral("SEL_TB_UXA_INS_PARTES");
    const QString operaciones = QStringLiteral("SEL_TB_UXA_INS_OPERACIONES");
    const QVariant nulo;

    QTest::newRow("copiado: vacío queda vacío")
        << partes << parte << "SPIN_NACIONALIDAD" << QVariant("") << "''";
    QTest::newRow("copiado: nulo queda nulo")
        << operaciones << operacion << "SINS_NRO" << nulo << "NULL";
    // Only the exact empty string becomes null; a blank, the text NULL and numbers stay as given.
    QTest::newRow("vacío a nulo") << partes << parte << "SPIN_NRODOC" << QVariant("") << "NULL";
    QTest::newRow("vacío a nulo: un blanco queda")
        << partes << parte << "SPIN_NRODOC" << QVariant(" ") << "' '";
    QTest::newRow("vacío a nulo: NULL queda")
        << cabdj << otraCabecera << "SEDJ_OBSERVACIONES" << QVariant("NULL") << "'NULL'";
    QTest::newRow("vacío a nulo: un número queda")
        << cabdj << otraCabecera << "SEDJ_ADSCRIPTO2_CUIT" << QVariant(20111111112LL)
        << "20111111112";
    // "nuLL" and "" become null, but "NULL " with a trailing blank and words merely starting with
    // "nul" do not.
    QTest::newRow("NULL a nulo: minúsculas")
        << inmuebles << inmueble << "SEII_UBIC_BARRIO" << QVariant("nuLL") << "NULL";
    QTest::newRow("NULL a nulo: vacío")
        << inmuebles << inmueble << "SEII_UBIC_BARRIO" << QVariant("") << "NULL";
    QTest::newRow("NULL a nulo: con un blanco queda")
        << inmuebles << inmueble << "SEII_UBIC_BARRIO" << QVariant("NULL ") << "'NULL '";
    QTest::newRow("NULL a nulo: conserva las minúsculas")
        << operaciones << operacion << "SINS_OBS" << QVariant("nulidad") << "'nulidad'";
    QTest::newRow("nulo a vacío") << padron << agente << "SUXA_DOMICILIO" << nulo << "''";
    QTest::newRow("nulo a vacío: un texto queda")
        << padron << agente << "SUXA_DOMICILIO" << QVariant("MITRE 1") << "'MITRE 1'";
    // 0 and 0.0 become null; -3 comes back as the real -3.0.
    QTest::newRow("cero a nulo") << partes << parte << "SPIN_PORCEXENTO" << QVariant(0) << "NULL";
    QTest::newRow("cero a nulo: 0.0")
        << partes << parte << "SPIN_PORCEXENTO" << QVariant(0.0) << "NULL";
    QTest::newRow("cero a nulo: negativo queda")
        << partes << parte << "SPIN_PORCEXENTO" << QVariant(-3) << "-3.0";
    QTest::newRow("menos uno a nulo") << partes << parte << "GTSO_ID" << QVariant(-1) << "NULL";
    QTest::newRow("menos uno a nulo: cero queda")
        << partes << parte << "GTSO_ID" << QVariant(0) << "0";
    QTest::newRow("mayúsculas") << detdj << otroRenglon << "SEDD_ESTADO" << QVariant("e") << "'E'";
    QTest::newRow("mayúsculas: nulo queda")
        << detdj << otroRenglon << "SEDD_ALCANZADO" << nulo << "NULL";
    // The stored O''BRIEN comes back as O'BRIEN (quoted 'O''BRIEN'); a run of four marks also
    // becomes a single one.
    QTest::newRow("comillas dobles del agente")
        << padron << agente << "SUXA_TITULAR_NOMBRE" << QVariant("O''BRIEN") << "'O''BRIEN'";
    QTest::newRow("una racha de comillas queda una")
        << padron << agente << "SUXA_ADSCRIPTO2_NOMBRE" << QVariant("O''''BRIEN") << "'O''BRIEN'";
    QTest::newRow("comillas dobles de la parte")
        << partes << parte << "SPIN_CODPOSTAL" << QVariant("5''A") << "'5''A'";
    QTest::newRow("comillas dobles del inmueble")
        << inmuebles << inmueble << "SEII_NCAT_PARCELA" << QVariant("P''2") << "'P''2'";
    QTest::newRow("comillas dobles de la ruta del testimonio")
        << detdj << otroRenglon << "SEDD_FNAME_TESTIMONIO" << QVariant("C:\\ESC\\O''HARA.DOC")
        << "'C:\\ESC\\O''HARA.DOC'";
    QTest::newRow("la ruta del testimonio nula queda nula")
        << detdj << otroRenglon << "SEDD_FNAME_TESTIMONIO" << nulo << "NULL";
    // In these columns the two marks remain, so quote() shows four.
    QTest::newRow("el correo del agente no se toca")
        << padron << agente << "SUXA_EMAIL" << QVariant("a''b") << "'a''''b'";
    QTest::newRow("la cabecera no se toca")
        << cabdj << otraCabecera << "SEDJ_TITULAR_NOMBRE" << QVariant("O''BRIEN") << "'O''''BRIEN'";
    QTest::newRow("la partida no se toca")
        << inmuebles << inmueble << "SEII_PARTIDA" << QVariant("1''2") << "'1''''2'";
}

void tst_ImportarDatos::reglas()
{
    QFETCH(QString, tabla);
    QFETCH(QVariantMap, fila);
    QFETCH(QString, columna);
    QFETCH(QVariant, valor);
    EscenarioMigracion escenario;
    QVERIFY(escenario.valido());
    // Copy of the key taken before the tested column is added to `fila`, so the WHERE clause below
    // uses key columns only.
    const QVariantMap clave = fila;
    crearVieja(escenario, Esquema::Actual, [&](BaseAntigua &vieja) {
        QVERIFY(vieja.insertar("SEL_TB_UXA_CABDJ", cabeceraMinima()));
        QVERIFY(vieja.insertar("SEL_TB_UXA_DETDJ", renglonMinimo()));
        // `fila` is captured by reference, so the tested value goes into the row inserted next.
        fila.insert(columna, valor);
        QVERIFY(vieja.insertar(tabla, fila));
    });
    const auto resultado = escenario.migrar(QStringLiteral("3.0.0"));
    QVERIFY2(resultado.completa, qPrintable(resultado.error));
    QVERIFY(resultado.rechazados.isEmpty());

    QStringList condiciones;
    // Only key columns make conditions, each compared with its value as quoted text; for `parte`,
    // in the map's key order: "SEDD_ID = '1' and SEDJ_NRO = '00101-2006-07-001' and SPIN_ID =
    // '1'".
    for (auto it = clave.cbegin(); it != clave.cend(); ++it)
        if (it.key() == QLatin1String("SEDJ_NRO") || it.key().endsWith(QLatin1String("_ID"))
            || it.key() == QLatin1String("SUXA_NRO"))
            condiciones.append(QStringLiteral("%1 = '%2'").arg(it.key(), it.value().toString()));
    QTEST(escenario
              .valor(QStringLiteral("select quote(%1) from %2 where %3")
                         .arg(columna, tabla, condiciones.join(QStringLiteral(" and "))))
              .toString(),
        "esperado");
}

// The old program deleted deed rows without their certificates and left other dependents
// behind: the update lists them and goes on, and numbering continues after every
// certificate ever issued.
void tst_ImportarDatos::huerfanos()
{
    EscenarioMigracion escenario;
    QVERIFY(escenario.valido());
    // A deed row whose header is never inserted.
    const QString perdida = QStringLiteral("00101-2005-01-001");
    crearVieja(escenario, Esquema::V2x, [&](BaseAntigua &vieja) {
        QVERIFY(vieja.insertar("SEL_TB_UXA_CABDJ", cabeceraMinima()));
        QVERIFY(vieja.insertar("SEL_TB_UXA_DETDJ", renglonMinimo()));
        QVERIFY(vieja.insertar("SEL_TB_UXA_DETDJ", renglonMinimo(perdida, 1)));
        // Operation under deed row 5, which does not exist; the contractual value below hangs from
        // that operation.
        QVERIFY(vieja.insertar("SEL_TB_UXA_INS_OPERACIONES",
            { { "SEDJ_NRO", Dj1 }, { "SEDD_ID", 5 }, { "SEDO_ID", 1 } }));
        QVERIFY(vieja.insertar("SEL_TB_UXA_INS_VC",
            { { "SEDJ_NRO", Dj1 }, { "SEDD_ID", 5 }, { "SEDO_ID", 1 }, { "SVCI_ID", 1 } }));
        QVERIFY(vieja.insertar("SEL_TB_UXA_COMP_RET",
            { { "SCRT_NRO", "02-00101-2006-00003" }, { "SEDJ_NRO", Dj1 }, { "SEDD_ID", 1 } }));
        // Certificate 00007 hangs from the missing deed row 5: it is dropped, yet its number still
        // sets the last certificate.
        QVERIFY(vieja.insertar("SEL_TB_UXA_COMP_RET",
            { { "SCRT_NRO", "02-00101-2006-00007" }, { "SEDJ_NRO", Dj1 }, { "SEDD_ID", 5 } }));
    });
    const auto resultado = escenario.migrar(QStringLiteral("2.2.0"));
    QVERIFY2(resultado.completa, qPrintable(resultado.error));
    QVERIFY(resultado.rechazados.isEmpty());
    // Four orphans: the deed row, the operation, the contractual value and certificate 00007.
    QCOMPARE(resultado.huerfanos.size(), 4);
    const QStringList esperadas {
        "Renglones DJ: no se importó SEDJ_NRO=00101-2005-01-001, SEDD_ID=1 porque ya no existe su "
        "declaración jurada",
        "Renglones DJ: se importó 1 registro",
        "Operaciones: no se importó SEDJ_NRO=00101-2006-07-001, SEDD_ID=5, SEDO_ID=1 porque ya no "
        "existe su renglón de declaración jurada",
        "Operaciones: se importaron 0 registros",
        "Valores contractuales: no se importó SEDJ_NRO=00101-2006-07-001, SEDD_ID=5, SEDO_ID=1, "
        "SVCI_ID=1 porque ya no existe su operación",
        "Valores contractuales: se importaron 0 registros",
        "Comprobantes de retención: no se importó SCRT_NRO=02-00101-2006-00007 porque ya no existe "
        "su renglón de declaración jurada",
        "Comprobantes de retención: se importó 1 registro",
        "Último comprobante de retención emitido: 02-00101-2006-00007",
    };
    for (const QString &linea : esperadas)
        QVERIFY2(escenario.lineas.contains(linea), qPrintable(linea));
    // Only certificate 00003 is carried.
    QCOMPARE(escenario.valor("select count(*) from SEL_TB_UXA_COMP_RET"), QVariant(1));
    QCOMPARE(escenario.valor("select SPRM_VALOR from SEL_TB_PARAMETROS "
                             "where SPRM_NOMBRE = 'PRSE_ULTIMO_COMPROBANTE'"),
        QVariant("02-00101-2006-00007"));
}

void tst_ImportarDatos::ultimoComprobante_data()
{
    QTest::addColumn<QString>("enPlantilla"); // statement run on the template first
    QTest::addColumn<bool>("conComprobantes");
    QTest::addColumn<QStringList>("esperado"); // the values of the setting's rows

    // A row for the setting with an empty value.
    const QString vacia = QStringLiteral("insert into SEL_TB_PARAMETROS values "
                                         "('PRSE_ULTIMO_COMPROBANTE', '')");
    // Without a row, one is added with the last certificate of the small data set; an empty row is
    // filled the same way.
    QTest::newRow("sin fila") << "" << true << QStringList { "'02-00101-2006-00002'" };
    QTest::newRow("fila vacía") << vacia << true << QStringList { "'02-00101-2006-00002'" };
    // With no certificates, an empty row stays empty, and without a row none is added.
    QTest::newRow("fila vacía, sin comprobantes") << vacia << false << QStringList { "''" };
    QTest::newRow("sin fila ni comprobantes") << "" << false << QStringList();
}

void tst_ImportarDatos::ultimoComprobante()
{
    QFETCH(QString, enPlantilla);
    QFETCH(bool, conComprobantes);
    EscenarioMigracion escenario;
    QVERIFY(escenario.valido());
    // The template ships the setting's row: each case starts from the template it names.
    QVERIFY(escenario.ejecutar(QStringLiteral("delete from SEL_TB_PARAMETROS "
                                              "where SPRM_NOMBRE = 'PRSE_ULTIMO_COMPROBANTE'")));
    if (!enPlantilla.isEmpty())
        QVERIFY(escenario.ejecutar(enPlantilla));
    crearVieja(escenario, Esquema::Actual, [&](BaseAntigua &vieja) {
        QVERIFY(vieja.poblar());
        if (!conComprobantes)
            QVERIFY(vieja.ejecutar("delete from SEL_TB_UXA_COMP_RET"));
    });
    const auto resultado = escenario.migrar(QStringLiteral("2.4.0"));
    QVERIFY2(resultado.completa, qPrintable(resultado.error));
    QTEST(escenario.lista("select quote(SPRM_VALOR) from SEL_TB_PARAMETROS "
                          "where SPRM_NOMBRE = 'PRSE_ULTIMO_COMPROBANTE'"),
        "esperado");
}

void tst_ImportarDatos::ultimoComprobantePorAnio_data()
{
    // Numbers read 02-agent-year-sequence; the first is under Dj1, which exists, the second under
    // a declaration that has no header, so it becomes an orphan.
    QTest::addColumn<QString>("conservado"); // of a deed row that is carried
    QTest::addColumn<QString>("huerfano"); // of a deed row the old program deleted
    QTest::addColumn<QString>("esperado");
    // 2007 beats 2006 although agent 20000 is below 27000; in the same year 00005 beats 00002
    // across agents; and 00011 beats 00010. The small data set's 2006-00002 is below them all.
    QTest::newRow("dos agentes: el año decide, no el agente") << "02-27000-2006-00009"
                                                              << "02-20000-2007-00004"
                                                              << "02-20000-2007-00004";
    QTest::newRow("dos agentes del mismo año: la secuencia decide") << "02-27000-2007-00002"
                                                                    << "02-20000-2007-00005"
                                                                    << "02-20000-2007-00005";
    QTest::newRow("el conservado es el último") << "02-20000-2007-00011"
                                                << "02-27000-2007-00010"
                                                << "02-20000-2007-00011";
}

// The next certificate follows the latest number by year and then sequence, as the program
// orders them, so that no number of the year is issued a second time.
void tst_ImportarDatos::ultimoComprobantePorAnio()
{
    QFETCH(QString, conservado);
    QFETCH(QString, huerfano);
    EscenarioMigracion escenario;
    QVERIFY(escenario.valido());
    crearVieja(escenario, Esquema::Actual, [&](BaseAntigua &vieja) {
        QVERIFY(vieja.poblar());
        QVERIFY(vieja.insertar("SEL_TB_UXA_COMP_RET",
            { { "SCRT_NRO", conservado }, { "SEDJ_NRO", "00101-2006-07-001" }, { "SEDD_ID", 1 },
                { "SCRT_ANULADO", "N" } }));
        QVERIFY(vieja.insertar("SEL_TB_UXA_COMP_RET",
            { { "SCRT_NRO", huerfano }, { "SEDJ_NRO", "20000-2007-01-001" }, { "SEDD_ID", 1 },
                { "SCRT_ANULADO", "N" } }));
    });
    const auto resultado = escenario.migrar(QStringLiteral("2.4.0"));
    QVERIFY2(resultado.completa, qPrintable(resultado.error));
    QTEST(escenario
              .valor("select SPRM_VALOR from SEL_TB_PARAMETROS "
                     "where SPRM_NOMBRE = 'PRSE_ULTIMO_COMPROBANTE'")
              .toString(),
        "esperado");
}

// Rows the new database will not hold are reported by table and key, never dropped silently.
void tst_ImportarDatos::rechazados()
{
    EscenarioMigracion escenario;
    QVERIFY(escenario.valido());
    crearVieja(escenario, Esquema::Actual, [&](BaseAntigua &vieja) {
        // Agent 101 twice and deed row 1 of Dj1 twice: the second copy of each is refused.
        QVERIFY(vieja.insertar("SEL_TB_UXA_PADRON", { { "SUXA_NRO", 101 } }));
        QVERIFY(vieja.insertar("SEL_TB_UXA_PADRON", { { "SUXA_NRO", 101 } }));
        QVERIFY(vieja.insertar("SEL_TB_UXA_PADRON", { { "SUXA_NRO", 102 } }));
        QVERIFY(vieja.insertar("SEL_TB_UXA_CABDJ", cabeceraMinima()));
        QVERIFY(vieja.insertar("SEL_TB_UXA_DETDJ", renglonMinimo()));
        QVERIFY(vieja.insertar("SEL_TB_UXA_DETDJ", renglonMinimo()));
    });
    const auto resultado = escenario.migrar(QStringLiteral("2.4.0"));
    QVERIFY2(resultado.completa, qPrintable(resultado.error));
    QVERIFY(resultado.huerfanos.isEmpty());
    QCOMPARE(resultado.rechazados.size(), 2);
    QCOMPARE(resultado.rechazados.at(0).tabla, QStringLiteral("SEL_TB_UXA_PADRON"));
    QCOMPARE(resultado.rechazados.at(0).clave, QStringLiteral("SUXA_NRO=101"));
    QCOMPARE(resultado.rechazados.at(1).tabla, QStringLiteral("SEL_TB_UXA_DETDJ"));
    QCOMPARE(
        resultado.rechazados.at(1).clave, QStringLiteral("SEDJ_NRO=00101-2006-07-001, SEDD_ID=1"));
    // Agents 101 and 102 are carried, and the single refused line names 101 with its reason after
    // "(".
    QVERIFY(escenario.lineas.contains("Padron Agentes de Retención: se importaron 2 registros"));
    QCOMPARE(
        escenario.lineas.filter("Padron Agentes de Retención: NO SE PUDO IMPORTAR SUXA_NRO=101 (")
            .size(),
        1);
}

void tst_ImportarDatos::motivoDelRechazo_data()
{
    QTest::addColumn<QString>("tabla");
    // The cases expect SQLite's result codes in the message: 1299 for a missing required value, 20
    // for a key that is not an integer, 1555 for a repeated key; a missing key value is shown as
    // (nulo).
    QTest::addColumn<QVariantMap>("fila"); // beside a header and a deed row of Dj1
    QTest::addColumn<QString>("linea");

    QTest::newRow("parte sin declaración")
        << "SEL_TB_UXA_INS_PARTES" << QVariantMap { { "SEDD_ID", 1 }, { "SPIN_ID", 1 } }
        << "Partes: NO SE PUDO IMPORTAR SEDJ_NRO=(nulo), SEDD_ID=1, SPIN_ID=1 (Error 1299: Falta "
           "un dato obligatorio: la columna SEDJ_NRO de la tabla SEL_TB_UXA_INS_PARTES está "
           "vacía.)";
    QTest::newRow("renglón sin número")
        << "SEL_TB_UXA_DETDJ" << QVariantMap { { "SEDJ_NRO", Dj1 }, { "SEDD_ESTADO", "P" } }
        << "Renglones DJ: NO SE PUDO IMPORTAR SEDJ_NRO=00101-2006-07-001, SEDD_ID=(nulo) (Error "
           "1299: Falta un dato obligatorio: la columna SEDD_ID de la tabla SEL_TB_UXA_DETDJ "
           "está vacía.)";
    QTest::newRow("agente con letras en su número")
        << "SEL_TB_UXA_PADRON" << QVariantMap { { "SUXA_NRO", "A12" } }
        << "Padron Agentes de Retención: NO SE PUDO IMPORTAR SUXA_NRO=A12 (Error 20: La clave del "
           "registro debe ser un número entero: la base de datos no admite otro valor en ella.)";
    // Repeats the deed row motivoDelRechazo already inserts.
    QTest::newRow("renglón repetido")
        << "SEL_TB_UXA_DETDJ" << renglonMinimo()
        << "Renglones DJ: NO SE PUDO IMPORTAR SEDJ_NRO=00101-2006-07-001, SEDD_ID=1 (Error 1555: "
           "Ya existe un registro con esos datos (SEL_TB_UXA_DETDJ.SEDJ_NRO, "
           "SEL_TB_UXA_DETDJ.SEDD_ID).)";
}

// The log says in Spanish why the new database refused a row, whatever the refusal.
void tst_ImportarDatos::motivoDelRechazo()
{
    QFETCH(QString, tabla);
    QFETCH(QVariantMap, fila);
    QFETCH(QString, linea);
    EscenarioMigracion escenario;
    QVERIFY(escenario.valido());
    crearVieja(escenario, Esquema::Actual, [&](BaseAntigua &vieja) {
        QVERIFY(vieja.insertar("SEL_TB_UXA_CABDJ", cabeceraMinima()));
        QVERIFY(vieja.insertar("SEL_TB_UXA_DETDJ", renglonMinimo()));
        QVERIFY(vieja.insertar(tabla, fila));
    });
    const auto resultado = escenario.migrar(QStringLiteral("3.0.0"));
    QVERIFY2(resultado.completa, qPrintable(resultado.error));
    QCOMPARE(resultado.rechazados.size(), 1);
    // Exactly one refusal line, the expected one.
    QCOMPARE(escenario.lineas.filter(" NO SE PUDO IMPORTAR "), QStringList { linea });
}

void tst_ImportarDatos::tablaVacia()
{
    EscenarioMigracion escenario;
    QVERIFY(escenario.valido());
    // The schema's tables with no rows. Every table reports 0, including testimonies, which V2x
    // has, and with no certificates no last-certificate line follows.
    crearVieja(escenario, Esquema::V2x, [](BaseAntigua &) {});
    const auto resultado = escenario.migrar(QStringLiteral("2.1.0"));
    QVERIFY2(resultado.completa, qPrintable(resultado.error));
    QCOMPARE(escenario.lineas,
        QStringList({ "Padron Agentes de Retención: se importaron 0 registros",
            "Cabecera DJ: se importaron 0 registros", "Renglones DJ: se importaron 0 registros",
            "Inmuebles: se importaron 0 registros", "Partes: se importaron 0 registros",
            "Operaciones: se importaron 0 registros",
            "Valores contractuales: se importaron 0 registros",
            "Roles de las partes: se importaron 0 registros",
            "Boletas de depósito: se importaron 0 registros",
            "Comprobantes de retención: se importaron 0 registros",
            "Testimonios: se importaron 0 registros" }));
}

void tst_ImportarDatos::cuarentaMilFilas()
{
    EscenarioMigracion escenario;
    QVERIFY(escenario.valido());
    crearVieja(escenario, Esquema::V2x, [](BaseAntigua &vieja) {
        // The CTE counts i from 1 to 40,000, one agent per value with its own name.
        QVERIFY(vieja.ejecutar(
            "insert into SEL_TB_UXA_PADRON (SUXA_NRO, SUXA_TITULAR_NOMBRE) "
            "with recursive n(i) as (select 1 union all select i + 1 from n where i < 40000) "
            "select i, 'AGENTE ' || i from n"));
    });
    const auto resultado = escenario.migrar(QStringLiteral("2.1.0"));
    QVERIFY2(resultado.completa, qPrintable(resultado.error));
    // The padron is the first table migrated, the headers the second.
    QCOMPARE(escenario.lineas.value(0),
        QStringLiteral("Padron Agentes de Retención: se importaron 40000 registros"));
    QCOMPARE(escenario.lineas.value(1), QStringLiteral("Cabecera DJ: se importaron 0 registros"));
    QCOMPARE(escenario.valor("select count(*) from SEL_TB_UXA_PADRON"), QVariant(40000));
}

void tst_ImportarDatos::columnaFaltante_data()
{
    QTest::addColumn<Esquema>("esquema");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("sinTabla");
    QTest::addColumn<QString>("error");

    // The expected message for a column the claimed version should have.
    const QString falta = QStringLiteral("La tabla %1 de la base de datos instalada no tiene la "
                                         "columna %2.");
    // Each case migrates a database older than its version claims: a 2.0.0 schema claimed as 2.1.0
    // lacks SNAD_ID, V2x claimed as 2.4.0 lacks SEDD_FOLIO_HASTA, and 1.0.0 claimed as 2.0.0 lacks
    // SEDD_ESTADO; the last two cases drop a whole table.
    QTest::newRow("2.1.0 sin el motivo de no alcanzado")
        << Esquema::V200 << "2.1.0"
        << "" << falta.arg("SEL_TB_UXA_DETDJ", "SNAD_ID");
    QTest::newRow("la más nueva sin el folio final")
        << Esquema::V2x << "2.4.0"
        << "" << falta.arg("SEL_TB_UXA_DETDJ", "SEDD_FOLIO_HASTA");
    QTest::newRow("2.0.0 sin el estado del renglón")
        << Esquema::V100 << "2.0.0"
        << "" << falta.arg("SEL_TB_UXA_DETDJ", "SEDD_ESTADO");
    QTest::newRow("sin la tabla de renglones")
        << Esquema::V2x << "2.1.0"
        << "SEL_TB_UXA_DETDJ"
        << "La base de datos instalada no tiene la tabla SEL_TB_UXA_DETDJ.";
    QTest::newRow("sin la tabla de boletas")
        << Esquema::Actual << "3.0.0"
        << "SEL_TB_UXA_BOLDEP"
        << "La base de datos instalada no tiene la tabla SEL_TB_UXA_BOLDEP.";
}

// A source that is not what its version says stops the migration with nothing written.
void tst_ImportarDatos::columnaFaltante()
{
    QFETCH(Esquema, esquema);
    QFETCH(QString, version);
    QFETCH(QString, sinTabla);
    EscenarioMigracion escenario;
    QVERIFY(escenario.valido());
    crearVieja(escenario, esquema, [&](BaseAntigua &vieja) {
        QVERIFY(vieja.poblar());
        if (!sinTabla.isEmpty())
            QVERIFY(vieja.ejecutar("drop table " + sinTabla));
    });
    const QByteArray antes = huella(escenario.vieja());
    const auto resultado = escenario.migrar(version);
    QVERIFY(!resultado.completa);
    QTEST(resultado.error, "error");
    QCOMPARE(huella(escenario.vieja()), antes);
    // Empty tables show that nothing was written to the new database before the stop, not even the
    // padron.
    QCOMPARE(escenario.valor("select count(*) from SEL_TB_UXA_PADRON"), QVariant(0));
    QCOMPARE(escenario.valor("select count(*) from SEL_TB_UXA_CABDJ"), QVariant(0));
}

void tst_ImportarDatos::periodoInvalido_data()
{
    QTest::addColumn<QVariant>("anio");
    QTest::addColumn<QVariant>("mes");
    // Month outside 1 to 12, a null month, a year in words and a fractional month all count as
    // invalid periods.
    QTest::newRow("mes 13") << QVariant(2006) << QVariant(13);
    QTest::newRow("mes 0") << QVariant(2006) << QVariant(0);
    QTest::newRow("mes nulo") << QVariant(2006) << QVariant();
    QTest::newRow("año en letras") << QVariant("dos mil seis") << QVariant(7);
    QTest::newRow("mes con decimales") << QVariant(2006) << QVariant(7.5);
}

// A due date cannot be made up: the update stops and names the declaration.
void tst_ImportarDatos::periodoInvalido()
{
    QFETCH(QVariant, anio);
    QFETCH(QVariant, mes);
    EscenarioMigracion escenario;
    QVERIFY(escenario.valido());
    // Schema 1.0.0, whose due dates are computed from the period, so the period has to be valid.
    crearVieja(escenario, Esquema::V100, [&](BaseAntigua &vieja) {
        // The agent is inserted only to show, below, that rows migrated before the stop are not
        // kept.
        QVERIFY(vieja.insertar("SEL_TB_UXA_PADRON", { { "SUXA_NRO", 101 } }));
        QVariantMap cabecera = cabeceraMinima();
        cabecera.insert("SEDJ_ANIO", anio);
        cabecera.insert("SEDJ_MES", mes);
        QVERIFY(vieja.insertar("SEL_TB_UXA_CABDJ", cabecera));
    });
    const auto resultado = escenario.migrar(QStringLiteral("1.0.0"));
    QVERIFY(!resultado.completa);
    QVERIFY2(resultado.error.startsWith(
                 "La declaración jurada 00101-2006-07-001 tiene un período inválido"),
        qPrintable(resultado.error));
    QCOMPARE(escenario.valor("select count(*) from SEL_TB_UXA_PADRON"), QVariant(0));
}

// Runs the tests with a QCoreApplication and no GUI.
QTEST_GUILESS_MAIN(tst_ImportarDatos)
#include "tst_ImportarDatos.moc"
