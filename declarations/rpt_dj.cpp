/*
 * Lays out the sworn declaration's deed listing on top of InformeDJ. Each deed gets a group keyed
 * on SEDD_ID: its header prints the deed's line and an optional second line with the reason and
 * remarks, and its footer prints the deed's total. Three more groups on the same key add the
 * parties, the real estate and the operations heading. Three detail sections per operation row
 * print the subconcept, the amounts and the remark. Visibility is decided row by row in onFormat
 * handlers, so a deed whose row has a null SEDO_ID prints only its own lines, any parties or real
 * estate, and its total.
 */
#include "rpt_dj.h"

#include "EstiloInforme.h"
#include "FormatoNumero.h"

using namespace EstiloInforme;
using report::ReportObject;
using report::Row;
using report::Section;

namespace {

// Key column shared by all four groups. A change in its value closes one deed's groups and opens
// the next.
const QString Renglon = QStringLiteral("SEDD_ID");

// The height of a deed's band that prints only its line of number, folio, day and tax.
constexpr double AltoSinObservaciones = 7.5;

// True only when the column's value in the row is null.
bool Nulo(const Row &fila, const char *columna)
{
    return fila.value(QString::fromLatin1(columna)).isNull();
}

// A rate or a count of modules as it was computed: only its significant decimals.
QString ComoNumero(const QVariant &v)
{
    // A null value prints blank rather than 0, and the number is written with the user's decimal
    // separator.
    return v.isNull()
        ? QString()
        : FormatoNumero::TextoDeDouble(v.toDouble(), FormatoNumero::DelUsuario().decimal);
}

// A deed's reason for not being taxed, with the text of its own when the reason is "Otro".
QString Motivo(const Row &fila)
{
    // Only a deed marked "N", in either case, gets a reason; for the rest this returns empty,
    // which the header's format handler reads. Example: description "Exento" and other "X" give
    // "No alcanzado: Exento - X"; both empty give "No alcanzado: (sin motivo)".
    if (fila.value(QStringLiteral("SEDD_ALCANZADO")).toString().toUpper() != QLatin1String("N"))
        return QString();
    QString texto = fila.value(QStringLiteral("SNAD_DESCRIPCION")).toString();
    const QString otro = fila.value(QStringLiteral("SNAD_DESC_OTRO")).toString();
    if (!otro.isEmpty())
        texto += (texto.isEmpty() ? QString() : QStringLiteral(" - ")) + otro;
    return QStringLiteral("No alcanzado: ")
        + (texto.isEmpty() ? QStringLiteral("(sin motivo)") : texto);
}

// A label and, under it, a value, as the cells of an operation's amounts.
void Celda(Section &s, double x, double y, double ancho, const QString &rotulo,
    const QString &columna, std::function<QString(const QVariant &)> formato)
{
    // The label takes 3.5 mm and the value 4 mm below it, so a cell is 7.5 mm tall; the rows of
    // cells are placed 8 mm apart.
    Texto(s, QString(), QRectF(x, y, ancho, 3.5), rotulo, Letra(6.5, true),
        Qt::AlignRight | Qt::AlignVCenter);
    Campo(s, columna, QRectF(x, y + 3.5, ancho, 4), std::move(formato), Letra(8),
        Qt::AlignRight | Qt::AlignVCenter);
}

Section NuevaSeccion(const QString &nombre, double alto)
{
    Section s;
    s.name = nombre;
    s.height = alto;
    return s;
}

// A text that takes the whole width and grows with its content.
ReportObject &TextoLargo(
    Section &s, const QString &rotulo, const QString &columna, double anchoRotulo)
{
    // The value starts right after the label, at 2 + anchoRotulo, and its width Ancho -
    // anchoRotulo - 4 stops it 2 mm short of the right edge.
    const double ancho = InformeDJ::Ancho;
    Texto(s, QString(), QRectF(2, 0.5, anchoRotulo, 4.5), rotulo, Letra(7.5, true),
        Qt::AlignLeft | Qt::AlignTop);
    ReportObject &valor
        = Campo(s, columna, QRectF(2 + anchoRotulo, 0.5, ancho - anchoRotulo - 4, 4.5), {},
            Letra(8), Qt::AlignLeft | Qt::AlignTop);
    valor.wordWrap = true;
    valor.canGrow = true;
    return valor;
}

} // namespace

