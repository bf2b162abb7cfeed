/*
 * Edits one declaration: its header on the general tab, its deeds on the detail tab, and its slips
 * through an embedded PaginaBoletas. Operacion must run before the window is shown; it sets the
 * mode (Nueva, Modificar, or Rectificar, which copies and then continues as Modificar) and loads
 * the data. nroActual is the key of every query and save; ArmarNroDJ rebuilds it from the CUIT,
 * year, month and sequence controls, and CargarDJ reads it back from the stored header. Aceptar
 * validates the header and saves it in one transaction, and Form_Activate rereads the totals,
 * deeds and slips on each activation.
 */
#include "frmDJ_editar.h"
#include "ui_frmDJ_editar.h"

#include "ConsultasDJ.h"
#include "ConsultasReportes.h"
#include "Dialogos.h"
#include "ErroresBD.h"
#include "Esquina.h"
#include "FormatoNumero.h"
#include "NumeroDJ.h"
#include "PaginaBoletas.h"
#include "RectificacionDJ.h"
#include "Reloj.h"
#include "TransaccionBD.h"
#include "frmDJ_buscar.h"
#include "modABM_dj.h"
#include "modUtiles.h"

#include <QRegularExpressionValidator>
#include <QSqlRecord>

namespace {

// The order of the detail grid's columns, matching titulosDetalle and the cell list built in
// CargarDetalle. ColRenglon holds the hidden row identifier.
enum ColumnaDetalle {
    ColRenglon,
    ColEscritura,
    ColFolio,
    ColDia,
    ColOperacion,
    ColObservaciones,
    ColImpuesto,
};

// The tab indices of SSTab1.
enum Solapa { SolapaGeneral, SolapaDetalle, SolapaBoletas };

const QString SinMovimientos = QStringLiteral("SIN MOVIMIENTOS");
const QString TituloModificar = QStringLiteral("Modificar DJ");
const QString TituloRectificar = QStringLiteral("Rectificar DJ");
const QString TituloBorrarRenglon = QStringLiteral("Borrar renglón");

// A column looked up by name; a null value gives an empty string.
QString Texto(const QSqlRecord &fila, const char *columna)
{
    return fila.value(QLatin1String(columna)).toString();
}

} // namespace

// Without an opener, the deed toolbar's add and edit do nothing.
void frmDJ_editar::FijarAbridorDetalle(AbridorDetalle abridor)
{
    abridorDetalle = std::move(abridor);
}

