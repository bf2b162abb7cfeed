#pragma once

#include "ValidacionRenglon.h"

#include <QList>
#include <QSqlError>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

#include <optional>

// The statements of the deed editor: one deed row of a declaration, the rows that hang from
// it (parties, real estate, operations) and the deletions that keep the totals. Every value
// is bound; each function returns false on a database error, which it leaves in `error` for
// the window to word. None opens a transaction of its own.
namespace ConsultasRenglon {

// The stored deed row; nothing when it is not stored.
bool LeerRenglon(
    const QString &nro, qint32 id, std::optional<QSqlRecord> &renglon, QSqlError &error);

// The deed's parties with their document type and country, by key. A party whose document
// type or country is missing is listed all the same.
bool LeerPartes(const QString &nro, qint32 id, QList<QSqlRecord> &partes, QSqlError &error);

// The deed's operations with the code of their subconcept within the law (SSUB_ID_SIN_LEY) and
// its description, by number. An operation whose subconcept is missing is listed all the same.
bool LeerOperaciones(
    const QString &nro, qint32 id, QList<QSqlRecord> &operaciones, QSqlError &error);

// The deed's real estate with the name of its location type, by number.
bool LeerInmuebles(const QString &nro, qint32 id, QList<QSqlRecord> &inmuebles, QSqlError &error);

// The reasons why the tax does not reach a deed, in their display order.
struct NoAlcanzado {
    qint32 id = 0;
    QString descripcion;
};
bool LeerNoAlcanzados(QList<NoAlcanzado> &motivos, QSqlError &error);

// The declaration's deeds that take part in the overlap check (all but "ANULADA/ERROSE"),
// by deed number.
bool LeerEscrituras(
    const QString &nro, QList<ValidacionRenglon::Escritura> &escrituras, QSqlError &error);

// Whether the subconcept of the deed's first operation asks for the testimony file; nothing
// when the deed has no operation with a known subconcept.
bool TestimonioDeOperaciones(
    const QString &nro, qint32 id, std::optional<bool> &requiere, QSqlError &error);

// Whether a reason outside the tax asks for the testimony file; nothing when no such reason.
bool TestimonioDeMotivo(qint32 motivo, std::optional<bool> &requiere, QSqlError &error);

// Another deed row of the declaration that names the same testimony file (compared without
// regard to case), leaving out row `excluido` when given; nothing when none does.
bool BuscarTestimonio(const QString &nro, const QString &ruta, std::optional<qint32> excluido,
    std::optional<QSqlRecord> &otro, QSqlError &error);

// What an update of a stored deed row writes; nulls as the window decides them.
struct Renglon {
    QString nro;
    qint32 id = 0;
    qint32 dia = 0;
    qint32 escritura = 0;
    qint32 folio = 0;
    double totalImpuesto = 0;
    QVariant observaciones;
    QString estado;
    QString alcanzado;
    QVariant motivo;
    QVariant descripcionOtro;
    QVariant testimonio;
};
bool ActualizarRenglon(const Renglon &renglon, int &filas, QSqlError &error);

// Deletes an operation with its roles (its contractual values go with it) and lowers the
// totals of the deed row and of the declaration by its final amount. `borrada` is false when
// there was no such operation; nothing is then changed but its roles.
bool BorrarOperacion(
    const QString &nro, qint32 id, qint32 operacion, bool &borrada, QSqlError &error);

// Deletes one party or one property of the deed row.
bool BorrarParte(const QString &nro, qint32 id, qint32 parte, QSqlError &error);
bool BorrarInmueble(const QString &nro, qint32 id, qint32 inmueble, QSqlError &error);

} // namespace ConsultasRenglon
