#pragma once

#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>

// Running one statement of the catalogue editors with its values bound in order.
namespace ConsultaBD {

// Prepares, binds and runs; on failure leaves the error in `error`.
bool Ejecutar(
    QSqlQuery &consulta, const QString &sql, const QVariantList &valores, QSqlError &error);

// "insert into tabla ( c1, c2 ) values ( ?, ? )".
QString Insercion(const QString &tabla, const QStringList &columnas);

} // namespace ConsultaBD
