/*
 * Edits one deed row of a declaration: its number, folio, day, state and whether the tax reaches
 * it, plus grids of its parties, real estate and operations, each with a toolbar of agregar,
 * quitar and editar actions. Abrir hands in the declaration editor as caller and then calls
 * Operacion, which fills the period and, for a stored row, loads it through ConsultasRenglon.
 * Saving goes through ValidarRenglon (field checks, overlap with other deeds, the testimony file),
 * then AltaRenglon or GuardarRenglon, and finally AvisarDeclaracion refreshes the caller's detail
 * and total. Several rules read the combo boxes' visible text, so the state texts and their
 * trailing codes must stay as Estados builds them.
 */
#include "frmDJ_detalle.h"
#include "ui_frmDJ_detalle.h"

#include "ComprobanteRetencion.h"
#include "ConsultasDJ.h"
#include "ConsultasRenglon.h"
#include "Dialogos.h"
#include "ErroresBD.h"
#include "Esquina.h"
#include "FormatoNumero.h"
#include "TransaccionBD.h"
#include "Ventanas.h"
#include "deUXA.h"
#include "frmDJ_detalle_op.h"
#include "frmDJ_detalle_parte.h"
#include "frmDJ_editar.h"
#include "frmDJ_editar_inmueble.h"
#include "modABM_dj.h"
#include "modUtiles.h"

#include <QFileInfo>
#include <QRegularExpressionValidator>
#include <QSqlRecord>
#include <QToolBar>

using ValidacionRenglon::Campo;

namespace {

// Tab indexes of SSTab1: parties and real estate on the first tab, operations on the second.
enum Solapa { SolapaInstrumento, SolapaOperaciones };

// The deed states: description, and the code kept in the row, which follows the description
// as the item's 51st character.
struct Estado {
    const char *descripcion;
    QChar codigo;
};
// Order matters: index 0 (PASO) and index 1 (ANULADA/ERROSE) are set and tested by number
// elsewhere in the window.
const Estado Estados[] = {
    { "PASO", QLatin1Char('P') },
    { "ANULADA/ERROSE", QLatin1Char('E') },
    { "ANULADA/NO PASO", QLatin1Char('N') },
};
// CodigoEstado reads the character at this position: "PASO" padded to 50 characters plus 'P' gives
// "P".
constexpr int LargoDescripcionEstado = 50;

const QString TituloBorrarOperacion = QStringLiteral("Borrar operación");
const QString TituloComprobante = QStringLiteral("Emitir comprobante de retención");

// A null column gives an empty string.
QString Texto(const QSqlRecord &fila, const char *columna)
{
    return fila.value(QLatin1String(columna)).toString();
}

} // namespace

frmDJ_detalle::frmDJ_detalle(QWidget *parent)
    : VentanaLlamada(parent)
    , ui(std::make_unique<Ui::frmDJ_detalle>())
{
    ui->setupUi(this);

    // Deed numbers and folios are typed as digits only.
    for (QLineEdit *caja : { ui->txtNroEscritura, ui->txtFolio })
        caja->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,10}")), caja));
    ui->nroDia->setCantidadDecimales(0);
    ui->nroDia->setMaxLength(2);
    ui->nroDia->setUseSepMiles(false);
    ui->nroDia->ClearText();
    ui->nroTotalImpuesto->setUseSepMiles(false);
    ui->nroTotalImpuesto->setEnabled(false);

    ui->cboDET_Estado->clear();
    // The item data is the index into Estados.
    for (int i = 0; i < int(std::size(Estados)); ++i)
        ui->cboDET_Estado->addItem(
            QString::fromUtf8(Estados[i].descripcion).leftJustified(LargoDescripcionEstado)
                + Estados[i].codigo,
            i);
    ui->cboDET_Estado->setCurrentIndex(0);
    // Filled before the visibility calls below; it selects no reason.
    CargarNoAlcanzados();
    ui->cboAlcanzado->setCurrentIndex(0);
    ui->cboDesc_NoAlcanzado->setVisible(false);
    ui->txtNoAlcanzado_Otro->setVisible(false);

    for (QToolBar *barra : { ui->tlbPartes, ui->tlbInm, ui->tlbOp })
        PrepararBarraGrilla(barra);

    connect(
        ui->tlbDetalle, &QToolBar::actionTriggered, this, &frmDJ_detalle::tlbDetalle_ButtonClick);
    connect(ui->tlbPartes, &QToolBar::actionTriggered, this, &frmDJ_detalle::tlbPartes_ButtonClick);
    connect(ui->tlbInm, &QToolBar::actionTriggered, this, &frmDJ_detalle::tlbInm_ButtonClick);
    connect(ui->tlbOp, &QToolBar::actionTriggered, this, &frmDJ_detalle::tlbOp_ButtonClick);
    // Only a choice the user makes runs these: loading a row selects without them.
    connect(ui->cboAlcanzado, &QComboBox::activated, this, &frmDJ_detalle::cboAlcanzado_Click);
    connect(ui->cboDesc_NoAlcanzado, &QComboBox::activated, this,
        &frmDJ_detalle::cboDesc_NoAlcanzado_Click);
    connect(ui->cmdExaminar, &QPushButton::clicked, this, &frmDJ_detalle::cmdExaminar_Click);
    // A double click on a record opens it, as the toolbar's "editar" does.
    const auto editarAlDobleClic = [this](QTableWidget *grilla, QToolBar *barra,
                                       void (frmDJ_detalle::*manejador)(QAction *)) {
        connect(grilla, &QTableWidget::cellDoubleClicked, this, [=, this] {
            // A double click on an empty grid does nothing.
            if (grilla->rowCount() > 0)
                (this->*manejador)(AccionDeBarra(barra, QStringLiteral("editar")));
        });
    };
    editarAlDobleClic(ui->flxPartes, ui->tlbPartes, &frmDJ_detalle::tlbPartes_ButtonClick);
    editarAlDobleClic(ui->flxInm, ui->tlbInm, &frmDJ_detalle::tlbInm_ButtonClick);
    editarAlDobleClic(ui->flxOp, ui->tlbOp, &frmDJ_detalle::tlbOp_ButtonClick);

    ui->fraPartes->setEnabled(false);
    ui->fraInmuebles->setEnabled(false);
    titulosPartes = { QStringLiteral("Id.Parte"), QStringLiteral("TipoDoc"),
        QStringLiteral("NroDoc"), QStringLiteral("Denominación"), QStringLiteral("Nacionalidad") };
    anchosPartes = { 800, 1200, 1200, 4000, 3000 };
    titulosOp = { QStringLiteral("NºOp."), QStringLiteral("Cod.Op."), QStringLiteral("Descripción"),
        QStringLiteral("Base Imp."), QStringLiteral("Impuesto") };
    anchosOp = { 800, 800, 4300, 1200, 1000 };
    titulosInm = { QStringLiteral("NºInm"), QStringLiteral("Partida"), QStringLiteral("Ubicación "),
        QStringLiteral("Val.Fiscal") };
    anchosInm = { 800, 800, 3000, 3000 };
    modUtiles::InicializarGrilla(ui->flxPartes, titulosPartes, anchosPartes);
    ui->flxPartes->setVisible(true);
    modUtiles::InicializarGrilla(ui->flxOp, titulosOp, anchosOp);
    ui->flxOp->setVisible(true);
    modUtiles::InicializarGrilla(ui->flxInm, titulosInm, anchosInm);
    ui->flxInm->setVisible(true);
    // Empty grids offer only "agregar" until a reload finds rows.
    HabilitarTlbPartes();
    HabilitarTlbInm();
    HabilitarTlbOp();

    // Tabs stay closed until Operacion loads a stored row.
    HabilitarSolapas(false);
    HabilitarTlbDetalle(true);
}

