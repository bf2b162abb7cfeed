#pragma once

#include <QString>
#include <QVariant>

// Reading what a test left in the database, and comparing it with what was expected.
namespace FilasPrueba {

// The first row the query gives, by column name; empty when it gives none.
QVariantMap Leer(const QString &sql, const QVariantList &valores = {});

// Compares a stored row with what was expected, column by column: a null QVariant stands for
// a null column, anything else for its text. Fails the test at the first difference.
void Comparar(const QVariantMap &fila, const QVariantMap &esperado);

} // namespace FilasPrueba
