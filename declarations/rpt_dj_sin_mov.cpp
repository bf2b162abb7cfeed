/*
 * Gives InformeDJ a single 30 mm detail section: a boxed "SIN MOVIMIENTOS", inset 30 mm from each
 * side, with the label drawn on the same rectangle as its box.
 */
#include "rpt_dj_sin_mov.h"

#include "EstiloInforme.h"

using namespace EstiloInforme;

rpt_dj_sin_mov::rpt_dj_sin_mov(const Barcode &barcode)
    : InformeDJ(barcode)
{
    title = QStringLiteral("Declaración Jurada sin movimientos");
    report::Section detalle;
    detalle.name = QStringLiteral("DetailSection1");
    detalle.height = 30;
    Caja(detalle, QRectF(30, 5, Ancho - 60, 18), 0.5);
    Texto(detalle, QStringLiteral("lblSinMovimientos"), QRectF(30, 5, Ancho - 60, 18),
        QStringLiteral("SIN MOVIMIENTOS"), Letra(20, true), Qt::AlignCenter);
    details.push_back(detalle);
}
