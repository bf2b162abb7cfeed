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
#include <QStyle>
#include <QTimer>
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
// active window only (VentanaLlamada::AccionDeAcceso).
void MostrarTeclaDeAcceso(QToolBar *barra, QAction *accion)
{
    if (accion->iconText() != accion->text())
        accion->setIconText(accion->text());
    if (auto *boton = qobject_cast<QToolButton *>(barra->widgetForAction(accion))) {
        boton->setShortcut(QKeySequence());
        boton->setAutoRaise(false);
    }
}

} // namespace

VentanaLlamada::VentanaLlamada(QWidget *parent)
    : QWidget(parent)
{
    Aplicacion::Preparar();
}

QAction *VentanaLlamada::AccionDeAcceso(QWidget *control, QKeyCombination tecla)
{
    if ((tecla.keyboardModifiers() & ~Qt::KeypadModifier) != Qt::AltModifier)
        return nullptr;
    // Up to the window that holds the control, not across into a window that owns a message
    // box or a dialog.
    VentanaLlamada *ventana = nullptr;
    for (QWidget *w = control; w && !ventana; w = w->isWindow() ? nullptr : w->parentWidget())
        ventana = qobject_cast<VentanaLlamada *>(w);
    if (!ventana)
        return nullptr;
    const QKeySequence buscada(QKeyCombination(Qt::AltModifier, tecla.key()));
    for (QToolBar *barra : ventana->findChildren<QToolBar *>()) {
        for (QAction *accion : barra->actions()) {
            if (!accion->isSeparator() && accion->isVisible()
                && QKeySequence::mnemonic(accion->text()) == buscada)
                return accion;
        }
    }
    return nullptr;
}

void VentanaLlamada::PrepararBarras()
{
    for (QToolBar *barra : findChildren<QToolBar *>()) {
        barra->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        for (QAction *accion : barra->actions()) {
            if (accion->isSeparator())
                continue;
            if (accion->icon().isNull())
                accion->setIcon(IconoDeClave(this, accion->objectName()));
            MostrarTeclaDeAcceso(barra, accion);
            // A caption changed later keeps its access key shown, and the key scoped.
            connect(accion, &QAction::changed, barra,
                [barra, accion] { MostrarTeclaDeAcceso(barra, accion); });
        }
    }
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
    // caller comes to the front instead.
    if (!llamador_)
        return;
    QWidget *ventana = llamador_;
    while (!ventana->isWindow() && !qobject_cast<QMdiSubWindow *>(ventana->parentWidget()))
        ventana = ventana->parentWidget();
    QTimer::singleShot(0, ventana, [ventana] {
        if (ventana->isVisible() && ventana->isEnabled())
            Ventanas::Mostrar(ventana);
    });
}

void VentanaLlamada::liberarLlamador()
{
    if (DeshabilitaLlamador() && llamador_)
        llamador_->setEnabled(true);
}
