/*
 * Shows the declaration list and routes the user's actions on it. The constructor fills the agent
 * filter and wires the filter boxes, and Form_Activate reloads the list each time the window is
 * activated. CargarDJs copies every row of ConsultasDJ's list query into the in-memory model adoDJ
 * and then reselects the declaration that was selected before. The toolbar handler dispatches on
 * the action's object name. Every action that needs a declaration reads its number from the
 * ConsultasDJ::ColNro column of the current row through NroSeleccionado, and then hands it to the
 * editor, to the delete transaction or to the export.
 */
#include "frmDJ_buscar.h"
#include "ui_frmDJ_buscar.h"

#include "ArchivosDJ.h"
#include "ConsultasDJ.h"
#include "Dialogos.h"
#include "ErroresBD.h"
#include "Esquina.h"
#include "ExportacionDJ.h"
#include "NumeroDJ.h"
#include "TransaccionBD.h"
#include "Ventanas.h"
#include "frmDJ_editar.h"
#include "modUtiles.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QSqlRecord>

namespace {

// The title and the message shared by every outcome of a failed delete.
const QString TituloBorrar = QStringLiteral("Borrar DJ");
const QString NoSePudoBorrar = QStringLiteral("No se pudo borrar la DJ seleccionada");

} // namespace

// The declarations the list shows, read whole when the list loads: no statement stays open
// while the list is shown, and the grid reads its cells from memory.
class frmDJ_buscar::ModeloDJs : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    // A model reset makes attached views drop their indexes and selection, which is why CargarDJs
    // restores the current row afterwards.
    void Cargar(QList<QVariantList> filas, int columnas)
    {
        beginResetModel();
        filas_ = std::move(filas);
        columnas_ = columnas;
        endResetModel();
    }

    // The title list is kept separate from the rows; its change is announced for sections 0 to
    // size minus 1 so that the header repaints.
    void setTitulos(const QStringList &titulos)
    {
        titulos_ = titulos;
        emit headerDataChanged(Qt::Horizontal, 0, int(titulos.size()) - 1);
    }

    // The model is a flat table: a valid parent has no children.
    int rowCount(const QModelIndex &padre = QModelIndex()) const override
    {
        return padre.isValid() ? 0 : int(filas_.size());
    }
    int columnCount(const QModelIndex &padre = QModelIndex()) const override
    {
        return padre.isValid() ? 0 : columnas_;
    }
    // The display and edit roles both read the stored cell. QList::value gives an empty QVariant
    // when a row holds fewer values than the column asked for.
    QVariant data(const QModelIndex &indice, int rol = Qt::DisplayRole) const override
    {
        if (!indice.isValid() || (rol != Qt::DisplayRole && rol != Qt::EditRole))
            return QVariant();
        return filas_.at(indice.row()).value(indice.column());
    }
    // Only horizontal display titles come from the list; vertical headers and other roles fall
    // back to the base class's defaults.
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol) const override
    {
        if (orientacion == Qt::Horizontal && rol == Qt::DisplayRole && seccion >= 0
            && seccion < titulos_.size())
            return titulos_.at(seccion);
        return QAbstractTableModel::headerData(seccion, orientacion, rol);
    }

private:
    QList<QVariantList> filas_;
    int columnas_ = 0;
    QStringList titulos_;
};

