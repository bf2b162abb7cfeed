#pragma once

#include <QDate>
#include <QString>

#include <optional>

// The checks a deposit slip passes before it is generated, apart from the window so that
// they can be tried on plain values.
namespace ValidacionBoleta {

// Every message of these checks carries this title.
inline const QString Titulo = QStringLiteral("Generar boleta de deposito");

// The slips tab's controls that a failed check sends the user back to.
enum class Campo {
    nroEfectivo,
    txtCheque1_nro,
    txtCheque1_banco,
    txtCheque2_nro,
    txtCheque2_banco,
    nroImpuesto,
    nroInteres,
    nroTotalBoleta,
};

struct Cheque {
    QString nro;
    QString banco;
    double monto = 0;
};

// What the user asks the slip to be: the amount to deposit and how it is paid.
struct Pedido {
    double impuesto = 0;
    double interes = 0;
    // Tax plus interest, as the tab shows it.
    double totalDepositar = 0;
    double efectivo = 0;
    Cheque cheque1;
    Cheque cheque2;
    // Cash plus both cheques, as the tab shows it.
    double totalBoleta = 0;
    QDate vencimiento;
};

struct Fallo {
    QString mensaje;
    Campo campo;
};

// Trims the cheques' numbers and banks of blanks at either end.
void Normalizar(Pedido &pedido);

// The first check the slip fails, in the order the user is asked to mend it; nothing when it
// may be generated. Amounts are compared in whole cents. Expects a normalised request.
std::optional<Fallo> Validar(const Pedido &pedido, const QDate &hoy);

} // namespace ValidacionBoleta
