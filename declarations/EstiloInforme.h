#pragma once

#include "Report.h"

#include <QFont>
#include <QString>

class Barcode;

// The common look of the printed documents: fonts, labels with their values, the title block
// with the program's icon, and the barcode picture with its note when the code is missing.
namespace EstiloInforme {

QFont Letra(double puntos, bool negrita = false);
QFont LetraFija(double puntos);

// A fixed text.
report::ReportObject &Texto(report::Section &s, const QString &nombre, const QRectF &rect,
    const QString &texto, const QFont &letra = Letra(8),
    Qt::Alignment alineacion = Qt::AlignLeft | Qt::AlignVCenter);

// The value of a column, printed as the formatter writes it (the column's text when none), in a
// smaller size when it does not fit its rectangle.
report::ReportObject &Campo(report::Section &s, const QString &columna, const QRectF &rect,
    std::function<QString(const QVariant &)> formato = {}, const QFont &letra = Letra(8),
    Qt::Alignment alineacion = Qt::AlignLeft | Qt::AlignVCenter);

// A label ("lbl" + column) and, after it, the column's value on the same line; returns the
// value's object.
report::ReportObject &Rotulado(report::Section &s, const QString &rotulo, double x, double y,
    double anchoRotulo, double anchoValor, const QString &columna,
    std::function<QString(const QVariant &)> formato = {});

void Linea(report::Section &s, double x1, double y, double x2, double grosor = 0.25);
void Caja(
    report::Section &s, const QRectF &rect, double grosor = 0.3, const QColor &relleno = QColor());

// The program's icon, the document's title and, under it, the product and its issuer.
void Encabezado(report::Section &s, double ancho, const QString &titulo);

// A picture object that draws the barcode when it is ready; otherwise the picture stays empty
// and a note in its place says that the code is not available.
void PonerBarras(
    report::Section &s, const QString &picture, const QString &nota, const Barcode &barcode);
report::ReportObject &NotaSinBarras(report::Section &s, const QString &nombre, const QRectF &rect);

// Formatters of the documents' values.
QString ComoImporte(const QVariant &v);
QString ComoFecha(const QVariant &v);
QString ComoCuit(const QVariant &v);
QString ComoSiNo(const QVariant &v);

// The declaration's period and kind: "03/2009 (Original)", "03/2009 (Rectificativa 1)".
QString Periodo(const report::Row &fila);

// The declaration's header block shared by both declaration documents: number, period,
// agent, holder and associated notaries. Returns its height.
double BloqueCabeceraDJ(report::Section &s, double y, double ancho);

} // namespace EstiloInforme
