#pragma once

#include <QDate>
#include <QList>
#include <QSqlError>
#include <QSqlRecord>
#include <QString>

#include <optional>

// The statements of the operation editor: the law of a date, a subconcept of the catalogue,
// the kinds of accessory obligation and the real estate of a deed row. Each one binds its
// values and answers false with the engine's error when the database could not be read.
namespace ConsultasOperacion {

// The law in force on the date: its start on or before the date, its end on or after it or
// empty. Where two laws meet on one day the lower number is taken. Nothing when none.
bool LeyAplicada(const QDate &fecha, std::optional<qint16> &ley, QSqlError &error);

// The row of the subconcepts view of this full key (law * 1000 + code); nothing when the
// catalogue has none.
bool Subconcepto(qint32 idConLey, std::optional<QSqlRecord> &fila, QSqlError &error);

// One item of a list filled from a reference table.
struct Item {
    qint32 id = 0;
    QString descripcion;
};

// The identifier and description of every row of a reference table, ordered by identifier.
// The table and column names are the program's own, never the user's.
bool ItemsDeTabla(const QString &tabla, const QString &columnaId, const QString &columnaDescripcion,
    QList<Item> &items, QSqlError &error);

// One real estate of a deed row as the operation editor lists it.
struct Inmueble {
    qint32 id = 0;
    QString partida;
    double valuacionFiscal = 0;
};

bool InmueblesDeRenglon(
    const QString &djNro, qint32 renglon, QList<Inmueble> &inmuebles, QSqlError &error);

} // namespace ConsultasOperacion
