/*
 * Formats column values for printed reports: the bar-code and hash texts in spaced groups, an
 * amount in words, the program's version line, one-line summaries of real estate and parties, an
 * 11-digit CUIT, an amount in the user's number format and a date as day/month/year. Null inputs
 * mostly give empty text, through Texto or an explicit check.
 */
#include "TextosImpresion.h"

#include "FormatoNumero.h"
#include "modNroALetras.h"
#include "version.h"

#include <QDate>
#include <QStringList>

namespace TextosImpresion {
namespace {

// A text as it comes from a column: "" for null.
QString Texto(const QVariant &valor)
{
    return valor.isNull() ? QString() : valor.toString();
}

// Yes/No columns: any non-zero value is true, null is false.
bool Verdadero(const QVariant &valor)
{
    if (valor.isNull())
        return false;
    bool numero = false;
    // A text that reads as a number is true when non-zero; any other text falls back to
    // QVariant::toBool.
    const double v = valor.toString().toDouble(&numero);
    return numero ? v != 0 : valor.toBool();
}

} // namespace

QString GruposBarras(const QString &codigo)
{
    QString texto;
    // Eighty characters in 8 groups of ten, each split 5 and 5 by one space, with two spaces after
    // every group; a shorter code leaves empty pieces.
    for (int i = 0; i < 80; i += 10)
        texto += codigo.mid(i, 5) + QLatin1Char(' ') + codigo.mid(i + 5, 5) + QLatin1String("  ");
    return texto;
}

QString GruposMD5(const QString &codigo)
{
    QString texto;
    // Thirty-two characters in four groups of eight, each split 4 and 4, every group followed by
    // one space.
    for (int i = 0; i < 32; i += 8)
        texto += codigo.mid(i, 4) + QLatin1Char(' ') + codigo.mid(i + 4, 4) + QLatin1Char(' ');
    return texto;
}

QString SonPesos(const QVariant &importe)
{
    if (importe.isNull())
        return QString();
    return QStringLiteral("SON PESOS: ")
        + modNroALetras::NumeroALetras(importe.toDouble(), 2, false);
}

QString Version()
{
    return QStringLiteral("TAVON UXA v.%1.%2.%3")
        .arg(VersionPrograma::Mayor)
        .arg(VersionPrograma::Menor)
        .arg(VersionPrograma::Revision);
}

QString TextoInmuebles(const QList<Inmueble> &inmuebles)
{
    // A Null valuation leaves "Val.Fiscal: $" with nothing after it.
    const QString decimal = FormatoNumero::DelUsuario().decimal;
    QStringList items;
    for (const Inmueble &i : inmuebles) {
        const QString valor = i.valuacionFiscal.isNull()
            ? QString()
            : FormatoNumero::TextoDeDouble(i.valuacionFiscal.toDouble(), decimal);
        items << QStringLiteral("Partida: ") + Texto(i.partida) + QStringLiteral(" - ")
                + Texto(i.ubicacion) + QStringLiteral(" - Val.Fiscal: $") + valor;
    }
    return items.join(QStringLiteral("; "));
}

QString TextoPartes(const QList<Parte> &partes)
{
    QStringList items;
    for (const Parte &p : partes) {
        QString item = Texto(p.razonSocial) + QLatin1Char(' ');
        // Nationality "A" shows the document type before the number; any other shows the country
        // code and "- ". A document number "0" shows only that type or code. A document goes
        // before a CUIT, and a CUIT before the in-process note.
        const bool argentina = Texto(p.nacionalidad) == QLatin1String("A");
        if (!p.nroDoc.isNull()) {
            const QString nro = Texto(p.nroDoc);
            const QString quien = argentina ? Texto(p.tipoDoc) : Texto(p.codigoPais);
            if (nro != QLatin1String("0"))
                item += QLatin1Char('(') + quien
                    + (argentina ? QStringLiteral(" ") : QStringLiteral("- ")) + nro
                    + QLatin1Char(')');
            else
                item += QLatin1Char('(') + quien + QLatin1Char(')');
        } else if (!p.cuit.isNull()) {
            item += QLatin1Char('(') + Texto(p.tipoDoc) + QLatin1Char(' ') + Cuit11(p.cuit)
                + QLatin1Char(')');
        } else if (Verdadero(p.cuitEnTramite)) {
            item += QStringLiteral("(CUIT en trámite)");
        }
        items << item;
    }
    return items.join(QStringLiteral("; "));
}

QString Cuit11(const QVariant &cuit)
{
    if (cuit.isNull())
        return QString();
    QString texto;
    // A CUIT stored as floating point is rounded to a whole number so that no decimals or exponent
    // appear; every CUIT is zero-filled to 11, so 123456789 becomes "00123456789".
    if (cuit.typeId() == QMetaType::Double || cuit.typeId() == QMetaType::Float)
        texto = QString::number(qRound64(cuit.toDouble()));
    else
        texto = cuit.toString().trimmed();
    return texto.rightJustified(11, QLatin1Char('0'));
}

QString Importe(const QVariant &importe)
{
    if (importe.isNull())
        return QString();
    const FormatoNumero::Separadores sep = FormatoNumero::DelUsuario();
    return FormatoNumero::FormatearConPatron(
        FormatoNumero::TextoDeDouble(importe.toDouble(), sep.decimal), QStringLiteral("#,##0.00"),
        sep);
}

QString Fecha(const QVariant &fecha)
{
    const QString texto = Texto(fecha);
    const QDate iso = QDate::fromString(texto.left(10), Qt::ISODate);
    // Only the first ten characters are parsed as ISO; text that is not such a date is returned as
    // it came.
    return iso.isValid() ? iso.toString(QStringLiteral("dd/MM/yyyy")) : texto;
}

} // namespace TextosImpresion
