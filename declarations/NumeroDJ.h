#pragma once

#include <QDate>
#include <QString>

#include <optional>

// The declaration number and what is read from it. A number of 17 characters is the agent's
// CUIT (11), the year's last two digits, the month (2) and the sequence (2); an older one of 13
// characters is the agent number (5), the year (4), the month (2) and the sequence (2). The
// position (agent and period) is the number without its sequence.
namespace NumeroDJ {

// Declarations can be made for June 2006 and later.
inline const QString MensajePeriodo
    = QStringLiteral("La posicion a declarar con este aplicativo debe ser posterior a 2006/06");

// The numeric value of a text as far as it starts with digits: "2008" 2008, "20x" 20, "" 0.
int ValorInicial(const QString &texto);

// Whether year and month may be declared.
bool PeriodoValido(int anio, int mes);

// A new number from the agent's CUIT, the year as typed, the month and the sequence; nothing
// when the period is before June 2006.
std::optional<QString> Armar(const QString &cuit, const QString &anioTexto, int mes, int secuencia);

// The proposed due date of a declared month: the 15th of the next month, the 17th when that
// is a Saturday, the 16th when it is a Sunday.
QDate Vencimiento(int anio, int mes);

// The position of a number of 13 or 17 characters; nothing for any other length.
std::optional<QString> Posicion(const QString &nro);

// The pieces of a number as written in it: year (two or four digits), month and sequence.
struct Partes {
    QString anio;
    QString mes;
    QString secuencia;
};
std::optional<Partes> Desarmar(const QString &nro);

// The number of the next rectification of a position and its sequence; nothing when the
// number has no known layout or its sequence is already 99.
struct Siguiente {
    QString nro;
    int secuencia = 0;
};
std::optional<Siguiente> SiguienteRectificativa(const QString &nro);

// The highest sequence a number can carry.
constexpr int SecuenciaMaxima = 99;

// A stored number as the editor shows it: digits shorter than 13 padded with zeros on the
// left (numbers carried over from old databases may have lost them); anything else as stored.
QString Mostrar(const QString &nro);

// The question asked when an earlier declaration of a position is rectified while a later
// one exists.
QString PreguntaRectificar(const QString &nro);

} // namespace NumeroDJ
