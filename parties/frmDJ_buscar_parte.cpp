/*
 * Searches the persons already entered as parties and hands the chosen one to the open party
 * editor. The constructor fills the two type lists and the grid. Buscar builds a
 * ConsultasPartes::FiltroPersonas from the deed fields set by the opener and from the chosen
 * filters, runs the query, and keeps the results in personas, in the same order as the grid rows.
 * Seleccionar reads the full record of the current row's person, copies it into the editor, and
 * closes the window; closing returns to the caller through AlDescargar.
 */
#include "frmDJ_buscar_parte.h"
#include "ui_frmDJ_buscar_parte.h"

#include "Dialogos.h"
#include "EditorDeEscritura.h"
#include "ErroresBD.h"
#include "ListasReferencia.h"
#include "Ventanas.h"
#include "frmDJ_detalle_parte.h"
#include "modUtiles.h"

#include <QKeyEvent>
#include <QLocale>

using ListasReferencia::Lista;

namespace {

// The columns of the grid.
enum Columna { ColTipoDocId, ColTipoDoc, ColNroDoc, ColRazonSocial };

// Inserted at index 0 of each type list with data -1, and every handler treats index 0 as no
// filter.
const QString SinFiltro = QStringLiteral("(sin filtro)");

// Fills a type list and puts "(sin filtro)" first, selected.
void CargarConSinFiltro(QComboBox *combo, Lista lista)
{
    if (!ListasReferencia::CargarOAvisar(combo, lista))
        return;
    // Added only after a successful load, so a list that failed to load gets no extra entry.
    combo->insertItem(0, SinFiltro, -1);
    combo->setCurrentIndex(0);
}

// A number typed in the user's way or in the plain one; nothing when it is not a number.
std::optional<double> LeerNumero(const QString &texto)
{
    bool esNumero = false;
    // The system locale is tried first and the C locale second, so either writing of the number is
    // accepted.
    double numero = QLocale::system().toDouble(texto, &esNumero);
    if (!esNumero)
        numero = QLocale::c().toDouble(texto, &esNumero);
    return esNumero ? std::optional<double>(numero) : std::nullopt;
}

} // namespace

frmDJ_buscar_parte::frmDJ_buscar_parte(QWidget *parent)
    : VentanaLlamada(parent)
    , ui(std::make_unique<Ui::frmDJ_buscar_parte>())
{
    ui->setupUi(this);
    // Tool bar actions are told apart by their object names in tlb_ButtonClick.
    connect(ui->tlb, &QToolBar::actionTriggered, this, &frmDJ_buscar_parte::tlb_ButtonClick);
    Ventanas::CerrarConEscape(this, ui->cancelar);
    // Only an entry after the first one enables the matching text box and moves the focus there.
    connect(ui->cboTipoDoc, &QComboBox::activated, this,
        [this] { HabilitarFiltro(ui->cboTipoDoc, ui->txtNroDoc); });
    connect(ui->cboCriterioRazonSocial, &QComboBox::activated, this,
        [this] { HabilitarFiltro(ui->cboCriterioRazonSocial, ui->txtRazonSocial); });
    // Changing the company type starts a search at once, while the other filters wait for Enter or
    // the buscar button.
    connect(ui->cboTipoSociedad, &QComboBox::activated, this, &frmDJ_buscar_parte::Buscar);
    for (QLineEdit *caja : { ui->txtNroDoc, ui->txtRazonSocial }) {
        connect(
            caja, &QLineEdit::textChanged, this, [caja] { modUtiles::ConvertirMayusculas(caja); });
        connect(caja, &QLineEdit::returnPressed, this, &frmDJ_buscar_parte::Buscar);
    }
    connect(ui->flx, &QTableWidget::cellDoubleClicked, this, &frmDJ_buscar_parte::Seleccionar);
    // The filter turns Enter on the grid into a selection, the same as a double click.
    ui->flx->installEventFilter(this);

    CargarTiposDoc();
    CargarTiposSociedad();
    InicializarGrilla();
    ui->flx->setVisible(true);
    // The name criterion starts at Contiene, and both text boxes start enabled even though the
    // type list starts with no filter.
    ui->cboCriterioRazonSocial->setCurrentIndex(ConsultasPartes::Contiene);
    modUtiles::HabilitarTexto(ui->txtNroDoc, true);
    modUtiles::HabilitarTexto(ui->txtRazonSocial, true);
}

frmDJ_buscar_parte::~frmDJ_buscar_parte() = default;

void frmDJ_buscar_parte::Form_Activate()
{
    ui->cboTipoDoc->setFocus();
}

void frmDJ_buscar_parte::AlDescargar()
{
    // Back to the party editor that opened the search.
    VolverA(Llamador());
}

bool frmDJ_buscar_parte::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == ui->flx && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            Seleccionar();
            // The key is consumed so the grid does not handle it as well.
            return true;
        }
    }
    return VentanaLlamada::eventFilter(objeto, evento);
}

void frmDJ_buscar_parte::CargarTiposDoc()
{
    CargarConSinFiltro(ui->cboTipoDoc, Lista::TiposDoc);
}

void frmDJ_buscar_parte::CargarTiposSociedad()
{
    CargarConSinFiltro(ui->cboTipoSociedad, Lista::TiposSociedad);
}

void frmDJ_buscar_parte::InicializarGrilla()
{
    modUtiles::InicializarGrilla(ui->flx,
        { QStringLiteral("tipodoc_id"), QStringLiteral("Tipo Doc"), QStringLiteral("Nro Doc"),
            QStringLiteral("Razon Social") },
        { 1, 1000, 1500, 2500 });
    // The type id column stays in the grid but is not shown.
    ui->flx->setColumnHidden(ColTipoDocId, true);
}

