/*
 * Builds the deposit slip's layout once, in the constructor: one detail section holding Cuerpos
 * bodies of AltoCuerpo millimetres each, which Cuerpo stacks at offsets of (cuerpo - 1) *
 * AltoCuerpo. Every object that changes per row gets a name with the body number appended, so the
 * format handler can find it again by name. When a row is formatted, DetailSection1_Format passes
 * each body's picture and note names to PonerBarras with the held barcode, then writes the total
 * in words into each body. The barcode is held as a reference member, so it must outlive the
 * report.
 */
#include "rptUXA_boldep1.h"

#include "Barcode.h"
#include "EstiloInforme.h"
#include "TextosImpresion.h"

using namespace EstiloInforme;
using report::ReportObject;
using report::Row;
using report::Section;

namespace {

// Width of a body's box; the fields inside end at or before Ancho - 2.
constexpr double Ancho = 190;
// Vertical slot of one body. The box is drawn one unit shorter (AltoCuerpo - 1), which leaves a
// gap before the next body starts.
constexpr double AltoCuerpo = 68;

// Suffix for the per-body object names, e.g. 3 gives "picBarras3".
QString Nro(int cuerpo)
{
    return QString::number(cuerpo);
}

// One slip body, `cuerpo` from 1, placed `y` millimetres down the page.
void Cuerpo(Section &s, int cuerpo, double y0)
{
    Caja(s, QRectF(0, y0, Ancho, AltoCuerpo - 1), 0.4);
    // y is the top of the next line of fields. Each block moves it down by its own height plus a
    // small gap.
    double y = y0 + 1;
    // The slip's number runs to 22 digits, the last ones its sequence: it takes the rest of
    // the line.
    Texto(s, QString(), QRectF(2, y, 56, 6), QStringLiteral("BOLETA DE DEPÓSITO"), Letra(11, true));
    Texto(s, QString(), QRectF(58, y, 24, 6), QStringLiteral("Ejemplar %1 de 4").arg(cuerpo),
        Letra(7));
    Texto(s, QString(), QRectF(82, y, 20, 6), QStringLiteral("Boleta N°:"), Letra(8, true),
        Qt::AlignRight | Qt::AlignVCenter);
    Campo(s, QStringLiteral("SBDI_NROBOLETA"), QRectF(103, y, 85, 6), {}, Letra(10, true));
    y += 7;
    // The holder's and the bank's names take most of their lines: they run to fifty letters.
    Rotulado(s, QStringLiteral("Agente:"), 2, y, 14, 12, QStringLiteral("SBDI_UXA_NRO"));
    Campo(s, QStringLiteral("SEDJ_TITULAR_NOMBRE"), QRectF(28, y, 106, 4.5));
    Rotulado(s, QStringLiteral("CUIT:"), 136, y, 10, 42, QStringLiteral("CUIT"));
    y += 5;
    Rotulado(s, QStringLiteral("Banco:"), 2, y, 12, 100, QStringLiteral("GBAN_DESCRIPCION"));
    Rotulado(s, QStringLiteral("Filial:"), 116, y, 11, 61, QStringLiteral("SSUB_FILIAL_BANCO"));
    y += 5;
    Rotulado(s, QStringLiteral("Cuenta:"), 2, y, 14, 36, QStringLiteral("SBDI_CUENTA"));
    Rotulado(s, QStringLiteral("Posición:"), 54, y, 16, 34, QStringLiteral("EXP_POSICION"));
    Rotulado(s, QStringLiteral("Emisión:"), 106, y, 15, 20, QStringLiteral("SBDI_FECHA_EMISION"),
        ComoFecha);
    Rotulado(
        s, QStringLiteral("Vto.:"), 143, y, 10, 20, QStringLiteral("SBDI_FECHA_VENC"), ComoFecha);
    Campo(
        s, QStringLiteral("Estado"), QRectF(163, y, 25, 4.5),
        [](const QVariant &v) { return v.toString().toUpper(); }, Letra(9, true),
        Qt::AlignRight | Qt::AlignVCenter);
    y += 6;
    // The amounts take up to thirteen digits and their separators (9.999.999.999,99).
    Linea(s, 2, y - 0.5, Ancho - 2, 0.15);
    Rotulado(s, QStringLiteral("Impuesto: $"), 2, y, 19, 31, QStringLiteral("SBDI_IMPORTE"),
        ComoImporte);
    Rotulado(s, QStringLiteral("Interés: $"), 56, y, 17, 29, QStringLiteral("SBDI_INTERES"),
        ComoImporte);
    Rotulado(
        s, QStringLiteral("Multa: $"), 106, y, 15, 29, QStringLiteral("SBDI_MULTA"), ComoImporte);
    y += 5;
    Rotulado(s, QStringLiteral("Efectivo: $"), 2, y, 19, 31, QStringLiteral("SBDI_EFECTIVO"),
        ComoImporte);
    Rotulado(s, QStringLiteral("Resol.:"), 56, y, 12, 58, QStringLiteral("SBDI_MULTA_RESOLUCION"));
    Texto(s, QString(), QRectF(126, y, 18, 5), QStringLiteral("TOTAL: $"), Letra(10, true),
        Qt::AlignRight | Qt::AlignVCenter);
    ReportObject &total = Campo(s, QStringLiteral("SBDI_TOTAL"), QRectF(144, y, 44, 5), ComoImporte,
        Letra(10, true), Qt::AlignRight | Qt::AlignVCenter);
    // Only the first body's total keeps the plain name "fldMonto"; bodies 2 to 4 get "fldMonto2"
    // to "fldMonto4", so every name stays unique within the one shared section.
    total.name
        = cuerpo == 1 ? QStringLiteral("fldMonto") : QStringLiteral("fldMonto") + Nro(cuerpo);
    y += 5;
    // A cheque's number runs to twenty characters.
    for (int cheque = 1; cheque <= 2; ++cheque) {
        // Column prefix of this cheque, e.g. cheque 2 gives "SBDI_CHEQUE2_", completed below with
        // NRO, BANCO and MONTO.
        const QString c = QStringLiteral("SBDI_CHEQUE%1_").arg(cheque);
        Rotulado(s, QStringLiteral("Cheque %1 N°:").arg(cheque), 2, y, 21, 40,
            c + QStringLiteral("NRO"));
        Rotulado(s, QStringLiteral("Banco:"), 65, y, 12, 61, c + QStringLiteral("BANCO"));
        Rotulado(s, QStringLiteral("Monto: $"), 140, y, 15, 33, c + QStringLiteral("MONTO"),
            ComoImporte);
        y += 4.5;
    }
    y += 0.5;
    // One line: the largest amounts in words are printed smaller rather than wrapped.
    ReportObject &pesos = Texto(s, QStringLiteral("txtSonPesos") + Nro(cuerpo),
        QRectF(2, y, Ancho - 4, 4.5), QString(), Letra(8, true));
    pesos.shrinkToFit = true;
    y += 5.5;
    // An empty picture object placed only by name. PonerBarras looks it up when a row is
    // formatted, together with the note laid on the same rectangle just below.
    ReportObject barras;
    barras.name = QStringLiteral("picBarras") + Nro(cuerpo);
    barras.kind = report::ObjectKind::Picture;
    barras.rect = QRectF(15, y, 160, 13);
    s.add(barras);
    NotaSinBarras(s, QStringLiteral("txtSinBarras") + Nro(cuerpo), QRectF(15, y, 160, 13));
    y += 13.5;
    Texto(s, QStringLiteral("txtBarras") + Nro(cuerpo), QRectF(2, y, Ancho - 4, 4), QString(),
        LetraFija(7.5), Qt::AlignCenter);
}

} // namespace

