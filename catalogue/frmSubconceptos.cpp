/*
 * Lists the stamp-tax subconcepts from the database view in a grid, filtered by the controls and
 * ordered by a clicked heading. It either edits them or, for a caller that implements
 * SeleccionadorSubconcepto, hands one back as a picker. Every filter change ends in buscar(),
 * which rebuilds the query with positional placeholders, loads the whole result into
 * ModeloSubconceptos, formats the grid and enables the actions by its row count. mSubconcepto, the
 * subconcept last handed to the editor, lets posicionar() return to its row each time the window
 * is activated.
 */
#include "frmSubconceptos.h"
#include "ui_frmSubconceptos.h"

#include "Dialogos.h"
#include "ErroresBD.h"
#include "Ventanas.h"
#include "SeleccionadorSubconcepto.h"
#include "clsSubconcepto.h"
#include "ctlNumero.h"
#include "deUXA.h"
#include "modGlobales.h"
#include "modUtiles.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMainWindow>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QToolBar>

namespace {

// The view's columns between the shown ones that the grid never shows.
constexpr int ColumnasOcultas[] = { 4, 6, 8 };

// Items of the exemption filter, by their item data.
enum Exenciones { NoExentos = 1, Exentos = 2, Todos = 3 };

// Positions of the description criterion.
enum Criterio { SinFiltro = 0, Exacta = 1, ComienzaCon = 2, Contiene = 3, TerminaCon = 4 };

// The full key of each row. It breaks ties in the order, finds the held subconcept's row, and is
// the value that selection, deletion and marking act on.
const QString ColumnaClave = QStringLiteral("SSUB_ID_CONLEY");

// The result as the grid shows it: the code aligned right, the date as the user writes it.
class ModeloSubconceptos : public QSqlQueryModel
{
public:
    using QSqlQueryModel::QSqlQueryModel;

    // A value that starts with year-month-day shows as day/month/year; one whose first ten
    // characters are not an ISO date shows as stored.
    QVariant data(const QModelIndex &indice, int rol) const override
    {
        if (rol == Qt::TextAlignmentRole && indice.column() == frmSubconceptos::ColCodigo)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        const QVariant valor = QSqlQueryModel::data(indice, rol);
        if (rol == Qt::DisplayRole && indice.column() == frmSubconceptos::ColFechaVigencia) {
            const QDate fecha = QDate::fromString(valor.toString().left(10), Qt::ISODate);
            if (fecha.isValid())
                return fecha.toString(QStringLiteral("dd/MM/yyyy"));
        }
        return valor;
    }
};

} // namespace

// Without an opener, nuevo() and modificar() prepare their data but open nothing. The opener
// receives this window, a mode (1 from nuevo, 2 from modificar), the key, the held subconcept and
// the concept key.
void frmSubconceptos::FijarAbridorEditor(AbridorEditor abridor)
{
    abridorEditor = std::move(abridor);
}

frmSubconceptos::frmSubconceptos(QWidget *parent)
    : VentanaLlamada(parent)
    , ui(std::make_unique<Ui::frmSubconceptos>())
{
    ui->setupUi(this);
    crearBarra();
    // The exemption items carry the Exenciones value that buscar() switches on, so they must be
    // set before the first search.
    ui->cboExenciones->setItemData(0, NoExentos);
    ui->cboExenciones->setItemData(1, Exentos);
    ui->cboExenciones->setItemData(2, Todos);

    adoS = new ModeloSubconceptos(this);
    ui->grilla->setModel(adoS);
    ui->grilla->horizontalHeader()->setSectionsClickable(true);
    conectar();

    // The window sees the keys before its controls: the Alt keys work from any of them. It
    // reads them itself (hidden buttons included) and keeps them from the main window's menu,
    // so the application leaves them to it.
    setTeclasDeAccesoPropias(true);
    installEventFilter(this);
    for (QWidget *hijo : findChildren<QWidget *>())
        hijo->installEventFilter(this);

    // The exemption combo reacts only to activated, so choosing the non-exempt rows here starts no
    // search.
    ui->cboExenciones->setCurrentIndex(0);
    ui->nroPorcExencion->clear();
    mintNroley = 0;
    // Filled before the criterion change below, so the first search already has the concept list
    // with "(sin filtro)" selected.
    cargar_conceptos();
    // Enables the description box and runs the first search.
    ui->cboCriterioSubcon->setCurrentIndex(Contiene);
    // The reference boxes stay locked until their check boxes are clicked.
    modUtiles::HabilitarTexto(ui->txtArticulo, false);
    modUtiles::HabilitarTexto(ui->txtInciso, false);
    modUtiles::HabilitarTexto(ui->txtLey, false);
}

