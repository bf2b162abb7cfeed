#pragma once

#include "EditorDeEscritura.h"
#include "Inmueble.h"
#include "ValidacionInmueble.h"

#include <QList>
#include <QPair>

#include <memory>

class CajasProvinciaLocalidad;
class QAction;
class QLineEdit;

namespace Ui {
class frmDJ_editar_inmueble;
}

// The real-estate editor: enters a new item of real estate of a deed row or changes one.
// Opened by the deed editor from its real-estate toolbar, which writes the deed's keys into
// it before calling Operacion.
class frmDJ_editar_inmueble : public EditorDeEscritura
{
    Q_OBJECT

public:
    enum Modo { Nuevo = 1, Modificar = 2 };

    explicit frmDJ_editar_inmueble(QWidget *parent = nullptr);
    ~frmDJ_editar_inmueble() override;

    // op 1: a new item; any other op: item id_inm of the deed, loaded into the boxes.
    void Operacion(int op, int id_inm) override;

private:
    void CargarTiposUbicacion();
    void CargarProvincias();
    void CargarLocalidades();
    void CargarInmueble();
    bool ValidarDatos();
    bool InsertarInmueble();
    bool ActualizarInmueble();

    void tlb_ButtonClick(QAction *boton);
    void cboU_caracter_Click();

    Inmueble LeerControles() const;
    QWidget *Control(ValidacionInmueble::Campo campo) const;
    void Avisar(const QString &texto);

    std::unique_ptr<Ui::frmDJ_editar_inmueble> ui;
    CajasProvinciaLocalidad *ubicacion = nullptr;
    // The text boxes and the columns they are stored in.
    QList<QPair<QLineEdit *, QString>> cajas;
    int modo = 0;
    qint32 idInmueble = -1;
};
