/*
 * Shares the key boxes and the return path of the deed's editors: FijarCajasClave must run before
 * the setters and getters, which dereference the stored box pointers.
 */
#include "EditorDeEscritura.h"

#include "EscrituraLlamadora.h"
#include "modUtiles.h"

#include <QLineEdit>
#include <QTimer>

EditorDeEscritura::EditorDeEscritura(QWidget *parent)
    : VentanaLlamada(parent)
{
}

void EditorDeEscritura::FijarCajasClave(QLineEdit *nro, QLineEdit *renglon)
{
    nro_ = nro;
    renglon_ = renglon;
    for (QLineEdit *clave : { nro, renglon }) {
        clave->setReadOnly(true);
        modUtiles::PintarFondo(clave, false);
    }
}

void EditorDeEscritura::setTxtDJ_nro(const QString &nro)
{
    nro_->setText(nro);
}

void EditorDeEscritura::setTxtRenglonDJ(const QString &renglon)
{
    renglon_->setText(renglon);
}

QString EditorDeEscritura::txtDJ_nro() const
{
    return nro_->text();
}

QString EditorDeEscritura::txtRenglonDJ() const
{
    return renglon_->text();
}

bool EditorDeEscritura::DeshabilitaLlamador() const
{
    // Only a caller that is the deed editor is disabled while this editor is open.
    return dynamic_cast<EscrituraLlamadora *>(Llamador()) != nullptr;
}

void EditorDeEscritura::AlDescargar()
{
    // The caller may be null, in which case VolverA does nothing.
    VolverA(Llamador());
}

void VolverA(QWidget *ventana)
{
    if (!ventana)
        return;
    // Runs on a later pass of the event loop, after the closing window is gone; it is skipped if
    // the caller was destroyed meanwhile, is hidden or is still disabled.
    QTimer::singleShot(0, ventana, [ventana] {
        if (ventana->isVisible() && ventana->isEnabled())
            Ventanas::Mostrar(ventana);
    });
}