frmSubconceptos::~frmSubconceptos() = default;

void frmSubconceptos::crearBarra()
{
    // Each caption's & letter matches a case in eventFilter(), which runs the action itself; the
    // two marking actions have no such letter.
    toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("toolbar"));
    toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const auto boton = [this](const QString &texto, const QString &clave) {
        QAction *accion = toolbar->addAction(texto);
        accion->setObjectName(clave);
        return accion;
    };
    accSalir = boton(QStringLiteral("&Salir"), QStringLiteral("salir"));
    toolbar->addSeparator();
    accNuevo = boton(QStringLiteral("&Nuevo"), QStringLiteral("nuevo"));
    accModificar = boton(QStringLiteral("&Modificar"), QStringLiteral("modificar"));
    accBorrar = boton(QStringLiteral("B&orrar"), QStringLiteral("borrar"));
    toolbar->addSeparator();
    accBuscar = boton(QStringLiteral("&Buscar"), QStringLiteral("buscar"));
    toolbar->addSeparator();
    accSeleccionar = boton(QStringLiteral("Selecc&ionar"), QStringLiteral("seleccionar"));
    accSeleccionar->setVisible(false);
    toolbar->addSeparator();
    accMarcar = boton(QStringLiteral("marcar"), QStringLiteral("marcar"));
    accDesmarcar = boton(QStringLiteral("desmarcar"), QStringLiteral("desmarcar"));
    // Hidden and disabled. A disabled action does not fire triggered, so the marking lambdas do
    // not run while this holds.
    for (QAction *oculta : { accMarcar, accDesmarcar }) {
        oculta->setVisible(false);
        oculta->setEnabled(false);
    }
    ui->layoutPrincipal->insertWidget(0, toolbar);
}

void frmSubconceptos::conectar()
{
    connect(accSalir, &QAction::triggered, this, &frmSubconceptos::salir);
    Ventanas::CerrarConEscape(this, accSalir);
    connect(accNuevo, &QAction::triggered, this, &frmSubconceptos::nuevo);
    connect(accModificar, &QAction::triggered, this, &frmSubconceptos::modificar);
    connect(accBorrar, &QAction::triggered, this, &frmSubconceptos::borrar);
    connect(accBuscar, &QAction::triggered, this, &frmSubconceptos::buscar);
    connect(accSeleccionar, &QAction::triggered, this, &frmSubconceptos::seleccionar);
    connect(accMarcar, &QAction::triggered, this, [this] { marcarUso(modGlobales::gUsoSistema); });
    // Marking writes the program's uso value into the row, and unmarking writes 0, which clears
    // every bit at once.
    connect(accDesmarcar, &QAction::triggered, this, [this] { marcarUso(0); });

    connect(ui->cboCriterioSubcon, &QComboBox::currentIndexChanged, this, [this](int posicion) {
        // SinFiltro locks the description box and every other criterion opens it; the change
        // searches at once.
        modUtiles::HabilitarTexto(ui->txtSubconcepto, posicion >= Exacta);
        buscar();
    });
    const auto filtroDeReferencia = [this](QCheckBox *casilla, QLineEdit *caja) {
        // clicked fires only on the user's own clicks, so setting a box from code starts no
        // search.
        connect(casilla, &QCheckBox::clicked, this, [this, caja](bool marcada) {
            modUtiles::HabilitarTexto(caja, marcada);
            if (marcada)
                caja->setFocus();
            buscar();
        });
    };
    filtroDeReferencia(ui->chkArticulo, ui->txtArticulo);
    filtroDeReferencia(ui->chkInciso, ui->txtInciso);
    filtroDeReferencia(ui->chkLey, ui->txtLey);
    connect(ui->cboConcepto, &QComboBox::activated, this, &frmSubconceptos::elegirConcepto);
    connect(ui->cboExenciones, &QComboBox::activated, this, &frmSubconceptos::elegirExencion);

    for (QLineEdit *caja : { ui->txtSubconcepto, ui->txtArticulo, ui->txtInciso, ui->txtLey,
             static_cast<QLineEdit *>(ui->nroPorcExencion) })
        connect(caja, &QLineEdit::returnPressed, this, &frmSubconceptos::buscar);
    for (QLineEdit *caja : { ui->txtInciso, ui->txtLey })
        connect(
            caja, &QLineEdit::textEdited, this, [caja] { modUtiles::ConvertirMayusculas(caja); });

    connect(ui->grilla->horizontalHeader(), &QHeaderView::sectionClicked, this,
        &frmSubconceptos::ordenar);
    connect(ui->grilla, &QTableView::doubleClicked, this, [this](const QModelIndex &celda) {
        if (celda.isValid() && hayResultado && filas() > 0 && esSelector())
            seleccionar();
    });
}

