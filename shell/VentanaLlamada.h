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
//
// When it closes, the window that opened it comes back to the front with the focus where it
// was: its caller, or else the window the user was in when this one opened.
//
// Its tab controls change tab from the keyboard, with Ctrl+PgDn and Ctrl+PgUp, wherever the
// focus is in the window.
class QAbstractButton;
class QAction;
class QMdiSubWindow;
class QTabBar;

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

    // What a key (Alt and a letter, or a change of tab) presses in the window that holds
    // `control` (the focus).
    struct TeclaDeAcceso {
        // The key belongs to the window: the main window's menu must not see it, nor the
        // control that has the focus.
        bool reclamada = false;
        // The toolbar action (with its button) or the command button it presses, enabled or
        // not (a disabled one takes the key and does nothing); neither when the key presses
        // nothing.
        QPointer<QAction> accion;
        QPointer<QAbstractButton> boton;
        // Or the tab it brings to the front, enabled or not (-1: none).
        QPointer<QTabBar> solapas;
        int solapa = -1;
    };

    // The button or tab whose access key (the letter after "&" in its caption) is `tecla` (Alt
    // and the letter) in the window that holds `control`: of those whose frame (the toolbar's or
    // the button's frame, the tab control) holds the focus, the enabled one of the nearest
    // frame; the window's own toolbar and buttons hold every focus. A button of another frame
    // (another grid's toolbar, another group) is chosen only when it is the only one in sight
    // that carries the letter, and a disabled one then takes the key and does nothing. Otherwise
    // the key is claimed and presses nothing. A letter or digit that nothing of the window carries
    // is claimed too, pressing nothing, unless the window leaves the main menu within reach.
    // Nothing is claimed when `control` is in none of the program's windows, or in a window that
    // reads its own access keys.
    static TeclaDeAcceso BuscarTeclaDeAcceso(QWidget *control, QKeyCombination tecla);

    // The tab that Ctrl+PgDn (the next one) or Ctrl+PgUp (the previous one) brings to the
    // front in the window that holds `control`: of the tab control around the focus, else of
    // the window's only tab control in sight. Disabled tabs are passed over, and the last tab
    // leads to the first. Claimed whenever there is such a tab control, so that a grid or a
    // box with the focus does not take the key for itself.
    static TeclaDeAcceso BuscarCambioDeSolapa(QWidget *control, QKeyCombination tecla);

    // Brings the tab to the front as a click on it does: the tab control reports the click,
    // then shows the tab.
    static void PulsarSolapa(QTabBar *solapas, int indice);

    // Lets a window that is no VentanaLlamada take part: its toolbars show their access keys
    // and Alt presses them while it is the active window. Ventanas::Alojar does it for every
    // such window of the program.
    static void PrepararTeclasDeAcceso(QWidget *ventana);

protected:
    // Whether this window disables its caller while active: set once, or decided by the
    // window from its caller.
    void setDeshabilitaLlamador(bool deshabilita) { deshabilitaLlamador_ = deshabilita; }

    // For a window that reads Alt and its letters itself, and keeps them from the main
    // window's menu: the application then leaves them to it, so that each runs once.
    void setTeclasDeAccesoPropias(bool propias) { teclasPropias_ = propias; }

    // For a window the main menu opens for the clerk to start from (the lists): Alt and a
    // letter it does not carry goes on to the main window's menu. From any other window the
    // menu's letters are kept.
    void setMenuPrincipalAlAlcance(bool alAlcance) { menuPrincipal_ = alAlcance; }
    virtual bool DeshabilitaLlamador() const { return deshabilitaLlamador_; }

    // Asked before the window closes; false keeps it open.
    virtual bool ConsultarCierre() { return true; }

    // Runs once the window is certain to close.
    virtual void AlDescargar() { }

    // Runs each time the window becomes the active one: when it first appears, and when
    // the user comes back to it from another window. Coming back from a message box
    // does not count, so a message shown here cannot call itself up again.
    virtual void Form_Activate() { }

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
    QPointer<QWidget> abridor_;
    QPointer<QWidget> focoAbridor_;
    bool deshabilitaLlamador_ = false;
    bool teclasPropias_ = false;
    bool menuPrincipal_ = false;
    QPointer<QMdiSubWindow> marco_;
    QPointer<QMdiSubWindow> ultimaActiva_;
    bool perdidaPorMensaje_ = false;
};
