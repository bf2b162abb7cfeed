#pragma once

#include <QSqlError>
#include <QString>

// The copy of a declaration under the number of its next rectification: header, deed rows,
// real estate, parties, operations, contractual values and roles of parties, each row with
// its own keys, so that the links between the rows hold. Deposit slips, certificates,
// testimony texts, the integrity code and the links of real estate to operations are not
// carried. All of it is one transaction: either the whole copy is made or nothing is.
namespace RectificacionDJ {

enum class Resultado {
    Copiada,
    // The source header does not exist; nothing was written and nothing shown.
    SinOrigen,
    // The new header was refused (its number exists already); its insert said why.
    CabeceraRechazada,
    // A row could not be read or written; the copy was undone.
    Fallida,
};

// Copies `origen` as `nuevo`, whose sequence is the source's plus one. On Fallida, `error`
// holds the database's error when a read failed (an insert shows its own message).
Resultado Copiar(const QString &origen, const QString &nuevo, QSqlError &error);

} // namespace RectificacionDJ
