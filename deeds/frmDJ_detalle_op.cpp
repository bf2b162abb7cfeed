/*
 * Edits one operation of a deed row in a sworn declaration: its subconcept, looked up by law and
 * code, its contractual values, the roles of the deed's parties, the real estate it refers to and
 * the tax computed from all of them. Operacion prepares the window for a new or a stored
 * operation, after FijarClaves has filled the key boxes it reads. A new operation is first
 * inserted by GuardarOp with only its subconcept id, which gives it the number that contractual
 * values, roles and the detail are keyed on. The shared subconcepto record decides which boxes are
 * enabled, how parties are coloured and what CalculoImpuesto computes from the boxes that
 * LeerCajas reads. GuardarDetalle then writes the operation, its estate link, its roles and the
 * row and declaration totals in one transaction, and refreshes the open deed and declaration
 * editors.
 */
#include "frmDJ_detalle_op.h"
#include "ui_frmDJ_detalle_op.h"

#include "Arranque.h"
#include "ConsultasDJ.h"
#include "ConsultasOperacion.h"
#include "Dialogos.h"
#include "ErroresBD.h"
#include "FormatoNumero.h"
#include "LectorColumnas.h"
#include "TransaccionBD.h"
#include "Ventanas.h"
#include "clsSubconcepto.h"
#include "frmDJ_detalle.h"
#include "frmDJ_detalle_parte.h"
#include "frmDJ_editar.h"
#include "frmDetalleSSUB.h"
#include "frmSubconceptos.h"
#include "modABM_dj.h"
#include "modGlobales.h"
#include "modUtiles.h"

#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSet>
#include <QTableWidget>
#include <QToolBar>

namespace {

// Contractual value grid: value id, amount as nroAux formats it, currency code, and the row total,
// whose number PonerImporte keeps beside its text.
const QStringList TitulosVC { QStringLiteral("Nro"), QStringLiteral("Monto"),
    QStringLiteral("Moneda"), QStringLiteral("Total") };
const QList<int> AnchosVC { 800, 1400, 1400, 1400 };
// Party grid columns; ColumnaParte below names the ones read by index, and column 4 holds the role
// id that tieneRol checks.
const QStringList TitulosPartes { QStringLiteral("Id.Parte"), QStringLiteral("Tipo Doc"),
    QStringLiteral("Nro Doc"), QStringLiteral("Denominación"), QStringLiteral("Id.Rol"),
    QStringLiteral("Rol"), QStringLiteral("Observaciones"), QStringLiteral("Exención %") };
// The role id column gets width 0; its text is still read and written like any other cell.
const QList<int> AnchosPartes { 700, 900, 1100, 2000, 0, 1700, 1500, 800 };
// Estate grid: estate id, partida, and fiscal valuation, stored through PonerImporte so its number
// can be read back by ElegirInmueble.
const QStringList TitulosInm { QStringLiteral("NºInm"), QStringLiteral("Partida"),
    QStringLiteral("Val.Fiscal") };
const QList<int> AnchosInm { 800, 1000, 1500 };

// Columns of the party grid.
enum ColumnaParte { ColIdParte = 0, ColIdRol = 4, ColRol = 5, ColObs = 6, ColExencion = 7 };

// The two heights of the window: header and subconcept only, or with the tabs.
constexpr int AlturaCompacta = 2445;
// AlturaCompleta uses the larger of the height for the mode, converted by modUtiles::Pixeles, and
// the height the layout itself needs.
constexpr int AlturaTotal = 6465;

const QString TituloNuevo = QStringLiteral("Nueva operación");
const QString TituloModificar = QStringLiteral("Modificar operación");
// Appended to the window title for messages about failed reads of parties, estates and the
// operation.
const QString SufijoBuscar = QStringLiteral(" - Buscar operaciones");

// A currency item: its description blank-padded to this width, then its code.
constexpr int AnchoDescripcionMoneda = 50;
// Compared with the full description when currencies are loaded, and with the first ten characters
// of the current item, trimmed, when the exchange box is locked or opened.
const QString DescripcionPesos = QStringLiteral("PESOS");

// Cells never given an item read as empty text instead of dereferencing a null item.
QString Celda(const QTableWidget *grilla, int fila, int columna)
{
    const QTableWidgetItem *item = grilla->item(fila, columna);
    return item ? item->text() : QString();
}

// Cells beyond the grid's column count are dropped; columns with no text given stay without an
// item and read back as empty through Celda.
void AgregarFila(QTableWidget *grilla, const QStringList &celdas)
{
    const int fila = grilla->rowCount();
    grilla->insertRow(fila);
    for (int c = 0; c < celdas.size() && c < grilla->columnCount(); ++c)
        grilla->setItem(fila, c, new QTableWidgetItem(celdas.at(c)));
}

// A grid cell showing an amount, with the amount itself kept beside the text: what is read
// back is the value, whatever the display made of it.
void PonerImporte(QTableWidget *grilla, int fila, int columna, double valor)
{
    auto *celda = new QTableWidgetItem(frmDJ_detalle::Importe(valor, FormatoNumero::DelUsuario()));
    celda->setData(Qt::UserRole, valor);
    grilla->setItem(fila, columna, celda);
}

// The leading number of a text, as the grid cells are read: "00123-A" is 123.
double NumeroInicial(const QString &texto)
{
    QString digitos;
    bool punto = false;
    // Keeps digits, one decimal point and a minus only at the very start, stopping at anything
    // else: "-12.5.3" gives "-12.5", and "A12" stops at once.
    for (const QChar c : texto.trimmed()) {
        if (c.isDigit())
            digitos += c;
        else if (c == QLatin1Char('.') && !punto) {
            punto = true;
            digitos += c;
        } else if (c == QLatin1Char('-') && digitos.isEmpty())
            digitos += c;
        else
            break;
    }
    // An empty text or a lone "-" converts to 0.
    return digitos.toDouble();
}

} // namespace

frmDJ_detalle_op::frmDJ_detalle_op(QWidget *parent)
    : VentanaLlamada(parent)
    , ui(std::make_unique<Ui::frmDJ_detalle_op>())
{
    ui->setupUi(this);
    setDeshabilitaLlamador(true);

    // The main toolbar is dispatched by action object name in tlb_ButtonClick.
    connect(ui->tlb, &QToolBar::actionTriggered, this, &frmDJ_detalle_op::tlb_ButtonClick);
    connect(ui->ctlCodS, &ctlNumero::KeyPress, this, &frmDJ_detalle_op::ctlCodS_KeyPress);
    connect(
        ui->cmdBuscarSubcon, &QPushButton::clicked, this, &frmDJ_detalle_op::cmdBuscarSubcon_Click);
    connect(
        ui->cmdDetallesSSUB, &QPushButton::clicked, this, &frmDJ_detalle_op::cmdDetallesSSUB_Click);
    // The estate button only toggles the estate grid; a pick in it fills the fiscal valuation and
    // hides the grid again.
    connect(ui->cmdBienes, &QPushButton::clicked, this,
        [this] { ui->flxInm->setVisible(!ui->flxInm->isVisible()); });
    connect(ui->flxInm, &QTableWidget::cellClicked, this, &frmDJ_detalle_op::ElegirInmueble);
    // Clicking any tab recomputes the base and then the tax, so the tab opens on figures that
    // match the current boxes.
    connect(ui->SSTab1, &QTabWidget::tabBarClicked, this, [this] {
        CalcularBaseImponible();
        CalcularImpuesto();
    });

    // Leaving a box that the tax depends on recomputes it, from the value as the box shows it.
    for (ctlNumero *caja :
        { ui->nroAdicionales, ui->nroExencionPorc, ui->nroObligAccesoria, ui->nroPagoACuenta })
        connect(caja, &ctlNumero::LostFocus, this, &frmDJ_detalle_op::CalcularImpuesto);
    // The valuation feeds the taxable base, so the base is recomputed before the tax that reads
    // it.
    connect(ui->nroValuacionFiscal, &ctlNumero::LostFocus, this, [this] {
        CalcularBaseImponible();
        CalcularImpuesto();
    });

    // Each action is keyed by its objectName; the toolbar handlers dispatch on that key, never on
    // the visible text.
    auto boton = [](QToolBar *barra, const QString &clave, const QString &texto,
                     const QString &ayuda = QString()) {
        QAction *accion = barra->addAction(texto);
        accion->setObjectName(clave);
        accion->setToolTip(ayuda);
        return accion;
    };
    vcNuevoAccion = boton(ui->tlbBI, QStringLiteral("nuevo"), QStringLiteral("&Nuevo"),
        QStringLiteral("Nuevo valor contractual parcial"));
    vcEditarAccion = boton(ui->tlbBI, QStringLiteral("editar"), QStringLiteral("E&ditar"),
        QStringLiteral("Editar el valor contractual parcial seleccionado"));
    vcBorrarAccion = boton(ui->tlbBI, QStringLiteral("borrar"), QStringLiteral("&Borrar"),
        QStringLiteral("Borrar el valor contractual parcial seleccionado"));
    ui->tlbBI->addSeparator();
    vcGuardarAccion = boton(ui->tlbBI, QStringLiteral("guardar"), QStringLiteral("&Guardar"),
        QStringLiteral("Guardar "));
    vcCancelarAccion = boton(ui->tlbBI, QStringLiteral("cancelar"), QStringLiteral("&Cancelar"));
    // A party is added here through the party editor; parties are removed in the deed editor,
    // where their roles in every operation go with them.
    boton(ui->tlbPartes, QStringLiteral("agregar"), QStringLiteral("A&gregar"));
    // Quitar is created disabled, and tlbPartes_ButtonClick ignores every key but "agregar".
    boton(ui->tlbPartes, QStringLiteral("quitar"), QStringLiteral("&Quitar"))->setEnabled(false);
    connect(
        ui->tlbPartes, &QToolBar::actionTriggered, this, &frmDJ_detalle_op::tlbPartes_ButtonClick);
    connect(ui->tlbBI, &QToolBar::actionTriggered, this, &frmDJ_detalle_op::tlbBI_ButtonClick);

    // activated is emitted only for a choice made by the user, so setting the combo from code, as
    // EditarVC does, does not run cboMoneda_Click.
    connect(ui->cboMoneda, &QComboBox::activated, this, &frmDJ_detalle_op::cboMoneda_Click);
    // Enter in any of these boxes goes through the contractual value's save (TeclaVC); leaving one
    // recomputes the partial value.
    for (ctlNumero *caja : { ui->nroValorContractual, ui->nroPorcIVA, ui->ctlValorCambio }) {
        connect(caja, &ctlNumero::KeyPress, this, &frmDJ_detalle_op::TeclaVC);
        connect(caja, &ctlNumero::LostFocus, this, &frmDJ_detalle_op::CalcularVCParcial);
    }

    connect(ui->flxPartes, &QTableWidget::cellClicked, this, &frmDJ_detalle_op::flxPartes_Click);
    // Leaving a cell closes its editor into that cell; leaving a role cell also recolours the row
    // for the role just chosen. Ignored while ColorearPartes runs, which raises coloreando around
    // its work.
    connect(ui->flxPartes, &QTableWidget::currentCellChanged, this,
        [this](int, int, int filaAnterior, int columnaAnterior) {
            if (coloreando)
                return;
            FinalizarEdicion(columnaAnterior);
            if (columnaAnterior == ColRol && filaAnterior >= 0)
                ColorearPartes(filaAnterior);
        });
    // Focus and keys of the grid and of its two cell editors, the remark box and the role combo,
    // are routed through eventFilter.
    ui->flxPartes->installEventFilter(this);
    ui->txtRolObs->installEventFilter(this);
    ui->cboRoles->installEventFilter(this);

    // Load
    resize(width(), modUtiles::Pixeles(AlturaCompacta));
    // codigoAnterior 0 means there is no earlier code for Cancelar to restore; idInmueble 0 means
    // no estate will be linked when the detail is saved.
    codigoAnterior = 0;
    idInmueble = 0;

    // The legend labels take the grid palette colours that ColorearPartes uses for rows:
    // highlighted text, plain text, and greyed text on the tooltip background.
    const QPalette grilla = ui->flxPartes->palette();
    auto pintar = [](QLabel *etiqueta, const QColor &texto, const QColor &fondo) {
        QPalette p = etiqueta->palette();
        p.setColor(QPalette::WindowText, texto);
        p.setColor(QPalette::Window, fondo);
        etiqueta->setPalette(p);
        etiqueta->setAutoFillBackground(true);
    };
    pintar(ui->lblObligado, grilla.color(QPalette::Highlight), grilla.color(QPalette::Base));
    pintar(ui->lblInformativo, grilla.color(QPalette::Text), grilla.color(QPalette::Base));
    pintar(ui->lblNoParticipaOp, grilla.color(QPalette::Disabled, QPalette::WindowText),
        grilla.color(QPalette::ToolTipBase));

    // Nothing stored yet: GuardarOp inserts a new operation and only then sets Guardado;
    // ConsultarCierre and Cancelar branch on this state.
    estado = SinGuardar;
    HabilitarToolbar(true, false, true, false, false, false);

    // The code is a plain integer without separators, read back with qRound by Codigo.
    ui->ctlCodS->setCantidadDecimales(0);
    ui->ctlCodS->setUseSepMiles(false);
    // Computed or loaded amounts: two decimals, zeroed and not editable by the user.
    for (ctlNumero *caja : { ui->nroHipoteca, ui->nroValuacionFiscal, ui->nroExencionPorc,
             ui->nroMontoExento, ui->nroImpuesto, ui->ctlImpuestoCalculado }) {
        caja->setCantidadDecimales(2);
        caja->setValue(0);
        modUtiles::HabilitarTexto(caja, false);
    }
    for (ctlNumero *caja : { ui->ctlValorCambio, ui->nroTotalVC, ui->nroBaseImponible,
             ui->nroBIParcial, ui->ctlBaseImponiblePesos, ui->nroMoA, ui->ctlImporteMinimo })
        modUtiles::HabilitarTexto(caja, false);
    for (ctlNumero *caja :
        { ui->nroTotalVC, ui->nroBIParcial, ui->nroAdicionales, ui->nroPagoACuenta })
        caja->setValue(0);
    ui->ctlBaseImponiblePesos->setCantidadDecimales(2);
    ui->nroMoA->setCantidadDecimales(4);
    // These computed results may be negative.
    ui->nroImpuesto->setPermiteNegativos(true);
    ui->nroBaseImponible->setPermiteNegativos(true);
    ui->ctlBaseImponiblePesos->setPermiteNegativos(true);
    // nroAux is a scratch box: CargarVC passes each amount through it to get the cell text, and it
    // is carried into and out of the tax computation.
    ui->nroAux->setUseSepMiles(false);

    modUtiles::InicializarGrilla(ui->flxVC, TitulosVC, AnchosVC);
    modUtiles::InicializarGrilla(ui->flxPartes, TitulosPartes, AnchosPartes);
    modUtiles::InicializarGrilla(ui->flxInm, TitulosInm, AnchosInm);
    ui->flxVC->show();
    ui->flxPartes->show();
    ui->flxInm->hide();

    // Currencies load once here; CargarMonedas preselects the one described as PESOS and sets
    // monedaElegida to its code.
    CargarMonedas();
    HabilitarVC(true, false);
    ui->fraBI->setEnabled(false);
    // Starts compact, with the tabs hidden until there is an operation to detail.
    AlturaCompleta(false);
}

