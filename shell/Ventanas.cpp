#include "Ventanas.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

namespace Ventanas {
namespace {
QPointer<QMdiArea> area;

QMdiSubWindow *marco(QWidget *ventana)
{
    return qobject_cast<QMdiSubWindow *>(ventana->parentWidget());
}

// A disabled window waits for the one it opened (its editor, its picker): it never stays the
// active window, whether the area picks it as the next one when a window closes or comes back
// to it from a message box. The enabled window the user was in most recently takes its place.
void NoDejarActivaDeshabilitada(QMdiSubWindow *activa)
{
    if (!activa || !activa->widget() || activa->widget()->isEnabled())
        return;
    QTimer::singleShot(0, activa, [activa] {
        QMdiArea *suya = activa->mdiArea();
        if (!suya || suya->activeSubWindow() != activa || activa->widget()->isEnabled())
            return;
        const QList<QMdiSubWindow *> historia
            = suya->subWindowList(QMdiArea::ActivationHistoryOrder);
        for (auto otra = historia.crbegin(); otra != historia.crend(); ++otra) {
            QWidget *ventana = (*otra)->widget();
            if (*otra != activa && ventana && ventana->isVisible() && ventana->isEnabled()) {
                suya->setActiveSubWindow(*otra);
                return;
            }
        }
    });
}
} // namespace

void FijarArea(QMdiArea *nueva)
{
    area = nueva;
    if (nueva)
        QObject::connect(nueva, &QMdiArea::subWindowActivated, nueva, &NoDejarActivaDeshabilitada);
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

QWidget *VentanaDe(QWidget *control)
{
    if (!control)
        return area && area->activeSubWindow() ? area->activeSubWindow()->widget() : nullptr;
    QWidget *ventana = control;
    while (!ventana->isWindow() && !marco(ventana))
        ventana = ventana->parentWidget();
    return ventana;
}

void Devolver(QWidget *ventana, QWidget *foco)
{
    if (!ventana)
        return;
    const QPointer<QWidget> control = foco;
    QTimer::singleShot(0, ventana, [ventana, control] {
        if (!ventana->isVisible() || !ventana->isEnabled())
            return;
        // Back from a top-level window (the report viewer) the main window takes the keys
        // again, not only the child window inside it.
        if (marco(ventana))
            ventana->window()->activateWindow();
        Mostrar(ventana);
        if (control && control->isVisible() && control->isEnabled()
            && ventana->isAncestorOf(control))
            control->setFocus(Qt::OtherFocusReason);
    });
}

} // namespace Ventanas
