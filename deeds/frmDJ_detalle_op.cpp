#include "frmDJ_detalle_op.h"
#include "ui_frmDJ_detalle_op.h"

#include "Arranque.h"
#include "ConsultasOperacion.h"
#include "Dialogos.h"
#include "ErroresBD.h"
#include "LectorColumnas.h"
#include "Ventanas.h"
#include "clsSubconcepto.h"
#include "frmDJ_detalle.h"
#include "frmDetalleSSUB.h"
#include "frmSubconceptos.h"
#include "modGlobales.h"
#include "modUtiles.h"

#include <QMdiSubWindow>
#include <QTableWidget>

namespace {

const QStringList TitulosVC { QStringLiteral("Nro"), QStringLiteral("Monto"),
    QStringLiteral("Moneda"), QStringLiteral("Total") };
const QList<int> AnchosVC { 800, 1400, 1400, 1400 };
const QStringList TitulosPartes { QStringLiteral("Id.Parte"), QStringLiteral("Tipo Doc"),
    QStringLiteral("Nro Doc"), QStringLiteral("Denominación"), QStringLiteral("Id.Rol"),
    QStringLiteral("Rol"), QStringLiteral("Observaciones"), QStringLiteral("Exención %") };
const QList<int> AnchosPartes { 700, 900, 1100, 2000, 0, 1700, 1500, 800 };
const QStringList TitulosInm { QStringLiteral("NºInm"), QStringLiteral("Partida"),
    QStringLiteral("Val.Fiscal") };
const QList<int> AnchosInm { 800, 1000, 1500 };

// Columns of the party grid.
enum ColumnaParte { ColIdParte = 0, ColIdRol = 4, ColRol = 5, ColObs = 6, ColExencion = 7 };

// The two heights of the window: header and subconcept only, or with the tabs.
constexpr int AlturaCompacta = 2445;
constexpr int AlturaTotal = 6465;

const QString TituloNuevo = QStringLiteral("Nueva operación");
const QString TituloModificar = QStringLiteral("Modificar operación");
const QString SufijoBuscar = QStringLiteral(" - Buscar operaciones");

QString Celda(const QTableWidget *grilla, int fila, int columna)
{
    const QTableWidgetItem *item = grilla->item(fila, columna);
    return item ? item->text() : QString();
}

void AgregarFila(QTableWidget *grilla, const QStringList &celdas)
{
    const int fila = grilla->rowCount();
    grilla->insertRow(fila);
    for (int c = 0; c < celdas.size() && c < grilla->columnCount(); ++c)
        grilla->setItem(fila, c, new QTableWidgetItem(celdas.at(c)));
}

QString Importe(double valor)
{
    return QString::number(valor, 'f', 2);
}

// The leading number of a text, as the grid cells are read: "00123-A" is 123.
double NumeroInicial(const QString &texto)
{
    QString digitos;
    bool punto = false;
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
    return digitos.toDouble();
}

} // namespace

