#pragma once

#include <QString>

#include <optional>

// The withholding certificate of a deed: its number, and its issue, which voids the deed's
// earlier certificates. The last number ever issued is also kept as a setting, so that a
// number is never issued twice, even after the certificate that held it went with its deed.
namespace ComprobanteRetencion {

// The setting that keeps the last certificate number issued.
inline const QString ParametroUltimo = QStringLiteral("PRSE_ULTIMO_COMPROBANTE");

// The later of two certificate numbers by their year and then their sequence ("" when both
// are empty).
QString Mayor(const QString &a, const QString &b);

// The number after `mayor`, the latest number issued ("" when none): its first thirteen
// characters and the next sequence while its year is not behind `anio`; otherwise "02-", the
// first five characters of the declaration number, the year and 00001. Nothing when the
// year's five-digit sequence is used up.
std::optional<QString> SiguienteNumero(const QString &mayor, const QString &nroDJ, int anio);

// What the deed editor knows of the deed whose certificate is issued.
struct Datos {
    QString nroDJ; // the declaration number
    qint32 renglon = 0; // the deed row
    int dia = 0; // the deed's day
    QString posicion; // the period: "YYYY/MM"
    double totalImpuesto = 0;
    QString agente; // the agent's name, as the declaration editor shows it
};

// Issues a certificate in one transaction: takes the next number, voids the deed's earlier
// certificates, stores the new one with today's date and keeps its number as the last one
// issued. On failure nothing is changed and `error` holds the message for the user.
bool Emitir(const Datos &datos, QString &nroNuevo, QString &error);

// The deed editor's "recibo": issues the deed's certificate and opens it in the report viewer.
// A failure is shown under `titulo`. Returns the new number, or nothing when none was issued.
std::optional<QString> EmitirEImprimir(const Datos &datos, const QString &titulo);

} // namespace ComprobanteRetencion
