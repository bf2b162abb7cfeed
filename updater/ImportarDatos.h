#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

// The data migration: carries the user's tables of an installed database into the new
// version's template, table by table, adapting the columns to the old schema version.
namespace Migracion {

// The lists of old schema versions that decide how a column is read. Whole texts,
// compared exactly; any other text is the newest schema.
enum class ClaseVersion {
    Ninguna, // no version test
    V100, // "1.0.0"
    V100_200, // "1.0.0", "2.0.0"
    V100_2x, // "1.0.0", "2.0.0", "2.1.0", "2.2.0", "2.3.0"
};
bool EnClase(ClaseVersion clase, const QString &version);

// Due date of the declaration of a year and month: the 15th of that month, moved to the
// Monday after it when it falls on a weekend.
QDate FechaVencimiento(int anio, int mes);

// A number of rows with the noun in agreement: "1 registro", "3 registros".
QString Registros(qsizetype cantidad);

// How the value of a target column is taken from the old row.
enum class Regla {
    Copiar, // as read
    VacioANulo, // the empty text becomes Null
    VacioONULLANulo, // the empty text and "NULL" in any letter case become Null
    NuloAVacio, // Null becomes the empty text
    CeroANulo, // the number 0 becomes Null
    MenosUnoANulo, // the number -1 becomes Null
    Mayusculas, // a text in upper case
    Nulo, // Null, nothing read
    Fijo, // a fixed value, nothing read
    Calculado, // computed from the columns it reads
};

// A computation over the values of the columns it reads, in their order. On a value it
// cannot use it writes why into `error` (naming the row) and stops the migration.
using Calculo = QVariant (*)(const QVariantList &leidos, QString *error);

struct Valor {
    Regla regla = Regla::Copiar;
    QString origen; // the old column read; empty: the target column's own name
    QVariant fijo; // Regla::Fijo, and what an optional column missing in the old table gets
    Calculo calculo = nullptr;
    QStringList lee; // the columns a computation reads
};

struct Columna {
    QString nombre; // the target column
    Valor valor; // for the newest schema, and for every version without a version test
    ClaseVersion clase = ClaseVersion::Ninguna; // an old version in this list...
    Valor antiguo; // ...takes this value instead
    // Texts that the old program stored with each run of apostrophes doubled: they
    // arrive as the user typed them.
    bool comillasDobles = false;
    // Carried when the old table has the column; otherwise the value's `fijo`.
    bool opcional = false;
};

// A row the target relates to: the parent must be there for the row to enter.
struct Padre {
    QString tabla;
    QStringList columnas; // the same names in the row and in the parent
    QString descripcion; // "su renglón de DJ", ...
};

// One table of the migration.
struct Paso {
    QString tabla;
    QString etiqueta; // the label of its line in the progress log
    QList<Columna> columnas;
    QStringList clave; // the columns that name a row in messages
    QList<Padre> padres;
    // Copies every column that the old and the new table both have, as read; an old
    // database without the table carries nothing.
    bool columnasComunes = false;
    // A column that names a row of the new catalogue: carried rows whose value the
    // catalogue lacks are listed in the log.
    QString columnaCatalogo;
    QString tablaCatalogo;
    QString nombreCatalogo; // "el subconcepto", "el rol"
};

// The tables the migration carries, in the order it carries them.
const QList<Paso> &Pasos();

// The user tables emptied in the template before the first step, children first.
const QStringList &TablasAVaciar();

// A row of the installed database that did not reach the new one.
struct RegistroOmitido {
    QString tabla;
    QString clave; // "SEDJ_NRO=..., SEDD_ID=..."
    QString motivo;
};

struct Resultado {
    bool completa = false; // ran to its end; the new database holds the carried rows
    QString error; // why it stopped, when it did
    // Rows the new database refused: their data would be lost by replacing the database.
    QList<RegistroOmitido> rechazados;
    // Rows whose parent the old program had already deleted: invisible there, not carried.
    QList<RegistroOmitido> huerfanos;
    // Carried rows that name a subconcept or role the new catalogue lacks.
    QStringList avisos;
    QHash<QString, qint64> importados; // rows carried, by table
};

// The name of the setting that keeps the last withholding-certificate number issued.
inline const QString UltimoComprobante = QStringLiteral("PRSE_ULTIMO_COMPROBANTE");

// Runs the migration from `origen` (only read) into `destino` in one transaction, which is
// rolled back when the migration stops. Each line of the progress log goes to `avance`.
// `version` is the old schema version text ("1.0.0" when the old database has none).
Resultado ImportarDatos(QSqlDatabase origen, QSqlDatabase destino, const QString &version,
    const std::function<void(const QString &)> &avance);

} // namespace Migracion