frmDJ_detalle_op::frmDJ_detalle_op(QWidget *parent)
    : VentanaLlamada(parent)
    , ui(std::make_unique<Ui::frmDJ_detalle_op>())
{
    ui->setupUi(this);
    setDeshabilitaLlamador(true);

    connect(ui->tlb, &QToolBar::actionTriggered, this, &frmDJ_detalle_op::tlb_ButtonClick);
    connect(ui->ctlCodS, &ctlNumero::KeyPress, this, &frmDJ_detalle_op::ctlCodS_KeyPress);
    connect(
        ui->cmdBuscarSubcon, &QPushButton::clicked, this, &frmDJ_detalle_op::cmdBuscarSubcon_Click);
    connect(
        ui->cmdDetallesSSUB, &QPushButton::clicked, this, &frmDJ_detalle_op::cmdDetallesSSUB_Click);
    connect(ui->cmdBienes, &QPushButton::clicked, this,
        [this] { ui->flxInm->setVisible(!ui->flxInm->isVisible()); });
    connect(ui->flxInm, &QTableWidget::cellClicked, this, &frmDJ_detalle_op::ElegirInmueble);
    connect(ui->SSTab1, &QTabWidget::tabBarClicked, this, [this] {
        CalcularBaseImponible();
        CalcularImpuesto();
    });

    // Leaving a box that the tax depends on recomputes it, from the value as the box shows it.
    for (ctlNumero *caja :
        { ui->nroAdicionales, ui->nroExencionPorc, ui->nroObligAccesoria, ui->nroPagoACuenta })
        connect(caja, &ctlNumero::LostFocus, this, &frmDJ_detalle_op::CalcularImpuesto);
    connect(ui->nroValuacionFiscal, &ctlNumero::LostFocus, this, [this] {
        CalcularBaseImponible();
        CalcularImpuesto();
    });

    // Load
    resize(width(), modUtiles::Pixeles(AlturaCompacta));
    codigoAnterior = 0;
    idInmueble = 0;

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

    estado = SinGuardar;
    HabilitarToolbar(true, false, true, false, false, false);

    ui->ctlCodS->setCantidadDecimales(0);
    ui->ctlCodS->setUseSepMiles(false);
    for (ctlNumero *caja : { ui->nroHipoteca, ui->nroValuacionFiscal, ui->nroExencionPorc,
             ui->nroMontoExento, ui->nroImpuesto, ui->ctlImpuestoCalculado }) {
        caja->setCantidadDecimales(2);
        caja->setValue(0);
        modUtiles::HabilitarTexto(caja, false);
    }
    for (ctlNumero *caja : { ui->ctlValorCambio, ui->nroTotalVC, ui->nroBaseImponible,
             ui->nroBIParcial, ui->ctlBaseImponiblePesos, ui->nroMoA, ui->ctlImporteMinimo })
        modUtiles::HabilitarTexto(caja, false);
    ui->ctlBaseImponiblePesos->setCantidadDecimales(2);
    ui->nroMoA->setCantidadDecimales(4);
    ui->nroImpuesto->setPermiteNegativos(true);
    ui->nroBaseImponible->setPermiteNegativos(true);
    ui->ctlBaseImponiblePesos->setPermiteNegativos(true);
    ui->nroAux->setUseSepMiles(false);

    modUtiles::InicializarGrilla(ui->flxVC, TitulosVC, AnchosVC);
    modUtiles::InicializarGrilla(ui->flxPartes, TitulosPartes, AnchosPartes);
    modUtiles::InicializarGrilla(ui->flxInm, TitulosInm, AnchosInm);
    ui->flxVC->show();
    ui->flxPartes->show();
    ui->flxInm->hide();

    ui->fraBI->setEnabled(false);
    AlturaCompleta(false);
}

frmDJ_detalle_op::~frmDJ_detalle_op() = default;

// ---------------------------------------------------------------------------------------
// The window

void frmDJ_detalle_op::FijarClaves(
    const QString &djNro, qint32 renglon, qint32 dia, const QString &posicion)
{
    ui->txtDJ_nro->setText(djNro);
    ui->txtRenglonDJ->setText(QString::number(renglon));
    ui->txtDia->setText(QString::number(dia));
    ui->txtPosicion->setText(posicion);
}

void frmDJ_detalle_op::Operacion(qint32 op, qint32 id_op)
{
    Q_UNUSED(id_op);
    modo = op;
    idInmueble = 0;
    CargarInmueblesOperacion();

    if (op == Nuevo) {
        setWindowTitle(TituloNuevo);
        ui->fraSSUB->setEnabled(true);
        modUtiles::HabilitarTexto(ui->ctlCodS, true);
        ui->cmdBuscarSubcon->setEnabled(true);
        ui->txtSubconcepto->setReadOnly(false);
        HabilitarToolbar(false, false, true, false, false, true);
    } else if (op == Modificar) {
        setWindowTitle(TituloModificar);
        ui->SSTab1->setTabEnabled(1, true);
        AlturaCompleta(true);
        ui->fraSSUB->setEnabled(true);
        modUtiles::HabilitarTexto(ui->ctlCodS, false);
        ui->cmdBuscarSubcon->setEnabled(false);
        ui->txtSubconcepto->setReadOnly(true);
        ui->fraBI->setEnabled(false);
        ui->fraImp->setEnabled(false);
        ui->fraPartes->setEnabled(false);
        HabilitarToolbar(true, true, false, true, false, false);
    }
    BuscarLeyAplicada();
}

void frmDJ_detalle_op::HabilitarToolbar(
    bool salir, bool cambiar_op, bool guardar_op, bool editar_det, bool guardar_det, bool cancelar)
{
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
    impuestoNeto = 0;
    ui->flxPartes->setRowCount(0);
    ui->txtObs->clear();
}