frmDJ_detalle::~frmDJ_detalle() = default;

// Shows the single detail window for one deed row: the caller is set before Operacion, because
// Operacion fills the period through Declaracion, and only then is the window placed and shown.
void frmDJ_detalle::Abrir(frmDJ_editar *llamador, qint32 modo, const QString &nroDJ, qint32 seddId)
{
    frmDJ_detalle *ventana = Ventanas::Instancia<frmDJ_detalle>();
    // The caller first: the period is read from it.
    ventana->setLlamador(llamador);
    ventana->Operacion(modo, nroDJ, seddId);
    Ventanas::ArribaIzquierda(ventana);
    Ventanas::Mostrar(ventana);
}

// True only when the caller is a declaration editor.
bool frmDJ_detalle::DeshabilitaLlamador() const
{
    return qobject_cast<frmDJ_editar *>(Llamador()) != nullptr;
}

void frmDJ_detalle::showEvent(QShowEvent *evento)
{
    VentanaLlamada::showEvent(evento);
    // The window is placed in its corner on its first show only, so later shows keep wherever the
    // user moved it.
    if (!colocada) {
        colocada = true;
        ColocarEnEsquina(this);
    }
}

// Falls back to any open declaration editor when the caller is not one; callers must handle null.
frmDJ_editar *frmDJ_detalle::Declaracion() const
{
    if (auto *editor = qobject_cast<frmDJ_editar *>(Llamador()))
        return editor;
    return Ventanas::Abierta<frmDJ_editar>();
}

// Builds the period as year/month with the month padded to two digits: "2023" and "7" give
// "2023/07"; a month that is not a number is kept as typed. A new row returns here, before loading
// anything, so its fields keep what they held.
void frmDJ_detalle::Operacion(qint32 op, const QString &vDJNro, qint32 vDetId)
{
    modo = op;
    ui->txtDJ_nro->setText(vDJNro);
    QString anio, mes;
    if (const frmDJ_editar *editor = Declaracion()) {
        anio = editor->TextoAnio();
        mes = editor->TextoMes();
    }
    bool esNumero = false;
    const int nroMes = mes.toInt(&esNumero);
    ui->txtPosicion->setText(anio + QLatin1Char('/')
        + (esNumero ? QStringLiteral("%1").arg(nroMes, 2, 10, QLatin1Char('0')) : mes));
    if (op == Nuevo) {
        setWindowTitle(QStringLiteral("Agregar instrumento"));
        return;
    }
    setWindowTitle(QStringLiteral("Modificar instrumento"));
    ui->txtRenglonDJ->setText(QString::number(vDetId));
    CargarRenglon(vDJNro, vDetId);
    // The reason box and the "otro" text are shown only for a deed the tax does not reach.
    const bool fuera = FueraDelImpuesto();
    ui->cboDesc_NoAlcanzado->setVisible(fuera);
    ui->txtNoAlcanzado_Otro->setVisible(fuera && MotivoOtro());
    HabilitarSolapas(true);
    // The deed's parties and real estate show first.
    ui->SSTab1->setCurrentIndex(SolapaInstrumento);
}

// Reloads the three grids only once the row is stored; an empty row number means a new row not
// saved yet.
void frmDJ_detalle::Form_Activate()
{
    if (ui->txtRenglonDJ->text().isEmpty())
        return;
    CargarPartes();
    CargarInmuebles();
    CargarOperaciones();
}

// Asks only for a stored, reached deed in state PASO that lacks an operation, or lacks its
// testimony when RequiereTestimonio says it needs one; otherwise returns true at once.
// Dialogos::preguntar's answer is returned as the result.
bool frmDJ_detalle::ConsultarCierre()
{
    const bool sinOperacion = ui->flxOp->rowCount() == 0;
    const bool sinTestimonio = ui->txtTestimonio->text().isEmpty();
    const bool preguntar = !ui->txtRenglonDJ->text().isEmpty()
        && ui->cboAlcanzado->currentIndex() == 0 && ui->cboDET_Estado->currentIndex() == 0
        && (sinOperacion || (sinTestimonio && RequiereTestimonio()));
    if (!preguntar)
        return true;
    return Dialogos::preguntar(ValidacionRenglon::PreguntaIncompleta(sinOperacion, sinTestimonio),
        QStringLiteral("Escritura incompleta"), QMessageBox::Yes, this);
}

// Enabling

void frmDJ_detalle::HabilitarSolapas(bool b)
{
    // `b` is ANDed with Alcanzado, so a deed the tax does not reach never opens its tabs.
    const bool habilitar = Alcanzado() && b;
    ui->SSTab1->setTabEnabled(SolapaInstrumento, habilitar);
    ui->SSTab1->setTabEnabled(SolapaOperaciones, habilitar);
    ui->fraPartes->setEnabled(habilitar);
    ui->fraInmuebles->setEnabled(habilitar);
    ui->fraOperaciones->setEnabled(habilitar);
}

// `b` true means editing: aceptar and cancelar on, salir and editar off. HabilitarRecibo runs last
// because it reads the state of aceptar just set.
void frmDJ_detalle::HabilitarTlbDetalle(bool b)
{
    ui->aceptar->setEnabled(b);
    ui->cancelar->setEnabled(b);
    ui->salir->setEnabled(!b);
    ui->editar->setEnabled(!b);
    HabilitarRecibo();
}

// The certificate needs a deed that is out of editing, reached, and has an operation: it
// follows the operations grid too, so that the deed's first operation saved enables it at once.
void frmDJ_detalle::HabilitarRecibo()
{
    ui->recibo->setEnabled(!ui->aceptar->isEnabled() && Alcanzado() && ui->flxOp->rowCount() > 0);
}