frmDJ_detalle_op::~frmDJ_detalle_op() = default;

// ---------------------------------------------------------------------------------------
// The window

void frmDJ_detalle_op::FijarClaves(
    const QString &djNro, qint32 renglon, qint32 dia, const QString &posicion)
{
    // Key boxes that the rest of the window reads; Operacion loads parties, estates and the law
    // from them, so they must be set before it runs.
    ui->txtDJ_nro->setText(djNro);
    ui->txtRenglonDJ->setText(QString::number(renglon));
    ui->txtDia->setText(QString::number(dia));
    ui->txtPosicion->setText(posicion);
}

void frmDJ_detalle_op::Operacion(qint32 op, qint32 id_op)
{
    modo = op;
    idInmueble = 0;
    // Nothing of the operation edited before: its subconcept is looked up again.
    subconcepto.reset();
    // Rebuilds the party and estate grids of this deed row, with no role assigned to any party.
    CargarPartesOperacion(true);
    CargarInmueblesOperacion();

    if (op == Nuevo) {
        setWindowTitle(TituloNuevo);
        ui->fraSSUB->setEnabled(true);
        HabilitarCodigo(true);
        HabilitarToolbar(false, false, true, false, false, true);
        // The code is what the user types first; the key boxes above it are only shown.
        ui->ctlCodS->setFocus();
    } else if (op == Modificar) {
        setWindowTitle(TituloModificar);
        // Tab 1 is enabled beforehand; tab 0 is set by MostrarSegunSubconcepto, which
        // CargarOperacion reaches through CargarSubconcepto.
        ui->SSTab1->setTabEnabled(1, true);
        AlturaCompleta(true);
        CargarOperacion(id_op);
        // After CargarOperacion, whose own party reload would wipe any roles filled earlier.
        CargarRoles();
        HabilitarVC(true, false);
        ui->fraSSUB->setEnabled(true);
        // A stored operation opens for viewing: code and frames locked until cambiar_op or
        // editar_det.
        HabilitarCodigo(false);
        HabilitarMarcos(false);
        HabilitarToolbar(true, true, false, true, false, false);
    }
    // Runs last in both modes; for a stored operation the law found by date replaces the one
    // CargarOperacion took from the subconcept id.
    BuscarLeyAplicada();
}

void frmDJ_detalle_op::HabilitarToolbar(
    bool salir, bool cambiar_op, bool guardar_op, bool editar_det, bool guardar_det, bool cancelar)
{
    // Each flag enables one main toolbar action, in the order of the parameters; every call sets
    // all six.
    ui->salir->setEnabled(salir);
    ui->cambiar_op->setEnabled(cambiar_op);
    ui->guardar_op->setEnabled(guardar_op);
    ui->editar_det->setEnabled(editar_det);
    ui->guardar_det->setEnabled(guardar_det);
    ui->cancelar->setEnabled(cancelar);
}

void frmDJ_detalle_op::LimpiarOperacion()
{
    ui->ctlCodS->ClearText();
    ui->txtSubconcepto->clear();
    ui->nroValuacionFiscal->ClearText();
    ui->chkObligAccesoria->setChecked(false);
    ui->nroObligAccesoria->ClearText();
    ui->cboObligAccesoria_modo->setCurrentIndex(-1);
    ui->txtObligAccesoria_poliza->clear();
    for (ctlNumero *caja :
        { ui->ctlBaseImponiblePesos, ui->nroMoA, ui->nroExencionPorc, ui->ctlImpuestoCalculado,
            ui->ctlImporteMinimo, ui->nroImpuesto, ui->nroBaseImponible })
        caja->ClearText();
    // impuestoNeto has no box of its own but is passed to the tax computation by LeerCajas, so it
    // is reset along with the boxes.
    impuestoNeto = 0;
    // The roles go with the operation; the deed's parties stay listed, ready for new ones.
    CargarPartesOperacion(true);
    ui->txtObs->clear();
}

void frmDJ_detalle_op::HabilitarCodigo(bool habilitado)
{
    modUtiles::HabilitarTexto(ui->ctlCodS, habilitado);
    ui->cmdBuscarSubcon->setEnabled(habilitado);
    // The description box is editable only while the code is.
    ui->txtSubconcepto->setReadOnly(!habilitado);
}

void frmDJ_detalle_op::HabilitarMarcos(bool habilitados)
{
    // Base, tax and party frames are locked or opened together: locked while viewing, open while
    // the detail is edited.
    ui->fraBI->setEnabled(habilitados);
    ui->fraImp->setEnabled(habilitados);
    ui->fraPartes->setEnabled(habilitados);
}

void frmDJ_detalle_op::CargarInmueblesOperacion()
{
    QList<ConsultasOperacion::Inmueble> inmuebles;
    QSqlError error;
    // Estates of the whole deed row, not only those linked to this operation.
    if (!ConsultasOperacion::InmueblesDeRenglon(
            ui->txtDJ_nro->text(), ui->txtRenglonDJ->text().toInt(), inmuebles, error)) {
        Avisar(ErroresBD::Texto(error), windowTitle() + SufijoBuscar);
        return;
    }
    ui->flxInm->hide();
    // Reinitialising empties the grid before rows are added, so reloading never duplicates rows.
    modUtiles::InicializarGrilla(ui->flxInm, TitulosInm, AnchosInm);
    for (const ConsultasOperacion::Inmueble &inmueble : inmuebles) {
        AgregarFila(ui->flxInm, { QString::number(inmueble.id), inmueble.partida });
        PonerImporte(ui->flxInm, ui->flxInm->rowCount() - 1, 2, inmueble.valuacionFiscal);
    }
    // With a single estate only its valuation box is filled; idInmueble is still set by
    // ElegirInmueble alone.
    if (inmuebles.size() == 1)
        ui->nroValuacionFiscal->setValue(inmuebles.constFirst().valuacionFiscal);
}

void frmDJ_detalle_op::ElegirInmueble()
{
    const int fila = ui->flxInm->currentRow();
    if (ui->flxInm->rowCount() == 0 || fila < 0)
        return;
    // Remembered for VincularInmuebles when the detail is saved.
    idInmueble = Celda(ui->flxInm, fila, 0).toInt();
    const QTableWidgetItem *valuacion = ui->flxInm->item(fila, 2);
    // The number kept by PonerImporte, not the formatted text, so the user's separators cannot
    // change what is read.
    ui->nroValuacionFiscal->setValue(valuacion ? valuacion->data(Qt::UserRole).toDouble() : 0.0);
    // The partida is shown as its leading number: a cell "00123-A" gives "Partida 123"; format 'g'
    // with 15 digits prints whole numbers without decimals or an exponent.
    ui->lblValuacionFiscal->setText(QStringLiteral("Inmueble: Partida ")
        + QString::number(NumeroInicial(Celda(ui->flxInm, fila, 1)), 'g', 15)
        + QStringLiteral(" - Val.Fiscal: $"));
    CalcularBaseImponible();
    CalcularImpuesto();
    ui->flxInm->hide();
}

void frmDJ_detalle_op::AlturaCompleta(bool completa)
{
    ui->SSTab1->setVisible(completa);
    QWidget *ventana
        = parentWidget() && qobject_cast<QMdiSubWindow *>(parentWidget()) ? parentWidget() : this;
    const int alto = modUtiles::Pixeles(completa ? AlturaTotal : AlturaCompacta);
    // With the tabs, the height their grids and boxes need to be read, when that is more.
    int necesario = ventana->minimumSizeHint().height();
    if (completa) {
        int preferido = ventana->sizeHint().height();
        // Inside the main window, no taller than its area, so that nothing opens out of sight.
        auto *marco = qobject_cast<QMdiSubWindow *>(ventana);
        if (marco && marco->mdiArea())
            preferido = std::min(preferido, marco->mdiArea()->viewport()->height());
        necesario = std::max(necesario, preferido);
    }
    // The width is kept; the height is never below the fixed height of the mode.
    ventana->resize(ventana->width(), std::max(alto, necesario));
}

frmDJ_detalle *frmDJ_detalle_op::Escritura() const
{
    // The caller when it is a deed editor, otherwise the deed editor Ventanas reports open;
    // callers test the result for null.
    if (auto *escritura = qobject_cast<frmDJ_detalle *>(Llamador()))
        return escritura;
    return Ventanas::Abierta<frmDJ_detalle>();
}

qint32 frmDJ_detalle_op::DiaEscritura() const
{
    // The deed editor's day box, which may have changed since the window was opened; the
    // day shown here when no deed editor is open.
    frmDJ_detalle *escritura = Escritura();
    return escritura ? qRound(escritura->Dia()) : ui->txtDia->text().toInt();
}

