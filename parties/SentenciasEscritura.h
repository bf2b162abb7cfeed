#pragma once

#include <QSqlError>
#include <QString>
#include <QStringList>
#include <QVariant>

// What the statements on a deed's parties and real estate share.
namespace SentenciasEscritura {

// Null for an empty text, else the text.
QVariant NuloSiVacio(const QString &texto);

// Rewrites the columns of the row of `tabla` with the key (SEDJ_NRO, SEDD_ID, `clave`), every
// value bound in the columns' order; `filas` gets the rows changed.
bool ActualizarFila(const QString &tabla, const QStringList &columnas, QVariantList valores,
    const QString &clave, const QString &sedjNro, qint32 seddId, qint32 id, int &filas,
    QSqlError &error);

} // namespace SentenciasEscritura
