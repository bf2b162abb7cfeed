/*
 * Checks a deposit-slip request on plain values. Normalizar trims the cheques' numbers and banks
 * in place and is meant to run first, so that a number made only of blanks counts as missing in
 * Validar. Validar turns the amounts into cents once, evaluates every rule of a fixed table and
 * reports the first that fails, with the control to focus. The table's order is the order in which
 * the user is asked to mend the slip.
 */
#include "ValidacionBoleta.h"

#include "NumeroBoleta.h"

namespace ValidacionBoleta {

using NumeroBoleta::Centavos;

void Normalizar(Pedido &pedido)
{
    // Taking pointers lets one loop write each trimmed text back into the request.
    for (QString *texto :
        { &pedido.cheque1.nro, &pedido.cheque1.banco, &pedido.cheque2.nro, &pedido.cheque2.banco })
        *texto = texto->trimmed();
}

std::optional<Fallo> Validar(const Pedido &p, const QDate &hoy)
{
    // Converted once so that every rule compares integers. For example, with no cash and a first
    // cheque of 100.00 with no number, the first two rules pass and the third fails, pointing at
    // txtCheque1_nro.
    const qint64 efectivo = Centavos(p.efectivo);
    const qint64 cheque1 = Centavos(p.cheque1.monto);
    const qint64 cheque2 = Centavos(p.cheque2.monto);

    struct Regla {
        bool falla;
        const char *mensaje;
        Campo campo;
    };
    // Every condition is computed while the table is built; only the position of an entry decides
    // which message wins when several fail.
    const Regla reglas[] = {
        { efectivo == 0 && cheque1 == 0 && cheque2 == 0,
            "Ingrese la forma de pago en la boleta de depósito.", Campo::nroEfectivo },
        { !p.cheque1.nro.isEmpty() && cheque1 == 0, "Ingrese el monto del primer cheque",
            Campo::txtCheque1_nro },
        { cheque1 > 0 && p.cheque1.nro.isEmpty(), "Ingrese el Nº del primer cheque",
            Campo::txtCheque1_nro },
        { cheque1 > 0 && p.cheque1.banco.isEmpty(), "Ingrese el banco del primer cheque",
            Campo::txtCheque1_banco },
        { !p.cheque2.nro.isEmpty() && cheque2 == 0, "Ingrese el monto del segundo cheque",
            Campo::txtCheque2_nro },
        { cheque2 > 0 && p.cheque2.nro.isEmpty(), "Ingrese el Nº del segundo cheque",
            Campo::txtCheque2_nro },
        { cheque2 > 0 && p.cheque2.banco.isEmpty(), "Ingrese el banco del segundo cheque",
            Campo::txtCheque2_banco },
        { hoy > p.vencimiento, "El periodo se encuentra vencido. Ingrese el interes",
            Campo::nroInteres },
        { Centavos(p.totalDepositar) != Centavos(p.totalBoleta),
            "El monto total de la boleta no coincide con el total retenido mas intereses",
            Campo::nroTotalBoleta },
        // The barcode has fixed room for each amount; a larger one would be misread.
        { Centavos(p.impuesto) >= NumeroBoleta::TopeCentavosImpuesto,
            "El importe de la boleta es mayor que el que admite el código de barras",
            Campo::nroImpuesto },
        { Centavos(p.interes) >= NumeroBoleta::TopeCentavosInteres,
            "El interés de la boleta es mayor que el que admite el código de barras",
            Campo::nroInteres },
    };
    // Stops at the earliest failing entry, so a later rule is reported only once all those before
    // it hold.
    for (const Regla &regla : reglas) {
        if (regla.falla)
            return Fallo { QString::fromUtf8(regla.mensaje), regla.campo };
    }
    return std::nullopt;
}

} // namespace ValidacionBoleta
