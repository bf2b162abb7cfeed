#include "PaginaBoletas.h"
#include "ui_PaginaBoletas.h"

#include "BoletasDeposito.h"
#include "CursorEspera.h"
#include "Dialogos.h"
#include "ErroresBD.h"
#include "FormatoNumero.h"
#include "NumeroBoleta.h"
#include "Reloj.h"
#include "TransaccionBD.h"
#include "frmReportes.h"
#include "modGlobales.h"
#include "modUtiles.h"

#include <QGuiApplication>
#include <QSqlQuery>

using NumeroBoleta::Centavos;
using ValidacionBoleta::Campo;

namespace {

enum ColumnaBoletas { ColNroBoleta = 0, ColImporte = 1 };

// What ProximoNroBoleta gives when no number could be had.
const QString SinNumero = QStringLiteral("-1");

const QString TituloBorrar = QStringLiteral("Borrar boleta");

// A box's amount held to whole cents, as the box shows it once it has been left.
double Importe(const ctlNumero *caja)
{
    return double(Centavos(caja->Value())) / 100.0;
}

double SumaEnCentavos(std::initializer_list<const ctlNumero *> cajas)
{
    qint64 centavos = 0;
    for (const ctlNumero *caja : cajas)
        centavos += Centavos(caja->Value());
    return double(centavos) / 100.0;
}

std::optional<QString> TextoONulo(const QString &texto)
{
    return texto.isEmpty() ? std::nullopt : std::optional<QString>(texto);
}

} // namespace

PaginaBoletas::PaginaBoletas(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::PaginaBoletas>())
{
    ui->setupUi(this);
    for (QAction *accion : ui->tlbB->actions())
        accion->setParent(ui->tlbB);
    connect(ui->tlbB, &QToolBar::actionTriggered, this, &PaginaBoletas::tlbB_ButtonClick);

    for (ctlNumero *caja : { ui->nroImpuesto, ui->nroInteres, ui->nroBOL_Total_depositar,
             ui->nroEfectivo, ui->nroCheque1_monto, ui->nroCheque2_monto, ui->nroTotalBoleta }) {
        // Only the cheque amounts are shown with thousands separators.
        const bool miles = caja == ui->nroCheque1_monto || caja == ui->nroCheque2_monto;
        caja->setCantidadDecimales(2);
        caja->setUseSepMiles(miles);
        caja->setPermiteNegativos(false);
        caja->setAlignment(Qt::AlignRight);
        // The largest amount the slip's barcode takes stays readable whole.
        modUtiles::AnchoParaTexto(
            caja, miles ? QStringLiteral("9.999.999.999,99") : QStringLiteral("9999999999,99"));
        // An amount nobody has entered yet reads as every other amount does.
        caja->setValue(0);
    }
    for (QLineEdit *banco : { ui->txtCheque1_banco, ui->txtCheque2_banco })
        modUtiles::AnchoParaTexto(banco, QStringLiteral("BANCO NACION"));
    ui->nroBOL_Total_depositar->setEnabled(false);
    ui->nroTotalBoleta->setEnabled(false);

    for (ctlNumero *caja : { ui->nroEfectivo, ui->nroCheque1_monto, ui->nroCheque2_monto })
        connect(caja, &ctlNumero::Validate, this, [this](bool &) { SumarTotalBoleta(); });
    for (ctlNumero *caja : { ui->nroImpuesto, ui->nroInteres })
        connect(caja, &ctlNumero::Validate, this, [this](bool &) { SumarTotalDepositar(); });

    ui->dtpBOL_emision->setDate(Reloj::Hoy());
    PrepararGrilla();
    ui->flxB->setVisible(true);
    HabilitarBotonesBoletas();
}

PaginaBoletas::~PaginaBoletas() = default;

void PaginaBoletas::setDeclaracion(std::function<DeclaracionEnPantalla()> lector)
{
    lectorDeclaracion = std::move(lector);
}

void PaginaBoletas::FijarTotalADepositar(double totalDepositar)
{
    ui->nroImpuesto->setValue(qMax(totalDepositar, 0.0));
    ui->nroInteres->setValue(0);
    SumarTotalDepositar();
}

void PaginaBoletas::FijarFechaEmision(const QDateTime &emision)
{
    ui->dtpBOL_emision->setDate(emision.date());
}

void PaginaBoletas::HabilitarTlbB(bool habilitada)
{
    ui->tlbB->setEnabled(habilitada);
}

