/*
 * Out-of-line Ejecutar overloads and LecturaCompleta, both overloads going through Preparar, which
 * prepares the statement, runs a binding callback and executes, copying the query's last error
 * into `error` whenever a step fails.
 */
#include "SentenciasBD.h"

#include <QSqlQuery>

namespace SentenciasBD {
namespace {

template <class Enlazar>
bool Preparar(QSqlQuery &consulta, const QString &sql, Enlazar enlazar, QSqlError &error)
{
    if (!consulta.prepare(sql)) {
        error = consulta.lastError();
        return false;
    }
    // Binding runs only after a successful prepare, so a refused statement reports its prepare
    // error, not a later one from exec.
    enlazar();
    if (consulta.exec())
        return true;
    error = consulta.lastError();
    return false;
}

} // namespace

bool Ejecutar(
    QSqlQuery &consulta, const QString &sql, const QVariantList &valores, QSqlError &error)
{
    return Preparar(
        consulta, sql,
        [&] {
            for (const QVariant &valor : valores)
                consulta.addBindValue(valor);
        },
        error);
}

bool Ejecutar(QSqlQuery &consulta, const QString &sql, const QVariantMap &valores, QSqlError &error)
{
    return Preparar(
        consulta, sql,
        [&] {
            // QVariantMap walks its keys in sorted order; each value is bound to the placeholder
            // of its key's name.
            for (auto it = valores.cbegin(); it != valores.cend(); ++it)
                consulta.bindValue(it.key(), it.value());
        },
        error);
}

bool LecturaCompleta(const QSqlQuery &consulta, QSqlError &error)
{
    // No valid error after the rows means they ended normally.
    if (!consulta.lastError().isValid())
        return true;
    error = consulta.lastError();
    return false;
}

} // namespace SentenciasBD
