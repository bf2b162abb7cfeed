#pragma once

#include <QSqlDatabase>
#include <QString>

// The two databases of an update: the installed one, opened only to be read, and the
// staged copy of the new version's template, which receives the data.
namespace BasesMigracion {

// Opens an existing database file under the connection name given; a missing file is
// never created. On failure returns an invalid connection and says why in `error`.
QSqlDatabase Abrir(const QString &conexion, const QString &ruta, bool soloLectura, QString *error);

// Closes and forgets a connection opened by Abrir.
void Cerrar(const QString &conexion);

} // namespace BasesMigracion