void frmDJ_detalle::HabilitarTlbPartes()
{
    HabilitarBarraGrilla(ui->tlbPartes, ui->flxPartes);
}

void frmDJ_detalle::HabilitarTlbInm()
{
    HabilitarBarraGrilla(ui->tlbInm, ui->flxInm);
}

void frmDJ_detalle::HabilitarTlbOp()
{
    HabilitarBarraGrilla(ui->tlbOp, ui->flxOp);
}

void frmDJ_detalle::HabilitarBarraGrilla(QToolBar *barra, QTableWidget *grilla)
{
    // Only editar and quitar change; agregar is never disabled here.
    const bool habilitar = Alcanzado() && grilla->rowCount() > 0;
    AccionDeBarra(barra, QStringLiteral("editar"))->setEnabled(habilitar);
    AccionDeBarra(barra, QStringLiteral("quitar"))->setEnabled(habilitar);
}

// Grids

void frmDJ_detalle::CargarPartes()
{
    QList<QSqlRecord> partes;
    QSqlError error;
    // On a read error the grid keeps its previous rows.
    if (!ConsultasRenglon::LeerPartes(TextoDJ_nro(), Renglon(), partes, error)) {
        Avisar(ErroresBD::Texto(error), windowTitle() + QStringLiteral(" - Buscar partes"));
        return;
    }
    modUtiles::InicializarGrilla(ui->flxPartes, titulosPartes, anchosPartes);
    for (const QSqlRecord &p : std::as_const(partes)) {
        // Argentina is the default; a CUIT or CUIL party shows its number, or "En trámite" when
        // flagged, and keeps the default nationality. Only other parties marked "E" show their
        // country as "country  - person (code)", or "Extranjero" when no country matched.
        QString nacionalidad = QStringLiteral("Argentina");
        const QString tipo = Texto(p, "GTDC_DESCRIPCION");
        QString documento = Texto(p, "SPIN_NRODOC");
        const QString tipoMayusculas = tipo.toUpper();
        if (tipoMayusculas == QLatin1String("CUIT") || tipoMayusculas == QLatin1String("CUIL")) {
            documento = p.value("SPIN_CUIT_EN_TRAMITE").toInt() != 0
                ? QStringLiteral("En trámite")
                : ConsultasDJ::Digitos(p.value("SPIN_CUIT"));
        } else if (Texto(p, "SPIN_NACIONALIDAD") == QLatin1String("E")) {
            nacionalidad = p.value("CPAI_PAIS").isNull()
                ? QStringLiteral("Extranjero")
                : Texto(p, "CPAI_PAIS") + QStringLiteral("  - ") + Texto(p, "CPAI_PERSONA")
                    + QStringLiteral(" (") + Texto(p, "CPAI_CODIGO") + QLatin1Char(')');
        }
        AgregarFila(ui->flxPartes,
            { Texto(p, "SPIN_ID"), tipo, documento, Texto(p, "SPIN_RSOCIAL"), nacionalidad });
    }
    ui->flxPartes->setVisible(true);
    HabilitarTlbPartes();
}

void frmDJ_detalle::CargarOperaciones()
{
    QList<QSqlRecord> operaciones;
    QSqlError error;
    if (!ConsultasRenglon::LeerOperaciones(TextoDJ_nro(), Renglon(), operaciones, error)) {
        Avisar(ErroresBD::Texto(error), windowTitle() + QStringLiteral(" - Buscar operaciones"));
        return;
    }
    modUtiles::InicializarGrilla(ui->flxOp, titulosOp, anchosOp);
    // The total restarts at 0 so that it is the sum of exactly the rows listed; null amounts are
    // shown empty and left out.
    setTotalImpuesto(0);
    const FormatoNumero::Separadores sep = FormatoNumero::DelUsuario();
    for (const QSqlRecord &o : std::as_const(operaciones)) {
        const QVariant monto = o.value("SINS_MONTO_FINAL");
        AgregarFila(ui->flxOp,
            { Texto(o, "SEDO_ID"), Texto(o, "SSUB_ID_SIN_LEY"), Texto(o, "SSUB_DESCRIPCION"),
                Importe(o.value("SINS_BASEIMPONIBLE"), sep), Importe(monto, sep) });
        // The box keeps what it shows, so every step of the sum is rounded to its decimals.
        if (!monto.isNull())
            setTotalImpuesto(TotalImpuesto() + monto.toDouble());
    }
    ui->flxOp->setVisible(true);
    HabilitarTlbOp();
    HabilitarRecibo();
}

void frmDJ_detalle::CargarInmuebles()
{
    QList<QSqlRecord> inmuebles;
    QSqlError error;
    if (!ConsultasRenglon::LeerInmuebles(TextoDJ_nro(), Renglon(), inmuebles, error)) {
        Avisar(ErroresBD::Texto(error), windowTitle() + QStringLiteral(" - Buscar inmuebles"));
        return;
    }
    modUtiles::InicializarGrilla(ui->flxInm, titulosInm, anchosInm);
    const FormatoNumero::Separadores sep = FormatoNumero::DelUsuario();
    for (const QSqlRecord &i : std::as_const(inmuebles))
        AgregarFila(ui->flxInm,
            { Texto(i, "SEII_ID"), Texto(i, "SEII_PARTIDA"), Texto(i, "GTUB_DESCRIPCION"),
                Importe(i.value("SEII_VAL_FISCAL"), sep) });
    ui->flxInm->setVisible(true);
    HabilitarTlbInm();
}

void frmDJ_detalle::AgregarFila(QTableWidget *grilla, const QStringList &celdas)
{
    // Cells beyond the grid's column count are dropped.
    const int fila = grilla->rowCount();
    grilla->insertRow(fila);
    for (int c = 0; c < celdas.size() && c < grilla->columnCount(); ++c)
        grilla->setItem(fila, c, new QTableWidgetItem(celdas.at(c)));
    // The toolbar acts on the current record: the first one until the user picks another.
    if (fila == 0)
        grilla->setCurrentCell(0, 0);
}

// Grid toolbars

void frmDJ_detalle::PrepararBarraGrilla(QToolBar *barra)
{
    // The three toolbars share their keys, so their actions are made here.
    const auto agregar = [barra](const QString &texto, const QString &clave) {
        QAction *accion = barra->addAction(texto);
        accion->setObjectName(clave);
    };
    agregar(QStringLiteral("A&gregar"), QStringLiteral("agregar"));
    agregar(QStringLiteral("&Quitar"), QStringLiteral("quitar"));
    barra->addSeparator();
    agregar(QStringLiteral("&Editar"), QStringLiteral("editar"));
}

