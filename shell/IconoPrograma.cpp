/*
 * Draws the program's 64×64 icon, a dark blue rounded square with a gold border and white "UXA"
 * text, once.
 */
#include "IconoPrograma.h"

#include <QPainter>
#include <QPixmap>

QIcon IconoPrograma()
{
    // The static is filled by the lambda on the first call only; every later call returns that
    // same icon.
    static const QIcon icono = [] {
        QPixmap dibujo(64, 64);
        dibujo.fill(Qt::transparent);
        QPainter pintor(&dibujo);
        pintor.setRenderHint(QPainter::Antialiasing);
        pintor.setBrush(QColor(0x1f, 0x4e, 0x79));
        pintor.setPen(QPen(QColor(0xc8, 0xa2, 0x2c), 4));
        pintor.drawRoundedRect(QRectF(4, 4, 56, 56), 10, 10);
        pintor.setPen(Qt::white);
        QFont letra = pintor.font();
        letra.setBold(true);
        letra.setPixelSize(22);
        pintor.setFont(letra);
        pintor.drawText(QRectF(4, 4, 56, 56), Qt::AlignCenter, QStringLiteral("UXA"));
        return QIcon(dibujo);
    }();
    return icono;
}
