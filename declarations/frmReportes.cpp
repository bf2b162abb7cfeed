/*
 * Builds one of three documents from database rows (a deposit slip, a sworn declaration with or
 * without movements, or a withholding receipt), shows it in a print preview and prints it or saves
 * it as PDF. The static Imprimir* entry points all go through Abrir, which gets the viewer from
 * Ventanas::Instancia, records where the focus was, runs one builder and then either shows that
 * builder's error or shows the window. Each builder owns its report in a unique_ptr member and
 * points actual_ at it; the preview paints, prints and exports only actual_. Closing drops every
 * report and hands the focus back to the opener.
 */
#include "frmReportes.h"
#include "ui_frmReportes.h"

#include "ConsultasReportes.h"
#include "CursorEspera.h"
#include "Dialogos.h"
#include "ErroresBD.h"
#include "IconoPrograma.h"
#include "TextosImpresion.h"
#include "Ventanas.h"
#include "rptUXA_boldep1.h"
#include "rpt_dj.h"
#include "rpt_dj_sin_mov.h"
#include "rpt_recibo.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPrintDialog>
#include <QPrinter>

#include <cmath>

namespace {

const QString TituloBoleta = QStringLiteral("Boleta de depósito");
const QString TituloDJ = QStringLiteral("Declaración Jurada");
const QString TituloRecibo = QStringLiteral("Comprobante de retención");
const QString TituloImprimirBoleta = QStringLiteral("Imprimir boleta");

// Millimetres to pixels of the screen the barcode control was sized for, at 15 twips a pixel
// and half as large again, to the nearest pixel (a half to the even one).
int PixelesBarras(double milimetros)
{
    // Worked example: 10 mm gives 10 × 1440 / 25.4 ≈ 566.9 twips, / 15 ≈ 37.8 pixels, × 1.5 ≈
    // 56.7, so 57.
    return int(std::nearbyint(milimetros * 1440.0 / 25.4 / 15.0 * 1.5));
}

} // namespace

frmReportes::frmReportes(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::frmReportes>())
{
    ui->setupUi(this);
    setWindowIcon(IconoPrograma());
    connect(ui->CRViewer91, &QPrintPreviewWidget::paintRequested, this, &frmReportes::Pintar);
    connect(ui->tlbVisor, &QToolBar::actionTriggered, this, &frmReportes::tlbVisor_ButtonClick);
    Ventanas::CerrarConEscape(this);
}

frmReportes::~frmReportes() = default;

// Keeps the message for UltimoError and returns false, so a builder can end with a single `return
// Fallar(...)`.
bool frmReportes::Fallar(const QString &texto)
{
    ultimoError_ = texto;
    return false;
}

void frmReportes::Mostrar(report::Report *reporte, const QString &titulo)
{
    // actual_ must be set before updatePreview, because the preview's paintRequested reaches
    // Pintar, which paints actual_.
    actual_ = reporte;
    setWindowTitle(titulo);
    ui->CRViewer91->updatePreview();
}

void frmReportes::DimensionarBarras(const QString &picture)
{
    // With no current report, or no object of that name in it, the barcode keeps whatever size it
    // had before.
    if (const report::ReportObject *o = actual_ ? actual_->object(picture) : nullptr)
        Barcode_.setSize(PixelesBarras(o->rect.width()), PixelesBarras(o->rect.height()));
}

bool frmReportes::ArmarTmpOperaciones(const QString &nroDJ)
{
    QSqlError error;
    if (ConsultasReportes::ArmarTmpOperaciones(nroDJ, error))
        return true;
    return Fallar(
        QStringLiteral(
            "No se pudieron preparar las partes e inmuebles de la declaración para imprimirla.\n")
        + ErroresBD::Mensaje(error));
}