frmDJ_buscar::frmDJ_buscar(QWidget *parent)
    : VentanaLlamada(parent)
    , ui(std::make_unique<Ui::frmDJ_buscar>())
{
    ui->setupUi(this);
    // Opened from the main menu, the clerk starts from here: the menu's letters stay in reach.
    setMenuPrincipalAlAlcance(true);
    // The view reads from adoDJ for the whole life of the window; CargarDJs only replaces its
    // rows.
    adoDJ = new ModeloDJs(this);
    ui->flx->setModel(adoDJ);

    // Year and month are whole numbers shown without grouping, four and two characters at most.
    for (ctlNumero *caja : { ui->nroAnio, ui->nroMes }) {
        caja->setCantidadDecimales(0);
        caja->setUseSepMiles(false);
    }
    ui->nroAnio->setMaxLength(4);
    ui->nroMes->setMaxLength(2);

    connect(ui->tlbDJ, &QToolBar::actionTriggered, this, &frmDJ_buscar::tlbDJ_ButtonClick);
    // Only the user's pick reloads: the program filling the list does not.
    connect(ui->cboUXA, &QComboBox::activated, this, &frmDJ_buscar::CargarDJs);
    // Key code 13, only while the box has focus, reloads at once instead of waiting for the box to
    // be left.
    for (ctlNumero *caja : { ui->nroAnio, ui->nroMes })
        connect(caja, &ctlNumero::KeyPress, this, [this, caja](qint16 &tecla) {
            if (tecla == 13 && caja->hasFocus())
                CargarDJs();
        });
    // A year of 0 is cleared so that the box shows empty, and the list is not reloaded for it.
    connect(ui->nroAnio, &ctlNumero::Validate, this, [this](bool &) {
        if (ui->nroAnio->Value() == 0)
            ui->nroAnio->ClearText();
        else
            CargarDJs();
    });
    // A month outside 1 to 12 sets cancelar and leaves the list unreloaded; 0 is cleared like the
    // year.
    connect(ui->nroMes, &ctlNumero::Validate, this, [this](bool &cancelar) {
        const double mes = ui->nroMes->Value();
        if (mes == 0)
            ui->nroMes->ClearText();
        else if (mes < 1 || mes > 12)
            cancelar = true;
        else
            CargarDJs();
    });
    connect(ui->flx, &QTableView::doubleClicked, this, [this] {
        // A double-click where there is no declaration has nothing to open.
        if (HayFilas() && !NroSeleccionado().isEmpty())
            tlbDJ_ButtonClick(ui->modificar);
    });

    // The titles and widths are index-aligned, eight entries each, one per column of the list
    // query.
    titulos = { QStringLiteral("DJ Nº"), QStringLiteral("AR Nº"), QStringLiteral("Municipio"),
        QStringLiteral("Año"), QStringLiteral("Mes"), QStringLiteral("Rectif."),
        QStringLiteral("Estado"), QStringLiteral("Observaciones") };
    anchos = { 2200, 1000, 2800, 800, 800, 800, 1400, 2000 };
    // The filter boxes start empty, so the first load is unfiltered by period.
    CargarAgentes();
    ui->nroAnio->ClearText();
    ui->nroMes->ClearText();
    HabilitarBotones();
}

frmDJ_buscar::~frmDJ_buscar() = default;

void frmDJ_buscar::showEvent(QShowEvent *evento)
{
    VentanaLlamada::showEvent(evento);
    // Placing the window only on its first show keeps where the user moved it when it is shown
    // again.
    if (!colocada) {
        colocada = true;
        ColocarEnEsquina(this);
    }
}

// Reloading on every activation picks up what the editor saved while this window was inactive.
void frmDJ_buscar::Form_Activate()
{
    CargarDJs();
    HabilitarBotones();
}

void frmDJ_buscar::CargarAgentes()
{
    QList<ConsultasDJ::Agente> agentes;
    QSqlError error;
    // On a read failure the combo keeps whatever it held before.
    if (!ConsultasDJ::LeerAgentes(agentes, error)) {
        Dialogos::mensaje(
            QStringLiteral("Error al cargar los agentes de retención\n") + ErroresBD::Texto(error),
            windowTitle(), QMessageBox::Information, QMessageBox::Ok, QMessageBox::NoButton, this);
        return;
    }
    ui->cboUXA->clear();
    // Index 0 is the "(sin filtro)" entry with data -1. Leaving the index at -1 selects nothing;
    // CargarDJs treats both 0 and -1 as no agent filter.
    ui->cboUXA->addItem(QStringLiteral("(sin filtro)"), -1);
    for (const ConsultasDJ::Agente &agente : agentes)
        ui->cboUXA->addItem(agente.titular, agente.nro);
    ui->cboUXA->setCurrentIndex(-1);
}

