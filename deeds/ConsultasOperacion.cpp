/*
 * Reads and changes, over the deUXA connection, what the operation editor shows: laws in force,
 * subconcepts, catalogue lists, real estate, currencies, contractual values, parties, roles, the
 * operation row and tax totals. Each function runs one parameterised statement and fills an
 * out-parameter. It returns false, with the database error in `error`, when the statement fails.
 * Operations are keyed by declaration number, row and operation, bound in that order by Claves.
 * List readers clear their list first and end with LecturaCompleta. Cambiar gives a change's row
 * count, and LeerNumero a single nullable number.
 */
#include "ConsultasOperacion.h"

#include "ConsultasDJ.h"
#include "deUXA.h"

#include <QSqlQuery>
#include <QStringList>

namespace ConsultasOperacion {

namespace {

using ConsultasDJ::Ejecutar;
using ConsultasDJ::LecturaCompleta;

// Order matches every "SEDJ_NRO = ? and SEDD_ID = ? and SEDO_ID = ?" clause, so callers append any
// further key after it.
QVariantList Claves(const Clave &clave)
{
    return { clave.djNro, clave.renglon, clave.operacion };
}

// Runs a change and tells how many rows it touched.
bool Cambiar(const QString &sql, const QVariantList &valores, int &filas, QSqlError &error)
{
    QSqlQuery consulta(deUXA::cnUxa());
    if (!Ejecutar(consulta, sql, valores, error))
        return false;
    filas = consulta.numRowsAffected();
    return true;
}

// The first column of the first row, nothing when null or when there is no row.
bool LeerNumero(const QString &sql, const QVariantList &valores, std::optional<double> &numero,
    QSqlError &error)
{
    // Cleared first, so a failed read, an empty result or a null all leave nothing.
    numero.reset();
    std::optional<QSqlRecord> fila;
    if (!ConsultasDJ::LeerUna(sql, valores, fila, error))
        return false;
    if (fila && !fila->isNull(0))
        numero = fila->value(0).toDouble();
    return true;
}

} // namespace

bool LeyAplicada(const QDate &fecha, std::optional<qint16> &ley, QSqlError &error)
{
    ley.reset();
    // Both placeholders take the same ISO day. A law with no end date matches every day from its
    // start. When several laws match, the first row, the lowest GLEY_NRO, is taken.
    const QString dia = fecha.toString(Qt::ISODate);
    std::optional<double> numero;
    if (!LeerNumero(QStringLiteral("select GLEY_NRO from GLB_TB_LEYES"
                                   " where ? >= GLEY_VIGENCIA_DESDE"
                                   " and (? <= GLEY_VIGENCIA_HASTA or GLEY_VIGENCIA_HASTA is null)"
                                   " order by GLEY_NRO"),
            { dia, dia }, numero, error))
        return false;
    if (numero)
        ley = static_cast<qint16>(*numero);
    return true;
}

bool Subconcepto(qint32 idConLey, std::optional<QSqlRecord> &fila, QSqlError &error)
{
    // Returns the whole view row, empty when no subconcept has that id.
    return ConsultasDJ::LeerUna(
        QStringLiteral("select * from SEL_VW_SUBCONCEPTOS where SSUB_ID_CONLEY = ?"), { idConLey },
        fila, error);
}

bool ItemsDeTabla(const QString &tabla, const QString &columnaId, const QString &columnaDescripcion,
    QList<Item> &items, QSqlError &error)
{
    items.clear();
    QSqlQuery consulta(deUXA::cnUxa());
    // Table and column names are placed into the statement's text, not bound, so they must be
    // valid names. %1 is the table, %2 the id column (also the order) and %3 the description.
    if (!Ejecutar(consulta,
            QStringLiteral("select %2, %3 from %1 order by %2")
                .arg(tabla, columnaId, columnaDescripcion),
            QVariantList(), error))
        return false;
    while (consulta.next())
        items << Item { consulta.value(0).toInt(), consulta.value(1).toString() };
    return LecturaCompleta(consulta, error);
}

bool InmueblesDeRenglon(
    const QString &djNro, qint32 renglon, QList<Inmueble> &inmuebles, QSqlError &error)
{
    inmuebles.clear();
    QSqlQuery consulta(deUXA::cnUxa());
    if (!Ejecutar(consulta,
            QStringLiteral("select SEII_ID, SEII_PARTIDA, SEII_VAL_FISCAL"
                           " from SEL_VW_UXA_DJ_INMUEBLES"
                           " where SEDJ_NRO = ? and SEDD_ID = ? order by SEII_ID"),
            { djNro, renglon }, error))
        return false;
    while (consulta.next())
        inmuebles << Inmueble { consulta.value(QStringLiteral("SEII_ID")).toInt(),
            consulta.value(QStringLiteral("SEII_PARTIDA")).toString(),
            consulta.value(QStringLiteral("SEII_VAL_FISCAL")).toDouble() };
    return LecturaCompleta(consulta, error);
}

bool VincularInmueble(const Clave &clave, qint32 idInmueble, QSqlError &error)
{
    int filas = 0;
    // Links the real estate to the operation by writing its SEDO_ID; the row count is dropped, so
    // an unmatched id is not an error.
    return Cambiar(QStringLiteral("update SEL_TB_UXA_INS_INMUEBLES set SEDO_ID = ?"
                                  " where SEDJ_NRO = ? and SEDD_ID = ? and SEII_ID = ?"),
        { clave.operacion, clave.djNro, clave.renglon, idInmueble }, filas, error);
}

bool Monedas(QList<Moneda> &monedas, QSqlError &error)
{
    monedas.clear();
    QSqlQuery consulta(deUXA::cnUxa());
    // Listed in insertion order (rowid). The id is read as text.
    if (!Ejecutar(consulta,
            QStringLiteral("select GMON_ID, GMON_DESCRIPCION, GMON_ALIAS from GLB_TB_MONEDAS"
                           " order by rowid"),
            QVariantList(), error))
        return false;
    while (consulta.next())
        monedas << Moneda { consulta.value(QStringLiteral("GMON_ID")).toString(),
            consulta.value(QStringLiteral("GMON_DESCRIPCION")).toString() };
    return LecturaCompleta(consulta, error);
}

bool ValoresContractuales(const Clave &clave, QList<ValorContractual> &valores, QSqlError &error)
{
    valores.clear();
    QSqlQuery consulta(deUXA::cnUxa());
    // The left join and the last condition keep rows with no currency and rows whose currency
    // exists. A row pointing at an unknown currency is left out. A missing description reads as
    // empty text.
    if (!Ejecutar(consulta,
            QStringLiteral("select VC.*, M.GMON_DESCRIPCION from SEL_TB_UXA_INS_VC VC"
                           " left join GLB_TB_MONEDAS M on M.GMON_ID = VC.GMON_ID"
                           " where VC.SEDJ_NRO = ? and VC.SEDD_ID = ? and VC.SEDO_ID = ?"
                           " and (VC.GMON_ID is null or VC.GMON_ID = '' or M.GMON_ID is not null)"
                           " order by VC.SVCI_ID"),
            Claves(clave), error))
        return false;
    while (consulta.next())
        valores << ValorContractual { consulta.value(QStringLiteral("SVCI_ID")).toInt(),
            consulta.value(QStringLiteral("SVCI_VALOR_CONTRACTUAL")).toDouble(),
            consulta.value(QStringLiteral("GMON_DESCRIPCION")).toString(),
            consulta.value(QStringLiteral("SVCI_TOTAL")).toDouble() };
    return LecturaCompleta(consulta, error);
}

bool LeerValorContractual(
    const Clave &clave, qint32 id, std::optional<QSqlRecord> &fila, QSqlError &error)
{
    return ConsultasDJ::LeerUna(
        QStringLiteral("select * from SEL_TB_UXA_INS_VC"
                       " where SEDJ_NRO = ? and SEDD_ID = ? and SEDO_ID = ? and SVCI_ID = ?"),
        Claves(clave) << id, fila, error);
}

bool ModificarValorContractual(const Clave &clave, qint32 id, double monto, double iva,
    const QString &moneda, double cambio, double total, int &filas, QSqlError &error)
{
    return Cambiar(
        QStringLiteral("update SEL_TB_UXA_INS_VC set SVCI_VALOR_CONTRACTUAL = ?, SVCI_PORC_IVA = ?,"
                       " GMON_ID = ?, SVCI_VALORCAMBIO = ?, SVCI_TOTAL = ?"
                       " where SEDJ_NRO = ? and SEDD_ID = ? and SEDO_ID = ? and SVCI_ID = ?"),
        QVariantList { monto, iva, moneda, cambio, total } + Claves(clave) << id, filas, error);
}

bool BorrarValorContractual(const Clave &clave, qint32 id, int &filas, QSqlError &error)
{
    return Cambiar(
        QStringLiteral("delete from SEL_TB_UXA_INS_VC"
                       " where SEDJ_NRO = ? and SEDD_ID = ? and SEDO_ID = ? and SVCI_ID = ?"),
        Claves(clave) << id, filas, error);
}

bool PartesDeRenglon(
    const QString &djNro, qint32 renglon, QList<QSqlRecord> &partes, QSqlError &error)
{
    partes.clear();
    QSqlQuery consulta(deUXA::cnUxa());
    if (!Ejecutar(consulta,
            QStringLiteral("select P.SPIN_ID, T.GTDC_DESCRIPCION, P.SPIN_NRODOC, P.SPIN_CUIT,"
                           " P.SPIN_CUIT_EN_TRAMITE, P.SPIN_RSOCIAL, P.SPIN_PORCEXENTO"
                           " from SEL_TB_UXA_INS_PARTES P"
                           " inner join GLB_TB_AFIP_TIPOS_DOC T on T.GTDC_ID = P.GTDC_ID"
                           " left join GLB_TB_AFIP_CODIGOS_PAIS C on C.CPAI_CODIGO = P.CPAI_CODIGO"
                           " where P.SEDJ_NRO = ? and P.SEDD_ID = ? order by P.SPIN_ID"),
            { djNro, renglon }, error))
        return false;
    while (consulta.next())
        partes << consulta.record();
    return LecturaCompleta(consulta, error);
}

bool RolesDeOperacion(const Clave &clave, QList<RolGuardado> &roles, QSqlError &error)
{
    roles.clear();
    QSqlQuery consulta(deUXA::cnUxa());
    if (!Ejecutar(consulta,
            QStringLiteral("select RI.SPIN_ID, RI.SROL_ID, RS.SROL_DESCRIPCION, RI.SEDR_OBS"
                           " from SEL_TB_UXA_INS_ROLES RI"
                           " inner join SEL_TB_ROLES RS on RS.SROL_ID = RI.SROL_ID"
                           " where RI.SEDJ_NRO = ? and RI.SEDD_ID = ? and RI.SEDO_ID = ?"
                           " order by RI.SPIN_ID"),
            Claves(clave), error))
        return false;
    while (consulta.next())
        roles << RolGuardado { consulta.value(QStringLiteral("SPIN_ID")).toInt(),
            consulta.value(QStringLiteral("SROL_ID")).toInt(),
            consulta.value(QStringLiteral("SROL_DESCRIPCION")).toString(),
            consulta.value(QStringLiteral("SEDR_OBS")).toString() };
    return LecturaCompleta(consulta, error);
}

bool BorrarRoles(const Clave &clave, QSqlError &error)
{
    int filas = 0;
    // Removes every role of the operation; the count is dropped.
    return Cambiar(QStringLiteral("delete from SEL_TB_UXA_INS_ROLES"
                                  " where SEDJ_NRO = ? and SEDD_ID = ? and SEDO_ID = ?"),
        Claves(clave), filas, error);
}

bool LeerOperacion(const Clave &clave, std::optional<QSqlRecord> &fila, QSqlError &error)
{
    return ConsultasDJ::LeerUna(
        QStringLiteral("select * from SEL_TB_UXA_INS_OPERACIONES"
                       " where SEDJ_NRO = ? and SEDD_ID = ? and SEDO_ID = ?"),
        Claves(clave), fila, error);
}

bool ActualizarOperacion(const Clave &clave, const QList<QPair<QString, QVariant>> &columnas,
    int &filas, QSqlError &error)
{
    QStringList asignaciones;
    QVariantList valores;
    // Builds "COL = ?" pairs in the order given, with the values in the same order, then the keys.
    // {{"SINS_MONTO_FINAL", 10}} gives "set SINS_MONTO_FINAL = ?" bound to {10, djNro, renglon,
    // operacion}.
    for (const auto &[columna, valor] : columnas) {
        asignaciones << columna + QStringLiteral(" = ?");
        valores << valor;
    }
    return Cambiar(QStringLiteral("update SEL_TB_UXA_INS_OPERACIONES set %1"
                                  " where SEDJ_NRO = ? and SEDD_ID = ? and SEDO_ID = ?")
                       .arg(asignaciones.join(QStringLiteral(", "))),
        valores + Claves(clave), filas, error);
}

bool SumaImpuestoRenglon(
    const QString &djNro, qint32 renglon, std::optional<double> &suma, QSqlError &error)
{
    // With no matching operation the group by yields no row, so `suma` stays empty rather than
    // holding zero.
    return LeerNumero(QStringLiteral("select sum(SINS_MONTO_FINAL) from SEL_TB_UXA_INS_OPERACIONES"
                                     " where SEDJ_NRO = ? and SEDD_ID = ? group by SEDJ_NRO"),
        { djNro, renglon }, suma, error);
}

bool SumaImpuestoDJ(const QString &djNro, std::optional<double> &suma, QSqlError &error)
{
    return LeerNumero(QStringLiteral("select sum(SINS_MONTO_FINAL) from SEL_TB_UXA_INS_OPERACIONES"
                                     " where SEDJ_NRO = ? group by SEDJ_NRO"),
        { djNro }, suma, error);
}

bool GuardarTotalRenglon(
    const QString &djNro, qint32 renglon, double total, int &filas, QSqlError &error)
{
    // The row count goes to the caller, which can tell a missing deed row from a saved one.
    return Cambiar(QStringLiteral("update SEL_TB_UXA_DETDJ set SEDD_TOTAL_IMPUESTO = ?"
                                  " where SEDJ_NRO = ? and SEDD_ID = ?"),
        { total, djNro, renglon }, filas, error);
}

bool GuardarTotalDJ(const QString &djNro, double total, QSqlError &error)
{
    int filas = 0;
    // The row count is dropped, so an unknown declaration number still returns true.
    return Cambiar(
        QStringLiteral("update SEL_TB_UXA_CABDJ set SEDJ_TOTAL_RETENIDO = ? where SEDJ_NRO = ?"),
        { total, djNro }, filas, error);
}

} // namespace ConsultasOperacion
