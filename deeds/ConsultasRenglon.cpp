/*
 * Reads and writes one deed row of a declaration and the parties, real estate, operations and
 * roles that hang from it, through SQL kept as constants and run on the connection that
 * deUXA::cnUxa() returns. Every statement takes its values as bound positional parameters, in the
 * order of its question marks. Three local helpers carry the work: LeerFilas gathers every row of
 * a query, LeerSiNo turns the first value of a single-row read into a yes or no, and a local
 * Ejecutar runs a write and can report how many rows it touched; single-row reads go straight to
 * ConsultasDJ::LeerUna. BorrarOperacion is the only function that chains statements: it reads an
 * amount, deletes, and then lowers two totals by that amount, without a transaction of its own.
 */
#include "ConsultasRenglon.h"

#include "ConsultasDJ.h"
#include "deUXA.h"

#include <QSqlQuery>

namespace ConsultasRenglon {
namespace {

using ConsultasDJ::Ejecutar;
using ConsultasDJ::LecturaCompleta;
using ConsultasDJ::LeerUna;

// Keyed by declaration number and deed row id, bound in that order as SEDJ_NRO and SEDD_ID.
const QString SqlRenglon
    = QStringLiteral("select * from SEL_TB_UXA_DETDJ where SEDJ_NRO=? and SEDD_ID=?");

// The left joins keep a party whose document type or country has no match; the joined description
// columns then come back null, and the window shows them empty.
const QString SqlPartes = QStringLiteral(
    "select P.SEDJ_NRO, P.SEDD_ID, P.SPIN_ID, T.GTDC_ID, T.GTDC_DESCRIPCION, P.SPIN_NRODOC,"
    " P.SPIN_CUIT, P.SPIN_CUIT_EN_TRAMITE, P.SPIN_RSOCIAL, P.SPIN_NACIONALIDAD, P.CPAI_CODIGO,"
    " C.CPAI_PAIS, C.CPAI_PERSONA"
    " from SEL_TB_UXA_INS_PARTES P"
    " left join GLB_TB_AFIP_TIPOS_DOC T on T.GTDC_ID=P.GTDC_ID"
    " left join GLB_TB_AFIP_CODIGOS_PAIS C on C.CPAI_CODIGO=P.CPAI_CODIGO"
    " where P.SEDJ_NRO=? and P.SEDD_ID=? order by P.SPIN_ID");

// The subconcept key carries the law in its thousands, and the expression strips it off: a key of
// 15042 gives 15042 - 15 * 1000 = 42. The full key is still selected for the join, and the left
// join keeps an operation with no catalogue row.
const QString SqlOperaciones = QStringLiteral(
    "select O.SEDJ_NRO, O.SEDD_ID, O.SEDO_ID,"
    " O.SSUB_ID - (cast(O.SSUB_ID / 1000 as integer) * 1000) as SSUB_ID_SIN_LEY, O.SSUB_ID,"
    " S.SSUB_DESCRIPCION, O.SINS_BASEIMPONIBLE, O.SINS_MONTO_FINAL"
    " from SEL_TB_UXA_INS_OPERACIONES O"
    " left join SEL_TB_SUBCONCEPTOS S on S.SSUB_ID=O.SSUB_ID"
    " where O.SEDJ_NRO=? and O.SEDD_ID=? order by O.SEDO_ID");

const QString SqlInmuebles = QStringLiteral("select * from SEL_VW_UXA_DJ_INMUEBLES"
                                            " where SEDJ_NRO=? and SEDD_ID=? order by SEII_ID");

// The id after the display order keeps reasons with the same order in a fixed sequence.
const QString SqlNoAlcanzados
    = QStringLiteral("select * from SEL_TB_NO_ALCANZADOS_DESC order by SNAD_ORDEN, SNAD_ID");

// Rows in state 'E' are left out, and the deed-number order is the one BuscarSolapamiento walks.
const QString SqlEscrituras = QStringLiteral(
    "select SEDD_ID, SEDD_DIA, SEDD_ESCRITURA_NRO, SEDD_FOLIO, SEDD_ESTADO, SEDD_ALCANZADO"
    " from SEL_TB_UXA_DETDJ where SEDJ_NRO=? and SEDD_ESTADO<>'E'"
    " order by SEDD_ESCRITURA_NRO, SEDD_ID");

// The inner join drops operations whose subconcept is not in the catalogue; LeerSiNo reads only
// the first row left, by operation number.
const QString SqlTestimonioOperaciones
    = QStringLiteral("select S.SSUB_TESTIMONIO from SEL_TB_SUBCONCEPTOS S"
                     " inner join SEL_TB_UXA_INS_OPERACIONES O on S.SSUB_ID=O.SSUB_ID"
                     " where O.SEDJ_NRO=? and O.SEDD_ID=? order by O.SEDO_ID");

const QString SqlTestimonioMotivo
    = QStringLiteral("select SNAD_TESTIMONIO from SEL_TB_NO_ALCANZADOS_DESC where SNAD_ID=?");

// Kept without an order so that BuscarTestimonio can append the id filter before its own order
// clause.
const QString SqlTestimonio
    = QStringLiteral("select SEDD_ID, SEDD_ESCRITURA_NRO, SEDD_DIA from SEL_TB_UXA_DETDJ"
                     " where SEDJ_NRO=? and SEDD_FNAME_TESTIMONIO=?");

// Ten column values, then the declaration number and the row id; ActualizarRenglon binds them in
// exactly this order.
const QString SqlActualizar = QStringLiteral(
    "update SEL_TB_UXA_DETDJ set SEDD_DIA=?, SEDD_ESCRITURA_NRO=?, SEDD_FOLIO=?,"
    " SEDD_TOTAL_IMPUESTO=?, SEDD_OBSERVACIONES=?, SEDD_ESTADO=?, SEDD_ALCANZADO=?, SNAD_ID=?,"
    " SNAD_DESC_OTRO=?, SEDD_FNAME_TESTIMONIO=? where SEDJ_NRO=? and SEDD_ID=?");

// Read before the delete, because once the operation row is gone its amount can no longer be
// subtracted from the totals.
const QString SqlMontoOperacion
    = QStringLiteral("select SINS_MONTO_FINAL from SEL_TB_UXA_INS_OPERACIONES"
                     " where SEDJ_NRO=? and SEDD_ID=? and SEDO_ID=?");
const QString SqlBorrarRoles = QStringLiteral(
    "delete from SEL_TB_UXA_INS_ROLES where SEDJ_NRO=? and SEDD_ID=? and SEDO_ID=?");
const QString SqlBorrarOperacion = QStringLiteral(
    "delete from SEL_TB_UXA_INS_OPERACIONES where SEDJ_NRO=? and SEDD_ID=? and SEDO_ID=?");
// Unlike the other statements, the row id comes before the declaration number here, so
// BorrarOperacion binds monto, id, nro in that order.
const QString SqlRestarRenglon
    = QStringLiteral("update SEL_TB_UXA_DETDJ set SEDD_TOTAL_IMPUESTO=SEDD_TOTAL_IMPUESTO-?"
                     " where SEDD_ID=? and SEDJ_NRO=?");
const QString SqlRestarCabecera
    = QStringLiteral("update SEL_TB_UXA_CABDJ set SEDJ_TOTAL_RETENIDO=SEDJ_TOTAL_RETENIDO-?"
                     " where SEDJ_NRO=?");

const QString SqlBorrarParte = QStringLiteral(
    "delete from SEL_TB_UXA_INS_PARTES where SEDJ_NRO=? and SEDD_ID=? and SPIN_ID=?");
const QString SqlBorrarInmueble = QStringLiteral(
    "delete from SEL_TB_UXA_INS_INMUEBLES where SEDJ_NRO=? and SEDD_ID=? and SEII_ID=?");

// Clears the output first, so a failed call never leaves rows from an earlier read. The rows are
// read once, front to back, hence forward-only. The result is whatever LecturaCompleta says about
// the finished read, so rows may already have been appended when false comes back.
bool LeerFilas(
    const QString &sql, const QVariantList &valores, QList<QSqlRecord> &filas, QSqlError &error)
{
    filas.clear();
    QSqlQuery consulta(deUXA::cnUxa());
    consulta.setForwardOnly(true);
    if (!Ejecutar(consulta, sql, valores, error))
        return false;
    while (consulta.next())
        filas.append(consulta.record());
    return LecturaCompleta(consulta, error);
}

// The value is reset first and only set when a row exists, so a caller can tell "no row" (nothing)
// from "no" (false).
bool LeerSiNo(
    const QString &sql, const QVariantList &valores, std::optional<bool> &valor, QSqlError &error)
{
    std::optional<QSqlRecord> fila;
    valor.reset();
    if (!LeerUna(sql, valores, fila, error))
        return false;
    // Yes/No columns: any non-zero value is yes, null is no.
    if (fila)
        valor = fila->value(0).toInt() != 0;
    return true;
}

// `filas` is written only after a successful run; callers that do not need the count pass nothing.
bool Ejecutar(
    const QString &sql, const QVariantList &valores, QSqlError &error, int *filas = nullptr)
{
    QSqlQuery consulta(deUXA::cnUxa());
    if (!ConsultasDJ::Ejecutar(consulta, sql, valores, error))
        return false;
    if (filas)
        *filas = consulta.numRowsAffected();
    return true;
}

} // namespace

bool LeerRenglon(
    const QString &nro, qint32 id, std::optional<QSqlRecord> &renglon, QSqlError &error)
{
    return LeerUna(SqlRenglon, { nro, id }, renglon, error);
}

bool LeerPartes(const QString &nro, qint32 id, QList<QSqlRecord> &partes, QSqlError &error)
{
    return LeerFilas(SqlPartes, { nro, id }, partes, error);
}

bool LeerOperaciones(
    const QString &nro, qint32 id, QList<QSqlRecord> &operaciones, QSqlError &error)
{
    return LeerFilas(SqlOperaciones, { nro, id }, operaciones, error);
}

bool LeerInmuebles(const QString &nro, qint32 id, QList<QSqlRecord> &inmuebles, QSqlError &error)
{
    return LeerFilas(SqlInmuebles, { nro, id }, inmuebles, error);
}

// Each row becomes an id and description pair, kept in the query's display order.
bool LeerNoAlcanzados(QList<NoAlcanzado> &motivos, QSqlError &error)
{
    QList<QSqlRecord> filas;
    motivos.clear();
    if (!LeerFilas(SqlNoAlcanzados, {}, filas, error))
        return false;
    for (const QSqlRecord &f : std::as_const(filas))
        motivos.append({ f.value("SNAD_ID").toInt(), f.value("SNAD_DESCRIPCION").toString() });
    return true;
}

// Number, folio and day are read as 64-bit values to fill ValidacionRenglon::Escritura; a null
// column turns into 0.
bool LeerEscrituras(
    const QString &nro, QList<ValidacionRenglon::Escritura> &escrituras, QSqlError &error)
{
    QList<QSqlRecord> filas;
    escrituras.clear();
    if (!LeerFilas(SqlEscrituras, { nro }, filas, error))
        return false;
    for (const QSqlRecord &f : std::as_const(filas))
        escrituras.append({ f.value("SEDD_ID").toInt(), f.value("SEDD_ESCRITURA_NRO").toLongLong(),
            f.value("SEDD_FOLIO").toLongLong(), f.value("SEDD_DIA").toLongLong(),
            f.value("SEDD_ESTADO").toString() });
    return true;
}

bool TestimonioDeOperaciones(
    const QString &nro, qint32 id, std::optional<bool> &requiere, QSqlError &error)
{
    return LeerSiNo(SqlTestimonioOperaciones, { nro, id }, requiere, error);
}

bool TestimonioDeMotivo(qint32 motivo, std::optional<bool> &requiere, QSqlError &error)
{
    return LeerSiNo(SqlTestimonioMotivo, { motivo }, requiere, error);
}

// With `excluido` the extra condition is appended before the order clause, and its value goes
// third, after nro and ruta, matching the placeholders.
bool BuscarTestimonio(const QString &nro, const QString &ruta, std::optional<qint32> excluido,
    std::optional<QSqlRecord> &otro, QSqlError &error)
{
    QString sql = SqlTestimonio;
    QVariantList valores = { nro, ruta };
    if (excluido) {
        sql += QStringLiteral(" and SEDD_ID<>?");
        valores << *excluido;
    }
    return LeerUna(sql + QStringLiteral(" order by SEDD_ID"), valores, otro, error);
}

// `filas` starts at 0 so that a failed update reports no rows written.
bool ActualizarRenglon(const Renglon &r, int &filas, QSqlError &error)
{
    filas = 0;
    return Ejecutar(SqlActualizar,
        { r.dia, r.escritura, r.folio, r.totalImpuesto, r.observaciones, r.estado, r.alcanzado,
            r.motivo, r.descripcionOtro, r.testimonio, r.nro, r.id },
        error, &filas);
}

// Steps: read the final amount, delete the roles, delete the operation, then subtract. With an
// amount of 150 the deed row total and the declaration total each drop by 150; a null or missing
// amount subtracts 0. When the delete touches no row, `borrada` stays false and neither total
// changes. None of these steps is atomic by itself, so frmDJ_detalle::BorrarOperacion runs the
// call inside a TransaccionBD.
bool BorrarOperacion(
    const QString &nro, qint32 id, qint32 operacion, bool &borrada, QSqlError &error)
{
    borrada = false;
    std::optional<QSqlRecord> fila;
    if (!LeerUna(SqlMontoOperacion, { nro, id, operacion }, fila, error))
        return false;
    // A missing row or a null amount both come out as 0 here.
    const double monto = fila ? fila->value("SINS_MONTO_FINAL").toDouble() : 0;
    int filas = 0;
    // Roles go before their operation; the short-circuit means a failed role delete never reaches
    // the operation delete.
    if (!Ejecutar(SqlBorrarRoles, { nro, id, operacion }, error)
        || !Ejecutar(SqlBorrarOperacion, { nro, id, operacion }, error, &filas))
        return false;
    if (filas == 0)
        return true;
    borrada = true;
    return Ejecutar(SqlRestarRenglon, { monto, id, nro }, error)
        && Ejecutar(SqlRestarCabecera, { monto, nro }, error);
}

bool BorrarParte(const QString &nro, qint32 id, qint32 parte, QSqlError &error)
{
    return Ejecutar(SqlBorrarParte, { nro, id, parte }, error);
}

bool BorrarInmueble(const QString &nro, qint32 id, qint32 inmueble, QSqlError &error)
{
    return Ejecutar(SqlBorrarInmueble, { nro, id, inmueble }, error);
}

} // namespace ConsultasRenglon
