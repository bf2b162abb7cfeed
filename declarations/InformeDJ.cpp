/*
 * Builds the page layout shared by the printed declarations. The report header carries the title
 * and the declaration's header block. A running head and a footer repeat on the pages, and the
 * report footer closes with the totals, the integrity code as a barcode and as text, the version
 * line and the signature line. The barcode picture is only placed here. It is filled each time the
 * report footer is formatted, from the Barcode held by reference, so that Barcode must outlive the
 * report.
 */
#include "InformeDJ.h"

#include "Barcode.h"
#include "EstiloInforme.h"
#include "Reloj.h"

using namespace EstiloInforme;
using report::ReportObject;
using report::Row;
using report::Section;

InformeDJ::InformeDJ(const Barcode &barcode)
    : barcode_(barcode)
{
    title = QStringLiteral("Declaración Jurada");
    margins = QMarginsF(15, 12, 15, 12);

    Encabezado(reportHeader, Ancho, QStringLiteral("DECLARACIÓN JURADA"));
    // The section ends 2 mm below what BloqueCabeceraDJ answers for a block drawn from 17 mm down.
    reportHeader.height = BloqueCabeceraDJ(reportHeader, 17, Ancho) + 2;

    pageHeader.height = 6;
    // The first page already shows the report header, so the running head starts on page two.
    pageHeaderOnFirstPage = false;
    ReportObject &cabeza = Campo(pageHeader, QString(), QRectF(0, 0, Ancho, 4), {}, Letra(7));
    cabeza.name = QStringLiteral("txtCabezaPagina");
    // Evaluated per row, so the head shows that row's declaration number and period.
    cabeza.formula = [](const Row &fila) {
        return QStringLiteral("TAVON UXA - Declaración Jurada N° %1 - Período %2")
            .arg(fila.value(QStringLiteral("SEDJ_NRO")).toString(), Periodo(fila));
    };
    Linea(pageHeader, 0, 4.5, Ancho, 0.2);

    pageFooter.height = 7;
    Linea(pageFooter, 0, 1, Ancho, 0.2);
    // The date is taken once, when the report is built, not when each page is printed.
    Texto(pageFooter, QStringLiteral("txtImpreso"), QRectF(0, 2, 90, 4),
        QStringLiteral("Impreso el ") + Reloj::Hoy().toString(QStringLiteral("dd/MM/yyyy")),
        Letra(7));
    Texto(pageFooter, QStringLiteral("txtPagina"), QRectF(90, 2, 90, 4),
        QStringLiteral("Página {page} de {pages}"), Letra(7), Qt::AlignRight | Qt::AlignVCenter);

    Section &pie = reportFooter;
    // Vertical cursor in millimetres: each row advances it by its height plus a gap.
    double y = 2;
    Texto(pie, QString(), QRectF(0, y, 45, 5), QStringLiteral("Total retenido: $"), Letra(9, true));
    Campo(pie, QStringLiteral("SEDJ_TOTAL_RETENIDO"), QRectF(45, y, 45, 5), ComoImporte,
        Letra(9, true));
    y += 6;
    Rotulado(pie, QStringLiteral("Monto acreditado: $"), 0, y, 32, 40,
        QStringLiteral("SEDJ_ACRED_MONTO"), ComoImporte);
    Rotulado(
        pie, QStringLiteral("Resolución:"), 90, y, 20, 40, QStringLiteral("SEDJ_ACRED_RESOLUCION"));
    y += 7;
    Texto(pie, QString(), QRectF(0, y, Ancho, 4),
        QStringLiteral("Código de integridad del archivo de la declaración:"), Letra(7.5, true));
    y += 5;
    ReportObject barras;
    barras.name = QStringLiteral("picBarrasMD5");
    barras.kind = report::ObjectKind::Picture;
    barras.rect = QRectF(0, y, 120, 14);
    pie.add(barras);
    // The note shares the picture's rectangle; both names are handed to PonerBarras when the
    // footer is formatted.
    NotaSinBarras(pie, QStringLiteral("txtSinBarrasMD5"), QRectF(0, y, 120, 14));
    y += 15;
    Texto(pie, QStringLiteral("txtMD5"), QRectF(0, y, 120, 5), QString(), LetraFija(10));
    y += 6;
    Texto(pie, QStringLiteral("txtVersion"), QRectF(0, y, 120, 4), QString(), Letra(7));
    // The signature rule sits 1 mm above its caption, from 125 mm to the right edge.
    Linea(pie, 125, y - 1, Ancho, 0.25);
    Texto(pie, QString(), QRectF(125, y, Ancho - 125, 4),
        QStringLiteral("Firma y sello del Agente de Retención"), Letra(7), Qt::AlignCenter);
    pie.height = y + 6;
    pie.onFormat = [this](Section &s, const Row &fila) { ReportFooterSection1_Format(s, fila); };
}

void InformeDJ::ReportFooterSection1_Format(Section &s, const Row &)
{
    PonerBarras(s, QStringLiteral("picBarrasMD5"), QStringLiteral("txtSinBarrasMD5"), barcode_);
}