frmDJ_editar::frmDJ_editar(QWidget *parent)
    : VentanaLlamada(parent)
    , ui(std::make_unique<Ui::frmDJ_editar>())
{
    ui->setupUi(this);

    // The deed toolbar's keys repeat those of the main toolbar, so its actions are made here.
    accAgregar = ui->tlbDetalle->addAction(QStringLiteral("A&gregar"));
    accAgregar->setObjectName(QStringLiteral("agregar"));
    accAgregar->setToolTip(QStringLiteral("Registrar nuevo instrumento"));
    accBorrarRenglon = ui->tlbDetalle->addAction(QStringLiteral("B&orrar"));
    accBorrarRenglon->setObjectName(QStringLiteral("borrar"));
    ui->tlbDetalle->addSeparator();
    accEditarRenglon = ui->tlbDetalle->addAction(QStringLiteral("&Editar"));
    accEditarRenglon->setObjectName(QStringLiteral("editar"));

    // The slips tab reads the declaration on screen each time it lists or generates slips.
    paginaBoletas = new PaginaBoletas(ui->fraBoletas);
    ui->layout_fraBoletas->addWidget(paginaBoletas);
    // The lambda reads the controls each time it is called, so the slips tab always sees the
    // current number, period and due date rather than copies made at construction.
    paginaBoletas->setDeclaracion([this] {
        return DeclaracionEnPantalla { nroActual, ui->txtNroDJ->text(), ui->dtpBOL_venc->date(),
            ui->txtUXA_nro->text(), ui->cboUXA->currentText(), ui->txtAnio->text(),
            ui->cboMes->currentText(), ui->cboRectificativa->currentData().toInt() };
    });

    // Item data carries the values: month 1 to 12, sequence 0 for the original and then 1 up to
    // NumeroDJ::SecuenciaMaxima, and state 0 for NORMAL and 1 for SIN MOVIMIENTOS.
    for (int mes = 1; mes <= 12; ++mes)
        ui->cboMes->addItem(QString::number(mes), mes);
    ui->cboRectificativa->addItem(QStringLiteral("Original"), 0);
    for (int secuencia = 1; secuencia <= NumeroDJ::SecuenciaMaxima; ++secuencia)
        ui->cboRectificativa->addItem(QString::number(secuencia), secuencia);
    ui->cboDJ_Estado->addItem(QStringLiteral("NORMAL"), 0);
    ui->cboDJ_Estado->addItem(SinMovimientos, 1);

    // The agent number takes up to five digits, the year up to four.
    ui->txtUXA_nro->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,5}")), this));
    ui->txtAnio->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), this));
    for (ctlNumero *caja :
        { ui->nroTotal_retenido, ui->nroAcred_resolucion, ui->nroAcred_resolucion_anio,
            ui->nroAcred_monto, ui->nroTotal_depositar, ui->nroTotalRetenido })
        caja->setUseSepMiles(false);
    // The resolution is stored as four digits, a slash and two digits, which is how Resolucion
    // writes it and how CargarDJ slices it.
    ui->nroAcred_resolucion->setCantidadDecimales(0);
    ui->nroAcred_resolucion->setMaxLength(4);
    ui->nroAcred_resolucion_anio->setCantidadDecimales(0);
    ui->nroAcred_resolucion_anio->setMaxLength(2);
    // The total to deposit is the retained total less the accredited amount, and can go below zero
    // when more is accredited than retained.
    ui->nroTotal_depositar->setPermiteNegativos(true);
    // The totals are only computed, never typed.
    for (ctlNumero *caja : { ui->nroTotal_retenido, ui->nroTotal_depositar, ui->nroTotalRetenido })
        caja->setEnabled(false);

    connect(ui->tlbDJ, &QToolBar::actionTriggered, this, &frmDJ_editar::tlbDJ_ButtonClick);
    connect(
        ui->tlbDetalle, &QToolBar::actionTriggered, this, &frmDJ_editar::tlbDetalle_ButtonClick);
    // Only what the user does to these controls rebuilds the number: loading a declaration
    // sets them without it.
    connect(ui->cboUXA, &QComboBox::activated, this, &frmDJ_editar::ElegirAgente);
    connect(ui->txtUXA_nro, &QLineEdit::textEdited, this, &frmDJ_editar::EscribirAgente);
    connect(ui->cboMes, &QComboBox::activated, this, [this] {
        if (!ArmarNroDJ())
            ui->cboMes->setFocus();
    });
    connect(ui->txtAnio, &QLineEdit::textEdited, this, [this] {
        if (!ArmarNroDJ())
            ui->txtAnio->setFocus();
    });
    connect(ui->cboRectificativa, &QComboBox::activated, this, [this] { ArmarNroDJ(); });
    connect(ui->cboDJ_Estado, &QComboBox::activated, this, &frmDJ_editar::ElegirEstado);
    // The due date can be changed only while the box is ticked.
    connect(ui->chkCambiarFechaVenc, &QCheckBox::clicked, ui->dtpBOL_venc, &QWidget::setEnabled);
    // The accredited amount changes the total to deposit at once; the slip's tax follows it at
    // the next activation.
    connect(ui->nroAcred_monto, &ctlNumero::Validate, this, [this](bool &) {
        ui->nroTotal_depositar->setValue(
            ui->nroTotal_retenido->Value() - ui->nroAcred_monto->Value());
    });

    modUtiles::SeleccionarItemData(ui->cboDJ_Estado, 0);
    ui->lblAviso->setVisible(false);
    // A fresh editor proposes the current month and year as the original declaration.
    const QDate hoy = Reloj::Hoy();
    modUtiles::SeleccionarItemData(ui->cboMes, hoy.month());
    ui->txtAnio->setText(QString::number(hoy.year()));
    modUtiles::SeleccionarItemData(ui->cboRectificativa, 0);
    CargarAgentes();
    // Detail and slips stay closed until Operacion loads or builds a declaration.
    ui->SSTab1->setTabEnabled(SolapaDetalle, false);
    ui->SSTab1->setTabEnabled(SolapaBoletas, false);
    titulosDetalle = { QStringLiteral("NºRenglón"), QStringLiteral("Escritura"),
        QStringLiteral("Folio"), QStringLiteral("Dia"), QStringLiteral("Operación"),
        QStringLiteral("Observaciones"), QStringLiteral("Impuesto") };
    // The width 0 belongs to the hidden identifier column.
    anchosDetalle = { 0, 800, 600, 600, 3400, 1500, 1100 };
    modUtiles::InicializarGrilla(ui->flxOp, titulosDetalle, anchosDetalle);
    ui->flxOp->setColumnHidden(ColRenglon, true);
    ui->flxOp->setVisible(true);
    HabilitarBotonesDetalle();
}

frmDJ_editar::~frmDJ_editar() = default;

bool frmDJ_editar::DeshabilitaLlamador() const
{
    // True only when the window was opened from the declaration list.
    return qobject_cast<frmDJ_buscar *>(Llamador()) != nullptr;
}

void frmDJ_editar::showEvent(QShowEvent *evento)
{
    VentanaLlamada::showEvent(evento);
    // At the top left corner of the main window's area, the first time it shows.
    if (!colocada) {
        colocada = true;
        ColocarEnEsquina(this);
    }
}

bool frmDJ_editar::Operacion(qint32 op, const QString &nro)
{
    // The mode is stored first because ArmarNroDJ, CargarDJ and HabilitarControles read it.
    modo = op;
    switch (op) {
    case Nueva:
        setWindowTitle(QStringLiteral("Nueva DJ"));
        // With a built number the editor goes straight into edit mode. When the number cannot be
        // built, the warning has already been shown, and the window still opens so that the user
        // can change the period or agent.
        if (ArmarNroDJ()) {
            Editar();
            ui->SSTab1->setTabEnabled(SolapaBoletas, false);
        }
        // Called in both outcomes, so the due date is set even when no number could be built.
        CalcularVencimiento();
        // A new declaration returns here: it has no deeds or slips to load and its number stays
        // editable.
        return true;
    case Modificar:
        setWindowTitle(TituloModificar);
        nroActual = nro;
        // The number shows at once; CargarDJ replaces it with the stored one if the header is
        // found.
        ui->txtNroDJ->setText(NumeroDJ::Mostrar(nro));
        CargarDJ(nro);
        break;
    case Rectificar:
        setWindowTitle(TituloRectificar);
        // RectificarDJ leaves nroActual at the new declaration's number, so the copy is what gets
        // loaded.
        if (!RectificarDJ(nro))
            return false;
        CargarDJ(nroActual);
        // From here on the copy is an ordinary stored declaration, and Aceptar updates it instead
        // of inserting it.
        modo = Modificar;
        break;
    default:
        return false;
    }
    // The shared tail loads deeds and slips, freezes the number's parts and opens the window in
    // view mode.
    CargarDetalle();
    CargarBoletas();
    BloquearNumero();
    HabilitarControles(false, true, false, true, true);
    HabilitarBotonesDetalle();
    return true;
}