void PaginaBoletas::PrepararGrilla()
{
    modUtiles::InicializarGrilla(
        ui->flxB, { QStringLiteral("Nro boleta"), QStringLiteral("Importe") }, { 2500, 1200 });
}

void PaginaBoletas::CargarBoletas()
{
    PrepararGrilla();
    // A declaration not stored yet has no slips.
    const QString nroDJ = Declaracion().nroDJ;
    QList<BoletasDeposito::FilaBoleta> filas;
    QSqlError error;
    if (!nroDJ.isEmpty() && !BoletasDeposito::LeerBoletas(nroDJ, filas, error)) {
        // The list stays hidden and empty, so nothing can act on a slip it does not show.
        HabilitarBotonesBoletas();
        Avisar(ErroresBD::Texto(error), Titulo());
        return;
    }
    const FormatoNumero::Separadores separadores = FormatoNumero::DelUsuario();
    ui->flxB->setRowCount(int(filas.size()));
    for (int i = 0; i < filas.size(); ++i) {
        const QString importe = FormatoNumero::FormatearConPatron(
            FormatoNumero::TextoDeDouble(filas[i].total, separadores.decimal),
            QStringLiteral("#0.00"), separadores);
        ui->flxB->setItem(i, ColNroBoleta, new QTableWidgetItem(filas[i].nroBoleta));
        auto *celdaImporte = new QTableWidgetItem(importe);
        celdaImporte->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        ui->flxB->setItem(i, ColImporte, celdaImporte);
    }
    // The whole slip number must be readable: the column grows to it when the font needs more.
    const int anchoNumero = ui->flxB->columnWidth(ColNroBoleta);
    ui->flxB->resizeColumnToContents(ColNroBoleta);
    ui->flxB->setColumnWidth(ColNroBoleta, qMax(anchoNumero, ui->flxB->columnWidth(ColNroBoleta)));
    // As in a grid with a current row from the start, the buttons act on the first slip
    // until the user picks another.
    if (!filas.isEmpty())
        ui->flxB->setCurrentCell(0, ColNroBoleta);
    ui->flxB->setVisible(true);
    HabilitarBotonesBoletas();
}

void PaginaBoletas::HabilitarBotonesBoletas()
{
    const bool hayBoletas = ui->flxB->rowCount() > 0;
    ui->borrar->setEnabled(hayBoletas);
    ui->imprimir->setEnabled(hayBoletas);
}

void PaginaBoletas::tlbB_ButtonClick(QAction *boton)
{
    const QString clave = boton->objectName();
    if (clave == QLatin1String("generar"))
        Generar();
    else if (clave == QLatin1String("borrar"))
        Borrar();
    else if (clave == QLatin1String("imprimir")) {
        const QString nro = NroBoletaSeleccionada();
        if (!nro.isEmpty())
            ImprimirBoleta(nro);
    }
}

void PaginaBoletas::Generar()
{
    ui->tlbB->setEnabled(false);
    // Both totals are taken from the boxes as they stand now: a box the user has not left
    // yet has not recomputed its total, and the slip must never store a total that differs
    // from the tax and the interest in its barcode.
    SumarTotalDepositar();
    SumarTotalBoleta();
    if (!ValidarBoleta()) {
        ui->tlbB->setEnabled(true);
        return;
    }

    bool visorAbierto = false;
    const QString nro = GenerarBoleta();
    if (!nro.isEmpty())
        visorAbierto = ImprimirBoleta(nro);
    HabilitarBotonesBoletas();
    // An open viewer gives the toolbar back when it closes.
    if (!visorAbierto)
        ui->tlbB->setEnabled(true);
}

bool PaginaBoletas::ValidarBoleta()
{
    ValidacionBoleta::Pedido pedido = LeerPedido();
    ValidacionBoleta::Normalizar(pedido);
    ui->txtCheque1_nro->setText(pedido.cheque1.nro);
    ui->txtCheque1_banco->setText(pedido.cheque1.banco);
    ui->txtCheque2_nro->setText(pedido.cheque2.nro);
    ui->txtCheque2_banco->setText(pedido.cheque2.banco);

    const std::optional<ValidacionBoleta::Fallo> fallo
        = ValidacionBoleta::Validar(pedido, Reloj::Hoy());
    if (!fallo)
        return true;
    Avisar(fallo->mensaje, ValidacionBoleta::Titulo);
    Control(fallo->campo)->setFocus();
    return false;
}

