#pragma once

#include "RowSet.h"

#include <QSqlError>
#include <QString>

// The statements behind the printed documents: the work table of the printed declaration and
// the queries that feed the declaration and the certificate (the slip's is with the slips). Every
// value is bound. Each function returns false on a database error, which it leaves in `error`.
namespace ConsultasReportes {

// Rebuilds SEL_TMP_DJ_OPER for declaration `nroDJ`: one row per deed row, with the texts of
// its parties and its real estate. All or nothing: on an error the table is left as it was.
bool ArmarTmpOperaciones(const QString &nroDJ, QSqlError &error);

// How many deed rows the declaration has, whatever their state.
bool ContarMovimientos(const QString &nroDJ, int &cantidad, QSqlError &error);

// The deeds of a declaration with movements: one row per operation of a taxed deed, per taxed
// deed without operations and per other deed (not taxed, or its reach not recorded), ordered by
// deed number. Reads the work table.
bool LeerEscrituras(const QString &nroDJ, report::RowSet &filas, QSqlError &error);

// The header of a declaration with its locality (the declaration without movements).
bool LeerCabecera(const QString &nroDJ, report::RowSet &filas, QSqlError &error);

// A valid certificate of a deed presented: one row per party of its deed.
bool LeerComprobante(const QString &nroComprobante, report::RowSet &filas, QSqlError &error);

} // namespace ConsultasReportes
