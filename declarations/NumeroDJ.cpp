/*
 * Builds declaration numbers and reads them back by fixed character offsets for the two known
 * lengths. Any other length gives nothing, or is shown as stored. ValorInicial is the lenient
 * digit reader used for typed years and sequences. Example: "20123456789080502" is CUIT
 * 20123456789, year "08", month "05", sequence "02".
 */
#include "NumeroDJ.h"

namespace NumeroDJ {
namespace {

constexpr int LargoActual = 17;
constexpr int LargoAnterior = 13;

QString Dos(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

bool SoloDigitos(const QString &texto)
{
    for (const QChar c : texto)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    // An empty text is not all digits, so Mostrar leaves it empty instead of padding it to zeros.
    return !texto.isEmpty();
}

} // namespace

int ValorInicial(const QString &texto)
{
    int valor = 0;
    for (const QChar c : texto) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        // Stops once the value passes 100000000, so the next step can never overflow an int:
        // "12345678901" gives 123456789.
        if (valor > 100000000)
            break;
        valor = valor * 10 + (c.unicode() - '0');
    }
    return valor;
}

bool PeriodoValido(int anio, int mes)
{
    // Only the year and month order is checked; a month outside 1 to 12 is not rejected here.
    return anio > 2006 || (anio == 2006 && mes >= 6);
}

std::optional<QString> Armar(const QString &cuit, const QString &anioTexto, int mes, int secuencia)
{
    if (!PeriodoValido(ValorInicial(anioTexto), mes))
        return std::nullopt;
    // The year keeps its third and fourth characters: "2008" with month 5 and sequence 2 adds
    // "080502".
    return cuit + anioTexto.mid(2, 2) + Dos(mes) + Dos(secuencia);
}

QDate Vencimiento(int anio, int mes)
{
    // Adding the month from day 1 avoids end-of-month clamping: December 2008 gives January 15,
    // 2009.
    QDate fecha = QDate(anio, mes, 1).addMonths(1);
    fecha.setDate(fecha.year(), fecha.month(), 15);
    switch (fecha.dayOfWeek()) {
    case Qt::Saturday:
        return fecha.addDays(2);
    case Qt::Sunday:
        return fecha.addDays(1);
    default:
        return fecha;
    }
}

std::optional<QString> Posicion(const QString &nro)
{
    if (nro.size() == LargoActual)
        return nro.left(15);
    if (nro.size() == LargoAnterior)
        return nro.left(11);
    return std::nullopt;
}

std::optional<Partes> Desarmar(const QString &nro)
{
    if (nro.size() == LargoActual)
        return Partes { nro.mid(11, 2), nro.mid(13, 2), nro.mid(15, 2) };
    if (nro.size() == LargoAnterior)
        return Partes { nro.mid(5, 4), nro.mid(9, 2), nro.mid(11, 2) };
    return std::nullopt;
}

std::optional<Siguiente> SiguienteRectificativa(const QString &nro)
{
    const std::optional<QString> posicion = Posicion(nro);
    if (!posicion)
        return std::nullopt;
    // Sequence "02" becomes 3 and then "03". Non-digit ends read as 0, so they give 1.
    const int secuencia = ValorInicial(nro.right(2)) + 1;
    if (secuencia > SecuenciaMaxima)
        return std::nullopt;
    return Siguiente { *posicion + Dos(secuencia), secuencia };
}

QString Mostrar(const QString &nro)
{
    // "12345" becomes "0000000012345".
    if (nro.size() < LargoAnterior && SoloDigitos(nro))
        return nro.rightJustified(LargoAnterior, QLatin1Char('0'));
    return nro;
}

QString PreguntaRectificar(const QString &nro)
{
    // An unknown layout gives empty parts, so the question reads as an Original with blank period.
    const Partes partes = Desarmar(nro).value_or(Partes {});
    const int secuencia = ValorInicial(partes.secuencia);
    const QString clase = secuencia == 0 ? QStringLiteral(" Original")
                                         : QStringLiteral(" Rectificativa ") + partes.secuencia;
    return QStringLiteral("La DJ ") + clase + QStringLiteral(" para la posicion ") + partes.mes
        + QLatin1Char('/') + partes.anio + QStringLiteral(" ya fue rectificada\n")
        + QStringLiteral("Desea emitir una nueva rectificativa de la DJ Rectificativa ")
        + partes.secuencia + QStringLiteral(" ?");
}

} // namespace NumeroDJ
