#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

// Every message box and file dialog of the program goes through here, so that
// tests can answer them from a script instead of a person.
namespace Dialogos {

// Title used by every message box that names no title of its own.
inline const QString TituloAplicacion = QStringLiteral("TAVON_UXA");

struct Mensaje {
    QString texto;
    QString titulo;
    QMessageBox::Icon icono = QMessageBox::NoIcon;
    QMessageBox::StandardButtons botones = QMessageBox::Ok;
    QMessageBox::StandardButton porDefecto = QMessageBox::NoButton;
};

struct DialogoArchivo {
    QString titulo;
    QString carpeta;
    QString filtro;
    // The kind of file the dialog shows first, one of the filter's; empty for the first.
    QString filtroElegido;
};

// Who answers the dialogs. The real one shows Qt's dialogs; tests install their own.
class Proveedor
{
public:
    virtual ~Proveedor() = default;
    virtual QMessageBox::StandardButton mostrar(QWidget *padre, const Mensaje &mensaje) = 0;
    // Returns the chosen path, or an empty text when the user cancels.
    virtual QString abrirArchivo(QWidget *padre, const DialogoArchivo &dialogo) = 0;
    virtual QString guardarArchivo(QWidget *padre, const DialogoArchivo &dialogo) = 0;
};

// Installs a provider (not owned); nullptr goes back to the real dialogs.
void instalar(Proveedor *proveedor);

// Shows a message and returns the button pressed. An empty title becomes the application's.
QMessageBox::StandardButton mensaje(const QString &texto, const QString &titulo = QString(),
                                    QMessageBox::Icon icono = QMessageBox::NoIcon,
                                    QMessageBox::StandardButtons botones = QMessageBox::Ok,
                                    QMessageBox::StandardButton porDefecto = QMessageBox::NoButton,
                                    QWidget *padre = nullptr);

// A Yes/No question; true when the answer is Yes.
bool preguntar(const QString &texto, const QString &titulo,
               QMessageBox::StandardButton porDefecto = QMessageBox::Yes, QWidget *padre = nullptr);

QString abrirArchivo(const QString &titulo, const QString &carpeta, const QString &filtro,
                     QWidget *padre = nullptr, const QString &filtroElegido = QString());
QString guardarArchivo(const QString &titulo, const QString &carpeta, const QString &filtro,
                       QWidget *padre = nullptr);

} // namespace Dialogos
