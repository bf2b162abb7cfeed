#pragma once

#include <QString>

#include <optional>

// The rules of the real-estate editor that need no window.
namespace ValidacionInmueble {

// The home province, and the location type of an item outside it.
inline const QString ProvinciaPropia = QStringLiteral("TALENA");
inline const QString ExtraniaJurisdiccion = QStringLiteral("EXTRAÑA JURISDICCION");

// The widths of the locality and province names the item stores.
inline constexpr int LargoLocalidad = 20;
inline constexpr int LargoProvincia = 15;

enum class Campo { txtINM_partida, cboU_caracter, nroValFiscal };

struct Fallo {
    QString mensaje;
    Campo campo;
};

// The first check the item fails; nothing when it may be saved. The partida is expected
// trimmed.
std::optional<Fallo> Validar(const QString &partida, bool hayTipoUbicacion, double valuacion);

// What picking a location type does to the province box.
enum class Provincia { Propia, Vaciar, Dejar };

// Any type but the one outside the home province places the item in the home province; that
// type takes the home province away and leaves any other.
Provincia ProvinciaSegunUbicacion(const QString &tipo, const QString &provincia);

} // namespace ValidacionInmueble
