#pragma once

#include <QDate>
#include <QString>

#include <optional>

// The number of a deposit slip and the 80-digit barcode the collecting bank reads from it.
// Plain computations over plain values: nothing here reads a window or the database.
namespace NumeroBoleta {

// Every slip number starts with this, followed by the declaration number and a two-digit
// sequence within the declaration.
inline const QString Prefijo = QStringLiteral("202");

// The last sequence two digits can hold: a declaration has at most 100 slips.
constexpr int SecuenciaMaxima = 99;

// The barcode fields hold amounts below these many cents (10^10 and 10^8 pesos).
constexpr qint64 TopeCentavosImpuesto = 1'000'000'000'000;
constexpr qint64 TopeCentavosInteres = 10'000'000'000;

constexpr int LargoCodigo = 80;

// An amount in whole cents, rounded half away from zero on its decimal digits; 0 for a
// value that is not a number.
qint64 Centavos(double importe);

// The number that follows `mayor`, the greatest slip number the declaration has (empty when
// it has none): "202" + the declaration number + "00" for the first slip; otherwise `mayor`
// with its last two digits raised by one. Nothing when the sequence is used up ("99") or the
// last two characters of `mayor` are not digits.
std::optional<QString> Siguiente(const QString &nroDJ, const QString &mayor);

// The declared position the slip carries: the year, the month in two digits and the
// sequence of the declaration in two digits ("20080500").
QString Posicion(const QString &anio, const QString &mes, int secuencia);

struct DatosCodigo {
    qint32 codigoEnte = 0;
    QString nroBoleta;
    QDate vencimiento;
    double impuesto = 0;
    double interes = 0;
};

// The 80 digits: the collection entity in six digits, "020", the slip number padded with "0"
// to 30 characters, the due date as YYYYMMDD, the tax in cents in twelve digits, ten "0", the
// interest in cents in ten digits and the check digit of those 79. Empty when the values do
// not fit in their fields (an amount too large or negative, a number of more than 30
// characters, a missing date) or hold a character that is not a digit: a slip is never given
// a code the bank would misread.
QString CodigoBarras(const DatosCodigo &datos);

} // namespace NumeroBoleta
