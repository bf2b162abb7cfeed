#pragma once

#include <QString>

#include <optional>

// Numbers kept as the text a user reads, with the separators of the regional settings:
// reading, formatting with a number pattern and rounding are done on the decimal digits
// themselves, so that 1,005 rounded to two decimals is 1,01 and never 1,00.
namespace FormatoNumero {

struct Separadores {
    QString miles;
    QString decimal;
};

// The separators of the user's regional settings now (an empty decimal separator
// reads as ".", so that decimals can still be written and read back).
Separadores DelUsuario();

// A number as its digits: sign, integer digits and decimal digits.
struct Digitos {
    bool negativo = false;
    QString enteros;
    QString decimales;
};

// Reads a text with an optional leading "-", digits and at most one decimal separator
// (thousands separators already removed); at least one digit. Anything else: nothing.
std::optional<Digitos> Leer(const QString &texto, const QString &decimal);

// The text without any thousands separator.
QString SinMiles(const QString &texto, const Separadores &sep);

// Formats a number text: at least `minimoEnteros` integer digits, grouped by thousands when
// asked, exactly `decimales` decimals rounded half away from zero. A text that is not a
// number comes back unchanged. A number that rounds to zero is written without a sign.
QString Formatear(const QString &texto, int decimales, bool conMiles, const Separadores &sep,
    int minimoEnteros = 1);

// Formats with a number pattern made of "#", "0", "," and "." (as "###,###,##0.00" or
// "00"); a text that is not a number, or a pattern outside that language, leaves the text
// unchanged.
QString FormatearConPatron(const QString &texto, const QString &patron, const Separadores &sep);

// A double written in decimal digits with up to 15 significant digits, without exponent
// and without thousands separators, with the given decimal separator. Not finite: empty.
QString TextoDeDouble(double valor, const QString &decimal);

// The value of a number text: 0 for an empty text or a text that is not a number; a text
// that is only the decimal separator is 0.
double Valor(const QString &texto, const Separadores &sep);

// The number as an SQL literal: no thousands separators, "." as decimal separator, nothing
// rounded. The empty text for an empty text or for a text that is not a number; the decimal
// separator alone gives ".0".
QString TextoSQL(const QString &texto, const Separadores &sep);

} // namespace FormatoNumero
