#pragma once

#include "ValidacionBoleta.h"

#include <QDate>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QAction;
class QDateTime;
class QSqlQuery;
class ctlNumero;

namespace Ui {
class PaginaBoletas;
}

// What the slips read of the declaration on the editor's screen, each time they need it.
struct DeclaracionEnPantalla {
    // The declaration's key as stored, which its slips refer to, and the number as txtNroDJ
    // shows it, which the slip numbers carry: they differ only for numbers carried over
    // from old databases that lost their leading zeros.
    QString nroDJ;
    QString txtNroDJ;
    QDate vencimiento; // dtpBOL_venc
    QString uxaNro; // txtUXA_nro
    QString uxaNombre; // cboUXA, its text
    QString anio; // txtAnio
    QString mes; // cboMes, its text
    int secuencia = 0; // cboRectificativa, the chosen item's code
};

// The "Boletas de depósito" tab of the declaration editor: the amount a slip pays and how it
// is paid, the declaration's slips, and generating, printing and deleting them. A slip is
// never changed once generated: the user deletes it and generates another. The editor puts it
// into its tab's frame, which it enables and disables with the rest of its controls. The
// toolbar's actions belong to the toolbar, since the editor's deed toolbar has the same keys.
class PaginaBoletas : public QWidget
{
    Q_OBJECT

public:
    explicit PaginaBoletas(QWidget *parent = nullptr);
    ~PaginaBoletas() override;

    // Where the declaration on screen is read from; until it is set there is none.
    void setDeclaracion(std::function<DeclaracionEnPantalla()> lector);

    // Lists the declaration's slips and sets the buttons that act on the selected one.
    void CargarBoletas();

    // The editor's totals: the slip pays the declaration's total to deposit (never below 0)
    // with no interest.
    void FijarTotalADepositar(double totalDepositar);

    // The editor's due-date routine sets the emission date.
    void FijarFechaEmision(const QDateTime &emision);

    // The slips toolbar: disabled while a slip is being generated and printed; the report
    // viewer enables it again when it closes.
    void HabilitarTlbB(bool habilitada);

private:
    void PrepararGrilla();
    void HabilitarBotonesBoletas();
    bool ValidarBoleta();
    QString GenerarBoleta();
    bool ImprimirBoleta(const QString &nroBoleta);
    QString ProximoNroBoleta();
    QString CodigoBarras(const QString &nroBoleta) const;

    void tlbB_ButtonClick(QAction *boton);
    void Generar();
    void Borrar();
    void SumarTotalBoleta();
    void SumarTotalDepositar();
    bool AbrirReporteBoleta(QSqlQuery &filas);

    DeclaracionEnPantalla Declaracion() const;
    ValidacionBoleta::Pedido LeerPedido() const;
    QString NroBoletaSeleccionada() const;
    QWidget *Control(ValidacionBoleta::Campo campo) const;
    QString Titulo();
    void Avisar(const QString &texto, const QString &titulo);

    std::unique_ptr<Ui::PaginaBoletas> ui;
    std::function<DeclaracionEnPantalla()> lectorDeclaracion;
};
