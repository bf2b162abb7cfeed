#pragma once

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

// The engine's own handle of an open SQLite connection, for what Qt SQL does not offer;
// null when the connection is closed or is not an SQLite one.
inline sqlite3 *ManijaSQLite(const QSqlDatabase &bd)
{
    if (!bd.isOpen() || !bd.driver())
        return nullptr;
    const QVariant manija = bd.driver()->handle();
    if (!manija.isValid() || qstrcmp(manija.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(manija.data());
}
