#pragma once

#include "EditorRango.h"

#include <memory>

namespace Ui {
class frmEditarAlicuota;
}

class clsAlicuotaSellos;

// The rate-range editor: a range of amounts of a subconcept taxed at dividend / divisor.
class frmEditarAlicuota : public EditorRango
{
    Q_OBJECT

public:
    explicit frmEditarAlicuota(QWidget *parent = nullptr);
    ~frmEditarAlicuota() override;

    // A new range of subconcept id_sub (op 1), or the range of v_ali (op 2), whose bounds stay.
    void Operacion(qint32 op, qint32 id_sub, std::shared_ptr<clsAlicuotaSellos> v_ali);

protected:
    const FilasCatalogoBD::TablaRangos &Tabla() const override;
    bool validarPropio() override;
    FilasCatalogoBD::Valores valoresPropios() const override;
    void antesDeGuardar() override { calcularAlicuota(); }
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void calcularAlicuota();

    std::unique_ptr<Ui::frmEditarAlicuota> ui;
};