// Zero-height page header and footer leave each page to the detail section alone: 4 × 68 = 272 mm
// of bodies.
rptUXA_boldep1::rptUXA_boldep1(const Barcode &barcode)
    : barcode_(barcode)
{
    title = QStringLiteral("Boleta de depósito");
    margins = QMarginsF(10, 8, 10, 8);
    pageHeader.height = 0;
    pageFooter.height = 0;
    Section detalle;
    detalle.name = QStringLiteral("DetailSection1");
    detalle.height = Cuerpos * AltoCuerpo;
    for (int cuerpo = 1; cuerpo <= Cuerpos; ++cuerpo)
        Cuerpo(detalle, cuerpo, (cuerpo - 1) * AltoCuerpo);
    // The handler captures this, so it reaches barcode_ each time a row is formatted.
    detalle.onFormat = [this](Section &s, const Row &fila) { DetailSection1_Format(s, fila); };
    details.push_back(detalle);
}

void rptUXA_boldep1::DetailSection1_Format(Section &s, const Row &fila)
{
    // Runs once per row, for bodies 1 to Cuerpos, using the same names that Cuerpo built.
    for (int cuerpo = 1; cuerpo <= Cuerpos; ++cuerpo)
        PonerBarras(s, QStringLiteral("picBarras") + Nro(cuerpo),
            QStringLiteral("txtSinBarras") + Nro(cuerpo), barcode_);
    // The words are computed once per row and copied into all four bodies. A body whose object is
    // not found under that name is skipped.
    const QString pesos = TextosImpresion::SonPesos(fila.value(QStringLiteral("SBDI_TOTAL")));
    for (int cuerpo = 1; cuerpo <= Cuerpos; ++cuerpo) {
        if (ReportObject *o = s.object(QStringLiteral("txtSonPesos") + Nro(cuerpo)))
            o->text = pesos;
    }
}