QString PaginaBoletas::GenerarBoleta()
{
    const DeclaracionEnPantalla dj = Declaracion();
    // The busy pointer while the slip is written; messages shown meanwhile get the ordinary one.
    CursorEspera cursor;
    // The number read and the slip that takes it go together: no other slip can take the
    // same number in between.
    TransaccionBD transaccion;
    if (!transaccion.iniciada()) {
        Avisar(QStringLiteral("No se pudo generar la boleta de depósito.\n")
                + ErroresBD::Mensaje(transaccion.ultimoError()),
            Titulo());
        return QString();
    }
    const QString nro = ProximoNroBoleta();
    if (nro == SinNumero)
        return QString();

    // The code goes in with the slip: no slip ever exists without it.
    const QString codigo = CodigoBarras(nro);
    if (codigo.isEmpty()) {
        Avisar(QStringLiteral("No se puede formar el código de barras de la boleta ") + nro,
            ValidacionBoleta::Titulo);
        return QString();
    }

    BoletasDeposito::Boleta b;
    b.nroBoleta = nro;
    b.emision = ui->dtpBOL_emision->date();
    b.vencimiento = dj.vencimiento;
    b.uxaNro = dj.uxaNro.trimmed().toLongLong();
    b.uxaNombre = dj.uxaNombre;
    b.nroDJ = dj.nroDJ;
    b.posicion = NumeroBoleta::Posicion(dj.anio, dj.mes, dj.secuencia);
    b.bancoId = modGlobales::gBancoId;
    b.bancoDescripcion = modGlobales::gBancoDescripcion;
    b.cuenta = QString::number(modGlobales::gBancoCuenta);
    b.importe = Importe(ui->nroImpuesto);
    b.interes = Importe(ui->nroInteres);
    b.total = Importe(ui->nroBOL_Total_depositar);
    // Only an empty box means no branch; blanks alone are kept as an empty branch.
    if (!ui->txtFilialBanco->text().isEmpty())
        b.filialBanco = ui->txtFilialBanco->text().trimmed();
    b.efectivo = Importe(ui->nroEfectivo);
    b.cheque1 = { TextoONulo(ui->txtCheque1_nro->text()), TextoONulo(ui->txtCheque1_banco->text()),
        Importe(ui->nroCheque1_monto) };
    b.cheque2 = { TextoONulo(ui->txtCheque2_nro->text()), TextoONulo(ui->txtCheque2_banco->text()),
        Importe(ui->nroCheque2_monto) };
    b.codigoBarras = codigo;

    QSqlError error;
    if (!BoletasDeposito::InsertarBoleta(b, error) || !transaccion.confirmar()) {
        if (!error.isValid())
            error = transaccion.ultimoError();
        transaccion.deshacer();
        Avisar(QStringLiteral("No se pudo generar la boleta de depósito.\n")
                + ErroresBD::Mensaje(error),
            Titulo());
        CargarBoletas();
        return QString();
    }
    CargarBoletas();
    return nro;
}

QString PaginaBoletas::ProximoNroBoleta()
{
    const DeclaracionEnPantalla dj = Declaracion();
    QString mayor;
    QSqlError error;
    if (!BoletasDeposito::LeerMayorNroBoleta(dj.nroDJ, mayor, error)) {
        Avisar(ErroresBD::Texto(error), Titulo());
        return SinNumero;
    }
    const std::optional<QString> siguiente = NumeroBoleta::Siguiente(dj.txtNroDJ, mayor);
    if (!siguiente) {
        Avisar(
            QStringLiteral("La declaración jurada ya tiene su última boleta de depósito posible (")
                + mayor + QStringLiteral("): no se pueden generar más boletas para ella."),
            Titulo());
        return SinNumero;
    }
    return *siguiente;
}

QString PaginaBoletas::CodigoBarras(const QString &nroBoleta) const
{
    return NumeroBoleta::CodigoBarras({ modGlobales::gCodigoEnte, nroBoleta,
        Declaracion().vencimiento, ui->nroImpuesto->Value(), ui->nroInteres->Value() });
}

bool PaginaBoletas::ImprimirBoleta(const QString &nroBoleta)
{
    QSqlQuery filas;
    QSqlError error;
    if (!BoletasDeposito::AbrirBoletaParaImprimir(filas, nroBoleta, error)) {
        Avisar(ErroresBD::Texto(error), Titulo());
        return false;
    }
    if (!filas.next()) {
        if (filas.lastError().isValid())
            Avisar(ErroresBD::Texto(filas.lastError()), Titulo());
        return false;
    }
    return AbrirReporteBoleta(filas);
}

