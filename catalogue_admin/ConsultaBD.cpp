/*
 * Runs one catalogue statement with its values bound by position, and builds the matching insert
 * text with one placeholder per column.
 */
#include "ConsultaBD.h"

namespace ConsultaBD {

bool Ejecutar(
    QSqlQuery &consulta, const QString &sql, const QVariantList &valores, QSqlError &error)
{
    if (!consulta.prepare(sql)) {
        error = consulta.lastError();
        return false;
    }
    for (const QVariant &valor : valores)
        consulta.addBindValue(valor);
    if (!consulta.exec()) {
        error = consulta.lastError();
        return false;
    }
    return true;
}

QString Insercion(const QString &tabla, const QStringList &columnas)
{
    // One "?" per column, so three columns give "?, ?, ?" and the values bind in column order.
    QStringList marcas;
    for (qsizetype i = 0; i < columnas.size(); ++i)
        marcas << QStringLiteral("?");
    return QStringLiteral("insert into %1 ( %2 ) values ( %3 )")
        .arg(tabla, columnas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
}

} // namespace ConsultaBD
