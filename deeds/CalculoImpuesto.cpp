/*
 * Computes an operation's tax boxes. The exemption percentage comes from the parties, the taxable
 * base from the valuations, and the modules or rate from range tables; from these come the tax,
 * the exempt amount and the final amount. CalcularImpuesto runs the steps in that order, and the
 * base step runs only when the subconcept requires one. Every step writes into the shared Cajas,
 * and messages are collected in Resultado. Each stored amount passes through EnCaja, a round trip
 * through formatted text. DatosDe copies a clsSubconcepto into the plain Subconcepto these
 * functions read, and RangosDeLaBase supplies the database lookups.
 */
#include "CalculoImpuesto.h"

#include "ErroresBD.h"
#include "clsSubconcepto.h"
#include "deUXA.h"

#include <QSqlQuery>
#include <QVariant>

#include <cmath>

namespace CalculoImpuesto {

namespace {

const QString TipoVariable = QStringLiteral("VARIABLE");
const QString TipoFijo = QStringLiteral("FIJO");
const QString TipoFijoProporcional = QStringLiteral("FIJO PROPORCIONAL");
const QString TipoFijoEscala = QStringLiteral("FIJO ESCALA");

// Compares only the first four characters, so "FIJO", "FIJO PROPORCIONAL", "FIJO ESCALA" and any
// other type starting with "FIJO" count as fixed.
bool EsFamiliaFija(const QString &tipo)
{
    return tipo.left(4) == TipoFijo;
}

// Runs a range query: the value of the first range that holds the key, nothing when none
// does or when its value is empty.
std::optional<double> PrimerRango(
    const QString &sentencia, qint32 idSubconcepto, double clave, QString *error)
{
    // Uses the deUXA::cnUxa connection; forward-only suffices since at most one row is read.
    QSqlQuery consulta(deUXA::cnUxa());
    consulta.setForwardOnly(true);
    if (!consulta.prepare(sentencia)) {
        if (error)
            *error = ErroresBD::Mensaje(consulta.lastError());
        return std::nullopt;
    }
    consulta.bindValue(QStringLiteral(":id"), idSubconcepto);
    consulta.bindValue(QStringLiteral(":clave"), clave);
    if (!consulta.exec()) {
        if (error)
            *error = ErroresBD::Mensaje(consulta.lastError());
        return std::nullopt;
    }
    // No row at all: error is set only when the query reports one, so an empty error tells the
    // caller "no range" rather than a failure.
    if (!consulta.next()) {
        if (error && consulta.lastError().isValid())
            *error = ErroresBD::Mensaje(consulta.lastError());
        return std::nullopt;
    }
    const QVariant valor = consulta.value(0);
    // A range whose value is null counts as no range.
    if (valor.isNull())
        return std::nullopt;
    return valor.toDouble();
}

// The tax of the variable type, from the rate and the base already in the boxes. False when
// the minimum mode is not one the computation knows, and the tax is left as it was.
bool ImpuestoVariable(
    const Subconcepto &sub, const Parametros &parametros, double exen, Cajas &cajas, double &neto)
{
    // A missing rate counts as 0. Example: rate 0.015 on a base of 100000 gives 1500.
    cajas.impuestoCalculado = EnCaja(cajas.modulosAlicuota.value_or(0) * cajas.baseImponiblePesos);
    const double calc = cajas.impuestoCalculado;
    const double minimo = sub.ModulosMinimo * parametros.valorModulo;
    // A ModulosMinimo of -1 means the subconcept has no minimum.
    const bool conMinimo = sub.ModulosMinimo != -1;

    // Mode 0 applies the minimum before the exemption. Example: calc 1500, minimum 2000, exemption
    // 50 give a tax of 2000, exempt 1000 and net 1000.
    if (parametros.modoImporteMinimo == 0) {
        if (conMinimo) {
            const double impuesto = EnCaja(minimo < calc ? calc : minimo);
            cajas.montoExento = EnCaja(exen / 100 * impuesto);
            neto = EnCaja(impuesto - cajas.montoExento);
        } else {
            neto = EnCaja(calc - calc * (exen / 100));
            cajas.montoExento = EnCaja(exen / 100 * calc);
        }
        return true;
    }
    // Mode 1 applies the exemption first, then compares the minimum with what remains. Example:
    // calc 1500 with exemption 50 leaves 750 exempt and 750 tax; a minimum of 2000 exceeds 750, so
    // net becomes 2000 and exempt 0. In this mode impuestoCalculado is overwritten with the
    // after-exemption amount.
    if (parametros.modoImporteMinimo == 1) {
        cajas.montoExento = EnCaja(exen / 100 * calc);
        if (conMinimo) {
            cajas.impuestoCalculado = EnCaja(calc - cajas.montoExento);
            if (minimo > cajas.impuestoCalculado) {
                neto = EnCaja(minimo);
                cajas.montoExento = 0;
            } else {
                neto = cajas.impuestoCalculado;
            }
        } else {
            cajas.impuestoCalculado = EnCaja(calc - calc * (exen / 100));
            neto = cajas.impuestoCalculado;
        }
        return true;
    }
    return false;
}

// The tax of the fixed family. False when the type gives no amount here (no modules in
// the box, or a proportional subconcept that lacks its requirements), and the tax is left as
// it was.
bool ImpuestoFijo(
    const Subconcepto &sub, const Parametros &parametros, double exen, Cajas &cajas, double &neto)
{
    // Without modules, the calculated box is zeroed but net keeps its earlier value.
    if (!cajas.modulosAlicuota) {
        cajas.impuestoCalculado = 0;
        return false;
    }
    const double modulos = *cajas.modulosAlicuota;
    double impuesto = 0;
    if (sub.TipoCalculo == TipoFijoProporcional) {
        if (!sub.RequiereValorContractual || !sub.RequiereBaseImponible)
            return false;
        // Proportional: modules × base × module value.
        impuesto = modulos * (cajas.baseImponiblePesos * parametros.valorModulo);
    } else if (sub.TipoCalculo == TipoFijo) {
        // A plain fixed type with a required base of zero still succeeds, with a tax of 0.
        if (cajas.baseImponiblePesos == 0 && sub.RequiereBaseImponible)
            impuesto = 0;
        else
            impuesto = modulos * parametros.valorModulo;
    } else if (sub.TipoCalculo == TipoFijoEscala) {
        impuesto = modulos * parametros.valorModulo;
    } else {
        return false;
    }
    cajas.impuestoCalculado = EnCaja(impuesto);
    neto = cajas.impuestoCalculado;

    // The exemption is applied only in modes 0 and 1; any other mode leaves net at the full tax
    // and montoExento as it was.
    if (parametros.modoImporteFijo == 0 || parametros.modoImporteFijo == 1) {
        cajas.montoExento = EnCaja(exen / 100 * neto);
        neto = EnCaja(neto - neto * (exen / 100));
    }
    return true;
}

// The tax of the subconcept's calculation type; false when it was not recomputed.
bool ImpuestoPorTipo(
    const Subconcepto &sub, const Parametros &parametros, double exen, Cajas &cajas, double &neto)
{
    if (sub.TipoCalculo == TipoVariable)
        return ImpuestoVariable(sub, parametros, exen, cajas, neto);
    if (EsFamiliaFija(sub.TipoCalculo))
        return ImpuestoFijo(sub, parametros, exen, cajas, neto);
    return false;
}

} // namespace

// Roles are deduplicated by description, and the first role with a given description decides
// whether it takes part; later duplicates are ignored.
Subconcepto DatosDe(clsSubconcepto &subconcepto)
{
    Subconcepto datos;
    datos.TipoCalculo = subconcepto.TipoCalculo();
    datos.IdTipoCalculoBI = subconcepto.IdTipoCalculoBI();
    datos.RequiereBaseImponible = subconcepto.RequiereBaseImponible();
    datos.RequiereValorContractual = subconcepto.RequiereValorContractual();
    datos.ObligAccesoria = subconcepto.ObligAccesoria();
    datos.Exencion = subconcepto.Exencion();
    datos.PorcentajeValuacionFiscal = subconcepto.PorcentajeValuacionFiscal();
    datos.ExencionPorc = subconcepto.ExencionPorc();
    datos.ModulosMinimo = subconcepto.ModulosMinimo();
    datos.IdSubconcepto = subconcepto.IdSubconcepto();
    QStringList vistos;
    for (const auto &rol : *subconcepto.Roles()) {
        if (vistos.contains(rol->Descripcion()))
            continue;
        vistos << rol->Descripcion();
        if (rol->ParicipaImpuesto())
            datos.RolesQueParticipan << rol->Descripcion();
    }
    return datos;
}

Rangos RangosDeLaBase()
{
    // Ties between ranges (a key on the bound of two of them) go to the first range by key.
    Rangos rangos;
    // The key is aux, the base in modules. Both bounds are inclusive, and an upper bound of -1
    // leaves the range open.
    rangos.modulos = [](qint32 id, double clave, QString *error) {
        return PrimerRango(QStringLiteral("SELECT SMOD_MODULOS FROM SEL_TB_MODULOS"
                                          " WHERE SSUB_ID = :id AND SMOD_DESDEVALOR <= :clave"
                                          " AND (SMOD_HASTAVALOR = -1 OR SMOD_HASTAVALOR >= :clave)"
                                          " ORDER BY SMOD_ID"),
            id, clave, error);
    };
    rangos.alicuota = [](qint32 id, double base, QString *error) {
        // A base of zero is held by a range that starts at zero; any other base needs a
        // lower bound below it.
        const QString desde = base == 0 ? QStringLiteral("SALI_DESDEVALOR <= :clave")
                                        : QStringLiteral("SALI_DESDEVALOR < :clave");
        return PrimerRango(QStringLiteral("SELECT SALI_ALICUOTA FROM SEL_TB_ALICUOTAS"
                                          " WHERE SSUB_ID = :id AND %1"
                                          " AND (SALI_HASTAVALOR = -1 OR SALI_HASTAVALOR >= :clave)"
                                          " ORDER BY SALI_ID")
                               .arg(desde),
            id, base, error);
    };
    return rangos;
}

// Rounds by writing the value as text with "," as decimal separator, formatting it to decimales,
// and reading it back. A stored amount therefore keeps only the decimals it would be shown with.
double EnCaja(double valor, int decimales)
{
    const FormatoNumero::Separadores sep { QStringLiteral(","), QStringLiteral(".") };
    return FormatoNumero::Valor(
        FormatoNumero::Formatear(
            FormatoNumero::TextoDeDouble(valor, sep.decimal), decimales, false, sep),
        sep);
}

void CalcularBaseImponible(const Subconcepto *sub, Cajas &cajas, Resultado &resultado)
{
    if (!sub)
        return;
    const double vf = cajas.valuacionFiscal;
    const double vc = cajas.totalVC;
    const double hip = cajas.hipoteca;
    const double pvf = sub->PorcentajeValuacionFiscal;

    double base = 0;
    // Case 1 takes the greater of vf × pvf and vc: vf 100000 with pvf 1.5 gives 150000 against vc
    // 120000, so 150000. Cases 3 and 12 take vc, case 6 takes vf × pvf, and any other case gives
    // 0.
    switch (sub->IdTipoCalculoBI) {
    case 1:
        base = vf * pvf < vc ? vc : vf * pvf;
        break;
    case 3:
    case 12:
        base = vc;
        break;
    case 6:
        base = vf * pvf;
        break;
    case 11:
        // When the contract value exceeds the valuation, the mortgage is subtracted from it; a
        // mortgage above the price leaves the base at 0 and adds an information message.
        if (vf < vc) {
            if (vc < hip)
                resultado.mensajes << Mensaje {
                    QStringLiteral("El préstamo no puede ser mayor que el precio de venta"),
                    QStringLiteral("Atención"), QMessageBox::Information
                };
            else
                base = vc - hip;
        } else {
            base = vf - hip;
        }
        break;
    default:
        base = 0;
    }

    double obligacion = 0;
    const ObligacionAccesoria &oa = cajas.obligacion;
    // Added only when the subconcept has an accessory obligation, the box is marked and the mode
    // is allowed. A fixed obligation adds valor; a percentage adds valor % of the base.
    if (sub->ObligAccesoria && oa.marcada && oa.modoAdmitido) {
        if (oa.fijo)
            obligacion = oa.valor;
        else if (oa.porcentaje)
            obligacion = oa.valor / 100 * base;
    }

    cajas.baseImponible = EnCaja(obligacion + base);
    cajas.baseImponiblePesos = cajas.baseImponible;
}

void CalcularExencion(const Subconcepto *sub, const QList<Parte> &partes,
    const FormatoNumero::Separadores &separadores, Cajas &cajas)
{
    if (!sub)
        return;
    // A party counts only with a non-empty role listed in RolesQueParticipan.
    auto cuenta = [sub](const Parte &parte) {
        return !parte.rol.isEmpty() && sub->RolesQueParticipan.contains(parte.rol);
    };
    const auto participantes = std::count_if(partes.cbegin(), partes.cend(), cuenta);
    // Each participant's share as a fraction: 3 participants give 1/3 each. With none, the share
    // is 0 and so is suma.
    const double parte = participantes >= 1 ? (100.0 / double(participantes)) / 100 : 0;

    double suma = 0;
    // Each participant's exemption is weighted by its share. Parties at 100, 50 and 0 among three
    // give suma = (1 + 0.5 + 0) / 3 = 0.5.
    for (const Parte &p : partes)
        if (cuenta(p) && !p.exencion.isEmpty())
            suma += FormatoNumero::Valor(p.exencion, separadores) / 100 * parte;

    // Shares such as sixths never add up to exactly one in binary: every party fully exempt
    // must still give a fully exempt operation.
    const bool todoExento = std::fabs(suma - 1) < 1e-9;
    double porcentaje = 0;
    // With the subconcept's own exemption: everyone exempt gives 100, no one exempt gives
    // ExencionPorc, and partial cases scale it, e.g. ExencionPorc 80 with suma 0.5 gives 40.
    if (sub->Exencion) {
        if (todoExento)
            porcentaje = 100;
        else if (suma <= 0)
            porcentaje = sub->ExencionPorc;
        else
            porcentaje = sub->ExencionPorc / 100 * suma * 100;
    } else {
        // Without it, the percentage is simply suma × 100.
        porcentaje = todoExento ? 100 : suma * 100;
    }
    cajas.exencionPorc = EnCaja(porcentaje);
}

void BuscarModulosAlicuota(const Subconcepto *sub, const Parametros &parametros,
    const Rangos &rangos, Cajas &cajas, Resultado &resultado)
{
    if (!sub)
        return;
    QString error;
    // The fixed types look up modules by aux. A failed lookup adds a message but leaves
    // modulosAlicuota as it was.
    if (sub->TipoCalculo == TipoFijo || sub->TipoCalculo == TipoFijoProporcional) {
        cajas.etiquetaMoA = QStringLiteral("Módulos");
        cajas.aux = EnCaja(cajas.baseImponiblePesos * parametros.valorModulo);
        const auto modulos = rangos.modulos(sub->IdSubconcepto, cajas.aux, &error);
        if (modulos) {
            cajas.modulosAlicuota = EnCaja(*modulos, 4);
        } else if (!error.isEmpty()) {
            resultado.mensajes << Mensaje { error, QString(), QMessageBox::Critical };
        } else {
            resultado.mensajes << Mensaje {
                QStringLiteral("Error en la tabla de módulos: No se encuentran los modulos "
                               "correspondientes para este subconcepto"),
                QString(), QMessageBox::Critical
            };
        }
    } else if (sub->TipoCalculo == TipoVariable) {
        cajas.etiquetaMoA = QStringLiteral("Alícuota");
        const auto alicuota = rangos.alicuota(sub->IdSubconcepto, cajas.baseImponiblePesos, &error);
        if (alicuota) {
            cajas.modulosAlicuota = EnCaja(*alicuota, 4);
        } else {
            resultado.mensajes << Mensaje { !error.isEmpty()
                    ? error
                    : QStringLiteral("Error: No se encuentra la alícuota correspondiente para "
                                     "este subconcepto"),
                QString(), QMessageBox::Critical };
            cajas.modulosAlicuota = 0;
            resultado.focoEnModulosAlicuota = true;
        }
    }
}

Resultado CalcularImpuesto(const Subconcepto *sub, const QList<Parte> &partes,
    const Parametros &parametros, const Rangos &rangos, Cajas &cajas,
    const FormatoNumero::Separadores &separadores)
{
    Resultado resultado;
    // Starts from the previous net, so a type that is not recomputed, or a null sub, keeps its
    // earlier net.
    double neto = cajas.impuestoNeto;

    // Reset here, so a subconcept without a required base computes on 0.
    cajas.baseImponiblePesos = 0;
    CalcularExencion(sub, partes, separadores, cajas);
    if (sub) {
        if (sub->RequiereBaseImponible) {
            CalcularBaseImponible(sub, cajas, resultado);
            cajas.baseImponiblePesos = cajas.baseImponible;
        }
        BuscarModulosAlicuota(sub, parametros, rangos, cajas, resultado);

        const double exen = cajas.exencionPorc;
        if (exen == 100) {
            // Fully exempt: no tax, and the exempt amount is what the tax would have been.
            Cajas sinExencion = cajas;
            double bruto = 0;
            if (ImpuestoPorTipo(*sub, parametros, 0, sinExencion, bruto))
                cajas.montoExento = bruto;
            cajas.impuestoCalculado = 0;
            neto = 0;
        } else {
            ImpuestoPorTipo(*sub, parametros, exen, cajas, neto);
        }
    }

    cajas.impuestoNeto = neto;
    // Example: net 1000, additionals 50 and payment on account 200 give 850.
    cajas.impuesto = EnCaja(cajas.adicionales + (neto - cajas.pagoACuenta));
    return resultado;
}

double NetoDe(const Cajas &cajas)
{
    // The inverse of the final amount: 850 - 50 + 200 gives back a net of 1000.
    return EnCaja(cajas.impuesto - cajas.adicionales + cajas.pagoACuenta);
}

} // namespace CalculoImpuesto
