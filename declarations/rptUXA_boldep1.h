#pragma once

#include "Report.h"

class Barcode;

// The deposit slip: one page per slip row, with four identical slip bodies, each with the
// slip's data, its amounts, the total in words, its barcode and the code's digits in groups.
// The barcode is taken from the viewer's barcode as it stands when the detail is formatted.
class rptUXA_boldep1 : public report::Report
{
public:
    static constexpr int Cuerpos = 4;

    explicit rptUXA_boldep1(const Barcode &barcode);

private:
    void DetailSection1_Format(report::Section &s, const report::Row &fila);

    const Barcode &barcode_;
};
