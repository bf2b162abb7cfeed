/*
 * Pure rules over plain values for the catalogue's child rows. Nothing here reads the database or
 * a widget. Callers pass in the codes in use, the existing tables and the separators, and get back
 * codes, overlap answers, rates, list texts, masks or a role's first failed check.
 */
#include "ReglasCatalogo.h"

#include <cmath>

namespace ReglasCatalogo {

namespace {
constexpr qint32 Bloque = 1000;
}

qint32 Ley(qint32 codigoSubconcepto)
{
    return codigoSubconcepto / Bloque;
}

std::optional<qint32> ProximoCodigo(qint32 ley, const QSet<qint32> &usados)
{
    const qint32 base = ley * Bloque;
    qint32 maximo = -1;
    for (qint32 codigo : usados) {
        if (codigo / Bloque == ley)
            maximo = std::max(maximo, codigo);
    }
    // E.g. law 5 with {5003, 5010} starts at k = 11 (5011); a highest of 5999 gives k = 0,
    // wrapping to 5000.
    qint32 k = maximo < 0 ? 1 : (maximo - base + 1) % Bloque;
    for (int vuelta = 0; vuelta < Bloque; ++vuelta, k = (k + 1) % Bloque) {
        if (!usados.contains(base + k))
            return base + k;
    }
    return std::nullopt;
}

bool Solapan(double desde, double hasta, double nuevoDesde, double nuevoHasta)
{
    const auto abierto = [](double valor) { return valor == -1; };
    // Example: stored [500, -1] and new [100, 200]: 500 < 200 fails, so they do not overlap.
    const bool empiezaAntesDelNuevoFin = abierto(nuevoHasta) || desde < nuevoHasta;
    const bool nuevoEmpiezaAntesDelFin = abierto(hasta) || nuevoDesde < hasta;
    return empiezaAntesDelNuevoFin && nuevoEmpiezaAntesDelFin;
}

double Alicuota(double dividendo, double divisor)
{
    if (dividendo == 0 || divisor == 0)
        return 0;
    // 1 / 3 gives 0.33333; times 10000 that is 3333.3, rounded to 3333, which brings it back to
    // 0.3333.
    return std::round(dividendo / divisor * 10000.0) / 10000.0;
}

QString TextoImporte(double importe, const FormatoNumero::Separadores &sep)
{
    return FormatoNumero::Formatear(
        FormatoNumero::TextoDeDouble(importe, sep.decimal), 2, true, sep);
}

QString TextoNumero(double numero, const FormatoNumero::Separadores &sep)
{
    const QString digitos = FormatoNumero::TextoDeDouble(numero, sep.decimal);
    const qsizetype coma = digitos.indexOf(sep.decimal);
    // Decimals are counted as the characters after the separator in the plain text: "12,5" with
    // "," gives 4 - 2 - 1 = 1.
    const int decimales = coma < 0 ? 0 : int(digitos.size() - coma - sep.decimal.size());
    return FormatoNumero::Formatear(digitos, decimales, true, sep);
}

bool EnMascara(qint32 mascara, qint32 clave)
{
    return (mascara & clave) != 0;
}

qint32 Mascara(const QList<qint32> &claves)
{
    // Keys are summed: 1, 2 and 8 give 11, which matches their OR only while each key is a
    // distinct bit listed once.
    qint32 suma = 0;
    for (qint32 clave : claves)
        suma += clave;
    return suma;
}

std::optional<Fallo> ValidarRol(const Rol &rol, const QStringList &tablas)
{
    if (rol.codigo.isEmpty())
        return Fallo { QStringLiteral("Ingrese el código del rol"), QString(),
            QStringLiteral("nroCodigo") };
    if (rol.descripcion.isEmpty())
        return Fallo { QStringLiteral("Ingrese la descripción del rol"), QString(),
            QStringLiteral("txtDescripcion") };
    if (!rol.dependeDeAtributo)
        return std::nullopt;
    if (rol.atributo.isEmpty())
        return Fallo { QStringLiteral(
                           "Ingrese el atributo del subconcepto del cual depende este rol"),
            QString(), QStringLiteral("cboSSUBAtributos") };
    if (rol.valor.isEmpty())
        return Fallo { QStringLiteral("Ingrese el valor para el atributo ") + rol.atributo
                + QStringLiteral(" para el cual será exigible este rol"),
            QString(), QStringLiteral("txtSSUBAtributoValor") };
    // An empty table name passes; otherwise the name must match one of `tablas`, ignoring case.
    if (!rol.tabla.isEmpty() && !tablas.contains(rol.tabla, Qt::CaseInsensitive))
        return Fallo { QStringLiteral("La tabla ") + rol.tabla + QStringLiteral(" no existe"),
            QStringLiteral("Error: tabla ") + rol.tabla, QStringLiteral("txtSSUBAtributoTabla") };
    return std::nullopt;
}

} // namespace ReglasCatalogo
