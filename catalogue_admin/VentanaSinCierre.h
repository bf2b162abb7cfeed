#pragma once

#include "VentanaLlamada.h"

#include <QStringList>

class QAction;

// A catalogue editor that is left through its own buttons only: its frame offers no close
// box. Closing it by code (its buttons, the program's exit) goes ahead as for any window.
class VentanaSinCierre : public VentanaLlamada
{
    Q_OBJECT

public:
    using VentanaLlamada::VentanaLlamada;

    // Makes the caller the active window again once the closing window is gone, so that it
    // reads again what the closing one changed.
    static void VolverAlLlamador(QWidget *llamador);

protected:
    void showEvent(QShowEvent *evento) override;

    // Enter presses `aceptar`. Escape presses `cancelar` while the editor shows what it showed
    // when it opened; once something has been typed or ticked it does nothing, so that no
    // change is dropped unasked (Cancelar stays there for that). True when the key was one of
    // them.
    bool TeclaDeBarra(QEvent *evento, QAction *aceptar, QAction *cancelar) const;

    // A message with the OK button.
    void avisar(const QString &texto, const QString &titulo, int icono);

private:
    // What the editor's boxes, marks and lists hold.
    QStringList Contenido() const;

    // What it held when it was first shown.
    QStringList alAbrir_;
    bool abierta_ = false;
};
