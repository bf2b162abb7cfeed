#pragma once

#include <QPointer>
#include <QWidget>

// Base of the windows opened by another window (their "Llamador"). While such a
// window is active it may keep its caller disabled, and gives it back when it
// unloads: modal behaviour without modal windows. A window may decline to close.
class VentanaLlamada : public QWidget
{
    Q_OBJECT

public:
    explicit VentanaLlamada(QWidget *parent = nullptr);
    ~VentanaLlamada() override;

    void setLlamador(QWidget *llamador);
    QWidget *Llamador() const { return llamador_; }

    // Closes the window through its frame, running its closing rules.
    bool Descargar();

protected:
    // Whether this window disables its caller while active.
    void setDeshabilitaLlamador(bool deshabilita) { deshabilitaLlamador_ = deshabilita; }

    // Asked before the window closes; false keeps it open.
    virtual bool ConsultarCierre() { return true; }

    // Runs once the window is certain to close.
    virtual void AlDescargar() {}

    void closeEvent(QCloseEvent *evento) override;
    void showEvent(QShowEvent *evento) override;
    bool event(QEvent *evento) override;

private:
    void deshabilitarLlamador();
    void liberarLlamador();

    QPointer<QWidget> llamador_;
    bool deshabilitaLlamador_ = false;
};