// A null value gives an empty cell; any other value is formatted with the pattern "#0.00" and the
// user's separators.
QString frmDJ_detalle::Importe(const QVariant &valor, const FormatoNumero::Separadores &sep)
{
    if (valor.isNull())
        return QString();
    return FormatoNumero::FormatearConPatron(
        FormatoNumero::TextoDeDouble(valor.toDouble(), sep.decimal), QStringLiteral("#0.00"), sep);
}

QAction *frmDJ_detalle::AccionDeBarra(QToolBar *barra, const QString &clave) const
{
    for (QAction *accion : barra->actions())
        if (accion->objectName() == clave)
            return accion;
    return nullptr;
}

// The id in column 0 of the current row; -1 when there is no current row, no cell, or text that is
// not a number, e.g. "12" gives 12 and "" gives -1.
qint32 frmDJ_detalle::ClaveActual(const QTableWidget *grilla)
{
    const int fila = grilla->currentRow();
    const QTableWidgetItem *celda = fila >= 0 ? grilla->item(fila, 0) : nullptr;
    bool esNumero = false;
    const qint32 clave = celda ? celda->text().toInt(&esNumero) : -1;
    return esNumero ? clave : -1;
}

// Every row's id, in grid order; a non-numeric cell gives 0 and a row without a cell is skipped.
QList<qint32> frmDJ_detalle::Claves(const QTableWidget *grilla)
{
    QList<qint32> claves;
    for (int fila = 0; fila < grilla->rowCount(); ++fila)
        if (const QTableWidgetItem *celda = grilla->item(fila, 0))
            claves << celda->text().toInt();
    return claves;
}

// Dispatches on the action's object name: agregar opens the editor in Nuevo mode with key -1,
// editar opens the current record in Modificar mode, and quitar asks `pregunta` before calling
// `quitar`; editar and quitar do nothing without a current record.
void frmDJ_detalle::AccionDeGrilla(QAction *boton, const QTableWidget *grilla,
    void (frmDJ_detalle::*abrir)(qint32, qint32), const QString &pregunta, const QString &titulo,
    const std::function<void(qint32)> &quitar)
{
    const QString clave = boton->objectName();
    const qint32 elegida = ClaveActual(grilla);
    if (clave == QLatin1String("agregar")) {
        (this->*abrir)(Nuevo, -1);
    } else if (clave == QLatin1String("editar")) {
        if (elegida >= 0)
            (this->*abrir)(Modificar, elegida);
    } else if (clave == QLatin1String("quitar")) {
        if (elegida >= 0 && Dialogos::preguntar(pregunta, titulo, QMessageBox::Yes, this))
            quitar(elegida);
    }
}

void frmDJ_detalle::tlbPartes_ButtonClick(QAction *boton)
{
    AccionDeGrilla(boton, ui->flxPartes, &frmDJ_detalle::AbrirEditorParte,
        QStringLiteral("¿Está seguro que desea quitar la parte seleccionada?"),
        QStringLiteral("Quitar parte"), [this](qint32 parte) {
            BorrarParte(parte);
            CargarPartes();
            // CargarPartes returns early on a read error, so the toolbar is set again here in
            // either case.
            HabilitarTlbPartes();
        });
}

void frmDJ_detalle::tlbInm_ButtonClick(QAction *boton)
{
    AccionDeGrilla(boton, ui->flxInm, &frmDJ_detalle::AbrirEditorInmueble,
        QStringLiteral("¿Esta seguro de borrar el inmueble seleccionado?"),
        QStringLiteral("Borrar inmueble"), [this](qint32 inmueble) {
            BorrarInmueble(inmueble);
            CargarInmuebles();
        });
}

void frmDJ_detalle::tlbOp_ButtonClick(QAction *boton)
{
    AccionDeGrilla(boton, ui->flxOp, &frmDJ_detalle::AbrirEditorOperacion,
        QStringLiteral("¿Está seguro que desea borrar la operación seleccionada?"),
        TituloBorrarOperacion, [this](qint32 operacion) {
            // The declaration editor is refreshed only when the deletion succeeded; the grid is
            // read again either way.
            if (BorrarOperacion(operacion))
                AvisarDeclaracion();
            CargarOperaciones();
        });
}

// The party, real-estate and operation editors are wired here as they come: each gets the
// declaration number and the deed row in its key boxes (the operation editor also the day
// and the period), then its Operacion with the mode and key, this window as its caller, and
// is shown; closing it brings this window back, which reloads its grids.
void frmDJ_detalle::AbrirEditorParte(qint32 modo, qint32 spinId)
{
    EditorDeEscritura::Abrir<frmDJ_detalle_parte>(
        this, TextoDJ_nro(), TextoRenglonDJ(), modo, spinId);
}

void frmDJ_detalle::AbrirEditorInmueble(qint32 modo, qint32 seiiId)
{
    EditorDeEscritura::Abrir<frmDJ_editar_inmueble>(
        this, TextoDJ_nro(), TextoRenglonDJ(), modo, seiiId);
}

void frmDJ_detalle::AbrirEditorOperacion(qint32 modo, qint32 sedoId)
{
    auto *editor = Ventanas::Instancia<frmDJ_detalle_op>();
    // The keys go in before Operacion, which works from them; the day is rounded to a whole
    // number.
    editor->FijarClaves(TextoDJ_nro(), Renglon(), qRound(Dia()), TextoPosicion());
    editor->Operacion(modo, sedoId);
    editor->setLlamador(this);
    Ventanas::ArribaIzquierda(editor);
    Ventanas::Mostrar(editor);
}

// Shows the error and returns false; BorrarContenidoEscritura stops at the first false.
bool frmDJ_detalle::BorrarParte(qint32 parte)
{
    QSqlError error;
    if (ConsultasRenglon::BorrarParte(TextoDJ_nro(), Renglon(), parte, error))
        return true;
    Avisar(ErroresBD::Texto(error));
    return false;
}

bool frmDJ_detalle::BorrarInmueble(qint32 inmueble)
{
    QSqlError error;
    if (ConsultasRenglon::BorrarInmueble(TextoDJ_nro(), Renglon(), inmueble, error))
        return true;
    Avisar(ErroresBD::Texto(error));
    return false;
}

// Validation