void frmSubconceptos::setLlamador(QWidget *llamador)
{
    VentanaLlamada::setLlamador(llamador);
    // In picker mode the editing actions are hidden and Seleccionar is shown; a caller that is not
    // a picker leaves the actions as they are.
    if (esSelector()) {
        accNuevo->setVisible(false);
        accModificar->setVisible(false);
        accBorrar->setVisible(false);
        accSeleccionar->setVisible(true);
    }
}

void frmSubconceptos::setTxtLey(const QString &texto)
{
    ui->txtLey->setText(texto);
}

QString frmSubconceptos::TextoResultado(int filas)
{
    // Example: 0 and 1 give "0 registro" and "1 registro"; 2 gives "2 registros".
    return QString::number(filas) + QStringLiteral(" registro")
        + (filas > 1 ? QStringLiteral("s") : QString());
}

bool frmSubconceptos::esSelector() const
{
    return dynamic_cast<SeleccionadorSubconcepto *>(Llamador()) != nullptr;
}

bool frmSubconceptos::esPrincipal() const
{
    return qobject_cast<QMainWindow *>(Llamador()) != nullptr;
}

int frmSubconceptos::filas() const
{
    return hayResultado ? adoS->rowCount() : 0;
}

bool frmSubconceptos::valorFilaActual(const QString &columna, QVariant *valor) const
{
    const QModelIndex actual = ui->grilla->currentIndex();
    // With no result or no current cell the answer is false and *valor is left untouched. The
    // column is read from the current cell's row, whichever column that cell is in.
    if (!hayResultado || !actual.isValid())
        return false;
    *valor = adoS->record(actual.row()).value(columna);
    return true;
}

// Each time the browser becomes the active window: its opener steps aside, and the list is
// read again (it may have changed in the subconcept editor).
void frmSubconceptos::Form_Activate()
{
    // Hab_Deshab_Menu is invoked by name on the main window: false while the browser is active,
    // true from AlDescargar().
    if (esPrincipal())
        QMetaObject::invokeMethod(Llamador(), "Hab_Deshab_Menu", Q_ARG(bool, false));
    buscar();
    // buscar() has made the first row current; this moves the cursor to the held subconcept when
    // its row is in the result.
    posicionar();
}

void frmSubconceptos::showEvent(QShowEvent *evento)
{
    // Placed once, when it first appears in the main window.
    if (!colocada) {
        colocada = true;
        modUtiles::CentrarFormulario(this, true);
    }
    VentanaLlamada::showEvent(evento);
}

