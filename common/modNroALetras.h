#pragma once

#include <QString>

// An amount of money in Spanish words, as a deposit slip states it: the whole pesos in words,
// then the cents as a fraction of one hundred ("un Mil doscientos  con 56/100").
namespace modNroALetras {

// Case mode: 1 upper case, 2 lower case, 3 each word capitalised, anything else as built.
// With the parenthesis flag: "( " + words + cents + "/100)". Negative amounts give the words
// of their absolute value. The amount is rounded to cents first. Amounts of 10^15 or more
// (beyond the fifteen digits the words cover) give an empty text.
QString NumeroALetras(double importe, qint16 modo, bool parentesis);

// The word of each position of a group of three digits (units, tens and hundreds digit).
// Every word ends with a blank except the prefixes "dieci" and "veinti".
QString Centenas(int u, int d, int c);
QString Decenas(int u, int d, int c);
QString Unidades(int u, int d, int c);

} // namespace modNroALetras