bool frmDJ_detalle::ValidarRenglon()
{
    for (QLineEdit *caja :
        { ui->txtNroEscritura, ui->txtFolio, ui->txtObs, ui->txtNoAlcanzado_Otro })
        caja->setText(caja->text().trimmed());
    if (Paso())
        ui->txtTestimonio->setText(ui->txtTestimonio->text().trimmed());
    else
        ui->txtTestimonio->clear();

    ValidacionRenglon::Campos campos;
    campos.nroEscritura = ui->txtNroEscritura->text();
    campos.folio = ui->txtFolio->text();
    campos.diaVacio = ui->nroDia->text().trimmed().isEmpty();
    campos.dia = ui->nroDia->Value();
    campos.estadoElegido = ui->cboDET_Estado->currentIndex() >= 0;
    // A period that does not read as numbers gives 0, and DiasDelMes then rejects every day.
    if (const frmDJ_editar *editor = Declaracion()) {
        campos.anio = editor->TextoAnio().toInt();
        campos.mes = editor->TextoMes().toInt();
    }
    if (const auto fallo = ValidacionRenglon::ValidarCampos(campos)) {
        Avisar(fallo->mensaje);
        Enfocar(Control(fallo->campo));
        return false;
    }
    if (!VerificarSolapamiento())
        return false;
    if (FueraDelImpuesto() && ui->cboDesc_NoAlcanzado->currentIndex() < 0) {
        Avisar(QStringLiteral("Seleccione la descripcion de la operación No Alcanzada"));
        Enfocar(ui->cboDesc_NoAlcanzado);
        return false;
    }
    if (FueraDelImpuesto() && MotivoOtro() && !ui->txtNoAlcanzado_Otro->isHidden()
        && ui->txtNoAlcanzado_Otro->text().isEmpty()) {
        Avisar(QStringLiteral("Ingrese la descripcion de la operación No Alcanzada"));
        Enfocar(ui->txtNoAlcanzado_Otro);
        return false;
    }
    if (!Paso())
        return true;
    const QString testimonio = ui->txtTestimonio->text();
    if (testimonio.isEmpty()) {
        if (!RequiereTestimonio())
            return true;
        if (Dialogos::preguntar(
                QStringLiteral("Falta el archivo del testimonio. ¿Desea ingresarlo mas tarde?"),
                windowTitle(), QMessageBox::Yes, this))
            return true;
        Enfocar(ui->txtTestimonio);
        return false;
    }
    if (!QFileInfo(testimonio).isFile()) {
        Avisar(QStringLiteral("El archivo del testimonio no existe. \r\nVerifique que el nombre "
                              "de archivo sea correcto."));
        Enfocar(ui->txtTestimonio);
        return false;
    }
    if (!TestimonioUnico()) {
        Enfocar(ui->txtTestimonio);
        return false;
    }
    return true;
}

// Reads the declaration's deeds (annulled duplicates excluded) and looks for a clash; a read error
// blocks the save. An annulled row passes whatever clashes. A day clash blocks with a notice. A
// number or folio clash with a deed in state P or N offers to store this row as ANULADA/ERROSE
// and, on yes, lets the save go on; a clash with a deed in any other state stops the save without
// a message.
bool frmDJ_detalle::VerificarSolapamiento()
{
    QList<ValidacionRenglon::Escritura> escrituras;
    QSqlError error;
    if (!ConsultasRenglon::LeerEscrituras(TextoDJ_nro(), escrituras, error)) {
        Dialogos::mensaje(ErroresBD::Mensaje(error), Dialogos::TituloAplicacion,
            QMessageBox::NoIcon, QMessageBox::Ok, QMessageBox::NoButton, this);
        return false;
    }
    const std::optional<ValidacionRenglon::Solapamiento> solapamiento
        = ValidacionRenglon::BuscarSolapamiento(escrituras,
            ValidacionRenglon::Entero(ui->txtNroEscritura->text()).value_or(0),
            ValidacionRenglon::Entero(ui->txtFolio->text()).value_or(0),
            qRound64(ui->nroDia->Value()),
            modo == Modificar ? std::optional<qint32>(Renglon()) : std::nullopt);
    if (!solapamiento || Anulada())
        return true;
    if (solapamiento->tipo == ValidacionRenglon::Conflicto::Dia) {
        Avisar(ValidacionRenglon::AvisoDiaSolapado(solapamiento->escritura));
        Enfocar(ui->nroDia);
        return false;
    }
    const QString estado = solapamiento->escritura.estado;
    if (estado != QLatin1String("P") && estado != QLatin1String("N"))
        return false;
    if (!Dialogos::preguntar(ValidacionRenglon::PreguntaDuplicado(*solapamiento),
            QStringLiteral("Duplicación de números"), QMessageBox::Yes, this))
        return false;
    // Stored as an annulled duplicate of the deed it clashes with.
    ui->cboDET_Estado->setCurrentIndex(1);
    Enfocar(solapamiento->tipo == ValidacionRenglon::Conflicto::Numero ? ui->txtNroEscritura
                                                                       : ui->txtFolio);
    return true;
}

// For a reached deed, a new row always needs the testimony; a stored one follows the flag of its
// first operation's subconcept, or needs it when there is none. For a deed outside the tax, it
// follows the chosen reason's flag and is not needed when no reason is chosen or the reason is
// unknown. A read error counts as not needed.
bool frmDJ_detalle::RequiereTestimonio()
{
    std::optional<bool> requiere;
    QSqlError error;
    if (Alcanzado()) {
        // A row not stored yet has no operation to say otherwise.
        if (ui->txtRenglonDJ->text().isEmpty())
            return true;
        if (!ConsultasRenglon::TestimonioDeOperaciones(TextoDJ_nro(), Renglon(), requiere, error))
            return false;
        return requiere.value_or(true);
    }
    if (ui->cboDesc_NoAlcanzado->currentIndex() < 0)
        return false;
    if (!ConsultasRenglon::TestimonioDeMotivo(
            ui->cboDesc_NoAlcanzado->currentData().toInt(), requiere, error))
        return false;
    return requiere.value_or(false);
}

bool frmDJ_detalle::TestimonioUnico()
{
    std::optional<QSqlRecord> otro;
    QSqlError error;
    // In Modificar mode the row itself is excluded, so re-saving the same file passes.
    if (!ConsultasRenglon::BuscarTestimonio(TextoDJ_nro(), ui->txtTestimonio->text(),
            modo == Modificar ? std::optional<qint32>(Renglon()) : std::nullopt, otro, error)) {
        Dialogos::mensaje(QStringLiteral("No se puede verificar la unicidad del testimonio. "
                                         "Intente mas tarde"),
            Dialogos::TituloAplicacion, QMessageBox::NoIcon, QMessageBox::Ok, QMessageBox::NoButton,
            this);
        return false;
    }
    if (!otro)
        return true;
    Avisar(QStringLiteral("Atención: El archivo ya fue asociado a la escritura Nº ")
            + Texto(*otro, "SEDD_ESCRITURA_NRO") + QStringLiteral(" del dia ")
            + Texto(*otro, "SEDD_DIA"),
        QStringLiteral("Testimonio"));
    return false;
}

