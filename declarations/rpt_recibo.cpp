/*
 * Builds the withholding certificate's layout in the constructor. A report header holds the
 * certificate, agent, deed and amount fields, followed by the parties' column headings; a detail
 * section prints one line per party row. A signature footer and a page footer with the version and
 * page text close the layout. Two onFormat handlers decide at print time. The header's handler
 * shows a "not in force" notice in place of the party headings when the row index is negative, and
 * the detail's handler hides rows that have neither a name nor a document type. Objects that
 * change later are named and looked up by name.
 */
#include "rpt_recibo.h"

#include "EstiloInforme.h"
#include "TextosImpresion.h"

using namespace EstiloInforme;
using report::ReportObject;
using report::Row;
using report::Section;

namespace {

// Content width; every field ends at or before x = Ancho.
constexpr double Ancho = 180;

// What identifies a party on the certificate: its document, its CUIT, or the CUIT in process.
QString Identificacion(const Row &fila)
{
    // A one-party list goes to TextoPartes, which picks the identification; trimmed drops any
    // surrounding spaces from the cell.
    TextosImpresion::Parte parte;
    parte.nroDoc = fila.value(QStringLiteral("SPIN_NRODOC"));
    parte.cuit = fila.value(QStringLiteral("SPIN_CUIT"));
    parte.cuitEnTramite = fila.value(QStringLiteral("SPIN_CUIT_EN_TRAMITE"));
    parte.nacionalidad = fila.value(QStringLiteral("SPIN_NACIONALIDAD"));
    parte.tipoDoc = fila.value(QStringLiteral("GTDC_DESCRIPCION"));
    parte.codigoPais = fila.value(QStringLiteral("CPAI_CODIGO"));
    return TextosImpresion::TextoPartes({ parte }).trimmed();
}

} // namespace

