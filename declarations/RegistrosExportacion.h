#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

#include <optional>

// The records of the export file, built from plain rows. Every field has its fixed width:
// a Null number or amount is written as zeros and a Null text as blanks of the field's width,
// a text longer than its field is cut to it, and a value that has no form in the field (a
// negative number, one with more digits than the field, a character without a Windows-1252
// byte) is refused, naming the record and the field.
namespace RegistrosExportacion {

// One row of a query, by column name; a missing column counts as Null.
using Fila = QHash<QString, QVariant>;

// Why a record could not be written.
struct ErrorCampo {
    QString registro; // "cabecera", "escritura", "participante", ...
    QString campo; // the column
    QString motivo;
};

// A record's text, or the first field that has no form in it.
struct Registro {
    QString texto;
    std::optional<ErrorCampo> error;
};

// The record types, in the order of the file.
Registro Cabecera(const Fila &fila);
Registro Escritura(const Fila &fila);
Registro Participante(const Fila &fila);
Registro Inmueble(const Fila &fila);
Registro Operacion(const Fila &fila);
Registro Rol(const Fila &fila);
Registro ValorContractual(const Fila &fila);
Registro Testimonio(const Fila &fila);

} // namespace RegistrosExportacion
