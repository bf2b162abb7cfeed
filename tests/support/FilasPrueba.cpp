/*
 * Reads a row from the program's connection into a map keyed by column name and checks it against
 * an expected map, so a test states a stored row's contents in one map.
 */
#include "FilasPrueba.h"

#include "InstalacionPrueba.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

namespace FilasPrueba {

QVariantMap Leer(const QString &sql, const QVariantList &valores)
{
    QSqlQuery consulta(InstalacionPrueba::bd());
    consulta.prepare(sql);
    for (const QVariant &valor : valores)
        consulta.addBindValue(valor);
    QVariantMap fila;
    // A failed query and an empty result both give the empty map, which Comparar rejects.
    if (consulta.exec() && consulta.next()) {
        const QSqlRecord registro = consulta.record();
        for (int i = 0; i < registro.count(); ++i)
            fila.insert(registro.fieldName(i), registro.value(i));
    }
    return fila;
}

void Comparar(const QVariantMap &fila, const QVariantMap &esperado)
{
    QVERIFY2(!fila.isEmpty(), "la fila no está en la base");
    for (auto it = esperado.cbegin(); it != esperado.cend(); ++it) {
        const QVariant valor = fila.value(it.key());
        // Nullness is checked apart because a null and an empty text give the same toString().
        QVERIFY2(valor.isNull() == it.value().isNull(), qPrintable(it.key()));
        QCOMPARE(valor.toString(), it.value().toString());
    }
}

} // namespace FilasPrueba
