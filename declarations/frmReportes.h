#pragma once

#include "Barcode.h"
#include "RowSet.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QAction;
class QPrinter;
class rptUXA_boldep1;
class rpt_dj;
class rpt_dj_sin_mov;
class rpt_recibo;

namespace report {
class Report;
}

namespace Ui {
class frmReportes;
}

// The report viewer: the one window that shows, prints and saves as PDF the deposit slip, the
// sworn declaration (with deeds or without movements) and the withholding certificate. It is a
// top-level window; each entry builds its document and hands it to the preview, and the caller
// then shows the window. The Imprimir... functions do the three steps and word any failure.
// Escape closes it. Closing it emits Descargado, on which the declaration editor gives back its
// slips toolbar.
class frmReportes : public QWidget
{
    Q_OBJECT

public:
    explicit frmReportes(QWidget *parent = nullptr);
    ~frmReportes() override;

    // The slip of the row set's first row (the row the caller's query stands on), with its
    // stored barcode; further rows are not printed.
    bool BolDep(const report::RowSet &rst);
    // The declaration: with its deeds, or without movements when it has no deed row.
    bool DJ(const QString &nro_dj, const QString &md5_archivo);
    // The certificate `nro_comp`; the work table of its declaration is rebuilt first.
    bool recibo(const QString &nro_dj, qint32 nro_det, const QString &nro_comp);

    // Why the last entry failed (a Spanish text for the user).
    QString UltimoError() const { return ultimoError_; }

    // Each opens the viewer on a document and returns it, shown (to connect to Descargado), or
    // nullptr when it failed, after telling the user why.
    // A slip from the rows of the slips' print query (the row the query stands on comes
    // first: RowSet::fromQuery); a failure is shown under the title "Imprimir boleta".
    static frmReportes *ImprimirBoleta(const report::RowSet &filas);
    // A declaration after its export (the list's "emitir"), with the export's integrity code.
    static frmReportes *ImprimirDJ(const QString &nroDJ, const QString &md5Archivo);
    // A certificate just issued (the deed editor's "recibo").
    static frmReportes *ImprimirComprobante(
        const QString &nroDJ, qint32 nroDet, const QString &nroComp);

    // The document on show, and the barcode its pictures are taken from.
    report::Report *Reporte() const { return actual_; }
    const Barcode &barcode() const { return Barcode_; }

    // Writes the document on show to a PDF file; false with the reason in UltimoError().
    bool GuardarPDF(const QString &ruta);

signals:
    // The viewer closed: the declaration editor, when it is open, gives back its slips toolbar.
    void Descargado();

protected:
    void closeEvent(QCloseEvent *evento) override;

private:
    // Loads the viewer, runs one entry on it and shows it; a failure is shown under `titulo`.
    static frmReportes *Abrir(
        const std::function<bool(frmReportes *)> &entrada, const QString &titulo);
    void Mostrar(report::Report *reporte, const QString &titulo);
    bool ArmarTmpOperaciones(const QString &nroDJ);
    bool Fallar(const QString &texto);
    void DimensionarBarras(const QString &picture);
    void tlbVisor_ButtonClick(QAction *boton);
    void Imprimir();
    void GuardarComo();
    void Pintar(QPrinter *impresora);

    std::unique_ptr<Ui::frmReportes> ui;
    Barcode Barcode_;
    std::unique_ptr<rptUXA_boldep1> boleta_;
    std::unique_ptr<rpt_dj> dj_;
    std::unique_ptr<rpt_dj_sin_mov> djSinMov_;
    std::unique_ptr<rpt_recibo> recibo_;
    report::Report *actual_ = nullptr;
    QString ultimoError_;
    // The window, and its control, that had the focus when a document was last opened here.
    QPointer<QWidget> abridor_;
    QPointer<QWidget> focoAbridor_;
};
