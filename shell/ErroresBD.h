#pragma once

#include <QSqlError>
#include <QString>

// The ways the program words a database error in its messages.
namespace ErroresBD {

// The error number: the engine's own code, or the kind of error when it has none.
QString Numero(const QSqlError &error);

// The error's text, as the engine gives it.
QString Texto(const QSqlError &error);

// "Error " + number + ": " + text.
QString Mensaje(const QSqlError &error);

// number + ": " + text.
QString NumeroYTexto(const QSqlError &error);

} // namespace ErroresBD
