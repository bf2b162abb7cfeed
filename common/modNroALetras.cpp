/*
 * Spells an amount out in Spanish words, followed by its cents as "NN/100". NumeroALetras splits
 * the whole part into five groups of three digits. It spells each group with Centenas, Decenas and
 * Unidades, which each give their word with a trailing space or nothing, and adds the scale word
 * for the group's place. The mode then sets the letter case.
 */
#include "modNroALetras.h"

#include <cmath>

namespace modNroALetras {

namespace {

QString Capitalizar(const QString &texto)
{
    QString resultado = texto;
    for (qsizetype i = 0; i < resultado.size(); ++i) {
        const bool inicioDePalabra = i == 0 || resultado[i - 1] == QLatin1Char(' ');
        // Only a space starts a word, so "(" and "/" do not; a letter right after them is lowered.
        resultado[i] = inicioDePalabra ? resultado[i].toUpper() : resultado[i].toLower();
    }
    return resultado;
}

} // namespace

QString Centenas(int u, int d, int c)
{
    switch (c) {
    case 1:
        // "cien" only when the group is exactly one hundred; 101 gives "ciento un ".
        return (d == 0 && u == 0) ? QStringLiteral("cien ") : QStringLiteral("ciento ");
    case 2:
        return QStringLiteral("doscientos ");
    case 3:
        return QStringLiteral("trescientos ");
    case 4:
        return QStringLiteral("cuatrocientos ");
    case 5:
        return QStringLiteral("quinientos ");
    case 6:
        return QStringLiteral("seiscientos ");
    case 7:
        return QStringLiteral("setecientos ");
    case 8:
        return QStringLiteral("ochocientos ");
    case 9:
        return QStringLiteral("novecientos ");
    default:
        return QString();
    }
}

QString Decenas(int u, int d, int /*c*/)
{
    static const char *const diez[]
        = { "diez ", "once ", "doce ", "trece ", "catorce ", "quince " };
    static const char *const decenas[] = { "", "", "", "treinta ", "cuarenta ", "cincuenta ",
        "sesenta ", "setenta ", "ochenta ", "noventa " };
    switch (d) {
    case 0:
        return QString();
    case 1:
        // 10 to 15 have their own words; 16 to 19 give "dieci", which Unidades completes, so 17
        // becomes "diecisiete ".
        return QString::fromLatin1(u <= 5 ? diez[u] : "dieci");
    case 2:
        // 21 gives "veinti" plus "un ", which is "veintiun ".
        return u == 0 ? QStringLiteral("veinte ") : QStringLiteral("veinti");
    default:
        if (d < 0 || d > 9)
            return QString();
        // 35 gives "treinta y " plus "cinco ".
        return QString::fromLatin1(decenas[d]) + (u != 0 ? QStringLiteral("y ") : QString());
    }
}

QString Unidades(int u, int d, int /*c*/)
{
    static const char *const unidades[]
        = { "", "un ", "dos ", "tres ", "cuatro ", "cinco ", "seis ", "siete ", "ocho ", "nueve " };
    if (u < 1 || u > 9)
        return QString();
    // "once" to "quince" come whole from the tens.
    if (d == 1 && u <= 5)
        return QString();
    return QString::fromLatin1(unidades[u]);
}

QString NumeroALetras(double importe, qint16 modo, bool parentesis)
{
    const double absoluto = std::fabs(importe);
    // The sign is dropped. NaN, infinities and amounts of 1e15 or more give an empty text.
    if (!std::isfinite(absoluto) || absoluto >= 1e15)
        return QString();

    // Cents rounded first, so that 0.996 reads as one peso and never as "100/100".
    long long enteros = static_cast<long long>(std::floor(absoluto));
    long long centavos = std::llround((absoluto - double(enteros)) * 100);
    // Rounding can carry into the whole part: 0.996 gives 0 and 100 cents, which becomes 1 and 0
    // cents.
    if (centavos >= 100) {
        enteros += 1;
        centavos -= 100;
    }
    if (enteros >= 1000000000000000LL)
        return QString();

    // 1234567 becomes "000000001234567", with groups "000", "000", "001", "234" and "567".
    const QString digitos = QString::number(enteros).rightJustified(15, QLatin1Char('0'));
    auto grupo = [&](int g) { return digitos.mid(g * 3, 3); };

    QString palabras;
    for (int g = 0; g < 5; ++g) {
        const QString tres = grupo(g);
        const int c = tres[0].digitValue();
        const int d = tres[1].digitValue();
        const int u = tres[2].digitValue();
        palabras += Centenas(u, d, c) + Decenas(u, d, c) + Unidades(u, d, c);
        // An all-zero group spells to nothing and takes no scale word.
        if (tres == QLatin1String("000"))
            continue;
        switch (g) {
        case 0:
            // The leftmost group counts units of 10^12.
            palabras += tres == QLatin1String("001") ? QStringLiteral("Billon ")
                                                     : QStringLiteral("Billones ");
            break;
        case 1:
            // Units of 10^9 take "Mil Millones" only when the millions group is zero; otherwise
            // that group adds "Millones": 5002000000 reads "cinco Mil dos Millones ".
            palabras += grupo(2) == QLatin1String("000") ? QStringLiteral("Mil Millones ")
                                                         : QStringLiteral("Mil ");
            break;
        case 2:
            palabras += tres == QLatin1String("001") ? QStringLiteral("Millon ")
                                                     : QStringLiteral("Millones ");
            break;
        case 3:
            palabras += QStringLiteral("Mil ");
            break;
        default:
            break;
        }
    }

    const QString cents = QString::number(centavos).rightJustified(2, QLatin1Char('0'));
    // With no whole part the words are empty, so the text starts with " con " or "( ".
    const QString texto = parentesis
        ? QStringLiteral("( ") + palabras + cents + QStringLiteral("/100)")
        : palabras + QStringLiteral(" con ") + cents + QStringLiteral("/100");
    // 1 gives upper case, 2 lower case, 3 each word capitalized; any other value keeps the text as
    // built.
    switch (modo) {
    case 1:
        return texto.toUpper();
    case 2:
        return texto.toLower();
    case 3:
        return Capitalizar(texto);
    default:
        return texto;
    }
}

} // namespace modNroALetras
