#pragma once

#include "VentanaLlamada.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

class QAction;

namespace Ui {
class frmDJ_editar;
}

// The declaration editor: creates the header of a declaration (its number from the agent's
// CUIT, the period and the sequence; its proposed due date), shows and changes a stored one,
// makes a rectification as a copy of the latest declaration of a position, and lists the
// declaration's deed rows, from which the deed editor is opened and rows are deleted. Opened
// by the declaration list, which it keeps disabled while it is open.
class frmDJ_editar : public VentanaLlamada
{
    Q_OBJECT

public:
    enum Modo { Nueva = 1, Modificar = 2, Rectificar = 128 };

    // How the deed editor is opened from the deed grid: mode 1 with row -1 for a new deed
    // row, mode 2 with the row's key. The deed editor belongs to a library that builds on
    // this one, so it registers its opener here at start-up; until it does, "agregar" and
    // "editar" open nothing.
    using AbridorDetalle = std::function<void(
        frmDJ_editar *llamador, qint32 modo, const QString &nroDJ, qint32 seddId)>;
    static void FijarAbridorDetalle(AbridorDetalle abridor);

    explicit frmDJ_editar(QWidget *parent = nullptr);
    ~frmDJ_editar() override;

    // Prepares the window for a mode: a new declaration (the number is ignored), a stored
    // one, or a rectification of `nro`. False when there is nothing to show: a rectification
    // that could not be made, or an unknown mode.
    bool Operacion(qint32 op, const QString &nro);

    // Reloads the grid of deed rows, its warnings and its toolbar.
    void CargarDetalle();

    // What the deed and operation editors read and write here.
    QString NroDJ() const { return nroActual; }
    QString TextoAnio() const;
    QString TextoMes() const;
    QString TextoAgente() const;
    // The declaration's total withheld, shown at once in the deed tab's total box.
    void setTotalRetenido(double total);
    // That box's value as an SQL number.
    QString TotalRetenidoSQL() const;

protected:
    void Form_Activate() override;
    bool DeshabilitaLlamador() const override;
    void showEvent(QShowEvent *evento) override;

private:
    void CargarAgentes();
    void CargarDatosAgente();
    void LimpiarDatosAgente();
    bool ArmarNroDJ();
    void CalcularVencimiento();
    bool CargarDJ(const QString &nro);
    void CalcularTotales();
    bool ValidarDatos();
    bool AltaCabecera();
    bool ModificarDJ();
    bool RectificarDJ(const QString &nro);
    void HabilitarControles(bool a1, bool a2, bool a3, bool a4, bool a5);
    void HabilitarBotonesDetalle();
    void BloquearNumero();
    bool BorrarRenglon(const QString &nro, qint32 id);
    bool BorrarEscrituras();
    void CargarBoletas();
    void Aceptar();
    void Editar();

    void tlbDJ_ButtonClick(QAction *boton);
    void tlbDetalle_ButtonClick(QAction *boton);
    void ElegirAgente();
    void EscribirAgente();
    void ElegirEstado();

    bool EsNormal() const;
    QString Resolucion() const;
    // The key in column 0 of the deed grid's current line, or -1.
    qint32 RenglonActual() const;
    void Avisar(const QString &texto, const QString &titulo = QString());

    std::unique_ptr<Ui::frmDJ_editar> ui;
    QAction *accAgregar = nullptr;
    QAction *accBorrarRenglon = nullptr;
    QAction *accEditarRenglon = nullptr;
    qint32 modo = 0;
    // The stored (or, for a new declaration, the built) number, as the database keeps it.
    QString nroActual;
    // The locality of the agent's data shown (the hidden value of txtLocalidad).
    QVariant localidadId;
    QStringList titulosDetalle;
    QList<int> anchosDetalle;
    bool colocada = false;

    static inline AbridorDetalle abridorDetalle;
};