// The slip report takes the rows standing on the slip and reads everything it prints before it
// returns; the slips toolbar comes back when the viewer closes. Returns whether a viewer opened.
bool PaginaBoletas::AbrirReporteBoleta(QSqlQuery &filas)
{
    frmReportes *visor = frmReportes::ImprimirBoleta(report::RowSet::fromQuery(filas));
    if (!visor)
        return false;
    ui->tlbB->setEnabled(false);
    connect(visor, &frmReportes::Descargado, this, [this] { HabilitarTlbB(true); });
    return true;
}

void PaginaBoletas::Borrar()
{
    if (!Dialogos::preguntar(QStringLiteral("¿Esta seguro de borrar la boleta seleccionada?"),
            TituloBorrar, QMessageBox::Yes, this))
        return;
    const QString nro = NroBoletaSeleccionada();
    int filas = 0;
    QSqlError error;
    const bool ejecutado = BoletasDeposito::BorrarBoleta(nro, filas, error);
    if (!ejecutado || filas == 0) {
        QString texto = QStringLiteral("No se pudo borrar la boleta seleccionada");
        if (!ejecutado)
            texto += QLatin1Char('\n') + ErroresBD::Mensaje(error);
        Avisar(texto, TituloBorrar);
        return;
    }
    CargarBoletas();
}

void PaginaBoletas::SumarTotalBoleta()
{
    ui->nroTotalBoleta->setValue(
        SumaEnCentavos({ ui->nroCheque1_monto, ui->nroEfectivo, ui->nroCheque2_monto }));
}

void PaginaBoletas::SumarTotalDepositar()
{
    ui->nroBOL_Total_depositar->setValue(SumaEnCentavos({ ui->nroInteres, ui->nroImpuesto }));
}

DeclaracionEnPantalla PaginaBoletas::Declaracion() const
{
    return lectorDeclaracion ? lectorDeclaracion() : DeclaracionEnPantalla {};
}

ValidacionBoleta::Pedido PaginaBoletas::LeerPedido() const
{
    ValidacionBoleta::Pedido p;
    p.impuesto = ui->nroImpuesto->Value();
    p.interes = ui->nroInteres->Value();
    p.totalDepositar = ui->nroBOL_Total_depositar->Value();
    p.efectivo = ui->nroEfectivo->Value();
    p.cheque1 = { ui->txtCheque1_nro->text(), ui->txtCheque1_banco->text(),
        ui->nroCheque1_monto->Value() };
    p.cheque2 = { ui->txtCheque2_nro->text(), ui->txtCheque2_banco->text(),
        ui->nroCheque2_monto->Value() };
    p.totalBoleta = ui->nroTotalBoleta->Value();
    p.vencimiento = Declaracion().vencimiento;
    return p;
}

QString PaginaBoletas::NroBoletaSeleccionada() const
{
    const int fila = ui->flxB->currentRow();
    const QTableWidgetItem *celda = fila >= 0 ? ui->flxB->item(fila, ColNroBoleta) : nullptr;
    return celda ? celda->text() : QString();
}

QWidget *PaginaBoletas::Control(Campo campo) const
{
    switch (campo) {
    case Campo::nroEfectivo:
        return ui->nroEfectivo;
    case Campo::txtCheque1_nro:
        return ui->txtCheque1_nro;
    case Campo::txtCheque1_banco:
        return ui->txtCheque1_banco;
    case Campo::txtCheque2_nro:
        return ui->txtCheque2_nro;
    case Campo::txtCheque2_banco:
        return ui->txtCheque2_banco;
    case Campo::nroImpuesto:
        return ui->nroImpuesto;
    case Campo::nroInteres:
        return ui->nroInteres;
    case Campo::nroTotalBoleta:
        return ui->nroTotalBoleta;
    }
    return ui->nroEfectivo;
}

QString PaginaBoletas::Titulo()
{
    return modUtiles::VentanaDe(this)->windowTitle();
}

void PaginaBoletas::Avisar(const QString &texto, const QString &titulo)
{
    const bool ocupado = QGuiApplication::overrideCursor() != nullptr;
    if (ocupado)
        QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    Dialogos::mensaje(
        texto, titulo, QMessageBox::Information, QMessageBox::Ok, QMessageBox::NoButton, this);
    if (ocupado)
        QGuiApplication::restoreOverrideCursor();
}
