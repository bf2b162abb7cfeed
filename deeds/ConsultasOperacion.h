#pragma once

#include <QDate>
#include <QList>
#include <QPair>
#include <QSqlError>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

#include <optional>

// The statements of the operation editor: the law of a date, a subconcept of the catalogue,
// the reference lists, the operation with its contractual values, the parties and their roles,
// and the totals of the deed row and the declaration. Each one binds its values and answers
// false with the engine's error when the database could not be read or written.
namespace ConsultasOperacion {

// The keys of one operation.
struct Clave {
    QString djNro;
    qint32 renglon = 0;
    qint32 operacion = 0;
};

// The law in force on the date: its start on or before the date, its end on or after it or
// empty. Where two laws meet on one day the lower number is taken. Nothing when none.
bool LeyAplicada(const QDate &fecha, std::optional<qint16> &ley, QSqlError &error);

// The row of the subconcepts view of this full key (law * 1000 + code); nothing when the
// catalogue has none.
bool Subconcepto(qint32 idConLey, std::optional<QSqlRecord> &fila, QSqlError &error);

// One item of a list filled from a reference table.
struct Item {
    qint32 id = 0;
    QString descripcion;
};

// The identifier and description of every row of a reference table, ordered by identifier.
// The table and column names are the program's own, never the user's.
bool ItemsDeTabla(const QString &tabla, const QString &columnaId, const QString &columnaDescripcion,
    QList<Item> &items, QSqlError &error);

// One real estate of a deed row as the operation editor lists it.
struct Inmueble {
    qint32 id = 0;
    QString partida;
    double valuacionFiscal = 0;
};

bool InmueblesDeRenglon(
    const QString &djNro, qint32 renglon, QList<Inmueble> &inmuebles, QSqlError &error);

// Links the real estate to the operation.
bool VincularInmueble(const Clave &clave, qint32 idInmueble, QSqlError &error);

// Currencies, in the table's order.
struct Moneda {
    QString id;
    QString descripcion;
};
bool Monedas(QList<Moneda> &monedas, QSqlError &error);

// The operation's contractual values by number. A value without a currency (none, or an
// empty code) is listed with an empty description; one whose code is no currency's is not.
struct ValorContractual {
    qint32 id = 0;
    double monto = 0;
    QString moneda;
    double total = 0;
};
bool ValoresContractuales(const Clave &clave, QList<ValorContractual> &valores, QSqlError &error);
bool LeerValorContractual(
    const Clave &clave, qint32 id, std::optional<QSqlRecord> &fila, QSqlError &error);
bool ModificarValorContractual(const Clave &clave, qint32 id, double monto, double iva,
    const QString &moneda, double cambio, double total, int &filas, QSqlError &error);
bool BorrarValorContractual(const Clave &clave, qint32 id, int &filas, QSqlError &error);

// The parties of a deed row with their document type and country.
bool PartesDeRenglon(
    const QString &djNro, qint32 renglon, QList<QSqlRecord> &partes, QSqlError &error);

// The stored roles of the operation's parties.
struct RolGuardado {
    qint32 parte = 0;
    qint32 rol = 0;
    QString descripcion;
    QString observacion;
};
bool RolesDeOperacion(const Clave &clave, QList<RolGuardado> &roles, QSqlError &error);
bool BorrarRoles(const Clave &clave, QSqlError &error);

// The stored operation; nothing when it is not there.
bool LeerOperacion(const Clave &clave, std::optional<QSqlRecord> &fila, QSqlError &error);

// Writes these columns of the operation's row.
bool ActualizarOperacion(const Clave &clave, const QList<QPair<QString, QVariant>> &columnas,
    int &filas, QSqlError &error);

// The sum of the final amounts of the deed row's operations, and of the whole declaration's;
// nothing when there are no operations.
bool SumaImpuestoRenglon(
    const QString &djNro, qint32 renglon, std::optional<double> &suma, QSqlError &error);
bool SumaImpuestoDJ(const QString &djNro, std::optional<double> &suma, QSqlError &error);
bool GuardarTotalRenglon(
    const QString &djNro, qint32 renglon, double total, int &filas, QSqlError &error);
bool GuardarTotalDJ(const QString &djNro, double total, QSqlError &error);

} // namespace ConsultasOperacion
