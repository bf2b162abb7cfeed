#include "VentanaLlamada.h"

#include "Aplicacion.h"
#include "Ventanas.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

namespace {

// The picture beside a toolbar button's caption, by the button's key.
QIcon IconoDeClave(const QWidget *ventana, const QString &clave)
{
    static const QHash<QString, QStyle::StandardPixmap> iconos {
        { QStringLiteral("salir"), QStyle::SP_DialogCloseButton },
        { QStringLiteral("cerrar"), QStyle::SP_DialogCloseButton },
        { QStringLiteral("alta"), QStyle::SP_FileIcon },
        { QStringLiteral("nueva"), QStyle::SP_FileIcon },
        { QStringLiteral("nuevo"), QStyle::SP_FileIcon },
        { QStringLiteral("agregar"), QStyle::SP_FileIcon },
        { QStringLiteral("generar"), QStyle::SP_FileIcon },
        { QStringLiteral("modificar"), QStyle::SP_DialogOpenButton },
        { QStringLiteral("editar"), QStyle::SP_DialogOpenButton },
        { QStringLiteral("borrar"), QStyle::SP_TrashIcon },
        { QStringLiteral("quitar"), QStyle::SP_TrashIcon },
        { QStringLiteral("rectificar"), QStyle::SP_BrowserReload },
        { QStringLiteral("emitir"), QStyle::SP_DialogSaveButton },
        { QStringLiteral("imprimir"), QStyle::SP_FileDialogDetailedView },
        { QStringLiteral("recibo"), QStyle::SP_FileDialogDetailedView },
        { QStringLiteral("seleccionar"), QStyle::SP_DialogApplyButton },
        { QStringLiteral("aceptar"), QStyle::SP_DialogOkButton },
        { QStringLiteral("cancelar"), QStyle::SP_DialogCancelButton },
        { QStringLiteral("buscar"), QStyle::SP_FileDialogContentsView },
    };
    const auto icono = iconos.constFind(clave);
    return icono == iconos.cend() ? QIcon() : ventana->style()->standardIcon(*icono);
}

// The button shows the caption with its "&", so that the access key is underlined. Left to
// itself the button would also claim Alt and that letter for the whole main window, against
// every other window's buttons and the menu: the application takes the key instead, for the
// active window only (VentanaLlamada::BuscarTeclaDeAcceso).
void MostrarTeclaDeAcceso(QToolBar *barra, QAction *accion)
{
    if (accion->iconText() != accion->text())
        accion->setIconText(accion->text());
    if (auto *boton = qobject_cast<QToolButton *>(barra->widgetForAction(accion))) {
        boton->setShortcut(QKeySequence());
        boton->setAutoRaise(false);
    }
}

// Marks a window that is no VentanaLlamada but whose access keys the application presses.
const char *const PropiedadTeclas = "teclasDeAcceso";

bool EsVentanaConTeclas(const QWidget *w)
{
    return qobject_cast<const VentanaLlamada *>(w) || w->property(PropiedadTeclas).toBool();
}

// The program's window that holds the control: up to it, not across into a window that owns a
// message box or a dialog.
QWidget *VentanaConTeclas(QWidget *control)
{
    for (QWidget *w = control; w; w = w->isWindow() ? nullptr : w->parentWidget())
        if (EsVentanaConTeclas(w))
            return w;
    // With no control focused the main window itself gets the key: it belongs to the child
    // window the user is in.
    QMdiArea *area = Ventanas::Area();
    if (control && area && control == area->window() && area->activeSubWindow()) {
        QWidget *activa = area->activeSubWindow()->widget();
        if (activa && EsVentanaConTeclas(activa))
            return activa;
    }
    return nullptr;
}

// The keys a menu's access key can be: a letter or a digit.
bool LetraODigito(Qt::Key tecla)
{
    return (tecla >= Qt::Key_A && tecla <= Qt::Key_Z) || (tecla >= Qt::Key_0 && tecla <= Qt::Key_9);
}

int Profundidad(const QWidget *w)
{
    int profundidad = 0;
    for (; w; w = w->parentWidget())
        ++profundidad;
    return profundidad;
}

// The tab bar a change of tab moves in `ventana`: that of the tab control around the focus,
// else the window's only one in sight.
QTabBar *SolapasDeLaVentana(QWidget *ventana, QWidget *control)
{
    for (QWidget *w = control; w && w != ventana; w = w->parentWidget())
        if (auto *solapas = qobject_cast<QTabWidget *>(w))
            return solapas->tabBar();
    QTabBar *unica = nullptr;
    for (QTabBar *barra : ventana->findChildren<QTabBar *>()) {
        if (barra->window() != ventana->window() || !barra->isVisibleTo(ventana))
            continue;
        if (unica)
            return nullptr;
        unica = barra;
    }
    return unica;
}

// The enabled tab `paso` places after the current one (before it, when negative), going round
// from the last to the first; -1 when no other tab is enabled.
int SolapaVecina(const QTabBar *barra, int paso)
{
    const int cantidad = barra->count();
    for (int i = 1; i < cantidad; ++i) {
        const int indice = ((barra->currentIndex() + paso * i) % cantidad + cantidad) % cantidad;
        if (barra->isTabEnabled(indice) && barra->isTabVisible(indice))
            return indice;
    }
    return -1;
}

} // namespace