rpt_recibo::rpt_recibo()
{
    title = QStringLiteral("Comprobante de retención");
    margins = QMarginsF(15, 12, 15, 12);

    Section &cabecera = reportHeader;
    Encabezado(cabecera, Ancho, QStringLiteral("COMPROBANTE DE RETENCIÓN"));
    // y is the top of the next line, starting below what Encabezado draws.
    double y = 18;
    Texto(cabecera, QString(), QRectF(0, y, 40, 6), QStringLiteral("Comprobante N°:"),
        Letra(10, true));
    Campo(cabecera, QStringLiteral("SCRT_NRO"), QRectF(40, y, 80, 6), {}, Letra(12, true));
    // The 0.75 offset places the date inside the 6 mm line of the certificate number.
    Rotulado(cabecera, QStringLiteral("Fecha de retención:"), 120, y + 0.75, 34, 26,
        QStringLiteral("SCRT_FECHA_RETENCION"), ComoFecha);
    y += 8;
    Rotulado(cabecera, QStringLiteral("Agente de Retención:"), 0, y, 36, Ancho - 36,
        QStringLiteral("SCRT_UXA_NOMBRE"));
    y += 5;
    // Each associated notary's name, of up to fifty letters, takes a line of its own.
    Rotulado(cabecera, QStringLiteral("Adscripto 1:"), 0, y, 22, Ancho - 22,
        QStringLiteral("SCRT_ADSCRIPTO1_NOMBRE"));
    y += 5;
    Rotulado(cabecera, QStringLiteral("Adscripto 2:"), 0, y, 22, Ancho - 22,
        QStringLiteral("SCRT_ADSCRIPTO2_NOMBRE"));
    y += 6;
    Linea(cabecera, 0, y, Ancho, 0.3);
    y += 1.5;
    Rotulado(cabecera, QStringLiteral("Declaración Jurada N°:"), 0, y, 38, 52,
        QStringLiteral("SEDJ_NRO"));
    Rotulado(cabecera, QStringLiteral("Estado de la escritura:"), 90, y, 40, 20,
        QStringLiteral("SEDD_ESTADO"));
    y += 5;
    Rotulado(cabecera, QStringLiteral("Escritura N°:"), 0, y, 22, 25,
        QStringLiteral("SEDD_ESCRITURA_NRO"));
    Rotulado(cabecera, QStringLiteral("Folio:"), 50, y, 11, 20, QStringLiteral("SEDD_FOLIO"));
    Rotulado(cabecera, QStringLiteral("Fecha de la escritura:"), 90, y, 38, 30,
        QStringLiteral("SCRT_FECHA_ESCRITURA"), ComoFecha);
    y += 6;
    Texto(cabecera, QString(), QRectF(0, y, 60, 6), QStringLiteral("Impuesto retenido: $"),
        Letra(10, true));
    Campo(cabecera, QStringLiteral("SCRT_MONTO_RETENIDO"), QRectF(60, y, 60, 6), ComoImporte,
        Letra(10, true));
    y += 7;
    // The largest amounts in words take a second line, and push down what follows.
    ReportObject &pesos = Campo(cabecera, QString(), QRectF(0, y, Ancho, 4.5), {}, Letra(8));
    pesos.name = QStringLiteral("txtSonPesos");
    pesos.wordWrap = true;
    pesos.canGrow = true;
    // Computed per row from the same column as the amount printed above.
    pesos.formula = [](const Row &fila) {
        return TextosImpresion::SonPesos(fila.value(QStringLiteral("SCRT_MONTO_RETENIDO")));
    };
    y += 6;
    // An empty certificate query means the certificate was voided or its deed is not presented.
    // Hidden until the format event finds no certificate; set through the name, since the
    // objects added below may move the section's storage.
    Texto(cabecera, QStringLiteral("txtNoVigente"), QRectF(0, y, Ancho, 8),
        QStringLiteral(
            "El comprobante no está vigente: fue anulado o su escritura no está presentada."),
        Letra(10, true));
    // y moves only 1 mm past the 8 mm notice, so the notice overlaps the party headings; the
    // format handler shows one or the other, never both.
    y += 1;
    Texto(cabecera, QStringLiteral("lblPartes"), QRectF(0, y, 80, 5),
        QStringLiteral("Partes de la escritura"), Letra(9, true));
    y += 5.5;
    Texto(cabecera, QStringLiteral("lblNombre"), QRectF(2, y, 100, 4),
        QStringLiteral("Nombre o razón social"), Letra(7, true));
    Texto(cabecera, QStringLiteral("lblIdentificacion"), QRectF(104, y, 76, 4),
        QStringLiteral("Identificación"), Letra(7, true));
    y += 4.5;
    Linea(cabecera, 0, y, Ancho, 0.15);
    // The header ends 1 mm below its last rule.
    cabecera.height = y + 1;
    // Hidden by default, so the notice appears only when onFormat finds no certificate row.
    cabecera.object(QStringLiteral("txtNoVigente"))->visible = false;
    cabecera.onFormat = [](Section &s, const Row &fila) {
        // A negative index is taken as "no row"; the notice and the three headings then swap
        // visibility.
        const bool vigente = fila.index() >= 0;
        s.object(QStringLiteral("txtNoVigente"))->visible = !vigente;
        for (const char *nombre : { "lblPartes", "lblNombre", "lblIdentificacion" })
            s.object(QString::fromLatin1(nombre))->visible = vigente;
    };

    Section parte;
    parte.name = QStringLiteral("DetailSection1");
    parte.height = 5;
    ReportObject &nombre = Campo(parte, QStringLiteral("SPIN_RSOCIAL"), QRectF(2, 0.5, 100, 4.5));
    nombre.wordWrap = true;
    nombre.canGrow = true;
    ReportObject &identificacion = Campo(parte, QString(), QRectF(104, 0.5, 76, 4.5));
    identificacion.name = QStringLiteral("txtIdentificacion");
    identificacion.formula = Identificacion;
    identificacion.wordWrap = true;
    identificacion.canGrow = true;
    parte.onFormat = [](Section &s, const Row &fila) {
        // A party line prints when either the name or the document type is present.
        s.visible = !fila.value(QStringLiteral("SPIN_RSOCIAL")).isNull()
            || !fila.value(QStringLiteral("GTDC_ID")).isNull();
    };
    details.push_back(parte);

    Section &pie = reportFooter;
    pie.height = 30;
    // Signature rule from x = 110 to the right edge, with its caption centred below it.
    Linea(pie, 110, 20, Ancho, 0.25);
    Texto(pie, QString(), QRectF(110, 21, Ancho - 110, 4),
        QStringLiteral("Firma y sello del Agente de Retención"), Letra(7), Qt::AlignCenter);

    pageFooter.height = 7;
    Linea(pageFooter, 0, 1, Ancho, 0.2);
    Texto(pageFooter, QStringLiteral("txtVersion"), QRectF(0, 2, 90, 4), TextosImpresion::Version(),
        Letra(7));
    Texto(pageFooter, QStringLiteral("txtPagina"), QRectF(90, 2, 90, 4),
        QStringLiteral("Página {page} de {pages}"), Letra(7), Qt::AlignRight | Qt::AlignVCenter);
}