// The new party appears in the grid, without a role, when this window is active again.
void frmDJ_detalle_op::tlbPartes_ButtonClick(QAction *boton)
{
    if (boton->objectName() != QLatin1String("agregar"))
        return;
    // Opened for a new party (mode 1, id -1) of this deed row, with this window as its caller.
    frmDJ_detalle_parte *editor = EditorDeEscritura::Abrir<frmDJ_detalle_parte>(
        this, ui->txtDJ_nro->text(), ui->txtRenglonDJ->text(), 1, -1);
    // CUIT in process is allowed only when the current subconcept allows it; with no subconcept it
    // is not.
    editor->mPermitir_CUIT_enTramite = subconcepto && subconcepto->PermitirCUIT_EnTramite();
}

void frmDJ_detalle_op::Form_Activate()
{
    // Parties added meanwhile in the deed editor appear, with their roles kept.
    CargarPartesOperacion(false);
}

bool frmDJ_detalle_op::ConsultarCierre()
{
    // A new operation already stored cannot be closed while its code box is empty or zero.
    if (estado != SinGuardar && modo == Nuevo && ui->ctlCodS->Value() == 0) {
        Avisar(QStringLiteral("Ingrese el codigo de operación"));
        return false;
    }
    // Only a stored operation whose detail is being edited asks before closing; in every other
    // case the window closes without asking.
    if (ui->guardar_det->isEnabled() && estado == Guardado)
        return Dialogos::preguntar(
            QStringLiteral("¿Descartar los cambios?"), windowTitle(), QMessageBox::Yes, this);
    return true;
}

// ---------------------------------------------------------------------------------------
// Law applied and subconcept

void frmDJ_detalle_op::BuscarLeyAplicada()
{
    const QString posicion = ui->txtPosicion->text();
    // Year from the first four characters of the position, month from the two after the fifth, day
    // from the deed; an empty day box gives day 0, an invalid date.
    const QDate fecha(posicion.left(4).toInt(), posicion.mid(5, 2).toInt(), DiaEscritura());

    std::optional<qint16> encontrada;
    QSqlError error;
    // A day that is not a day of the period has no law, as a date before every law.
    if (fecha.isValid() && !ConsultasOperacion::LeyAplicada(fecha, encontrada, error)) {
        Dialogos::mensaje(ErroresBD::NumeroYTexto(error));
        return;
    }
    if (encontrada) {
        ley = *encontrada;
    } else {
        Dialogos::mensaje(QStringLiteral("No se encuentra la ley para la fecha indicada"),
            windowTitle(), QMessageBox::NoIcon, QMessageBox::Ok, QMessageBox::NoButton, this);
        // Law 0 makes CargarSubconcepto return without lookup until a law is found.
        ley = 0;
    }
    ui->lblLeyAplicada->setText(QStringLiteral("Ley aplicada: ") + QString::number(ley));
    modComunes::CargarValorModulo(ley);
    // A stored operation's subconcept is loaded before its law: its minimum is shown again
    // with the module value of this law.
    MostrarImporteMinimo();
}

qint32 frmDJ_detalle_op::Codigo() const
{
    // The typed code rounded to an integer; 0 is rejected by ValidarCodigo.
    return qRound(ui->ctlCodS->Value());
}

void frmDJ_detalle_op::CargarSubconcepto(qint32 codigo)
{
    // An emptied code box clears the operation's boxes and drops the subconcept.
    if (ui->ctlCodS->text().isEmpty()) {
        LimpiarOperacion();
        subconcepto.reset();
        return;
    }
    // Without a law no catalogue key can be built; the boxes are left as they are.
    if (ley == 0)
        return;

    std::optional<QSqlRecord> fila;
    QSqlError error;
    // The catalogue key joins law and code: law 7 and code 42 give 7042, split back with / 1000
    // and % 1000 by CargarOperacion and SeleccionarSubconcepto.
    if (!ConsultasOperacion::Subconcepto(ley * 1000 + codigo, fila, error)) {
        Dialogos::mensaje(QStringLiteral("Error ") + ErroresBD::Numero(error) + QStringLiteral(". ")
            + ErroresBD::Texto(error));
        return;
    }

    // A rejected code clears the operation and leaves the focus on the code for another try.
    auto rechazar = [this](const QString &texto) {
        Avisar(texto);
        LimpiarOperacion();
        subconcepto.reset();
        ui->ctlCodS->setFocus();
    };
    const QString codigoTexto = QString::number(codigo);
    if (!fila) {
        rechazar(QStringLiteral("El subconcepto ") + codigoTexto
            + QStringLiteral(" no se encuentra en la ley ") + QLatin1Char(' ')
            + QString::number(ley));
    } else if (const QVariant usos = fila->value(QStringLiteral("SSUB_USOS"));
               usos.isNull() || (usos.toInt() & 2) == 0) {
        // Reached when SSUB_USOS is null or lacks the bit of value 2.
        rechazar(QStringLiteral("El subconcepto ") + codigoTexto
            + QStringLiteral(" no se encuentra habilitado para el módulo para escribanos"));
    } else {
        // Each lookup starts from a new record: nothing of the previous subconcept stays.
        const qint32 anterior = subconcepto ? subconcepto->IdSubconcepto() : 0;
        auto sub = std::make_shared<clsSubconcepto>();
        LectorColumnas f(*fila);
        QString errorRoles;
        // A failure to read the roles is reported, but the record is still filled and used.
        if (!sub->setIdSubconcepto(f.Entero(QStringLiteral("SSUB_ID_CONLEY")), &errorRoles))
            Dialogos::mensaje(errorRoles);
        sub->setDescripcion(f.Texto(QStringLiteral("SSUB_DESCRIPCION")));
        ui->txtSubconcepto->setText(sub->Descripcion());
        sub->setTipoCalculo(f.Texto(QStringLiteral("STIC_DESCRIPCION")));
        if (!fila->isNull(QStringLiteral("SSUB_MODULOSMIN")))
            (void)sub->setModulosMinimo(f.Entero(QStringLiteral("SSUB_MODULOSMIN")));
        sub->setLeyVigencia(
            modUtiles::QuitarComillasDobles(f.Texto(QStringLiteral("SSUB_LEYVIGENCIA"))));
        sub->setFechaVigencia(fila->value(QStringLiteral("SSUB_FECHAVIGENCIA")).toDate());
        sub->setRequiereBaseImponible(f.Booleano(QStringLiteral("SSUB_REQUIERE_BASEIMPONIBLE")));
        sub->setRequiereValuacionFiscal(f.Booleano(QStringLiteral("SSUB_VALUACION_FISCAL")));
        // The valuation box is zeroed unless the subconcept both requires a valuation and has a
        // percentage for it.
        if (sub->RequiereValuacionFiscal()
            && !fila->isNull(QStringLiteral("SSUB_PORC_VALUACION_FISCAL")))
            sub->setPorcentajeValuacionFiscal(
                f.Doble(QStringLiteral("SSUB_PORC_VALUACION_FISCAL")));
        else
            ui->nroValuacionFiscal->setValue(0);
        sub->setNombreValuacionFiscal(modUtiles::QuitarComillasDobles(
            f.Texto(QStringLiteral("SSUB_VALUACION_FISCAL_NOMBRE"))));
        sub->setExencion(f.Booleano(QStringLiteral("SSUB_EXENCION")));
        // The box takes the subconcept's exemption percentage only when one exists; otherwise it
        // keeps its value.
        if (sub->Exencion() && !fila->isNull(QStringLiteral("SSUB_EXENCION_PORC"))) {
            sub->setExencionPorc(f.Doble(QStringLiteral("SSUB_EXENCION_PORC")));
            ui->nroExencionPorc->setValue(sub->ExencionPorc());
        }
        sub->setPermitePagoACuenta(f.Booleano(QStringLiteral("SSUB_PAGOACUENTA")));
        if (sub->PermitePagoACuenta() && !fila->isNull(QStringLiteral("SSUB_PAGOACUENTA_PORC")))
            sub->setPorcentajePagoACuenta(f.Doble(QStringLiteral("SSUB_PAGOACUENTA_PORC")));
        sub->setRequiereValorContractual(f.Booleano(QStringLiteral("SSUB_VALOR_CONTRACTUAL")));
        // A null denomination falls back to the generic label; MostrarSegunSubconcepto reuses this
        // text for the partial and total labels when no currency is required.
        ui->lblValorContractual->setText(fila->isNull(QStringLiteral("SSUB_DENOM_VCONTRACTUAL"))
                ? QStringLiteral("Valor contractual")
                : modUtiles::QuitarComillasDobles(
                    f.Texto(QStringLiteral("SSUB_DENOM_VCONTRACTUAL"))));
        ui->lblValorContractual->setWordWrap(true);
        sub->setUTiempoVContractual(f.Booleano(QStringLiteral("SSUB_UT_VCONTRACTUAL")));
        if (!fila->isNull(QStringLiteral("SSUB_PORC_VCONTRACTUAL")))
            sub->setPorcentajeValorContractual(f.Doble(QStringLiteral("SSUB_PORC_VCONTRACTUAL")));
        if (!fila->isNull(QStringLiteral("SSUB_PERIODO_BI")))
            sub->setPeriodoBI(f.Doble(QStringLiteral("SSUB_PERIODO_BI")));
        sub->setObligAccesoria(f.Booleano(QStringLiteral("SSUB_OBLIG_ACCESORIA")));
        sub->setObligAccesoria_ModoDef(
            f.Texto(QStringLiteral("SSUB_OBLIG_ACCESORIA_MODO_DEFAULT")));
        if (!fila->isNull(QStringLiteral("SSUB_OBLIG_ACCESORIA_PORC")))
            sub->setObligAccesoria_Porc(f.Doble(QStringLiteral("SSUB_OBLIG_ACCESORIA_PORC")));
        // Reset first so a null sum gives mask 0, which marks every mode as not admitted in
        // LlenarCombo.
        sub->setObligAccesoria_suma(0);
        if (!fila->isNull(QStringLiteral("SSUB_OBLIG_ACCESORIA_SUMA")))
            sub->setObligAccesoria_suma(f.Entero(QStringLiteral("SSUB_OBLIG_ACCESORIA_SUMA")));
        // The modes are listed with the sum used as a bit mask of admitted mode ids.
        LlenarCombo(ui->cboObligAccesoria_modo, QStringLiteral("GLB_TB_TIPOS_OBLIG_ACCESORIAS"),
            QStringLiteral("GTOA_ID"), QStringLiteral("GTOA_DESCRIPCION"),
            sub->ObligAccesoria_suma());
        sub->setPermitirCUIT_EnTramite(f.Booleano(QStringLiteral("SSUB_CUIT_EN_TRAMITE")));
        sub->setRequiereHipoteca(f.Booleano(QStringLiteral("SSUB_HIPOTECA")));
        sub->setObservaciones(f.Texto(QStringLiteral("SSUB_OBSERVACIONES")));
        if (!fila->isNull(QStringLiteral("SCBI_ID")))
            sub->setIdTipoCalculoBI(f.Entero(QStringLiteral("SCBI_ID")));
        sub->setRequiereMoneda(f.Booleano(QStringLiteral("SSUB_REQUIERE_MONEDA")));
        // Published only when fully filled; ColorearPartes, the tax computation and the
        // validations all read this shared record.
        subconcepto = sub;

        // The modules or rate of another subconcept never count for this one: the ranged
        // types look theirs up again, and a scale starts without modules.
        if (subconcepto->IdSubconcepto() != anterior) {
            ui->nroMoA->ClearText();
            impuestoNeto = 0;
        }
        MostrarImporteMinimo();

        // The role list is rebuilt for this subconcept; the first item, "(ninguno)" with id 0,
        // leaves a party without a role, as tieneRol treats 0 as none.
        ui->cboRoles->hide();
        ui->cboRoles->clear();
        ui->cboRoles->addItem(QStringLiteral("(ninguno)"), 0);
        for (const auto &rol : *subconcepto->Roles())
            ui->cboRoles->addItem(rol->Descripcion(), rol->IdRol());

        MostrarSegunSubconcepto();
    }
    // A rejected code has been cleared by LimpiarOperacion, so it leaves the base frame disabled
    // too.
    ui->fraBI->setEnabled(ui->ctlCodS->Value() > 0);
}

