#include "ValidacionAlSalir.h"

#include "Aplicacion.h"
#include "modUtiles.h"

#include <QApplication>
#include <QFocusEvent>
#include <QTimer>
#include <QWidget>

ValidacionAlSalir::ValidacionAlSalir(QWidget *control)
    : QObject(control)
    , control_(control)
{
    control->installEventFilter(this);
}

ValidacionAlSalir::~ValidacionAlSalir()
{
    comerClic(false);
}

// Whether the focus may go; when it may not, it is already back in the control.
bool ValidacionAlSalir::salir(Qt::FocusReason motivo)
{
    // Another program's window or the control's own menu: the user is still in the control.
    if (!Aplicacion::SalidaHaciaOtroControl(motivo))
        return true;
    QWidget *nuevo = QApplication::focusWidget();
    if (!control_->isVisible() || !nuevo
        || modUtiles::VentanaDe(nuevo) != modUtiles::VentanaDe(control_))
        return true;

    bool cancelar = false;
    emit Validate(cancelar);
    if (!cancelar || !control_)
        return true;

    devolviendo_ = true;
    control_->setFocus(Qt::OtherFocusReason);
    devolviendo_ = false;
    if (motivo == Qt::MouseFocusReason)
        comerClic(true);
    return false;
}

void ValidacionAlSalir::comerClic(bool comer)
{
    if (comer == comiendoClic_ || !qApp)
        return;
    comiendoClic_ = comer;
    if (comer) {
        qApp->installEventFilter(this);
        // The press that moved the focus is delivered right after the focus change; nothing
        // later is swallowed.
        QTimer::singleShot(0, this, [this] { comerClic(false); });
    } else {
        qApp->removeEventFilter(this);
    }
}

bool ValidacionAlSalir::eventFilter(QObject *objeto, QEvent *evento)
{
    if (comiendoClic_ && evento->type() == QEvent::MouseButtonPress && objeto->isWidgetType()) {
        comerClic(false);
        return true;
    }
    if (objeto != control_)
        return false;
    switch (evento->type()) {
    case QEvent::FocusIn:
        // The focus given back after a refusal: for the control it never left.
        return devolviendo_;
    case QEvent::FocusOut:
        return !salir(static_cast<QFocusEvent *>(evento)->reason());
    default:
        return false;
    }
}