void frmDJ_buscar::CargarDJs()
{
    ConsultasDJ::Filtro filtro;
    // Only an actual agent entry, index 1 or above, narrows the query by agent.
    if (ui->cboUXA->currentIndex() > 0)
        filtro.agente = ui->cboUXA->currentData().toInt();
    filtro.anio = qRound(ui->nroAnio->Value());
    filtro.mes = qRound(ui->nroMes->Value());

    // The reload must not move the user off the declaration they picked: "Borrar", "Emitir DJ"
    // and "Rectificar" act on the selected row.
    const QString seleccionada = NroSeleccionado();

    QSqlError error;
    QSqlQuery consulta = ConsultasDJ::ConsultaLista(filtro, error);
    // The grid is hidden and the model keeps the previous rows.
    if (error.isValid()) {
        // The grid stays hidden until a later load succeeds.
        ui->flx->setVisible(false);
        Dialogos::mensaje(ErroresBD::Texto(error), windowTitle(), QMessageBox::Information,
            QMessageBox::Ok, QMessageBox::NoButton, this);
        return;
    }
    // Every row is read now: a statement left stepping would keep a read open on the file for as
    // long as the list is shown, and no other program could save meanwhile.
    QList<QVariantList> filas;
    const int columnas = consulta.record().count();
    while (consulta.next()) {
        QVariantList fila;
        fila.reserve(columnas);
        for (int c = 0; c < columnas; ++c)
            fila << consulta.value(c);
        filas << std::move(fila);
    }
    // next() also returns false when a step fails, so the query's error is checked after the loop
    // to tell a read failure from the end of the rows.
    if (consulta.lastError().isValid()) {
        ui->flx->setVisible(false);
        Dialogos::mensaje(ErroresBD::Texto(consulta.lastError()), windowTitle(),
            QMessageBox::Information, QMessageBox::Ok, QMessageBox::NoButton, this);
        return;
    }
    // Releases the statement as soon as its rows are copied.
    consulta.finish();
    // Titles and widths are applied again after each reset.
    adoDJ->Cargar(std::move(filas), columnas);
    adoDJ->setTitulos(titulos);
    modUtiles::AnchosDeColumnas(ui->flx, anchos);
    // The saved number is looked up in the new rows; a declaration that is no longer listed moves
    // the selection to the first row.
    if (HayFilas())
        ui->flx->setCurrentIndex(adoDJ->index(FilaDe(seleccionada), ConsultasDJ::ColNro));
    ui->flx->setVisible(true);
    // A filter that leaves no declaration leaves nothing to modify, delete or rectify.
    HabilitarBotones();
}

void frmDJ_buscar::HabilitarBotones()
{
    // A new declaration is always possible; the actions on an existing one need at least one row.
    ui->nueva->setEnabled(true);
    const bool hayFilas = HayFilas();
    ui->modificar->setEnabled(hayFilas);
    ui->borrar->setEnabled(hayFilas);
    ui->rectificar->setEnabled(hayFilas);
}

bool frmDJ_buscar::HayFilas() const
{
    return adoDJ->rowCount() > 0;
}

int frmDJ_buscar::FilaDe(const QString &nro) const
{
    // A linear scan over the number column; an empty number, or one not listed, gives row 0.
    if (!nro.isEmpty())
        for (int fila = 0; fila < adoDJ->rowCount(); ++fila)
            if (adoDJ->index(fila, ConsultasDJ::ColNro).data().toString() == nro)
                return fila;
    return 0;
}

QString frmDJ_buscar::NroSeleccionado() const
{
    const QModelIndex actual = ui->flx->currentIndex();
    if (!actual.isValid())
        return QString();
    // The number is read from the ColNro column whatever cell of the row is current.
    return adoDJ->index(actual.row(), ConsultasDJ::ColNro).data().toString();
}

void frmDJ_buscar::AbrirEditor(qint32 modo, const QString &nro)
{
    // Operacion is called before the editor is shown. A false result, such as a rectification that
    // could not be copied, closes the editor unseen.
    frmDJ_editar *editor = Ventanas::Instancia<frmDJ_editar>();
    if (!editor->Operacion(modo, nro)) {
        Ventanas::Cerrar(editor);
        return;
    }
    // Registering this list as the caller lets the editor's DeshabilitaLlamador answer true.
    editor->setLlamador(this);
    Ventanas::Mostrar(editor);
}

