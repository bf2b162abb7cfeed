#pragma once

#include "InformeDJ.h"

// The sworn declaration with its deeds: per deed its data, parties, real estate and, for a deed
// not taxed, the reason; per operation its subconcept and the tax computed; the deed's total.
// Fed by the deed query, one row per operation, ordered by deed.
class rpt_dj : public InformeDJ
{
public:
    explicit rpt_dj(const Barcode &barcode);
};