void frmDJ_detalle_op::CargarInmueblesOperacion()
{
    QList<ConsultasOperacion::Inmueble> inmuebles;
    QSqlError error;
    if (!ConsultasOperacion::InmueblesDeRenglon(
            ui->txtDJ_nro->text(), ui->txtRenglonDJ->text().toInt(), inmuebles, error)) {
        Avisar(ErroresBD::Texto(error), windowTitle() + SufijoBuscar);
        return;
    }
    ui->flxInm->hide();
    modUtiles::InicializarGrilla(ui->flxInm, TitulosInm, AnchosInm);
    for (const ConsultasOperacion::Inmueble &inmueble : inmuebles)
        AgregarFila(ui->flxInm,
            { QString::number(inmueble.id), inmueble.partida, Importe(inmueble.valuacionFiscal) });
    if (inmuebles.size() == 1)
        ui->nroValuacionFiscal->setValue(inmuebles.constFirst().valuacionFiscal);
}

void frmDJ_detalle_op::ElegirInmueble()
{
    const int fila = ui->flxInm->currentRow();
    if (ui->flxInm->rowCount() == 0 || fila < 0)
        return;
    idInmueble = Celda(ui->flxInm, fila, 0).toInt();
    ui->nroValuacionFiscal->setValue(NumeroInicial(Celda(ui->flxInm, fila, 2)));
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
    ventana->resize(ventana->width(), std::max(alto, ventana->minimumSizeHint().height()));
}

qint32 frmDJ_detalle_op::DiaEscritura() const
{
    // The deed editor's day box, which may have changed since the window was opened; the
    // day shown here when no deed editor is open.
    frmDJ_detalle *escritura = qobject_cast<frmDJ_detalle *>(Llamador());
    if (!escritura)
        escritura = Ventanas::Abierta<frmDJ_detalle>();
    return escritura ? qRound(escritura->Dia()) : ui->txtDia->text().toInt();
}

bool frmDJ_detalle_op::ConsultarCierre()
{
    if (estado != SinGuardar && modo == Nuevo && ui->ctlCodS->Value() == 0) {
        Avisar(QStringLiteral("Ingrese el codigo de operación"));
        return false;
    }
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
    return qRound(ui->ctlCodS->Value());
}