void frmDJ_detalle_op::MostrarImporteMinimo()
{
    // ModulosMinimo -1 means no minimum; label and box are then hidden.
    const bool conMinimo = subconcepto && subconcepto->ModulosMinimo() != -1;
    ui->lblImporteMinimo->setVisible(conMinimo);
    ui->ctlImporteMinimo->setVisible(conMinimo);
    if (!conMinimo)
        return;
    // Minimum = modules × module value: 3 modules at a module value of 250 show 750.
    ui->ctlImporteMinimo->setValue(subconcepto->ModulosMinimo() * modGlobales::gValorModulo);
    ui->lblImporteMinimo->setText(QStringLiteral("Importe mínimo de sellado:  ")
        + QString::number(subconcepto->ModulosMinimo()) + QStringLiteral(" MÓDULOS -  $"));
}

void frmDJ_detalle_op::LlenarCombo(QComboBox *combo, const QString &tabla, const QString &columnaId,
    const QString &columnaDescripcion, qint32 mascara)
{
    QList<ConsultasOperacion::Item> items;
    QSqlError error;
    if (!ConsultasOperacion::ItemsDeTabla(tabla, columnaId, columnaDescripcion, items, error)) {
        Dialogos::mensaje(ErroresBD::Mensaje(error));
        return;
    }
    combo->clear();
    // Each item reads "07 - description" and carries data 1 when the id shares a bit with the
    // mask: mask 5 admits ids 1 and 4, not 2. LeerCajas counts only data 1 as admitted.
    for (const ConsultasOperacion::Item &item : items)
        combo->addItem(
            QStringLiteral("%1 - %2").arg(item.id, 2, 10, QLatin1Char('0')).arg(item.descripcion),
            (mascara & item.id) != 0 ? 1 : 0);
    // No mode is preselected; CargarOperacion picks the stored one by its two leading digits.
    combo->setCurrentIndex(-1);
}

void frmDJ_detalle_op::MostrarSegunSubconcepto()
{
    if (!subconcepto)
        return;
    const clsSubconcepto &s = *subconcepto;
    // Each base-related box needs both its own flag and a required base; without a base, tab 0 is
    // disabled and tab 1 is shown instead.
    const bool rbi = s.RequiereBaseImponible();
    ui->SSTab1->setTabEnabled(0, rbi);
    modUtiles::HabilitarTexto(ui->nroHipoteca, s.RequiereHipoteca() && rbi);
    ui->fraHip->setVisible(s.RequiereHipoteca() && rbi);
    ui->fraVF->setVisible(s.RequiereValuacionFiscal() && rbi);
    modUtiles::HabilitarTexto(ui->nroValuacionFiscal, s.RequiereValuacionFiscal() && rbi);
    ui->cmdBienes->setEnabled(s.RequiereValuacionFiscal() && rbi);
    modUtiles::HabilitarTexto(ui->nroValorContractual, s.RequiereValorContractual() && rbi);
    ui->cboMoneda->setEnabled(s.RequiereValorContractual() && rbi);
    modUtiles::HabilitarTexto(ui->nroPorcIVA, s.RequiereValorContractual() && rbi);
    // Exchange, currency and VAT controls are visible only for subconcepts that require a
    // currency.
    for (QWidget *control : std::initializer_list<QWidget *> { ui->ctlValorCambio,
             ui->lblValorCambio, ui->cboMoneda, ui->nroPorcIVA, ui->lblPorcIVA })
        control->setVisible(s.RequiereMoneda());
    ui->lblBaseImponibleParcial->setText(s.RequiereMoneda()
            ? QStringLiteral("Valor Contractual Parcial $")
            : ui->lblValorContractual->text());
    ui->lblTotalVC->setText(s.RequiereMoneda() ? QStringLiteral("Valor Contractual Total  $")
                                               : ui->lblValorContractual->text());
    const QString base = s.RequiereMoneda() ? QStringLiteral("Base Imponible $")
                                            : QStringLiteral("Base Imponible");
    ui->lblBaseImponible->setText(base);
    ui->lblBaseImponiblePesos->setText(base);
    modUtiles::HabilitarTexto(ui->nroPagoACuenta, s.PermitePagoACuenta());
    // A subconcept without payment on account forces that amount to 0, so the tax computation
    // reads nothing there.
    if (!s.PermitePagoACuenta())
        ui->nroPagoACuenta->setValue(0);
    if (!rbi)
        ui->SSTab1->setCurrentIndex(1);
}

bool frmDJ_detalle_op::VerificarCambioSubconcepto()
{
    // Compared before reloading: true only when a subconcept was loaded and the law with the typed
    // code names another one; the reload and the tax run either way.
    bool cambio = false;
    if (subconcepto)
        cambio = subconcepto->IdSubconcepto() != ley * 1000 + Codigo();
    CargarSubconcepto(Codigo());
    CalcularImpuesto();
    return cambio;
}

void frmDJ_detalle_op::HabilitarCambioSubconcepto()
{
    modUtiles::HabilitarTexto(ui->ctlCodS, true);
    ui->cmdBuscarSubcon->setEnabled(true);
    ui->ctlCodS->setFocus();
}

void frmDJ_detalle_op::ctlCodS_KeyPress(qint16 &KeyAscii)
{
    // Only Enter on an enabled code box acts; a changed code leaves only saving or cancelling the
    // change on the main toolbar.
    if (KeyAscii != 13 || !ui->ctlCodS->Enabled())
        return;
    if (VerificarCambioSubconcepto())
        HabilitarToolbar(false, false, true, false, false, true);
}

void frmDJ_detalle_op::SeleccionarSubconcepto(qint32 id_sub)
{
    // Takes a full catalogue id and keeps its code: 7042 sets 42 under the current law.
    ui->ctlCodS->setValue(id_sub % 1000);
    VerificarCambioSubconcepto();
}

void frmDJ_detalle_op::cmdBuscarSubcon_Click()
{
    // The search window gets this window as caller and the current law.
    auto *buscador = Ventanas::Instancia<frmSubconceptos>();
    buscador->setLlamador(this);
    buscador->mintNroley = ley;
    buscador->setTxtLey(QString::number(ley));
    Ventanas::Mostrar(buscador);
}

void frmDJ_detalle_op::cmdDetallesSSUB_Click()
{
    if (!subconcepto)
        return;
    // A window of its own beside the main window, so it can stay in sight while the
    // operation is worked on.
    auto *detalle = Ventanas::Instancia<frmDetalleSSUB>(false);
    detalle->Mostrar(*subconcepto);
    Ventanas::Mostrar(detalle);
}

// ---------------------------------------------------------------------------------------
// Tax

CalculoImpuesto::Cajas frmDJ_detalle_op::LeerCajas() const
{
    CalculoImpuesto::Cajas c;
    c.totalVC = ui->nroTotalVC->Value();
    c.valuacionFiscal = ui->nroValuacionFiscal->Value();
    c.hipoteca = ui->nroHipoteca->Value();
    c.obligacion.marcada = ui->chkObligAccesoria->isChecked();
    // A mode counts as admitted only when one is chosen and its data is 1 from LlenarCombo's mask.
    c.obligacion.modoAdmitido = ui->cboObligAccesoria_modo->currentIndex() >= 0
        && ui->cboObligAccesoria_modo->currentData().toInt() == 1;
    c.obligacion.fijo = ui->optObligAccesoria_fijo->isChecked();
    c.obligacion.porcentaje = ui->optObligAccesoria_porc->isChecked();
    c.obligacion.valor = ui->nroObligAccesoria->Value();
    c.baseImponible = ui->nroBaseImponible->Value();
    c.baseImponiblePesos = ui->ctlBaseImponiblePesos->Value();
    c.aux = ui->nroAux->Value();
    // An empty modules or rate box stays unset instead of 0, so the computation can tell none from
    // zero.
    if (!ui->nroMoA->toString().isEmpty())
        c.modulosAlicuota = ui->nroMoA->Value();
    c.etiquetaMoA = ui->lblMoA->text();
    c.impuestoCalculado = ui->ctlImpuestoCalculado->Value();
    c.exencionPorc = ui->nroExencionPorc->Value();
    c.montoExento = ui->nroMontoExento->Value();
    c.pagoACuenta = ui->nroPagoACuenta->Value();
    c.adicionales = ui->nroAdicionales->Value();
    c.impuesto = ui->nroImpuesto->Value();
    // impuestoNeto travels with the boxes and comes back through EscribirCajas.
    c.impuestoNeto = impuestoNeto;
    return c;
}

void frmDJ_detalle_op::EscribirCajas(const CalculoImpuesto::Cajas &c)
{
    // Only results are written back; inputs such as the contractual total, the valuation, the
    // mortgage and the payments stay as the user typed them.
    ui->nroBaseImponible->setValue(c.baseImponible);
    ui->ctlBaseImponiblePesos->setValue(c.baseImponiblePesos);
    ui->nroAux->setValue(c.aux);
    // Left as it is when the computation gives no modules or rate.
    if (c.modulosAlicuota)
        ui->nroMoA->setValue(*c.modulosAlicuota);
    ui->lblMoA->setText(c.etiquetaMoA);
    ui->ctlImpuestoCalculado->setValue(c.impuestoCalculado);
    ui->nroExencionPorc->setValue(c.exencionPorc);
    ui->nroMontoExento->setValue(c.montoExento);
    ui->nroImpuesto->setValue(c.impuesto);
    impuestoNeto = c.impuestoNeto;
}

QList<CalculoImpuesto::Parte> frmDJ_detalle_op::Partes() const
{
    // Role description and exemption text of each party row, in grid order, as the tax computation
    // reads them.
    QList<CalculoImpuesto::Parte> partes;
    for (int fila = 0; fila < ui->flxPartes->rowCount(); ++fila)
        partes << CalculoImpuesto::Parte { Celda(ui->flxPartes, fila, ColRol),
            Celda(ui->flxPartes, fila, ColExencion) };
    return partes;
}

void frmDJ_detalle_op::MostrarMensajes(const CalculoImpuesto::Resultado &resultado)
{
    // Messages are shown in order before the focus moves to modules or rate, when the computation
    // asks for it.
    for (const CalculoImpuesto::Mensaje &m : resultado.mensajes)
        Avisar(m.texto, m.titulo, m.icono);
    if (resultado.focoEnModulosAlicuota)
        ui->nroMoA->setFocus();
}

void frmDJ_detalle_op::CalcularBaseImponible()
{
    // The code "PES" fixes the exchange at 1, even before there is a subconcept.
    if (monedaElegida == QLatin1String("PES"))
        ui->ctlValorCambio->setValue(1);
    if (!subconcepto)
        return;
    const CalculoImpuesto::Subconcepto datos = CalculoImpuesto::DatosDe(*subconcepto);
    CalculoImpuesto::Cajas cajas = LeerCajas();
    CalculoImpuesto::Resultado resultado;
    // Only the two base boxes are taken from the result.
    CalculoImpuesto::CalcularBaseImponible(&datos, cajas, resultado);
    ui->nroBaseImponible->setValue(cajas.baseImponible);
    ui->ctlBaseImponiblePesos->setValue(cajas.baseImponiblePesos);
    MostrarMensajes(resultado);
}

void frmDJ_detalle_op::CalcularImpuesto()
{
    std::optional<CalculoImpuesto::Subconcepto> datos;
    // Without a subconcept the computation still runs, given no subconcept data.
    if (subconcepto)
        datos = CalculoImpuesto::DatosDe(*subconcepto);
    CalculoImpuesto::Cajas cajas = LeerCajas();
    const CalculoImpuesto::Parametros parametros { modGlobales::gValorModulo,
        modGlobales::gModoImporteMinimo, modGlobales::gModoImporteFijo };
    // A function-local static: the ranges are read from the database on the first call only and
    // shared by every later call and window.
    static const CalculoImpuesto::Rangos rangos = CalculoImpuesto::RangosDeLaBase();
    const CalculoImpuesto::Resultado resultado
        = CalculoImpuesto::CalcularImpuesto(datos ? &*datos : nullptr, Partes(), parametros, rangos,
            cajas, FormatoNumero::DelUsuario());
    EscribirCajas(cajas);
    MostrarMensajes(resultado);
}

