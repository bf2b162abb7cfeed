#pragma once

#include "FilasCatalogoBD.h"
#include "VentanaSinCierre.h"

class QAction;
class QCheckBox;
class QToolBar;
class ctlNumero;

// What the rate-range and module-range editors share: a range of amounts of one subconcept,
// open above when "Valor hasta" is unticked, numbered in its law's block and refused when it
// overlaps another range of the subconcept. A new range takes its bounds; a stored one keeps
// them and changes only what the editor adds (the rate, the number of modules).
class EditorRango : public VentanaSinCierre
{
    Q_OBJECT

public:
    enum Modo { Nuevo = 1, Modificar = 2 };

    using VentanaSinCierre::VentanaSinCierre;

protected:
    // The controls every range editor has.
    struct Controles {
        ctlNumero *nroDesde;
        QCheckBox *chkValorHasta;
        ctlNumero *nroHasta;
        QWidget *lblValorDesde;
        QToolBar *toolbar;
        QAction *aceptar;
        QAction *cancelar;
    };
    void prepararRango(const Controles &controles);

    // Mode 1: a new range of subconcept id_sub; mode 2: range idRango with its bounds, which
    // then cannot change (hasta -1: open).
    void abrirRango(qint32 op, qint32 id_sub, qint32 idRango, double desde, double hasta);

    bool DeshabilitaLlamador() const override;
    void AlDescargar() override;
    void showEvent(QShowEvent *evento) override;

    virtual const FilasCatalogoBD::TablaRangos &Tabla() const = 0;
    // The editor's own check, between the bounds' checks.
    virtual bool validarPropio() = 0;
    // What the editor writes besides the key and the bounds.
    virtual FilasCatalogoBD::Valores valoresPropios() const = 0;
    virtual void antesDeGuardar() { }

    static QVariant Numero(const ctlNumero *caja);

    qint32 modo = 0;

private:
    bool validar();
    bool alta();
    bool modificar();
    void toolbar_ButtonClick(QAction *boton);
    void chkValorHasta_Click();

    Controles c {};
    qint32 idSubconcepto = 0;
    qint32 idRango = 0;
    bool colocada = false;
};
