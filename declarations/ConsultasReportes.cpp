/*
 * Supplies the rows that the declaration print and the withholding receipt print read, each
 * statement bound to a declaration or receipt number on the connection from deUXA::cnUxa.
 * ArmarTmpOperaciones fills SEL_TMP_DJ_OPER with one text of parties and one of real estate per
 * deed row, and the deed query joins those texts. It must run for a declaration before
 * LeerEscrituras: when the table holds no rows for that declaration, nothing matches and the texts
 * come back null. The work table is emptied whole on each build, so it holds one declaration at a
 * time.
 */
#include "ConsultasReportes.h"

#include "SentenciasBD.h"
#include "TextosImpresion.h"
#include "TransaccionBD.h"
#include "deUXA.h"

#include <QSqlQuery>

namespace ConsultasReportes {
namespace {

using SentenciasBD::Ejecutar;

// Hands the query to report::RowSet::fromQuery and only then checks the reading with
// LecturaCompleta. The query is not forward-only.
bool Leer(const QString &sql, const QVariantList &valores, report::RowSet &filas, QSqlError &error)
{
    QSqlQuery consulta(deUXA::cnUxa());
    if (!Ejecutar(consulta, sql, valores, error))
        return false;
    filas = report::RowSet::fromQuery(consulta);
    return SentenciasBD::LecturaCompleta(consulta, error);
}

// Columns of the header and its locality, common to both declaration queries.
const QString ColumnasCabecera
    = QStringLiteral(" c.SEDJ_NRO, c.SEDJ_MES, c.SEDJ_ANIO, c.SEDJ_SECUENCIA,"
                     " c.SEDJ_OBSERVACIONES, c.SEDJ_TOTAL_RETENIDO, c.SUXA_NRO,"
                     " c.SEDJ_TITULAR_NOMBRE, c.SEDJ_TITULAR_CUIT, L.GLOC_DESCRIPCION,"
                     " c.SEDJ_CODPOSTAL, c.SEDJ_DOMICILIO, c.SEDJ_TELEFONO, c.SEDJ_EMAIL,"
                     " c.SEDJ_ADSCRIPTO1_NOMBRE, c.SEDJ_ADSCRIPTO1_CUIT, c.SEDJ_ADSCRIPTO2_NOMBRE,"
                     " c.SEDJ_ADSCRIPTO2_CUIT, c.SEDJ_ACRED_MONTO, c.SEDJ_ACRED_RESOLUCION ");

// A missing locality never drops the declaration.
const QString DesdeCabecera
    = QStringLiteral(" from SEL_TB_UXA_CABDJ c"
                     " left join GLB_TB_LOCALIDADES L on L.GLOC_ID = c.GLOC_ID");

// Ends in a comma, so the select's next columns follow it directly.
const QString ColumnasEscritura
    = QStringLiteral(" D.SEDD_ID, D.SEDD_DIA, D.SEDD_ESCRITURA_NRO, D.SEDD_FOLIO,"
                     " D.SEDD_TOTAL_IMPUESTO, D.SEDD_ESTADO, D.SEDD_ALCANZADO, ");

// The sixteen operation columns as nulls, named and ordered as in the first select, so the three
// selects of the union line up column by column.
const QString OperacionNula = QStringLiteral(
    " null as SEDO_ID, null as SSUB_DESCRIPCION, null as SSUB_LEYVIGENCIA,"
    " null as SINS_BASEIMPONIBLE, null as SINS_MODULOS, null as SINS_ALICUOTA,"
    " null as SINS_PORC_EXENTO, null as SINS_MONTO_EXENTO, null as SINS_MONTO_INICIAL,"
    " null as SINS_MONTO_FINAL, null as SINS_PAGO_CTA_MONTO, null as SINS_OBS,"
    " null as SINS_ADICIONALES, null as SINS_VALUACION_FISCAL, null as SINS_HIPOTECA,"
    " null as SINS_IMPUESTO_CALCULADO");

// Three selects: the operations of taxed deeds, taxed deeds without operations, deeds not
// taxed. References and the catalogue are joined with left joins, so that a missing locality,
// reason or subconcept never drops a deed or an operation from the print; a deed whose reach is
// not recorded as taxed comes with the deeds not taxed, so that no deed is left out.
const QString SqlEscrituras = QStringLiteral("select * from (") + QStringLiteral(" select")
    + ColumnasCabecera + QStringLiteral(",") + ColumnasEscritura
    + QStringLiteral(
        " null as SNAD_ID, null as SNAD_DESC_OTRO, null as SNAD_DESCRIPCION,"
        " D.SEDD_OBSERVACIONES, IP.PARTES, IP.INMUEBLES, O.SEDO_ID, S.SSUB_DESCRIPCION,"
        " S.SSUB_LEYVIGENCIA, O.SINS_BASEIMPONIBLE, O.SINS_MODULOS, O.SINS_ALICUOTA,"
        " O.SINS_PORC_EXENTO, O.SINS_MONTO_EXENTO, O.SINS_MONTO_INICIAL,"
        " O.SINS_MONTO_FINAL, O.SINS_PAGO_CTA_MONTO, O.SINS_OBS, O.SINS_ADICIONALES,"
        " O.SINS_VALUACION_FISCAL, O.SINS_HIPOTECA, O.SINS_IMPUESTO_CALCULADO")
    + DesdeCabecera
    + QStringLiteral(
        " join SEL_TB_UXA_DETDJ D on D.SEDJ_NRO = c.SEDJ_NRO"
        " join SEL_TB_UXA_INS_OPERACIONES O on O.SEDJ_NRO = D.SEDJ_NRO and O.SEDD_ID = D.SEDD_ID"
        " left join SEL_TMP_DJ_OPER IP on IP.SEDJ_NRO = D.SEDJ_NRO and IP.SEDD_ID = D.SEDD_ID"
        " left join SEL_TB_SUBCONCEPTOS S on S.SSUB_ID = O.SSUB_ID"
        " where c.SEDJ_NRO = ? and upper(D.SEDD_ALCANZADO) = 'S'"
        " union all"
        " select")
    + ColumnasCabecera + QStringLiteral(",") + ColumnasEscritura
    + QStringLiteral(" null as SNAD_ID, null as SNAD_DESC_OTRO, null as SNAD_DESCRIPCION,"
                     " D.SEDD_OBSERVACIONES, null as PARTES, null as INMUEBLES,")
    + OperacionNula + DesdeCabecera
    + QStringLiteral(" join SEL_TB_UXA_DETDJ D on D.SEDJ_NRO = c.SEDJ_NRO"
                     " where c.SEDJ_NRO = ? and upper(D.SEDD_ALCANZADO) = 'S'"
                     " and not exists (select 1 from SEL_TB_UXA_INS_OPERACIONES O"
                     "                  where O.SEDJ_NRO = D.SEDJ_NRO and O.SEDD_ID = D.SEDD_ID)"
                     " union all"
                     " select")
    + ColumnasCabecera + QStringLiteral(",") + ColumnasEscritura
    + QStringLiteral(" D.SNAD_ID, D.SNAD_DESC_OTRO, NOA.SNAD_DESCRIPCION,"
                     " D.SEDD_OBSERVACIONES, null as PARTES, null as INMUEBLES,")
    + OperacionNula + DesdeCabecera
    + QStringLiteral(" join SEL_TB_UXA_DETDJ D on D.SEDJ_NRO = c.SEDJ_NRO"
                     " left join SEL_TB_NO_ALCANZADOS_DESC NOA on NOA.SNAD_ID = D.SNAD_ID"
                     " where c.SEDJ_NRO = ? and ifnull(upper(D.SEDD_ALCANZADO), '') <> 'S'"
                     ") order by SEDD_ESCRITURA_NRO, SEDD_ID, SEDO_ID");

// Reads the header alone, so a declaration without deed rows still gets its one row here.
const QString SqlCabecera = QStringLiteral("select") + ColumnasCabecera + DesdeCabecera
    + QStringLiteral(" where c.SEDJ_NRO = ?");

// count(*) always returns one row, holding 0 when the declaration has no deed rows.
const QString SqlContar
    = QStringLiteral("select count(*) as CANT_MOV from SEL_TB_UXA_DETDJ where SEDJ_NRO = ?");

// A real estate whose location type is missing is still listed, without the type's name.
const QString SqlInmuebles
    = QStringLiteral("select I.SEDJ_NRO, I.SEDD_ID, I.SEII_ID, I.SEII_PARTIDA, "
                     "TU.GTUB_DESCRIPCION, I.SEII_VAL_FISCAL"
                     " from SEL_TB_UXA_INS_INMUEBLES I"
                     " left join GLB_TB_TIPOS_UBICACION TU on TU.GTUB_ID = I.GTUB_ID"
                     " where I.SEDJ_NRO = ?"
                     " order by I.SEDJ_NRO, I.SEDD_ID, I.SEII_ID");

// A party whose document type is missing is still listed, without the type's name.
const QString SqlPartes = QStringLiteral(
    "select P.SEDJ_NRO, P.SEDD_ID, P.SPIN_ID, P.GTDC_ID, P.SPIN_NRODOC, P.SPIN_CUIT,"
    " P.SPIN_CUIT_EN_TRAMITE, P.SPIN_RSOCIAL, P.CPAI_CODIGO, P.SPIN_NACIONALIDAD,"
    " TD.GTDC_DESCRIPCION, CP.CPAI_PAIS, CP.CPAI_PERSONA"
    " from SEL_TB_UXA_INS_PARTES P"
    " left join GLB_TB_AFIP_TIPOS_DOC TD on TD.GTDC_ID = P.GTDC_ID"
    " left join GLB_TB_AFIP_CODIGOS_PAIS CP on CP.CPAI_CODIGO = P.CPAI_CODIGO"
    " where P.SEDJ_NRO = ?"
    " order by P.SEDJ_NRO, P.SEDD_ID, P.SPIN_ID");

// Rows come only for a receipt whose deed state is P and whose annulled mark is N, in either
// letter case; a null mark fails the test. There is one row per party of the deed, ordered by
// party, or a single row with null party columns when the deed has none.
const QString SqlComprobante = QStringLiteral(
    "select D.SEDJ_NRO, D.SEDD_ESCRITURA_NRO, D.SEDD_FOLIO, D.SEDD_DIA, D.SEDD_TOTAL_IMPUESTO,"
    " D.SEDD_ESTADO, P.GTDC_ID, TD.GTDC_DESCRIPCION, P.SPIN_NRODOC, P.SPIN_CUIT,"
    " P.SPIN_CUIT_EN_TRAMITE, P.SPIN_RSOCIAL, P.CPAI_CODIGO, P.SPIN_NACIONALIDAD,"
    " R.SCRT_NRO, R.SCRT_ANULADO, R.SCRT_MONTO_RETENIDO, R.SCRT_FECHA_RETENCION,"
    " R.SCRT_UXA_NOMBRE, R.SCRT_ADSCRIPTO1_NOMBRE, R.SCRT_ADSCRIPTO2_NOMBRE,"
    " R.SCRT_FECHA_ESCRITURA"
    " from SEL_TB_UXA_COMP_RET R"
    " join SEL_TB_UXA_DETDJ D on D.SEDJ_NRO = R.SEDJ_NRO and D.SEDD_ID = R.SEDD_ID"
    " left join SEL_TB_UXA_INS_PARTES P on P.SEDJ_NRO = D.SEDJ_NRO and P.SEDD_ID = D.SEDD_ID"
    " left join GLB_TB_AFIP_TIPOS_DOC TD on TD.GTDC_ID = P.GTDC_ID"
    " where upper(D.SEDD_ESTADO) = 'P' and upper(R.SCRT_ANULADO) = 'N'"
    " and R.SCRT_NRO = ?"
    " order by P.SPIN_ID");

// Walks rows ordered by deed row and writes one text per deed row into the work table.
template <class Item, class Leer, class Unir>
bool EscribirPorEscritura(const QString &sql, const QString &columna, const QString &nroDJ,
    Leer leerItem, Unir unir, QSqlError &error)
{
    // The rows must come grouped by SEDD_ID, as the ordering of SqlInmuebles and SqlPartes gives.
    // Otherwise a deed row would be written again and only its last group would stay. For rows
    // with SEDD_ID 1, 1, 2, the two items of deed row 1 are written when 2 appears, and the item
    // of 2 is written after the loop.
    QSqlQuery filas(deUXA::cnUxa());
    if (!Ejecutar(filas, sql, { nroDJ }, error))
        return false;
    QSqlQuery escribir(deUXA::cnUxa());
    // The column name is written into the text because a column cannot be a bound value. Only
    // literal names are passed.
    if (!escribir.prepare(
            QStringLiteral("update SEL_TMP_DJ_OPER set %1 = ? where SEDJ_NRO = ? and SEDD_ID = ?")
                .arg(columna))) {
        error = escribir.lastError();
        return false;
    }
    // Binds in placeholder order: the joined text, the declaration, then the deed row. The
    // statement is prepared once and run once per group.
    auto volcar = [&](const QVariant &renglon, const QList<Item> &items) {
        escribir.addBindValue(unir(items));
        escribir.addBindValue(nroDJ);
        escribir.addBindValue(renglon);
        if (escribir.exec())
            return true;
        error = escribir.lastError();
        return false;
    };
    // `renglon` holds the SEDD_ID of the group being collected; `items` is empty only before the
    // first row.
    QVariant renglon;
    QList<Item> items;
    while (filas.next()) {
        const QVariant este = filas.value(QStringLiteral("SEDD_ID"));
        if (!items.isEmpty() && este != renglon) {
            if (!volcar(renglon, items))
                return false;
            items.clear();
        }
        renglon = este;
        items.append(leerItem(filas));
    }
    if (!SentenciasBD::LecturaCompleta(filas, error))
        return false;
    // With no rows, nothing is written and the deed rows keep the null texts inserted earlier.
    return items.isEmpty() || volcar(renglon, items);
}

} // namespace

// Every step runs inside one TransaccionBD, and confirmar is called only after all of them
// succeed; an early return leaves the transaction unconfirmed. The whole work table is emptied,
// not only this declaration's rows. Then each deed row of the declaration gets a row with null
// texts, which the two passes fill; a deed row without real estate or parties keeps its null.
bool ArmarTmpOperaciones(const QString &nroDJ, QSqlError &error)
{
    TransaccionBD transaccion;
    if (!transaccion.iniciada()) {
        error = transaccion.ultimoError();
        return false;
    }
    QSqlQuery sentencia(deUXA::cnUxa());
    if (!Ejecutar(sentencia, QStringLiteral("delete from SEL_TMP_DJ_OPER"), QVariantList(), error))
        return false;
    if (!Ejecutar(sentencia,
            QStringLiteral(
                "insert into SEL_TMP_DJ_OPER (SEDJ_NRO, SEDD_ID, PARTES, INMUEBLES)"
                " select SEDJ_NRO, SEDD_ID, null, null from SEL_TB_UXA_DETDJ where SEDJ_NRO = ?"),
            { nroDJ }, error))
        return false;

    using TextosImpresion::Inmueble;
    using TextosImpresion::Parte;
    // The && runs the parties pass only after the real estate pass succeeds.
    const bool escrito = EscribirPorEscritura<Inmueble>(
                             SqlInmuebles, QStringLiteral("INMUEBLES"), nroDJ,
                             [](const QSqlQuery &f) {
                                 return Inmueble { f.value(QStringLiteral("SEII_PARTIDA")),
                                     f.value(QStringLiteral("GTUB_DESCRIPCION")),
                                     f.value(QStringLiteral("SEII_VAL_FISCAL")) };
                             },
                             TextosImpresion::TextoInmuebles, error)
        && EscribirPorEscritura<Parte>(
            SqlPartes, QStringLiteral("PARTES"), nroDJ,
            [](const QSqlQuery &f) {
                return Parte { f.value(QStringLiteral("SPIN_RSOCIAL")),
                    f.value(QStringLiteral("SPIN_NRODOC")), f.value(QStringLiteral("SPIN_CUIT")),
                    f.value(QStringLiteral("SPIN_CUIT_EN_TRAMITE")),
                    f.value(QStringLiteral("SPIN_NACIONALIDAD")),
                    f.value(QStringLiteral("GTDC_DESCRIPCION")),
                    f.value(QStringLiteral("CPAI_CODIGO")) };
            },
            TextosImpresion::TextoPartes, error);
    if (!escrito)
        return false;
    if (!transaccion.confirmar()) {
        error = transaccion.ultimoError();
        return false;
    }
    return true;
}

// When no row comes back, `cantidad` is 0; on an error it keeps its old value. The read is not
// checked with LecturaCompleta.
bool ContarMovimientos(const QString &nroDJ, int &cantidad, QSqlError &error)
{
    QSqlQuery consulta(deUXA::cnUxa());
    if (!Ejecutar(consulta, SqlContar, { nroDJ }, error))
        return false;
    cantidad = consulta.next() ? consulta.value(QStringLiteral("CANT_MOV")).toInt() : 0;
    return true;
}

// One copy of the number for each of the three selects in the union.
bool LeerEscrituras(const QString &nroDJ, report::RowSet &filas, QSqlError &error)
{
    return Leer(SqlEscrituras, { nroDJ, nroDJ, nroDJ }, filas, error);
}

bool LeerCabecera(const QString &nroDJ, report::RowSet &filas, QSqlError &error)
{
    return Leer(SqlCabecera, { nroDJ }, filas, error);
}

// The rows are selected by the receipt's own number, not by the declaration's.
bool LeerComprobante(const QString &nroComprobante, report::RowSet &filas, QSqlError &error)
{
    return Leer(SqlComprobante, { nroComprobante }, filas, error);
}

} // namespace ConsultasReportes
