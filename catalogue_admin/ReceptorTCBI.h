#pragma once

#include <QString>
#include <QtGlobal>

// What a window implements to open the taxable-base calculation-type picker: the picker
// hands the chosen type back through it.
class ReceptorTCBI
{
public:
    virtual ~ReceptorTCBI() = default;

    // id: the type's SCBI_ID; Descripcion: the name the picker shows for it.
    virtual void TCBI(qint32 id, const QString &Descripcion) = 0;
};
