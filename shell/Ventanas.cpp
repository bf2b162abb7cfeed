#include "Ventanas.h"

#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>

namespace Ventanas {
namespace {
QPointer<QMdiArea> area;

QMdiSubWindow *marco(QWidget *ventana)
{
    return qobject_cast<QMdiSubWindow *>(ventana->parentWidget());
}

// Where the window's rectangle goes when moved the least to lie inside `trabajo`; when it is
// larger, its top-left corner (the title bar) stays in sight.
QPoint DentroDe(const QRect &ventana, const QRect &trabajo)
{
    const int x
        = std::max(trabajo.left(), std::min(ventana.left(), trabajo.right() + 1 - ventana.width()));
    const int y
        = std::max(trabajo.top(), std::min(ventana.top(), trabajo.bottom() + 1 - ventana.height()));
    return QPoint(x, y);
}

// Keeps a shown window inside the main window's work area (the area of its child windows, on
// the screen), or inside the screen's free area when there is no main window: no larger than it
// and moved back into it, so that no edge, title bar or button opens out of sight.
void Encuadrar(QWidget *ventana)
{
    if (QMdiSubWindow *sub = marco(ventana)) {
        // An area not yet shown has no size of its own to keep the window within.
        QMdiArea *contenedor = sub->mdiArea();
        if (!contenedor || !contenedor->isVisible())
            return;
        const QRect trabajo(QPoint(0, 0), contenedor->viewport()->size());
        sub->resize(sub->size().boundedTo(trabajo.size()).expandedTo(sub->minimumSizeHint()));
        sub->move(DentroDe(sub->geometry(), trabajo));
        return;
    }
    const QScreen *pantalla
        = ventana->screen() ? ventana->screen() : QGuiApplication::primaryScreen();
    QRect trabajo = pantalla ? pantalla->availableGeometry() : QRect();
    if (area && area->isVisible()) {
        const QRect vista(area->viewport()->mapToGlobal(QPoint(0, 0)), area->viewport()->size());
        trabajo = trabajo.isValid() ? trabajo.intersected(vista) : vista;
    }
    if (!trabajo.isValid())
        return;
    // The frame's margins are added to the size of the window's contents.
    const QSize bordes = ventana->frameGeometry().size() - ventana->size();
    const QSize maximo = (trabajo.size() - bordes).expandedTo(QSize(1, 1));
    if (ventana->width() > maximo.width() || ventana->height() > maximo.height())
        ventana->resize(ventana->size().boundedTo(maximo));
    const QRect marcoActual = ventana->frameGeometry();
    const QPoint destino = DentroDe(marcoActual, trabajo);
    if (destino != marcoActual.topLeft())
        ventana->move(destino);
}
} // namespace

void FijarArea(QMdiArea *nueva)
{
    area = nueva;
}

QMdiArea *Area()
{
    return area;
}

void Alojar(QWidget *ventana, bool hija)
{
    ventana->setAttribute(Qt::WA_DeleteOnClose);
    if (hija && area) {
        // The frame takes the size the window was designed with, not its smallest one.
        const QSize disenio = ventana->size();
        QMdiSubWindow *sub = area->addSubWindow(ventana);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        const QMargins marco = sub->contentsMargins();
        QSize tamanio = disenio.grownBy(marco);
        // Never larger than the area where it can be smaller, so that no part of it opens
        // out of sight below or beside the area.
        if (area->isVisible())
            tamanio = tamanio.boundedTo(area->viewport()->size());
        sub->resize(tamanio.expandedTo(sub->minimumSizeHint()));
        sub->setWindowIcon(ventana->windowIcon());
    }
}

void Mostrar(QWidget *ventana)
{
    if (QMdiSubWindow *sub = marco(ventana)) {
        if (sub->isMinimized())
            sub->showNormal();
        sub->show();
        ventana->show();
        Encuadrar(ventana);
        if (sub->mdiArea())
            sub->mdiArea()->setActiveSubWindow(sub);
    } else {
        ventana->show();
        Encuadrar(ventana);
        ventana->raise();
        ventana->activateWindow();
    }
}

void ArribaIzquierda(QWidget *ventana)
{
    // A frame moved before it is first shown also keeps the area from placing it elsewhere.
    if (QMdiSubWindow *sub = marco(ventana))
        sub->move(0, 0);
}

bool Cerrar(QWidget *ventana)
{
    if (QMdiSubWindow *sub = marco(ventana))
        return sub->close();
    return ventana->close();
}

} // namespace Ventanas
