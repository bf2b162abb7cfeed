#include "DocumentosPrueba.h"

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
    QStringList argumentos { QStringLiteral("-enc"), QStringLiteral("UTF-8") };
    if (pagina > 0)
        argumentos << QStringLiteral("-f") << QString::number(pagina) << QStringLiteral("-l")
                   << QString::number(pagina);
    QString texto = Ejecutar(QStringLiteral("pdftotext"), argumentos << ruta << QStringLiteral("-"))
                        .normalized(QString::NormalizationForm_KC);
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

QStringList LeerBarras(const QImage &imagen)
{
    QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath(QStringLiteral("barras.png"));
    if (!imagen.save(ruta))
        return {};
    const QString salida = Ejecutar(
        QStringLiteral("zbarimg"), { QStringLiteral("--raw"), QStringLiteral("-q"), ruta });
    return salida.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace DocumentosPrueba
