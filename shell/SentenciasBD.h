#pragma once

#include <QSqlError>
#include <QString>
#include <QVariant>

class QSqlQuery;

// Running a statement with bound values, the way every module of statements does it.
namespace SentenciasBD {

// Prepares the statement, binds its values (in order, or by the names of its parameters) and
// runs it. A statement the database refuses to prepare keeps that error, which exec() would
// replace with a misleading one. False on an error, left in `error`.
bool Ejecutar(
    QSqlQuery &consulta, const QString &sql, const QVariantList &valores, QSqlError &error);
bool Ejecutar(
    QSqlQuery &consulta, const QString &sql, const QVariantMap &valores, QSqlError &error);

// After the last row: false when the rows stopped because of an error.
bool LecturaCompleta(const QSqlQuery &consulta, QSqlError &error);

} // namespace SentenciasBD