void frmDJ_buscar_parte::HabilitarFiltro(QComboBox *lista, QLineEdit *caja)
{
    const bool habilitar = lista->currentIndex() > 0;
    modUtiles::HabilitarTexto(caja, habilitar);
    if (habilitar)
        caja->setFocus();
}

void frmDJ_buscar_parte::Buscar()
{
    // The grid is rebuilt and personas is emptied first, so a failed query leaves an empty grid
    // instead of stale rows that Seleccionar could still pick.
    InicializarGrilla();
    ui->flx->setVisible(true);
    personas.clear();

    ConsultasPartes::FiltroPersonas filtro;
    filtro.sedjNro = mSEDJ_NRO;
    filtro.seddId = mSEDD_ID;
    if (ui->cboTipoSociedad->currentIndex() > 0)
        filtro.tipoSociedad = ui->cboTipoSociedad->currentData().toInt();

    // A list with nothing selected (-1) is read as the first criterion.
    const auto criterio
        = ConsultasPartes::Criterio(qMax(ui->cboCriterioRazonSocial->currentIndex(), 0));
    // PatronesNombre also returns the cleaned name, which replaces the box's text so the user sees
    // what was actually searched.
    if (!ui->txtRazonSocial->text().isEmpty() && criterio != ConsultasPartes::SinFiltro) {
        QString limpio;
        filtro.patronesNombre
            = ConsultasPartes::PatronesNombre(ui->txtRazonSocial->text(), criterio, limpio);
        ui->txtRazonSocial->setText(limpio);
    }

    // A typed number filters only when a type is chosen, and an empty box filters nothing even
    // with a type chosen.
    if (ui->cboTipoDoc->currentIndex() > 0 && !ui->txtNroDoc->text().isEmpty()) {
        const QString numero = ui->txtNroDoc->text().trimmed();
        ui->txtNroDoc->setText(numero);
        const QString tipo = ui->cboTipoDoc->currentText();
        // CUIT and CUIL are matched as a number whatever the type id, while other types match on
        // the type id and the trimmed text.
        if (ValidacionParte::EsCuitOCuil(tipo)) {
            filtro.cuit = LeerNumero(numero);
            if (!filtro.cuit) {
                Avisar(QStringLiteral("El valor ingresado para ") + tipo
                    + QStringLiteral(" no es válido"));
                // After the warning, the search still runs with cuitInvalido set on the filter.
                filtro.cuitInvalido = true;
                ui->txtNroDoc->setFocus();
            }
        } else {
            filtro.tipoDoc = ui->cboTipoDoc->currentData().toInt();
            filtro.nroDoc = numero;
        }
    }

    QList<ConsultasPartes::Persona> encontradas;
    QSqlError error;
    // On failure personas stays empty and the count label keeps its previous text.
    if (!ConsultasPartes::BuscarPersonas(filtro, encontradas, error)) {
        Avisar(ErroresBD::Texto(error));
        return;
    }
    personas = encontradas;
    ui->flx->setRowCount(int(personas.size()));
    for (int fila = 0; fila < personas.size(); ++fila) {
        const ConsultasPartes::Persona &p = personas.at(fila);
        // The cells follow the order of the Columna enum.
        const QStringList celdas = { p.gtdcId, p.tipoDoc, p.nroDoc, p.rsocial };
        for (int columna = 0; columna < celdas.size(); ++columna)
            ui->flx->setItem(fila, columna, new QTableWidgetItem(celdas.at(columna)));
    }
    ui->lblEncontrados->setText(
        QStringLiteral("Registros encontrados: ") + QString::number(personas.size()));
    ui->flx->setVisible(true);
}

void frmDJ_buscar_parte::Seleccionar()
{
    const int fila = ui->flx->currentRow();
    // currentRow is -1 when no row is chosen, and the size check keeps grid rows and personas in
    // step.
    if (fila < 0 || fila >= personas.size()) {
        Avisar(QStringLiteral("Elija una persona de la lista."));
        return;
    }
    std::optional<Parte> parte;
    QSqlError error;
    if (!ConsultasPartes::LeerPersona(personas.at(fila), parte, error)) {
        Avisar(ErroresBD::Texto(error));
        return;
    }
    // The read succeeded but found no record: the person's rows were removed after the search.
    if (!parte) {
        Avisar(QStringLiteral("La persona elegida ya no está guardada en ninguna escritura."));
        return;
    }
    // The editor is looked up, not created; null means it has already been closed.
    frmDJ_detalle_parte *editor = Ventanas::Abierta<frmDJ_detalle_parte>();
    if (!editor) {
        Avisar(QStringLiteral("La ventana de la parte ya está cerrada."));
        return;
    }
    editor->CopiarPersona(*parte);
    // Closing after the copy hands control back to the editor.
    Descargar();
}

void frmDJ_buscar_parte::tlb_ButtonClick(QAction *boton)
{
    const QString clave = boton->objectName();
    if (clave == QLatin1String("buscar"))
        Buscar();
    else if (clave == QLatin1String("seleccionar"))
        Seleccionar();
    else if (clave == QLatin1String("cancelar"))
        Descargar();
}

void frmDJ_buscar_parte::Avisar(const QString &texto)
{
    // Information dialog with the window title as caption; Seleccionar and Buscar stop right after
    // it.
    Dialogos::mensaje(texto, windowTitle(), QMessageBox::Information, QMessageBox::Ok,
        QMessageBox::NoButton, this);
}
