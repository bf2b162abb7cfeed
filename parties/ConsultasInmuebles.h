#pragma once

#include "Inmueble.h"

#include <QSqlError>
#include <QStringList>

#include <optional>

// The statements of the real-estate editor on the real estate of the deeds. Every value is
// bound and every text stored as typed; the partida stays a text, leading zeros included.
// Each function returns false on a database error, left in `error` for the window to word.
namespace ConsultasInmuebles {

// The free-text columns, in the order of the insert.
QStringList ColumnasTexto();

// Item `seiiId` of a deed row; `inmueble` stays empty when there is none.
bool LeerInmueble(const QString &sedjNro, qint32 seddId, qint32 seiiId,
    std::optional<Inmueble> &inmueble, QSqlError &error);

// Rewrites every column but the keys and the link to an operation; `filas` gets the rows
// changed.
bool ActualizarInmueble(const Inmueble &inmueble, int &filas, QSqlError &error);

} // namespace ConsultasInmuebles
