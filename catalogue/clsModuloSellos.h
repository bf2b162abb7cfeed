#pragma once

#include "Propiedad.h"

#include <QDate>
#include <QString>

#include <memory>

class clsSubconcepto;

// One module range of a subconcept whose tax is a fixed number of modules. The range
// takes in both bounds; ValorHasta -1 leaves it open above.
class clsModuloSellos
{
    PROPIEDAD(qint32, IdModulo, 0)
    PROPIEDAD(std::shared_ptr<clsSubconcepto>, Subconcepto, nullptr)
    PROPIEDAD(double, ValorDesde, 0)
    PROPIEDAD(double, ValorHasta, 0)
    PROPIEDAD(double, CantModulos, 0)
    PROPIEDAD(QString, IdUsuario, QString())
    PROPIEDAD(QDate, FechaUltMod, QDate())

public:
    // Whether the value (the base times the value of one module) falls into this range.
    bool Comprende(double valor) const;
};
