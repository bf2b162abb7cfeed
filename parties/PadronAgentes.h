#pragma once

#include "Agente.h"

#include <QList>
#include <QSqlError>
#include <QString>

#include <optional>

// The statements on the registry of agents (SEL_TB_UXA_PADRON) and on the localities the
// agent editor offers. Every value reaches the database as a bound parameter and every
// text is stored as typed. Each function returns false on a database error, which it
// leaves in `error` for the window to word.
namespace PadronAgentes {

// The province whose localities an agent may have.
inline const QString ProvinciaPropia = QStringLiteral("TALENA");

struct Localidad {
    int id = 0;
    QString descripcion;
};

// One line of the agents list, as stored.
struct FilaPadron {
    int nro = 0;
    QString titular;
    QString cuit;
};

// The localities of the home province, in order of their names.
bool LeerLocalidades(QList<Localidad> &localidades, QSqlError &error);

// Agent `nro` as stored; `agente` stays empty when there is no such agent.
bool LeerAgente(int nro, std::optional<Agente> &agente, QSqlError &error);

// Every agent, in order of the holder's name. On an error `filas` keeps the rows read so far.
bool LeerPadron(QList<FilaPadron> &filas, QSqlError &error);

bool InsertarAgente(const Agente &agente, QSqlError &error);

// Rewrites every column of agent `agente.nro` but its registry number; `filas` is the
// number of rows changed (0 when the agent is gone).
bool ActualizarAgente(const Agente &agente, int &filas, QSqlError &error);

bool BorrarAgente(int nro, int &filas, QSqlError &error);

// A CUIT column read as the text of its 11 digits, whether the column holds a number or a
// text; "" for null.
QString TextoCUIT(const QVariant &valor);

} // namespace PadronAgentes
