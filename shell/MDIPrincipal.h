#pragma once

#include <QMainWindow>

#include <memory>

namespace Ui {
class MDIPrincipal;
}

// The main window: the frame in which every list and editor opens, with the menus
// that reach them, and the exit that closes them all.
class MDIPrincipal : public QMainWindow
{
    Q_OBJECT

public:
    explicit MDIPrincipal(QWidget *parent = nullptr);
    ~MDIPrincipal() override;

    // Start-up: the connection, the settings and the law in force. False when the
    // program cannot go on to its main window.
    bool Cargar();

    // Enables or disables the "Acerca de..." command.
    Q_INVOKABLE void Hab_Deshab_Menu(bool habilitar);

protected:
    void closeEvent(QCloseEvent *evento) override;

private:
    void AbrirAcercaDe();
    bool CerrarVentanas();

    std::unique_ptr<Ui::MDIPrincipal> ui;
};