void frmDJ_detalle_op::CargarSubconcepto(qint32 codigo)
{
    if (ui->ctlCodS->text().isEmpty()) {
        LimpiarOperacion();
        subconcepto.reset();
        return;
    }
    if (ley == 0)
        return;

    std::optional<QSqlRecord> fila;
    QSqlError error;
    if (!ConsultasOperacion::Subconcepto(ley * 1000 + codigo, fila, error)) {
        Dialogos::mensaje(QStringLiteral("Error ") + ErroresBD::Numero(error) + QStringLiteral(". ")
            + ErroresBD::Texto(error));
        return;
    }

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
        rechazar(QStringLiteral("El subconcepto ") + codigoTexto
            + QStringLiteral(" no se encuentra habilitado para el módulo para escribanos"));
    } else {
        // Each lookup starts from a new record: nothing of the previous subconcept stays.
        auto sub = std::make_shared<clsSubconcepto>();
        LectorColumnas f(*fila);
        QString errorRoles;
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
        if (sub->RequiereValuacionFiscal()
            && !fila->isNull(QStringLiteral("SSUB_PORC_VALUACION_FISCAL")))
            sub->setPorcentajeValuacionFiscal(
                f.Doble(QStringLiteral("SSUB_PORC_VALUACION_FISCAL")));
        else
            ui->nroValuacionFiscal->setValue(0);
        sub->setNombreValuacionFiscal(modUtiles::QuitarComillasDobles(
            f.Texto(QStringLiteral("SSUB_VALUACION_FISCAL_NOMBRE"))));
        sub->setExencion(f.Booleano(QStringLiteral("SSUB_EXENCION")));
        if (sub->Exencion() && !fila->isNull(QStringLiteral("SSUB_EXENCION_PORC"))) {
            sub->setExencionPorc(f.Doble(QStringLiteral("SSUB_EXENCION_PORC")));
            ui->nroExencionPorc->setValue(sub->ExencionPorc());
        }
        sub->setPermitePagoACuenta(f.Booleano(QStringLiteral("SSUB_PAGOACUENTA")));
        if (sub->PermitePagoACuenta() && !fila->isNull(QStringLiteral("SSUB_PAGOACUENTA_PORC")))
            sub->setPorcentajePagoACuenta(f.Doble(QStringLiteral("SSUB_PAGOACUENTA_PORC")));
        sub->setRequiereValorContractual(f.Booleano(QStringLiteral("SSUB_VALOR_CONTRACTUAL")));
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
        sub->setObligAccesoria_suma(0);
        if (!fila->isNull(QStringLiteral("SSUB_OBLIG_ACCESORIA_SUMA")))
            sub->setObligAccesoria_suma(f.Entero(QStringLiteral("SSUB_OBLIG_ACCESORIA_SUMA")));
        LlenarCombo(ui->cboObligAccesoria_modo, QStringLiteral("GLB_TB_TIPOS_OBLIG_ACCESORIAS"),
            QStringLiteral("GTOA_ID"), QStringLiteral("GTOA_DESCRIPCION"),
            sub->ObligAccesoria_suma());
        sub->setPermitirCUIT_EnTramite(f.Booleano(QStringLiteral("SSUB_CUIT_EN_TRAMITE")));
        sub->setRequiereHipoteca(f.Booleano(QStringLiteral("SSUB_HIPOTECA")));
        sub->setObservaciones(f.Texto(QStringLiteral("SSUB_OBSERVACIONES")));
        if (!fila->isNull(QStringLiteral("SCBI_ID")))
            sub->setIdTipoCalculoBI(f.Entero(QStringLiteral("SCBI_ID")));
        sub->setRequiereMoneda(f.Booleano(QStringLiteral("SSUB_REQUIERE_MONEDA")));
        subconcepto = sub;

        // The modules or rate of another subconcept never count for this one: the ranged
        // types look theirs up again, and a scale starts without modules.
        ui->nroMoA->ClearText();
        impuestoNeto = 0;
        MostrarImporteMinimo();

        ui->cboRoles->hide();
        ui->cboRoles->clear();
        ui->cboRoles->addItem(QStringLiteral("(ninguno)"), 0);
        for (const auto &rol : *subconcepto->Roles())
            ui->cboRoles->addItem(rol->Descripcion(), rol->IdRol());

        MostrarSegunSubconcepto();
    }
    ui->fraBI->setEnabled(ui->ctlCodS->Value() > 0);
}

void frmDJ_detalle_op::MostrarImporteMinimo()
{
    const bool conMinimo = subconcepto && subconcepto->ModulosMinimo() != -1;
    ui->lblImporteMinimo->setVisible(conMinimo);
    ui->ctlImporteMinimo->setVisible(conMinimo);
    if (!conMinimo)
        return;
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
    for (const ConsultasOperacion::Item &item : items)
        combo->addItem(
            QStringLiteral("%1 - %2").arg(item.id, 2, 10, QLatin1Char('0')).arg(item.descripcion),
            (mascara & item.id) != 0 ? 1 : 0);
    combo->setCurrentIndex(-1);
}

void frmDJ_detalle_op::MostrarSegunSubconcepto()
{
    if (!subconcepto)
        return;
    const clsSubconcepto &s = *subconcepto;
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
    if (!s.PermitePagoACuenta())
        ui->nroPagoACuenta->setValue(0);
    if (!rbi)
        ui->SSTab1->setCurrentIndex(1);
}

bool frmDJ_detalle_op::VerificarCambioSubconcepto()
{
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
    if (KeyAscii != 13 || !ui->ctlCodS->Enabled())
        return;
    if (VerificarCambioSubconcepto())
        HabilitarToolbar(false, false, true, false, false, true);
}

void frmDJ_detalle_op::SeleccionarSubconcepto(qint32 id_sub)
{
    ui->ctlCodS->setValue(id_sub % 1000);
    VerificarCambioSubconcepto();
}

