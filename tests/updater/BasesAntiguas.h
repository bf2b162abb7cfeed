#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

// Databases of the program's earlier versions, built with exactly the columns each schema
// had, without keys or relations (the old program enforced neither), for the updater's
// tests and its benchmark.
namespace BasesAntiguas {

enum class Esquema {
    V100, // "1.0.0"
    V200, // "2.0.0"
    V2x, // "2.1.0" to "2.3.0"
    Actual, // the newest old schema
};

// The columns a table of that schema has.
QStringList Columnas(const QString &tabla, Esquema esquema);

// An old database file, open while the object lives.
class BaseAntigua
{
public:
    // Creates the file with the schema's tables. `version` is the PRSE_VERSION setting:
    // nullopt writes no row, a null QVariant a Null value.
    BaseAntigua(const QString &ruta, Esquema esquema, const std::optional<QVariant> &version);
    ~BaseAntigua();

    bool valida() const { return lista; }
    QSqlDatabase bd() const;

    // Inserts one row; columns not named stay Null. False (with a warning) on error.
    bool insertar(const QString &tabla, const QVariantMap &valores);
    bool ejecutar(const QString &sql);

    // A small data set that touches every table and every rule: see BasesAntiguas.cpp.
    bool poblar();

    // Closes the file, so that the update can replace it.
    void cerrar();

private:
    QString conexion;
    Esquema esquema;
    bool lista = false;
};

} // namespace BasesAntiguas