bool frmSubconceptos::eventFilter(QObject *objeto, QEvent *evento)
{
    // Only key events are handled. ShortcutOverride comes before shortcuts and menus see the key,
    // KeyPress follows when the key was not taken as a shortcut, and KeyRelease is where the
    // actions run.
    const bool pulsada = evento->type() == QEvent::KeyPress;
    const bool antesDelMenu = evento->type() == QEvent::ShortcutOverride;
    const bool soltada = evento->type() == QEvent::KeyRelease;
    if (!pulsada && !antesDelMenu && !soltada)
        return VentanaLlamada::eventFilter(objeto, evento);
    auto *tecla = static_cast<QKeyEvent *>(evento);

    // The toolbar's keys run their action whether its button is shown or not, when the letter
    // is let go: with Alt still held, or after Alt, as the keys are let go when typed at a
    // normal pace. Any other key pressed meanwhile forgets the letter, so that the same letter
    // typed alone into a box is only a letter.
    const bool conAlt = tecla->modifiers() & Qt::AltModifier;
    if (pulsada)
        letraConAlt = conAlt ? tecla->key() : 0;
    if (conAlt || (soltada && tecla->key() == letraConAlt)) {
        using Accion = void (frmSubconceptos::*)();
        Accion accion = nullptr;
        switch (tecla->key()) {
        case Qt::Key_S:
            accion = &frmSubconceptos::salir;
            break;
        case Qt::Key_N:
            accion = &frmSubconceptos::nuevo;
            break;
        case Qt::Key_M:
            accion = &frmSubconceptos::modificar;
            break;
        case Qt::Key_O:
            accion = &frmSubconceptos::borrar;
            break;
        case Qt::Key_B:
            accion = &frmSubconceptos::buscar;
            break;
        case Qt::Key_I:
            accion = &frmSubconceptos::seleccionar;
            break;
        default:
            // Opened over another window, it keeps the main menu's letters from the menu too.
            if (conAlt && (antesDelMenu || pulsada) && tecla->key() >= Qt::Key_A
                && tecla->key() <= Qt::Key_Z) {
                // Other Alt letters are swallowed on override and press, before any menu sees
                // them; their release, and any key that is not a letter, go on as usual.
                tecla->accept();
                return true;
            }
            return VentanaLlamada::eventFilter(objeto, evento);
        }
        // Claimed before the main window's menu looks for the key (its Alt+S ends the
        // program); they act once, when the key is let go; the press is kept from the controls.
        if (antesDelMenu || pulsada || tecla->isAutoRepeat())
            tecla->accept();
        else {
            // Cleared before acting, so a second release of the same letter cannot repeat the
            // action.
            letraConAlt = 0;
            (this->*accion)();
        }
        return true;
    }
    // An override that no action claims is left to Qt, so ordinary shortcuts still work.
    if (antesDelMenu)
        return VentanaLlamada::eventFilter(objeto, evento);

    const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
    // On the grid Enter never reaches the view. It picks the current row in picker mode when there
    // are rows and Seleccionar is enabled, and does nothing otherwise.
    if (enter && pulsada && objeto == ui->grilla) {
        if (filas() > 0 && accSeleccionar->isEnabled() && esSelector())
            seleccionar();
        return true;
    }
    return VentanaLlamada::eventFilter(objeto, evento);
}

void frmSubconceptos::AlDescargar()
{
    // Undoes Form_Activate: the main window gets its menu back, and the law filter is cleared.
    if (esPrincipal())
        QMetaObject::invokeMethod(Llamador(), "Hab_Deshab_Menu", Q_ARG(bool, true));
    mintNroley = 0;
}

void frmSubconceptos::salir()
{
    Descargar();
}