void frmDJ_editar::Form_Activate()
{
    // The totals come first so that the slips, loaded last, get the current total to deposit.
    CalcularTotales();
    CargarDetalle();
    CargarBoletas();
}

void frmDJ_editar::CargarAgentes()
{
    QList<ConsultasDJ::Agente> agentes;
    QSqlError error;
    const bool leidos = ConsultasDJ::LeerAgentes(agentes, error);
    // The combo is cleared before the error check, so a failed read leaves it empty.
    ui->cboUXA->clear();
    if (!leidos) {
        Avisar(
            QStringLiteral("Error al cargar los agentes de retención\n") + ErroresBD::Texto(error));
        return;
    }
    for (const ConsultasDJ::Agente &agente : agentes)
        ui->cboUXA->addItem(agente.titular, agente.nro);
    ui->cboUXA->setCurrentIndex(-1);
}

void frmDJ_editar::ElegirAgente()
{
    // With no agent selected the number box is emptied. Either way the declaration number is
    // rebuilt, since it depends on the agent's CUIT.
    if (ui->cboUXA->currentIndex() < 0) {
        ui->txtUXA_nro->clear();
    } else {
        ui->txtUXA_nro->setText(ui->cboUXA->currentData().toString());
        CargarDatosAgente();
    }
    ArmarNroDJ();
}

void frmDJ_editar::EscribirAgente()
{
    bool esNumero = false;
    // A typed number selects the matching agent in the combo and loads its data; text that is not
    // a number clears both.
    const int nro = ui->txtUXA_nro->text().toInt(&esNumero);
    if (esNumero) {
        modUtiles::SeleccionarItemData(ui->cboUXA, nro);
        CargarDatosAgente();
    } else {
        ui->cboUXA->setCurrentIndex(-1);
        LimpiarDatosAgente();
    }
    ArmarNroDJ();
}

void frmDJ_editar::CargarDatosAgente()
{
    // Clearing first means an unknown or unreadable agent leaves blank fields rather than those of
    // the previous agent.
    LimpiarDatosAgente();
    bool esNumero = false;
    const int nro = ui->txtUXA_nro->text().toInt(&esNumero);
    if (!esNumero)
        return;
    std::optional<QSqlRecord> fila;
    QSqlError error;
    if (!ConsultasDJ::LeerDatosAgente(nro, fila, error)) {
        Avisar(ErroresBD::Texto(error));
        return;
    }
    if (!fila)
        return;
    const QSqlRecord &a = *fila;
    // Typed with leading zeros, the number shows as the registry keeps it.
    if (ui->txtUXA_nro->text() != Texto(a, "SUXA_NRO"))
        ui->txtUXA_nro->setText(Texto(a, "SUXA_NRO"));
    ui->txtCUIT->setText(ConsultasDJ::Digitos(a.value("SUXA_TITULAR_CUIT")));
    ui->txtDomicilio->setText(Texto(a, "SUXA_DOMICILIO"));
    ui->txtCodPostal->setText(Texto(a, "SUXA_CODPOSTAL"));
    ui->txtTelefono->setText(Texto(a, "SUXA_TELEFONO"));
    ui->txtLocalidad->setText(Texto(a, "GLOC_DESCRIPCION"));
    // The locality's identifier is kept apart from its text because AltaCabecera saves the
    // identifier.
    localidadId = a.value("GLOC_ID");
    ui->txtEmail->setText(Texto(a, "SUXA_EMAIL"));
    ui->txtAdscripto1_nombre->setText(Texto(a, "SUXA_ADSCRIPTO1_NOMBRE"));
    ui->txtAdscripto1_cuit->setText(ConsultasDJ::Digitos(a.value("SUXA_ADSCRIPTO1_CUIT")));
    ui->txtAdscripto2_nombre->setText(Texto(a, "SUXA_ADSCRIPTO2_NOMBRE"));
    ui->txtAdscripto2_cuit->setText(ConsultasDJ::Digitos(a.value("SUXA_ADSCRIPTO2_CUIT")));
}

void frmDJ_editar::LimpiarDatosAgente()
{
    for (QLineEdit *caja : { ui->txtAdscripto1_cuit, ui->txtAdscripto1_nombre,
             ui->txtAdscripto2_cuit, ui->txtAdscripto2_nombre, ui->txtCodPostal, ui->txtDomicilio,
             ui->txtCUIT, ui->txtEmail, ui->txtLocalidad, ui->txtTelefono })
        caja->clear();
}

bool frmDJ_editar::ArmarNroDJ()
{
    // Clearing before building means a failed build leaves no number at all, so nothing can be
    // saved or listed under a stale one.
    ui->txtNroDJ->clear();
    nroActual.clear();
    // The CUIT is read from txtCUIT, so the agent's data must already be loaded for the number to
    // include it.
    const std::optional<QString> nro = NumeroDJ::Armar(ui->txtCUIT->text(), ui->txtAnio->text(),
        NumeroDJ::ValorInicial(ui->cboMes->currentText()),
        ui->cboRectificativa->currentData().toInt());
    if (!nro) {
        Dialogos::mensaje(NumeroDJ::MensajePeriodo, Dialogos::TituloAplicacion, QMessageBox::NoIcon,
            QMessageBox::Ok, QMessageBox::NoButton, this);
        return false;
    }
    nroActual = *nro;
    ui->txtNroDJ->setText(*nro);
    // A new period means a new proposed due date.
    CalcularVencimiento();
    return true;
}