void frmDJ_detalle::CargarNoAlcanzados()
{
    // Runs from the constructor, before any other query of this window.
    deUXA::asegurarAbierta();
    QList<ConsultasRenglon::NoAlcanzado> motivos;
    QSqlError error;
    if (!ConsultasRenglon::LeerNoAlcanzados(motivos, error)) {
        Dialogos::mensaje(ErroresBD::Mensaje(error), Dialogos::TituloAplicacion,
            QMessageBox::NoIcon, QMessageBox::Ok, QMessageBox::NoButton, this);
        return;
    }
    ui->cboDesc_NoAlcanzado->clear();
    for (const ConsultasRenglon::NoAlcanzado &motivo : std::as_const(motivos))
        ui->cboDesc_NoAlcanzado->addItem(motivo.descripcion, motivo.id);
    // No reason is chosen until the user chooses one.
    ui->cboDesc_NoAlcanzado->setCurrentIndex(-1);
}

void frmDJ_detalle::cboAlcanzado_Click()
{
    const bool tieneContenido
        = ui->flxPartes->rowCount() > 0 || ui->flxInm->rowCount() > 0 || ui->flxOp->rowCount() > 0;
    // Marking a deed with content as not reached asks to delete all of it; when the user declines
    // or the deletion fails, the choice goes back to index 0 (reached). The visibility below then
    // follows whatever choice stands.
    if (FueraDelImpuesto() && tieneContenido) {
        const bool borrar = Dialogos::preguntar(
            QStringLiteral("Una escritura No Alcanzada no puede contener operaciones asociadas."
                           "\r\nEsto se debe a que el sistema solo contiene las operaciones "
                           "alcanzadas.\r\n\r\nLa acción de marcar una escritura como NO "
                           "ALCANZADA borrará las operaciones, partes e inmuebles asociados a "
                           "la misma.\r\n¿Esta seguro de continuar con la acción?"),
            windowTitle() + QStringLiteral(" - Escritura No Alcanzada"), QMessageBox::Yes, this);
        // What could not be deleted keeps the deed reached.
        if (!borrar || !BorrarContenidoEscritura())
            ui->cboAlcanzado->setCurrentIndex(0);
    }
    const bool fuera = FueraDelImpuesto();
    ui->cboDesc_NoAlcanzado->setVisible(fuera);
    ui->txtNoAlcanzado_Otro->setVisible(fuera && MotivoOtro());
    // Only a PASO deed keeps a testimony path; otherwise the path is cleared and the box and
    // browse button are disabled.
    if (!Paso())
        ui->txtTestimonio->clear();
    modUtiles::HabilitarTexto(ui->txtTestimonio, Paso());
    ui->cmdExaminar->setEnabled(Paso());
    // Tabs close while the row is being edited; Guardado reopens them.
    HabilitarSolapas(false);
    HabilitarTlbInm();
    HabilitarTlbOp();
    HabilitarTlbPartes();
}

void frmDJ_detalle::cboDesc_NoAlcanzado_Click()
{
    const bool otro = MotivoOtro();
    ui->txtNoAlcanzado_Otro->setVisible(otro);
    if (otro)
        ui->txtNoAlcanzado_Otro->setFocus();
}

void frmDJ_detalle::cmdExaminar_Click()
{
    const QString pdf = QStringLiteral("Archivos PDF (*.pdf)");
    // The PDF filter is passed as the one selected at first.
    const QString ruta = Dialogos::abrirArchivo(QString(), QString(),
        QStringLiteral("Documentos de Word (*.doc);;Archivos de texto enriquecido (*.rtf);;") + pdf,
        this, pdf);
    if (ruta.isEmpty())
        return;
    ui->txtTestimonio->setText(ruta);
    // The cursor goes to the end so that the file name, not the start of the path, is in view.
    ui->txtTestimonio->setCursorPosition(int(ruta.size()));
}

// Saving, clearing and annulment

void frmDJ_detalle::tlbDetalle_ButtonClick(QAction *boton)
{
    const QString clave = boton->objectName();
    if (clave == QLatin1String("salir")) {
        Descargar();
    } else if (clave == QLatin1String("aceptar")) {
        if (!ValidarRenglon())
            return;
        // The mode decides between inserting and updating; AltaRenglon switches it to Modificar
        // after the insert.
        if (modo == Nuevo)
            AltaRenglon();
        else
            GuardarRenglon();
    } else if (clave == QLatin1String("cancelar")) {
        // A stored row is read again, which drops the unsaved edits; a new one keeps them.
        if (modo == Modificar)
            Operacion(modo, TextoDJ_nro(), Renglon());
        HabilitarTlbDetalle(false);
        // The header frame closes in both cases; a new row stays unsaved with its typed values.
        ui->fraCab->setEnabled(false);
    } else if (clave == QLatin1String("editar")) {
        if (!ui->txtRenglonDJ->text().isEmpty())
            Operacion(modo, TextoDJ_nro(), Renglon());
        HabilitarTlbDetalle(true);
        ui->SSTab1->setCurrentIndex(SolapaInstrumento);
        ui->fraCab->setEnabled(true);
    } else if (clave == QLatin1String("recibo")) {
        const QString incompleta = QStringLiteral(
            "Escritura incompleta: No se puede emitir el comprobante de retención.\r\n");
        // The certificate needs an operation first, then parties; each missing part opens the tab
        // where it is entered.
        if (ui->flxOp->rowCount() == 0) {
            Avisar(incompleta + QStringLiteral("Ingrese la operación de la escritura"),
                TituloComprobante);
            ui->SSTab1->setCurrentIndex(SolapaOperaciones);
        } else if (ui->flxPartes->rowCount() == 0) {
            Avisar(incompleta + QStringLiteral("Ingrese las partes intervinientes de la escritura"),
                TituloComprobante);
            ui->SSTab1->setCurrentIndex(SolapaInstrumento);
        } else {
            EmitirComprobanteRetencion();
        }
    }
}

// Inserts the row through modABM_dj::AltaDetalleDJ, with 0 as the reason when the deed is reached
// or no reason is chosen. On success, `nuevo` is the new row id; it is shown and the mode becomes
// Modificar, so the next aceptar updates rather than inserting again.
bool frmDJ_detalle::AltaRenglon()
{
    const bool fuera = ui->cboAlcanzado->currentIndex() == 1;
    const qint32 motivo = fuera && ui->cboDesc_NoAlcanzado->currentIndex() >= 0
        ? ui->cboDesc_NoAlcanzado->currentData().toInt()
        : 0;
    qint32 nuevo = 0;
    if (!modABM_dj::AltaDetalleDJ(TextoDJ_nro(), nuevo, qint16(qRound(ui->nroDia->Value())),
            ValidacionRenglon::Entero(ui->txtNroEscritura->text()).value_or(0),
            ValidacionRenglon::Entero(ui->txtFolio->text()).value_or(0), TotalImpuesto(),
            ui->txtObs->text(), CodigoEstado(),
            ui->cboAlcanzado->currentIndex() == 0 ? QStringLiteral("S") : QStringLiteral("N"),
            motivo, ui->txtNoAlcanzado_Otro->text(), ui->txtTestimonio->text(), true))
        return false;
    ui->txtRenglonDJ->setText(QString::number(nuevo));
    modo = Modificar;
    Guardado();
    return true;
}

