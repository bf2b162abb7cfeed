/*
 * Sends every message box and file dialog through one replaceable provider: the free functions
 * pack their arguments into a Mensaje or DialogoArchivo and hand it to whichever provider is
 * current. By default that is a built-in one that shows Qt's dialogs; instalar swaps in another,
 * and a null pointer brings back the built-in one.
 */
#include "Dialogos.h"

#include <QFileDialog>

namespace Dialogos {
namespace {

class ProveedorReal : public Proveedor
{
public:
    QMessageBox::StandardButton mostrar(QWidget *padre, const Mensaje &m) override
    {
        QMessageBox caja(m.icono, m.titulo, m.texto, m.botones, padre);
        // NoButton leaves the choice of default button to Qt.
        if (m.porDefecto != QMessageBox::NoButton)
            caja.setDefaultButton(m.porDefecto);
        return static_cast<QMessageBox::StandardButton>(caja.exec());
    }

    QString abrirArchivo(QWidget *padre, const DialogoArchivo &d) override
    {
        // Copied because Qt writes the picked filter back through the pointer; when empty, no
        // pointer is passed and the dialog starts on the first filter.
        QString elegido = d.filtroElegido;
        return QFileDialog::getOpenFileName(
            padre, d.titulo, d.carpeta, d.filtro, elegido.isEmpty() ? nullptr : &elegido);
    }

    QString guardarArchivo(QWidget *padre, const DialogoArchivo &d) override
    {
        return QFileDialog::getSaveFileName(padre, d.titulo, d.carpeta, d.filtro);
    }
};

ProveedorReal proveedorReal;
// Starts at the built-in provider, so dialogs work before any call to instalar.
Proveedor *proveedorActual = &proveedorReal;

} // namespace

void instalar(Proveedor *proveedor)
{
    proveedorActual = proveedor ? proveedor : &proveedorReal;
}

QMessageBox::StandardButton mensaje(const QString &texto, const QString &titulo,
                                    QMessageBox::Icon icono, QMessageBox::StandardButtons botones,
                                    QMessageBox::StandardButton porDefecto, QWidget *padre)
{
    Mensaje m{texto, titulo.isEmpty() ? TituloAplicacion : titulo, icono, botones, porDefecto};
    return proveedorActual->mostrar(padre, m);
}

bool preguntar(const QString &texto, const QString &titulo,
               QMessageBox::StandardButton porDefecto, QWidget *padre)
{
    // Any button other than Yes, whatever the provider returns, counts as No.
    return mensaje(texto, titulo, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
                   porDefecto, padre)
        == QMessageBox::Yes;
}

QString abrirArchivo(const QString &titulo, const QString &carpeta, const QString &filtro,
                     QWidget *padre, const QString &filtroElegido)
{
    return proveedorActual->abrirArchivo(padre, {titulo, carpeta, filtro, filtroElegido});
}

QString guardarArchivo(const QString &titulo, const QString &carpeta, const QString &filtro,
                       QWidget *padre)
{
    return proveedorActual->guardarArchivo(padre, {titulo, carpeta, filtro});
}

} // namespace Dialogos
