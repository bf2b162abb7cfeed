#pragma once

#include "EscrituraLlamadora.h"
#include "ValidacionRenglon.h"
#include "VentanaLlamada.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QAction;
class QVariant;
class QTableWidget;
class QToolBar;
class frmDJ_editar;

namespace FormatoNumero {
struct Separadores;
}

namespace Ui {
class frmDJ_detalle;
}

// The deed editor: one deed row ("instrumento") of a sworn declaration, its number, folio,
// day, state, reach and testimony file, with the deed's parties, real estate and operations.
// Opened only by the declaration editor's deed grid, which it keeps disabled while it is open.
// Storing the row in an annulled state, or marking it "No alcanzado", clears its content.
class frmDJ_detalle : public VentanaLlamada, public EscrituraLlamadora
{
    Q_OBJECT

public:
    enum Modo { Nuevo = 1, Modificar = 2 };

    explicit frmDJ_detalle(QWidget *parent = nullptr);
    ~frmDJ_detalle() override;

    // How the declaration editor opens this window: the one window, prepared for a new row
    // (mode 1) or for stored row `seddId` (mode 2), its caller set, shown.
    static void Abrir(frmDJ_editar *llamador, qint32 modo, const QString &nroDJ, qint32 seddId);

    // An amount as the deed's grids and the operation's show it: at least one integer digit
    // and two decimals, in the given separators; empty for null.
    static QString Importe(const QVariant &valor, const FormatoNumero::Separadores &sep);

    // Prepares the window for adding a deed row of declaration `vDJNro` (op 1, vDetId -1) or
    // for modifying its stored row `vDetId` (op 2).
    void Operacion(qint32 op, const QString &vDJNro, qint32 vDetId);

    // The grids of the deed's parties, real estate and operations, reloaded from the database.
    // The operations also give the deed's total tax.
    void CargarPartes();
    void CargarInmuebles();
    void CargarOperaciones();

    // What the child editors and the withholding certificate read and write here.
    QString TextoDJ_nro() const;
    QString TextoRenglonDJ() const;
    QString TextoPosicion() const;
    // The deed's day; 0 when the day box is empty.
    double Dia() const;
    // The deed's total tax as the box shows it, and as an SQL number.
    double TotalImpuesto() const;
    QString TotalImpuestoSQL() const;
    void setTotalImpuesto(double total);

protected:
    void Form_Activate() override;
    bool DeshabilitaLlamador() const override;
    bool ConsultarCierre() override;
    void showEvent(QShowEvent *evento) override;

private:
    // Enabling of the tabs, frames and toolbars at their fixed moments.
    void HabilitarSolapas(bool b);
    void HabilitarTlbDetalle(bool b);
    void HabilitarRecibo();
    void HabilitarTlbPartes();
    void HabilitarTlbInm();
    void HabilitarTlbOp();

    // Deed row validation.
    bool ValidarRenglon();
    bool VerificarSolapamiento();
    bool RequiereTestimonio();
    bool TestimonioUnico();
    void CargarNoAlcanzados();
    void cboAlcanzado_Click();
    void cboDesc_NoAlcanzado_Click();
    void cmdExaminar_Click();

    // Saving, clearing and annulment.
    void tlbDetalle_ButtonClick(QAction *boton);
    bool AltaRenglon();
    bool GuardarRenglon();
    void CargarRenglon(const QString &nro, qint32 id);
    bool BorrarContenidoEscritura();
    bool BorrarOperacion(qint32 operacion);
    bool BorrarParte(qint32 parte);
    bool BorrarInmueble(qint32 inmueble);
    // After a row was stored: out of edit mode, the deed's content open when it may have one.
    void Guardado();
    void RecargarGrillas();
    void EmitirComprobanteRetencion();

    // The grid toolbars and the child editors they open. "agregar" and "editar" open the
    // grid's editor for a new record or for the chosen one; "quitar" asks, then removes it.
    void AccionDeGrilla(QAction *boton, const QTableWidget *grilla,
        void (frmDJ_detalle::*abrir)(qint32, qint32), const QString &pregunta,
        const QString &titulo, const std::function<void(qint32)> &quitar);
    void tlbPartes_ButtonClick(QAction *boton);
    void tlbInm_ButtonClick(QAction *boton);
    void tlbOp_ButtonClick(QAction *boton);
    void AbrirEditorParte(qint32 modo, qint32 spinId);
    void AbrirEditorInmueble(qint32 modo, qint32 seiiId);
    void AbrirEditorOperacion(qint32 modo, qint32 sedoId);

    // Tells the declaration editor that its deed rows and total changed.
    void AvisarDeclaracion();

    void PrepararBarraGrilla(QToolBar *barra);
    QAction *AccionDeBarra(QToolBar *barra, const QString &clave) const;
    void HabilitarBarraGrilla(QToolBar *barra, QTableWidget *grilla);
    // The key in column 0 of the grid's current row; -1 when there is none.
    static qint32 ClaveActual(const QTableWidget *grilla);
    static QList<qint32> Claves(const QTableWidget *grilla);
    void AgregarFila(QTableWidget *grilla, const QStringList &celdas);

    // The declaration editor whose deed this is: the caller, or the one open.
    frmDJ_editar *Declaracion() const;
    bool Alcanzado() const;
    bool FueraDelImpuesto() const;
    bool Paso() const;
    bool Anulada() const;
    bool MotivoOtro() const;
    QString CodigoEstado() const;
    qint32 Renglon() const;
    QWidget *Control(ValidacionRenglon::Campo campo) const;
    void Enfocar(QWidget *control);
    void Avisar(const QString &texto, const QString &titulo = QString());

    std::unique_ptr<Ui::frmDJ_detalle> ui;
    qint32 modo = Nuevo;
    QStringList titulosPartes, titulosOp, titulosInm;
    QList<int> anchosPartes, anchosOp, anchosInm;
    bool colocada = false;
};
