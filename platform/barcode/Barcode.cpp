/*
 * Encodes a text as a Code 128 symbol through libzint, keeps its bars as left edges and widths in
 * modules sorted left to right, and paints them at any size. setText does all the encoding and
 * first clears the previous result, so ready(), error() and modules() describe the last text set.
 * paint works from the stored bars alone, and image() paints them into a new white picture of the
 * size given to setSize.
 */
#include "Barcode.h"

#include <QPainter>

#include <zint.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Code 128 asks for a quiet zone of ten modules on each side.
constexpr int ZonaSilencio = 10;

// Deleter for the unique_ptr below, so the libzint symbol is released on every return path of
// setText.
struct BorrarSimbolo {
    void operator()(zint_symbol *simbolo) const { ZBarcode_Delete(simbolo); }
};

} // namespace

void Barcode::setText(const QString &texto)
{
    texto_ = texto;
    error_.clear();
    barras_.clear();
    modulos_ = 0;
    // An empty text leaves the barcode not ready and with no error text.
    if (texto.isEmpty())
        return;

    std::unique_ptr<zint_symbol, BorrarSimbolo> simbolo(ZBarcode_Create());
    if (!simbolo) {
        error_ = QStringLiteral("No se pudo crear el código de barras");
        return;
    }
    simbolo->symbology = BARCODE_CODE128;
    simbolo->show_hrt = 0;
    simbolo->whitespace_width = ZonaSilencio;
    // DATA_MODE passes the Latin-1 bytes to libzint without reinterpreting them.
    simbolo->input_mode = DATA_MODE;
    const QByteArray datos = texto.toLatin1();
    const int resultado = ZBarcode_Encode(simbolo.get(),
        reinterpret_cast<const unsigned char *>(datos.constData()), int(datos.size()));
    // A failed encode, a failed vector rendering or an empty vector copies libzint's message and
    // returns with no bars, so ready() stays false.
    if (resultado >= ZINT_ERROR || ZBarcode_Buffer_Vector(simbolo.get(), 0) >= ZINT_ERROR
        || !simbolo->vector || simbolo->vector->width <= 0) {
        error_ = QString::fromLatin1(simbolo->errtxt);
        return;
    }

    // The vector comes in libzint's own scale; bring it to modules.
    const double escala = simbolo->vector->width / double(simbolo->width + 2 * ZonaSilencio);
    for (const zint_vector_rect *r = simbolo->vector->rectangles; r; r = r->next) {
        if (r->colour > 0 && r->colour != 7) // only the foreground bars
            continue;
        barras_.append({ r->x / escala, r->width / escala });
    }
    std::sort(
        barras_.begin(), barras_.end(), [](const Barra &a, const Barra &b) { return a.x < b.x; });
    // Set only on success, so modules() is 0 whenever ready() is false.
    modulos_ = simbolo->width + 2 * ZonaSilencio;
}

void Barcode::paint(QPainter &pintor, const QRectF &area) const
{
    if (!ready() || area.width() <= 0 || area.height() <= 0)
        return;
    pintor.save();
    pintor.setRenderHint(QPainter::Antialiasing, false);
    pintor.fillRect(area, Qt::white);
    // Example: an area 264 pixels wide for 88 modules gives 3 pixels a module.
    const double modulo = area.width() / modulos_;
    const double arriba = std::round(area.top());
    const double abajo = std::round(area.bottom());
    for (const Barra &barra : barras_) {
        // Each edge is rounded on its own, so neighbouring bars and gaps meet on whole pixels, and
        // a bar is never drawn narrower than one pixel.
        const double desde = std::round(area.left() + barra.x * modulo);
        const double hasta = std::round(area.left() + (barra.x + barra.ancho) * modulo);
        pintor.fillRect(
            QRectF(desde, arriba, std::max(1.0, hasta - desde), abajo - arriba), Qt::black);
    }
    pintor.restore();
}

QImage Barcode::image() const
{
    if (!ready() || tamano_.isEmpty())
        return {};
    QImage imagen(tamano_, QImage::Format_RGB32);
    imagen.fill(Qt::white);
    QPainter pintor(&imagen);
    paint(pintor, QRectF(QPointF(0, 0), QSizeF(tamano_)));
    return imagen;
}
