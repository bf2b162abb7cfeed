#pragma once

#include "VentanaLlamada.h"

#include <memory>
#include <optional>

namespace Ui {
class frmTiposCalculoBI;
}

class QAction;
class QSqlQueryModel;

// The picker of taxable-base calculation types: lists them and hands the one the user picks
// back to the subconcept editor through its TCBI.
class frmTiposCalculoBI : public VentanaLlamada
{
    Q_OBJECT

public:
    explicit frmTiposCalculoBI(QWidget *parent = nullptr);
    ~frmTiposCalculoBI() override;

    // Offers a type as the current choice; a listed type shows its texts.
    void setIdTCBI(qint32 id);

protected:
    bool DeshabilitaLlamador() const override;
    void AlDescargar() override;

private:
    void cargar_tipos();
    void formatear_grilla();
    void elegirFila(int fila);
    void tlbTCBI_ButtonClick(QAction *boton);
    void seleccionar();

    std::unique_ptr<Ui::frmTiposCalculoBI> ui;
    QSqlQueryModel *adoTCBI = nullptr;
    // Nothing is chosen until the user picks a type or one is offered.
    std::optional<qint32> idElegido;
};
