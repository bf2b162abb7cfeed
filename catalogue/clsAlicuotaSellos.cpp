#include "clsAlicuotaSellos.h"

bool clsAlicuotaSellos::Comprende(double base) const
{
    // A base equal to a lower bound belongs to the range below, except a base of 0.
    const bool sobreElPiso = base == 0 ? ValorDesde() <= base : ValorDesde() < base;
    return sobreElPiso && (ValorHasta() == -1 || ValorHasta() >= base);
}
