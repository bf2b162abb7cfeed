#pragma once

#include <QList>
#include <QString>

#include <optional>

// The checks a deed row passes before it is stored, apart from the window so that they can
// be tried on plain values: the fields of the row, and how its number, folio and day fit
// among the other deeds of the same declaration.
namespace ValidacionRenglon {

// The deed editor's controls that a failed check sends the user back to.
enum class Campo {
    txtNroEscritura,
    txtFolio,
    nroDia,
    cboDET_Estado,
    cboDesc_NoAlcanzado,
    txtNoAlcanzado_Otro,
    txtTestimonio,
};

struct Fallo {
    QString mensaje;
    Campo campo;
};

// The fields of the row as the window shows them, already trimmed.
struct Campos {
    QString nroEscritura;
    QString folio;
    bool diaVacio = true;
    double dia = 0;
    bool estadoElegido = false;
    // The declaration's period, as its editor shows it.
    int anio = 0;
    int mes = 0;
};

inline const QString NumeroDemasiadoGrande
    = QStringLiteral("El número ingresado es demasiado grande");

// The number of days of a month (leap years counted); 0 for a month or year that is none.
int DiasDelMes(int anio, int mes);

// A deed number or folio as the whole number the database keeps: nothing when the text is not
// made of digits or does not fit in 32 bits.
std::optional<qint32> Entero(const QString &texto);

// The first of the checks on the row's own fields that fails (number, folio, day, state), in
// the order the user reads them; nothing when they pass.
std::optional<Fallo> ValidarCampos(const Campos &campos);

// A deed of the declaration as the overlap check sees it.
struct Escritura {
    qint32 id = 0;
    qint64 nro = 0;
    qint64 folio = 0;
    qint64 dia = 0;
    QString estado;
};

enum class Conflicto { Numero, Folio, Dia };

struct Solapamiento {
    Conflicto tipo;
    Escritura escritura;
};

// Walks `escrituras` in ascending deed number and returns the first one whose number, folio or
// day clashes with the candidate's; `idPropio`, when given, is the stored row being edited,
// which is never compared with itself. Later deeds (a greater number) never clash.
std::optional<Solapamiento> BuscarSolapamiento(const QList<Escritura> &escrituras, qint64 nro,
    qint64 folio, qint64 dia, std::optional<qint32> idPropio);

// The question offered on a number or folio clash, to store the row as an annulled duplicate.
QString PreguntaDuplicado(const Solapamiento &solapamiento);

// The notice of a day earlier than that of a deed with a smaller number.
QString AvisoDiaSolapado(const Escritura &escritura);

// The closing question of a stored deed that still lacks its operation or its testimony.
QString PreguntaIncompleta(bool faltaOperacion, bool faltaTestimonio);

} // namespace ValidacionRenglon