void frmSubconceptos::buscar()
{
    QString sql = QStringLiteral("select * from SEL_VW_SUBCONCEPTOS");
    QVariantList valores;
    QString conector = QStringLiteral(" where ");
    // Each condition appends its text to sql and its values to valores in the same order, because
    // the placeholders are bound by position.
    const auto condicion = [&](const QString &texto, const QVariantList &valoresCondicion = {}) {
        sql += conector + texto;
        conector = QStringLiteral(" and ");
        valores += valoresCondicion;
    };

    // Example: with gUsoSistema 4, SSUB_USOS 5 gives a quotient of 1 and matches; 3 gives 0 and
    // does not.
    if (ui->chkUso->isChecked()) {
        // The program's bit is set when the whole quotient by it is odd; no value, no bit.
        condicion(QStringLiteral("(SSUB_USOS / ?) % 2 <> 0"), { modGlobales::gUsoSistema });
    }
    // Index -1 means an empty concept list (its load failed) and filters on concept 0; index 0 is
    // "(sin filtro)" and adds nothing.
    if (ui->cboConcepto->currentIndex() < 0)
        condicion(QStringLiteral("SCON_ID = ?"), { 0 });
    else if (ui->cboConcepto->currentIndex() > 0)
        condicion(QStringLiteral("SCON_ID = ?"), { ui->cboConcepto->currentData() });
    // Keeps only the keys of one law: key 4183016 divided by 1000 is law 4183.
    if (mintNroley != 0)
        condicion(QStringLiteral("SSUB_ID_CONLEY / 1000 = ?"), { static_cast<int>(mintNroley) });

    const int criterio = ui->cboCriterioSubcon->currentIndex();
    if (criterio >= Exacta && !ui->txtSubconcepto->text().isEmpty()) {
        // Example with the text AB: Exacta gives AB, ComienzaCon AB%, Contiene %AB% and TerminaCon
        // %AB; an empty box adds no condition.
        const QString prefijo = criterio >= Contiene ? QStringLiteral("%") : QString();
        const QString sufijo
            = criterio == ComienzaCon || criterio == Contiene ? QStringLiteral("%") : QString();
        condicion(QStringLiteral("SSUB_DESCRIPCION like ?"),
            { prefijo + ui->txtSubconcepto->text() + sufijo });
    }
    // The legal reference reads "LEY 4183 - ART 16º - INC )": each part after its word.
    const auto referencia = [&](QCheckBox *casilla, const QString &palabra, QLineEdit *caja) {
        // Example: Ley checked with "4183 " searches %LEY 4183%. Checked with an empty box, it
        // searches %LEY %, which keeps every reference holding that word and a space.
        if (casilla->isChecked()) {
            condicion(QStringLiteral("SSUB_LEYVIGENCIA like ?"),
                { QStringLiteral("%") + palabra + QStringLiteral(" ") + caja->text().trimmed()
                    + QStringLiteral("%") });
        }
    };
    referencia(ui->chkLey, QStringLiteral("LEY"), ui->txtLey);
    referencia(ui->chkArticulo, QStringLiteral("ART"), ui->txtArticulo);
    referencia(ui->chkInciso, QStringLiteral("INC"), ui->txtInciso);
    if (ui->chkSelladoMultiple->isChecked())
        condicion(QStringLiteral("SSUB_SELLADO_MULTIPLE <> 0"));

    const bool conPorcentaje = !ui->nroPorcExencion->text().isEmpty();
    const double porcentaje = ui->nroPorcExencion->Value();
    switch (ui->cboExenciones->currentData().toInt()) {
    case Todos:
        if (conPorcentaje)
            condicion(
                QStringLiteral("(SSUB_EXENCION_PORC = ? or SSUB_EXENCION = 0)"), { porcentaje });
        break;
    case NoExentos:
        condicion(QStringLiteral("SSUB_EXENCION = 0"));
        break;
    case Exentos:
        if (conPorcentaje)
            condicion(
                QStringLiteral("SSUB_EXENCION <> 0 and SSUB_EXENCION_PORC = ?"), { porcentaje });
        else
            condicion(QStringLiteral("SSUB_EXENCION <> 0"));
        break;
    default:
        break;
    }
    // mOrden carries its own " order by ", as ordenar() builds it; with the key added it reads,
    // for example, " order by SSUB_DESCRIPCION, SSUB_ID_CONLEY".
    sql += mOrden.isEmpty() ? QStringLiteral(" order by SSUB_LEYVIGENCIA") : mOrden;
    // Rows that tie on the chosen order come in the order of their keys, the same every time.
    sql += QStringLiteral(", ") + ColumnaClave;

    QSqlQuery consulta(deUXA::cnUxa());
    bool abierta = consulta.prepare(sql);
    if (abierta) {
        for (const QVariant &valor : valores)
            consulta.addBindValue(valor);
        abierta = consulta.exec();
    }
    if (!abierta) {
        // The grid keeps the result it had.
        Dialogos::mensaje(ErroresBD::Mensaje(consulta.lastError()), QString(), QMessageBox::NoIcon,
            QMessageBox::Ok, QMessageBox::NoButton, this);
        return;
    }
    // The query moves into the model, which fetches lazily. The loop reads every row, so
    // rowCount(), filas() and the result label count the whole result.
    adoS->setQuery(std::move(consulta));
    while (adoS->canFetchMore())
        adoS->fetchMore();
    // Set only on success, so filas() and the row readers ignore the model until a search has
    // worked.
    hayResultado = true;

    formatearGrilla();
    habilitar_botones();
    ui->lblResultado->setText(TextoResultado(filas()));
    if (filas() > 0)
        ui->grilla->setCurrentIndex(adoS->index(0, ColCodigo));
}

