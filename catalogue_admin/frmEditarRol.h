#pragma once

#include "VentanaSinCierre.h"

#include <QString>

#include <memory>
#include <optional>

namespace Ui {
class frmEditarRol;
}

class QAction;

// The editor of one role that the parties of an operation may take under a subconcept: a new
// one, numbered in its law's block, or one the subconcept editor shows it. Saves and closes.
class frmEditarRol : public VentanaSinCierre
{
    Q_OBJECT

public:
    enum Modo { Nuevo = 1, Modificar = 2 };

    // A role as the subconcept editor's list shows it.
    struct Rol {
        QString descripcion;
        bool requerido = true;
        bool participaImpuesto = false;
        bool cargaObligSM = false;
        std::optional<QString> atributo; // none: the role depends on no attribute
        QString valor;
        QString tabla;
        bool permiteCuitEnTramite = false;
    };

    explicit frmEditarRol(QWidget *parent = nullptr);
    ~frmEditarRol() override;

    // The subconcept the role belongs to.
    void setIdSubconcepto(qint32 id) { idSubconcepto = id; }

    // A new role (op 1), with a code proposed from the subconcept's law, or role id_rol (op 2),
    // whose code stays.
    void Operacion(qint32 op, qint32 id_rol = 0);

    // The subconcept editor shows the role to change.
    void MostrarRol(const Rol &rol);

protected:
    bool DeshabilitaLlamador() const override;
    void AlDescargar() override;
    void Form_Activate() override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void cargar_atributos();
    bool validar();
    bool alta_rol();
    bool modificar_rol();
    void toolbar_ButtonClick(QAction *boton);
    void chkSSUBAtributo_Click();
    void habilitarDependencia(bool habilitar);
    void mayusculas(class QLineEdit *caja);

    std::unique_ptr<Ui::frmEditarRol> ui;
    qint32 modo = 0;
    qint32 idSubconcepto = 0;
    qint32 idRol = 0;
};
