/*
 * Registers SQLite functions named upper, lower and like (with two and with three arguments) on
 * one connection, each reading its arguments as UTF-16 and working through QString, so that letter
 * case follows Qt's Unicode rules instead of ASCII only. The LIKE matcher walks pattern and text
 * side by side and, when a literal fails, resumes just after the last "%" seen. Registration needs
 * an open SQLite connection behind the QSqlDatabase.
 */
#include "FuncionesTexto.h"

#include "ManijaSQLite.h"

#include <QString>

namespace {

QString textoDe(sqlite3_value *valor)
{
    const auto *datos = static_cast<const char16_t *>(sqlite3_value_text16(valor));
    // The byte count is read after sqlite3_value_text16, so it measures the UTF-16 form; halving
    // it gives QString's code units, e.g. 8 bytes are 4 units.
    const int bytes = sqlite3_value_bytes16(valor);
    return QString::fromUtf16(datos, bytes / 2);
}

void devolverTexto(sqlite3_context *contexto, const QString &texto)
{
    // SQLITE_TRANSIENT makes SQLite copy the buffer, since the QString it points into is gone once
    // this call returns.
    sqlite3_result_text16(contexto, texto.utf16(), int(texto.size() * 2), SQLITE_TRANSIENT);
}

void mayusculas(sqlite3_context *contexto, int, sqlite3_value **argumentos)
{
    // A NULL argument gives a NULL result rather than an empty string.
    if (sqlite3_value_type(argumentos[0]) == SQLITE_NULL)
        return sqlite3_result_null(contexto);
    devolverTexto(contexto, textoDe(argumentos[0]).toUpper());
}

void minusculas(sqlite3_context *contexto, int, sqlite3_value **argumentos)
{
    if (sqlite3_value_type(argumentos[0]) == SQLITE_NULL)
        return sqlite3_result_null(contexto);
    devolverTexto(contexto, textoDe(argumentos[0]).toLower());
}

QChar plegada(QChar c)
{
    // Both sides are folded before comparing, so "Ó" and "ó" compare equal.
    return QString(c).toCaseFolded().at(0);
}

// "%" any run of characters, "_" one character, the escape character takes the next one
// literally; letters compared case-folded. Backtracks only to the last "%", so the time
// stays proportional to the pattern's length times the text's.
bool coincide(const QString &patron, const QString &texto, QChar escape)
{
    qsizetype p = 0;
    qsizetype t = 0;
    qsizetype trasComodin = -1;
    qsizetype textoComodin = -1;
    while (t < texto.size()) {
        if (p < patron.size() && patron.at(p) == QLatin1Char('%')) {
            // Worked case: pattern "a%c", text "abxc": "a" matches, "%" remembers p=2, t=1; "b"
            // and then "x" fail against "c", each failure moving the resume point one character
            // on, until "c" matches at t=3 and p reaches 3, the pattern's end.
            trasComodin = ++p;
            textoComodin = t;
            continue;
        }
        if (p < patron.size()) {
            qsizetype avance = 1;
            bool igual = patron.at(p) == QLatin1Char('_');
            if (!igual) {
                QChar literal = patron.at(p);
                // An escape character that ends the pattern has nothing to escape and is compared
                // as itself.
                if (!escape.isNull() && literal == escape && p + 1 < patron.size()) {
                    literal = patron.at(p + 1);
                    avance = 2;
                }
                igual = plegada(literal) == plegada(texto.at(t));
            }
            if (igual) {
                p += avance;
                ++t;
                continue;
            }
        }
        if (trasComodin < 0)
            return false;
        // The last "%" swallows one more character of the text and matching starts again just
        // after it.
        p = trasComodin;
        t = ++textoComodin;
    }
    // Trailing "%" match an empty rest, so "ab%" matches "ab".
    while (p < patron.size() && patron.at(p) == QLatin1Char('%'))
        ++p;
    return p == patron.size();
}

void parecido(sqlite3_context *contexto, int cantidad, sqlite3_value **argumentos)
{
    // like(pattern, text[, escape]), as SQLite calls it for "text LIKE pattern".
    if (sqlite3_value_type(argumentos[0]) == SQLITE_NULL
        || sqlite3_value_type(argumentos[1]) == SQLITE_NULL)
        return sqlite3_result_null(contexto);
    // A null QChar means no escape character was given.
    QChar escape;
    if (cantidad == 3) {
        const QString texto = textoDe(argumentos[2]);
        // An escape of zero or of several characters fails the statement with an error.
        if (texto.size() != 1)
            return sqlite3_result_error(
                contexto, "ESCAPE expression must be a single character", -1);
        escape = texto.at(0);
    }
    sqlite3_result_int(
        contexto, coincide(textoDe(argumentos[0]), textoDe(argumentos[1]), escape) ? 1 : 0);
}

} // namespace

bool RegistrarFuncionesTexto(const QSqlDatabase &bd)
{
    sqlite3 *conexion = ManijaSQLite(bd);
    if (!conexion)
        return false;
    // SQLITE_DETERMINISTIC tells the engine that the same arguments always give the same result.
    const int opciones = SQLITE_UTF16 | SQLITE_DETERMINISTIC;
    // The && chain stops at the first refused registration and returns false, so the remaining
    // functions are not registered.
    return sqlite3_create_function(
               conexion, "upper", 1, opciones, nullptr, mayusculas, nullptr, nullptr)
        == SQLITE_OK
        && sqlite3_create_function(
               conexion, "lower", 1, opciones, nullptr, minusculas, nullptr, nullptr)
        == SQLITE_OK
        && sqlite3_create_function(
               conexion, "like", 2, opciones, nullptr, parecido, nullptr, nullptr)
        == SQLITE_OK
        && sqlite3_create_function(
               conexion, "like", 3, opciones, nullptr, parecido, nullptr, nullptr)
        == SQLITE_OK;
}