void frmSubconceptos::formatearGrilla()
{
    struct Columna {
        int posicion;
        const char *titulo;
        int anchoTwips;
    };
    // Width 0: the column is there but the user does not see it.
    static const Columna columnas[] = {
        { ColCodigo, "COD", 500 },
        { ColDescripcion, "Descripción", 8500 },
        { ColObservaciones, "Observaciones", 0 },
        { ColTipo, "Tipo", 0 },
        { ColCalculo, "Cálculo", 0 },
        { ColMinimo, "Monto mínimo (en módulos)", 0 },
        { ColLeyVigencia, "Ley Vigencia", 5000 },
        { ColFechaVigencia, "Fecha Vigencia", 1200 },
    };
    const int total = adoS->columnCount();
    for (const Columna &c : columnas) {
        if (c.posicion >= total)
            continue;
        adoS->setHeaderData(c.posicion, Qt::Horizontal, QString::fromUtf8(c.titulo));
        ui->grilla->setColumnHidden(c.posicion, c.anchoTwips == 0);
        // Never narrower than its heading, which is read whole in any font.
        if (c.anchoTwips > 0)
            ui->grilla->setColumnWidth(c.posicion,
                qMax(modUtiles::Pixeles(c.anchoTwips),
                    modUtiles::AnchoDelTitulo(ui->grilla, c.posicion)));
    }
    // Hidden last, so for any column listed both here and in the table above, the hiding wins.
    for (int posicion : ColumnasOcultas)
        ui->grilla->setColumnHidden(posicion, true);
    for (int posicion = PrimeraColumnaOculta; posicion < total; ++posicion)
        ui->grilla->setColumnHidden(posicion, true);
}

void frmSubconceptos::posicionar()
{
    // There is nothing to find before a search, or before any subconcept has been handed to the
    // editor.
    if (!hayResultado || !mSubconcepto)
        return;
    for (int fila = 0; fila < adoS->rowCount(); ++fila) {
        // Keys are compared as 64-bit numbers with the held subconcept's identifier; the first
        // matching row becomes current.
        if (adoS->record(fila).value(ColumnaClave).toLongLong() == mSubconcepto->IdSubconcepto()) {
            ui->grilla->setCurrentIndex(adoS->index(fila, ColCodigo));
            return;
        }
    }
    // No row is current: the actions that read one do nothing until the user picks a row.
    ui->grilla->selectionModel()->clear();
}

void frmSubconceptos::seleccionar()
{
    auto *selector = dynamic_cast<SeleccionadorSubconcepto *>(Llamador());
    QVariant id;
    // Nothing happens without a picker caller or a current row; otherwise the caller gets the key
    // and the browser closes.
    if (!selector || !valorFilaActual(ColumnaClave, &id))
        return;
    selector->SeleccionarSubconcepto(id.toInt());
    Descargar();
}

void frmSubconceptos::borrar()
{
    QVariant id;
    if (!valorFilaActual(ColumnaClave, &id))
        return;
    if (!Dialogos::preguntar(
            QStringLiteral("¿Está seguro que desea borrar el subconcepto seleccionado? "),
            QStringLiteral("Borrar subconcepto"), QMessageBox::Yes, this))
        return;

    // Its ranges and roles are the database's business; when it refuses (the subconcept is
    // in use) the user reads why and the row stays.
    QSqlQuery consulta(deUXA::cnUxa());
    consulta.prepare(QStringLiteral("delete from SEL_TB_SUBCONCEPTOS where SSUB_ID = ?"));
    consulta.addBindValue(id);
    if (!consulta.exec()) {
        Dialogos::mensaje(ErroresBD::Texto(consulta.lastError()),
            QStringLiteral("Borrar subconcepto de sellos"), QMessageBox::Information,
            QMessageBox::Ok, QMessageBox::NoButton, this);
    }
    // Runs after a refusal too, so either way the grid shows the database as it is.
    buscar();
}

void frmSubconceptos::nuevo()
{
    // Kept as the held subconcept, with an empty concept, so the editor can fill it and
    // posicionar() can find its row later; the editor opens in mode 1 with key and concept 0.
    mSubconcepto = std::make_shared<clsSubconcepto>();
    mSubconcepto->setConcepto(std::make_shared<clsConceptoSellos>());
    if (abridorEditor)
        abridorEditor(this, 1, 0, mSubconcepto, 0);
}

