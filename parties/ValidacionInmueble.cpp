/*
 * Checks a real-estate item's partida, location type and fiscal valuation in that order and stops
 * at the first one missing. It also decides what choosing a location type does to the province
 * box.
 */
#include "ValidacionInmueble.h"

namespace ValidacionInmueble {

std::optional<Fallo> Validar(const QString &partida, bool hayTipoUbicacion, double valuacion)
{
    if (partida.isEmpty())
        return Fallo { QStringLiteral("Ingrese la partida del inmueble"), Campo::txtINM_partida };
    if (!hayTipoUbicacion)
        return Fallo { QStringLiteral("Indique la ubicación del inmueble"), Campo::cboU_caracter };
    if (valuacion == 0)
        return Fallo { QStringLiteral("Indique la valuación fiscal del inmueble"),
            Campo::nroValFiscal };
    return std::nullopt;
}

Provincia ProvinciaSegunUbicacion(const QString &tipo, const QString &provincia)
{
    if (tipo != ExtraniaJurisdiccion)
        return Provincia::Propia;
    // Outside the home province, a box still showing the home province is emptied and any other
    // province is left as it is.
    return provincia == ProvinciaPropia ? Provincia::Vaciar : Provincia::Dejar;
}

} // namespace ValidacionInmueble
