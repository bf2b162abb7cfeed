#pragma once

#include <QDate>
#include <QDateTime>

// "Today" for the whole program, so that tests can fix the date.
namespace Reloj {

QDate Hoy();
QDateTime Ahora();

// Fixes the date that Hoy() and Ahora() give; an invalid date goes back to the system clock.
void FijarHoy(const QDate &fecha);

} // namespace Reloj
