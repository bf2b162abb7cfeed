/*
 * Builds the shared pieces of the printed documents as report objects added to a section: fonts,
 * fixed texts, column values, label-and-value pairs, lines, boxes, the title block and the barcode
 * area. Each builder fills a ReportObject and adds it through s.add, so callers can still change
 * the returned object afterwards. The barcode area takes two steps. NotaSinBarras first adds a
 * hidden note with its box, then PonerBarras finds the picture and note by name and shows exactly
 * one of them. BloqueCabeceraDJ stacks the declaration's header rows 5 units apart and returns the
 * y just below its closing line.
 */
#include "EstiloInforme.h"

#include "Barcode.h"
#include "IconoPrograma.h"
#include "TextosImpresion.h"
#include "version.h"

#include <QPainter>

using report::ObjectKind;
using report::ReportObject;
using report::Section;

namespace EstiloInforme {

QFont Letra(double puntos, bool negrita)
{
    QFont letra(QStringLiteral("DejaVu Sans"));
    letra.setPointSizeF(puntos);
    letra.setBold(negrita);
    return letra;
}

QFont LetraFija(double puntos)
{
    QFont letra(QStringLiteral("DejaVu Sans Mono"));
    // The monospace hint lets font matching choose a fixed-width substitute when this family is
    // not installed.
    letra.setStyleHint(QFont::Monospace);
    letra.setPointSizeF(puntos);
    return letra;
}

ReportObject &Texto(Section &s, const QString &nombre, const QRectF &rect, const QString &texto,
    const QFont &letra, Qt::Alignment alineacion)
{
    ReportObject o;
    o.name = nombre;
    o.kind = ObjectKind::Text;
    o.rect = rect;
    o.text = texto;
    o.font = letra;
    o.alignment = alineacion;
    // The returned reference is the one s.add gives back, so a caller's later changes go to the
    // section's object rather than to the local copy.
    return s.add(o);
}

ReportObject &Campo(Section &s, const QString &columna, const QRectF &rect,
    std::function<QString(const QVariant &)> formato, const QFont &letra, Qt::Alignment alineacion)
{
    ReportObject o;
    // With an empty column the name is just "fld", which is why BloqueCabeceraDJ renames the
    // period's object.
    o.name = QStringLiteral("fld") + columna;
    o.kind = ObjectKind::Field;
    o.field = columna;
    o.rect = rect;
    o.format = std::move(formato);
    o.font = letra;
    o.alignment = alineacion;
    // A value at its column's full width is printed smaller rather than cut.
    o.shrinkToFit = true;
    return s.add(o);
}

ReportObject &Rotulado(Section &s, const QString &rotulo, double x, double y, double anchoRotulo,
    double anchoValor, const QString &columna, std::function<QString(const QVariant &)> formato)
{
    // The value starts where the label ends. With x=0, anchoRotulo=18 and anchoValor=mitad-18, the
    // pair spans exactly 0 to mitad.
    Texto(s, QStringLiteral("lbl") + columna, QRectF(x, y, anchoRotulo, 4.5), rotulo,
        Letra(7.5, true));
    return Campo(
        s, columna, QRectF(x + anchoRotulo, y, anchoValor, 4.5), std::move(formato), Letra(8));
}

void Linea(Section &s, double x1, double y, double x2, double grosor)
{
    ReportObject o;
    o.kind = ObjectKind::Line;
    // The line is a zero-height rectangle from x1 to x2, so x2 below x1 gives a negative width.
    o.rect = QRectF(x1, y, x2 - x1, 0);
    o.penWidth = grosor;
    s.add(o);
}

void Caja(Section &s, const QRectF &rect, double grosor, const QColor &relleno)
{
    ReportObject o;
    o.kind = ObjectKind::Box;
    o.rect = rect;
    o.penWidth = grosor;
    o.fill = relleno;
    s.add(o);
}

void Encabezado(Section &s, double ancho, const QString &titulo)
{
    ReportObject icono;
    icono.name = QStringLiteral("imgIcono");
    icono.kind = ObjectKind::Picture;
    icono.rect = QRectF(0, 0, 14, 14);
    icono.picture = [](QPainter &p, const QRectF &r) {
        p.drawPixmap(r.toRect(), IconoPrograma().pixmap(256, 256));
    };
    s.add(icono);
    // Text starts at 17, leaving a gap after the 14-wide icon. The three text rows (7 + 3.5 + 3.5)
    // match the icon's height, and the rule at 15 sits just below both.
    Texto(s, QStringLiteral("lblTitulo"), QRectF(17, 0, ancho - 17, 7), titulo, Letra(14, true));
    Texto(s, QStringLiteral("lblProducto"), QRectF(17, 7, ancho - 17, 3.5),
        QString::fromUtf8(VersionPrograma::Producto) + QStringLiteral(" - ")
            + QString::fromUtf8(VersionPrograma::Empresa),
        Letra(7));
    Texto(s, QStringLiteral("lblComentarios"), QRectF(17, 10.5, ancho - 17, 3.5),
        QString::fromUtf8(VersionPrograma::Comentarios), Letra(6.5));
    Linea(s, 0, 15, ancho, 0.5);
}

void PonerBarras(Section &s, const QString &picture, const QString &nota, const Barcode &barcode)
{
    // Either name may be absent; a null lookup just skips that object.
    ReportObject *imagen = s.object(picture);
    ReportObject *aviso = s.object(nota);
    const bool lista = barcode.ready();
    if (imagen) {
        imagen->visible = lista;
        // The lambda captures the barcode by value, so the picture can still be drawn after the
        // caller's barcode is gone.
        imagen->picture = [copia = barcode](QPainter &p, const QRectF &r) { copia.paint(p, r); };
    }
    if (aviso)
        aviso->visible = !lista;
}

ReportObject &NotaSinBarras(Section &s, const QString &nombre, const QRectF &rect)
{
    ReportObject &o
        = Texto(s, nombre, rect, QStringLiteral("Código de barras no disponible: no está guardado"),
            Letra(8, true), Qt::AlignCenter);
    // The note stays hidden until PonerBarras finds the barcode not ready. The box around it is
    // always drawn.
    o.visible = false;
    Caja(s, rect, 0.2);
    return o;
}

QString ComoImporte(const QVariant &v)
{
    return TextosImpresion::Importe(v);
}

QString ComoFecha(const QVariant &v)
{
    return TextosImpresion::Fecha(v);
}

QString ComoCuit(const QVariant &v)
{
    return TextosImpresion::Cuit11(v);
}

QString ComoSiNo(const QVariant &v)
{
    const QString t = v.toString().toUpper();
    // The comparison ignores case: "s" gives "Sí", "n" gives "No", and any other value comes back
    // in capitals, e.g. "x" gives "X".
    return t == QLatin1String("S") ? QStringLiteral("Sí")
        : t == QLatin1String("N")  ? QStringLiteral("No")
                                   : t;
}

QString Periodo(const report::Row &fila)
{
    // A null month means there is no period to show, so the result is empty.
    if (fila.value(QStringLiteral("SEDJ_MES")).isNull())
        return QString();
    const int secuencia = fila.value(QStringLiteral("SEDJ_SECUENCIA")).toInt();
    // Month 3, year 2009 and sequence 0 give "03/2009 (Original)"; sequence 2 gives "03/2009
    // (Rectificativa 2)".
    return QStringLiteral("%1/%2 (%3)")
        .arg(fila.value(QStringLiteral("SEDJ_MES")).toInt(), 2, 10, QLatin1Char('0'))
        .arg(fila.value(QStringLiteral("SEDJ_ANIO")).toInt(), 4, 10, QLatin1Char('0'))
        .arg(secuencia == 0 ? QStringLiteral("Original")
                            : QStringLiteral("Rectificativa %1").arg(secuencia));
}

double BloqueCabeceraDJ(Section &s, double y, double ancho)
{
    // Names and the address take whole lines: they are as long as fifty or a hundred letters.
    const double mitad = ancho / 2;
    // Paired rows split at the half; rows with a long value and a short one split at two thirds.
    const double dosTercios = ancho * 2 / 3;
    Rotulado(s, QStringLiteral("DJ N°:"), 0, y, 18, mitad - 18, QStringLiteral("SEDJ_NRO"));
    // There is no column here: the formula builds the text from the whole row.
    ReportObject &periodo
        = Rotulado(s, QStringLiteral("Período:"), mitad, y, 18, mitad - 18, QString());
    periodo.name = QStringLiteral("txtPeriodo");
    periodo.formula = Periodo;
    y += 5;
    Rotulado(s, QStringLiteral("Agente N°:"), 0, y, 18, mitad - 18, QStringLiteral("SUXA_NRO"));
    Rotulado(s, QStringLiteral("CUIT:"), mitad, y, 18, mitad - 18,
        QStringLiteral("SEDJ_TITULAR_CUIT"), ComoCuit);
    y += 5;
    Rotulado(
        s, QStringLiteral("Titular:"), 0, y, 18, ancho - 18, QStringLiteral("SEDJ_TITULAR_NOMBRE"));
    y += 5;
    ReportObject &domicilio = Rotulado(
        s, QStringLiteral("Domicilio:"), 0, y, 18, ancho - 18, QStringLiteral("SEDJ_DOMICILIO"));
    // The address may wrap onto more lines and grow the object beyond its 4.5 height.
    domicilio.wordWrap = true;
    domicilio.canGrow = true;
    y += 5;
    Rotulado(s, QStringLiteral("Localidad:"), 0, y, 18, dosTercios - 18,
        QStringLiteral("GLOC_DESCRIPCION"));
    // The short "C.P.:" label gets only 9 units, so the value fills the rest of the width.
    Rotulado(s, QStringLiteral("C.P.:"), dosTercios, y, 9, ancho - dosTercios - 9,
        QStringLiteral("SEDJ_CODPOSTAL"));
    y += 5;
    Rotulado(s, QStringLiteral("E-mail:"), 0, y, 18, dosTercios - 18, QStringLiteral("SEDJ_EMAIL"));
    Rotulado(s, QStringLiteral("Teléfono:"), dosTercios, y, 16, ancho - dosTercios - 16,
        QStringLiteral("SEDJ_TELEFONO"));
    y += 5;
    Rotulado(s, QStringLiteral("Adscripto 1:"), 0, y, 22, dosTercios - 22,
        QStringLiteral("SEDJ_ADSCRIPTO1_NOMBRE"));
    Rotulado(s, QStringLiteral("CUIT:"), dosTercios, y, 10, ancho - dosTercios - 10,
        QStringLiteral("SEDJ_ADSCRIPTO1_CUIT"), ComoCuit);
    y += 5;
    Rotulado(s, QStringLiteral("Adscripto 2:"), 0, y, 22, dosTercios - 22,
        QStringLiteral("SEDJ_ADSCRIPTO2_NOMBRE"));
    Rotulado(s, QStringLiteral("CUIT:"), dosTercios, y, 10, ancho - dosTercios - 10,
        QStringLiteral("SEDJ_ADSCRIPTO2_CUIT"), ComoCuit);
    y += 5;
    ReportObject &obs = Rotulado(s, QStringLiteral("Observaciones:"), 0, y, 25, ancho - 25,
        QStringLiteral("SEDJ_OBSERVACIONES"));
    obs.wordWrap = true;
    obs.canGrow = true;
    y += 5;
    // Nine rows advance y by 45. Starting at 20, the line lies at 65.5 and the next content starts
    // at 66.5.
    Linea(s, 0, y + 0.5, ancho);
    return y + 1.5;
}

} // namespace EstiloInforme
