/*
 * Reads and writes the deposit slips of declarations on the connection from deUXA::cnUxa. Each
 * function builds its own query and hands the statement, with its values in placeholder order, to
 * SentenciasBD::Ejecutar. The readers clear their output first, step forward only through the rows
 * and end with LecturaCompleta, so a failure during reading returns false just as a failure at the
 * start does. No state is shared beyond the statement texts and the connection, so the functions
 * can be called in any order.
 */
#include "BoletasDeposito.h"

#include "SentenciasBD.h"
#include "deUXA.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

namespace BoletasDeposito {
namespace {

using SentenciasBD::Ejecutar;
using SentenciasBD::LecturaCompleta;

// An aggregate without grouping returns one row even when the declaration has no slips of type 0.
// Its value is then null, which LeerMayorNroBoleta turns into an empty result.
const QString SqlMayorNro = QStringLiteral("select max(SBDI_NROBOLETA) as MAX_SBDI_NROBOLETA "
                                           " from SEL_TB_UXA_BOLDEP "
                                           " where SEDJ_NRO=? and SBDI_TIPO_BOLETA=0");

// The 22 placeholders follow the column list, with the fine, the forms of payment and the slip
// type written as 0 and the annulled mark as null in their places. A column added or moved here
// must be matched in InsertarBoleta's value list, which binds by position.
const QString SqlInsertar = QStringLiteral(
    "insert into SEL_TB_UXA_BOLDEP "
    "( SBDI_NROBOLETA, SBDI_FECHA_EMISION, SBDI_FECHA_VENC, SBDI_UXA_NRO, SBDI_UXA_NOMBRE"
    ", SEDJ_NRO, SBDI_POSICION, GBAN_ID, GBAN_DESCRIPCION, SBDI_CUENTA, SBDI_IMPORTE"
    ", SBDI_INTERES, SBDI_MULTA, SBDI_TOTAL, SBDI_ANULADA, SSUB_FILIAL_BANCO, SBDI_FORMAS_PAGO"
    ", SBDI_EFECTIVO, SBDI_CHEQUE1_NRO, SBDI_CHEQUE1_BANCO, SBDI_CHEQUE1_MONTO"
    ", SBDI_CHEQUE2_NRO, SBDI_CHEQUE2_BANCO, SBDI_CHEQUE2_MONTO, SBDI_TIPO_BOLETA"
    ", SBDI_CODIGO_BARRAS )"
    " values ( ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, null, ?, 0, ?, ?, ?, ?, ?, ?, ?, 0, ? )");

// The key gives the order in which the slips were generated.
const QString SqlBoletas = QStringLiteral("select SBDI_NROBOLETA, SBDI_TOTAL"
                                          " from SEL_TB_UXA_BOLDEP"
                                          " where SEDJ_NRO=?"
                                          " order by SBDI_ID");

// The delete is not narrowed to a declaration: every row carrying this slip number goes, and the
// count returned covers them all.
const QString SqlBorrar = QStringLiteral("delete from SEL_TB_UXA_BOLDEP where SBDI_NROBOLETA=?");

// The inner join drops a slip whose declaration header is missing, so the report then gets no row.
// A null annulled mark counts as 0 and leaves Estado empty. The CUIT is padded to 11 digits. Month
// 3 with sequence 2 reads "03/", then the four-digit year, then " (Rectif.2)"; sequence 0 gives
// "(Original)".
const QString SqlImprimir = QStringLiteral(
    "select B.SBDI_ID as SBDI_ID, B.SBDI_UXA_NRO as SBDI_UXA_NRO"
    ", B.SBDI_NROBOLETA as SBDI_NROBOLETA, B.SBDI_CUENTA as SBDI_CUENTA"
    ", B.SBDI_IMPORTE as SBDI_IMPORTE, B.SBDI_INTERES as SBDI_INTERES"
    ", B.SBDI_MULTA as SBDI_MULTA, B.SBDI_MULTA_RESOLUCION as SBDI_MULTA_RESOLUCION"
    ", B.SBDI_TOTAL as SBDI_TOTAL, B.GBAN_DESCRIPCION as GBAN_DESCRIPCION"
    ", B.SBDI_FECHA_VENC as SBDI_FECHA_VENC, B.SBDI_FECHA_EMISION as SBDI_FECHA_EMISION"
    ", B.SSUB_FILIAL_BANCO as SSUB_FILIAL_BANCO, B.SBDI_ANULADA as SBDI_ANULADA"
    ", case when ifnull(B.SBDI_ANULADA, 0)<>0 then 'Anulada' else '' end as Estado"
    ", B.SBDI_CHEQUE1_NRO as SBDI_CHEQUE1_NRO, B.SBDI_CHEQUE1_BANCO as SBDI_CHEQUE1_BANCO"
    ", B.SBDI_CHEQUE1_MONTO as SBDI_CHEQUE1_MONTO, B.SBDI_CHEQUE2_NRO as SBDI_CHEQUE2_NRO"
    ", B.SBDI_CHEQUE2_BANCO as SBDI_CHEQUE2_BANCO, B.SBDI_CHEQUE2_MONTO as SBDI_CHEQUE2_MONTO"
    ", B.SBDI_EFECTIVO as SBDI_EFECTIVO, C.SEDJ_TITULAR_NOMBRE as SEDJ_TITULAR_NOMBRE"
    ", printf('%011d', C.SEDJ_TITULAR_CUIT) as CUIT"
    ", B.SBDI_CODIGO_BARRAS as SBDI_CODIGO_BARRAS"
    ", printf('%02d', C.SEDJ_MES) || '/' || printf('%04d', C.SEDJ_ANIO) || ' ('"
    " || case when C.SEDJ_SECUENCIA=0 then 'Original' else 'Rectif.' || C.SEDJ_SECUENCIA end"
    " || ')' as EXP_POSICION"
    " from SEL_TB_UXA_BOLDEP as B inner join SEL_TB_UXA_CABDJ as C"
    " on B.SEDJ_NRO=C.SEDJ_NRO"
    " where B.SBDI_NROBOLETA=?"
    " order by B.SBDI_ID, B.SBDI_FECHA_EMISION");

// A missing text binds as a null of string type and is stored as SQL null. A present text is bound
// even when empty, so an empty box and a typed empty string stay apart.
QVariant TextoONulo(const std::optional<QString> &texto)
{
    return texto ? QVariant(*texto) : QVariant(QMetaType(QMetaType::QString));
}

// Dates are stored as ISO text (yyyy-MM-dd); an invalid date gives an empty string.
QString TextoFecha(const QDate &fecha)
{
    return fecha.toString(Qt::ISODate);
}

} // namespace

// `mayor` is cleared first, so an error or a declaration without slips leaves it empty.
bool LeerMayorNroBoleta(const QString &nroDJ, QString &mayor, QSqlError &error)
{
    mayor.clear();
    QSqlQuery consulta(deUXA::cnUxa());
    consulta.setForwardOnly(true);
    if (!Ejecutar(consulta, SqlMayorNro, { nroDJ }, error))
        return false;
    if (consulta.next()) {
        const QVariant valor = consulta.value(QStringLiteral("MAX_SBDI_NROBOLETA"));
        if (!valor.isNull())
            mayor = valor.toString();
    }
    return LecturaCompleta(consulta, error);
}

bool InsertarBoleta(const Boleta &b, QSqlError &error)
{
    QSqlQuery consulta(deUXA::cnUxa());
    return Ejecutar(consulta, SqlInsertar,
        { b.nroBoleta, TextoFecha(b.emision), TextoFecha(b.vencimiento), b.uxaNro, b.uxaNombre,
            b.nroDJ, b.posicion, b.bancoId, b.bancoDescripcion, b.cuenta, b.importe, b.interes,
            b.total, TextoONulo(b.filialBanco), b.efectivo, TextoONulo(b.cheque1.nro),
            TextoONulo(b.cheque1.banco), b.cheque1.monto, TextoONulo(b.cheque2.nro),
            TextoONulo(b.cheque2.banco), b.cheque2.monto, b.codigoBarras },
        error);
}

bool LeerBoletas(const QString &nroDJ, QList<FilaBoleta> &filas, QSqlError &error)
{
    filas.clear();
    QSqlQuery consulta(deUXA::cnUxa());
    consulta.setForwardOnly(true);
    if (!Ejecutar(consulta, SqlBoletas, { nroDJ }, error))
        return false;
    const int nro = consulta.record().indexOf(QStringLiteral("SBDI_NROBOLETA"));
    const int total = consulta.record().indexOf(QStringLiteral("SBDI_TOTAL"));
    while (consulta.next())
        filas.append({ consulta.value(nro).toString(), consulta.value(total).toDouble() });
    return LecturaCompleta(consulta, error);
}

// `filas` is zeroed first, so an error leaves 0. The driver may report -1 when it cannot tell how
// many rows went.
bool BorrarBoleta(const QString &nroBoleta, int &filas, QSqlError &error)
{
    filas = 0;
    QSqlQuery consulta(deUXA::cnUxa());
    if (!Ejecutar(consulta, SqlBorrar, { nroBoleta }, error))
        return false;
    filas = consulta.numRowsAffected();
    return true;
}

// The caller's query is replaced by a new one on the shared connection. Unlike the reads above, it
// is not set forward-only.
bool AbrirBoletaParaImprimir(QSqlQuery &consulta, const QString &nroBoleta, QSqlError &error)
{
    consulta = QSqlQuery(deUXA::cnUxa());
    return Ejecutar(consulta, SqlImprimir, { nroBoleta }, error);
}

} // namespace BoletasDeposito
