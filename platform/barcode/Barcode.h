#pragma once

#include <QImage>
#include <QList>
#include <QRectF>
#include <QSize>
#include <QString>

class QPainter;

// A Code 128 barcode of a text, the way a report's barcode control works: set the text,
// ask whether it is ready, size it, and take its picture. The bars are kept as vectors
// (in modules, quiet zones included) so they can be drawn sharply at any size.
class Barcode
{
public:
    // Encodes the text; an empty text or one Code 128 cannot carry leaves it not ready.
    void setText(const QString &texto);
    QString text() const { return texto_; }

    // Whether the text is encoded and the picture can be taken.
    bool ready() const { return !barras_.isEmpty(); }

    // libzint's explanation when the last text could not be encoded.
    QString error() const { return error_; }

    // The size, in pixels, of the picture image() gives.
    void setSize(int ancho, int alto) { tamano_ = QSize(ancho, alto); }
    QSize size() const { return tamano_; }

    // The symbol's width in modules, with the quiet zone on each side.
    double modules() const { return modulos_; }

    // Draws the bars filling `area` (in the painter's device coordinates), black on white.
    // Bar edges fall on whole device pixels, so a printed or rasterised code stays readable.
    // Draws nothing when not ready.
    void paint(QPainter &pintor, const QRectF &area) const;

    // The picture at size(); a null image when not ready or not sized.
    QImage image() const;

private:
    struct Barra {
        double x = 0;
        double ancho = 0;
    };

    QString texto_;
    QString error_;
    QList<Barra> barras_;
    double modulos_ = 0;
    QSize tamano_;
};