bool frmReportes::BolDep(const report::RowSet &rst)
{
    CursorEspera espera;
    ultimoError_.clear();
    setWindowTitle(TituloBoleta);
    if (rst.isEmpty())
        return Fallar(QStringLiteral("No se encontró la boleta de depósito para imprimir."));
    // One slip: the row the set stands on, so that every page's barcode is its own.
    boleta_ = std::make_unique<rptUXA_boldep1>(Barcode_);
    boleta_->setData(rst.mid(0, 1));
    actual_ = boleta_.get();

    // A slip without its stored code gets no barcode at all, never another one.
    Barcode_.setText(rst.value(0, QStringLiteral("SBDI_CODIGO_BARRAS")).toString().trimmed());
    DimensionarBarras(QStringLiteral("picBarras1"));
    // The grouped digits come from the text just set, and the same string fills each of the slip's
    // Cuerpos body boxes, txtBarras1 up to txtBarrasN.
    const QString digitos = TextosImpresion::GruposBarras(Barcode_.text());
    for (int cuerpo = 1; cuerpo <= rptUXA_boldep1::Cuerpos; ++cuerpo)
        boleta_->object(QStringLiteral("txtBarras%1").arg(cuerpo))->text = digitos;
    Mostrar(boleta_.get(), TituloBoleta);
    return true;
}

bool frmReportes::DJ(const QString &nro_dj, const QString &md5_archivo)
{
    CursorEspera espera;
    ultimoError_.clear();
    setWindowTitle(TituloDJ);
    QSqlError error;
    int movimientos = 0;
    // The movement count picks the layout: zero means the header-only report read from the
    // declaration's header; otherwise the temporary parties-and-properties data is built first and
    // then the deed rows are read.
    if (!ConsultasReportes::ContarMovimientos(nro_dj, movimientos, error))
        return Fallar(ErroresBD::Mensaje(error));

    report::RowSet filas;
    report::Report *reporte = nullptr;
    if (movimientos == 0) {
        djSinMov_ = std::make_unique<rpt_dj_sin_mov>(Barcode_);
        reporte = djSinMov_.get();
        if (!ConsultasReportes::LeerCabecera(nro_dj, filas, error))
            return Fallar(ErroresBD::Mensaje(error));
    } else {
        dj_ = std::make_unique<rpt_dj>(Barcode_);
        reporte = dj_.get();
        if (!ArmarTmpOperaciones(nro_dj))
            return false;
        if (!ConsultasReportes::LeerEscrituras(nro_dj, filas, error))
            return Fallar(ErroresBD::Mensaje(error));
    }
    // This check covers both layouts, since an empty read is not a database error.
    if (filas.isEmpty())
        return Fallar(
            QStringLiteral("No se encontró la declaración jurada %1 para imprimirla.").arg(nro_dj));
    reporte->setData(filas);
    // Set here, before DimensionarBarras, which looks the picture up in actual_.
    actual_ = reporte;

    // The declaration's barcode carries the given MD5 text, and txtMD5 shows the same text in
    // groups.
    Barcode_.setText(md5_archivo);
    DimensionarBarras(QStringLiteral("picBarrasMD5"));
    reporte->object(QStringLiteral("txtMD5"))->text = TextosImpresion::GruposMD5(Barcode_.text());
    reporte->object(QStringLiteral("txtVersion"))->text = TextosImpresion::Version();
    Mostrar(reporte, TituloDJ);
    return true;
}

bool frmReportes::recibo(const QString &nro_dj, qint32, const QString &nro_comp)
{
    CursorEspera espera;
    ultimoError_.clear();
    setWindowTitle(TituloRecibo);
    // The receipt also needs the temporary operations data, so it is built before the voucher is
    // read.
    if (!ArmarTmpOperaciones(nro_dj))
        return false;
    recibo_ = std::make_unique<rpt_recibo>();
    report::RowSet filas;
    QSqlError error;
    if (!ConsultasReportes::LeerComprobante(nro_comp, filas, error))
        return Fallar(ErroresBD::Mensaje(error));
    recibo_->setData(filas);
    Mostrar(recibo_.get(), TituloRecibo);
    return true;
}

frmReportes *frmReportes::Abrir(
    const std::function<bool(frmReportes *)> &entrada, const QString &titulo)
{
    // Closing the viewer gives the focus back to where the user asked for the document.
    QWidget *foco = QApplication::focusWidget();
    // An opener is recorded only when one is found and it is not the viewer itself; asking for a
    // document from inside the viewer keeps the earlier opener.
    QWidget *abridor = Ventanas::VentanaDe(foco);
    frmReportes *visor = Ventanas::Instancia<frmReportes>(false);
    if (abridor && abridor != visor) {
        visor->abridor_ = abridor;
        visor->focoAbridor_ = foco;
    }
    // On failure the window is not shown, the builder's last error appears in a critical message
    // under the caller's title, and the caller gets nullptr.
    if (!entrada(visor)) {
        Dialogos::mensaje(visor->UltimoError(), titulo, QMessageBox::Critical);
        return nullptr;
    }
    Ventanas::Mostrar(visor);
    return visor;
}