void frmDJ_detalle_op::cmdBuscarSubcon_Click()
{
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
    auto *detalle = Ventanas::Instancia<frmDetalleSSUB>();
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
    c.obligacion.modoAdmitido = ui->cboObligAccesoria_modo->currentIndex() >= 0
        && ui->cboObligAccesoria_modo->currentData().toInt() == 1;
    c.obligacion.fijo = ui->optObligAccesoria_fijo->isChecked();
    c.obligacion.porcentaje = ui->optObligAccesoria_porc->isChecked();
    c.obligacion.valor = ui->nroObligAccesoria->Value();
    c.baseImponible = ui->nroBaseImponible->Value();
    c.baseImponiblePesos = ui->ctlBaseImponiblePesos->Value();
    c.aux = ui->nroAux->Value();
    if (!ui->nroMoA->toString().isEmpty())
        c.modulosAlicuota = ui->nroMoA->Value();
    c.etiquetaMoA = ui->lblMoA->text();
    c.impuestoCalculado = ui->ctlImpuestoCalculado->Value();
    c.exencionPorc = ui->nroExencionPorc->Value();
    c.montoExento = ui->nroMontoExento->Value();
    c.pagoACuenta = ui->nroPagoACuenta->Value();
    c.adicionales = ui->nroAdicionales->Value();
    c.impuesto = ui->nroImpuesto->Value();
    c.impuestoNeto = impuestoNeto;
    return c;
}

void frmDJ_detalle_op::EscribirCajas(const CalculoImpuesto::Cajas &c)
{
    ui->nroBaseImponible->setValue(c.baseImponible);
    ui->ctlBaseImponiblePesos->setValue(c.baseImponiblePesos);
    ui->nroAux->setValue(c.aux);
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
    QList<CalculoImpuesto::Parte> partes;
    for (int fila = 0; fila < ui->flxPartes->rowCount(); ++fila)
        partes << CalculoImpuesto::Parte { Celda(ui->flxPartes, fila, ColRol),
            Celda(ui->flxPartes, fila, ColExencion) };
    return partes;
}

void frmDJ_detalle_op::MostrarMensajes(const CalculoImpuesto::Resultado &resultado)
{
    for (const CalculoImpuesto::Mensaje &m : resultado.mensajes)
        Avisar(m.texto, m.titulo, m.icono);
    if (resultado.focoEnModulosAlicuota)
        ui->nroMoA->setFocus();
}

void frmDJ_detalle_op::CalcularBaseImponible()
{
    if (monedaElegida == QLatin1String("PES"))
        ui->ctlValorCambio->setValue(1);
    if (!subconcepto)
        return;
    const CalculoImpuesto::Subconcepto datos = CalculoImpuesto::DatosDe(*subconcepto);
    CalculoImpuesto::Cajas cajas = LeerCajas();
    CalculoImpuesto::Resultado resultado;
    CalculoImpuesto::CalcularBaseImponible(&datos, cajas, resultado);
    ui->nroBaseImponible->setValue(cajas.baseImponible);
    ui->ctlBaseImponiblePesos->setValue(cajas.baseImponiblePesos);
    MostrarMensajes(resultado);
}

void frmDJ_detalle_op::CalcularImpuesto()
{
    std::optional<CalculoImpuesto::Subconcepto> datos;
    if (subconcepto)
        datos = CalculoImpuesto::DatosDe(*subconcepto);
    CalculoImpuesto::Cajas cajas = LeerCajas();
    const CalculoImpuesto::Parametros parametros { modGlobales::gValorModulo,
        modGlobales::gModoImporteMinimo, modGlobales::gModoImporteFijo };
    static const CalculoImpuesto::Rangos rangos = CalculoImpuesto::RangosDeLaBase();
    const CalculoImpuesto::Resultado resultado
        = CalculoImpuesto::CalcularImpuesto(datos ? &*datos : nullptr, Partes(), parametros, rangos,
            cajas, FormatoNumero::DelUsuario());
    EscribirCajas(cajas);
    MostrarMensajes(resultado);
}

// ---------------------------------------------------------------------------------------
// Workflow

void frmDJ_detalle_op::tlb_ButtonClick(QAction *boton)
{
    const QString clave = boton->objectName();
    if (clave == QLatin1String("salir"))
        Descargar();
}

void frmDJ_detalle_op::Avisar(const QString &texto, const QString &titulo, QMessageBox::Icon icono)
{
    Dialogos::mensaje(texto, titulo.isEmpty() ? windowTitle() : titulo, icono, QMessageBox::Ok,
        QMessageBox::NoButton, this);
}