// ---------------------------------------------------------------------------------------
// Contractual values

ConsultasOperacion::Clave frmDJ_detalle_op::ClaveOperacion() const
{
    // Declaration number, row and operation number; the operation number reads as 0 until
    // GuardarOp has stored a new operation.
    return { ui->txtDJ_nro->text(), ui->txtRenglonDJ->text().toInt(),
        ui->txtNroOP->text().toInt() };
}

void frmDJ_detalle_op::CargarMonedas()
{
    QList<ConsultasOperacion::Moneda> monedas;
    QSqlError error;
    if (!ConsultasOperacion::Monedas(monedas, error)) {
        Dialogos::mensaje(ErroresBD::Mensaje(error));
        return;
    }
    ui->cboMoneda->clear();
    int pesos = -1;
    for (const ConsultasOperacion::Moneda &moneda : monedas) {
        // Description padded or cut to 50 characters, then the code, so the code always starts at
        // position 50 and is cut with mid(50, 3) by EditarVC and cboMoneda_Click.
        ui->cboMoneda->addItem(
            moneda.descripcion.leftJustified(AnchoDescripcionMoneda, QLatin1Char(' '), true)
            + moneda.id);
        if (moneda.descripcion == DescripcionPesos) {
            pesos = ui->cboMoneda->count() - 1;
            monedaElegida = moneda.id;
        }
    }
    // -1 when no currency is described as PESOS, leaving none chosen and monedaElegida as it was.
    ui->cboMoneda->setCurrentIndex(pesos);
}

void frmDJ_detalle_op::CargarVC()
{
    // Contractual values belong to a stored operation; nothing is read before it has a number.
    if (ui->txtNroOP->text().isEmpty())
        return;
    QList<ConsultasOperacion::ValorContractual> valores;
    QSqlError error;
    const bool leidos = ConsultasOperacion::ValoresContractuales(ClaveOperacion(), valores, error);
    if (!leidos) {
        Avisar(ErroresBD::Texto(error));
        return;
    }
    ui->flxVC->hide();
    modUtiles::InicializarGrilla(ui->flxVC, TitulosVC, AnchosVC);
    double total = 0;
    for (const ConsultasOperacion::ValorContractual &valor : valores) {
        // nroAux formats the amount the way the boxes do; its text goes into the cell.
        ui->nroAux->setValue(valor.monto);
        AgregarFila(ui->flxVC, { QString::number(valor.id), ui->nroAux->toString(), valor.moneda });
        PonerImporte(ui->flxVC, ui->flxVC->rowCount() - 1, 3, valor.total);
        // The sum of the row totals becomes the contractual total that the tax reads: totals 1000
        // and 250.5 give 1250.5.
        total += valor.total;
    }
    // No row is current after a reload, so editing or deleting needs a fresh pick.
    ui->flxVC->setCurrentCell(-1, -1);
    ui->flxVC->show();
    ui->nroTotalVC->setValue(total);
}

void frmDJ_detalle_op::BloquearCambio(bool pesos)
{
    // Pesos: exchange fixed at 1 and locked; any other currency: exchange emptied and opened for
    // the user.
    if (pesos)
        ui->ctlValorCambio->setValue(1);
    else
        ui->ctlValorCambio->ClearText();
    modUtiles::HabilitarTexto(ui->ctlValorCambio, !pesos);
}

void frmDJ_detalle_op::LimpiarVC()
{
    ui->nroValorContractual->ClearText();
    BloquearCambio(ui->cboMoneda->currentText().left(10).trimmed() == DescripcionPesos);
    ui->nroPorcIVA->setValue(0);
    ui->nroBIParcial->setValue(0);
}

void frmDJ_detalle_op::HabilitarVC(bool a, bool b)
{
    // a opens "new", and edit and delete only when the grid has rows; b opens saving and
    // cancelling of the value being edited.
    const bool hayValores = ui->flxVC->rowCount() > 0;
    vcNuevoAccion->setEnabled(a);
    vcEditarAccion->setEnabled(a && hayValores);
    vcBorrarAccion->setEnabled(a && hayValores);
    vcGuardarAccion->setEnabled(b);
    vcCancelarAccion->setEnabled(b);
}

void frmDJ_detalle_op::CalcularVCParcial()
{
    const bool pesos = monedaElegida == QLatin1String("PES");
    if (pesos)
        ui->ctlValorCambio->setValue(1);
    if (!subconcepto)
        return;
    const double p = subconcepto->PorcentajeValorContractual();
    // Partial = value × percentage, × exchange for other currencies, then VAT added: 1000 at
    // percentage 0.5 and exchange 2 gives 1000, and with 10% VAT 1100.
    double parcial = pesos ? ui->nroValorContractual->Value() * p
                           : ui->nroValorContractual->Value() * p * ui->ctlValorCambio->Value();
    const double iva = ui->nroPorcIVA->Value();
    // A zero or negative VAT leaves the partial unchanged.
    if (iva > 0)
        parcial = (iva / 100 + 1) * parcial;
    ui->nroBIParcial->setValue(parcial);
}

bool frmDJ_detalle_op::ValidarVC()
{
    if (!subconcepto || !subconcepto->RequiereValorContractual())
        return true;
    // Tab 0 and the field get the focus only when a field is given; callers pass null for a hidden
    // or locked field.
    auto fallar = [this](const QString &texto, QWidget *campo) {
        Avisar(texto);
        if (campo) {
            ui->SSTab1->setCurrentIndex(0);
            campo->setFocus();
        }
        return false;
    };
    if (ui->nroValorContractual->Value() == 0)
        return fallar(QStringLiteral("Ingrese el valor contractual"), ui->nroValorContractual);
    if (ui->cboMoneda->currentIndex() < 0)
        return fallar(QStringLiteral("Ingrese la moneda del valor contractual"),
            ui->cboMoneda->isVisibleTo(this) ? ui->cboMoneda : nullptr);
    if (ui->ctlValorCambio->Value() == 0)
        return fallar(QStringLiteral("Ingrese el valor de cambio para la moneda seleccionada"),
            ui->ctlValorCambio->Enabled() ? ui->ctlValorCambio : nullptr);
    return true;
}

void frmDJ_detalle_op::EditarVC(qint32 id)
{
    if (ui->txtNroOP->text().isEmpty())
        return;
    std::optional<QSqlRecord> fila;
    QSqlError error;
    if (!ConsultasOperacion::LeerValorContractual(ClaveOperacion(), id, fila, error)) {
        Avisar(ErroresBD::Texto(error));
        return;
    }
    if (!fila)
        return;
    // The currency is found by the code at position 50 of each item; a null or unknown code leaves
    // none chosen and monedaElegida empty.
    ui->cboMoneda->setCurrentIndex(-1);
    const QVariant codigo = fila->value(QStringLiteral("GMON_ID"));
    if (!codigo.isNull()) {
        for (int i = 0; i < ui->cboMoneda->count(); ++i)
            if (ui->cboMoneda->itemText(i).mid(AnchoDescripcionMoneda, 3) == codigo.toString()) {
                ui->cboMoneda->setCurrentIndex(i);
                break;
            }
    }
    monedaElegida = ui->cboMoneda->currentIndex() < 0
        ? QString()
        : ui->cboMoneda->currentText().mid(AnchoDescripcionMoneda, 3);
    ui->ctlValorCambio->setValue(fila->value(QStringLiteral("SVCI_VALORCAMBIO")).toDouble());
    ui->nroValorContractual->setValue(
        fila->value(QStringLiteral("SVCI_VALOR_CONTRACTUAL")).toDouble());
    ui->nroPorcIVA->setValue(fila->value(QStringLiteral("SVCI_PORC_IVA")).toDouble());
    // The stored total is shown as read; saving recomputes it with CalcularVCParcial first.
    ui->nroBIParcial->setValue(fila->value(QStringLiteral("SVCI_TOTAL")).toDouble());
}

bool frmDJ_detalle_op::ModificarVC()
{
    // Updates value vcEditado of this operation from the boxes; a database error is shown and
    // gives false.
    int filas = 0;
    QSqlError error;
    if (!ConsultasOperacion::ModificarValorContractual(ClaveOperacion(), vcEditado,
            ui->nroValorContractual->Value(), ui->nroPorcIVA->Value(), monedaElegida,
            ui->ctlValorCambio->Value(), ui->nroBIParcial->Value(), filas, error)) {
        Avisar(ErroresBD::Texto(error));
        return false;
    }
    return true;
}

void frmDJ_detalle_op::BorrarVC()
{
    const int fila = ui->flxVC->currentRow();
    int filas = 0;
    QSqlError error;
    // One message covers all three failures: no current row, a failed query, or no row deleted.
    const bool borrado = fila >= 0
        && ConsultasOperacion::BorrarValorContractual(
            ClaveOperacion(), Celda(ui->flxVC, fila, 0).toInt(), filas, error)
        && filas > 0;
    if (!borrado)
        Dialogos::mensaje(QStringLiteral("No se pudo borrar el valor contractual seleccionado"),
            QStringLiteral("Borrar valor contractual"), QMessageBox::Information, QMessageBox::Ok,
            QMessageBox::NoButton, this);
}

void frmDJ_detalle_op::tlbBI_ButtonClick(QAction *boton)
{
    const QString clave = boton->objectName();
    if (clave == QLatin1String("nuevo")) {
        // vcNuevo tells "guardar" to insert rather than update.
        vcNuevo = true;
        ui->fraBI->setEnabled(true);
        LimpiarVC();
        ui->fraEditarVC->show();
        if (ui->nroValorContractual->Enabled())
            ui->nroValorContractual->setFocus();
        HabilitarVC(false, true);
        // Every main action stays disabled until the value is saved or cancelled.
        HabilitarToolbar(false, false, false, false, false, false);
    } else if (clave == QLatin1String("editar")) {
        const int fila = ui->flxVC->currentRow();
        if (fila < 0)
            return;
        vcNuevo = false;
        // The id in column 0 is kept in vcEditado for ModificarVC.
        vcEditado = Celda(ui->flxVC, fila, 0).toInt();
        EditarVC(vcEditado);
        ui->fraEditarVC->show();
        if (ui->nroValorContractual->Enabled())
            ui->nroValorContractual->setFocus();
        HabilitarVC(false, true);
        HabilitarToolbar(false, false, false, false, false, false);
    } else if (clave == QLatin1String("guardar")) {
        // Values are keyed by the operation number, so none can be saved before the operation is
        // stored.
        if (ui->txtNroOP->text().isEmpty())
            return;
        // The partial is recomputed from the boxes before validation and storing, not taken from
        // what was shown.
        CalcularVCParcial();
        if (!ValidarVC())
            return;
        bool guardado = false;
        if (vcNuevo) {
            qint32 id = 0;
            const ConsultasOperacion::Clave c = ClaveOperacion();
            guardado = modABM_dj::AltaValorContractual(c.djNro, c.renglon, c.operacion, id,
                ui->nroValorContractual->Value(), ui->nroPorcIVA->Value(), monedaElegida,
                ui->ctlValorCambio->Value(), ui->nroBIParcial->Value(), true);
        } else {
            guardado = ModificarVC();
        }
        // What could not be stored stays in the editor, to be saved again or cancelled.
        if (!guardado)
            return;
        // The grid and total are reloaded first, then the tax that reads the total.
        CargarVC();
        CalcularImpuesto();
        vcNuevo = true;
        ui->fraEditarVC->hide();
        HabilitarVC(true, false);
        // Back to saving or cancelling the detail, the state EditarDetalle sets.
        HabilitarToolbar(false, false, false, false, true, true);
    } else if (clave == QLatin1String("cancelar")) {
        LimpiarVC();
        ui->fraEditarVC->hide();
        HabilitarVC(true, false);
        HabilitarToolbar(false, false, false, false, true, true);
    } else if (clave == QLatin1String("borrar")) {
        if (!Dialogos::preguntar(
                QStringLiteral("Esta seguro que desea borrar el valor contractual seleccionado?"),
                QStringLiteral("Borrar valor contractual"), QMessageBox::Yes, this))
            return;
        BorrarVC();
        CargarVC();
        CalcularImpuesto();
        HabilitarVC(true, false);
        // After a deletion only cancelling is open on the main toolbar.
        HabilitarToolbar(false, false, false, false, false, true);
    }
}