void frmDJ_editar::CalcularVencimiento()
{
    // The user chose a later date: it stays whatever the period becomes.
    if (ui->chkCambiarFechaVenc->isChecked())
        return;
    const int anio = NumeroDJ::ValorInicial(ui->txtAnio->text());
    QDate vencimiento;
    // Without a month, or with an empty year or one below 1, or when Vencimiento gives no valid
    // date, the due date falls back to the 15th of the current month.
    if (ui->cboMes->currentIndex() >= 0 && !ui->txtAnio->text().isEmpty() && anio >= 1)
        vencimiento = NumeroDJ::Vencimiento(anio, ui->cboMes->currentData().toInt());
    if (!vencimiento.isValid()) {
        const QDate hoy = Reloj::Hoy();
        vencimiento = QDate(hoy.year(), hoy.month(), 15);
    }
    // The proposed date is also the earliest one the picker allows.
    ui->dtpBOL_venc->setMinimumDate(vencimiento);
    ui->dtpBOL_venc->setDate(vencimiento);
    // Each recomputation also sets the slips' issue time to now.
    paginaBoletas->FijarFechaEmision(Reloj::Ahora());
}

bool frmDJ_editar::CargarDJ(const QString &nro)
{
    // The identifier is reset so that one from a previously loaded declaration cannot be saved
    // with this one.
    localidadId = QVariant();
    std::optional<QSqlRecord> fila;
    QSqlError error;
    if (!ConsultasDJ::LeerCabecera(nro, fila, error)) {
        Avisar(ErroresBD::Numero(error) + QLatin1Char(' ') + ErroresBD::Texto(error));
        return false;
    }
    // A missing header is not an error: the controls keep what they hold.
    if (!fila)
        return true;
    const QSqlRecord &c = *fila;
    nroActual = Texto(c, "SEDJ_NRO");
    ui->txtNroDJ->setText(NumeroDJ::Mostrar(nroActual));
    ui->txtAnio->setText(Texto(c, "SEDJ_ANIO"));
    modUtiles::SeleccionarItemData(ui->cboMes, c.value("SEDJ_MES").toInt());
    modUtiles::SeleccionarItemData(ui->cboRectificativa, c.value("SEDJ_SECUENCIA").toInt());
    modUtiles::SeleccionarItemData(ui->cboDJ_Estado, c.value("SEDJ_ESTADO").toInt());
    ui->txtObs->setText(Texto(c, "SEDJ_OBSERVACIONES"));
    ui->txtUXA_nro->setText(Texto(c, "SUXA_NRO"));
    modUtiles::SeleccionarItemData(ui->cboUXA, c.value("SUXA_NRO").toInt());
    // The agent's details come from the header's own columns, as they were stored with the
    // declaration, not from the agent registry.
    ui->txtCUIT->setText(ConsultasDJ::Digitos(c.value("SEDJ_TITULAR_CUIT")));
    ui->txtDomicilio->setText(Texto(c, "SEDJ_DOMICILIO"));
    ui->txtCodPostal->setText(Texto(c, "SEDJ_CODPOSTAL"));
    ui->txtTelefono->setText(Texto(c, "SEDJ_TELEFONO"));
    ui->txtEmail->setText(Texto(c, "SEDJ_EMAIL"));
    ui->txtAdscripto1_nombre->setText(Texto(c, "SEDJ_ADSCRIPTO1_NOMBRE"));
    ui->txtAdscripto1_cuit->setText(ConsultasDJ::Digitos(c.value("SEDJ_ADSCRIPTO1_CUIT")));
    ui->txtAdscripto2_nombre->setText(Texto(c, "SEDJ_ADSCRIPTO2_NOMBRE"));
    ui->txtAdscripto2_cuit->setText(ConsultasDJ::Digitos(c.value("SEDJ_ADSCRIPTO2_CUIT")));
    ui->txtLocalidad->setText(Texto(c, "GLOC_DESCRIPCION"));
    if (!c.value("GLOC_ID").isNull())
        localidadId = c.value("GLOC_ID");

    const double acreditado = c.value("SEDJ_ACRED_MONTO").toDouble();
    ui->nroAcred_monto->setValue(acreditado);
    const QString resolucion = Texto(c, "SEDJ_ACRED_RESOLUCION");
    // The stored text is sliced at its fixed positions: for "0012/07", left(4) gives "0012" and
    // mid(5, 2) gives "07".
    ui->nroAcred_resolucion->setValue(NumeroDJ::ValorInicial(resolucion.left(4)));
    ui->nroAcred_resolucion_anio->setValue(NumeroDJ::ValorInicial(resolucion.mid(5, 2)));
    const double total = c.value("SEDJ_TOTAL_RETENIDO").toDouble();
    ui->nroTotalRetenido->setValue(total);
    ui->nroTotal_retenido->setValue(total);
    // Same rule as the accredited amount's handler: retained less accredited.
    ui->nroTotal_depositar->setValue(total - acreditado);

    const QDate vencimiento
        = QDate::fromString(Texto(c, "SEDJ_FVENCIMIENTO").left(10), Qt::ISODate);
    if (vencimiento.isValid()) {
        // A later date may be chosen, never one before the proposed or the stored one.
        QDate minimo = NumeroDJ::Vencimiento(
            qMax(1, c.value("SEDJ_ANIO").toInt()), qBound(1, c.value("SEDJ_MES").toInt(), 12));
        // When the stored date is earlier than the proposed one, the stored date becomes the
        // minimum so that it can still be shown.
        if (!minimo.isValid() || vencimiento < minimo)
            minimo = vencimiento;
        ui->dtpBOL_venc->setMinimumDate(minimo);
        ui->dtpBOL_venc->setDate(vencimiento);
    }
    return true;
}

