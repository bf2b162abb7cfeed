/*
 * Answers today's date and time from the system clock unless FijarHoy fixed a date; the time of
 * day stays real.
 */
#include "Reloj.h"

namespace Reloj {
namespace {
QDate fechaFija;
}

QDate Hoy()
{
    return fechaFija.isValid() ? fechaFija : QDate::currentDate();
}

QDateTime Ahora()
{
    if (!fechaFija.isValid())
        return QDateTime::currentDateTime();
    return QDateTime(fechaFija, QTime::currentTime());
}

void FijarHoy(const QDate &fecha)
{
    fechaFija = fecha;
}

} // namespace Reloj
