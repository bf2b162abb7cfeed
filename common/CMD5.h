#pragma once

#include <QString>

// The MD5 digest (RFC 1321) of a text, fed one byte per character: the low 8 bits of each
// UTF-16 code unit, so "ñ" is the byte F1 and "€" the byte AC.
class CMD5
{
public:
    // 32 lower-case hexadecimal digits.
    QString MD5(const QString &sMessage) const;
};
