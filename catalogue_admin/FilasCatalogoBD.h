#pragma once

#include <QList>
#include <QPair>
#include <QSet>
#include <QSqlError>
#include <QString>
#include <QStringList>
#include <QVariant>

// The statements of the catalogue's child rows: rate ranges, module ranges and roles. Table
// and column names come from this program, never from what a user typed; every value is
// bound.
namespace FilasCatalogoBD {

// Columns and their values, in the order they are written.
using Valores = QList<QPair<QString, QVariant>>;

// A table of ranges: its key and bounds.
struct TablaRangos {
    QString tabla;
    QString clave;
    QString desde;
    QString hasta;
};
extern const TablaRangos Alicuotas;
extern const TablaRangos Modulos;

// The codes a law's block of the table holds.
bool CodigosDeLey(const QString &tabla, const QString &clave, qint32 ley, QSet<qint32> &codigos,
    QSqlError &error);

// The bounds of the stored ranges of one subconcept.
bool Rangos(const TablaRangos &tabla, qint32 idSubconcepto, QList<QPair<double, double>> &rangos,
    QSqlError &error);

bool Insertar(const QString &tabla, const Valores &valores, int &filas, QSqlError &error);

// Writes the values over the row whose key column holds `clave`.
bool Actualizar(const QString &tabla, const Valores &valores, const QString &columnaClave,
    qint32 clave, int &filas, QSqlError &error);

// The column names of a table, in its order.
QStringList ColumnasDe(const QString &tabla);

// The tables of the database.
QStringList Tablas();

// The rows of a lookup table: its key as a whole number and its text, in key order. The
// names must be a table of the database and two of its columns.
bool FilasDeConsulta(const QString &tabla, const QString &clave, const QString &descripcion,
    QList<QPair<qint32, QString>> &filas, QSqlError &error);

} // namespace FilasCatalogoBD