frmReportes *frmReportes::ImprimirBoleta(const report::RowSet &filas)
{
    // Capturing by reference is enough here, because Abrir calls the lambda before it returns.
    return Abrir(
        [&filas](frmReportes *visor) { return visor->BolDep(filas); }, TituloImprimirBoleta);
}

frmReportes *frmReportes::ImprimirDJ(const QString &nroDJ, const QString &md5Archivo)
{
    return Abrir([&](frmReportes *visor) { return visor->DJ(nroDJ, md5Archivo); }, TituloDJ);
}

frmReportes *frmReportes::ImprimirComprobante(
    const QString &nroDJ, qint32 nroDet, const QString &nroComp)
{
    return Abrir(
        [&](frmReportes *visor) { return visor->recibo(nroDJ, nroDet, nroComp); }, TituloRecibo);
}

bool frmReportes::GuardarPDF(const QString &ruta)
{
    if (!actual_)
        return Fallar(QStringLiteral("No hay ningún documento para guardar."));
    QString error;
    // exportPdf fills the error text, which then becomes the viewer's last error.
    if (!actual_->exportPdf(ruta, &error))
        return Fallar(error);
    return true;
}

void frmReportes::Pintar(QPrinter *impresora)
{
    if (actual_)
        actual_->print(*impresora);
}

void frmReportes::Imprimir()
{
    if (!actual_)
        return;
    QPrinter impresora(QPrinter::HighResolution);
    impresora.setDocName(actual_->title);
    QPrintDialog dialogo(&impresora, this);
    if (dialogo.exec() != QDialog::Accepted)
        return;
    if (!actual_->print(impresora))
        Dialogos::mensaje(QStringLiteral("No se pudo imprimir el documento."), windowTitle(),
            QMessageBox::Critical);
}

void frmReportes::GuardarComo()
{
    if (!actual_)
        return;
    const QString sugerido = QDir::home().filePath(actual_->title + QStringLiteral(".pdf"));
    QString ruta = Dialogos::guardarArchivo(QStringLiteral("Guardar como PDF"), sugerido,
        QStringLiteral("Documentos PDF (*.pdf)"), this);
    if (ruta.isEmpty())
        return;
    // The comparison ignores case: "informe.PDF" is kept as it is, while "informe.txt" becomes
    // "informe.txt.pdf".
    if (QFileInfo(ruta).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) != 0)
        ruta += QStringLiteral(".pdf");
    if (!GuardarPDF(ruta))
        Dialogos::mensaje(ultimoError_, windowTitle(), QMessageBox::Critical);
}

void frmReportes::tlbVisor_ButtonClick(QAction *boton)
{
    QPrintPreviewWidget *visor = ui->CRViewer91;
    // Each toolbar action is matched by pointer against the form's actions; the page moves go
    // through the preview's own page numbers, which start at 1.
    if (boton == ui->imprimir)
        Imprimir();
    else if (boton == ui->guardar_pdf)
        GuardarComo();
    else if (boton == ui->primera)
        visor->setCurrentPage(1);
    else if (boton == ui->anterior)
        visor->setCurrentPage(visor->currentPage() - 1);
    else if (boton == ui->siguiente)
        visor->setCurrentPage(visor->currentPage() + 1);
    else if (boton == ui->ultima)
        visor->setCurrentPage(visor->pageCount());
    else if (boton == ui->alejar)
        visor->zoomOut();
    else if (boton == ui->acercar)
        visor->zoomIn();
    else if (boton == ui->ajustar_ancho)
        visor->fitToWidth();
    else if (boton == ui->pagina_completa)
        visor->fitInView();
}

void frmReportes::closeEvent(QCloseEvent *evento)
{
    // actual_ is cleared before the reports are freed, so a paint that arrives later prints
    // nothing instead of reaching a destroyed report.
    actual_ = nullptr;
    boleta_.reset();
    dj_.reset();
    djSinMov_.reset();
    recibo_.reset();
    evento->accept();
    // Descargado is emitted after the reports are gone and before the focus goes back to the
    // window and widget recorded by Abrir.
    emit Descargado();
    Ventanas::Devolver(abridor_, focoAbridor_);
}
