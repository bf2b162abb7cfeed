#pragma once

#include "InformeDJ.h"

// The sworn declaration of a period without deeds ("SIN MOVIMIENTOS"), fed by the header query.
class rpt_dj_sin_mov : public InformeDJ
{
public:
    explicit rpt_dj_sin_mov(const Barcode &barcode);
};
