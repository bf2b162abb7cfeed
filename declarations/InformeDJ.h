#pragma once

#include "Report.h"

class Barcode;

// What the two printed declarations share: the title and the declaration's header on the first
// page, a running head and page numbers on every page, and at the end the totals, the
// integrity code as a barcode and in groups of four, the program's version and the signature.
// The integrity code's barcode is taken from the viewer's barcode as it stands when the report
// footer is formatted.
class InformeDJ : public report::Report
{
public:
    // Width of the printable area of the declarations, in millimetres.
    static constexpr double Ancho = 180;

protected:
    explicit InformeDJ(const Barcode &barcode);

private:
    void ReportFooterSection1_Format(report::Section &s, const report::Row &fila);

    const Barcode &barcode_;
};
