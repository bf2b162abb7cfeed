/*
 * Builds and runs the statements over the catalogue's range tables and lookup tables on the
 * deUXA::cnUxa connection, binding every value by position. The two TablaRangos constants name the
 * rate and module tables. CodigosDeLey and Rangos read what a new range must avoid. Insertar and
 * Actualizar write a Valores list in its order. FilasDeConsulta checks its table and column names
 * against the database schema before splicing them, escaped, into its query.
 */
#include "FilasCatalogoBD.h"

#include "SentenciasBD.h"
#include "deUXA.h"

#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlRecord>

namespace FilasCatalogoBD {

const TablaRangos Alicuotas { QStringLiteral("SEL_TB_ALICUOTAS"), QStringLiteral("SALI_ID"),
    QStringLiteral("SALI_DESDEVALOR"), QStringLiteral("SALI_HASTAVALOR") };
const TablaRangos Modulos { QStringLiteral("SEL_TB_MODULOS"), QStringLiteral("SMOD_ID"),
    QStringLiteral("SMOD_DESDEVALOR"), QStringLiteral("SMOD_HASTAVALOR") };

bool CodigosDeLey(
    const QString &tabla, const QString &clave, qint32 ley, QSet<qint32> &codigos, QSqlError &error)
{
    codigos.clear();
    QSqlQuery consulta(deUXA::cnUxa());
    // The upper bound is exclusive: law 2's block is keys 2000 to 2999.
    if (!SentenciasBD::Ejecutar(consulta,
            QStringLiteral("select %1 from %2 where %1 >= ? and %1 < ?").arg(clave, tabla),
            { ley * 1000, ley * 1000 + 1000 }, error))
        return false;
    while (consulta.next())
        codigos.insert(consulta.value(0).toInt());
    return true;
}

bool Rangos(const TablaRangos &tabla, qint32 idSubconcepto, QList<QPair<double, double>> &rangos,
    QSqlError &error)
{
    rangos.clear();
    QSqlQuery consulta(deUXA::cnUxa());
    if (!SentenciasBD::Ejecutar(consulta,
            QStringLiteral("select %1, %2 from %3 where SSUB_ID=?")
                .arg(tabla.desde, tabla.hasta, tabla.tabla),
            { idSubconcepto }, error))
        return false;
    while (consulta.next())
        rangos << qMakePair(consulta.value(0).toDouble(), consulta.value(1).toDouble());
    return true;
}

bool Insertar(const QString &tabla, const Valores &valores, int &filas, QSqlError &error)
{
    filas = 0;
    QStringList columnas;
    QVariantList datos;
    for (const auto &[columna, valor] : valores) {
        columnas << columna;
        datos << valor;
    }
    QSqlQuery consulta(deUXA::cnUxa());
    if (!SentenciasBD::Ejecutar(consulta, SentenciasBD::Insercion(tabla, columnas), datos, error))
        return false;
    // filas stays 0 on failure; on success it holds the driver's count, which Qt reports as -1
    // when the driver cannot tell, and callers test it for > 0.
    filas = consulta.numRowsAffected();
    return true;
}

bool Actualizar(const QString &tabla, const Valores &valores, const QString &columnaClave,
    qint32 clave, int &filas, QSqlError &error)
{
    filas = 0;
    QStringList asignaciones;
    QVariantList datos;
    for (const auto &[columna, valor] : valores) {
        asignaciones << columna + QStringLiteral("=?");
        datos << valor;
    }
    // The key is bound last, after the assigned values, to match the final ? of the where clause.
    datos << clave;
    QSqlQuery consulta(deUXA::cnUxa());
    if (!SentenciasBD::Ejecutar(consulta,
            QStringLiteral("update %1 set %2 where %3=?")
                .arg(tabla, asignaciones.join(QStringLiteral(", ")), columnaClave),
            datos, error))
        return false;
    filas = consulta.numRowsAffected();
    return true;
}

QStringList ColumnasDe(const QString &tabla)
{
    const QSqlRecord registro = deUXA::cnUxa().record(tabla);
    QStringList columnas;
    for (int i = 0; i < registro.count(); ++i)
        columnas << registro.fieldName(i);
    return columnas;
}

QStringList Tablas()
{
    return deUXA::cnUxa().tables(QSql::Tables);
}

bool FilasDeConsulta(const QString &tabla, const QString &clave, const QString &descripcion,
    QList<QPair<qint32, QString>> &filas, QSqlError &error)
{
    QSqlDatabase bd = deUXA::cnUxa();
    const QStringList columnas = ColumnasDe(tabla);
    // Identifiers cannot be bound and are spliced into the text, so they are first checked
    // case-insensitively against the schema.
    if (!Tablas().contains(tabla, Qt::CaseInsensitive)
        || !columnas.contains(clave, Qt::CaseInsensitive)
        || !columnas.contains(descripcion, Qt::CaseInsensitive)) {
        error = QSqlError(QStringLiteral("La tabla %1 con las columnas %2 y %3 no existe")
                              .arg(tabla, clave, descripcion),
            QString(), QSqlError::StatementError);
        return false;
    }
    // The driver quotes the already-checked names in the form this database expects.
    const auto nombre = [&bd](const QString &identificador) {
        return bd.driver()->escapeIdentifier(identificador, QSqlDriver::FieldName);
    };
    QSqlQuery consulta(bd);
    if (!SentenciasBD::Ejecutar(consulta,
            QStringLiteral("select %1, %2 from %3 order by %1")
                .arg(nombre(clave), nombre(descripcion),
                    bd.driver()->escapeIdentifier(tabla, QSqlDriver::TableName)),
            QVariantList(), error))
        return false;
    // filas is cleared only after the query has run, so on any failure it keeps what it held.
    filas.clear();
    while (consulta.next())
        filas << qMakePair(consulta.value(0).toInt(), consulta.value(1).toString());
    return true;
}

} // namespace FilasCatalogoBD