VentanaLlamada::VentanaLlamada(QWidget *parent)
    : QWidget(parent)
{
    Aplicacion::Preparar();
    // Every window is made as it opens, while the focus is still in the window it opens from.
    focoAbridor_ = QApplication::focusWidget();
    abridor_ = Ventanas::VentanaDe(focoAbridor_);
}

VentanaLlamada::TeclaDeAcceso VentanaLlamada::BuscarTeclaDeAcceso(
    QWidget *control, QKeyCombination tecla)
{
    if ((tecla.keyboardModifiers() & ~Qt::KeypadModifier) != Qt::AltModifier)
        return {};
    QWidget *ventana = VentanaConTeclas(control);
    if (!ventana)
        return {};
    if (auto *llamada = qobject_cast<VentanaLlamada *>(ventana); llamada && llamada->teclasPropias_)
        return {};
    if (!ventana->isAncestorOf(control))
        control = ventana;

    const QKeySequence buscada(QKeyCombination(Qt::AltModifier, tecla.key()));
    const auto lleva
        = [&buscada](const QString &texto) { return QKeySequence::mnemonic(texto) == buscada; };
    // Each button that carries the letter, with the widget that must hold the focus for it
    // to be the nearest: its toolbar's frame, or its own frame. A button on a tab that is not
    // shown keeps its letter from the menu, but is not pressed unseen.
    struct Candidato {
        QObject *objeto;
        QWidget *marco;
        QToolBar *barra;
        bool habilitado;
        int solapa = -1;
    };
    QList<Candidato> candidatos;
    bool reclamada = false;
    for (QToolBar *barra : ventana->findChildren<QToolBar *>()) {
        if (barra->window() != ventana->window() || barra->isHidden())
            continue;
        for (QAction *accion : barra->actions()) {
            if (accion->isSeparator() || !accion->isVisible() || !lleva(accion->text()))
                continue;
            reclamada = true;
            if (barra->isVisibleTo(ventana)) {
                const QWidget *boton = barra->widgetForAction(accion);
                candidatos.append({ accion, barra->parentWidget(), barra,
                    accion->isEnabled() && (!boton || boton->isEnabled()) });
            }
        }
    }
    for (QPushButton *boton : ventana->findChildren<QPushButton *>()) {
        if (boton->window() != ventana->window() || boton->isHidden() || !lleva(boton->text()))
            continue;
        reclamada = true;
        if (boton->isVisibleTo(ventana))
            candidatos.append({ boton, boton->parentWidget(), nullptr, boton->isEnabled() });
    }
    // A tab's letter is taken here as a button's is, ahead of the menu's same letter; the tab
    // control is the tab's frame.
    for (QTabBar *solapas : ventana->findChildren<QTabBar *>()) {
        if (solapas->window() != ventana->window() || solapas->isHidden())
            continue;
        for (int i = 0; i < solapas->count(); ++i) {
            if (!solapas->isTabVisible(i) || !lleva(solapas->tabText(i)))
                continue;
            reclamada = true;
            if (solapas->isVisibleTo(ventana))
                candidatos.append({ solapas, solapas->parentWidget(), nullptr,
                    solapas->isEnabled() && solapas->isTabEnabled(i), i });
        }
    }
    if (!reclamada) {
        // A letter the window does not carry reaches the main window's menu only from the
        // windows the menu opens for the clerk to start from; any other window is in front of
        // another one, and its keys stay with it: the key is claimed, and presses nothing.
        auto *llamada = qobject_cast<VentanaLlamada *>(ventana);
        TeclaDeAcceso resultado;
        resultado.reclamada = !(llamada && llamada->menuPrincipal_) && LetraODigito(tecla.key());
        return resultado;
    }

    // The key acts where the focus is: of the buttons whose frame holds the focus (the window's
    // own toolbar and buttons hold every focus), the enabled one of the nearest frame. A button
    // of another frame is pressed only when no other button in sight carries the letter;
    // otherwise a disabled button beside the focus (a grid's Quitar with no rows) never hands
    // its key to the enabled one of another grid or group, and the key presses nothing.
    const Candidato *elegido = nullptr;
    int masCerca = -1;
    for (const Candidato &candidato : std::as_const(candidatos)) {
        QWidget *marco = candidato.marco;
        if (!candidato.habilitado || !marco || !(marco == control || marco->isAncestorOf(control)))
            continue;
        if (const int profundidad = Profundidad(marco); profundidad > masCerca) {
            masCerca = profundidad;
            elegido = &candidato;
        }
    }
    if (!elegido && candidatos.size() == 1)
        elegido = &candidatos.first();

    TeclaDeAcceso resultado;
    resultado.reclamada = true;
    if (elegido) {
        resultado.accion = qobject_cast<QAction *>(elegido->objeto);
        resultado.boton = qobject_cast<QAbstractButton *>(elegido->objeto);
        // A toolbar action is pressed through its button, which is disabled with its toolbar.
        if (resultado.accion && elegido->barra)
            resultado.boton = qobject_cast<QAbstractButton *>(
                elegido->barra->widgetForAction(resultado.accion));
        resultado.solapas = qobject_cast<QTabBar *>(elegido->objeto);
        resultado.solapa = elegido->solapa;
    }
    return resultado;
}