void frmDJ_editar::CalcularTotales()
{
    bool existe = false;
    double total = 0;
    QSqlError error;
    // The total is read again from the database, which includes deeds added or removed in other
    // windows.
    if (!ConsultasDJ::LeerTotalRetenido(nroActual, existe, total, error)) {
        Avisar(ErroresBD::Numero(error) + QLatin1Char(' ') + ErroresBD::Texto(error));
        return;
    }
    // A declaration with no stored header, such as a new one not yet accepted, keeps its totals.
    if (!existe)
        return;
    setTotalRetenido(total);
    ui->nroTotal_retenido->setValue(total);
    ui->nroTotal_depositar->setValue(total - ui->nroAcred_monto->Value());
    // The slips tab receives the recomputed total to deposit.
    paginaBoletas->FijarTotalADepositar(ui->nroTotal_depositar->Value());
}

bool frmDJ_editar::ValidarDatos()
{
    // The trimmed text is written back, so what is validated is also what gets saved.
    ui->txtAnio->setText(ui->txtAnio->text().trimmed());
    ui->txtObs->setText(ui->txtObs->text().trimmed());

    struct Regla {
        bool falla;
        const char *mensaje;
        QWidget *foco;
    };
    const QString agente = ui->txtUXA_nro->text();
    // The rules are checked in order and the first failure focuses its control. An agent typed as
    // "0" or "000" passes the first rule and fails the second.
    const Regla reglas[] = {
        { agente.isEmpty(), "Ingrese el Nº Agente de Retención del Impuesto de Sellos",
            ui->txtUXA_nro },
        { agente.toInt() == 0, "Ingrese el Nº Agente de Retención del Impuesto de Sellos",
            ui->txtUXA_nro },
        { ui->cboUXA->currentIndex() < 0,
            "Seleccione el Agente de Retención del Impuesto de Sellos", ui->cboUXA },
        { ui->txtAnio->text().isEmpty(), "Ingrese el año de la declaración jurada", ui->txtAnio },
        { ui->cboMes->currentIndex() < 0, "Ingrese el mes de la declaración jurada", ui->cboMes },
        { ui->cboRectificativa->currentIndex() < 0,
            "Ingrese si la declaración jurada es original o rectificativa", ui->cboRectificativa },
    };
    for (const Regla &regla : reglas) {
        if (regla.falla) {
            Avisar(QString::fromUtf8(regla.mensaje));
            regla.foco->setFocus();
            return false;
        }
    }
    // A new declaration is saved only under a whole number: a period before June 2006 or an
    // agent without a CUIT leaves it short, and the short text would become its key.
    if (modo == Nueva) {
        if (!NumeroDJ::PeriodoValido(
                NumeroDJ::ValorInicial(ui->txtAnio->text()), ui->cboMes->currentData().toInt())) {
            Avisar(NumeroDJ::MensajePeriodo);
            ui->txtAnio->setFocus();
            return false;
        }
        // NumeroDJ::Largo is the length of a complete number; anything else was built without a
        // full CUIT or period.
        if (nroActual.size() != NumeroDJ::Largo) {
            Avisar(QStringLiteral("El Agente de Retención no tiene registrado un CUIT de 11 "
                                  "dígitos: corríjalo en el padrón de agentes"));
            ui->cboUXA->setFocus();
            return false;
        }
    }
    return true;
}

bool frmDJ_editar::AltaCabecera()
{
    // The values are taken straight from the controls; ValidarDatos has already run.
    return modABM_dj::AltaCabeceraDJ(nroActual, qint16(ui->txtAnio->text().toInt()),
        qint16(ui->cboMes->currentText().toInt()),
        qint16(ui->cboRectificativa->currentData().toInt()),
        qint16(ui->cboDJ_Estado->currentData().toInt()), ui->txtObs->text(),
        ui->nroTotal_retenido->Value(), ui->txtUXA_nro->text().toInt(), ui->cboUXA->currentText(),
        ui->txtCUIT->text(), ui->txtDomicilio->text(), ui->txtCodPostal->text(),
        ui->txtTelefono->text(), localidadId, ui->txtAdscripto1_nombre->text(),
        ui->txtAdscripto1_cuit->text(), ui->txtAdscripto2_nombre->text(),
        ui->txtAdscripto2_cuit->text(), ui->txtEmail->text(), ui->nroAcred_monto->Value(),
        Resolucion(), ui->dtpBOL_venc->date());
}

bool frmDJ_editar::ModificarDJ()
{
    ConsultasDJ::CambiosCabecera cambios;
    cambios.nro = nroActual;
    cambios.anio = ui->txtAnio->text().toInt();
    cambios.mes = ui->cboMes->currentText().toInt();
    cambios.secuencia = ui->cboRectificativa->currentData().toInt();
    cambios.estado = ui->cboDJ_Estado->currentData().toInt();
    cambios.observaciones = ui->txtObs->text();
    cambios.totalRetenido = ui->nroTotalRetenido->Value();
    cambios.vencimiento = ui->dtpBOL_venc->date();
    cambios.agente = ui->txtUXA_nro->text().toInt();
    cambios.acreditado = ui->nroAcred_monto->Value();
    cambios.resolucion = Resolucion();
    int filas = 0;
    QSqlError error;
    // An update that matches no row is reported separately from a database error, since it means
    // the header was deleted elsewhere.
    if (!ConsultasDJ::ActualizarCabecera(cambios, filas, error)) {
        Avisar(ErroresBD::Texto(error), TituloModificar);
        return false;
    }
    if (filas == 0) {
        Avisar(QStringLiteral("La DJ %1 ya no existe.").arg(nroActual), TituloModificar);
        return false;
    }
    return true;
}

