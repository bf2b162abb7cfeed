#include "Aplicacion.h"

#include "Dialogos.h"
#include "VentanaLlamada.h"
#include "Ventanas.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFocusFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTableView>
#include <QValidator>

#include <algorithm>

namespace Aplicacion {

namespace {

bool RompeLinea(QChar c)
{
    return c.category() == QChar::Other_Control || c == QChar::LineSeparator
        || c == QChar::ParagraphSeparator;
}

// Cleans the text before the box's own validator, if any, judges it. Line edits run their
// validator on every change, whichever way the text came in, and take the text it leaves.
class ValidadorUnaLinea : public QValidator
{
public:
    ValidadorUnaLinea(const QValidator *propio, QObject *padre)
        : QValidator(padre)
        , propio_(propio)
    {
    }

    const QValidator *propio() const { return propio_; }

    State validate(QString &texto, int &posicion) const override
    {
        if (std::any_of(texto.cbegin(), texto.cend(), RompeLinea)) {
            posicion = int(
                qMin(TextoUnaLinea(texto.left(posicion)).size(), TextoUnaLinea(texto).size()));
            texto = TextoUnaLinea(texto);
        }
        return propio_ ? propio_->validate(texto, posicion) : Acceptable;
    }

    void fixup(QString &texto) const override
    {
        if (propio_)
            propio_->fixup(texto);
    }

private:
    QPointer<const QValidator> propio_;
};

// A spin box's or date box's own line edit keeps its owner's strict validator.
bool EsCajaDeTexto(QObject *objeto)
{
    auto *caja = qobject_cast<QLineEdit *>(objeto);
    return caja && !qobject_cast<QAbstractSpinBox *>(caja->parentWidget());
}

// The control that Tab would reach from `control` in its window as the window stands now:
// enabled, shown and taking Tab. The window itself when it has no such control left; nullptr
// when the window is disabled or hidden (another window has the user then).
QWidget *SiguienteAlcanzable(QWidget *control)
{
    QWidget *ventana = Ventanas::VentanaDe(control);
    if (!ventana || !ventana->isVisible() || !ventana->isEnabled())
        return nullptr;
    // The chain runs through every child window of the main window: only this one's controls
    // count.
    for (QWidget *w = control->nextInFocusChain(); w && w != control; w = w->nextInFocusChain()) {
        if (ventana->isAncestorOf(w) && w->isEnabled() && w->isVisible()
            && (w->focusPolicy() & Qt::TabFocus))
            return w;
    }
    return ventana;
}

// The drop-down whose open list `objeto` is.
QComboBox *DesplegableDeLaLista(QObject *objeto)
{
    auto *lista = qobject_cast<QAbstractItemView *>(objeto);
    if (!lista)
        return nullptr;
    auto *combo = qobject_cast<QComboBox *>(lista->window()->parentWidget());
    return combo && combo->view() == lista ? combo : nullptr;
}

// Tab in a drop-down's open list takes the highlighted row as Enter does (the window hears of
// it as of any choice), then goes on from the drop-down as Tab does from there.
void TomarYSeguir(QComboBox *combo, const QKeyEvent *tab)
{
    const QPointer<QComboBox> vigente = combo;
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(combo->view(), &enter);
    if (!vigente)
        return;
    // No row highlighted: the list is only left.
    combo->hidePopup();
    // A window that moved the focus on the choice keeps it where it put it.
    QWidget *foco = QApplication::focusWidget();
    if (!foco || (foco != combo && !combo->isAncestorOf(foco)))
        return;
    QKeyEvent siguiente(QEvent::KeyPress, tab->key(), tab->modifiers());
    QCoreApplication::sendEvent(foco, &siguiente);
}

// The date box of the event, when it drops a calendar.
QDateTimeEdit *CajaDeFecha(QObject *objeto)
{
    auto *caja = qobject_cast<QDateTimeEdit *>(objeto);
    return caja && caja->calendarPopup() ? caja : nullptr;
}

// Drops the box's calendar as a click on its arrow does, so that the box places it and marks
// its date in it as for the click.
void AbrirCalendario(QDateTimeEdit *caja)
{
    QStyleOptionComboBox opcion;
    opcion.initFrom(caja);
    opcion.editable = true;
    opcion.subControls = QStyle::SC_All;
    const QPoint flecha
        = caja->style()
              ->subControlRect(QStyle::CC_ComboBox, &opcion, QStyle::SC_ComboBoxArrow, caja)
              .center();
    QMouseEvent clic(QEvent::MouseButtonPress, flecha, caja->mapToGlobal(flecha), Qt::LeftButton,
        Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(caja, &clic);
}

// A date box keeps the arrows and typing for its day, month and year. Alt+Down and F4 drop its
// calendar, as they drop a drop-down's list (Escape closes it, Enter takes the day); no other
// Alt key steps the date; and Tab or Shift+Tab leave the box from whichever part the caret is
// in, rather than moving to the next part first. True when the key was used here.
bool TeclaDeFecha(QDateTimeEdit *caja, const QKeyEvent *tecla)
{
    const Qt::KeyboardModifiers modificadores = tecla->modifiers() & ~Qt::KeypadModifier;
    if ((tecla->key() == Qt::Key_F4 && modificadores == Qt::NoModifier)
        || (tecla->key() == Qt::Key_Down && modificadores == Qt::AltModifier)) {
        AbrirCalendario(caja);
        return true;
    }
    if (modificadores & Qt::AltModifier) {
        switch (tecla->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            return true;
        default:
            return false;
        }
    }
    if (EsTab(tecla)) {
        // From its last part forward (its first part back) the box's own Tab leaves it.
        const bool adelante
            = tecla->key() == Qt::Key_Tab && !(tecla->modifiers() & Qt::ShiftModifier);
        caja->setCurrentSectionIndex(adelante ? caja->sectionCount() - 1 : 0);
    }
    return false;
}

// Watches every widget of the application (see the header).
class Filtro : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        switch (evento->type()) {
        case QEvent::Polish:
            if (auto *encabezado = qobject_cast<QHeaderView *>(objeto))
                encabezado->setHighlightSections(false);
            // Tab and Shift+Tab go on to the next control of the window, as from any other
            // control; the arrow keys, Home/End and PgUp/PgDn move from cell to cell.
            if (auto *grilla = qobject_cast<QTableView *>(objeto))
                grilla->setTabKeyNavigation(false);
            [[fallthrough]];
        case QEvent::FocusIn:
        case QEvent::DragEnter:
            // Checked again as the user reaches the box: a window may have given it a
            // validator of its own after it was first shown.
            if (EsCajaDeTexto(objeto))
                MantenerEnUnaLinea(static_cast<QLineEdit *>(objeto));
            if (auto *grilla = qobject_cast<QTableView *>(objeto);
                grilla && evento->type() == QEvent::FocusIn)
                MarcarFoco(grilla);
            break;
        case QEvent::FocusOut:
            if (marcoFoco_ && objeto == marcoFoco_->widget())
                marcoFoco_->setWidget(nullptr);
            if (auto *control = qobject_cast<QWidget *>(objeto);
                control && (!control->isEnabled() || !control->isVisible()))
                SeguirDesde(control);
            break;
        case QEvent::Hide:
            if (auto *oculto = qobject_cast<QWidget *>(objeto); oculto && !oculto->isWindow()) {
                if (QWidget *foco = QApplication::focusWidget();
                    foco && (foco == oculto || oculto->isAncestorOf(foco)))
                    SeguirDesde(foco);
            }
            break;
        case QEvent::ShortcutOverride:
            return TeclaDeAcceso(objeto, static_cast<QKeyEvent *>(evento));
        case QEvent::KeyPress: {
            auto *tecla = static_cast<QKeyEvent *>(evento);
            if (PulsarAccion(tecla))
                return true;
            if (QComboBox *combo = DesplegableDeLaLista(objeto); combo && EsTab(tecla)) {
                TomarYSeguir(combo, tecla);
                return true;
            }
            if (QDateTimeEdit *caja = CajaDeFecha(objeto))
                return TeclaDeFecha(caja, tecla);
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    // A frame around the grid with the focus, in the colour of a selection, shows where the
    // keys go even when the grid has no rows (and so no current cell to mark). It lives in
    // the grid's window and goes with it.
    void MarcarFoco(QTableView *grilla)
    {
        if (!marcoFoco_) {
            marcoFoco_ = new QFocusFrame;
            marcoFoco_->setObjectName(QStringLiteral("marcoFoco"));
        }
        QPalette colores = grilla->palette();
        colores.setBrush(
            QPalette::WindowText, colores.brush(QPalette::Active, QPalette::Highlight));
        marcoFoco_->setPalette(colores);
        marcoFoco_->setWidget(grilla);
    }

    // A control that loses the focus because it, or the frame around it, was disabled or
    // hidden (a window locking its boxes after a save) may leave Qt with the focus nowhere,
    // and then no key reaches the window; a hidden one may also keep it, when Qt finds no other
    // control to take it, and the keys go on to a box the user no longer sees. Once the
    // window's routine is over and its controls stand as it left them, the focus goes where Tab
    // would have taken it from that control (the window itself when none is left), as Qt does
    // when the control alone is disabled. Nothing changes when the focus found a place
    // meanwhile.
    void SeguirDesde(QWidget *control)
    {
        QMetaObject::invokeMethod(
            this,
            [perdido = QPointer<QWidget>(control)] {
                QWidget *foco = QApplication::focusWidget();
                if (!perdido || (foco && (foco != perdido || perdido->isVisible())))
                    return;
                if (QWidget *siguiente = SiguienteAlcanzable(perdido))
                    siguiente->setFocus(Qt::TabFocusReason);
            },
            Qt::QueuedConnection);
    }

    // Before Qt looks for a shortcut of the main window (its menu's Alt+S, say), the key is
    // claimed for the window that has the focus when one of its buttons or tabs carries the
    // letter, or when it is a change of tab. It then comes back as a key press, which presses
    // the button or shows the tab instead of reaching the control (a grid would move a page).
    bool TeclaDeAcceso(QObject *objeto, QKeyEvent *tecla)
    {
        pendiente_ = {};
        auto *control = qobject_cast<QWidget *>(objeto);
        if (!control)
            return false;
        VentanaLlamada::TeclaDeAcceso encontrada
            = VentanaLlamada::BuscarTeclaDeAcceso(control, tecla->keyCombination());
        if (!encontrada.reclamada)
            encontrada = VentanaLlamada::BuscarCambioDeSolapa(control, tecla->keyCombination());
        if (!encontrada.reclamada)
            return false;
        pendiente_ = encontrada;
        teclaPendiente_ = tecla->keyCombination();
        tecla->accept();
        return true;
    }

    bool PulsarAccion(QKeyEvent *tecla)
    {
        if (!pendiente_.reclamada || tecla->keyCombination() != teclaPendiente_)
            return false;
        const VentanaLlamada::TeclaDeAcceso pulsada = pendiente_;
        pendiente_ = {};
        // A button or tab that is disabled swallows its key all the same: it belongs to this
        // window.
        if (pulsada.solapas) {
            if (pulsada.solapas->isEnabled() && pulsada.solapas->isTabEnabled(pulsada.solapa))
                VentanaLlamada::PulsarSolapa(pulsada.solapas, pulsada.solapa);
            return true;
        }
        const bool habilitado = pulsada.boton ? pulsada.boton->isEnabled()
                                              : pulsada.accion && pulsada.accion->isEnabled();
        if (habilitado && pulsada.accion)
            pulsada.accion->trigger();
        else if (habilitado)
            pulsada.boton->click();
        return true;
    }

    VentanaLlamada::TeclaDeAcceso pendiente_;
    QKeyCombination teclaPendiente_;
    QPointer<QFocusFrame> marcoFoco_;
};

} // namespace

void Preparar()
{
    static QPointer<Filtro> filtro;
    if (filtro || !qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    Dialogos::CargarTraduccionQt();
    filtro = new Filtro(qApp);
    qApp->installEventFilter(filtro);
}

QString TextoUnaLinea(const QString &texto)
{
    QString resultado;
    resultado.reserve(texto.size());
    bool enRacha = false;
    for (const QChar c : texto) {
        if (RompeLinea(c)) {
            if (!enRacha)
                resultado += QLatin1Char(' ');
            enRacha = true;
            continue;
        }
        enRacha = false;
        resultado += c;
    }
    return resultado;
}

void MantenerEnUnaLinea(QLineEdit *caja)
{
    const QValidator *actual = caja->validator();
    if (dynamic_cast<const ValidadorUnaLinea *>(actual))
        return;
    caja->setValidator(new ValidadorUnaLinea(actual, caja));
}

bool EsTab(const QKeyEvent *tecla)
{
    const bool sinModificador
        = !(tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    return sinModificador && (tecla->key() == Qt::Key_Tab || tecla->key() == Qt::Key_Backtab);
}

bool SalidaHaciaOtroControl(Qt::FocusReason motivo)
{
    return motivo != Qt::PopupFocusReason && motivo != Qt::ActiveWindowFocusReason;
}

} // namespace Aplicacion
