/*
 * Turns number texts written with the user's separators into formatted text, doubles and SQL
 * literals, working on decimal digits rather than on binary doubles. Formatear, Valor and TextoSQL
 * first strip thousands separators with SinMiles and then parse with Leer into a sign, integer
 * digits and decimal digits. Formatear rounds, pads and groups those digits, and
 * FormatearConPatron only turns a pattern into Formatear's arguments. TextoDeDouble goes the other
 * way and writes a double as plain digits. DelUsuario reads the separators afresh from
 * clsLocaleInfo on each call.
 */
#include "FormatoNumero.h"

#include "clsLocaleInfo.h"

#include <QRegularExpression>

#include <charconv>
#include <cmath>

namespace FormatoNumero {

namespace {

// Only the ASCII digits 0 to 9 count, so digits of other scripts make a text not a number.
bool esDigito(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool soloDigitos(const QString &texto)
{
    // An empty text passes here, so Leer checks separately that at least one digit was read.
    for (QChar c : texto)
        if (!esDigito(c))
            return false;
    return true;
}

// Adds one to a string of decimal digits; "999" becomes "1000".
QString sumarUno(const QString &digitos)
{
    QString resultado = digitos;
    // Walks from the last digit: each 9 becomes 0 and carries, and the first digit that is not a 9
    // is raised by one, which ends the carry.
    for (qsizetype i = resultado.size() - 1; i >= 0; --i) {
        if (resultado[i] != QLatin1Char('9')) {
            resultado[i] = QChar(resultado[i].unicode() + 1);
            return resultado;
        }
        resultado[i] = QLatin1Char('0');
    }
    // Every digit was a 9 and is now 0, so the carry becomes a new leading 1.
    return QLatin1Char('1') + resultado;
}

// Puts the separator before each digit that has a multiple of three digits after it, never in
// front: "1234567" with "." becomes 1.234.567.
QString agrupar(const QString &enteros, const QString &miles)
{
    QString resultado;
    const qsizetype n = enteros.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            resultado += miles;
        resultado += enteros[i];
    }
    return resultado;
}

} // namespace

Separadores DelUsuario()
{
    const clsLocaleInfo region;
    Separadores sep { region.Thousands(), region.sDecimal() };
    if (sep.decimal.isEmpty())
        sep.decimal = QStringLiteral(".");
    return sep;
}

std::optional<Digitos> Leer(const QString &texto, const QString &decimal)
{
    Digitos d;
    QString resto = texto;
    if (resto.startsWith(QLatin1Char('-'))) {
        d.negativo = true;
        resto.remove(0, 1);
    }
    // Only the first occurrence splits the text. A second separator stays among the decimals and
    // fails the digit check below. An empty separator means there are no decimals.
    const qsizetype posDecimal = decimal.isEmpty() ? -1 : resto.indexOf(decimal);
    if (posDecimal >= 0) {
        d.enteros = resto.left(posDecimal);
        d.decimales = resto.mid(posDecimal + decimal.size());
    } else {
        d.enteros = resto;
    }
    if (!soloDigitos(d.enteros) || !soloDigitos(d.decimales))
        return std::nullopt;
    // A lone "-" or a lone decimal separator has no digit and is rejected.
    if (d.enteros.isEmpty() && d.decimales.isEmpty())
        return std::nullopt;
    return d;
}

QString SinMiles(const QString &texto, const Separadores &sep)
{
    if (sep.miles.isEmpty())
        return texto;
    QString resultado = texto;
    return resultado.remove(sep.miles);
}

QString Formatear(
    const QString &texto, int decimales, bool conMiles, const Separadores &sep, int minimoEnteros)
{
    // With "." and ",", the text "1.234,5" reads as integer digits 1234 and decimals 5.
    const std::optional<Digitos> leido = Leer(SinMiles(texto, sep), sep.decimal);
    if (!leido)
        return texto;
    decimales = qMax(0, decimales);

    QString enteros = leido->enteros;
    QString fraccion = leido->decimales;
    // The first dropped digit alone decides the rounding. With "1,005" and two decimals, "005"
    // keeps "00", and because the dropped digit is '5', sumarUno turns "100" into "101", which is
    // split back into "1" and "01".
    if (fraccion.size() > decimales) {
        const bool subir = fraccion[decimales] >= QLatin1Char('5');
        fraccion.truncate(decimales);
        if (subir) {
            // Joining the integer and decimal digits lets the carry cross the decimal point:
            // "9.99" to one decimal makes "99" into "100", giving "10" and "0". With no decimals,
            // right(0) is empty and the whole result is the integer part.
            const QString juntos = sumarUno(enteros + fraccion);
            enteros = juntos.left(juntos.size() - decimales);
            fraccion = juntos.right(decimales);
        }
    }
    // Short decimals are padded with zeros: "2.5" with three decimals gives "500".
    fraccion = fraccion.leftJustified(decimales, QLatin1Char('0'));

    // Leading zeros are dropped but one digit is kept: "007" becomes "7" and "000" becomes "0".
    while (enteros.size() > 1 && enteros.startsWith(QLatin1Char('0')))
        enteros.remove(0, 1);
    // With minimoEnteros 0, as the pattern "#.##" gives, a zero integer part disappears and "0.5"
    // is written ".5".
    if (enteros == QLatin1String("0") && minimoEnteros < 1)
        enteros.clear();
    // An empty integer part, as from ".5", becomes "0" with the default minimum of 1.
    enteros = enteros.rightJustified(qMax(minimoEnteros, 0), QLatin1Char('0'));

    // True when every digit is 0, or when there are no digits, so "-0.004" at two decimals is
    // written "0.00" and not "-0.00".
    const bool cero
        = QString(enteros + fraccion).count(QLatin1Char('0')) == enteros.size() + fraccion.size();
    QString resultado = (leido->negativo && !cero) ? QStringLiteral("-") : QString();
    resultado += conMiles ? agrupar(enteros, sep.miles) : enteros;
    if (decimales > 0)
        resultado += sep.decimal + fraccion;
    return resultado;
}

QString FormatearConPatron(const QString &texto, const QString &patron, const Separadores &sep)
{
    // The integer part is any run of '#', '0' and ','. An optional '.' may follow, with only '#'
    // and '0' after it. The expression is built once and shared by all calls.
    static const QRegularExpression lenguaje(QStringLiteral("^([#0,]*)(?:\\.([#0]*))?$"));
    const QRegularExpressionMatch partes = lenguaje.match(patron);
    // The empty pattern matches the expression, so it has to be turned away explicitly.
    if (patron.isEmpty() || !partes.hasMatch())
        return texto;
    // "###,##0.00" gives 2 decimals, grouping and at least 1 integer digit. "00" gives no
    // decimals, no grouping and 2 integer digits.
    const QString enteros = partes.captured(1);
    return Formatear(texto, int(partes.captured(2).size()), enteros.contains(QLatin1Char(',')), sep,
        int(enteros.count(QLatin1Char('0'))));
}

QString TextoDeDouble(double valor, const QString &decimal)
{
    if (!std::isfinite(valor))
        return QString();
    // This also catches -0.0, which compares equal to 0, so "-0" is never written.
    if (valor == 0)
        return QStringLiteral("0");

    // Fifteen significant digits, as a double is written for a person: 1.005 stays 1.005.
    char buffer[64];
    // One digit before the point and 14 after it makes 15 significant digits; 1234.5 becomes
    // "1.23450000000000e+03".
    const auto r
        = std::to_chars(buffer, buffer + sizeof buffer, valor, std::chars_format::scientific, 14);
    const QString cientifico = QString::fromLatin1(buffer, r.ptr - buffer);
    const qsizetype e = cientifico.indexOf(QLatin1Char('e'));
    const bool negativo = cientifico.startsWith(QLatin1Char('-'));
    QString mantisa = cientifico.left(e);
    // The mantissa keeps only its 15 digits; the exponent read after 'e' decides where the point
    // goes.
    mantisa.remove(QLatin1Char('-')).remove(QLatin1Char('.'));
    const int exponente = cientifico.mid(e + 1).toInt();

    // The digits, with the decimal point after (exponente + 1) of them.
    QString enteros;
    QString fraccion;
    // When the digits run out, zeros are added, so 1e20 gets 21 integer digits. For 1234.5, the
    // first 4 digits are the integer part and "50000000000" is the fraction.
    if (exponente >= 0) {
        const QString relleno = mantisa.leftJustified(exponente + 1, QLatin1Char('0'));
        enteros = relleno.left(exponente + 1);
        fraccion = relleno.mid(exponente + 1);
    } else {
        enteros = QStringLiteral("0");
        // With exponent -3, two zeros go before the digits, so 0.00123 gives a fraction that
        // starts "00123".
        fraccion = QString(-exponente - 1, QLatin1Char('0')) + mantisa;
    }
    // Trailing zeros are cut, and with them the separator when no decimals are left.
    while (fraccion.endsWith(QLatin1Char('0')))
        fraccion.chop(1);

    QString resultado = negativo ? QStringLiteral("-") : QString();
    resultado += enteros;
    if (!fraccion.isEmpty())
        resultado += decimal + fraccion;
    return resultado;
}

double Valor(const QString &texto, const Separadores &sep)
{
    const std::optional<Digitos> leido = Leer(SinMiles(texto, sep), sep.decimal);
    if (!leido)
        return 0;
    QString normal = leido->enteros.isEmpty() ? QStringLiteral("0") : leido->enteros;
    if (!leido->decimales.isEmpty())
        normal += QLatin1Char('.') + leido->decimales;
    const double valor = normal.toDouble();
    return leido->negativo ? -valor : valor;
}

QString TextoSQL(const QString &texto, const Separadores &sep)
{
    const QString sinMiles = SinMiles(texto, sep);
    // Leer rejects the decimal separator on its own, so that case is answered before the check.
    if (!sep.decimal.isEmpty() && sinMiles == sep.decimal)
        return QStringLiteral(".0");
    if (!Leer(sinMiles, sep.decimal))
        return QString();
    // The text is returned as written, sign and leading zeros included; only the decimal separator
    // is swapped for '.'.
    QString resultado = sinMiles;
    if (!sep.decimal.isEmpty())
        resultado.replace(sep.decimal, QStringLiteral("."));
    return resultado;
}

} // namespace FormatoNumero
