#include "ctlCombo.h"

#include "Aplicacion.h"
#include "modUtiles.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QToolButton>
#include <QTreeWidget>

namespace {

constexpr int RolClave = Qt::UserRole;
constexpr int AltoLista = 1995; // twips
constexpr int AnchoPorOmision = 800; // twips

Qt::Alignment Alineacion(int vAlineacion)
{
    switch (vAlineacion) {
    case 1:
        return Qt::AlignRight | Qt::AlignVCenter;
    case 2:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// The keys that close the open list without choosing: Escape, F4, Alt+Up and Alt+Down.
bool TeclaQueCierra(const QKeyEvent *tecla)
{
    const Qt::KeyboardModifiers modificadores = tecla->modifiers() & ~Qt::KeypadModifier;
    switch (tecla->key()) {
    case Qt::Key_Escape:
    case Qt::Key_F4:
        return true;
    case Qt::Key_Down:
    case Qt::Key_Up:
        return modificadores == Qt::AltModifier;
    default:
        return false;
    }
}

} // namespace

ctlCombo::ctlCombo(QWidget *parent)
    : QWidget(parent)
    , txt_(new QLineEdit(this))
    , cmd_(new QToolButton(this))
    , lvw_(new QTreeWidget(this))
{
    txt_->setObjectName(QStringLiteral("txt"));
    cmd_->setObjectName(QStringLiteral("cmd"));
    lvw_->setObjectName(QStringLiteral("lvw"));

    auto *disposicion = new QHBoxLayout(this);
    disposicion->setContentsMargins(0, 0, 0, 0);
    disposicion->setSpacing(0);
    disposicion->addWidget(txt_);
    disposicion->addWidget(cmd_);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFocusProxy(txt_);

    cmd_->setArrowType(Qt::DownArrow);
    cmd_->setFocusPolicy(Qt::NoFocus);
    connect(cmd_, &QToolButton::clicked, this, &ctlCombo::Alternar);

    lvw_->hide();
    lvw_->setRootIsDecorated(false);
    lvw_->setAllColumnsShowFocus(true);
    lvw_->setColumnCount(1);
    lvw_->setHeaderLabels({ QString() });
    lvw_->header()->setSectionsClickable(true);
    lvw_->header()->setSortIndicatorShown(false);
    connect(lvw_->header(), &QHeaderView::sectionClicked, this, [this](int columna) {
        // The clicked column becomes the sort column and the one order of the list flips,
        // whichever column was sorted before.
        orden_ = orden_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
        lvw_->header()->setSortIndicatorShown(true);
        lvw_->sortItems(columna, orden_);
        lvw_->header()->setSortIndicator(columna, orden_);
    });
    lvw_->installEventFilter(this);
    lvw_->viewport()->installEventFilter(this);
    txt_->installEventFilter(this);
    // A row's text is often wider than the box: closed, the box shows it from its start.
    modUtiles::MostrarDesdeElPrincipio(txt_);

    setEnabled(true);
}

ctlCombo::~ctlCombo()
{
    if (!lvw_)
        return;
    // The list's last events while it is taken apart (its focus leaving, its viewport going)
    // must not reach our filter: it would read the list, half destroyed, and could even
    // announce a choice.
    lvw_->viewport()->removeEventFilter(this);
    lvw_->removeEventFilter(this);
    // Laid over the window, the list is not our child any more.
    if (lvw_->parentWidget() != this)
        delete lvw_;
}

bool ctlCombo::Enabled() const
{
    return !txt_->isReadOnly();
}

void ctlCombo::setEnabled(bool habilitado)
{
    txt_->setReadOnly(!habilitado);
    modUtiles::PintarFondo(txt_, habilitado);
    cmd_->setEnabled(habilitado);
}

void ctlCombo::setLocked(bool bloqueado)
{
    txt_->setReadOnly(bloqueado);
}

void ctlCombo::setHideColumnHeaders(bool ocultar)
{
    lvw_->setHeaderHidden(ocultar);
}

void ctlCombo::clearRows()
{
    elegida_ = nullptr;
    lvw_->clear();
    txt_->clear();
}

void ctlCombo::clearHeaderColumns()
{
    columnas_.clear();
    RehacerColumnas();
    // The empty text stands for no row.
    elegida_ = nullptr;
    Devolver();
    txt_->clear();
}

QString ctlCombo::Value() const
{
    return txt_->text();
}

void ctlCombo::AddColumn(
    const QString &titulo, int index, const QString &key, int vWidth, int vAlineacion)
{
    const int ancho = modUtiles::Pixeles(vWidth < 0 ? AnchoPorOmision : vWidth);
    const int posicion = qBound(0, index - 1, int(columnas_.size()));
    columnas_.insert(posicion, Columna { titulo, key, ancho, Alineacion(vAlineacion) });
    RehacerColumnas();
}

void ctlCombo::ModifyColumn(const QString &titulo, int index, int Width)
{
    if (index < 1 || index > columnas_.size())
        return;
    Columna &columna = columnas_[index - 1];
    if (!titulo.isEmpty())
        columna.titulo = titulo;
    if (Width > 0)
        columna.ancho = modUtiles::Pixeles(Width);
    RehacerColumnas();
}

void ctlCombo::RehacerColumnas()
{
    lvw_->setColumnCount(qMax(1, int(columnas_.size())));
    QTreeWidgetItem *encabezado = lvw_->headerItem();
    for (int i = 0; i < lvw_->columnCount(); ++i) {
        const bool hay = i < columnas_.size();
        encabezado->setText(i, hay ? columnas_[i].titulo : QString());
        encabezado->setData(i, RolClave, hay ? columnas_[i].clave : QString());
        encabezado->setTextAlignment(i, hay ? columnas_[i].alineacion : Qt::AlignLeft);
        if (hay)
            lvw_->setColumnWidth(i, columnas_[i].ancho);
    }
}

void ctlCombo::Origen(QSqlQuery &varRst)
{
    if (!varRst.isActive())
        return;
    bool hay = varRst.at() == QSql::BeforeFirstRow ? varRst.next() : varRst.first();
    int posicion = 0;
    while (hay) {
        const QSqlRecord registro = varRst.record();
        auto *fila = new QTreeWidgetItem;
        fila->setText(0, registro.value(1).toString());
        fila->setData(0, RolClave, QLatin1Char('k') + registro.value(0).toString());
        for (int j = 2; j < registro.count(); ++j)
            fila->setText(j - 1, registro.isNull(j) ? QString() : registro.value(j).toString());
        for (int i = 0; i < columnas_.size(); ++i)
            fila->setTextAlignment(i, columnas_[i].alineacion);
        lvw_->insertTopLevelItem(posicion++, fila);
        hay = varRst.next();
    }
}

QString ctlCombo::Clave(const QTreeWidgetItem *fila)
{
    return fila ? fila->data(0, RolClave).toString() : QString();
}

QString ctlCombo::TextoMostrado(const QTreeWidgetItem *fila) const
{
    // Columns outside the list show nothing rather than failing.
    QString texto = colPrincipal_ >= 1 ? fila->text(colPrincipal_ - 1) : QString();
    if (colSecundaria_ >= 1 && colSecundaria_ <= columnas_.size())
        texto += separathor_ + fila->text(colSecundaria_ - 1);
    return texto;
}

void ctlCombo::SeleccionarItem(const QString &key, bool provieneCtl)
{
    const QString clave = provieneCtl ? key : QLatin1Char('k') + key;
    for (int i = 0; i < lvw_->topLevelItemCount(); ++i) {
        QTreeWidgetItem *fila = lvw_->topLevelItem(i);
        if (Clave(fila) == clave) {
            Mostrar(fila);
            return;
        }
    }
}

void ctlCombo::Colocar()
{
    QWidget *ventana = modUtiles::VentanaDe(this);
    if (ventana == this)
        return;
    if (lvw_->parentWidget() != ventana)
        lvw_->setParent(ventana);
    const QPoint abajo = mapTo(ventana, QPoint(-1, txt_->geometry().bottom() + 1));
    lvw_->setGeometry(abajo.x(), abajo.y(), width() + 1, modUtiles::Pixeles(AltoLista));
}

void ctlCombo::Abrir()
{
    Colocar();
    lvw_->raise();
    lvw_->show();
}

void ctlCombo::Alternar()
{
    if (lvw_->isVisible())
        lvw_->hide();
    else
        Abrir();
    txt_->setFocus();
}

// Opened from the keyboard the list takes the focus, as a drop-down's does, so that the arrows
// move in it, Enter chooses and Escape closes; its current row is the one chosen before.
void ctlCombo::AbrirConTeclado()
{
    Abrir();
    lvw_->setFocus(Qt::PopupFocusReason);
}

// The keys that open a drop-down: Alt+Down, Alt+Up and F4, and the arrows; Space too when the
// text cannot be typed in.
bool ctlCombo::TeclaQueAbre(const QKeyEvent *tecla) const
{
    if (modUtiles::TeclaDespliegaLista(tecla))
        return true;
    const Qt::KeyboardModifiers modificadores = tecla->modifiers() & ~Qt::KeypadModifier;
    switch (tecla->key()) {
    case Qt::Key_Down:
    case Qt::Key_Up:
        return modificadores == Qt::NoModifier;
    case Qt::Key_Space:
        return modificadores == Qt::NoModifier && txt_->isReadOnly();
    default:
        return false;
    }
}

void ctlCombo::Cerrarse()
{
    Devolver();
    lvw_->hide();
}

void ctlCombo::Mostrar(QTreeWidgetItem *fila)
{
    lvw_->setCurrentItem(fila);
    txt_->setText(TextoMostrado(fila));
    // The row shown already, chosen again, sets the same text: no change is announced, and the
    // caret is left after its last letter.
    txt_->setCursorPosition(0);
    elegida_ = fila;
    elegido_ = true;
}

QTreeWidgetItem *ctlCombo::FilaMostrada() const
{
    // A row taken out of the list since (the list is open to the container) is no row.
    return elegida_ && lvw_->indexOfTopLevelItem(elegida_) >= 0 ? elegida_ : nullptr;
}

// The highlight goes back to the row the text box shows (none when it shows none), so that a
// list left without choosing leaves nothing behind that differs from the box.
void ctlCombo::Devolver()
{
    QTreeWidgetItem *fila = FilaMostrada();
    lvw_->setCurrentItem(fila);
    if (!fila)
        lvw_->clearSelection();
}

// Taking the highlighted row where choosing is allowed; elsewhere the list is only left.
void ctlCombo::Tomar(QTreeWidgetItem *fila)
{
    if (allowSelect_ && fila)
        Mostrar(fila);
    else
        Devolver();
}

// The closing after the list was clicked or left: the list hides, the focus goes to the text
// box, and once a row has been chosen the container hears of it again. The row it hears of is
// always the one the text box shows: a list left without choosing has given its highlight
// back by then.
void ctlCombo::CerrarYAvisar()
{
    // When the focus has already gone to another control it stays there.
    QWidget *foco = QApplication::focusWidget();
    const bool enLaLista = foco && (foco == lvw_ || lvw_->isAncestorOf(foco));
    lvw_->hide();
    if (enLaLista)
        txt_->setFocus();
    QTreeWidgetItem *fila = FilaMostrada();
    if (allowSelect_ && elegido_ && fila)
        emit ItemClick(fila);
}

// Tab in the open list takes its highlighted row, as Enter does, then goes on from the text
// box to the next control as Tab does from there.
void ctlCombo::TomarYSeguir(const QKeyEvent *tecla)
{
    Tomar(lvw_->currentItem());
    const QPointer<QLineEdit> texto = txt_;
    CerrarYAvisar();
    if (!texto || !texto->isVisible() || !texto->hasFocus())
        return;
    QKeyEvent tab(QEvent::KeyPress, tecla->key(), tecla->modifiers());
    QCoreApplication::sendEvent(texto, &tab);
}

bool ctlCombo::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == txt_ && evento->type() == QEvent::KeyRelease
        && static_cast<QKeyEvent *>(evento)->key() == Qt::Key_Escape) {
        Cerrarse();
        return false;
    }
    if (objeto == txt_ && evento->type() == QEvent::KeyPress && lvw_) {
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        // A disabled control opens by no key, as by no click.
        if (!cmd_->isEnabled())
            return false;
        if (lvw_->isVisible() && TeclaQueCierra(tecla)) {
            // Kept from the window, which would take Escape as closing.
            Cerrarse();
            return true;
        }
        if (TeclaQueAbre(tecla)) {
            AbrirConTeclado();
            return true;
        }
        return false;
    }
    if (!lvw_ || (objeto != lvw_ && objeto != lvw_->viewport()))
        return false;

