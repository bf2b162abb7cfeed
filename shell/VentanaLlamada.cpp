#include "VentanaLlamada.h"

#include "Ventanas.h"

#include <QCloseEvent>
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
    // A child window inside the main window is activated through its frame.
    if (evento->type() == QEvent::WindowActivate || evento->type() == QEvent::FocusIn)
        deshabilitarLlamador();
    return QWidget::event(evento);
}

void VentanaLlamada::deshabilitarLlamador()
{
    if (deshabilitaLlamador_ && llamador_)
        llamador_->setEnabled(false);
}

void VentanaLlamada::liberarLlamador()
{
    if (deshabilitaLlamador_ && llamador_)
        llamador_->setEnabled(true);
}
