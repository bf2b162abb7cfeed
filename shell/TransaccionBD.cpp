#include "TransaccionBD.h"

#include "deUXA.h"

#include <QSqlQuery>

namespace {
int profundidad = 0;
}

// Savepoints nest where plain transactions do not; the outermost release commits.
TransaccionBD::TransaccionBD()
    : nombre_(QStringLiteral("tx%1").arg(profundidad + 1))
{
    iniciada_ = ejecutar(QStringLiteral("SAVEPOINT ") + nombre_);
    if (iniciada_)
        ++profundidad;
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
    if (!ejecutar(QStringLiteral("RELEASE ") + nombre_))
        return false;
    terminada_ = true;
    --profundidad;
    return true;
}

void TransaccionBD::deshacer()
{
    if (terminada_)
        return;
    ejecutar(QStringLiteral("ROLLBACK TO ") + nombre_);
    ejecutar(QStringLiteral("RELEASE ") + nombre_);
    terminada_ = true;
    --profundidad;
}

bool TransaccionBD::ejecutar(const QString &sentencia)
{
    QSqlQuery consulta(deUXA::cnUxa());
    if (consulta.exec(sentencia))
        return true;
    error_ = consulta.lastError();
    return false;
}