rpt_dj::rpt_dj(const Barcode &barcode)
    : InformeDJ(barcode)
{
    // Deed: number, folio, day, state, reach, its tax; its reason and remarks.
    report::Group escritura;
    escritura.keyColumn = Renglon;
    // 13 mm fits both lines of the header; onFormat cuts it to AltoSinObservaciones when the
    // second line is empty.
    Section &datos = escritura.header = NuevaSeccion(QStringLiteral("GroupHeaderSection1"), 13);
    datos.keepWithNext = true;
    // The grey band lies only behind the first line.
    Caja(datos, QRectF(0, 1, Ancho, 5.5), 0, QColor(0xe8, 0xe8, 0xe8));
    // A deed's number and folio run to ten digits, its tax to 9.999.999.999,99.
    Rotulado(datos, QStringLiteral("Escritura N°:"), 2, 1.5, 21, 20,
        QStringLiteral("SEDD_ESCRITURA_NRO"));
    Rotulado(datos, QStringLiteral("Folio:"), 44, 1.5, 10, 20, QStringLiteral("SEDD_FOLIO"));
    Rotulado(datos, QStringLiteral("Día:"), 75, 1.5, 7, 6, QStringLiteral("SEDD_DIA"));
    Rotulado(datos, QStringLiteral("Estado:"), 89, 1.5, 12, 5, QStringLiteral("SEDD_ESTADO"));
    Rotulado(datos, QStringLiteral("Alcanzado:"), 108, 1.5, 17.5, 6,
        QStringLiteral("SEDD_ALCANZADO"), ComoSiNo);
    Rotulado(datos, QStringLiteral("Impuesto: $"), 132.5, 1.5, 18.5, 29,
        QStringLiteral("SEDD_TOTAL_IMPUESTO"), ComoImporte);
    // No column here: the text comes from Motivo, evaluated on each row.
    ReportObject &motivo = Campo(datos, QString(), QRectF(2, 7.5, 110, 4.5), {}, Letra(8, true),
        Qt::AlignLeft | Qt::AlignTop);
    motivo.name = QStringLiteral("txtMotivo");
    motivo.formula = Motivo;
    motivo.wordWrap = true;
    motivo.canGrow = true;
    ReportObject &obs = Rotulado(datos, QStringLiteral("Obs.:"), 114, 7.5, 9, Ancho - 125,
        QStringLiteral("SEDD_OBSERVACIONES"));
    obs.wordWrap = true;
    obs.canGrow = true;
    // The line of the reason and the remark is left out when the deed has neither.
    datos.onFormat = [](Section &s, const Row &fila) {
        const bool conObservaciones
            = !fila.value(QStringLiteral("SEDD_OBSERVACIONES")).toString().isEmpty();
        s.object(QStringLiteral("lblSEDD_OBSERVACIONES"))->visible = conObservaciones;
        if (!conObservaciones && s.object(QStringLiteral("txtMotivo"))->text.isEmpty())
            s.height = AltoSinObservaciones;
    };
    // 7 mm footer, with the closing rule at 6 mm under the total.
    escritura.footer = NuevaSeccion(QStringLiteral("GroupFooterSection1"), 7);
    Texto(escritura.footer, QString(), QRectF(100, 0.5, 50, 4.5),
        QStringLiteral("Total de la escritura: $"), Letra(8, true),
        Qt::AlignRight | Qt::AlignVCenter);
    Campo(escritura.footer, QStringLiteral("SEDD_TOTAL_IMPUESTO"), QRectF(150, 0.5, 30, 4.5),
        ComoImporte, Letra(8, true), Qt::AlignRight | Qt::AlignVCenter);
    Linea(escritura.footer, 0, 6, Ancho, 0.3);
    groups.push_back(escritura);

    // The deed's parties, its real estate and the heading of its operations, each shown only
    // when there is something to show; the same key keeps them with their deed.
    auto agregarGrupo = [this](Section cabecera, std::function<bool(const Row &)> mostrar,
                            const QString &pie) {
        report::Group g;
        g.keyColumn = Renglon;
        cabecera.keepWithNext = true;
        // mostrar is captured by value, so the predicate lives as long as the handler.
        cabecera.onFormat = [mostrar](Section &s, const Row &fila) { s.visible = mostrar(fila); };
        g.header = std::move(cabecera);
        g.footer = NuevaSeccion(pie, 0);
        g.footer.visible = false;
        groups.push_back(g);
    };
    Section partes = NuevaSeccion(QStringLiteral("GroupHeaderSection2"), 5.5);
    TextoLargo(partes, QStringLiteral("Partes:"), QStringLiteral("PARTES"), 20);
    agregarGrupo(
        partes, [](const Row &f) { return !Nulo(f, "PARTES"); },
        QStringLiteral("GroupFooterSection2"));

    Section inmuebles = NuevaSeccion(QStringLiteral("GroupHeaderSection3"), 5.5);
    TextoLargo(inmuebles, QStringLiteral("Inmuebles:"), QStringLiteral("INMUEBLES"), 20);
    agregarGrupo(
        inmuebles, [](const Row &f) { return !Nulo(f, "INMUEBLES"); },
        QStringLiteral("GroupFooterSection3"));

    Section titulos = NuevaSeccion(QStringLiteral("GroupHeaderSection4"), 5);
    Texto(titulos, QString(), QRectF(2, 0.5, 100, 4), QStringLiteral("Operaciones"),
        Letra(7.5, true));
    Linea(titulos, 2, 4.5, Ancho, 0.15);
    agregarGrupo(
        titulos, [](const Row &f) { return !Nulo(f, "SEDO_ID"); },
        QStringLiteral("GroupFooterSection4"));

    // Operation: subconcept and law, then its amounts, then its remark.
    const auto conOperacion
        = [](Section &s, const Row &fila) { s.visible = !Nulo(fila, "SEDO_ID"); };
    Section subconcepto = NuevaSeccion(QStringLiteral("DetailSection1"), 5);
    ReportObject &descripcion = Campo(subconcepto, QStringLiteral("SSUB_DESCRIPCION"),
        QRectF(4, 0.5, 120, 4.5), {}, Letra(8, true), Qt::AlignLeft | Qt::AlignTop);
    descripcion.wordWrap = true;
    descripcion.canGrow = true;
    ReportObject &ley = Campo(subconcepto, QStringLiteral("SSUB_LEYVIGENCIA"),
        QRectF(126, 0.5, Ancho - 126, 4.5), {}, Letra(7.5), Qt::AlignLeft | Qt::AlignTop);
    ley.wordWrap = true;
    ley.canGrow = true;
    subconcepto.onFormat = conOperacion;
    details.push_back(subconcepto);

    Section montos = NuevaSeccion(QStringLiteral("DetailSection2"), 17);
    // Six equal cells across the width less 4 mm, the first starting at x = 4.
    const double celda = (Ancho - 4) / 6;
    const struct {
        const char *rotulo;
        const char *columna;
        bool importe;
    } celdas[] = {
        { "Base imponible", "SINS_BASEIMPONIBLE", true },
        { "Val. fiscal", "SINS_VALUACION_FISCAL", true },
        { "Hipoteca", "SINS_HIPOTECA", true },
        { "Módulos", "SINS_MODULOS", false },
        { "Alícuota", "SINS_ALICUOTA", false },
        { "% Exento", "SINS_PORC_EXENTO", false },
        { "Impuesto calculado", "SINS_IMPUESTO_CALCULADO", true },
        { "Monto exento", "SINS_MONTO_EXENTO", true },
        { "Monto inicial", "SINS_MONTO_INICIAL", true },
        { "Adicionales", "SINS_ADICIONALES", true },
        { "Pago a cuenta", "SINS_PAGO_CTA_MONTO", true },
        { "Monto final", "SINS_MONTO_FINAL", true },
    };
    // i % 6 picks the column and i / 6 the row. For example i = 7, "Monto exento", lands in column
    // 1 of row 1, at x = 4 + celda and y = 8.5. The bound 12 matches the array's entries.
    for (int i = 0; i < 12; ++i) {
        Celda(montos, 4 + (i % 6) * celda, 0.5 + (i / 6) * 8, celda,
            QString::fromUtf8(celdas[i].rotulo), QString::fromLatin1(celdas[i].columna),
            celdas[i].importe ? ComoImporte : ComoNumero);
    }
    montos.onFormat = conOperacion;
    details.push_back(montos);

    Section observacion = NuevaSeccion(QStringLiteral("DetailSection3"), 5);
    ReportObject &texto = Rotulado(
        observacion, QStringLiteral("Obs.:"), 4, 0.5, 10, Ancho - 14, QStringLiteral("SINS_OBS"));
    texto.wordWrap = true;
    texto.canGrow = true;
    observacion.onFormat = [](Section &s, const Row &fila) {
        // The remark line needs both an operation and a non-empty SINS_OBS.
        s.visible = !Nulo(fila, "SEDO_ID")
            && !fila.value(QStringLiteral("SINS_OBS")).toString().isEmpty();
    };
    details.push_back(observacion);
}
