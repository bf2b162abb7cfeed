/*
 * Builds SQLite files shaped like the databases of earlier releases, one shape per Esquema, for
 * the updater tests. Columnas gives the column list of each table under a schema; the constructor
 * creates every table that has columns and writes the settings rows; poblar then fills the tables
 * with one fixed set of rows. poblar passes each row through Columnas, so a single set of values
 * serves every schema. Failures are logged with qWarning and come back as false.
 */
#include "BasesAntiguas.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QtDebug>

namespace BasesAntiguas {

namespace {

// SkipEmptyParts drops empty pieces, so a blank at a literal's end or doubled blanks add no
// column.
QStringList palabras(const char *texto)
{
    return QString::fromLatin1(texto).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The agent register has these columns under every schema.
const QStringList padron
    = palabras("SUXA_NRO SUXA_NRO_REGNOTARIAL SUXA_TITULAR_NOMBRE SUXA_TITULAR_CUIT SUXA_DOMICILIO "
               "SUXA_CODPOSTAL SUXA_TELEFONO GLOC_ID SUXA_EMAIL SUXA_ADSCRIPTO1_NOMBRE "
               "SUXA_ADSCRIPTO1_CUIT SUXA_ADSCRIPTO2_NOMBRE SUXA_ADSCRIPTO2_CUIT");

// Headers: the first schema had neither due date nor state; the integrity code came later.
const QStringList cabecera100
    = palabras("SEDJ_NRO SEDJ_ANIO SEDJ_MES SEDJ_SECUENCIA SEDJ_OBSERVACIONES SEDJ_TOTAL_RETENIDO "
               "SUXA_NRO SEDJ_TITULAR_NOMBRE SEDJ_TITULAR_CUIT SEDJ_DOMICILIO SEDJ_CODPOSTAL "
               "SEDJ_TELEFONO GLOC_ID SEDJ_ADSCRIPTO1_NOMBRE SEDJ_ADSCRIPTO1_CUIT "
               "SEDJ_ADSCRIPTO2_NOMBRE SEDJ_ADSCRIPTO2_CUIT SEDJ_EMAIL SEDJ_ACRED_MONTO "
               "SEDJ_ACRED_RESOLUCION");

// Its last name, SEDD_ANULADA, survives only in V100; Columnas removes it for later schemas.
const QStringList renglones100
    = palabras("SEDJ_NRO SEDD_ID SEDD_DIA SEDD_ESCRITURA_NRO SEDD_FOLIO SEDD_TOTAL_IMPUESTO "
               "SEDD_OBSERVACIONES SEDD_CERTIF_AFIP_MONTO SEDD_ANULADA");

// Used for V100 and V200: one SEII_UBIC_DEPTO and fewer location and cadastral columns than
// inmuebles2x.
const QStringList inmuebles200 = palabras(
    "SEDJ_NRO SEDD_ID SEII_ID SEII_PARTIDA SEII_VAL_FISCAL SEII_OBSERVACIONES SEII_UBIC_LOTE "
    "SEII_UBIC_MANZANA SEII_UBIC_BARRIO SEII_UBIC_CIUDAD SEII_UBIC_DEPTO SEII_UBIC_PROVINCIA "
    "GTUB_ID SEII_NCAT_EJIDO SEII_NCAT_CIRCUNSCRIPCION SEII_NCAT_SECTOR SEII_NCAT_MANZANA "
    "SEII_NCAT_PARCELA");

// Used past V200; Actual also adds SEDO_ID.
const QStringList inmuebles2x = palabras(
    "SEDJ_NRO SEDD_ID SEII_ID SEII_PARTIDA SEII_VAL_FISCAL SEII_OBSERVACIONES SEII_UBIC_LOTE "
    "SEII_UBIC_MANZANA SEII_UBIC_UFUNCIONAL SEII_UBIC_CIRCULACION SEII_UBIC_PISO "
    "SEII_UBIC_DPTO SEII_UBIC_CALLE SEII_UBIC_NRO SEII_UBIC_BARRIO SEII_UBIC_CIUDAD "
    "SEII_UBIC_DEPARTAMENTO SEII_UBIC_PROVINCIA GTUB_ID SEII_NCAT_SECCION "
    "SEII_NCAT_FRACCION SEII_NCAT_LOTE SEII_NCAT_EJIDO SEII_NCAT_CIRCUNSCRIPCION "
    "SEII_NCAT_SECTOR SEII_NCAT_MANZANA SEII_NCAT_PARCELA");

// Schemas past V200 append SPIN_IB_TIPO and SPIN_IB_NRO.
const QStringList partes200 = palabras(
    "SPIN_ID SEDJ_NRO SEDD_ID GTDC_ID SPIN_NRODOC SPIN_CUIT SPIN_CUIT_EN_TRAMITE "
    "SPIN_RSOCIAL SPIN_PORCEXENTO SPIN_OBS GTSO_ID SPIN_DOMICILIO SPIN_CODPOSTAL GLOC_ID "
    "GPRO_ID SPIN_NACIONALIDAD CPAI_CODIGO");

// Shared by every schema; only Actual appends SLEX_ID.
const QStringList operaciones = palabras(
    "SEDJ_NRO SEDD_ID SEDO_ID SSUB_ID SINS_BASEIMPONIBLE SINS_VALUACION_FISCAL SINS_MODULOS "
    "SINS_ALICUOTA SINS_IMPUESTO_CALCULADO SINS_PORC_EXENTO SINS_MONTO_EXENTO "
    "SINS_MONTO_INICIAL SINS_MONTO_FINAL SINS_NRO SINS_ADICIONALES "
    "SINS_OBLIG_ACCESORIA_FOP SINS_OBLIG_ACCESORIA_VALOR SINS_OBLIG_ACCESORIA_MODO "
    "SINS_OBLIG_ACCESORIA_POLIZA SINS_PAGO_CTA_MONTO SINS_HIPOTECA SINS_LEY_APLIC_IMPUESTO "
    "SINS_OBS");

const QStringList valores
    = palabras("SEDJ_NRO SEDD_ID SEDO_ID SVCI_ID SVCI_VALOR_CONTRACTUAL SVCI_PORC_IVA GMON_ID "
               "SVCI_VALORCAMBIO SVCI_TOTAL");

const QStringList roles = palabras("SEDJ_NRO SEDD_ID SEDO_ID SPIN_ID SROL_ID SEDR_OBS");

// The slip table is the same under every schema.
const QStringList boletas = palabras(
    "SBDI_ID SBDI_NROBOLETA SBDI_FECHA_EMISION SBDI_FECHA_VENC SBDI_UXA_NRO SBDI_UXA_NOMBRE "
    "SEDJ_NRO SBDI_POSICION GBAN_ID GBAN_DESCRIPCION SBDI_CUENTA SBDI_IMPORTE SBDI_INTERES "
    "SBDI_MULTA SBDI_TOTAL SBDI_ANULADA SSUB_FILIAL_BANCO SBDI_FORMAS_PAGO SBDI_EFECTIVO "
    "SBDI_CHEQUE1_NRO SBDI_CHEQUE1_BANCO SBDI_CHEQUE1_MONTO SBDI_CHEQUE2_NRO "
    "SBDI_CHEQUE2_BANCO SBDI_CHEQUE2_MONTO SBDI_TIPO_BOLETA SBDI_CODIGO_BARRAS "
    "SBDI_MULTA_RESOLUCION");

// Certificates: the first schema did not keep the associated notaries' names.
const QStringList comprobantes100
    = palabras("SCRT_NRO SEDJ_NRO SEDD_ID SCRT_ANULADO SCRT_MONTO_RETENIDO SCRT_FECHA_RETENCION "
               "SCRT_FECHA_ESCRITURA SCRT_UXA_NOMBRE");

// Only schemas past V200 get this table; Columnas gives an empty list otherwise.
const QStringList testimonios = palabras("SEDJ_NRO SEDD_ID SEDJ_TESTIMONIO");

// The order the constructor creates tables in; a table with no columns under the schema is left
// out.
const QStringList tablas
    = palabras("SEL_TB_PARAMETROS SEL_TB_UXA_PADRON SEL_TB_UXA_CABDJ SEL_TB_UXA_DETDJ "
               "SEL_TB_UXA_INS_INMUEBLES SEL_TB_UXA_INS_PARTES SEL_TB_UXA_INS_OPERACIONES "
               "SEL_TB_UXA_INS_VC SEL_TB_UXA_INS_ROLES SEL_TB_UXA_BOLDEP SEL_TB_UXA_COMP_RET "
               "SEL_TB_UXA_DJ_TESTIMONIOS");

} // namespace

// Three flags split the schemas: v100 for the first, hasta200 for V100 and V200, actual for
// Actual; any other value sets neither v100 nor actual.
QStringList Columnas(const QString &tabla, Esquema esquema)
{
    const bool v100 = esquema == Esquema::V100;
    const bool hasta200 = v100 || esquema == Esquema::V200;
    const bool actual = esquema == Esquema::Actual;
    // The settings table has the same two columns under every schema.
    if (tabla == QLatin1String("SEL_TB_PARAMETROS"))
        return palabras("SPRM_NOMBRE SPRM_VALOR");
    if (tabla == QLatin1String("SEL_TB_UXA_PADRON"))
        return padron;
    if (tabla == QLatin1String("SEL_TB_UXA_CABDJ")) {
        // V100 headers lack due date, state and integrity code; any later schema appends all
        // three.
        QStringList c = cabecera100;
        if (!v100)
            c += palabras("SEDJ_FVENCIMIENTO SEDJ_ESTADO SEDJ_MD5");
        return c;
    }
    // Example for this table: V100 gives the 9 names of renglones100, V200 gives 8 + 2 = 10,
    // Actual gives 8 + 2 + 3 + 1 = 14.
    if (tabla == QLatin1String("SEL_TB_UXA_DETDJ")) {
        QStringList c = renglones100;
        if (v100)
            return c;
        // Drops SEDD_ANULADA, the last of renglones100, before the two state columns go in.
        c.removeLast();
        c += palabras("SEDD_ESTADO SEDD_ALCANZADO");
        if (!hasta200)
            c += palabras("SNAD_ID SNAD_DESC_OTRO SEDD_FNAME_TESTIMONIO");
        if (actual)
            c += palabras("SEDD_FOLIO_HASTA");
        return c;
    }
    // V100 and V200 take inmuebles200, Actual takes inmuebles2x plus SEDO_ID, any other schema
    // inmuebles2x alone.
    if (tabla == QLatin1String("SEL_TB_UXA_INS_INMUEBLES"))
        return hasta200 ? inmuebles200 : (actual ? inmuebles2x + palabras("SEDO_ID") : inmuebles2x);
    if (tabla == QLatin1String("SEL_TB_UXA_INS_PARTES"))
        return hasta200 ? partes200 : partes200 + palabras("SPIN_IB_TIPO SPIN_IB_NRO");
    if (tabla == QLatin1String("SEL_TB_UXA_INS_OPERACIONES"))
        return actual ? operaciones + palabras("SLEX_ID") : operaciones;
    if (tabla == QLatin1String("SEL_TB_UXA_INS_VC"))
        return valores;
    if (tabla == QLatin1String("SEL_TB_UXA_INS_ROLES"))
        return roles;
    if (tabla == QLatin1String("SEL_TB_UXA_BOLDEP"))
        return boletas;
    if (tabla == QLatin1String("SEL_TB_UXA_COMP_RET"))
        return v100 ? comprobantes100
                    : comprobantes100 + palabras("SCRT_ADSCRIPTO1_NOMBRE SCRT_ADSCRIPTO2_NOMBRE");
    // The testimony records came with the testimony file's name.
    if (tabla == QLatin1String("SEL_TB_UXA_DJ_TESTIMONIOS"))
        return hasta200 ? QStringList() : testimonios;
    // An unknown table gives an empty list, just as a table a schema lacks.
    return {};
}

// A UUID in the connection name keeps several instances from clashing in Qt's connection registry.
BaseAntigua::BaseAntigua(
    const QString &ruta, Esquema esquema, const std::optional<QVariant> &version)
    : conexion(QStringLiteral("base_antigua_") + QUuid::createUuid().toString(QUuid::Id128))
    , esquema(esquema)
{
    // Removing the file first means the tables are always built in an empty file, never on top of
    // an earlier test's.
    QFile::remove(ruta);
    QSqlDatabase bd = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conexion);
    bd.setDatabaseName(ruta);
    // A file that cannot be opened returns before any table is made and before lista is assigned.
    if (!bd.open())
        return;
    bool ok = true;
    for (const QString &tabla : tablas) {
        const QStringList columnas = Columnas(tabla, esquema);
        // Untyped columns keep each value exactly as the test stores it.
        if (!columnas.isEmpty())
            ok = ok
                && ejecutar(QStringLiteral("create table %1 (%2)")
                                .arg(tabla, columnas.join(QStringLiteral(", "))));
    }
    // Its result does not count toward lista; the row keeps the settings table non-empty even with
    // no version.
    insertar(QStringLiteral("SEL_TB_PARAMETROS"),
        { { QStringLiteral("SPRM_NOMBRE"), QStringLiteral("PRSE_OTRO") },
            { QStringLiteral("SPRM_VALOR"), QStringLiteral("x") } });
    // With no version the file has no PRSE_VERSION row; when given, the value is stored as it
    // comes, whatever its type.
    if (version)
        ok = ok
            && insertar(QStringLiteral("SEL_TB_PARAMETROS"),
                { { QStringLiteral("SPRM_NOMBRE"), QStringLiteral("PRSE_VERSION") },
                    { QStringLiteral("SPRM_VALOR"), *version } });
    // True only when every table and the version row were written.
    lista = ok;
}

BaseAntigua::~BaseAntigua()
{
    cerrar();
}

QSqlDatabase BaseAntigua::bd() const
{
    // false looks the connection up without trying to open it.
    return QSqlDatabase::database(conexion, false);
}

void BaseAntigua::cerrar()
{
    // A second call finds no connection and does nothing, so the destructor can follow an explicit
    // cerrar.
    if (!QSqlDatabase::contains(conexion))
        return;
    // The handle bd() returns is a temporary gone before removeDatabase, so no copy of the
    // connection is still held when it is removed.
    bd().close();
    QSqlDatabase::removeDatabase(conexion);
}

bool BaseAntigua::ejecutar(const QString &sql)
{
    QSqlQuery consulta(bd());
    if (consulta.exec(sql))
        return true;
    qWarning() << sql << consulta.lastError().text();
    return false;
}

bool BaseAntigua::insertar(const QString &tabla, const QVariantMap &valores)
{
    QSqlQuery consulta(bd());
    // keys() of a QVariantMap come sorted, and the binds below follow the same list, so each value
    // lands in its column; e.g. the two settings columns give "insert into SEL_TB_PARAMETROS
    // (SPRM_NOMBRE, SPRM_VALOR) values (?, ?)". An empty map gives "() values ()", which SQLite
    // rejects.
    const QStringList columnas = valores.keys();
    consulta.prepare(
        QStringLiteral("insert into %1 (%2) values (%3)")
            .arg(tabla, columnas.join(QStringLiteral(", ")),
                QStringList(columnas.size(), QStringLiteral("?")).join(QStringLiteral(", "))));
    for (const QString &columna : columnas)
        consulta.addBindValue(valores.value(columna));
    if (consulta.exec())
        return true;
    qWarning() << tabla << consulta.lastError().text();
    return false;
}

// One agent, two declarations (July and October 2006: their 15th fall on a Saturday and a
// Sunday), three deed rows (one annulled), a property, two parties, two operations (one
// with a subconcept the example catalogue lacks), a contractual value, two roles (one
// unknown to the catalogue), a slip with a 22-character number, two certificates and a
// testimony. Texts carry doubled apostrophes, empty texts, "NULL" in several cases, zeros
// and minus ones where the rules look for them. Values of columns a schema lacks are left out.
bool BaseAntigua::poblar()
{
    // Copied so the lambda captures the schema value alone.
    const Esquema e = esquema;
    // Keeps only the keys that are columns of the table under this schema; e.g. under V100 the
    // header map loses SEDJ_ESTADO, SEDJ_FVENCIMIENTO and SEDJ_MD5.
    auto filtrar = [e](const QString &tabla, QVariantMap valores) {
        const QStringList columnas = Columnas(tabla, e);
        for (auto it = valores.begin(); it != valores.end();)
            it = columnas.contains(it.key()) ? std::next(it) : valores.erase(it);
        return valores;
    };
    auto fila = [&](const QString &tabla, const QVariantMap &valores) {
        return insertar(tabla, filtrar(tabla, valores));
    };
    // An invalid QVariant: every column given nulo is stored as NULL.
    const QVariant nulo;
    // Both numbers match the SEDJ_ANIO, SEDJ_MES and SEDJ_SECUENCIA values of their headers below.
    const QString dj1 = QStringLiteral("00101-2006-07-001");
    const QString dj2 = QStringLiteral("00101-2006-10-001");
    // The telephone is an empty text while the address and e-mail are NULL, so both kinds of
    // missing value are present.
    bool ok = fila(QStringLiteral("SEL_TB_UXA_PADRON"),
        { { "SUXA_NRO", 101 }, { "SUXA_NRO_REGNOTARIAL", 12 },
            { "SUXA_TITULAR_NOMBRE", "O''BRIEN JUAN" }, { "SUXA_TITULAR_CUIT", 20123456786LL },
            { "SUXA_DOMICILIO", nulo }, { "SUXA_CODPOSTAL", "5000" }, { "SUXA_TELEFONO", "" },
            { "GLOC_ID", 7 }, { "SUXA_EMAIL", nulo }, { "SUXA_ADSCRIPTO1_NOMBRE", "D''ANGELO ANA" },
            { "SUXA_ADSCRIPTO1_CUIT", "27111111112" }, { "SUXA_ADSCRIPTO2_NOMBRE", nulo },
            { "SUXA_ADSCRIPTO2_CUIT", nulo } });
    // The title holder's name has a single apostrophe here against the register's doubled one, and
    // the first associated name is a single blank.
    const QVariantMap cabecera { { "SEDJ_NRO", dj1 }, { "SEDJ_ANIO", 2006 }, { "SEDJ_MES", 7 },
        { "SEDJ_SECUENCIA", 1 }, { "SEDJ_ESTADO", 1 }, { "SEDJ_OBSERVACIONES", "" },
        { "SEDJ_TOTAL_RETENIDO", 150.5 }, { "SEDJ_FVENCIMIENTO", "2006-08-15" },
        { "SUXA_NRO", 101 }, { "SEDJ_TITULAR_NOMBRE", "O'BRIEN JUAN" },
        { "SEDJ_TITULAR_CUIT", 20123456786LL }, { "SEDJ_DOMICILIO", "SAN MARTIN 1" },
        { "SEDJ_CODPOSTAL", "" }, { "SEDJ_TELEFONO", "" }, { "GLOC_ID", 7 },
        { "SEDJ_ADSCRIPTO1_NOMBRE", " " }, { "SEDJ_ADSCRIPTO1_CUIT", "" },
        { "SEDJ_ADSCRIPTO2_NOMBRE", nulo }, { "SEDJ_ADSCRIPTO2_CUIT", 27222222223LL },
        { "SEDJ_EMAIL", "" }, { "SEDJ_ACRED_MONTO", 0 }, { "SEDJ_ACRED_RESOLUCION", "" },
        { "SEDJ_MD5", "0123456789abcdef0123456789abcdef" } };
    ok = ok && fila(QStringLiteral("SEL_TB_UXA_CABDJ"), cabecera);
    // insert overwrites only the listed keys, so October keeps the rest of July's values, with
    // state 0 and nothing retained.
    QVariantMap octubre = cabecera;
    octubre.insert({ { "SEDJ_NRO", dj2 }, { "SEDJ_MES", 10 }, { "SEDJ_ESTADO", 0 },
        { "SEDJ_FVENCIMIENTO", "2006-11-15" }, { "SEDJ_TOTAL_RETENIDO", 0 } });
    ok = ok && fila(QStringLiteral("SEL_TB_UXA_CABDJ"), octubre);

    // Under V100 filtrar drops the state, act, testimony and folio-end columns and keeps
    // SEDD_ANULADA.
    const QVariantMap renglon { { "SEDJ_NRO", dj1 }, { "SEDD_ID", 1 }, { "SEDD_DIA", 3 },
        { "SEDD_ESCRITURA_NRO", 45 }, { "SEDD_FOLIO", 10 }, { "SEDD_FOLIO_HASTA", 12 },
        { "SEDD_TOTAL_IMPUESTO", 150.5 }, { "SEDD_OBSERVACIONES", "" },
        { "SEDD_CERTIF_AFIP_MONTO", 0 }, { "SEDD_ANULADA", 0 }, { "SEDD_ESTADO", "p" },
        { "SEDD_ALCANZADO", "s" }, { "SNAD_ID", 3 }, { "SNAD_DESC_OTRO", "" },
        { "SEDD_FNAME_TESTIMONIO", "T45.txt" } };
    ok = ok && fila(QStringLiteral("SEL_TB_UXA_DETDJ"), renglon);
    QVariantMap anulado = renglon;
    // The annulled row uses -1 and nulls where the first has values; under V100 only SEDD_ID and
    // SEDD_ANULADA differ from the first row.
    anulado.insert({ { "SEDD_ID", 2 }, { "SEDD_ANULADA", -1 }, { "SEDD_ESTADO", "e" },
        { "SEDD_ALCANZADO", "n" }, { "SNAD_ID", nulo }, { "SNAD_DESC_OTRO", nulo },
        { "SEDD_FNAME_TESTIMONIO", nulo }, { "SEDD_FOLIO_HASTA", nulo } });
    ok = ok && fila(QStringLiteral("SEL_TB_UXA_DETDJ"), anulado);
    QVariantMap otro = renglon;
    // Same SEDD_ID 1 as the first row but under the October declaration, so the pair is told apart
    // only by SEDJ_NRO.
    otro.insert({ { "SEDJ_NRO", dj2 }, { "SEDD_OBSERVACIONES", "Libro 2" } });
    ok = ok && fila(QStringLiteral("SEL_TB_UXA_DETDJ"), otro);

    ok = ok
        && fila(QStringLiteral("SEL_TB_UXA_INS_INMUEBLES"),
            { { "SEDJ_NRO", dj1 }, { "SEDD_ID", 1 }, { "SEII_ID", 1 }, { "SEII_PARTIDA", "" },
                { "SEII_VAL_FISCAL", nulo }, { "SEII_OBSERVACIONES", "null" },
                { "SEII_UBIC_LOTE", "L''1" }, { "SEII_UBIC_MANZANA", "NULL " },
                { "SEII_UBIC_UFUNCIONAL", "" }, { "SEII_UBIC_CIRCULACION", "C" },
                { "SEII_UBIC_PISO", "" }, { "SEII_UBIC_DPTO", "" }, { "SEII_UBIC_CALLE", "MITRE" },
                { "SEII_UBIC_NRO", "" }, { "SEII_UBIC_BARRIO", "Centro" },
                { "SEII_UBIC_CIUDAD", "" }, { "SEII_UBIC_DEPTO", "CAPITAL" },
                { "SEII_UBIC_DEPARTAMENTO", "CAPITAL" }, { "SEII_UBIC_PROVINCIA", "NULL" },
                { "GTUB_ID", 1 }, { "SEII_NCAT_SECCION", "" }, { "SEII_NCAT_FRACCION", "F" },
                { "SEII_NCAT_LOTE", "" }, { "SEII_NCAT_EJIDO", "E" },
                { "SEII_NCAT_CIRCUNSCRIPCION", "" }, { "SEII_NCAT_SECTOR", "" },
                { "SEII_NCAT_MANZANA", "" }, { "SEII_NCAT_PARCELA", "" }, { "SEDO_ID", 1 } });

    // GTDC_ID is stored as text, GTSO_ID as -1 and the CUIT as a 64-bit integer.
    const QVariantMap parte { { "SPIN_ID", 1 }, { "SEDJ_NRO", dj1 }, { "SEDD_ID", 1 },
        { "GTDC_ID", "80" }, { "SPIN_NRODOC", "" }, { "SPIN_CUIT", 20123456786LL },
        { "SPIN_CUIT_EN_TRAMITE", 0 }, { "SPIN_RSOCIAL", "PEREZ Y D''ANGELO" },
        { "SPIN_PORCEXENTO", 0 }, { "SPIN_OBS", "Null" }, { "GTSO_ID", -1 },
        { "SPIN_DOMICILIO", "o''higgins 5" }, { "SPIN_CODPOSTAL", "" }, { "GLOC_ID", 7 },
        { "GPRO_ID", 1 }, { "SPIN_NACIONALIDAD", "A" }, { "CPAI_CODIGO", "" },
        { "SPIN_IB_TIPO", "" }, { "SPIN_IB_NRO", 0 } };
    ok = ok && fila(QStringLiteral("SEL_TB_UXA_INS_PARTES"), parte);
    QVariantMap segunda = parte;
    // The second party has a one-blank document number, "NULL" as its name, a non-zero exemption,
    // GTSO_ID 0 and a NULL SPIN_IB_NRO.
    segunda.insert({ { "SPIN_ID", 2 }, { "SPIN_NRODOC", " " }, { "SPIN_RSOCIAL", "NULL" },
        { "SPIN_PORCEXENTO", 12.5 }, { "SPIN_OBS", "obs" }, { "GTSO_ID", 0 },
        { "SPIN_IB_TIPO", "CM" }, { "SPIN_IB_NRO", nulo } });
    ok = ok && fila(QStringLiteral("SEL_TB_UXA_INS_PARTES"), segunda);

    const QVariantMap operacion { { "SEDJ_NRO", dj1 }, { "SEDD_ID", 1 }, { "SEDO_ID", 1 },
        { "SSUB_ID", 4183001 }, { "SINS_BASEIMPONIBLE", 10000 }, { "SINS_VALUACION_FISCAL", 0 },
        { "SINS_MODULOS", 0 }, { "SINS_ALICUOTA", 1.5 }, { "SINS_IMPUESTO_CALCULADO", 150 },
        { "SINS_PORC_EXENTO", 0 }, { "SINS_MONTO_EXENTO", 0 }, { "SINS_MONTO_INICIAL", 150 },
        { "SINS_MONTO_FINAL", 150.5 }, { "SINS_NRO", "" }, { "SINS_ADICIONALES", 0.5 },
        { "SINS_OBLIG_ACCESORIA_FOP", "N" }, { "SINS_OBLIG_ACCESORIA_VALOR", 0 },
        { "SINS_OBLIG_ACCESORIA_MODO", 0 }, { "SINS_OBLIG_ACCESORIA_POLIZA", "" },
        { "SINS_PAGO_CTA_MONTO", 0 }, { "SINS_HIPOTECA", 0 }, { "SINS_LEY_APLIC_IMPUESTO", "4183" },
        { "SINS_OBS", "nUlL" }, { "SLEX_ID", 5 } };
    ok = ok && fila(QStringLiteral("SEL_TB_UXA_INS_OPERACIONES"), operacion);
    QVariantMap fuera = operacion;
    // Operation 3 differs in subconcept and in SINS_OBS, whose "NULL" has a leading blank.
    fuera.insert({ { "SEDO_ID", 3 }, { "SSUB_ID", 9999001 }, { "SINS_OBS", " NULL" } });
    ok = ok && fila(QStringLiteral("SEL_TB_UXA_INS_OPERACIONES"), fuera);

    ok = ok
        && fila(QStringLiteral("SEL_TB_UXA_INS_VC"),
            { { "SEDJ_NRO", dj1 }, { "SEDD_ID", 1 }, { "SEDO_ID", 1 }, { "SVCI_ID", 1 },
                { "SVCI_VALOR_CONTRACTUAL", 10000 }, { "SVCI_PORC_IVA", 0 }, { "GMON_ID", "" },
                { "SVCI_VALORCAMBIO", 1 }, { "SVCI_TOTAL", 9999.99 } });
    ok = ok
        && fila(QStringLiteral("SEL_TB_UXA_INS_ROLES"),
            { { "SEDJ_NRO", dj1 }, { "SEDD_ID", 1 }, { "SEDO_ID", 1 }, { "SPIN_ID", 1 },
                { "SROL_ID", 4183001 }, { "SEDR_OBS", "" } });
    ok = ok
        && fila(QStringLiteral("SEL_TB_UXA_INS_ROLES"),
            { { "SEDJ_NRO", dj1 }, { "SEDD_ID", 1 }, { "SEDO_ID", 3 }, { "SPIN_ID", 2 },
                { "SROL_ID", 9999001 }, { "SEDR_OBS", "NULL" } });

    ok = ok
        && fila(QStringLiteral("SEL_TB_UXA_BOLDEP"),
            { { "SBDI_ID", 77 }, { "SBDI_NROBOLETA", "20200101-2006-07-00101" },
                { "SBDI_FECHA_EMISION", "2006-08-01" }, { "SBDI_FECHA_VENC", "2006-08-15" },
                { "SBDI_UXA_NRO", "00101" }, { "SBDI_UXA_NOMBRE", "O'BRIEN JUAN" },
                { "SEDJ_NRO", dj1 }, { "SBDI_POSICION", "2006/07" }, { "GBAN_ID", 2 },
                { "GBAN_DESCRIPCION", "BANCO" }, { "SBDI_CUENTA", "123" },
                { "SBDI_IMPORTE", 150.5 }, { "SBDI_INTERES", 0 }, { "SBDI_MULTA", 0 },
                { "SBDI_TOTAL", 150.5 }, { "SBDI_ANULADA", -1 }, { "SSUB_FILIAL_BANCO", "" },
                { "SBDI_FORMAS_PAGO", 1 }, { "SBDI_EFECTIVO", 150.5 }, { "SBDI_CHEQUE1_NRO", "" },
                { "SBDI_CHEQUE1_BANCO", nulo }, { "SBDI_CHEQUE1_MONTO", 0 },
                { "SBDI_CHEQUE2_NRO", nulo }, { "SBDI_CHEQUE2_BANCO", nulo },
                { "SBDI_CHEQUE2_MONTO", 0 }, { "SBDI_TIPO_BOLETA", 1 },
                { "SBDI_CODIGO_BARRAS", "202001012006070010115050" },
                { "SBDI_MULTA_RESOLUCION", "RES 1/06" } });

    const QVariantMap comprobante { { "SCRT_NRO", "02-00101-2006-00001" }, { "SEDJ_NRO", dj1 },
        { "SEDD_ID", 1 }, { "SCRT_ANULADO", "S" }, { "SCRT_MONTO_RETENIDO", 150.5 },
        { "SCRT_FECHA_RETENCION", "03/07/2006" }, { "SCRT_FECHA_ESCRITURA", "03/07/2006" },
        { "SCRT_UXA_NOMBRE", "O'BRIEN JUAN" }, { "SCRT_ADSCRIPTO1_NOMBRE", "D'ANGELO ANA" },
        { "SCRT_ADSCRIPTO2_NOMBRE", nulo } };
    ok = ok && fila(QStringLiteral("SEL_TB_UXA_COMP_RET"), comprobante);
    QVariantMap vigente = comprobante;
    // Same certificate under a new number, not annulled.
    vigente.insert({ { "SCRT_NRO", "02-00101-2006-00002" }, { "SCRT_ANULADO", "N" } });
    ok = ok && fila(QStringLiteral("SEL_TB_UXA_COMP_RET"), vigente);
    // Checked through Columnas so V100 and V200 skip this row rather than fail on a table they
    // lack.
    if (!Columnas(QStringLiteral("SEL_TB_UXA_DJ_TESTIMONIOS"), e).isEmpty())
        ok = ok
            && fila(QStringLiteral("SEL_TB_UXA_DJ_TESTIMONIOS"),
                { { "SEDJ_NRO", dj1 }, { "SEDD_ID", 1 }, { "SEDJ_TESTIMONIO", "texto" } });
    // False from the first failing insert on; the short-circuits skip every later row.
    return ok;
}

} // namespace BasesAntiguas
