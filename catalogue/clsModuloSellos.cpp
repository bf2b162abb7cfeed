/*
 * Example: the range 100..200 takes both 100 and 200; -1 removes the ceiling.
 */
#include "clsModuloSellos.h"

bool clsModuloSellos::Comprende(double valor) const
{
    return ValorDesde() <= valor && (ValorHasta() == -1 || ValorHasta() >= valor);
}
