#pragma once

#include "DialogosGuionados.h"
#include "InstalacionPrueba.h"
#include "Reloj.h"
#include "Ventanas.h"
#include "frmReportes.h"

#include <QTest>

// What a printing test stands on: a fresh installation with its connection open, scripted
// dialogs, "today" fixed on 10/04/2009; on its end the report viewer is closed and the clock
// given back.
class EntornoImpresion
{
public:
    EntornoImpresion() { Reloj::FijarHoy(QDate(2009, 4, 10)); }
    ~EntornoImpresion()
    {
        if (frmReportes *visor = Ventanas::Abierta<frmReportes>())
            delete visor;
        Reloj::FijarHoy(QDate());
    }

    // Whether the installation is ready and connected.
    bool listo() { return instalacion.valida() && instalacion.conectar(); }

    InstalacionPrueba instalacion;
    DialogosGuionados dialogos;
};
