#pragma once

#include "Propiedad.h"

#include <QDate>
#include <QString>

#include <memory>

class clsSubconcepto;

// One rate range of a subconcept whose tax is a rate of the taxable base. The range
// leaves out its lower bound (except for a base of 0) and takes in its upper one;
// ValorHasta -1 leaves it open above.
class clsAlicuotaSellos
{
    PROPIEDAD(qint32, IdAlicuota, 0)
    PROPIEDAD(std::shared_ptr<clsSubconcepto>, Subconcepto, nullptr)
    PROPIEDAD(double, ValorDesde, 0)
    PROPIEDAD(double, ValorHasta, 0)
    PROPIEDAD(double, ValorAlicuota, 0)
    PROPIEDAD(double, Divisor, 0)
    PROPIEDAD(double, Dividendo, 0)
    PROPIEDAD(QString, IdUsuario, QString())
    PROPIEDAD(QDate, FechaUltMod, QDate())

public:
    // Whether the taxable base falls into this range.
    bool Comprende(double base) const;
};
