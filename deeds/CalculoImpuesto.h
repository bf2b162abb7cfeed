#pragma once

#include <QList>
#include <QMessageBox>
#include <QString>
#include <QStringList>

#include "FormatoNumero.h"

#include <functional>
#include <optional>

class clsSubconcepto;

// The stamp tax of one operation, computed from the values of the operation editor's
// boxes. Every value written to a box is read back rounded to that box's decimals (two,
// four for the modules or rate), as the boxes themselves do, so that the figures here are
// the ones the user sees and the ones that are stored.
namespace CalculoImpuesto {

// What the computation reads of the operation's subconcept.
struct Subconcepto {
    QString TipoCalculo;
    qint32 IdTipoCalculoBI = 0;
    bool RequiereBaseImponible = false;
    bool RequiereValorContractual = false;
    bool ObligAccesoria = false;
    bool Exencion = false;
    double PorcentajeValuacionFiscal = 0;
    double ExencionPorc = 0;
    qint32 ModulosMinimo = -1; // -1: no minimum
    qint32 IdSubconcepto = 0;
    // Descriptions of the roles whose parties bear the tax, compared exactly; where two
    // roles share a description, the first one decides.
    QStringList RolesQueParticipan;
};

Subconcepto DatosDe(clsSubconcepto &subconcepto);

// One row of the party grid: the party's role in this operation (empty: none) and its
// exemption percentage as the grid shows it (empty: none).
struct Parte {
    QString rol;
    QString exencion;
};

// The accessory obligation as the hidden frame holds it.
struct ObligacionAccesoria {
    bool marcada = false;
    bool modoAdmitido = false; // a mode is chosen and the subconcept admits it
    bool fijo = false;
    bool porcentaje = false;
    double valor = 0;
};

// The boxes the computation reads and writes. `modulosAlicuota` is empty when its box
// shows no text. `impuestoNeto` is the tax before the additional amounts and the payment on
// account: the editor keeps it between runs, so that a run that does not recompute the
// tax never adds or subtracts those twice.
struct Cajas {
    double totalVC = 0;
    double valuacionFiscal = 0;
    double hipoteca = 0;
    ObligacionAccesoria obligacion;
    double baseImponible = 0; // nroBaseImponible
    double baseImponiblePesos = 0; // ctlBaseImponiblePesos
    double aux = 0; // nroAux
    std::optional<double> modulosAlicuota; // nroMoA
    QString etiquetaMoA; // lblMoA
    double impuestoCalculado = 0; // ctlImpuestoCalculado
    double exencionPorc = 0; // nroExencionPorc
    double montoExento = 0; // nroMontoExento
    double pagoACuenta = 0;
    double adicionales = 0;
    double impuesto = 0; // nroImpuesto
    double impuestoNeto = 0;
};

// The settings that take part.
struct Parametros {
    double valorModulo = 0;
    qint32 modoImporteMinimo = 0;
    qint32 modoImporteFijo = 0;
};

// A message the editor shows; an empty title means the window's caption.
struct Mensaje {
    QString texto;
    QString titulo;
    QMessageBox::Icon icono = QMessageBox::Information;
};

// The catalogue's ranges: the number of modules of the module range holding a key, and the
// rate of the rate range holding a base. Nothing when no range holds it; `error` carries a
// database error text when the ranges could not be read.
struct Rangos {
    std::function<std::optional<double>(qint32 idSubconcepto, double clave, QString *error)>
        modulos;
    std::function<std::optional<double>(qint32 idSubconcepto, double base, QString *error)>
        alicuota;
};

// The ranges as the database holds them (SEL_TB_MODULOS, SEL_TB_ALICUOTAS).
Rangos RangosDeLaBase();

struct Resultado {
    QList<Mensaje> mensajes;
    bool focoEnModulosAlicuota = false;
};

// A value as a box of that many decimals holds it.
double EnCaja(double valor, int decimales = 2);

// The taxable base into baseImponible and baseImponiblePesos.
void CalcularBaseImponible(const Subconcepto *subconcepto, Cajas &cajas, Resultado &resultado);

// The exemption percentage drawn from the parties into exencionPorc.
void CalcularExencion(const Subconcepto *subconcepto, const QList<Parte> &partes,
    const FormatoNumero::Separadores &separadores, Cajas &cajas);

// The number of modules or the rate into modulosAlicuota.
void BuscarModulosAlicuota(const Subconcepto *subconcepto, const Parametros &parametros,
    const Rangos &rangos, Cajas &cajas, Resultado &resultado);

// The whole computation: base, exemption, modules or rate, minimum and adjustments.
Resultado CalcularImpuesto(const Subconcepto *subconcepto, const QList<Parte> &partes,
    const Parametros &parametros, const Rangos &rangos, Cajas &cajas,
    const FormatoNumero::Separadores &separadores = { QStringLiteral(","), QStringLiteral(".") });

// The tax before additional amounts and payment on account of boxes loaded from a stored
// operation, which keep only the final tax.
double NetoDe(const Cajas &cajas);

} // namespace CalculoImpuesto