bool frmDJ_editar::RectificarDJ(const QString &nro)
{
    // No next sequence means the position has used up its rectifications.
    const std::optional<NumeroDJ::Siguiente> siguiente = NumeroDJ::SiguienteRectificativa(nro);
    if (!siguiente) {
        Avisar(QStringLiteral("La DJ %1 no admite otra rectificativa.").arg(nro), TituloRectificar);
        return false;
    }
    QSqlError error;
    switch (RectificacionDJ::Copiar(nro, siguiente->nro, error)) {
    case RectificacionDJ::Resultado::Copiada:
        nroActual = siguiente->nro;
        ui->txtNroDJ->setText(siguiente->nro);
        return true;
    // These results return without a message from this method.
    case RectificacionDJ::Resultado::SinOrigen:
    case RectificacionDJ::Resultado::CabeceraRechazada:
        return false;
    case RectificacionDJ::Resultado::Fallida:
        break;
    }
    // The message states that the copy saved nothing, with the database error added when there is
    // one.
    QString texto = QStringLiteral("No se pudo crear la rectificativa de la DJ %1: no se guardó "
                                   "ninguna parte de la copia.")
                        .arg(nro);
    if (error.isValid())
        texto += QLatin1Char('\n') + ErroresBD::Texto(error);
    Avisar(texto, TituloRectificar);
    return false;
}

// a1 enables accept and cancel, a2 edit and exit, a3 the general frame, a4 the detail tab and
// frame, and a5 the slips frame. View mode is (false, true, false, true, true) and edit mode is
// (true, false, true, false, true).
void frmDJ_editar::HabilitarControles(bool a1, bool a2, bool a3, bool a4, bool a5)
{
    ui->aceptar->setEnabled(a1);
    ui->cancelar->setEnabled(a1);
    ui->editar->setEnabled(a2);
    ui->salir->setEnabled(a2);
    ui->fraGeneral->setEnabled(a3);
    // The detail tab also needs the NORMAL state: a declaration without movements has no deeds to
    // edit.
    const bool detalle = a4 && EsNormal();
    ui->SSTab1->setTabEnabled(SolapaDetalle, detalle);
    ui->fraDetalle->setEnabled(detalle);
    // A slip belongs to a stored header: a new declaration, edited or cancelled before its
    // first "aceptar", offers none.
    ui->SSTab1->setTabEnabled(SolapaBoletas, modo != Nueva);
    ui->fraBoletas->setEnabled(a5);
}

void frmDJ_editar::HabilitarBotonesDetalle()
{
    // Editing and deleting need a row; adding does not.
    const bool hayRenglones = ui->flxOp->rowCount() > 0;
    accBorrarRenglon->setEnabled(hayRenglones);
    accEditarRenglon->setEnabled(hayRenglones);
}

void frmDJ_editar::BloquearNumero()
{
    // A stored declaration keeps its number: its agent, period and sequence stay as they are.
    modUtiles::HabilitarTexto(ui->txtAnio, false);
    modUtiles::HabilitarCombo(ui->cboMes, false);
    modUtiles::HabilitarCombo(ui->cboRectificativa, false);
    modUtiles::HabilitarTexto(ui->txtUXA_nro, false);
    modUtiles::HabilitarCombo(ui->cboUXA, false);
}

void frmDJ_editar::ElegirEstado()
{
    // Without a number there is no declaration whose deeds could be counted.
    if (nroActual.isEmpty())
        return;
    int cantidad = 0;
    QSqlError error;
    if (!ConsultasReportes::ContarMovimientos(nroActual, cantidad, error)) {
        Dialogos::mensaje(ErroresBD::Texto(error), Dialogos::TituloAplicacion, QMessageBox::NoIcon,
            QMessageBox::Ok, QMessageBox::NoButton, this);
        return;
    }
    // This only warns; the deeds are deleted when Aceptar saves the state.
    if (!EsNormal() && cantidad >= 1)
        Dialogos::mensaje(QStringLiteral("Atención: Hay escrituras cargadas. \nLa acción de "
                                         "marcarla SIN MOVIMIENTOS borrará todas las escrituras "
                                         "cargadas en esta DJ."),
            QStringLiteral("DJ - Marcar SIN MOVIMIENTOS"), QMessageBox::Information,
            QMessageBox::Ok, QMessageBox::NoButton, this);
}

void frmDJ_editar::Editar()
{
    // The general tab is brought forward because it is the only editable frame in this mode.
    HabilitarControles(true, false, true, false, true);
    ui->SSTab1->setCurrentIndex(SolapaGeneral);
}

