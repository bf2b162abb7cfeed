#pragma once

#include <QPointer>
#include <QWidget>

class QAction;
class QMdiArea;

// Every window of the program exists at most once: one instance per window class,
// created on first use, shown modeless, created again after it was closed.
namespace Ventanas {

// The main window registers the area in which child windows open.
void FijarArea(QMdiArea *area);
QMdiArea *Area();

// Puts a new window in its place: inside the main window's area when it is a child window.
// Alt and the access keys of its toolbars press its buttons while it is the active window.
void Alojar(QWidget *ventana, bool hija);

// Shows a window (and its frame inside the main window) and brings it to the front, inside the
// main window's work area (the screen's, without a main window) and no larger than it.
void Mostrar(QWidget *ventana);

// Places a child window at the top-left corner of the main window's area.
void ArribaIzquierda(QWidget *ventana);

// Closes a window through its frame, so that its own closing rules run.
bool Cerrar(QWidget *ventana);

// Escape, from any control of `ventana`, does what `accion` does (a picker's Cancelar or
// Salir); with no action, it closes the window as its close box does.
void CerrarConEscape(QWidget *ventana, QAction *accion = nullptr);

// The program's window that holds `control` (the child window inside the main window, or the
// top-level window); with no control, the child window the user is in. nullptr when none.
QWidget *VentanaDe(QWidget *control);

// Once the window now closing is gone, brings `ventana` back to the front with the focus on
// `foco` when that control is still inside it; nothing when `ventana` is gone, hidden or
// disabled.
void Devolver(QWidget *ventana, QWidget *foco);

template <class T> QPointer<T> &Unica()
{
    static QPointer<T> unica;
    return unica;
}

// The window of class T, created and put in place on first use. Child windows open
// inside the main window; the others are top-level.
template <class T> T *Instancia(bool hija = true)
{
    QPointer<T> &unica = Unica<T>();
    if (!unica) {
        unica = new T();
        Alojar(unica, hija);
    }
    return unica;
}

// The window of class T when it is open, else nullptr.
template <class T> T *Abierta()
{
    return Unica<T>();
}

} // namespace Ventanas
