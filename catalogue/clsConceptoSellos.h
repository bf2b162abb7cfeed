#pragma once

#include "Propiedad.h"

#include <QDate>
#include <QString>

// A concept of the stamp-tax catalogue: the group to which subconcepts belong. It travels
// inside a subconcept record; nothing reads it from or writes it to the database.
class clsConceptoSellos
{
    PROPIEDAD(qint32, IdConcepto, 0)
    PROPIEDAD(QString, Descripcion, QString())
    PROPIEDAD(QString, LeyVigencia, QString())
    PROPIEDAD(QDate, FechaVigencia, QDate())
    PROPIEDAD(QString, Observaciones, QString())
    PROPIEDAD(QString, IdUsuario, QString())
    PROPIEDAD(QDate, FechaUltMod, QDate())
};
