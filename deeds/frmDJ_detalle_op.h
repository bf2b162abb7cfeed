#pragma once

#include "CalculoImpuesto.h"
#include "ConsultasOperacion.h"
#include "SeleccionadorSubconcepto.h"
#include "VentanaLlamada.h"

#include <QStringList>

#include <memory>

namespace Ui {
class frmDJ_detalle_op;
}

class QAction;
class QComboBox;
class QKeyEvent;
class QToolBar;
class clsSubconcepto;
class frmDJ_detalle;

// The editor of one operation of a deed row: the law in force on the deed's date, the
// subconcept of the catalogue under which the operation is taxed, its taxable base, its
// stamp tax and the roles of the deed's parties. The deed editor opens it for a new
// operation or for a stored one and is kept disabled while it is open.
class frmDJ_detalle_op : public VentanaLlamada, public SeleccionadorSubconcepto
{
    Q_OBJECT

public:
    // The modes Operacion takes.
    enum Modo { Nuevo = 1, Modificar = 2 };

    static inline const QString SinGuardar = QStringLiteral("SIN GUARDAR");
    static inline const QString Guardado = QStringLiteral("GUARDADO");

    explicit frmDJ_detalle_op(QWidget *parent = nullptr);
    ~frmDJ_detalle_op() override;

    // The keys the opener writes before Operacion: the declaration, the deed row, the deed's
    // day (shown only) and the period as "yyyy/mm".
    void FijarClaves(const QString &djNro, qint32 renglon, qint32 dia, const QString &posicion);

    // op 1 prepares a new operation; op 2 loads the stored operation id_op of the deed row.
    void Operacion(qint32 op, qint32 id_op);

    // The catalogue browser hands back the picked subconcept (law * 1000 + code).
    void SeleccionarSubconcepto(qint32 id_sub) override;

    QString estadoActual() const { return estado; }
    qint16 leyAplicada() const { return ley; }

protected:
    bool ConsultarCierre() override;
    void Form_Activate() override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    // Window
    void HabilitarToolbar(bool salir, bool cambiar_op, bool guardar_op, bool editar_det,
        bool guardar_det, bool cancelar);
    void LimpiarOperacion();
    void CargarInmueblesOperacion();
    void ElegirInmueble();
    void AlturaCompleta(bool completa);
    // The deed editor this operation belongs to: the opener, or the one open.
    frmDJ_detalle *Escritura() const;
    qint32 DiaEscritura() const;

    // Law and subconcept
    void BuscarLeyAplicada();
    void CargarSubconcepto(qint32 codigo);
    void LlenarCombo(QComboBox *combo, const QString &tabla, const QString &columnaId,
        const QString &columnaDescripcion, qint32 mascara);
    void MostrarSegunSubconcepto();
    void MostrarImporteMinimo();
    bool VerificarCambioSubconcepto();
    void HabilitarCambioSubconcepto();
    void ctlCodS_KeyPress(qint16 &KeyAscii);
    void cmdBuscarSubcon_Click();
    void cmdDetallesSSUB_Click();
    qint32 Codigo() const;

    // Tax
    void CalcularBaseImponible();
    void CalcularImpuesto();
    CalculoImpuesto::Cajas LeerCajas() const;
    void EscribirCajas(const CalculoImpuesto::Cajas &cajas);
    QList<CalculoImpuesto::Parte> Partes() const;
    void MostrarMensajes(const CalculoImpuesto::Resultado &resultado);

    // Contractual values
    void CargarMonedas();
    void CargarVC();
    void LimpiarVC();
    void HabilitarVC(bool a, bool b);
    void CalcularVCParcial();
    bool ValidarVC();
    void EditarVC(qint32 id);
    bool ModificarVC();
    void BorrarVC();
    void tlbBI_ButtonClick(QAction *boton);
    void tlbPartes_ButtonClick(QAction *boton);
    void cboMoneda_Click();
    void TeclaVC(qint16 &KeyAscii);
    void BloquearCambio(bool pesos);
    ConsultasOperacion::Clave ClaveOperacion() const;

    // Roles of the parties
    void CargarPartesOperacion(bool recargar);
    void CargarRoles();
    void ColorearPartes(int fila);
    void DepurarRolesPartes();
    bool VerificarRolesObligatorios();
    bool GuardarRoles(QString &error);
    void flxPartes_Click(int fila, int columna);
    void AbrirEditorCelda(int caracter);
    void FinalizarEdicion(int columna);
    bool TeclaRoles(QKeyEvent *tecla);
    bool tieneRol(int fila) const;

    // Workflow, saving and totals
    void tlb_ButtonClick(QAction *boton);
    void CambiarOperacion();
    void GuardarOp();
    void Cancelar();
    void EditarDetalle();
    void GuardarDetalle();
    bool ValidarCodigo();
    bool ValidarOperacion();
    bool GuardarOperacion(QString &error);
    bool VincularInmuebles(QString &error);
    bool ActualizarTotales(QString &error, double &totalRenglon, std::optional<double> &totalDJ);
    void CargarOperacion(qint32 idOperacion);
    void HabilitarCodigo(bool habilitado);
    void HabilitarMarcos(bool habilitados);

    void Avisar(const QString &texto, const QString &titulo = QString(),
        QMessageBox::Icon icono = QMessageBox::Information);

    std::unique_ptr<Ui::frmDJ_detalle_op> ui;

    qint32 modo = 0;
    QString estado = SinGuardar;
    std::shared_ptr<clsSubconcepto> subconcepto;
    qint16 ley = 0;
    qint32 codigoAnterior = 0;
    qint32 idInmueble = 0;
    // The tax before additional amounts and payment on account, kept between computations
    // so that they are never added or subtracted twice.
    double impuestoNeto = 0;
    QString monedaElegida; // the code of the chosen currency
    bool vcNuevo = true; // the value editor holds a new value, else the stored one vcEditado
    qint32 vcEditado = 0;
    QAction *vcNuevoAccion = nullptr;
    QAction *vcEditarAccion = nullptr;
    QAction *vcBorrarAccion = nullptr;
    QAction *vcGuardarAccion = nullptr;
    QAction *vcCancelarAccion = nullptr;
    QString rolesObligatorios;
    bool coloreando = false;
};
