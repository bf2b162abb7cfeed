#pragma once

#include "FormatoNumero.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

// The rules of the catalogue's child rows over plain values: codes by law, ranges that
// overlap, the rate of a range, the masks of payment modalities and the checks of a role.
namespace ReglasCatalogo {

// Rate ranges, module ranges and roles are numbered law x 1000 + k, k from 0 to 999, one
// block per law shared by all subconcepts of that law.
qint32 Ley(qint32 codigoSubconcepto);

// The code proposed for a new row of a law's block: the one after the block's highest
// (wrapping from law x 1000 + 999 to law x 1000 + 0), law x 1000 + 1 for an empty block; a code
// already taken is passed over. Nothing when all 1000 codes of the block are taken.
std::optional<qint32> ProximoCodigo(qint32 ley, const QSet<qint32> &usados);

// Whether the stored range [desde, hasta] and the new one overlap: each starts below the
// other's end. An upper bound of -1 is open (above every number). Ranges that only share an
// end point do not overlap.
bool Solapan(double desde, double hasta, double nuevoDesde, double nuevoHasta);

// The rate dividend / divisor to 4 decimals, rounded half away from zero; 0 when either is 0.
double Alicuota(double dividendo, double divisor);

// An amount as the range lists show it: two decimals and thousands grouped, in the given
// separators.
QString TextoImporte(double importe, const FormatoNumero::Separadores &sep);
// A rate, a number of modules or a term of a rate's fraction as the lists show it: the
// decimals the number has (none for a whole one), thousands grouped, never in exponent form.
QString TextoNumero(double numero, const FormatoNumero::Separadores &sep);

// Whether a mask holds the key of a row (they share a bit), and the mask of a set of keys.
bool EnMascara(qint32 mascara, qint32 clave);
qint32 Mascara(const QList<qint32> &claves);

// The fields of a role that its checks read, already trimmed.
struct Rol {
    QString codigo; // the code box's text
    QString descripcion;
    bool dependeDeAtributo = false;
    QString atributo; // empty: none chosen
    QString valor;
    QString tabla;
};

struct Fallo {
    QString mensaje;
    QString titulo; // empty: the window's caption
    QString foco;
};

// The first check a role fails. `tablas` are the tables the database holds: a dependency's
// table is looked up among them, never opened by its typed name.
std::optional<Fallo> ValidarRol(const Rol &rol, const QStringList &tablas);

} // namespace ReglasCatalogo
