/*
 * Checks a deed row on plain values, with no database or window. DiasDelMes and Entero turn the
 * period and the typed text into numbers. ValidarCampos runs the field checks in reading order and
 * stops at the first failure. BuscarSolapamiento compares the candidate's number, folio and day
 * with the declaration's other deeds, and three functions word the notices and questions shown for
 * those results.
 */
#include "ValidacionRenglon.h"

#include <QDate>

#include <limits>

namespace ValidacionRenglon {

// QDate rejects month 0 or 13 and year 0, so (2024, 2) gives 29 while (2024, 0) gives 0, and with
// 0 days every day fails the range check in ValidarCampos.
int DiasDelMes(int anio, int mes)
{
    const QDate primero(anio, mes, 1);
    return primero.isValid() ? primero.daysInMonth() : 0;
}

// The sum is kept in 64 bits and checked after each digit, so "2147483647" passes and "2147483648"
// fails at its last digit without overflowing; signs, spaces and non-ASCII digits give nothing.
std::optional<qint32> Entero(const QString &texto)
{
    if (texto.isEmpty())
        return std::nullopt;
    qint64 valor = 0;
    for (const QChar c : texto) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        valor = valor * 10 + (c.unicode() - '0');
        if (valor > std::numeric_limits<qint32>::max())
            return std::nullopt;
    }
    return qint32(valor);
}

std::optional<Fallo> ValidarCampos(const Campos &c)
{
    if (c.nroEscritura.isEmpty())
        return Fallo { QStringLiteral("Ingrese el Nº Escritura"), Campo::txtNroEscritura };
    if (!Entero(c.nroEscritura))
        return Fallo { NumeroDemasiadoGrande, Campo::txtNroEscritura };
    if (c.folio.isEmpty())
        return Fallo { QStringLiteral("Ingrese el Folio"), Campo::txtFolio };
    if (!Entero(c.folio))
        return Fallo { NumeroDemasiadoGrande, Campo::txtFolio };
    // A day of 0 counts as not entered, so it gets the "Ingrese" message rather than the "no es
    // válido" one.
    if (c.diaVacio || c.dia == 0)
        return Fallo { QStringLiteral("Ingrese el día"), Campo::nroDia };
    if (c.dia < 1 || c.dia > DiasDelMes(c.anio, c.mes))
        return Fallo { QStringLiteral("El día ingresado no es válido"), Campo::nroDia };
    if (!c.estadoElegido)
        return Fallo { QStringLiteral("Indique el estado de la escritura"), Campo::cboDET_Estado };
    return std::nullopt;
}

// Checks run in this order for each deed. Take a stored deed with number 10, folio 50, day 12: a
// candidate with number 10 clashes on number whatever its folio; one with number 11 and folio 45
// clashes on folio; one with number 11, folio 55 and day 10 clashes on day; one with number 11,
// folio 55 and day 12 passes.
std::optional<Solapamiento> BuscarSolapamiento(const QList<Escritura> &escrituras, qint64 nro,
    qint64 folio, qint64 dia, std::optional<qint32> idPropio)
{
    for (const Escritura &e : escrituras) {
        if (idPropio && e.id == *idPropio)
            continue;
        if (e.nro == nro)
            return Solapamiento { Conflicto::Numero, e };
        if (e.nro < nro && e.folio >= folio)
            return Solapamiento { Conflicto::Folio, e };
        if (e.nro < nro && e.folio < folio && dia < e.dia)
            return Solapamiento { Conflicto::Dia, e };
    }
    return std::nullopt;
}

QString PreguntaDuplicado(const Solapamiento &s)
{
    const bool numero = s.tipo == Conflicto::Numero;
    const Escritura &e = s.escritura;
    return QStringLiteral("Atención: Se solapa el Nº ")
        + (numero ? QStringLiteral("Escritura") : QStringLiteral("Folio"))
        + QStringLiteral("\r\nExiste una escritura Nº ") + QString::number(e.nro)
        + QStringLiteral(" con folio ") + QString::number(e.folio) + QStringLiteral(" del dia ")
        + QString::number(e.dia) + QStringLiteral("\r\n\r\nDesea cargar un ERROSE para ")
        + (numero ? QStringLiteral("la escritura ") + QString::number(e.nro)
                  : QStringLiteral("el folio ") + QString::number(e.folio))
        + QLatin1Char('?');
}

QString AvisoDiaSolapado(const Escritura &e)
{
    return QStringLiteral("Atención: El día se solapa con una escritura anterior\r\nExiste una "
                          "escritura Nº ")
        + QString::number(e.nro) + QStringLiteral(" Folio ") + QString::number(e.folio)
        + QStringLiteral(" del día ") + QString::number(e.dia) + QStringLiteral("\r\n\r\n");
}

// ConsultarCierre asks only when at least one flag holds, so the sentence always names something;
// with both flags the two parts are joined by " y ".
QString PreguntaIncompleta(bool faltaOperacion, bool faltaTestimonio)
{
    QString texto = QStringLiteral("La escritura está incompleta, falta ingresar ");
    if (faltaOperacion)
        texto += QStringLiteral("la operacion del instrumento");
    if (faltaOperacion && faltaTestimonio)
        texto += QStringLiteral(" y ");
    if (faltaTestimonio)
        texto += QStringLiteral("el archivo del testimonio");
    return texto + QStringLiteral("\r\n¿Desea completarla mas tarde?");
}

} // namespace ValidacionRenglon