void frmDJ_buscar::BorrarDJ()
{
    // Both the number and the rows are checked, so neither an empty list nor a missing selection
    // deletes anything.
    const QString nro = NroSeleccionado();
    if (!HayFilas() || nro.isEmpty())
        return;
    int filas = 0;
    {
        // The transaction lives only in this block: the database work ends before the testimony
        // folder is touched.
        TransaccionBD transaccion;
        QSqlError error;
        if (!transaccion.iniciada() || !ConsultasDJ::BorrarDeclaracion(nro, filas, error)
            || !transaccion.confirmar()) {
            Dialogos::mensaje(NoSePudoBorrar, TituloBorrar, QMessageBox::Warning, QMessageBox::Ok,
                QMessageBox::NoButton, this);
            return;
        }
    }
    // filas counts the deleted rows; 0 means the number matched no declaration.
    if (filas == 0)
        Dialogos::mensaje(NoSePudoBorrar, TituloBorrar, QMessageBox::Warning, QMessageBox::Ok,
            QMessageBox::NoButton, this);
    // The testimony copies go only once the declaration is certainly gone.
    if (!ArchivosDJ::VaciarTestimonios(nro))
        Dialogos::mensaje(
            QStringLiteral("No se pudieron borrar las copias de los testimonios de la carpeta ")
                + ArchivosDJ::CarpetaTestimonios(nro),
            TituloBorrar, QMessageBox::Warning, QMessageBox::Ok, QMessageBox::NoButton, this);
}

void frmDJ_buscar::Rectificar()
{
    const QString nro = NroSeleccionado();
    if (!HayFilas() || nro.isEmpty())
        return;
    // A rectification is made from the latest declaration of the position, which may be later than
    // the selected one.
    QString ultima;
    QSqlError error;
    if (!ConsultasDJ::UltimaDeLaPosicion(nro, ultima, error)) {
        Dialogos::mensaje(ErroresBD::Mensaje(error), windowTitle(), QMessageBox::Information,
            QMessageBox::Ok, QMessageBox::NoButton, this);
        return;
    }
    // When no later one is found, the selected declaration itself is rectified.
    if (ultima.isEmpty())
        ultima = nro;
    // Numbers are compared as text. When a later declaration exists, the user confirms rectifying
    // that one instead; Yes is the default button, and any other answer cancels.
    if (ultima > nro
        && Dialogos::mensaje(NumeroDJ::PreguntaRectificar(nro), QStringLiteral("Nueva DJ"),
               QMessageBox::Information, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, this)
            != QMessageBox::Yes)
        return;
    AbrirEditor(frmDJ_editar::Rectificar, ultima);
}

void frmDJ_buscar::Emitir()
{
    if (HayFilas())
        ExportacionDJ::EmitirDJ(NroSeleccionado(), this);
}

void frmDJ_buscar::tlbDJ_ButtonClick(QAction *boton)
{
    // Actions are told apart by their object names, which must match the names used in the form.
    const QString clave = boton->objectName();
    if (clave == QLatin1String("salir")) {
        Descargar();
    } else if (clave == QLatin1String("nueva")) {
        // The "0" is not used: the editor's Nueva mode builds the number from its own controls.
        AbrirEditor(frmDJ_editar::Nueva, QStringLiteral("0"));
    } else if (clave == QLatin1String("modificar")) {
        const QString nro = NroSeleccionado();
        if (!nro.isEmpty())
            AbrirEditor(frmDJ_editar::Modificar, nro);
    } else if (clave == QLatin1String("borrar")) {
        if (NroSeleccionado().isEmpty())
            return;
        // After a confirmed delete the list is reloaded so that the removed row goes and the
        // buttons follow the new row count.
        if (Dialogos::preguntar(QStringLiteral("¿Esta seguro que desea borrar la DJ seleccionada?"),
                TituloBorrar, QMessageBox::Yes, this)) {
            BorrarDJ();
            CargarDJs();
            HabilitarBotones();
        }
    } else if (clave == QLatin1String("rectificar")) {
        Rectificar();
    } else if (clave == QLatin1String("emitir")) {
        Emitir();
    }
}
