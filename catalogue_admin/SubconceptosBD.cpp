/*
 * Reads and writes subconcepts and their rate, module and role lists with SQL on deUXA::cnUxa(),
 * running statements with ? placeholders through SentenciasBD::Ejecutar. Columnas fixes the column
 * order that Insertar binds and Actualizar walks. LeerLista loads a whole list into a model, and
 * Borrar removes one row of a list by its key. Functions report failure by returning false or
 * nothing, with a QSqlError out-parameter where one exists.
 */
#include "SubconceptosBD.h"

#include "SentenciasBD.h"
#include "deUXA.h"

#include <QSqlQuery>
#include <QSqlQueryModel>

namespace SubconceptosBD {

using SentenciasBD::Ejecutar;

namespace {

const QString SqlSiguiente
    = QStringLiteral("select max(SSUB_ID)+1 as MAX_SSUB_ID from SEL_TB_SUBCONCEPTOS");

const QString SqlSubconcepto
    = QStringLiteral("select * from SEL_VW_SUBCONCEPTOS where SSUB_ID_CONLEY=?");

const QString SqlTiposCalculo
    = QStringLiteral("select STIC_ID, STIC_DESCRIPCION, STIC_OBSERVACIONES from "
                     "SEL_TB_TIPOS_CALCULOS order by STIC_ID");

const QString SqlConceptos
    = QStringLiteral("select SCON_ID, SCON_DESCRIPCION from SEL_TB_CONCEPTOS order by SCON_ID");

// Ordered by lower bound, then by id, so rows with equal bounds keep a fixed order.
const QString SqlAlicuotas = QStringLiteral(
    "select * from SEL_VW_ALICUOTAS where SSUB_ID=? order by SALI_DESDEVALOR, SALI_ID");

const QString SqlModulos = QStringLiteral(
    "select * from SEL_VW_MODULOS where SSUB_ID=? order by SMOD_DESDEVALOR, SMOD_ID");

// Roles that take part in the tax (-1) come first, each group by description in Spanish
// order ("Ñ" after "N", an accented initial with its letter).
const QString SqlRoles = QStringLiteral(
    "select SROL_ID "
    ", SSUB_ID "
    ", SROL_DESCRIPCION "
    ", SROL_REQUERIDO "
    ", CASE WHEN SROL_REQUERIDO <> 0 THEN 'Siempre' ELSE 'Esporádico' END AS EXP_REQUERIDO "
    ", SROL_PARTICIPA_IMPUESTO "
    ", CASE WHEN SROL_PARTICIPA_IMPUESTO <> 0 THEN 'Si' ELSE 'No' END AS EXP_PARTICIPA_IMPUESTO "
    ", CASE WHEN SROL_SM_CARGA_OBLIG <> 0 THEN 'Si' ELSE 'No' END AS EXP_SM_CARGA_OBLIG "
    ", SROL_SSUB_ATRIBUTO "
    ", SROL_SSUB_ATRIBUTO_VALOR "
    ", SROL_SSUB_ATRIBUTO_TABLA "
    ", CASE WHEN SROL_PERMITE_CUIT_EN_TRAMITE <> 0 THEN 'Si' ELSE 'No' END AS "
    "SROL_PERMITE_CUIT_EN_TRAMITE "
    " FROM SEL_TB_ROLES "
    " where SSUB_ID=?"
    " order by SROL_PARTICIPA_IMPUESTO, SROL_DESCRIPCION collate ESPANOL, SROL_ID");

// Lista::Roles, like any value outside the two named cases, falls through to the roles delete.
QString SqlBorrar(Lista lista)
{
    switch (lista) {
    case Lista::Alicuotas:
        return QStringLiteral("delete from SEL_TB_ALICUOTAS where SALI_ID=?");
    case Lista::Modulos:
        return QStringLiteral("delete from SEL_TB_MODULOS where SMOD_ID=?");
    case Lista::Roles:
        break;
    }
    return QStringLiteral("delete from SEL_TB_ROLES where SROL_ID=?");
}

} // namespace

// A single static list built on first use. Its order is the insert's column and parameter order,
// and a column added here enters both the insert and the update.
const QStringList &Columnas()
{
    static const QStringList columnas = {
        "SSUB_ID",
        "SSUB_DESCRIPCION",
        "SSUB_LEYVIGENCIA",
        "SSUB_FECHAVIGENCIA",
        "STIC_ID",
        "SSUB_MODULOSMIN",
        "SSUB_REQUIERE_BASEIMPONIBLE",
        "SSUB_VALUACION_FISCAL",
        "SSUB_PORC_VALUACION_FISCAL",
        "SSUB_VALUACION_FISCAL_NOMBRE",
        "SSUB_TASACION_JUDICIAL",
        "SSUB_PORC_TASACION_JUDICIAL",
        "SSUB_VALOR_CONTRACTUAL",
        "SSUB_UT_VCONTRACTUAL",
        "SSUB_PORC_VCONTRACTUAL",
        "SSUB_PERIODO_BI",
        "SSUB_DENOM_VCONTRACTUAL",
        "SSUB_REQUIERE_MONEDA",
        "SSUB_DURACION",
        "SSUB_DURACION_DEFAULT",
        "SSUB_DURACION_COTASUP",
        "SSUB_DURACION_COTA_SUPERIOR",
        "SSUB_EJECUCION_SUCESIVA",
        "SSUB_PRORROGA",
        "SSUB_PRORROGA_DEFAULT",
        "SSUB_PRORROGA_COTASUP",
        "SSUB_PRORROGA_COTA_SUPERIOR",
        "SSUB_PERIODOS_SUCESIVOS",
        "SSUB_FONDO_REPARO",
        "SSUB_FONDO_REPARO_PORC",
        "SSUB_FONDO_REPARO_NOMBRE",
        "SSUB_FONDO_REPARO_MODO_DEFAULT",
        "SSUB_GARANTIA_CUMPLIMIENTO",
        "SSUB_GARANTIA_CUMPLIMIENTO_PORC",
        "SSUB_GARANTIA_CUMPL_MODO_DEFAULT",
        "SSUB_GARANTIA_CUMPL_SUMA",
        "SSUB_OBLIG_ACCESORIA",
        "SSUB_OBLIG_ACCESORIA_MODO_DEFAULT",
        "SSUB_OBLIG_ACCESORIA_PORC",
        "SSUB_OBLIG_ACCESORIA_SUMA",
        "SSUB_HECTAREAS",
        "SSUB_TIPO_RETRIBUCION",
        "SCBI_ID",
        "SCON_ID",
        "SSUB_EXENCION",
        "SSUB_EXENCION_PORC",
        "SSUB_PAGOACUENTA",
        "SSUB_PAGOACUENTA_PORC",
        "SSUB_CARGA_RAPIDA",
        "SSUB_CARGA_RAPIDA_MONTO",
        "SSUB_SELLADO_MULTIPLE",
        "SSUB_SELLADO_MULTIPLE_MONTO",
        "SSUB_CUIT_EN_TRAMITE",
        "SSUB_HIPOTECA",
        "SSUB_OBSERVACIONES",
        "SSUB_USOS",
        "AUSU_ID",
        "SSUB_FULTMOD",
    };
    return columnas;
}

std::optional<qint32> SiguienteCodigo()
{
    QSqlQuery consulta(deUXA::cnUxa());
    // On an empty table max() is null, so this returns nothing, just as when the query fails.
    if (!consulta.exec(SqlSiguiente) || !consulta.next() || consulta.value(0).isNull())
        return std::nullopt;
    return consulta.value(0).toInt();
}

bool LeerSubconcepto(qint32 id, std::optional<QSqlRecord> &fila, QSqlError &error)
{
    // Cleared first, so a failed query or a missing id leaves no row; true with an empty `fila`
    // means the query ran but found no subconcept.
    fila.reset();
    QSqlQuery consulta(deUXA::cnUxa());
    if (!Ejecutar(consulta, SqlSubconcepto, { id }, error))
        return false;
    if (consulta.next())
        fila = consulta.record();
    return true;
}

bool Insertar(const QVariantMap &valores, QSqlError &error)
{
    QVariantList datos;
    // Every column is bound in Columnas order; a column absent from `valores` gets an invalid
    // QVariant.
    for (const QString &columna : Columnas())
        datos << valores.value(columna);
    QSqlQuery consulta(deUXA::cnUxa());
    return Ejecutar(consulta,
        SentenciasBD::Insercion(QStringLiteral("SEL_TB_SUBCONCEPTOS"), Columnas()), datos, error);
}

bool Actualizar(qint32 id, const QVariantMap &valores, int &filas, QSqlError &error)
{
    filas = 0;
    QStringList asignaciones;
    QVariantList datos;
    for (const QString &columna : Columnas()) {
        // The key selects the row, and the usage bits belong to the catalogue browser.
        if (columna == QLatin1String("SSUB_ID") || columna == QLatin1String("SSUB_USOS")
            || !valores.contains(columna))
            continue;
        // Only columns present in `valores` are written, so a caller can update a subset; at least
        // one assignable column is needed for a valid set list.
        asignaciones << columna + QStringLiteral("=?");
        datos << valores.value(columna);
    }
    // The id goes last to match the where clause's placeholder, which comes after all the
    // assignments.
    datos << id;
    QSqlQuery consulta(deUXA::cnUxa());
    if (!Ejecutar(consulta,
            QStringLiteral("update SEL_TB_SUBCONCEPTOS set %1 where SSUB_ID=?")
                .arg(asignaciones.join(QStringLiteral(", "))),
            datos, error))
        return false;
    // A true return with 0 rows leaves it to the caller to tell that no row matched.
    filas = consulta.numRowsAffected();
    return true;
}

bool LeerTiposCalculo(QSqlQuery &consulta)
{
    // Runs on the caller's query, so the caller chooses its connection and reads its rows and
    // lastError() itself.
    return consulta.exec(SqlTiposCalculo);
}

bool LeerConceptos(QList<Concepto> &conceptos, QSqlError &error)
{
    QSqlQuery consulta(deUXA::cnUxa());
    if (!consulta.exec(SqlConceptos)) {
        error = consulta.lastError();
        return false;
    }
    // Cleared only after a successful query, so a failure leaves the previous list as it was.
    conceptos.clear();
    while (consulta.next())
        conceptos << Concepto { consulta.value(0).toInt(), consulta.value(1).toString() };
    return true;
}

bool LeerLista(QSqlQueryModel *modelo, Lista lista, qint32 id, QSqlError &error)
{
    // Any value other than Alicuotas and Modulos reads the roles.
    const QString &sql = lista == Lista::Alicuotas ? SqlAlicuotas
        : lista == Lista::Modulos                  ? SqlModulos
                                                   : SqlRoles;
    QSqlQuery consulta(deUXA::cnUxa());
    if (!Ejecutar(consulta, sql, { id }, error))
        return false;
    modelo->setQuery(std::move(consulta));
    // QSqlQueryModel fetches rows lazily; pulling them all makes rowCount() the full list size at
    // once.
    while (modelo->canFetchMore())
        modelo->fetchMore();
    return true;
}

bool Borrar(Lista lista, qint32 clave, int &filas, QSqlError &error)
{
    filas = 0;
    QSqlQuery consulta(deUXA::cnUxa());
    if (!Ejecutar(consulta, SqlBorrar(lista), { clave }, error))
        return false;
    // Reports like Actualizar: true once the delete ran, with the affected count in `filas`.
    filas = consulta.numRowsAffected();
    return true;
}

} // namespace SubconceptosBD
