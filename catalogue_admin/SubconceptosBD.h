#pragma once

#include <QSqlError>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

class QSqlQuery;
class QSqlQueryModel;

// The statements of the subconcept editor over the catalogue: the subconcept row, its
// lists of rate ranges, module ranges and roles, and the tables its drop-downs show. Every
// value reaches the database as a bound parameter.
namespace SubconceptosBD {

// The columns the editor writes, in the order of the insert.
const QStringList &Columnas();

// The largest key of the whole table plus one; nothing when the table is empty or cannot be read.
std::optional<qint32> SiguienteCodigo();

// The subconcept's row of the subconcepts view; `fila` stays empty when no row has the key.
bool LeerSubconcepto(qint32 id, std::optional<QSqlRecord> &fila, QSqlError &error);

// Writes a new subconcept with the values given by column (a missing column is written as
// null).
bool Insertar(const QVariantMap &valores, QSqlError &error);

// Writes every column given, but the key, over the subconcept `id`; `filas` tells how many
// rows it changed.
bool Actualizar(qint32 id, const QVariantMap &valores, int &filas, QSqlError &error);

// The calculation types: id, description, remarks.
bool LeerTiposCalculo(QSqlQuery &consulta);

struct Concepto {
    qint32 id;
    QString descripcion;
};
bool LeerConceptos(QList<Concepto> &conceptos, QSqlError &error);

// The lists of one subconcept.
enum class Lista { Alicuotas, Modulos, Roles };

// Reads the list of subconcept `id` into the model; on failure the model keeps what it had.
bool LeerLista(QSqlQueryModel *modelo, Lista lista, qint32 id, QSqlError &error);

// Deletes one row of a list by its key.
bool Borrar(Lista lista, qint32 clave, int &filas, QSqlError &error);

} // namespace SubconceptosBD
