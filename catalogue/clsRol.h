#pragma once

#include "Propiedad.h"

#include <QString>

// One role that a party can take in an operation of a subconcept: whether it is always
// required, whether a party in it bears the tax, and the column of the subconcept on
// which a sporadic role depends.
class clsRol
{
    PROPIEDAD(bool, ParicipaImpuesto, false)
    PROPIEDAD(bool, CargaOblig_SM, false)
    PROPIEDAD(bool, Requerido, false)
    PROPIEDAD(bool, Permite_CuitEnTramite, false)
    PROPIEDAD(QString, SSUBAtributo, QString())
    PROPIEDAD(QString, SSUBAtributo_valor, QString())
    PROPIEDAD(QString, SSUBAtributo_tabla, QString())
    PROPIEDAD(qint32, IdRol, 0)
    PROPIEDAD(QString, Descripcion, QString())
};
