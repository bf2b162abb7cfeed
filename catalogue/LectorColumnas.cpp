/*
 * Reads typed values out of one row by column name, and every read goes through valor(), which
 * checks that the column exists and, when asked, that it holds a value. A failed read gives a
 * neutral result (0, false or empty text) and is reported through fallar(), so a caller can read
 * many columns and check correcto() once at the end.
 */
#include "LectorColumnas.h"

#include <QSqlField>

#include <cmath>
#include <limits>

LectorColumnas::LectorColumnas(const QSqlRecord &registro)
    : registro(registro)
{
}

QVariant LectorColumnas::valor(const QString &columna, bool requerido)
{
    // A missing column fails even an optional read; the empty QVariant returned makes each reader
    // give its neutral value.
    if (registro.indexOf(columna) < 0) {
        fallar(QStringLiteral("No se encuentra la columna %1.").arg(columna));
        return {};
    }
    const QVariant v = registro.value(columna);
    if (requerido && v.isNull())
        fallar(QStringLiteral("Falta el valor de la columna %1.").arg(columna));
    return v;
}

void LectorColumnas::fallar(const QString &texto)
{
    // Only the first failure is kept; later ones leave error() naming the earliest column that
    // failed.
    if (error_.isEmpty())
        error_ = texto;
}

qint32 LectorColumnas::Entero(const QString &columna)
{
    const double numero = Doble(columna);
    // A whole number of 32 bits; a fraction rounds to the nearest, half to even.
    if (numero < std::numeric_limits<qint32>::min() - 0.5
        || numero >= std::numeric_limits<qint32>::max() + 0.5) {
        // Example: 2147483647.4 passes and rounds down; 2147483647.5 fails, since it would round
        // past the largest 32-bit value.
        fallar(QStringLiteral("El valor %1 de la columna %2 no es un número entero de 32 bits.")
                   .arg(numero, 0, 'f', 0)
                   .arg(columna));
        return 0;
    }
    return static_cast<qint32>(std::nearbyint(numero));
}

double LectorColumnas::Doble(const QString &columna)
{
    const QVariant v = valor(columna, true);
    if (v.isNull())
        return 0;
    bool ok = false;
    const double numero = v.toDouble(&ok);
    if (!ok || !std::isfinite(numero)) {
        fallar(QStringLiteral("El valor \"%1\" de la columna %2 no es un número válido.")
                   .arg(v.toString(), columna));
        return 0;
    }
    return numero;
}

bool LectorColumnas::Booleano(const QString &columna)
{
    return SiNo(columna, false);
}

bool LectorColumnas::BooleanoRequerido(const QString &columna)
{
    return SiNo(columna, true);
}

bool LectorColumnas::SiNo(const QString &columna, bool requerido)
{
    const QVariant v = valor(columna, requerido);
    if (v.isNull())
        return false;
    bool ok = false;
    const double numero = v.toDouble(&ok);
    // A number is true unless it is zero, so 2 and -0.5 are true; any other text must be true or
    // false, in any letter case.
    if (ok)
        return numero != 0;
    const QString texto = v.toString().trimmed();
    if (texto.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (texto.compare(QStringLiteral("false"), Qt::CaseInsensitive) == 0)
        return false;
    fallar(QStringLiteral("El valor \"%1\" de la columna %2 no es Sí/No.").arg(texto, columna));
    return false;
}

QString LectorColumnas::Texto(const QString &columna)
{
    return valor(columna, false).toString();
}

QString LectorColumnas::TextoRequerido(const QString &columna)
{
    return valor(columna, true).toString();
}
