#pragma once

#include <QtGlobal>

// What a window implements to open the catalogue browser as a picker: the browser hands
// the chosen subconcept back through it and then closes.
class SeleccionadorSubconcepto
{
public:
    virtual ~SeleccionadorSubconcepto() = default;

    // id_sub: the chosen subconcept's full key, law number times 1000 plus its code.
    virtual void SeleccionarSubconcepto(qint32 id_sub) = 0;
};
