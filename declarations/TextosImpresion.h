#pragma once

#include <QList>
#include <QString>
#include <QVariant>

// The texts the printed documents build from stored values: the digit groups under the
// barcodes, the amount in words, the version line, and the one-line texts of a deed's parties
// and real estate. Pure functions, without the database.
namespace TextosImpresion {

// The slip's code in groups of five: for each ten characters, five, one blank, five and two
// blanks (80 digits give sixteen groups). A shorter code leaves its missing groups empty, their
// blanks still there.
QString GruposBarras(const QString &codigo);

// The integrity code in eight groups of four, each followed by one blank (40 characters for a
// 32-character code).
QString GruposMD5(const QString &codigo);

// "SON PESOS: " and the amount in lower-case words with its cents ("... con 50/100"). Nothing
// for a null amount, which has no words.
QString SonPesos(const QVariant &importe);

// "TAVON UXA v." and the running program's version (major.minor.revision).
QString Version();

// One real estate of a deed, as read for the printed declaration.
struct Inmueble {
    QVariant partida;
    QVariant ubicacion; // the location type's description
    QVariant valuacionFiscal;
};

// "Partida: " ..., " - " location, " - Val.Fiscal: $" value, items joined by "; ". A null
// column prints nothing after its label; the value is written with the regional decimal
// separator, no thousands separator and only its significant decimals.
QString TextoInmuebles(const QList<Inmueble> &inmuebles);

// One party of a deed, as read for the printed declaration.
struct Parte {
    QVariant razonSocial;
    QVariant nroDoc;
    QVariant cuit;
    QVariant cuitEnTramite;
    QVariant nacionalidad;
    QVariant tipoDoc; // the document type's description
    QVariant codigoPais;
};

// Each party's name, a blank and its identification: the document type and number of an
// Argentine party, the country code and number of a foreign one, the CUIT with eleven digits
// when there is no document, or "(CUIT en trámite)"; items joined by "; ".
QString TextoPartes(const QList<Parte> &partes);

// A CUIT column (number or text) as its 11 digits, zero-filled on the left; "" for null.
QString Cuit11(const QVariant &cuit);

// An amount as printed on the documents: thousands grouped, two decimals, with the regional
// separators; "" for null.
QString Importe(const QVariant &importe);

// A stored date as day/month/year. Dates are kept as ISO text; a value in another form (as
// old databases hold it) is printed as it is.
QString Fecha(const QVariant &fecha);

} // namespace TextosImpresion