    switch (evento->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // Rows are chosen on release, and only when choosing is allowed.
        return objeto == lvw_->viewport();
    case QEvent::MouseButtonRelease: {
        // A click on a row takes it; anywhere else in the list it leaves the list as it was.
        const QPoint punto = static_cast<QMouseEvent *>(evento)->position().toPoint();
        QTreeWidgetItem *fila = objeto == lvw_->viewport() ? lvw_->itemAt(punto) : nullptr;
        if (fila)
            Tomar(fila);
        else
            Devolver();
        CerrarYAvisar();
        return true;
    }
    case QEvent::KeyPress: {
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
            if (allowSelect_) {
                Tomar(lvw_->currentItem());
                CerrarYAvisar();
            }
            return true;
        }
        if (Aplicacion::EsTab(tecla)) {
            TomarYSeguir(tecla);
            return true;
        }
        if (TeclaQueCierra(tecla)) {
            // Escape is kept from the window, which would take it as closing.
            Cerrarse();
            txt_->setFocus();
            return true;
        }
        return false;
    }
    case QEvent::FocusOut: {
        // Left for another control (a click elsewhere), the list gives its highlight back.
        if (objeto == lvw_ && lvw_->isVisible()
            && Aplicacion::SalidaHaciaOtroControl(static_cast<QFocusEvent *>(evento)->reason())) {
            Devolver();
            CerrarYAvisar();
        }
        return false;
    }
    default:
        return false;
    }
}

void ctlCombo::keyReleaseEvent(QKeyEvent *evento)
{
    if (evento->key() == Qt::Key_Escape)
        Cerrarse();
    QWidget::keyReleaseEvent(evento);
}

void ctlCombo::resizeEvent(QResizeEvent *evento)
{
    QWidget::resizeEvent(evento);
    if (lvw_->isVisible())
        Colocar();
}

void ctlCombo::moveEvent(QMoveEvent *evento)
{
    QWidget::moveEvent(evento);
    if (lvw_->isVisible())
        Colocar();
}
