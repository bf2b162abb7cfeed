#pragma once

#include <QPointer>
#include <QWidget>

// Base of the program's windows. A window opened by another one (its "Llamador") may
// keep its caller disabled while it is active and give it back when it unloads: modal
// behaviour without modal windows. A window may decline to close, and learns each time
// it becomes the active window again (to re-read what other windows changed).
//
// Every window also gets, when it is first shown, toolbar buttons that look like buttons
// (a standard icon beside the caption, its access key underlined and pressed with Alt while
// the window is active), and the boxes of its frames lined up in one column.
class QAction;
class QMdiSubWindow;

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

    // The toolbar action, enabled or not, of the window that holds `control` whose access
    // key (the letter after "&" in its caption) is `tecla` (Alt and the letter); nullptr when
    // none, or when `control` is not inside one of the program's windows.
    static QAction *AccionDeAcceso(QWidget *control, QKeyCombination tecla);

protected:
    // Whether this window disables its caller while active: set once, or decided by the
    // window from its caller.
    void setDeshabilitaLlamador(bool deshabilita) { deshabilitaLlamador_ = deshabilita; }
    virtual bool DeshabilitaLlamador() const { return deshabilitaLlamador_; }

    // Asked before the window closes; false keeps it open.
    virtual bool ConsultarCierre() { return true; }

    // Runs once the window is certain to close.
    virtual void AlDescargar() {}

    // Runs each time the window becomes the active one: when it first appears, and when
    // the user comes back to it from another window. Coming back from a message box
    // does not count, so a message shown here cannot call itself up again.
    virtual void Form_Activate() {}

    void closeEvent(QCloseEvent *evento) override;
    void showEvent(QShowEvent *evento) override;
    bool event(QEvent *evento) override;

private:
    void PrepararBarras();
    void AlinearMarcos();
    void activada();
    void subventanaActivada(QMdiSubWindow *activa);
    void deshabilitarLlamador();
    void liberarLlamador();
    void volverAlLlamador();

    QPointer<QWidget> llamador_;
    bool deshabilitaLlamador_ = false;
    QPointer<QMdiSubWindow> marco_;
    QPointer<QMdiSubWindow> ultimaActiva_;
    bool perdidaPorMensaje_ = false;
};
