#pragma once

#include <QHash>
#include <QSet>
#include <QString>

#include <optional>

// The rules of the subconcept editor that depend on nothing but values: which controls the
// user may operate, which options a taxable-base calculation type keeps ticked, and the
// checks before a subconcept is saved. Controls are named by their object names; the buttons
// of the toolbars as "toolbar.editar", "tlbRoles.alta" and so on.
namespace ReglasSubconcepto {

// What the enabled states are derived from.
struct Estado {
    bool edicion = false; // "aceptar" is enabled
    bool existe = false; // the subconcept is stored: its ranges and roles can hang on it
    QSet<QString> marcadas; // the ticked check boxes
    bool alicuotasVisible = true;
    bool modulosVisible = true;
    int filasAlicuotas = 0;
    int filasModulos = 0;
    int filasRoles = -1; // -1: the role list was never read
};

// The enabled state of every control the window switches as a whole pass, applied in the
// order of the window's rules (a later control follows what an earlier one was given).
QHash<QString, bool> Habilitados(const Estado &estado);

// The message that refuses to untick an option that the chosen taxable-base calculation
// type needs; nothing when the option may be unticked.
struct Rechazo {
    QString mensaje;
    QString titulo;
};
std::optional<Rechazo> RechazoAlDesmarcar(
    const QString &opcion, qint32 idTCBI, const QString &tituloVentana);

// The options a taxable-base calculation type sets: ticks and unticks, by box name.
QHash<QString, bool> OpcionesDelTipoBI(qint32 idTCBI);

// The fields that the checks before saving read, and the texts they tidy.
struct Campos {
    QString descripcion;
    QString observaciones;
    QString leyVigencia;
    QString tipoCalculoBI;
    QString fondoReparoNombre;
    QString obligAccesoriaSuma;
    QString denomVContractual;
    QString denomVFiscal;
    bool conceptoElegido = false;
    QString tipoCalculo; // the calculation type shown
    QSet<QString> marcadas; // ticked check boxes and chosen option buttons
    QHash<QString, QString> numeros; // numeric boxes: the text shown
    QHash<QString, double> valores; // numeric boxes: the number read from it
};

// The first failing check: its message (empty for the two display names that are filled in
// silently) and the control to give the focus to (empty: none). soloHabilitado: only when
// that control is enabled.
struct Fallo {
    QString mensaje;
    QString foco;
    bool soloHabilitado = false;
};

// Trims the texts, fills the defaults, and runs the checks in order. The tidied texts stay
// in `campos` whatever the result.
std::optional<Fallo> Validar(Campos &campos);

} // namespace ReglasSubconcepto