void frmSubconceptos::modificar()
{
    QVariant id;
    QVariant concepto;
    // Both the key and the concept of the current row are needed. The held subconcept goes to the
    // editor as it stands, which may be one from an earlier edit or none.
    if (!valorFilaActual(ColumnaClave, &id)
        || !valorFilaActual(QStringLiteral("SCON_ID"), &concepto))
        return;
    if (abridorEditor)
        abridorEditor(this, 2, id.toInt(), mSubconcepto, concepto.toInt());
}

void frmSubconceptos::marcarUso(qint32 usos)
{
    QVariant id;
    if (!valorFilaActual(ColumnaClave, &id))
        return;
    QSqlQuery consulta(deUXA::cnUxa());
    consulta.prepare(
        QStringLiteral("update SEL_TB_SUBCONCEPTOS set SSUB_USOS = ? where SSUB_ID = ?"));
    // SSUB_USOS is replaced whole, not combined with its other bits, and the grid is not searched
    // again.
    consulta.addBindValue(usos);
    consulta.addBindValue(id);
    if (!consulta.exec()) {
        Dialogos::mensaje(ErroresBD::Mensaje(consulta.lastError()), QString(),
            QMessageBox::Critical, QMessageBox::Ok, QMessageBox::NoButton, this);
    }
}

void frmSubconceptos::ordenar(int columna)
{
    // A column with no field name changes nothing. A click always orders by that one column in
    // ascending order, replacing any earlier order.
    const QString nombre = adoS->record().fieldName(columna);
    if (nombre.isEmpty())
        return;
    mOrden = QStringLiteral(" order by ") + nombre;
    buscar();
}

void frmSubconceptos::elegirExencion()
{
    const bool conPorcentaje = ui->cboExenciones->currentData().toInt() != NoExentos;
    ui->nroPorcExencion->setEnabled(conPorcentaje);
    ui->nroPorcExencion->setVisible(conPorcentaje);
    ui->Label1->setVisible(conPorcentaje);
    ui->Label2->setVisible(conPorcentaje);
    if (conPorcentaje)
        ui->nroPorcExencion->setFocus();
}

void frmSubconceptos::elegirConcepto(int indice)
{
    // A real concept (index above 0) is copied into the held subconcept, whose concept record is
    // created if it has none; its description is the item text, "id - description".
    if (indice > 0 && mSubconcepto) {
        if (!mSubconcepto->concepto())
            mSubconcepto->setConcepto(std::make_shared<clsConceptoSellos>());
        mSubconcepto->concepto()->setIdConcepto(ui->cboConcepto->itemData(indice).toInt());
        mSubconcepto->concepto()->setDescripcion(ui->cboConcepto->itemText(indice));
    }
    buscar();
}

void frmSubconceptos::habilitar_botones()
{
    const bool hayFilas = filas() > 0;
    // Seleccionar is enabled whenever there are rows, even while hidden; Enter on the grid checks
    // that state.
    for (QAction *accion : { accModificar, accBorrar, accSeleccionar })
        accion->setEnabled(hayFilas);
    ui->grilla->setEnabled(hayFilas);
}

void frmSubconceptos::cargar_conceptos()
{
    // Item 0 has no data and means no concept filter; each later item carries its SCON_ID as data.
    ui->cboConcepto->addItem(QStringLiteral("(sin filtro)"));
    QSqlQuery consulta(deUXA::cnUxa());
    consulta.setForwardOnly(true);
    if (!consulta.exec(QStringLiteral(
            "select SCON_ID, SCON_DESCRIPCION from SEL_TB_CONCEPTOS order by SCON_ID"))) {
        // Without the list no concept is chosen, and the searches find nothing.
        ui->cboConcepto->clear();
        Dialogos::mensaje(ErroresBD::Texto(consulta.lastError()), windowTitle(),
            QMessageBox::Information, QMessageBox::Ok, QMessageBox::NoButton, this);
        return;
    }
    while (consulta.next()) {
        const QVariant id = consulta.value(QStringLiteral("SCON_ID"));
        ui->cboConcepto->addItem(id.toString() + QStringLiteral(" - ")
                + consulta.value(QStringLiteral("SCON_DESCRIPCION")).toString(),
            id);
    }
    // Selects "(sin filtro)". activated does not fire for a change made in code, so no search runs
    // here.
    ui->cboConcepto->setCurrentIndex(0);
}
