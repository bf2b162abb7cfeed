/*
 * Supplies the module part of a range edit on top of EditorRango. Tabla gives the table,
 * validarPropio requires a non-zero module count, and valoresPropios gives the SMOD_MODULOS
 * column. Only the modules box sends Enter and Escape to the bar.
 */
#include "frmEditarModulo.h"
#include "ui_frmEditarModulo.h"

#include "clsModuloSellos.h"

#include <QMessageBox>

frmEditarModulo::frmEditarModulo(QWidget *parent)
    : EditorRango(parent)
    , ui(std::make_unique<Ui::frmEditarModulo>())
{
    ui->setupUi(this);
    prepararRango({ ui->nroDesde, ui->chkValorHasta, ui->nroHasta, ui->lblValorDesde, ui->toolbar,
        ui->aceptar, ui->cancelar });
    ui->nroModulos->setCantidadDecimales(2);
    ui->nroModulos->setValue(0);
    // Enter and Escape act from the modules box only.
    ui->nroModulos->installEventFilter(this);
}

frmEditarModulo::~frmEditarModulo() = default;

void frmEditarModulo::Operacion(
    qint32 op, qint32 id_sub, std::shared_ptr<clsModuloSellos> v_modulos)
{
    // A change with no range given reads an empty clsModuloSellos instead.
    if (op == Modificar && !v_modulos)
        v_modulos = std::make_shared<clsModuloSellos>();
    if (op == Nuevo) {
        setWindowTitle(QStringLiteral("Nuevo rango con impuesto fijo"));
        abrirRango(op, id_sub, 0, 0, 0);
        // A new range opens with its upper-bound box emptied, after abrirRango has set up the
        // bounds.
        ui->nroHasta->ClearText();
    } else if (op == Modificar) {
        setWindowTitle(QStringLiteral("Modificar cantidad de módulos"));
        ui->nroModulos->setValue(v_modulos->CantModulos());
        abrirRango(
            op, id_sub, v_modulos->IdModulo(), v_modulos->ValorDesde(), v_modulos->ValorHasta());
    }
}

const FilasCatalogoBD::TablaRangos &frmEditarModulo::Tabla() const
{
    return FilasCatalogoBD::Modulos;
}

bool frmEditarModulo::validarPropio()
{
    // A zero count is refused outright, with no question that could let it through.
    if (ui->nroModulos->Value() != 0)
        return true;
    avisar(QStringLiteral("Insgrese la cantidad de módulos."), windowTitle(),
        QMessageBox::Information);
    ui->nroModulos->setFocus();
    return false;
}

FilasCatalogoBD::Valores frmEditarModulo::valoresPropios() const
{
    return { { QStringLiteral("SMOD_MODULOS"), Numero(ui->nroModulos) } };
}

bool frmEditarModulo::eventFilter(QObject *objeto, QEvent *evento)
{
    // Keys of other watched objects, and all other events, go on to EditorRango's filter.
    if (objeto == ui->nroModulos && TeclaDeBarra(evento, ui->aceptar, ui->cancelar))
        return true;
    return EditorRango::eventFilter(objeto, evento);
}