void frmDJ_editar::Aceptar()
{
    if (!ValidarDatos())
        return;
    // The state is read before saving, since it decides whether the deeds are cleared in the same
    // transaction.
    const bool sinMovimientos = !EsNormal();
    {
        // The header and the clearing of its deeds stand or fall together.
        TransaccionBD transaccion;
        if (!transaccion.iniciada()) {
            Avisar(ErroresBD::Mensaje(transaccion.ultimoError()));
            return;
        }
        const bool guardado = modo == Nueva ? AltaCabecera()
            : modo == Modificar             ? ModificarDJ()
                                            : false;
        // Returning here ends the block without confirmar, so nothing is committed.
        if (!guardado || (sinMovimientos && !BorrarEscrituras()))
            return;
        if (!transaccion.confirmar()) {
            Avisar(ErroresBD::Mensaje(transaccion.ultimoError()));
            return;
        }
    }
    // Once stored, a new declaration behaves as a stored one: later acceptances update it and its
    // number is frozen.
    if (modo == Nueva) {
        modo = Modificar;
        BloquearNumero();
    }
    HabilitarControles(false, true, false, true, true);
    // Clearing the deeds changes both the grid and the retained total, so both are reread.
    if (sinMovimientos) {
        CargarDetalle();
        CalcularTotales();
    }
    ui->lblAviso->setVisible(EsNormal());
}

void frmDJ_editar::tlbDJ_ButtonClick(QAction *boton)
{
    const QString clave = boton->objectName();
    if (clave == QLatin1String("salir")) {
        Descargar();
    } else if (clave == QLatin1String("editar")) {
        Editar();
    } else if (clave == QLatin1String("aceptar")) {
        Aceptar();
    } else if (clave == QLatin1String("cancelar")) {
        // Cancelling reruns Operacion in the current mode. A stored declaration is reloaded from
        // the database, dropping unsaved edits; a new one rebuilds its number from the controls
        // and keeps its detail tab closed.
        const qint32 modoActual = modo;
        Operacion(modoActual, nroActual);
        if (modoActual == Nueva)
            HabilitarControles(false, true, false, false, true);
        else
            HabilitarControles(false, true, false, true, true);
    }
}

void frmDJ_editar::CargarDetalle()
{
    // The grid is rebuilt from scratch on each load.
    modUtiles::InicializarGrilla(ui->flxOp, titulosDetalle, anchosDetalle);
    ui->flxOp->setColumnHidden(ColRenglon, true);
    QList<QSqlRecord> renglones;
    QSqlError error;
    if (!ConsultasDJ::LeerRenglones(nroActual, renglones, error)) {
        Avisar(ErroresBD::Texto(error));
        return;
    }

    const FormatoNumero::Separadores separadores = FormatoNumero::DelUsuario();
    const QColor rojo(255, 0, 0);
    const QColor normal = palette().color(QPalette::WindowText);
    int incompletos = 0;
    ui->flxOp->setRowCount(int(renglones.size()));
    for (int fila = 0; fila < renglones.size(); ++fila) {
        const QSqlRecord &r = renglones.at(fila);
        const QString estado = Texto(r, "SEDD_ESTADO");
        const QString alcanzado = Texto(r, "SEDD_ALCANZADO");
        const QString descripcion = Texto(r, "SSUB_DESCRIPCION");
        // "P" marks a passed deed; any other state is annulled.
        const bool paso = estado == QLatin1String("P");
        QString operacion;
        bool incompleto = false;
        // An annulled deed lacks nothing; the first thing a passed deed lacks is named.
        if (paso) {
            if (r.value("REQUIERE_TESTIMONIO").toInt() != 0
                && Texto(r, "SEDD_FNAME_TESTIMONIO").isEmpty()) {
                operacion = QStringLiteral("(falta completar: testimonio)");
                incompleto = true;
            } else if (alcanzado == QLatin1String("S") && descripcion.isEmpty()) {
                operacion = QStringLiteral("(falta completar: operacion)");
                incompleto = true;
            } else if (alcanzado == QLatin1String("N")) {
                operacion = QStringLiteral("No alcanzado");
            } else {
                operacion = descripcion;
            }
        }
        QString observaciones = Texto(r, "SEDD_OBSERVACIONES");
        // The annulled default; a passed deed gets its stored tax, or an empty cell when the tax
        // is null.
        QString impuesto = QStringLiteral("0.00");
        if (paso) {
            const QVariant monto = r.value("SEDD_TOTAL_IMPUESTO");
            impuesto = monto.isNull()
                ? QString()
                : FormatoNumero::FormatearConPatron(
                    FormatoNumero::TextoDeDouble(monto.toDouble(), separadores.decimal),
                    QStringLiteral("#0.00"), separadores);
        } else {
            // State "N" reads NO PASO; any other non-passed state reads ERROSE.
            observaciones = QStringLiteral("Anulado/")
                + (estado == QLatin1String("N") ? QStringLiteral("NO PASO")
                                                : QStringLiteral("ERROSE"));
        }
        const QStringList celdas = { Texto(r, "SEDD_ID"), Texto(r, "SEDD_ESCRITURA_NRO"),
            Texto(r, "SEDD_FOLIO"), Texto(r, "SEDD_DIA"), operacion, observaciones, impuesto };
        if (incompleto)
            ++incompletos;
        for (int c = 0; c < celdas.size(); ++c) {
            auto *celda = new QTableWidgetItem(celdas.at(c));
            // Rows lacking something are painted red; the rest use the window's text color so that
            // they follow the palette.
            celda->setForeground(incompleto ? rojo : normal);
            ui->flxOp->setItem(fila, c, celda);
        }
    }
    // The last row's tax cell becomes current.
    if (!renglones.isEmpty())
        ui->flxOp->setCurrentCell(int(renglones.size()) - 1, ColImpuesto);

    const bool normalEstado = EsNormal();
    // The notice shows for a NORMAL declaration that has no deeds or has incomplete ones. For
    // example, three deeds with one missing its testimony give "Renglones incompletos: 1".
    ui->lblAviso->setVisible(normalEstado && (incompletos > 0 || renglones.isEmpty()));
    ui->lblCantIncompletos->setText(
        QStringLiteral("Renglones incompletos: ") + QString::number(incompletos));
    ui->lblCantIncompletos->setVisible(incompletos > 0 && normalEstado);
    ui->flxOp->setVisible(true);
    HabilitarBotonesDetalle();
}

