#include "VentanaSinCierre.h"

#include "Dialogos.h"
#include "Ventanas.h"

#include <QAction>
#include <QKeyEvent>

#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>

void VentanaSinCierre::showEvent(QShowEvent *evento)
{
    QWidget *marco = qobject_cast<QMdiSubWindow *>(parentWidget());
    if (!marco)
        marco = this;
    const Qt::WindowFlags sinCierre = (marco->windowFlags() | Qt::CustomizeWindowHint)
        & ~Qt::WindowCloseButtonHint & ~Qt::WindowSystemMenuHint;
    if (marco->windowFlags() != sinCierre) {
        // Changing a window's flags hides it: it is shown again at once.
        const bool visible = marco->isVisible();
        marco->setWindowFlags(sinCierre);
        if (visible || marco != this)
            marco->show();
    }
    VentanaLlamada::showEvent(evento);
}

void VentanaSinCierre::VolverAlLlamador(QWidget *llamador)
{
    if (!llamador)
        return;
    QTimer::singleShot(0, llamador, [llamador = QPointer<QWidget>(llamador)] {
        if (llamador && llamador->isVisible())
            Ventanas::Mostrar(llamador);
    });
}

bool VentanaSinCierre::TeclaDeBarra(QEvent *evento, QAction *aceptar, QAction *cancelar)
{
    if (evento->type() != QEvent::KeyPress)
        return false;
    const int tecla = static_cast<QKeyEvent *>(evento)->key();
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
        aceptar->trigger();
        return true;
    }
    if (tecla == Qt::Key_Escape) {
        cancelar->trigger();
        return true;
    }
    return false;
}

void VentanaSinCierre::avisar(const QString &texto, const QString &titulo, int icono)
{
    Dialogos::mensaje(texto, titulo, static_cast<QMessageBox::Icon>(icono), QMessageBox::Ok,
        QMessageBox::NoButton, this);
}
