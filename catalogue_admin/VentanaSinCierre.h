#pragma once

#include "VentanaLlamada.h"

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

    // Enter presses `aceptar` and Escape `cancelar`; true when the key was one of them.
    static bool TeclaDeBarra(QEvent *evento, QAction *aceptar, QAction *cancelar);

    // A message with the OK button.
    void avisar(const QString &texto, const QString &titulo, int icono);
};
