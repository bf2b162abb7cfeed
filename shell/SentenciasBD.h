#pragma once

#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <type_traits>

// Running one statement with bound values, the way every module of the program does it.
namespace SentenciasBD {

// Prepares the statement, binds its values (in order, or by name) and runs it. A statement
// the database refuses to prepare keeps that error, which exec() would replace with a
// misleading one.
template <class Valores>
bool EjecutarConValores(
    QSqlQuery &consulta, const QString &sql, const Valores &valores, QSqlError &error)
{
    if (!consulta.prepare(sql)) {
        error = consulta.lastError();
        return false;
    }
    if constexpr (std::is_same_v<Valores, QVariantMap>) {
        for (auto it = valores.cbegin(); it != valores.cend(); ++it)
            consulta.bindValue(it.key(), it.value());
    } else {
        for (const QVariant &valor : valores)
            consulta.addBindValue(valor);
    }
    if (consulta.exec())
        return true;
    error = consulta.lastError();
    return false;
}

inline bool Ejecutar(
    QSqlQuery &consulta, const QString &sql, const QVariantList &valores, QSqlError &error)
{
    return EjecutarConValores(consulta, sql, valores, error);
}

inline bool Ejecutar(
    QSqlQuery &consulta, const QString &sql, const QVariantMap &valores, QSqlError &error)
{
    return EjecutarConValores(consulta, sql, valores, error);
}

// "insert into tabla ( c1, c2 ) values ( ?, ? )": the statement that takes one value per
// column, in the columns' order.
inline QString Insercion(const QString &tabla, const QStringList &columnas)
{
    QStringList marcas;
    marcas.fill(QStringLiteral("?"), columnas.size());
    return QStringLiteral("insert into %1 ( %2 ) values ( %3 )")
        .arg(tabla, columnas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
}

// After the last row: false when the rows stopped because of an error.
inline bool LecturaCompleta(const QSqlQuery &consulta, QSqlError &error)
{
    if (!consulta.lastError().isValid())
        return true;
    error = consulta.lastError();
    return false;
}

} // namespace SentenciasBD