VentanaLlamada::TeclaDeAcceso VentanaLlamada::BuscarCambioDeSolapa(
    QWidget *control, QKeyCombination tecla)
{
    if ((tecla.keyboardModifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier
        || (tecla.key() != Qt::Key_PageDown && tecla.key() != Qt::Key_PageUp))
        return {};
    QWidget *ventana = VentanaConTeclas(control);
    QTabBar *solapas = ventana ? SolapasDeLaVentana(ventana, control) : nullptr;
    if (!solapas || !solapas->isVisibleTo(ventana))
        return {};
    TeclaDeAcceso resultado;
    resultado.reclamada = true;
    resultado.solapas = solapas;
    resultado.solapa = SolapaVecina(solapas, tecla.key() == Qt::Key_PageDown ? 1 : -1);
    return resultado;
}

void VentanaLlamada::PulsarSolapa(QTabBar *solapas, int indice)
{
    // The order of a mouse click, for the windows that act on the click itself: some change
    // tabs from their own routines too, and those changes are not the user's.
    emit solapas->tabBarClicked(indice);
    solapas->setCurrentIndex(indice);
}

void VentanaLlamada::PrepararTeclasDeAcceso(QWidget *ventana)
{
    ventana->setProperty(PropiedadTeclas, true);
    for (QToolBar *barra : ventana->findChildren<QToolBar *>()) {
        for (QAction *accion : barra->actions()) {
            if (accion->isSeparator())
                continue;
            MostrarTeclaDeAcceso(barra, accion);
            // A caption changed later keeps its access key shown, and the key scoped.
            connect(accion, &QAction::changed, barra,
                [barra, accion] { MostrarTeclaDeAcceso(barra, accion); });
        }
    }
}

void VentanaLlamada::PrepararBarras()
{
    for (QToolBar *barra : findChildren<QToolBar *>()) {
        barra->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        for (QAction *accion : barra->actions())
            if (!accion->isSeparator() && accion->icon().isNull())
                accion->setIcon(IconoDeClave(this, accion->objectName()));
    }
    PrepararTeclasDeAcceso(this);
}

void VentanaLlamada::AlinearMarcos()
{
    // The labels in the first column of every frame take the width of the widest, so that
    // the boxes beside them start at one line down the window.
    QList<QLabel *> etiquetas;
    for (QGroupBox *marco : findChildren<QGroupBox *>()) {
        if (auto *grilla = qobject_cast<QGridLayout *>(marco->layout())) {
            for (int i = 0; i < grilla->count(); ++i) {
                int fila = 0, columna = 0, filas = 0, columnas = 0;
                grilla->getItemPosition(i, &fila, &columna, &filas, &columnas);
                auto *etiqueta = qobject_cast<QLabel *>(grilla->itemAt(i)->widget());
                if (etiqueta && columna == 0 && columnas == 1)
                    etiquetas << etiqueta;
            }
        } else if (auto *formulario = qobject_cast<QFormLayout *>(marco->layout())) {
            for (int fila = 0; fila < formulario->rowCount(); ++fila) {
                QLayoutItem *item = formulario->itemAt(fila, QFormLayout::LabelRole);
                if (auto *etiqueta = item ? qobject_cast<QLabel *>(item->widget()) : nullptr)
                    etiquetas << etiqueta;
            }
        }
    }
    int ancho = 0;
    for (const QLabel *etiqueta : std::as_const(etiquetas))
        ancho = qMax(ancho, etiqueta->sizeHint().width());
    for (QLabel *etiqueta : std::as_const(etiquetas))
        etiqueta->setMinimumWidth(ancho);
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
    volverAlLlamador();
    evento->accept();
}

void VentanaLlamada::showEvent(QShowEvent *evento)
{
    QWidget::showEvent(evento);
    deshabilitarLlamador();
}

bool VentanaLlamada::event(QEvent *evento)
{
    switch (evento->type()) {
    case QEvent::Polish:
        PrepararBarras();
        AlinearMarcos();
        break;
    case QEvent::ParentChange: {
        // Inside the main window the frame becomes active before the window is shown,
        // so the area is watched from the moment the frame takes the window in.
        auto *marco = qobject_cast<QMdiSubWindow *>(parentWidget());
        if (marco && marco->mdiArea() && marco != marco_) {
            marco_ = marco;
            connect(marco->mdiArea(), &QMdiArea::subWindowActivated, this,
                &VentanaLlamada::subventanaActivada);
        }
        break;
    }
    case QEvent::WindowDeactivate:
        perdidaPorMensaje_ = QApplication::activeModalWidget() != nullptr;
        break;
    case QEvent::WindowActivate:
        if (!marco_ && !perdidaPorMensaje_)
            activada();
        perdidaPorMensaje_ = false;
        break;
    default:
        break;
    }
    return QWidget::event(evento);
}

void VentanaLlamada::subventanaActivada(QMdiSubWindow *activa)
{
    // The area deactivates its windows while the main window is not the active one (a
    // message box, another program) and activates the same one again afterwards: only a
    // change of window counts.
    if (!activa)
        return;
    const bool vuelve = activa == marco_ && activa != ultimaActiva_;
    ultimaActiva_ = activa;
    if (vuelve)
        activada();
}

void VentanaLlamada::activada()
{
    deshabilitarLlamador();
    Form_Activate();
}

void VentanaLlamada::deshabilitarLlamador()
{
    if (DeshabilitaLlamador() && llamador_)
        llamador_->setEnabled(false);
}

void VentanaLlamada::volverAlLlamador()
{
    // Left to itself the area hands the focus to whichever window comes next in its own
    // order, and the caller, which re-reads what this window saved when it becomes active,
    // would stay behind another window showing stale rows. Once this window is gone the
    // caller comes to the front instead; a window opened from the menu gives the focus back
    // to the window the user was in.
    QWidget *destino = llamador_ ? Ventanas::VentanaDe(llamador_) : abridor_.data();
    if (destino == this)
        return;
    Ventanas::Devolver(destino, focoAbridor_);
}

void VentanaLlamada::liberarLlamador()
{
    if (DeshabilitaLlamador() && llamador_)
        llamador_->setEnabled(true);
}