// Returns -1 when no row is current, the cell is missing or its text is not a number; callers take
// any negative value as nothing selected.
qint32 frmDJ_editar::RenglonActual() const
{
    const int fila = ui->flxOp->currentRow();
    const QTableWidgetItem *celda = fila >= 0 ? ui->flxOp->item(fila, ColRenglon) : nullptr;
    bool esNumero = false;
    const qint32 id = celda ? celda->text().toInt(&esNumero) : -1;
    return esNumero ? id : -1;
}

void frmDJ_editar::tlbDetalle_ButtonClick(QAction *boton)
{
    const QString clave = boton->objectName();
    // The opener receives mode 1 with id -1 to add a deed, or mode 2 with the row's identifier to
    // edit one.
    if (clave == QLatin1String("agregar")) {
        if (abridorDetalle)
            abridorDetalle(this, 1, nroActual, -1);
    } else if (clave == QLatin1String("editar")) {
        const qint32 id = RenglonActual();
        if (id >= 0 && abridorDetalle)
            abridorDetalle(this, 2, nroActual, id);
    } else if (clave == QLatin1String("borrar")) {
        const qint32 id = RenglonActual();
        if (id < 0)
            return;
        if (Dialogos::preguntar(
                QStringLiteral("¿Está seguro que desea borrar el renglón seleccionado?"),
                TituloBorrarRenglon, QMessageBox::Yes, this))
            BorrarRenglon(nroActual, id);
    }
}

bool frmDJ_editar::BorrarRenglon(const QString &nro, qint32 id)
{
    // The total goes down by the tax the row shows: rounded to two decimals, 0 when annulled.
    double monto = 0;
    // The amount is read back from the displayed text using the user's separators; if several rows
    // carried the same identifier, the last one would decide.
    for (int fila = 0; fila < ui->flxOp->rowCount(); ++fila) {
        if (ui->flxOp->item(fila, ColRenglon)->text().toInt() == id)
            monto = FormatoNumero::Valor(
                ui->flxOp->item(fila, ColImpuesto)->text(), FormatoNumero::DelUsuario());
    }
    {
        TransaccionBD transaccion;
        QSqlError error;
        if (!transaccion.iniciada() || !ConsultasDJ::BorrarRenglon(nro, id, monto, error)
            || !transaccion.confirmar()) {
            Dialogos::mensaje(QStringLiteral("No se pudo borrar el renglón seleccionado"),
                TituloBorrarRenglon, QMessageBox::Information, QMessageBox::Ok,
                QMessageBox::NoButton, this);
            return false;
        }
    }
    // After deleting, the grid and the totals are reread from the database.
    CargarDetalle();
    CalcularTotales();
    return true;
}

bool frmDJ_editar::BorrarEscrituras()
{
    TransaccionBD transaccion;
    QSqlError error;
    if (transaccion.iniciada() && ConsultasDJ::BorrarRenglones(nroActual, error)
        && transaccion.confirmar())
        return true;
    // When the query reported no error, the failure came from starting or committing the
    // transaction, so that error is shown instead.
    if (!error.isValid())
        error = transaccion.ultimoError();
    Avisar(QStringLiteral("No se pudieron borrar las escrituras de la DJ %1\n").arg(nroActual)
        + ErroresBD::Texto(error));
    return false;
}

void frmDJ_editar::CargarBoletas()
{
    paginaBoletas->CargarBoletas();
}

void frmDJ_editar::HabilitarTlbB(bool habilitada)
{
    paginaBoletas->HabilitarTlbB(habilitada);
}

bool frmDJ_editar::EsNormal() const
{
    // The state is judged by its displayed text, so the combo's texts and this comparison must
    // agree.
    return ui->cboDJ_Estado->currentText().toUpper() == QLatin1String("NORMAL");
}

QString frmDJ_editar::Resolucion() const
{
    // Both parts are zero-filled: a resolution 12 of year 7 gives "0012/07".
    return QStringLiteral("%1/%2")
        .arg(qRound(ui->nroAcred_resolucion->Value()), 4, 10, QLatin1Char('0'))
        .arg(qRound(ui->nroAcred_resolucion_anio->Value()), 2, 10, QLatin1Char('0'));
}

QString frmDJ_editar::TextoAnio() const
{
    return ui->txtAnio->text();
}

QString frmDJ_editar::TextoMes() const
{
    return ui->cboMes->currentText();
}

QString frmDJ_editar::TextoAgente() const
{
    return ui->cboUXA->currentText();
}

void frmDJ_editar::setTotalRetenido(double total)
{
    // The decimals are set before the value so that the value is shown with two.
    ui->nroTotalRetenido->setCantidadDecimales(2);
    ui->nroTotalRetenido->setValue(total);
}

QString frmDJ_editar::TotalRetenidoSQL() const
{
    return ui->nroTotalRetenido->toSQL();
}

void frmDJ_editar::Avisar(const QString &texto, const QString &titulo)
{
    // An empty title falls back to the window's own title, which follows the mode.
    Dialogos::mensaje(texto, titulo.isEmpty() ? windowTitle() : titulo, QMessageBox::Information,
        QMessageBox::Ok, QMessageBox::NoButton, this);
}
