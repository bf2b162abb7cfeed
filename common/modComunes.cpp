#include "modComunes.h"

namespace modComunes {

qint16 SumaPonderadaCodigoBarras(const QString &texto)
{
    static const int pesos[4] = { 3, 1, 7, 9 };
    int suma = 0;
    const qsizetype n = texto.size();
    for (qsizetype posicion = n; posicion >= 1; --posicion) {
        const QChar c = texto.at(posicion - 1);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
        suma += (c.unicode() - '0') * pesos[(n - posicion) % 4];
    }
    return qint16(suma);
}

qint16 DigitoVerificador(const QString &texto)
{
    const qint16 suma = SumaPonderadaCodigoBarras(texto);
    if (suma % 10 == 0)
        return 0;
    // The remainder takes the sign of the sum: the sum -1 of a non-digit gives 11.
    return qint16(10 - suma % 10);
}

} // namespace modComunes