void frmDJ_detalle_op::cboMoneda_Click()
{
    const QString item = ui->cboMoneda->currentText();
    // The code at position 50 becomes monedaElegida; the description decides whether the exchange
    // is locked at 1, and the partial is recomputed.
    monedaElegida = item.mid(AnchoDescripcionMoneda, 3);
    BloquearCambio(item.left(10).trimmed() == DescripcionPesos);
    if (ui->ctlValorCambio->Enabled())
        ui->ctlValorCambio->setFocus();
    CalcularVCParcial();
}

void frmDJ_detalle_op::TeclaVC(qint16 &KeyAscii)
{
    // Enter in the value, VAT or exchange box runs the same path as the "guardar" action.
    if (KeyAscii == 13)
        tlbBI_ButtonClick(vcGuardarAccion);
}

// ---------------------------------------------------------------------------------------
// Roles of the parties

bool frmDJ_detalle_op::tieneRol(int fila) const
{
    // An empty role id, or "0" from "(ninguno)" or from DepurarRolesPartes, means no role.
    const QString id = Celda(ui->flxPartes, fila, ColIdRol);
    return !id.isEmpty() && id != QLatin1String("0");
}

void frmDJ_detalle_op::CargarPartesOperacion(bool recargar)
{
    QList<QSqlRecord> partes;
    QSqlError error;
    if (!ConsultasOperacion::PartesDeRenglon(
            ui->txtDJ_nro->text(), ui->txtRenglonDJ->text().toInt(), partes, error)) {
        Avisar(ErroresBD::Texto(error), windowTitle() + SufijoBuscar);
        return;
    }
    ui->flxPartes->show();
    // recargar true rebuilds the grid, losing roles and remarks; false keeps the rows and only
    // appends parties whose id is not listed yet.
    if (recargar)
        modUtiles::InicializarGrilla(ui->flxPartes, TitulosPartes, AnchosPartes);
    const QString decimal = FormatoNumero::DelUsuario().decimal;
    for (const QSqlRecord &parte : partes) {
        const QString id = parte.value(QStringLiteral("SPIN_ID")).toString();
        if (!recargar) {
            bool esta = false;
            for (int f = 0; f < ui->flxPartes->rowCount() && !esta; ++f)
                esta = Celda(ui->flxPartes, f, ColIdParte) == id;
            if (esta)
                continue;
        }
        const QString tipo = parte.value(QStringLiteral("GTDC_DESCRIPCION")).toString();
        QString documento;
        // For CUIT or CUIL, in any letter case, the document is the CUIT's digits, or "En trámite"
        // when flagged; other types show the document number.
        if (tipo.toUpper() == QLatin1String("CUIT") || tipo.toUpper() == QLatin1String("CUIL"))
            documento = parte.value(QStringLiteral("SPIN_CUIT_EN_TRAMITE")).toInt() != 0
                ? QStringLiteral("En trámite")
                : ConsultasDJ::Digitos(parte.value(QStringLiteral("SPIN_CUIT")));
        else
            documento = parte.value(QStringLiteral("SPIN_NRODOC")).toString();
        const QVariant exento = parte.value(QStringLiteral("SPIN_PORCEXENTO"));
        // Role id, role and remark start empty; the exemption uses the user's decimal separator
        // and is empty when null.
        AgregarFila(ui->flxPartes,
            { id, tipo, documento, parte.value(QStringLiteral("SPIN_RSOCIAL")).toString(),
                QString(), QString(), QString(),
                exento.isNull() ? QString()
                                : FormatoNumero::TextoDeDouble(exento.toDouble(), decimal) });
        const int fila = ui->flxPartes->rowCount() - 1;
        ColorearPartes(fila);
        // Rows are as tall as the role combo, which is laid over the cell while editing.
        ui->flxPartes->setRowHeight(fila, ui->cboRoles->sizeHint().height());
    }
    ui->flxPartes->show();
}

void frmDJ_detalle_op::CargarRoles()
{
    // Each stored role goes to the first row with the same party id; roles of parties not in the
    // grid are skipped.
    QList<ConsultasOperacion::RolGuardado> roles;
    QSqlError error;
    if (!ConsultasOperacion::RolesDeOperacion(ClaveOperacion(), roles, error)) {
        Avisar(ErroresBD::Texto(error), windowTitle() + SufijoBuscar);
        return;
    }
    for (const ConsultasOperacion::RolGuardado &rol : roles) {
        for (int fila = 0; fila < ui->flxPartes->rowCount(); ++fila) {
            if (Celda(ui->flxPartes, fila, ColIdParte).toInt() != rol.parte)
                continue;
            ui->flxPartes->item(fila, ColIdRol)->setText(QString::number(rol.rol));
            ui->flxPartes->item(fila, ColRol)->setText(rol.descripcion);
            ui->flxPartes->item(fila, ColObs)->setText(rol.observacion);
            ColorearPartes(fila);
            break;
        }
    }
}

void frmDJ_detalle_op::ColorearPartes(int fila)
{
    // Raised for the whole repaint so the grid's cell-change handler ignores anything that happens
    // meanwhile.
    coloreando = true;
    const QPalette paleta = ui->flxPartes->palette();
    QBrush texto;
    QBrush fondo;
    // No role: greyed text on the tooltip background. A subconcept role that takes part in the
    // tax: highlighted text. Any other role: empty brushes, so the cell falls back to the grid's
    // own colours.
    if (!tieneRol(fila)) {
        texto = paleta.brush(QPalette::Disabled, QPalette::WindowText);
        fondo = paleta.brush(QPalette::ToolTipBase);
    } else if (subconcepto) {
        const qint32 id = Celda(ui->flxPartes, fila, ColIdRol).toInt();
        for (const auto &rol : *subconcepto->Roles()) {
            if (rol->IdRol() != id)
                continue;
            if (rol->ParicipaImpuesto())
                texto = paleta.brush(QPalette::Highlight);
            break;
        }
    }
    // Column 0, the party id, keeps its colours.
    for (int columna = 1; columna < ui->flxPartes->columnCount(); ++columna) {
        QTableWidgetItem *celda = ui->flxPartes->item(fila, columna);
        if (!celda)
            continue;
        celda->setForeground(texto);
        celda->setBackground(fondo);
    }
    coloreando = false;
}

void frmDJ_detalle_op::DepurarRolesPartes()
{
    // Each role is matched by its description among the current subconcept's roles: a match takes
    // that role's id, no match clears the role and sets id "0".
    for (int fila = 0; fila < ui->flxPartes->rowCount(); ++fila) {
        const auto rol = subconcepto
            ? subconcepto->Roles()->FindItem(Celda(ui->flxPartes, fila, ColRol))
            : nullptr;
        if (rol) {
            ui->flxPartes->item(fila, ColIdRol)->setText(QString::number(rol->IdRol()));
        } else {
            ui->flxPartes->item(fila, ColIdRol)->setText(QStringLiteral("0"));
            ui->flxPartes->item(fila, ColRol)->setText(QString());
        }
    }
    // Recoloured in a second pass, once every id is settled.
    for (int fila = 0; fila < ui->flxPartes->rowCount(); ++fila)
        ColorearPartes(fila);
}

bool frmDJ_detalle_op::VerificarRolesObligatorios()
{
    // The list of required roles is built even when the check passes; ValidarOperacion shows it
    // only on failure.
    rolesObligatorios = QStringLiteral("Los roles de carga obligatoria son:");
    if (!subconcepto)
        return true;
    int requeridos = 0;
    for (const auto &rol : *subconcepto->Roles()) {
        if (!rol->Requerido())
            continue;
        rolesObligatorios += QStringLiteral("\r\n - ") + rol->Descripcion();
        ++requeridos;
    }
    // Each role counts once however many parties hold it: required roles A and B with A on two
    // parties give 1 of 2, and the check fails.
    QSet<qint32> vistos;
    int encontrados = 0;
    for (const auto &rol : *subconcepto->Roles()) {
        for (int fila = 0; fila < ui->flxPartes->rowCount(); ++fila) {
            if (Celda(ui->flxPartes, fila, ColRol) != rol->Descripcion())
                continue;
            if (!vistos.contains(rol->IdRol())) {
                vistos.insert(rol->IdRol());
                if (rol->Requerido())
                    ++encontrados;
            }
        }
    }
    return encontrados == requeridos;
}

bool frmDJ_detalle_op::GuardarRoles(QString &error)
{
    // All roles of the operation are deleted, then each row with a role is inserted again;
    // GuardarDetalle's transaction undoes the deletion if an insert fails.
    const ConsultasOperacion::Clave c = ClaveOperacion();
    QSqlError errorBD;
    if (!ConsultasOperacion::BorrarRoles(c, errorBD)) {
        error = QStringLiteral("Error al guardar los roles\n") + ErroresBD::Texto(errorBD);
        return false;
    }
    for (int fila = 0; fila < ui->flxPartes->rowCount(); ++fila) {
        if (!tieneRol(fila))
            continue;
        // The insert tells the user itself why it failed.
        if (!modABM_dj::AltaRol(c.djNro, c.renglon, c.operacion,
                Celda(ui->flxPartes, fila, ColIdParte).toInt(),
                Celda(ui->flxPartes, fila, ColIdRol).toInt(), Celda(ui->flxPartes, fila, ColObs)))
            return false;
    }
    return true;
}

void frmDJ_detalle_op::flxPartes_Click(int fila, int columna)
{
    Q_UNUSED(fila);
    // 32, a space, opens the cell's editor starting from the cell's own text.
    if (columna == ColRol)
        modUtiles::IniciarEdicionCelda(ui->flxPartes, ui->cboRoles, 32, ui->fraPartes);
    else if (columna == ColObs)
        modUtiles::IniciarEdicionCelda(ui->flxPartes, ui->txtRolObs, 32, ui->fraPartes);
}

void frmDJ_detalle_op::AbrirEditorCelda(int caracter)
{
    // caracter is the key that opened the editor: a printable character, 13 for Enter or 8 for
    // Backspace, handed on to IniciarEdicionCelda.
    const int columna = ui->flxPartes->currentColumn();
    if (ui->flxPartes->currentRow() < 0)
        return;
    if (columna == ColRol)
        modUtiles::IniciarEdicionCelda(ui->flxPartes, ui->cboRoles, caracter, ui->fraPartes);
    else if (columna == ColObs)
        modUtiles::IniciarEdicionCelda(ui->flxPartes, ui->txtRolObs, caracter, ui->fraPartes);
}

void frmDJ_detalle_op::FinalizarEdicion(int columna)
{
    // Only role and remark cells have an editor to close.
    if (columna == ColRol)
        modUtiles::FinalizarEdicionCelda(ui->flxPartes, ui->cboRoles);
    else if (columna == ColObs)
        modUtiles::FinalizarEdicionCelda(ui->flxPartes, ui->txtRolObs);
}

bool frmDJ_detalle_op::TeclaRoles(QKeyEvent *tecla)
{
    auto *grilla = ui->flxPartes;
    switch (tecla->key()) {
    case Qt::Key_Escape:
        // Escape hides the list and returns the focus to the grid.
        ui->cboRoles->hide();
        grilla->setFocus();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The grid's focus commits the choice; the row takes its colours when the cell is left.
        grilla->setFocus();
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right: {
        // Left and Right move one column and reopen the editor there when that column has one; at
        // the grid's edge the key is swallowed.
        const int columna = grilla->currentColumn() + (tecla->key() == Qt::Key_Left ? -1 : 1);
        if (columna < 0 || columna >= grilla->columnCount())
            return true;
        grilla->setFocus();
        grilla->setCurrentCell(grilla->currentRow(), columna);
        flxPartes_Click(grilla->currentRow(), columna);
        return true;
    }
    default:
        // Other keys reach the combo, to choose a role.
        return false;
    }
}

