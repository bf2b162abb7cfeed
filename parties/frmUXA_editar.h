#pragma once

#include "Agente.h"
#include "ValidacionAgente.h"
#include "VentanaLlamada.h"

#include <memory>

class QAction;
class QLineEdit;

namespace Ui {
class frmUXA_editar;
}

// The agent editor: creates a withholding agent of the registry or modifies one. Opened
// only by the agents list, which says through Operacion which agent, if any, it shows.
class frmUXA_editar : public VentanaLlamada
{
    Q_OBJECT

public:
    // The modes Operacion takes.
    enum Modo { Nuevo = 1, Modificar = 2 };

    explicit frmUXA_editar(QWidget *parent = nullptr);
    ~frmUXA_editar() override;

    // Opens the window for a new agent (op 1, vSuxaNro 0) or for agent vSuxaNro (op 2),
    // whose registry number then cannot be edited.
    void Operacion(int op, int vSuxaNro);

private:
    void CargarLocalidades();
    bool CargarAgente(int nro);
    bool ValidarDatos();
    bool InsertarAgente();
    bool ActualizarAgente();

    void toolbar_ButtonClick(QAction *boton);

    // The boxes' content as an agent, and back.
    Agente LeerControles() const;
    void MostrarAgente(const Agente &agente);
    void Limpiar();
    void MostrarTexto(QLineEdit *caja, const QString &texto);
    QWidget *Control(ValidacionAgente::Campo campo) const;
    void Avisar(const QString &texto);

    std::unique_ptr<Ui::frmUXA_editar> ui;
    int modo = 0;
};
