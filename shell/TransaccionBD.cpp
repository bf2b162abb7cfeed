#include "TransaccionBD.h"

#include "ErroresBD.h"
#include "ManijaSQLite.h"
#include "deUXA.h"

#include <QSqlQuery>

namespace {

// Levels begun by guards and not yet ended.
int abiertas = 0;
// An inner level could not be undone, or the engine itself undid the whole transaction:
// what the outer one holds must not be kept. `causa` is why, when the engine said.
bool sinDeshacer = false;
QSqlError causa;

// The engine's own word on whether the connection is inside a transaction.
bool enTransaccion()
{
    sqlite3 *conexion = ManijaSQLite(deUXA::cnUxa());
    return conexion && !sqlite3_get_autocommit(conexion);
}

// The engine ends a transaction on its own after some failures (a full disk, a failed write):
// the statement that failed is the last error it holds. Read before any other statement runs.
void perdida()
{
    sinDeshacer = true;
    const QSqlError motor = ErroresBD::UltimoError(ManijaSQLite(deUXA::cnUxa()));
    if (!causa.isValid() && motor.nativeErrorCode().toInt() != SQLITE_OK)
        causa = motor;
}

// Why the change cannot be kept: the engine's error, when it gave one.
QSqlError causaDelFallo()
{
    const QString texto = QStringLiteral("Una parte del cambio no se pudo deshacer.");
    return causa.isValid() ? causa : QSqlError(texto, texto, QSqlError::TransactionError);
}

} // namespace

// The outermost level is a plain transaction, so that undoing it or giving it up after a
// failed commit always leaves the connection out of any transaction; levels inside it
// are savepoints, which nest.
TransaccionBD::TransaccionBD()
    : nombre_(QStringLiteral("tx%1").arg(abiertas + 1))
    , exterior_(abiertas == 0)
{
    if (exterior_) {
        // A transaction that an earlier failure could not even undo is ended now: what it
        // held was already reported as not saved.
        if (enTransaccion() && !ejecutar(QStringLiteral("ROLLBACK"))) {
            terminada_ = true;
            return;
        }
        sinDeshacer = false;
        causa = QSqlError();
        iniciada_ = ejecutar(QStringLiteral("BEGIN"));
    } else if (!enTransaccion()) {
        // Outside a transaction a savepoint would begin one of its own, saved on its release.
        perdida();
        error_ = causaDelFallo();
    } else {
        iniciada_ = ejecutar(QStringLiteral("SAVEPOINT ") + nombre_);
    }
    if (iniciada_)
        ++abiertas;
    else
        terminada_ = true;
}

TransaccionBD::~TransaccionBD()
{
    if (!terminada_)
        deshacer();
}

bool TransaccionBD::confirmar()
{
    if (terminada_)
        return false;
    if (!exterior_) {
        if (!enTransaccion()) {
            perdida();
            error_ = causaDelFallo();
            return false;
        }
        // The level ends only when its release succeeded; otherwise it is undone later.
        if (!ejecutar(QStringLiteral("RELEASE ") + nombre_))
            return false;
        terminada_ = true;
        --abiertas;
        return true;
    }
    if (!sinDeshacer && !enTransaccion())
        perdida();
    if (sinDeshacer) {
        error_ = causaDelFallo();
        deshacerTodo();
        return false;
    }
    if (ejecutar(QStringLiteral("COMMIT"))) {
        terminada_ = true;
        --abiertas;
        return true;
    }
    // A commit that cannot complete is not left pending: nothing of it is kept.
    const QSqlError fallo = error_;
    deshacerTodo();
    error_ = fallo;
    return false;
}

void TransaccionBD::deshacer()
{
    if (terminada_)
        return;
    if (exterior_) {
        deshacerTodo();
        return;
    }
    if (!enTransaccion()) {
        // Nothing is left to undo, nor a savepoint to release.
        perdida();
    } else {
        if (!ejecutar(QStringLiteral("ROLLBACK TO ") + nombre_)) {
            sinDeshacer = true;
            if (!causa.isValid())
                causa = error_;
        }
        // Once rolled back, a savepoint left on the stack holds nothing.
        ejecutar(QStringLiteral("RELEASE ") + nombre_);
    }
    terminada_ = true;
    --abiertas;
}

QString TransaccionBD::mensaje() const
{
    return QStringLiteral("No se guardó ningún cambio.\n") + ErroresBD::Mensaje(error_);
}

// Undoes the outermost level. The engine may already have ended the transaction itself
// (after a full disk, for one); a rollback that fails leaves it to the next guard, which
// ends it before it begins.
void TransaccionBD::deshacerTodo()
{
    if (enTransaccion())
        ejecutar(QStringLiteral("ROLLBACK"));
    terminada_ = true;
    --abiertas;
}

bool TransaccionBD::ejecutar(const QString &sentencia)
{
    QSqlQuery consulta(deUXA::cnUxa());
    if (consulta.exec(sentencia))
        return true;
    error_ = consulta.lastError();
    return false;
}
