#pragma once

#include <QSqlDatabase>
#include <QString>

// Holds the program's one database connection, "cnUxa". Every window reads and
// writes through it; it is opened at start-up and closed at exit.
class deUXA
{
public:
    static inline const QString NombreConexion = QStringLiteral("cnUxa");

    // The connection (it may be closed).
    static QSqlDatabase cnUxa();

    static bool estaAbierta();

    // Opens the connection on an existing database file; never creates a file.
    // On failure returns false and leaves a Spanish explanation in *error.
    static bool abrir(const QString &ruta, QString *error);

    // Reopens the connection with the path of the global settings when it was closed.
    static bool asegurarAbierta();

    static void cerrar();

    // A count that grows with every row written through the connection in this run (kept or
    // undone) and with every closing: while it stays the same, the program wrote nothing to the
    // database through it. Writes of other connections are told by SQLite's data_version.
    static qint64 cambiosPropios();
};
