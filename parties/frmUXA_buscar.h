#pragma once

#include "VentanaLlamada.h"

#include <QList>
#include <QStringList>

#include <memory>
#include <optional>

class QAction;

namespace Ui {
class frmUXA_buscar;
}

// The agents list: the registry of withholding agents by holder's name, from which the
// agent editor is opened for a new or the selected agent, and agents are deleted. It reads
// the registry again each time it becomes the active window.
class frmUXA_buscar : public VentanaLlamada
{
    Q_OBJECT

public:
    explicit frmUXA_buscar(QWidget *parent = nullptr);
    ~frmUXA_buscar() override;

protected:
    void Form_Activate() override;

private:
    void CargarGrilla();
    void HabilitarBotones();
    void BorrarAgente();
    void tlbUXA_ButtonClick(QAction *boton);

    // The registry number of the selected agent; nothing while no agent's row is selected.
    std::optional<int> NroSeleccionado() const;

    std::unique_ptr<Ui::frmUXA_buscar> ui;
    QStringList titulos;
    QList<int> anchos;
};
