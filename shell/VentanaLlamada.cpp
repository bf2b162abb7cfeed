#include "VentanaLlamada.h"

#include "Ventanas.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

VentanaLlamada::VentanaLlamada(QWidget *parent)
    : QWidget(parent)
{
}

VentanaLlamada::~VentanaLlamada()
{
    liberarLlamador();
}

void VentanaLlamada::setLlamador(QWidget *llamador)
{
    llamador_ = llamador;
    if (isVisible())
        deshabilitarLlamador();
}

bool VentanaLlamada::Descargar()
{
    return Ventanas::Cerrar(this);
}

void VentanaLlamada::closeEvent(QCloseEvent *evento)
{
    if (!ConsultarCierre()) {
        evento->ignore();
        return;
    }
    AlDescargar();
    liberarLlamador();
    evento->accept();
}

void VentanaLlamada::showEvent(QShowEvent *evento)
{
    QWidget::showEvent(evento);
    deshabilitarLlamador();
}

bool VentanaLlamada::event(QEvent *evento)
{
    switch (evento->type()) {
    case QEvent::ParentChange: {
        // Inside the main window the frame becomes active before the window is shown,
        // so the area is watched from the moment the frame takes the window in.
        auto *marco = qobject_cast<QMdiSubWindow *>(parentWidget());
        if (marco && marco->mdiArea() && marco != marco_) {
            marco_ = marco;
            connect(marco->mdiArea(), &QMdiArea::subWindowActivated, this,
                    &VentanaLlamada::subventanaActivada);
        }
        break;
    }
    case QEvent::WindowDeactivate:
        perdidaPorMensaje_ = QApplication::activeModalWidget() != nullptr;
        break;
    case QEvent::WindowActivate:
        if (!marco_ && !perdidaPorMensaje_)
            activada();
        perdidaPorMensaje_ = false;
        break;
    default:
        break;
    }
    return QWidget::event(evento);
}

void VentanaLlamada::subventanaActivada(QMdiSubWindow *activa)
{
    // The area deactivates its windows while the main window is not the active one (a
    // message box, another program) and activates the same one again afterwards: only a
    // change of window counts.
    if (!activa)
        return;
    const bool vuelve = activa == marco_ && activa != ultimaActiva_;
    ultimaActiva_ = activa;
    if (vuelve)
        activada();
}

void VentanaLlamada::activada()
{
    deshabilitarLlamador();
    Form_Activate();
}

void VentanaLlamada::deshabilitarLlamador()
{
    if (DeshabilitaLlamador() && llamador_)
        llamador_->setEnabled(false);
}

void VentanaLlamada::liberarLlamador()
{
    if (DeshabilitaLlamador() && llamador_)
        llamador_->setEnabled(true);
}
