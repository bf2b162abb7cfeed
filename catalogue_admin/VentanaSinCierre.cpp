/*
 * Gives the catalogue editors a frame without a close box, plus Enter and Escape keys for their
 * bars. showEvent strips the close and system-menu hints from the enclosing QMdiSubWindow, or from
 * the widget itself when it has no such frame. On the first show only, it stores a snapshot taken
 * by Contenido. TeclaDeBarra compares that snapshot with the current one, so Escape cancels only
 * an editor that is still untouched.
 */
#include "VentanaSinCierre.h"

#include "Dialogos.h"
#include "Ventanas.h"
#include "ctlNumero.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QKeyEvent>

#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>

void VentanaSinCierre::showEvent(QShowEvent *evento)
{
    QWidget *marco = qobject_cast<QMdiSubWindow *>(parentWidget());
    if (!marco)
        marco = this;
    // CustomizeWindowHint makes the frame use the hints given here instead of its default
    // title-bar buttons.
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
    // Its caller has filled it by now.
    if (!abierta_) {
        abierta_ = true;
        alAbrir_ = Contenido();
    }
}

void VentanaSinCierre::VolverAlLlamador(QWidget *llamador)
{
    if (!llamador)
        return;
    // A zero timeout runs after control returns to the event loop, once the closing window is
    // gone. The QPointer turns null if the caller is destroyed in the meantime, and a hidden
    // caller is left alone.
    QTimer::singleShot(0, llamador, [llamador = QPointer<QWidget>(llamador)] {
        if (llamador && llamador->isVisible())
            Ventanas::Mostrar(llamador);
    });
}

QStringList VentanaSinCierre::Contenido() const
{
    QStringList contenido;
    // Adds one entry per recognised control, in findChildren order, so two snapshots are equal
    // only when every box, mark and list holds the same thing.
    for (const QWidget *control : findChildren<QWidget *>()) {
        // A number box shows its number differently as the focus comes and goes.
        if (const auto *numero = qobject_cast<const ctlNumero *>(control))
            contenido << numero->toSQL();
        else if (const auto *caja = qobject_cast<const QLineEdit *>(control))
            contenido << caja->text();
        else if (const auto *marca = qobject_cast<const QAbstractButton *>(control))
            contenido << QString::number(marca->isChecked());
        else if (const auto *lista = qobject_cast<const QComboBox *>(control))
            contenido << QString::number(lista->currentIndex());
    }
    return contenido;
}

bool VentanaSinCierre::TeclaDeBarra(QEvent *evento, QAction *aceptar, QAction *cancelar) const
{
    if (evento->type() != QEvent::KeyPress)
        return false;
    const int tecla = static_cast<QKeyEvent *>(evento)->key();
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
        aceptar->trigger();
        return true;
    }
    if (tecla == Qt::Key_Escape) {
        // Escape is consumed either way, so a changed editor neither cancels nor passes the key
        // on.
        if (Contenido() == alAbrir_)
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