bool frmDJ_detalle::GuardarRenglon()
{
    // Empty optional fields stay invalid QVariants, so they are written as null: observations, the
    // reason unless not reached, the "otro" text unless visible, and the testimony unless the
    // state is PASO.
    ConsultasRenglon::Renglon r;
    r.nro = TextoDJ_nro();
    r.id = Renglon();
    r.dia = qRound(ui->nroDia->Value());
    r.escritura = ValidacionRenglon::Entero(ui->txtNroEscritura->text()).value_or(0);
    r.folio = ValidacionRenglon::Entero(ui->txtFolio->text()).value_or(0);
    r.totalImpuesto = TotalImpuesto();
    if (!ui->txtObs->text().isEmpty())
        r.observaciones = ui->txtObs->text();
    r.estado = CodigoEstado();
    const bool alcanzado = ui->cboAlcanzado->currentIndex() == 0;
    r.alcanzado = alcanzado ? QStringLiteral("S") : QStringLiteral("N");
    if (!alcanzado && ui->cboDesc_NoAlcanzado->currentIndex() >= 0)
        r.motivo = ui->cboDesc_NoAlcanzado->currentData().toInt();
    if (ui->cboAlcanzado->currentIndex() == 1 && MotivoOtro()
        && !ui->txtNoAlcanzado_Otro->isHidden())
        r.descripcionOtro = ui->txtNoAlcanzado_Otro->text();
    if (ui->cboDET_Estado->currentIndex() == 0 && !ui->txtTestimonio->text().isEmpty())
        r.testimonio = ui->txtTestimonio->text();

    bool guardado = false;
    {
        // The row and the clearing of an annulled deed's content stand or fall together.
        TransaccionBD transaccion;
        QSqlError error;
        int filas = 0;
        if (!transaccion.iniciada() || !ConsultasRenglon::ActualizarRenglon(r, filas, error)) {
            Avisar(ErroresBD::Mensaje(error.isValid() ? error : transaccion.ultimoError()));
            return false;
        }
        // No row updated means the stored row is no longer there; the update is not confirmed.
        if (filas == 0) {
            Avisar(QStringLiteral("No se pudo modificar el renglón"));
            return false;
        }
        // For an annulled deed, its content is deleted inside this same transaction, so a failed
        // deletion leaves the row unconfirmed too.
        if (Anulada() && !BorrarContenidoEscritura())
            Avisar(QStringLiteral("No se pudo modificar el renglón"));
        else if (!transaccion.confirmar())
            Avisar(ErroresBD::Mensaje(transaccion.ultimoError()));
        else
            guardado = true;
    }
    // BorrarContenidoEscritura reloads the grids as soon as its own part is done, before this
    // commit; when the save then fails, the grids are read again so that they match what is
    // stored.
    if (!guardado) {
        // Nothing was kept: the grids show the content as it stands again.
        if (Anulada())
            RecargarGrillas();
        AvisarDeclaracion();
        return false;
    }
    Guardado();
    return true;
}

// Leaves editing after a successful save: it closes the header, opens the tabs for a reached deed,
// keeps the content frames closed for any state but PASO, and refreshes the declaration editor.
void frmDJ_detalle::Guardado()
{
    HabilitarTlbDetalle(false);
    HabilitarSolapas(true);
    // An annulled deed has no content to add to.
    if (!Paso()) {
        ui->fraPartes->setEnabled(false);
        ui->fraInmuebles->setEnabled(false);
        ui->fraOperaciones->setEnabled(false);
    }
    ui->fraCab->setEnabled(false);
    AvisarDeclaracion();
}

// On a read error nothing changes. A row that is not found leaves the fields as they were, with
// the total at 0. The state is chosen by its one-character code; an unknown code leaves the combo
// where it was. Any SEDD_ALCANZADO other than "S", null included, selects not reached. Operations
// are reloaded in every case except a read error.
void frmDJ_detalle::CargarRenglon(const QString &nro, qint32 id)
{
    std::optional<QSqlRecord> fila;
    QSqlError error;
    if (!ConsultasRenglon::LeerRenglon(nro, id, fila, error)) {
        Avisar(ErroresBD::Texto(error));
        return;
    }
    setTotalImpuesto(0);
    if (fila) {
        const QSqlRecord &r = *fila;
        ui->txtDJ_nro->setText(nro);
        ui->txtNroEscritura->setText(Texto(r, "SEDD_ESCRITURA_NRO"));
        ui->txtFolio->setText(Texto(r, "SEDD_FOLIO"));
        if (r.value("SEDD_DIA").isNull())
            ui->nroDia->ClearText();
        else
            ui->nroDia->setValue(r.value("SEDD_DIA").toDouble());
        ui->txtObs->setText(Texto(r, "SEDD_OBSERVACIONES"));
        const QString estado = Texto(r, "SEDD_ESTADO");
        for (int i = 0; i < int(std::size(Estados)); ++i)
            if (estado.size() == 1 && estado.at(0) == Estados[i].codigo)
                ui->cboDET_Estado->setCurrentIndex(i);
        ui->cboAlcanzado->setCurrentIndex(Texto(r, "SEDD_ALCANZADO") == QLatin1String("S") ? 0 : 1);
        if (!r.value("SNAD_ID").isNull())
            modUtiles::SeleccionarItemData(ui->cboDesc_NoAlcanzado, r.value("SNAD_ID").toInt());
        ui->txtNoAlcanzado_Otro->setVisible(MotivoOtro());
        ui->txtNoAlcanzado_Otro->setText(Texto(r, "SNAD_DESC_OTRO"));
        // The path as it was typed: a file name may hold apostrophes in a row.
        ui->txtTestimonio->setText(Texto(r, "SEDD_FNAME_TESTIMONIO"));
    }
    CargarOperaciones();
}

