#pragma once

#include "EditorRango.h"

#include <memory>

namespace Ui {
class frmEditarModulo;
}

class clsModuloSellos;

// The module-range editor: a range of amounts of a subconcept taxed with a fixed number of
// modules.
class frmEditarModulo : public EditorRango
{
    Q_OBJECT

public:
    explicit frmEditarModulo(QWidget *parent = nullptr);
    ~frmEditarModulo() override;

    // A new range of subconcept id_sub (op 1), or the range of v_modulos (op 2), whose bounds
    // stay.
    void Operacion(qint32 op, qint32 id_sub, std::shared_ptr<clsModuloSellos> v_modulos);

protected:
    const FilasCatalogoBD::TablaRangos &Tabla() const override;
    bool validarPropio() override;
    FilasCatalogoBD::Valores valoresPropios() const override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    std::unique_ptr<Ui::frmEditarModulo> ui;
};
