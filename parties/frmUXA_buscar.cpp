/*
 * Lists the registry of withholding agents in a three-column grid and lets the clerk add, edit or
 * delete one. The grid is reloaded each time the window is activated, so returning from
 * frmUXA_editar shows its changes, and NroSeleccionado carries the selected agent's number across
 * the reload. Edit and delete act on the number read from the selected row's first column. Delete
 * asks for confirmation first, removes the agent through PadronAgentes, reports when no row was
 * affected, and reloads.
 */
#include "frmUXA_buscar.h"
#include "ui_frmUXA_buscar.h"

#include "Dialogos.h"
#include "ErroresBD.h"
#include "PadronAgentes.h"
#include "Ventanas.h"
#include "frmUXA_editar.h"
#include "modUtiles.h"

namespace {

// Column order of the grid; ColNro holds the number that edit and delete read back.
enum Columna { ColNro, ColTitular, ColCuit };

const QString TituloBorrar = QStringLiteral("Borrar agente de retención");

} // namespace

frmUXA_buscar::frmUXA_buscar(QWidget *parent)
    : VentanaLlamada(parent)
    , ui(std::make_unique<Ui::frmUXA_buscar>())
{
    ui->setupUi(this);
    // Opened from the main menu, the clerk starts from here: the menu's letters stay in reach.
    setMenuPrincipalAlAlcance(true);
    connect(ui->tlbUXA, &QToolBar::actionTriggered, this, &frmUXA_buscar::tlbUXA_ButtonClick);

    // titulos and anchos are kept so that CargarGrilla can rebuild the grid with them on every
    // reload.
    titulos = { QStringLiteral("NºReg.Not."), QStringLiteral("Titular"), QStringLiteral("CUIT") };
    anchos = { 1200, 4000, 1200 };
    modUtiles::InicializarGrilla(ui->flxUXA, titulos, anchos);
    ui->flxUXA->setVisible(true);
    HabilitarBotones();
}

frmUXA_buscar::~frmUXA_buscar() = default;

void frmUXA_buscar::Form_Activate()
{
    CargarGrilla();
}

void frmUXA_buscar::CargarGrilla()
{
    // The agent that was selected stays selected, so that coming back to the list after
    // editing it leaves the user where they were.
    const std::optional<int> seleccionado = NroSeleccionado();
    // Rebuilding the grid drops its rows and selection, which is why the selected number is read
    // before this line.
    modUtiles::InicializarGrilla(ui->flxUXA, titulos, anchos);
    ui->flxUXA->setVisible(true);

    QList<PadronAgentes::FilaPadron> filas;
    QSqlError error;
    const bool leido = PadronAgentes::LeerPadron(filas, error);
    // Whatever rows LeerPadron filled are shown even when it fails. On failure the message is
    // shown and HabilitarBotones is skipped, so the buttons keep their earlier state.
    ui->flxUXA->setRowCount(filas.size());
    for (int i = 0; i < filas.size(); ++i) {
        const PadronAgentes::FilaPadron &fila = filas.at(i);
        ui->flxUXA->setItem(i, ColNro, new QTableWidgetItem(QString::number(fila.nro)));
        ui->flxUXA->setItem(i, ColTitular, new QTableWidgetItem(fila.titular));
        ui->flxUXA->setItem(i, ColCuit, new QTableWidgetItem(fila.cuit));
        // The comparison is false when nothing was selected, so in that case no row is selected
        // after the reload.
        if (seleccionado == fila.nro)
            ui->flxUXA->selectRow(i);
    }
    if (!leido) {
        Dialogos::mensaje(ErroresBD::Texto(error), windowTitle(), QMessageBox::Information,
            QMessageBox::Ok, QMessageBox::NoButton, this);
        return;
    }
    HabilitarBotones();
}

void frmUXA_buscar::HabilitarBotones()
{
    // Only edit and delete depend on rows existing; the toolbar's other buttons are left as they
    // are.
    const bool hayAgentes = ui->flxUXA->rowCount() > 0;
    ui->modificar->setEnabled(hayAgentes);
    ui->borrar->setEnabled(hayAgentes);
}

std::optional<int> frmUXA_buscar::NroSeleccionado() const
{
    // Only a row shown selected counts: the grid's current cell may stand on a row nobody
    // chose, since the grid puts it on the first row when it takes the focus.
    const QModelIndexList filas = ui->flxUXA->selectionModel()->selectedRows(ColNro);
    const QTableWidgetItem *celda
        = filas.isEmpty() ? nullptr : ui->flxUXA->item(filas.first().row(), ColNro);
    if (!celda)
        return std::nullopt;
    bool esNumero = false;
    const int nro = celda->text().toInt(&esNumero);
    // A number cell whose text is not a number yields no agent, so edit and delete then do
    // nothing.
    return esNumero ? std::optional<int>(nro) : std::nullopt;
}

void frmUXA_buscar::BorrarAgente()
{
    const std::optional<int> nro = NroSeleccionado();
    if (!nro)
        return;
    int filas = 0;
    QSqlError error;
    if (!PadronAgentes::BorrarAgente(*nro, filas, error)) {
        Dialogos::mensaje(ErroresBD::Texto(error), QString(), QMessageBox::NoIcon, QMessageBox::Ok,
            QMessageBox::NoButton, this);
        return;
    }
    // Zero rows means no agent had that number; the grid is still reloaded so that it matches the
    // table.
    if (filas == 0)
        Dialogos::mensaje(QStringLiteral("No se pudo borrar el agente de retención seleccionado"),
            TituloBorrar, QMessageBox::Information, QMessageBox::Ok, QMessageBox::NoButton, this);
    CargarGrilla();
}

void frmUXA_buscar::tlbUXA_ButtonClick(QAction *boton)
{
    const QString clave = boton->objectName();
    if (clave == QLatin1String("salir")) {
        Descargar();
    } else if (clave == QLatin1String("alta")) {
        frmUXA_editar *editor = Ventanas::Instancia<frmUXA_editar>();
        // A new agent has no registry number yet, so 0 is passed.
        editor->Operacion(frmUXA_editar::Nuevo, 0);
        Ventanas::Mostrar(editor);
    } else if (clave == QLatin1String("modificar")) {
        // Only an agent's row has a registry number to edit.
        const std::optional<int> nro = NroSeleccionado();
        if (!nro)
            return;
        frmUXA_editar *editor = Ventanas::Instancia<frmUXA_editar>();
        editor->Operacion(frmUXA_editar::Modificar, *nro);
        Ventanas::Mostrar(editor);
    } else if (clave == QLatin1String("borrar")) {
        // Without a selected agent, no question is asked and nothing is deleted.
        if (!NroSeleccionado())
            return;
        if (Dialogos::preguntar(
                QStringLiteral(
                    "¿Está seguro que desea eliminar el agente de retención seleccionado?"),
                TituloBorrar, QMessageBox::Yes, this))
            BorrarAgente();
    }
}