// The keys are taken from the grids before anything is deleted. Operations go first (each lowering
// the totals), then parties, then real estate; the && stops at the first failure, leaving the rest
// untried. Each operation deletion opens its own TransaccionBD inside this one.
bool frmDJ_detalle::BorrarContenidoEscritura()
{
    const QList<qint32> operaciones = Claves(ui->flxOp);
    const QList<qint32> partes = Claves(ui->flxPartes);
    const QList<qint32> inmuebles = Claves(ui->flxInm);
    bool borrado = true;
    {
        // All of the content or none of it: inside a save, the save's transaction decides.
        TransaccionBD transaccion;
        if (!transaccion.iniciada()) {
            Avisar(ErroresBD::Mensaje(transaccion.ultimoError()));
            return false;
        }
        for (qint32 operacion : operaciones)
            borrado = borrado && BorrarOperacion(operacion);
        for (qint32 parte : partes)
            borrado = borrado && BorrarParte(parte);
        for (qint32 inmueble : inmuebles)
            borrado = borrado && BorrarInmueble(inmueble);
        if (borrado && !transaccion.confirmar()) {
            Avisar(ErroresBD::Mensaje(transaccion.ultimoError()));
            borrado = false;
        }
    }
    // Undone, nothing changed: the grids still show what is stored, and reading them again
    // under the same cause (another program holding the file) would only repeat the message.
    if (!borrado)
        return false;
    RecargarGrillas();
    AvisarDeclaracion();
    return true;
}

// Commits only when an operation row was deleted. A missing operation is reported with its own
// message; a database error is reported with the query's error, or with the transaction's when the
// query left none.
bool frmDJ_detalle::BorrarOperacion(qint32 operacion)
{
    TransaccionBD transaccion;
    QSqlError error;
    bool borrada = false;
    if (!transaccion.iniciada()
        || !ConsultasRenglon::BorrarOperacion(TextoDJ_nro(), Renglon(), operacion, borrada, error)
        || (borrada && !transaccion.confirmar())) {
        if (!error.isValid())
            error = transaccion.ultimoError();
        Avisar(ErroresBD::Texto(error), TituloBorrarOperacion);
        return false;
    }
    if (!borrada) {
        Avisar(QStringLiteral("No se pudo borrar la operación"), TituloBorrarOperacion);
        return false;
    }
    return true;
}

void frmDJ_detalle::RecargarGrillas()
{
    CargarOperaciones();
    CargarPartes();
    CargarInmuebles();
}

// The certificate gets the declaration number, row id, the day truncated to a whole number, the
// period text, the total shown, and the agent name (empty when the caller is not a declaration
// editor).
void frmDJ_detalle::EmitirComprobanteRetencion()
{
    // The certificate carries the agent's name as the declaration editor shows it.
    const frmDJ_editar *editor = qobject_cast<frmDJ_editar *>(Llamador());
    ComprobanteRetencion::EmitirEImprimir(
        { TextoDJ_nro(), Renglon(), int(Dia()), TextoPosicion(), TotalImpuesto(),
            editor ? editor->TextoAgente() : QString() },
        TituloComprobante);
}

// Does nothing when the caller is not a declaration editor. The editor's detail is always
// reloaded; its retained total changes only when the read succeeds and the declaration exists.
void frmDJ_detalle::AvisarDeclaracion()
{
    frmDJ_editar *editor = qobject_cast<frmDJ_editar *>(Llamador());
    if (!editor)
        return;
    editor->CargarDetalle();
    bool existe = false;
    double total = 0;
    QSqlError error;
    if (ConsultasDJ::LeerTotalRetenido(TextoDJ_nro(), existe, total, error) && existe)
        editor->setTotalRetenido(total);
}

// Reading the controls

bool frmDJ_detalle::Alcanzado() const
{
    // Compared on the visible text; with no item selected, neither this nor FueraDelImpuesto
    // holds.
    return ui->cboAlcanzado->currentText().toUpper() == QLatin1String("ALCANZADO");
}

bool frmDJ_detalle::FueraDelImpuesto() const
{
    return ui->cboAlcanzado->currentText().trimmed().toUpper() == QLatin1String("NO ALCANZADO");
}

bool frmDJ_detalle::Paso() const
{
    return ui->cboDET_Estado->currentText().startsWith(QLatin1String("PASO"));
}

bool frmDJ_detalle::Anulada() const
{
    return ui->cboDET_Estado->currentText().startsWith(QLatin1String("ANULADA"));
}

bool frmDJ_detalle::MotivoOtro() const
{
    return ui->cboDesc_NoAlcanzado->currentText().toUpper() == QLatin1String("OTRO");
}

QString frmDJ_detalle::CodigoEstado() const
{
    // The character after the 50-character padded description, e.g. "E" for ANULADA/ERROSE; empty
    // when no state is selected.
    return ui->cboDET_Estado->currentText().mid(LargoDescripcionEstado, 1);
}

qint32 frmDJ_detalle::Renglon() const
{
    // 0 while the row number box is empty, i.e. for a row not stored yet.
    return ui->txtRenglonDJ->text().toInt();
}

QWidget *frmDJ_detalle::Control(Campo campo) const
{
    switch (campo) {
    case Campo::txtNroEscritura:
        return ui->txtNroEscritura;
    case Campo::txtFolio:
        return ui->txtFolio;
    case Campo::nroDia:
        return ui->nroDia;
    case Campo::cboDET_Estado:
        return ui->cboDET_Estado;
    case Campo::cboDesc_NoAlcanzado:
        return ui->cboDesc_NoAlcanzado;
    case Campo::txtNoAlcanzado_Otro:
        return ui->txtNoAlcanzado_Otro;
    case Campo::txtTestimonio:
        return ui->txtTestimonio;
    }
    // Not reached for any listed Campo; Enfocar ignores a null control.
    return nullptr;
}

void frmDJ_detalle::Enfocar(QWidget *control)
{
    // Only a control the user can see takes the focus.
    if (control && !control->isHidden() && control->isEnabled())
        control->setFocus();
}

void frmDJ_detalle::Avisar(const QString &texto, const QString &titulo)
{
    // An empty title falls back to the window title.
    Dialogos::mensaje(texto, titulo.isEmpty() ? windowTitle() : titulo, QMessageBox::Information,
        QMessageBox::Ok, QMessageBox::NoButton, this);
}

// What other windows read and write

QString frmDJ_detalle::TextoDJ_nro() const
{
    return ui->txtDJ_nro->text();
}

QString frmDJ_detalle::TextoRenglonDJ() const
{
    return ui->txtRenglonDJ->text();
}

QString frmDJ_detalle::TextoPosicion() const
{
    return ui->txtPosicion->text();
}

double frmDJ_detalle::Dia() const
{
    return ui->nroDia->Value();
}

double frmDJ_detalle::TotalImpuesto() const
{
    return ui->nroTotalImpuesto->Value();
}

QString frmDJ_detalle::TotalImpuestoSQL() const
{
    return ui->nroTotalImpuesto->toSQL();
}

void frmDJ_detalle::setTotalImpuesto(double total)
{
    ui->nroTotalImpuesto->setValue(total);
}