bool frmDJ_detalle_op::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == ui->flxPartes && evento->type() == QEvent::FocusIn) {
        // The focus coming back to the grid closes any open cell editor.
        FinalizarEdicion(ui->flxPartes->currentColumn());
    } else if (objeto == ui->flxPartes && evento->type() == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(evento);
        // Alt+Down and F4 drop the role cell's list, as any drop-down's.
        if (ui->flxPartes->currentColumn() == ColRol && modUtiles::TeclaDespliegaLista(tecla)) {
            modUtiles::DesplegarEdicionCelda(ui->flxPartes, ui->cboRoles, ui->fraPartes);
            return true;
        }
        const QString texto = tecla->text();
        // A space opens the cell with its own text, as a click does.
        if (!texto.isEmpty() && texto.at(0).isPrint()) {
            AbrirEditorCelda(texto.at(0).unicode());
            return true;
        }
        // So do Enter and Backspace on the role or remark cell; elsewhere they keep their
        // meaning in the grid.
        const int columna = ui->flxPartes->currentColumn();
        const bool editable = columna == ColRol || columna == ColObs;
        const bool sinModificador
            = !(tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        if (editable && sinModificador) {
            switch (tecla->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                AbrirEditorCelda(13);
                return true;
            case Qt::Key_Backspace:
                AbrirEditorCelda(8);
                return true;
            default:
                break;
            }
        }
    } else if (objeto == ui->txtRolObs && evento->type() == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(evento);
        const int fila = ui->flxPartes->currentRow();
        // A key the remark editor treats as leaving the cell commits and moves; Down, Up, or Left
        // staying in the same row then reopen an editor on the new current cell.
        if (modUtiles::TeclaEdicionCelda(
                ui->flxPartes, ui->txtRolObs, tecla->key(), tecla->modifiers())) {
            const bool sigue = tecla->key() == Qt::Key_Down || tecla->key() == Qt::Key_Up
                || (tecla->key() == Qt::Key_Left && ui->flxPartes->currentRow() == fila);
            if (sigue && tecla->key() != Qt::Key_Right)
                flxPartes_Click(ui->flxPartes->currentRow(), ui->flxPartes->currentColumn());
            return true;
        }
    } else if (objeto == ui->cboRoles && evento->type() == QEvent::KeyPress) {
        return TeclaRoles(static_cast<QKeyEvent *>(evento));
    }
    // Events not consumed here go on to the base window's filter.
    return VentanaLlamada::eventFilter(objeto, evento);
}

// ---------------------------------------------------------------------------------------
// Workflow, saving and totals

void frmDJ_detalle_op::tlb_ButtonClick(QAction *boton)
{
    // Dispatches on the object names of the form's toolbar actions.
    const QString clave = boton->objectName();
    if (clave == QLatin1String("cambiar_op"))
        CambiarOperacion();
    else if (clave == QLatin1String("guardar_op"))
        GuardarOp();
    else if (clave == QLatin1String("cancelar"))
        Cancelar();
    else if (clave == QLatin1String("editar_det"))
        EditarDetalle();
    else if (clave == QLatin1String("guardar_det"))
        GuardarDetalle();
    else if (clave == QLatin1String("salir"))
        Descargar();
}

void frmDJ_detalle_op::CambiarOperacion()
{
    // Any role id counts, the "0" of a role dropped by a former change too.
    int conRol = 0;
    for (int fila = 0; fila < ui->flxPartes->rowCount(); ++fila)
        if (!Celda(ui->flxPartes, fila, ColIdRol).isEmpty())
            ++conRol;
    if (conRol > 0
        && Dialogos::mensaje(QStringLiteral("Esta acción borrará los roles asignados a las "
                                            "partes que no se correspondan con la nueva "
                                            "operación.\r\n¿Esta seguro de cambiar la operación?"),
               windowTitle() + QStringLiteral(" - Cambiar operación"), QMessageBox::NoIcon,
               QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, this)
            != QMessageBox::Yes)
        return;
    // The code before the change, which Cancelar restores and GuardarOp compares the typed code
    // with.
    codigoAnterior = Codigo();
    HabilitarCambioSubconcepto();
    HabilitarToolbar(false, false, true, false, false, true);
}

void frmDJ_detalle_op::GuardarOp()
{
    const qint32 codigo = Codigo();
    // The subconcept is looked up again when the code has no description yet or differs from the
    // one before cambiar_op; a rejected code stops the save.
    if (codigo != 0 && (ui->txtSubconcepto->text().isEmpty() || codigo != codigoAnterior)) {
        CargarSubconcepto(codigo);
        if (!subconcepto)
            return;
    }
    if (!ValidarCodigo())
        return;
    if (estado == SinGuardar && modo == Nuevo) {
        const ConsultasOperacion::Clave c = ClaveOperacion();
        qint32 nueva = 0;
        const QVariant nulo;
        // A new operation is inserted with only its subconcept id, every other column null; its
        // number comes back in nueva and keys everything stored afterwards.
        if (!modABM_dj::AltaOperacion(c.djNro, c.renglon, nueva, ley * 1000 + codigo, nulo, nulo,
                nulo, nulo, nulo, nulo, nulo, nulo, nulo, nulo, nulo, nulo, nulo, nulo, nulo, nulo,
                nulo, nulo, nulo, true))
            return;
        ui->txtNroOP->setText(QString::number(nueva));
        // The deed lists the new operation at once.
        if (frmDJ_detalle *escritura = Escritura())
            escritura->CargarOperaciones();
        // The tabs open, and only the detail can now be saved or cancelled.
        AlturaCompleta(true);
        HabilitarToolbar(false, true, false, false, true, true);
        HabilitarCodigo(false);
        HabilitarMarcos(true);
        estado = Guardado;
    } else {
        // A changed subconcept keeps only the roles it also has; values and tax are then
        // refreshed.
        DepurarRolesPartes();
        CargarVC();
        CalcularImpuesto();
        HabilitarCodigo(false);
        HabilitarMarcos(true);
        HabilitarToolbar(false, false, false, false, true, true);
    }
}

void frmDJ_detalle_op::Cancelar()
{
    // A new operation never stored goes back to an empty, compact form.
    if (estado == SinGuardar && modo == Nuevo) {
        LimpiarOperacion();
        LimpiarVC();
        AlturaCompleta(false);
        HabilitarToolbar(true, false, true, false, false, true);
        return;
    }
    // After cambiar_op the former code is set back, and its subconcept, roles and tax are
    // restored.
    if (codigoAnterior != 0 && Codigo() != codigoAnterior) {
        ui->ctlCodS->setValue(codigoAnterior);
        VerificarCambioSubconcepto();
        DepurarRolesPartes();
        CalcularImpuesto();
    }
    // Back to viewing: code and frames locked, change and edit open.
    HabilitarCodigo(false);
    HabilitarMarcos(false);
    HabilitarToolbar(true, true, false, true, false, false);
}

void frmDJ_detalle_op::EditarDetalle()
{
    // Only saving or cancelling the detail stay open while the frames are editable.
    HabilitarToolbar(false, false, false, false, true, true);
    HabilitarMarcos(true);
}

void frmDJ_detalle_op::GuardarDetalle()
{
    if (!ValidarOperacion())
        return;

    // The operation, its real estate, its roles and the totals stand or fall together.
    double totalRenglon = 0;
    // Stays empty when the declaration's sum is null; the declaration editor's total is then left
    // unchanged.
    std::optional<double> totalDJ;
    QString error;
    {
        TransaccionBD transaccion;
        if (!transaccion.iniciada()) {
            Avisar(transaccion.mensaje());
            return;
        }
        // The steps run in order and stop at the first failure; a step that already told the user,
        // such as a failed role insert, leaves error empty, so nothing more is shown.
        const bool guardado = GuardarOperacion(error) && VincularInmuebles(error)
            && GuardarRoles(error) && ActualizarTotales(error, totalRenglon, totalDJ);
        if (!guardado) {
            transaccion.deshacer();
            if (!error.isEmpty())
                Avisar(error);
            return;
        }
        if (!transaccion.confirmar()) {
            Avisar(transaccion.mensaje());
            return;
        }
    }

    // The deed and the declaration show what was stored.
    if (frmDJ_detalle *escritura = Escritura()) {
        escritura->CargarOperaciones();
        escritura->setTotalImpuesto(totalRenglon);
    }
    if (frmDJ_editar *declaracion = Ventanas::Abierta<frmDJ_editar>(); declaracion && totalDJ)
        declaracion->setTotalRetenido(*totalDJ);

    HabilitarMarcos(true);
    // The stored code becomes the one Cancelar restores.
    codigoAnterior = Codigo();
    HabilitarToolbar(true, true, false, true, false, false);
}

bool frmDJ_detalle_op::ValidarCodigo()
{
    // A zero code reopens the code box and keeps the focus there.
    if (Codigo() != 0)
        return true;
    Avisar(QStringLiteral("Ingrese el código de operación"));
    modUtiles::HabilitarTexto(ui->ctlCodS, true);
    ui->ctlCodS->setFocus();
    return false;
}

bool frmDJ_detalle_op::ValidarOperacion()
{
    if (!subconcepto) {
        Avisar(QStringLiteral("El subconcepto de la operación no se encuentra en el catálogo: "
                              "cambie la operación antes de guardarla"));
        return false;
    }
    const clsSubconcepto &s = *subconcepto;
    const bool rbi = s.RequiereBaseImponible();
    // Tab 0 is shown only for an enabled field, and the field is focused only when visible.
    auto fallar = [this](const QString &texto, ctlNumero *campo) {
        Avisar(texto);
        if (campo->Enabled()) {
            ui->SSTab1->setCurrentIndex(0);
            if (campo->isVisibleTo(this))
                campo->setFocus();
        }
        return false;
    };
    // A contractual value counts only once saved into the grid, not while it is still being typed.
    if (rbi && s.RequiereValorContractual() && ui->flxVC->rowCount() == 0)
        return fallar(QStringLiteral("Ingrese (o guarde) el valor contractual de la operación"),
            ui->nroValorContractual);
    if (rbi && s.RequiereValuacionFiscal() && ui->nroValuacionFiscal->Value() == 0)
        return fallar(QStringLiteral("Ingrese la valuación fiscal"), ui->nroValuacionFiscal);
    if (rbi && s.RequiereHipoteca() && ui->nroHipoteca->Value() == 0)
        return fallar(QStringLiteral("Ingrese el monto de la hipoteca"), ui->nroHipoteca);
    if (!VerificarRolesObligatorios()) {
        Avisar(
            QStringLiteral("Por favor, ingrese los roles de las partes.\r\n") + rolesObligatorios,
            windowTitle() + QStringLiteral(" - Atención!"), QMessageBox::Warning);
        ui->SSTab1->setCurrentIndex(2);
        return false;
    }
    return true;
}

