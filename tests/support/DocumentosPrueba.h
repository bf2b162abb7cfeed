#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

namespace report {
class Report;
}

// Reading back what a document printed, with the tools a person would use: the text of a PDF
// (pdftotext) and the barcodes of a picture (zbarimg). Both are test-only tools.
namespace DocumentosPrueba {

// The text of the PDF (of one page, from 1, when `pagina` is given), with ligatures taken apart
// and every run of blanks made one; an empty text when it cannot be read.
QString TextoPDF(const QString &ruta, int pagina = 0);

// The number of pages of the PDF (0 when it cannot be read).
int PaginasPDF(const QString &ruta);

// A page (from 0) of a report as a picture at `dpi` dots per inch, as a printer lays it down.
QImage ImagenPagina(report::Report &reporte, int pagina, int dpi = 300);

// The data of every barcode that zbarimg finds in the picture.
QStringList LeerBarras(const QImage &imagen);

} // namespace DocumentosPrueba
