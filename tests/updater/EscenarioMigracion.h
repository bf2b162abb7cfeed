#pragma once

#include "ImportarDatos.h"

#include <QStringList>
#include <QTemporaryDir>

// An old database and a copy of the template side by side in a temporary folder, and the
// migration from one into the other.
class EscenarioMigracion
{
public:
    EscenarioMigracion();

    bool valido() const { return listo; }
    QString vieja() const { return carpeta.filePath(QStringLiteral("vieja.mdb")); }
    QString nueva() const { return carpeta.filePath(QStringLiteral("nueva.mdb")); }

    // Runs the migration with the old version text given; its log lines land in `lineas`.
    Migracion::Resultado migrar(const QString &version);

    // Every row of a table of the new database, ordered as given: each row its values as
    // SQLite quotes them ('text', 12, 1.5, NULL), joined by "|".
    QStringList volcar(const QString &tabla, const QString &orden) const;
    // The first column of every row of a query on the new database, as text.
    QStringList lista(const QString &sql) const;
    // The first value of a query on the new database.
    QVariant valor(const QString &sql) const;
    // Runs a statement on the new database.
    bool ejecutar(const QString &sql) const;

    QStringList lineas;

private:
    QTemporaryDir carpeta;
    bool listo = false;
};