bool frmDJ_detalle_op::GuardarOperacion(QString &error)
{
    // Empty payment and additional boxes are stored as 0, not null.
    if (ui->nroPagoACuenta->toSQL().isEmpty())
        ui->nroPagoACuenta->setValue(0);
    if (ui->nroAdicionales->toSQL().isEmpty())
        ui->nroAdicionales->setValue(0);

    const QVariant nulo;
    auto numero = [](const ctlNumero *caja) { return QVariant(caja->Value()); };
    // One box holds modules or rate: FIJO stores it as modules and nulls the rate, VARIABLE the
    // reverse; any other type writes neither column.
    const QVariant modulosAlicuota = ui->nroMoA->toSQL().isEmpty() ? nulo : numero(ui->nroMoA);
    QList<QPair<QString, QVariant>> columnas {
        { QStringLiteral("SSUB_ID"), ley * 1000 + Codigo() },
        { QStringLiteral("SINS_BASEIMPONIBLE"), numero(ui->nroBaseImponible) },
        { QStringLiteral("SINS_VALUACION_FISCAL"), numero(ui->nroValuacionFiscal) },
    };
    if (subconcepto->TipoCalculo() == QLatin1String("FIJO"))
        columnas << qMakePair(QStringLiteral("SINS_MODULOS"), modulosAlicuota)
                 << qMakePair(QStringLiteral("SINS_ALICUOTA"), nulo);
    else if (subconcepto->TipoCalculo() == QLatin1String("VARIABLE"))
        columnas << qMakePair(QStringLiteral("SINS_MODULOS"), nulo)
                 << qMakePair(QStringLiteral("SINS_ALICUOTA"), modulosAlicuota);
    // The initial and the final amount both take the tax box.
    columnas << qMakePair(
        QStringLiteral("SINS_IMPUESTO_CALCULADO"), numero(ui->ctlImpuestoCalculado))
             << qMakePair(QStringLiteral("SINS_PORC_EXENTO"), numero(ui->nroExencionPorc))
             << qMakePair(QStringLiteral("SINS_MONTO_EXENTO"), numero(ui->nroMontoExento))
             << qMakePair(QStringLiteral("SINS_MONTO_INICIAL"), numero(ui->nroImpuesto))
             << qMakePair(QStringLiteral("SINS_MONTO_FINAL"), numero(ui->nroImpuesto))
             << qMakePair(QStringLiteral("SINS_NRO"), QVariant(ui->txtRenglonDJ->text()))
             << qMakePair(QStringLiteral("SINS_ADICIONALES"), numero(ui->nroAdicionales))
             << qMakePair(QStringLiteral("SINS_PAGO_CTA_MONTO"), numero(ui->nroPagoACuenta));
    if (ui->chkObligAccesoria->isChecked()) {
        // The mode is kept by its identifier, the two digits that open its entry; the policy
        // number goes with a caution insurance only.
        const int elegido = ui->cboObligAccesoria_modo->currentIndex();
        const QString entrada = ui->cboObligAccesoria_modo->currentText();
        const QString poliza = ui->txtObligAccesoria_poliza->text();
        // Items read "NN - description", so mid(5) is the description.
        const bool caucion = entrada.mid(5) == QLatin1String("Seguro de Caución");
        columnas << qMakePair(QStringLiteral("SINS_OBLIG_ACCESORIA_FOP"),
            QVariant(ui->optObligAccesoria_fijo->isChecked() ? QStringLiteral("F")
                                                             : QStringLiteral("P")))
                 << qMakePair(
                        QStringLiteral("SINS_OBLIG_ACCESORIA_VALOR"), numero(ui->nroObligAccesoria))
                 << qMakePair(QStringLiteral("SINS_OBLIG_ACCESORIA_MODO"),
                        elegido < 0 ? nulo : QVariant(entrada.left(2).toInt()))
                 << qMakePair(QStringLiteral("SINS_OBLIG_ACCESORIA_POLIZA"),
                        caucion && !poliza.isEmpty() ? QVariant(poliza) : nulo);
    } else {
        // With the obligation unchecked all four of its columns are cleared.
        for (const char *columna : { "SINS_OBLIG_ACCESORIA_FOP", "SINS_OBLIG_ACCESORIA_VALOR",
                 "SINS_OBLIG_ACCESORIA_MODO", "SINS_OBLIG_ACCESORIA_POLIZA" })
            columnas << qMakePair(QString::fromLatin1(columna), nulo);
    }
    // The mortgage is stored only when both the mortgage and the base are required, the same test
    // that enables its box.
    columnas << qMakePair(QStringLiteral("SINS_HIPOTECA"),
        subconcepto->RequiereHipoteca() && subconcepto->RequiereBaseImponible()
            ? numero(ui->nroHipoteca)
            : nulo)
             << qMakePair(QStringLiteral("SLEX_ID"), nulo)
             << qMakePair(QStringLiteral("SINS_LEY_APLIC_IMPUESTO"), QVariant(QString::number(ley)))
             << qMakePair(QStringLiteral("SINS_OBS"),
                    ui->txtObs->text().isEmpty() ? nulo : QVariant(ui->txtObs->text()));

    int filas = 0;
    QSqlError errorBD;
    if (!ConsultasOperacion::ActualizarOperacion(ClaveOperacion(), columnas, filas, errorBD)) {
        error = ErroresBD::Texto(errorBD);
        return false;
    }
    // An update that touched no row fails the save, with the message that the operation is gone.
    if (filas == 0) {
        error = QStringLiteral("La operación ya no se encuentra en la declaración");
        return false;
    }
    return true;
}

bool frmDJ_detalle_op::VincularInmuebles(QString &error)
{
    // Nothing to link when no estate was picked.
    if (idInmueble == 0)
        return true;
    QSqlError errorBD;
    if (ConsultasOperacion::VincularInmueble(ClaveOperacion(), idInmueble, errorBD))
        return true;
    error = QStringLiteral("Error al guardar el vinculo entre la operación y el inmueble\n")
        + ErroresBD::Texto(errorBD);
    return false;
}

bool frmDJ_detalle_op::ActualizarTotales(
    QString &error, double &totalRenglon, std::optional<double> &totalDJ)
{
    const QString dj = ui->txtDJ_nro->text();
    const qint32 renglon = ui->txtRenglonDJ->text().toInt();
    std::optional<double> suma;
    QSqlError errorBD;
    int filas = 0;
    // Stored as the editors' boxes show them, to the cent.
    if (!ConsultasOperacion::SumaImpuestoRenglon(dj, renglon, suma, errorBD))
        return error = ErroresBD::Texto(errorBD), false;
    // A null sum gives a row total of 0.
    totalRenglon = CalculoImpuesto::EnCaja(suma.value_or(0));
    if (!ConsultasOperacion::GuardarTotalRenglon(dj, renglon, totalRenglon, filas, errorBD))
        return error = ErroresBD::Texto(errorBD), false;
    // A row total that updated no row fails the save, and the transaction is undone.
    if (filas == 0)
        return error
               = QStringLiteral("Atención: No se pudo modificar el monto del renglón de la DJ"),
               false;
    // Each comma expression sets the message and returns false.
    if (!ConsultasOperacion::SumaImpuestoDJ(dj, suma, errorBD))
        return error = ErroresBD::Texto(errorBD), false;
    // The declaration total is stored and reported only when its sum is not null.
    if (suma) {
        totalDJ = CalculoImpuesto::EnCaja(*suma);
        if (!ConsultasOperacion::GuardarTotalDJ(dj, *totalDJ, errorBD))
            return error = ErroresBD::Texto(errorBD), false;
    }
    return true;
}

void frmDJ_detalle_op::CargarOperacion(qint32 idOperacion)
{
    for (ctlNumero *caja : { ui->nroHipoteca, ui->nroBaseImponible, ui->ctlBaseImponiblePesos,
             ui->ctlImpuestoCalculado, ui->nroImpuesto, ui->nroValuacionFiscal, ui->nroMoA,
             ui->nroExencionPorc, ui->nroMontoExento, ui->nroObligAccesoria })
        caja->setValue(0);
    // Exclusive radio buttons cannot all be unchecked, so exclusivity is lifted for the reset and
    // then restored.
    ui->optObligAccesoria_fijo->setAutoExclusive(false);
    ui->optObligAccesoria_porc->setAutoExclusive(false);
    ui->optObligAccesoria_fijo->setChecked(false);
    ui->optObligAccesoria_porc->setChecked(false);
    ui->optObligAccesoria_fijo->setAutoExclusive(true);
    ui->optObligAccesoria_porc->setAutoExclusive(true);
    ui->chkObligAccesoria->setChecked(false);
    ui->cboObligAccesoria_modo->setCurrentIndex(-1);
    ui->nroAdicionales->setCantidadDecimales(2);
    ui->nroAdicionales->setValue(0);
    ui->nroPagoACuenta->setCantidadDecimales(2);
    ui->nroPagoACuenta->setValue(0);
    // Set before the query, since ClaveOperacion reads it.
    ui->txtNroOP->setText(QString::number(idOperacion));

    std::optional<QSqlRecord> fila;
    QSqlError error;
    if (!ConsultasOperacion::LeerOperacion(ClaveOperacion(), fila, error)) {
        Avisar(ErroresBD::Texto(error), windowTitle() + SufijoBuscar);
        return;
    }
    if (!fila)
        return;
    const qint32 idSub = fila->value(QStringLiteral("SSUB_ID")).toInt();
    ui->ctlCodS->setValue(idSub % 1000);
    // Law and code come from the stored id: 7042 gives law 7 and code 42; the law is set first
    // because CargarSubconcepto returns at once without one.
    ley = static_cast<qint16>(idSub / 1000);
    CargarSubconcepto(idSub % 1000);
    CargarVC();
    CargarPartesOperacion(true);
    CargarInmueblesOperacion();

    // Sets the box only for a non-null column and tells whether it did.
    auto cargar = [&fila](const char *columna, ctlNumero *caja) {
        const QVariant valor = fila->value(QString::fromLatin1(columna));
        if (!valor.isNull())
            caja->setValue(valor.toDouble());
        return !valor.isNull();
    };
    // The pesos base copies the stored base only when one exists.
    if (cargar("SINS_BASEIMPONIBLE", ui->nroBaseImponible))
        cargar("SINS_BASEIMPONIBLE", ui->ctlBaseImponiblePesos);
    cargar("SINS_HIPOTECA", ui->nroHipoteca);
    cargar("SINS_IMPUESTO_CALCULADO", ui->ctlImpuestoCalculado);
    cargar("SINS_MONTO_FINAL", ui->nroImpuesto);
    cargar("SINS_VALUACION_FISCAL", ui->nroValuacionFiscal);
    // The rate is tried first; modules are loaded only when it is null, and the label follows
    // whichever was found.
    if (cargar("SINS_ALICUOTA", ui->nroMoA))
        ui->lblMoA->setText(QStringLiteral("Alícuota"));
    else if (cargar("SINS_MODULOS", ui->nroMoA))
        ui->lblMoA->setText(QStringLiteral("Módulos"));
    cargar("SINS_PORC_EXENTO", ui->nroExencionPorc);
    cargar("SINS_MONTO_EXENTO", ui->nroMontoExento);
    const QString fop = fila->value(QStringLiteral("SINS_OBLIG_ACCESORIA_FOP")).toString();
    // A stored fixed-or-percentage mark means the accessory obligation was checked.
    if (!fila->isNull(QStringLiteral("SINS_OBLIG_ACCESORIA_FOP"))) {
        ui->chkObligAccesoria->setChecked(true);
        ui->optObligAccesoria_fijo->setChecked(fop == QLatin1String("F"));
        ui->optObligAccesoria_porc->setChecked(fop == QLatin1String("P"));
    }
    cargar("SINS_OBLIG_ACCESORIA_VALOR", ui->nroObligAccesoria);
    const QVariant modoObligacion = fila->value(QStringLiteral("SINS_OBLIG_ACCESORIA_MODO"));
    // The stored mode is matched by the two leading digits of each item.
    if (!modoObligacion.isNull())
        for (int i = 0; i < ui->cboObligAccesoria_modo->count(); ++i)
            if (ui->cboObligAccesoria_modo->itemText(i).left(2).toInt() == modoObligacion.toInt()) {
                ui->cboObligAccesoria_modo->setCurrentIndex(i);
                break;
            }
    ui->txtObligAccesoria_poliza->setText(
        fila->value(QStringLiteral("SINS_OBLIG_ACCESORIA_POLIZA")).toString());
    cargar("SINS_ADICIONALES", ui->nroAdicionales);
    cargar("SINS_PAGO_CTA_MONTO", ui->nroPagoACuenta);
    ui->txtObs->setText(fila->value(QStringLiteral("SINS_OBS")).toString());

    // The stored tax stands: the next computation starts from it, not from an empty one.
    impuestoNeto = CalculoImpuesto::NetoDe(LeerCajas());
}

void frmDJ_detalle_op::Avisar(const QString &texto, const QString &titulo, QMessageBox::Icon icono)
{
    // Shown as owned by this window, titled with the window title unless another title is given.
    Dialogos::mensaje(texto, titulo.isEmpty() ? windowTitle() : titulo, icono, QMessageBox::Ok,
        QMessageBox::NoButton, this);
}
