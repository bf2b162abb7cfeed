#include "Ventanas.h"

#include "VentanaLlamada.h"

#include <QAction>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTimer>

namespace Ventanas {
namespace {
QPointer<QMdiArea> area;

QMdiSubWindow *marco(QWidget *ventana)
{
    return qobject_cast<QMdiSubWindow *>(ventana->parentWidget());
}

// Sizes a child window's frame: never larger than the area where it can be smaller, so that no
// part of it opens out of sight below or beside the area, and never smaller than the frame needs.
void AjustarAlArea(QMdiSubWindow *sub, QSize tamanio)
{
    if (const QMdiArea *contenedor = sub->mdiArea(); contenedor && contenedor->isVisible())
        tamanio = tamanio.boundedTo(contenedor->viewport()->size());
    sub->resize(tamanio.expandedTo(sub->minimumSizeHint()));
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
        AjustarAlArea(sub, sub->size());
        sub->move(DentroDe(sub->geometry(), QRect(QPoint(0, 0), contenedor->viewport()->size())));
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

// Escape that no control of the window took for itself (an open drop-down closes with it,
// a grid's cell editor drops its text) reaches the window, as a dialog's does.
class EscapeCierra : public QObject
{
public:
    EscapeCierra(QWidget *ventana, QAction *accion)
        : QObject(ventana)
        , ventana_(ventana)
        , accion_(accion)
    {
    }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (objeto != ventana_ || evento->type() != QEvent::KeyPress
            || static_cast<QKeyEvent *>(evento)->key() != Qt::Key_Escape
            || static_cast<QKeyEvent *>(evento)->modifiers() != Qt::NoModifier)
            return false;
        if (accion_)
            accion_->trigger();
        else
            Cerrar(ventana_);
        return true;
    }

private:
    QWidget *ventana_;
    QPointer<QAction> accion_;
};

} // namespace

void FijarArea(QMdiArea *nueva)
{
    area = nueva;
    if (!nueva)
        return;
    // A window that closes hands over to the one the user was in before it, not to the next one
    // in the order they were opened: that would bring the first window opened, the declaration
    // list waiting disabled behind its editors, to the front.
    nueva->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    QObject::connect(nueva, &QMdiArea::subWindowActivated, nueva, &NoDejarActivaDeshabilitada);
}

QMdiArea *Area()
{
    return area;
}

void Alojar(QWidget *ventana, bool hija)
{
    ventana->setAttribute(Qt::WA_DeleteOnClose);
    // Every window takes its own access keys, never the main menu's: a VentanaLlamada prepares
    // itself as it is first shown, any other kind of window (the report viewer, the mask
    // picker) is prepared here.
    if (!qobject_cast<VentanaLlamada *>(ventana))
        VentanaLlamada::PrepararTeclasDeAcceso(ventana);
    if (hija && area) {
        // The frame takes the size the window was designed with, not its smallest one.
        const QSize disenio = ventana->size();
        QMdiSubWindow *sub = area->addSubWindow(ventana);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        AjustarAlArea(sub, disenio.grownBy(sub->contentsMargins()));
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

void CerrarConEscape(QWidget *ventana, QAction *accion)
{
    ventana->installEventFilter(new EscapeCierra(ventana, accion));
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
