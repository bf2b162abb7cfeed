#pragma once

#include <QSqlError>

#include <optional>

class QComboBox;

// The reference lists that the party, person-search and real-estate windows offer, read from
// the read-only tables of the database. Each entry carries its key as item data.
namespace ListasReferencia {

enum class Lista {
    TiposDoc, // upper-cased GTDC_DESCRIPCION, GTDC_ID as a number, by frequency of use
    TiposSociedad, // GTSO_DESCRIPCION, GTSO_ID, by name; the CUIT's first digit in RolDigito
    CodigosPais, // "país - persona (código)", the code CPAI_CODIGO, by country and person
    Provincias, // GPRO_DESCRIPCION, GPRO_ID, by name
    Localidades, // GLOC_DESCRIPCION, GLOC_ID, by name; of one province or of all
    TiposUbicacion, // GTUB_DESCRIPCION, GTUB_ID, by id
};

// The item role of the company types that holds the first digit their CUIT must have.
inline constexpr int RolDigito = Qt::UserRole + 1;

// Empties the box and fills it with the list, nothing selected; `provincia` restricts the
// localities. On a database error the box keeps what it held and `error` tells why.
bool Cargar(
    QComboBox *combo, Lista lista, QSqlError &error, std::optional<int> provincia = std::nullopt);

// The same, showing "Error " + number + ": " + text with the application's title on failure.
bool CargarOAvisar(QComboBox *combo, Lista lista, std::optional<int> provincia = std::nullopt);

} // namespace ListasReferencia
