#pragma once

#include <QLocale>
#include <QString>

// The suite runs in the C locale and in the office's (es_AR: decimal comma, thousands dot),
// and what the program shows follows the user's. A test writes the number it expects once,
// the C way ("1,234.56"), and compares with it as the user's locale writes it ("1.234,56"
// under es_AR). Only the separators change, so the digits and their grouping are still the
// test's own.
inline QString EnLocal(const QString &numeroC)
{
    const QLocale local;
    QString numero;
    numero.reserve(numeroC.size());
    for (const QChar c : numeroC) {
        if (c == u'.')
            numero += local.decimalPoint();
        else if (c == u',')
            numero += local.groupSeparator();
        else
            numero += c;
    }
    return numero;
}
