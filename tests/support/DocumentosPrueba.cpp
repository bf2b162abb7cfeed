/*
 * Checks printed output by running external tools: pdftotext and pdfinfo read a PDF's text and
 * page count, and zbarimg reads barcodes from a page image drawn with Report::paintPage. Each tool
 * runs through Ejecutar, which gives an empty string if the tool does not finish within 60
 * seconds, so callers then get empty text, zero pages or no codes.
 */
#include "DocumentosPrueba.h"

#include "Report.h"

#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace DocumentosPrueba {
namespace {

QString Ejecutar(const QString &programa, const QStringList &argumentos)
{
    QProcess proceso;
    proceso.start(programa, argumentos);
    if (!proceso.waitForFinished(60000))
        return QString();
    return QString::fromUtf8(proceso.readAllStandardOutput());
}

} // namespace

QString TextoPDF(const QString &ruta, int pagina)
{
    QStringList argumentos { QStringLiteral("-layout"), QStringLiteral("-enc"),
        QStringLiteral("UTF-8") };
    // A page of zero or less extracts the whole document; a positive one limits both -f and -l to
    // that page.
    if (pagina > 0)
        argumentos << QStringLiteral("-f") << QString::number(pagina) << QStringLiteral("-l")
                   << QString::number(pagina);
    // The trailing "-" sends the text to standard output, and NFKC folds compatibility characters
    // such as ligatures into plain letters.
    QString texto = Ejecutar(QStringLiteral("pdftotext"), argumentos << ruta << QStringLiteral("-"))
                        .normalized(QString::NormalizationForm_KC);
    // Every run of blanks, newlines and form feeds becomes one space, so the layout's columns and
    // page breaks don't break text searches.
    static const QRegularExpression blancos(QStringLiteral("[ \\t\\r\\n\\f]+"));
    return texto.replace(blancos, QStringLiteral(" "));
}

int PaginasPDF(const QString &ruta)
{
    const QString info = Ejecutar(QStringLiteral("pdfinfo"), { ruta });
    static const QRegularExpression paginas(
        QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = paginas.match(info);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

QImage ImagenPagina(report::Report &reporte, int pagina, int dpi)
{
    // For example, 254 dpi gives 10 dots per mm, so a 210×297 mm page becomes a 2100×2970 image
    // recorded at 10000 dots per meter.
    const double puntosPorMm = dpi / 25.4;
    const QSizeF mm = reporte.pageSize.size(QPageSize::Millimeter);
    QImage imagen(
        qRound(mm.width() * puntosPorMm), qRound(mm.height() * puntosPorMm), QImage::Format_RGB32);
    imagen.setDotsPerMeterX(qRound(puntosPorMm * 1000));
    imagen.setDotsPerMeterY(qRound(puntosPorMm * 1000));
    imagen.fill(Qt::white);
    QPainter pintor(&imagen);
    reporte.paintPage(pintor, pagina, puntosPorMm);
    return imagen;
}

QStringList LeerBarras(const QImage &imagen)
{
    QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath(QStringLiteral("barras.png"));
    // If the image cannot be saved, no codes are returned and the reader is never run on a missing
    // file.
    if (!imagen.save(ruta))
        return {};
    const QString salida = Ejecutar(
        QStringLiteral("zbarimg"), { QStringLiteral("--raw"), QStringLiteral("-q"), ruta });
    // With --raw each decoded code is printed on its own line.
    return salida.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace DocumentosPrueba
