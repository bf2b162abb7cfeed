#include "Ventanas.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace Ventanas {
namespace {
QPointer<QMdiArea> area;

QMdiSubWindow *marco(QWidget *ventana)
{
    return qobject_cast<QMdiSubWindow *>(ventana->parentWidget());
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
        if (sub->mdiArea())
            sub->mdiArea()->setActiveSubWindow(sub);
    } else {
        ventana->show();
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
