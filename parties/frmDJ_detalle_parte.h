#pragma once

#include "EditorDeEscritura.h"
#include "Parte.h"
#include "ValidacionParte.h"

#include <QMessageBox>

#include <memory>

class CajasProvinciaLocalidad;
class QAction;
class QComboBox;

namespace Ui {
class frmDJ_detalle_parte;
}

// The party editor: enters a new party of a deed row or modifies one. Opened by the deed
// editor and the operation editor from their party toolbars, which write the deed's keys
// into it before calling Operacion; its "buscar" fetches a person entered in another deed
// through the person search.
class frmDJ_detalle_parte : public EditorDeEscritura
{
    Q_OBJECT

public:
    enum Modo { Nuevo = 1, Modificar = 2 };

    explicit frmDJ_detalle_parte(QWidget *parent = nullptr);
    ~frmDJ_detalle_parte() override;

    // Whether a party whose CUIT is being processed may be entered. Off when the window is
    // loaded; only the operation editor turns it on, for a new party.
    bool mPermitir_CUIT_enTramite = false;

    // op 1: a new party (id_parte is not used); op 2: party id_parte of the deed, loaded
    // over what the window shows. Any other op only stores the mode.
    void Operacion(int op, int id_parte) override;

    // Shows a person found by the person search in the controls; the window keeps its mode.
    void CopiarPersona(const Parte &persona);

private:
    void CargarTiposDoc();
    void CargarTiposSociedad();
    void CargarCodigosPais();
    void CargarProvincias();
    void CargarLocalidades();
    void CargarParte();
    bool ActualizarParte();
    bool InsertarParte();
    bool ValidarDatos();
    bool VerificarDuplicados();

    void tlb_ButtonClick(QAction *boton);
    void cboTipoDoc_Click();
    void nroDoc_Validate();
    void cboTipoSociedad_Validate();
    void cboCodigoPais_Click();
    void optArgentina_Click();
    void optExtranjera_Click();
    void chkExento_Click();
    void PrepararObservaciones();

    // The controls as plain values, and a stored party into the controls.
    ValidacionParte::DatosParte LeerControles() const;
    void MostrarParte(const Parte &p, bool copia);
    QString TipoDoc() const;
    QString DescripcionSociedad() const;
    QString CodigoPais() const;
    void MostrarEnTramite(bool mostrar);
    void ElegirPasaporteSiFisica();
    void Enfocar(QWidget *control);
    QWidget *Control(ValidacionParte::Campo campo) const;
    void Avisar(const QString &texto, QMessageBox::Icon icono = QMessageBox::Information);

    std::unique_ptr<Ui::frmDJ_detalle_parte> ui;
    CajasProvinciaLocalidad *ubicacion = nullptr;
    int modo = 0;
    qint32 idParte = -1;
};
