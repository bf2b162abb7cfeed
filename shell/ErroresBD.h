#pragma once

#include <QSqlError>
#include <QString>

class QSqlDatabase;
struct sqlite3;

// The ways the program words a database error in its messages. The common causes a clerk
// can act on (a read-only or busy file, a full disk, a damaged file, a disk that fails a read
// or a write) and every refusal of a row (a repeated key, an empty required column, a broken
// link, a value of the wrong type or too big) are told in Spanish; any other error keeps the
// engine's own text. The number is always the engine's.
namespace ErroresBD {

// The error number: the engine's own code, or the kind of error when it has none.
QString Numero(const QSqlError &error);

// The error's text: the Spanish explanation of a common cause, else the engine's text.
QString Texto(const QSqlError &error);

// "Error " + number + ": " + text.
QString Mensaje(const QSqlError &error);

// number + ": " + text.
QString NumeroYTexto(const QSqlError &error);

// The engine's last result on a connection (its extended code and text), for a failure that
// Qt SQL reports without them or that an earlier statement left behind.
QSqlError UltimoError(sqlite3 *conexion);

// How long a statement waits for a file that another program holds before it gives up.
inline constexpr int EsperaPorOmision = 5000;

// Makes every statement on the connection wait, with the busy cursor, while another
// program holds the file, for at most `milisegundos`; then it fails as busy. The
// connection must be open.
void EsperarSiOcupada(const QSqlDatabase &bd, int milisegundos = EsperaPorOmision);

} // namespace ErroresBD
