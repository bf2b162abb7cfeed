#include "NumeroBoleta.h"

#include "FormatoNumero.h"
#include "modComunes.h"

#include <cmath>

namespace NumeroBoleta {
namespace {

constexpr int LargoCampoBoleta = 30;

bool SoloDigitos(const QString &texto)
{
    for (const QChar c : texto) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// The amount in cents with exactly `ancho` digits; empty when it does not fit.
QString CampoImporte(double importe, int ancho, qint64 tope)
{
    if (!std::isfinite(importe))
        return QString();
    const qint64 centavos = Centavos(importe);
    if (centavos < 0 || centavos >= tope)
        return QString();
    return QStringLiteral("%1").arg(centavos, ancho, 10, QLatin1Char('0'));
}

} // namespace

qint64 Centavos(double importe)
{
    // Rounded on the decimal digits, as the numeric box rounds what it shows: 1.005 is 1.01
    // there, and so 101 cents here, although the double lies just below 1.005.
    const FormatoNumero::Separadores punto { QString(), QStringLiteral(".") };
    QString texto = FormatoNumero::Formatear(
        FormatoNumero::TextoDeDouble(importe, punto.decimal), 2, false, punto);
    bool esNumero = false;
    const qint64 centavos = texto.remove(QLatin1Char('.')).toLongLong(&esNumero);
    return esNumero ? centavos : 0;
}

std::optional<QString> Siguiente(const QString &nroDJ, const QString &mayor)
{
    if (mayor.isEmpty())
        return Prefijo + nroDJ + QStringLiteral("00");

    // The text order of the numbers, on which the greatest one is found, holds only while
    // the sequence keeps two digits: a third one would sort "100" before "99".
    const QString secuencia = mayor.right(2);
    bool esNumero = false;
    const int valor = secuencia.toInt(&esNumero);
    if (mayor.size() < 2 || !esNumero || !SoloDigitos(secuencia) || valor >= SecuenciaMaxima)
        return std::nullopt;
    return mayor.chopped(2) + QStringLiteral("%1").arg(valor + 1, 2, 10, QLatin1Char('0'));
}

QString Posicion(const QString &anio, const QString &mes, int secuencia)
{
    return anio + mes.rightJustified(2, QLatin1Char('0'))
        + QStringLiteral("%1").arg(secuencia, 2, 10, QLatin1Char('0'));
}

QString CodigoBarras(const DatosCodigo &datos)
{
    if (datos.codigoEnte < 0 || datos.codigoEnte > 999'999
        || datos.nroBoleta.size() > LargoCampoBoleta || !datos.vencimiento.isValid()
        || datos.vencimiento.year() < 1000 || datos.vencimiento.year() > 9999)
        return QString();
    const QString impuesto = CampoImporte(datos.impuesto, 12, TopeCentavosImpuesto);
    const QString interes = CampoImporte(datos.interes, 10, TopeCentavosInteres);
    if (impuesto.isEmpty() || interes.isEmpty())
        return QString();

    QString codigo = QStringLiteral("%1").arg(datos.codigoEnte, 6, 10, QLatin1Char('0'))
        + QStringLiteral("020") + datos.nroBoleta.leftJustified(LargoCampoBoleta, QLatin1Char('0'))
        + datos.vencimiento.toString(QStringLiteral("yyyyMMdd")) + impuesto
        + QString(10, QLatin1Char('0')) + interes;
    if (codigo.size() != LargoCodigo - 1 || !SoloDigitos(codigo))
        return QString();
    codigo += QString::number(modComunes::DigitoVerificador(codigo));
    return codigo;
}

} // namespace NumeroBoleta
