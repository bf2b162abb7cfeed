/*
 * Supplies the rate part of a range edit on top of EditorRango. prepararRango hands over the bound
 * controls and bar actions, and the overrides supply the table, the zero-rate check and the three
 * rate columns. The rate is ReglasCatalogo::Alicuota of dividend and divisor. It is recomputed
 * when either box loses focus and again in antesDeGuardar, so the saved rate matches the two
 * numbers shown.
 */
#include "frmEditarAlicuota.h"
#include "ui_frmEditarAlicuota.h"

#include "Dialogos.h"
#include "ReglasCatalogo.h"
#include "clsAlicuotaSellos.h"

frmEditarAlicuota::frmEditarAlicuota(QWidget *parent)
    : EditorRango(parent)
    , ui(std::make_unique<Ui::frmEditarAlicuota>())
{
    ui->setupUi(this);
    prepararRango({ ui->nroDesde, ui->chkValorHasta, ui->nroHasta, ui->lblValorDesde, ui->toolbar,
        ui->aceptar, ui->cancelar });
    // Dividend and divisor are whole numbers; the rate shows four decimals.
    ui->nroDividendo->setCantidadDecimales(0);
    ui->nroDivisor->setCantidadDecimales(0);
    ui->nroAlicuota->setCantidadDecimales(4);
    for (ctlNumero *caja : { ui->nroDividendo, ui->nroDivisor, ui->nroAlicuota })
        caja->setValue(0);
    // Disabled because the rate only comes from calcularAlicuota or from the range being changed.
    ui->nroAlicuota->setEnabled(false);
    for (ctlNumero *caja : { ui->nroDividendo, ui->nroDivisor })
        connect(caja, &ctlNumero::LostFocus, this, &frmEditarAlicuota::calcularAlicuota);
    // Enter and Escape work from every box of the window.
    for (QWidget *control : findChildren<QWidget *>())
        control->installEventFilter(this);
}

frmEditarAlicuota::~frmEditarAlicuota() = default;

void frmEditarAlicuota::Operacion(
    qint32 op, qint32 id_sub, std::shared_ptr<clsAlicuotaSellos> v_ali)
{
    // A change with no range given reads an empty clsAlicuotaSellos instead.
    if (op == Modificar && !v_ali)
        v_ali = std::make_shared<clsAlicuotaSellos>();
    // An op other than Nuevo or Modificar changes nothing.
    if (op == Nuevo) {
        setWindowTitle(QStringLiteral("Nueva alicuota"));
        abrirRango(op, id_sub, 0, 0, 0);
    } else if (op == Modificar) {
        setWindowTitle(QStringLiteral("Modificar alicuota"));
        ui->nroAlicuota->setValue(v_ali->ValorAlicuota());
        ui->nroDivisor->setValue(v_ali->Divisor());
        ui->nroDividendo->setValue(v_ali->Dividendo());
        abrirRango(op, id_sub, v_ali->IdAlicuota(), v_ali->ValorDesde(), v_ali->ValorHasta());
    }
}

const FilasCatalogoBD::TablaRangos &frmEditarAlicuota::Tabla() const
{
    return FilasCatalogoBD::Alicuotas;
}

void frmEditarAlicuota::calcularAlicuota()
{
    ui->nroAlicuota->setValue(
        ReglasCatalogo::Alicuota(ui->nroDividendo->Value(), ui->nroDivisor->Value()));
}

bool frmEditarAlicuota::validarPropio()
{
    if (ui->nroAlicuota->Value() != 0)
        return true;
    // A zero rate needs the user's yes; a no stops the save.
    if (Dialogos::preguntar(
            QStringLiteral("La alicuota es nula\r\n¿Está seguro que desea darla de alta?"),
            windowTitle(), QMessageBox::Yes, this))
        return true;
    ui->nroAlicuota->setFocus();
    return false;
}

FilasCatalogoBD::Valores frmEditarAlicuota::valoresPropios() const
{
    return {
        { QStringLiteral("SALI_ALICUOTA"), Numero(ui->nroAlicuota) },
        { QStringLiteral("SALI_DIVISOR"), Numero(ui->nroDivisor) },
        { QStringLiteral("SALI_DIVIDENDO"), Numero(ui->nroDividendo) },
    };
}

bool frmEditarAlicuota::eventFilter(QObject *objeto, QEvent *evento)
{
    // "aceptar" works the rate out again before it checks and saves.
    if (TeclaDeBarra(evento, ui->aceptar, ui->cancelar))
        return true;
    // Events that are not bar keys go on to EditorRango's filter.
    return EditorRango::eventFilter(objeto, evento);
}
