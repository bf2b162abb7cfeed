/*
 * Runs the statements of the declaration list and editor on the connection from deUXA::cnUxa, each
 * with its own query and its values bound in placeholder order. The reads clear their output, step
 * forward through the rows and end with LecturaCompleta; LeerUna is the single-row read that
 * several of them share. Deletes and updates are separate statements without a transaction. Varias
 * stops at the first statement that fails and leaves the earlier ones applied, so a caller that
 * needs all or nothing wraps the call in its own transaction.
 */
#include "ConsultasDJ.h"

#include "NumeroDJ.h"
#include "deUXA.h"

#include <QStringList>

namespace ConsultasDJ {
namespace {

// Names sort as a Spanish reader expects, the registry number settling equal names.
const QString SqlAgentes
    = QStringLiteral("select AR.SUXA_NRO, AR.SUXA_TITULAR_NOMBRE "
                     " from SEL_TB_UXA_PADRON as AR"
                     " order by AR.SUXA_TITULAR_NOMBRE collate ESPANOL, AR.SUXA_NRO");

// An agent whose locality is missing still shows its data, with no locality name.
const QString SqlDatosAgente
    = QStringLiteral("select P.*, L.GLOC_DESCRIPCION from SEL_TB_UXA_PADRON P"
                     " left join GLB_TB_LOCALIDADES L on P.GLOC_ID=L.GLOC_ID"
                     " where P.SUXA_NRO=?");

const QString SqlCabecera
    = QStringLiteral("select C.*, L.GLOC_DESCRIPCION from SEL_TB_UXA_CABDJ C"
                     " left join GLB_TB_LOCALIDADES L on (C.GLOC_ID=L.GLOC_ID )"
                     " where C.SEDJ_NRO=?");

// SEDD_ID orders rows that share a deed number.
const QString SqlRenglones = QStringLiteral(
    "select D.SEDD_ID, D.SEDD_ESCRITURA_NRO, D.SEDD_FOLIO, D.SEDD_DIA, D.SSUB_DESCRIPCION,"
    " D.SEDD_OBSERVACIONES, D.SEDD_TOTAL_IMPUESTO, D.SEDD_ESTADO, D.SEDD_ALCANZADO,"
    " D.SEDD_FNAME_TESTIMONIO, D.REQUIERE_TESTIMONIO"
    " from SEL_VW_DJ_DETALLE as D where D.SEDJ_NRO=?"
    " order by D.SEDD_ESCRITURA_NRO, D.SEDD_ID");

// Within a position the numbers grow with the sequence; the range keeps to the key's index
// and the length to the position's own layout.
const QString SqlUltima = QStringLiteral("select max(SEDJ_NRO) as MAX_SEDJ_NRO"
                                         " from SEL_TB_UXA_CABDJ"
                                         " where SEDJ_NRO between ? and ?"
                                         " and length(SEDJ_NRO)=?");

const QString SqlTotal
    = QStringLiteral("select SEDJ_TOTAL_RETENIDO from SEL_TB_UXA_CABDJ where SEDJ_NRO=?");

// Eleven placeholders, with the key last; ActualizarCabecera binds its values in this same order.
const QString SqlActualizar = QStringLiteral(
    "update SEL_TB_UXA_CABDJ set SEDJ_ANIO=?, SEDJ_MES=?, SEDJ_SECUENCIA=?, SEDJ_ESTADO=?,"
    " SEDJ_OBSERVACIONES=?, SEDJ_TOTAL_RETENIDO=?, SEDJ_FVENCIMIENTO=?, SUXA_NRO=?,"
    " SEDJ_ACRED_MONTO=?, SEDJ_ACRED_RESOLUCION=? where SEDJ_NRO=?");

// Each statement gets a fresh query but the same values, so every statement in one call must take
// those values in the same order.
bool Varias(const QStringList &sentencias, const QVariantList &valores, QSqlError &error)
{
    for (const QString &sql : sentencias) {
        QSqlQuery consulta(deUXA::cnUxa());
        if (!Ejecutar(consulta, sql, valores, error))
            return false;
    }
    return true;
}

} // namespace

// The output is reset first, so an error or an empty result leaves nothing; only the first row is
// kept.
bool LeerUna(const QString &sql, const QVariantList &valores, std::optional<QSqlRecord> &fila,
    QSqlError &error)
{
    fila.reset();
    QSqlQuery consulta(deUXA::cnUxa());
    consulta.setForwardOnly(true);
    if (!Ejecutar(consulta, sql, valores, error))
        return false;
    if (consulta.next())
        fila = consulta.record();
    return LecturaCompleta(consulta, error);
}

// A whole number held as a double is rounded before printing, which avoids the exponent form:
// 2.0123456789e10 gives "20123456789", and 12.6 gives "13". Integers and texts come back through
// toString unchanged.
QString Digitos(const QVariant &valor)
{
    if (valor.isNull())
        return QString();
    if (valor.typeId() == QMetaType::Double)
        return QString::number(qRound64(valor.toDouble()));
    return valor.toString();
}

bool LeerAgentes(QList<Agente> &agentes, QSqlError &error)
{
    agentes.clear();
    QSqlQuery consulta(deUXA::cnUxa());
    consulta.setForwardOnly(true);
    if (!Ejecutar(consulta, SqlAgentes, QVariantList {}, error))
        return false;
    while (consulta.next())
        agentes.append({ consulta.value(0).toInt(), consulta.value(1).toString() });
    return LecturaCompleta(consulta, error);
}

bool LeerDatosAgente(int nro, std::optional<QSqlRecord> &agente, QSqlError &error)
{
    return LeerUna(SqlDatosAgente, { nro }, agente, error);
}

bool LeerCabecera(const QString &nro, std::optional<QSqlRecord> &cabecera, QSqlError &error)
{
    return LeerUna(SqlCabecera, { nro }, cabecera, error);
}

bool LeerRenglones(const QString &nro, QList<QSqlRecord> &renglones, QSqlError &error)
{
    renglones.clear();
    QSqlQuery consulta(deUXA::cnUxa());
    consulta.setForwardOnly(true);
    if (!Ejecutar(consulta, SqlRenglones, { nro }, error))
        return false;
    while (consulta.next())
        renglones.append(consulta.record());
    return LecturaCompleta(consulta, error);
}

// Each condition is appended together with its value, so placeholders and values stay in step. For
// example, agente 12, anio 0, mes 3 gives "where SUXA_NRO=? and SEDJ_MES=?" with values 12 and 3.
// No filter gives no where clause, and every declaration is listed. The columns follow
// ColumnaLista. A null estado, like any value other than 0, reads as SIN MOVIMIENTOS.
QString SqlLista(const Filtro &filtro, QVariantList &valores)
{
    QStringList condiciones;
    valores.clear();
    if (filtro.agente > 0) {
        condiciones << QStringLiteral("SUXA_NRO=?");
        valores << filtro.agente;
    }
    if (filtro.anio > 0) {
        condiciones << QStringLiteral("SEDJ_ANIO=?");
        valores << filtro.anio;
    }
    if (filtro.mes > 0) {
        condiciones << QStringLiteral("SEDJ_MES=?");
        valores << filtro.mes;
    }
    QString sql = QStringLiteral(
        "select SEDJ_NRO, SUXA_NRO, SEDJ_TITULAR_NOMBRE, SEDJ_ANIO, SEDJ_MES, SEDJ_SECUENCIA,"
        " case when SEDJ_ESTADO=0 then 'NORMAL' else 'SIN MOVIMIENTOS' end as SEDJ_ESTADO,"
        " SEDJ_OBSERVACIONES from SEL_TB_UXA_CABDJ as C");
    if (!condiciones.isEmpty())
        sql += QStringLiteral(" where ") + condiciones.join(QStringLiteral(" and "));
    sql += QStringLiteral(
        " order by SUXA_NRO, SEDJ_ANIO desc, SEDJ_MES desc, SEDJ_SECUENCIA desc, SEDJ_NRO desc");
    return sql;
}

// Ejecutar's result is not returned. A failure shows only in `error` and in the query's own state,
// which the caller checks before reading.
QSqlQuery ConsultaLista(const Filtro &filtro, QSqlError &error)
{
    QVariantList valores;
    const QString sql = SqlLista(filtro, valores);
    QSqlQuery consulta(deUXA::cnUxa());
    // Read once, top to bottom: the engine's rows need no copy kept for going back.
    consulta.setForwardOnly(true);
    Ejecutar(consulta, sql, valores, error);
    return consulta;
}

// When `nro` has no position, the call returns true with an empty result. For a position "1234",
// the range runs from "1234" to "123499", and the length keeps only numbers as long as `nro`. The
// max always comes back as one row; with no match its value is null, which gives an empty result.
bool UltimaDeLaPosicion(const QString &nro, QString &ultima, QSqlError &error)
{
    ultima.clear();
    const std::optional<QString> posicion = NumeroDJ::Posicion(nro);
    if (!posicion)
        return true;
    std::optional<QSqlRecord> fila;
    if (!LeerUna(
            SqlUltima, { *posicion, *posicion + QStringLiteral("99"), nro.size() }, fila, error))
        return false;
    if (fila)
        ultima = fila->value(0).toString();
    return true;
}

// The rows of SEL_TB_UXA_INS_ROLES are deleted by hand before the header. `filas` counts only the
// header's delete, and an error leaves it at 0.
bool BorrarDeclaracion(const QString &nro, int &filas, QSqlError &error)
{
    // The header takes its deed rows, slips and everything below them with it (cascades).
    filas = 0;
    if (!Varias({ QStringLiteral("delete from SEL_TB_UXA_INS_ROLES where SEDJ_NRO=?") }, { nro },
            error))
        return false;
    QSqlQuery consulta(deUXA::cnUxa());
    if (!Ejecutar(consulta, QStringLiteral("delete from SEL_TB_UXA_CABDJ where SEDJ_NRO=?"),
            { nro }, error))
        return false;
    filas = consulta.numRowsAffected();
    return true;
}

// On an error, `existe` and `total` keep the values they had. A stored header with a null total
// reads as 0.
bool LeerTotalRetenido(const QString &nro, bool &existe, double &total, QSqlError &error)
{
    std::optional<QSqlRecord> fila;
    if (!LeerUna(SqlTotal, { nro }, fila, error))
        return false;
    existe = fila.has_value();
    total = fila ? fila->value(0).toDouble() : 0;
    return true;
}

// Empty observations are stored as null, but an empty resolution is stored as empty text. The due
// date goes as ISO text, which is empty when the date is invalid. `filas` is 0 when no header has
// that number.
bool ActualizarCabecera(const CambiosCabecera &c, int &filas, QSqlError &error)
{
    filas = 0;
    QSqlQuery consulta(deUXA::cnUxa());
    if (!Ejecutar(consulta, SqlActualizar,
            { c.anio, c.mes, c.secuencia, c.estado,
                c.observaciones.isEmpty() ? QVariant() : QVariant(c.observaciones), c.totalRetenido,
                c.vencimiento.toString(Qt::ISODate), c.agente, c.acreditado, c.resolucion, c.nro },
            error))
        return false;
    filas = consulta.numRowsAffected();
    return true;
}

// The total drops only when both deletes succeed; if the second delete fails, the roles are
// already gone. The total is lowered by `monto` as given, not summed again: a total of 1500 with
// `monto` 200 leaves 1300.
bool BorrarRenglon(const QString &nro, int id, double monto, QSqlError &error)
{
    // The deed row takes its operations, parties, real estate, certificates and testimony
    // texts with it (cascades).
    return Varias({ QStringLiteral("delete from SEL_TB_UXA_INS_ROLES where SEDJ_NRO=? and "
                                   "SEDD_ID=?"),
                      QStringLiteral("delete from SEL_TB_UXA_DETDJ where SEDJ_NRO=? and "
                                     "SEDD_ID=?") },
               { nro, id }, error)
        && Varias({ QStringLiteral("update SEL_TB_UXA_CABDJ set "
                                   "SEDJ_TOTAL_RETENIDO=SEDJ_TOTAL_RETENIDO-? where SEDJ_NRO=?") },
            { monto, nro }, error);
}

// A failure stops the list where it is, with the earlier deletes done and the total untouched.
bool BorrarRenglones(const QString &nro, QSqlError &error)
{
    // Dependent rows first; the certificates and testimony texts go with the deed rows. The
    // withheld total is what the deeds carry: with none left, nothing was withheld.
    return Varias(
        { QStringLiteral("delete from SEL_TB_UXA_INS_ROLES where SEDJ_NRO=?"),
            QStringLiteral("delete from SEL_TB_UXA_INS_VC where SEDJ_NRO=?"),
            QStringLiteral("delete from SEL_TB_UXA_INS_OPERACIONES where SEDJ_NRO=?"),
            QStringLiteral("delete from SEL_TB_UXA_INS_PARTES where SEDJ_NRO=?"),
            QStringLiteral("delete from SEL_TB_UXA_INS_INMUEBLES where SEDJ_NRO=?"),
            QStringLiteral("delete from SEL_TB_UXA_DETDJ where SEDJ_NRO=?"),
            QStringLiteral("update SEL_TB_UXA_CABDJ set SEDJ_TOTAL_RETENIDO=0 where SEDJ_NRO=?") },
        { nro }, error);
}

} // namespace ConsultasDJ
