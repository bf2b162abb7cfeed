#pragma once

#include "Parte.h"

#include <QString>
#include <QVariant>

#include <optional>

// The rules of the party editor that need no window: the checks a party passes before it is
// saved, what is stored from the editor's controls, and which question a party of the same
// deed with the same identity leads to.
namespace ValidacionParte {

// Document types and company types that the rules recognise.
inline const QString CUIT = QStringLiteral("CUIT");
inline const QString CUIL = QStringLiteral("CUIL");
inline const QString PASAPORTE = QStringLiteral("PASAPORTE");
inline const QString UNIPERSONAL = QStringLiteral("UNIPERSONAL");
inline const QString DESCONOCIDA = QStringLiteral("DESCONOCIDA");
// The word of a country entry that stands for a natural person.
inline const QString Fisica = QStringLiteral("Física");

// What the party editor's controls hold, as plain values.
struct DatosParte {
    QString sedjNro;
    QString seddId;
    bool argentina = false;
    bool extranjera = false;
    // The selected document type in upper case ("" for none) and its code.
    QString tipoDoc;
    int tipoDocId = -1;
    // The selected company type: its id, description and the first digit its CUIT must have.
    std::optional<int> tipoSociedad;
    QString sociedad;
    QString digitoRequerido;
    // The number box: its text as shown, its value, its SQL text.
    QString nroMostrado;
    double nro = 0;
    QString nroSQL;
    QString pasaporte;
    bool enTramiteVisible = false;
    bool enTramiteTildado = false;
    QString razonSocial;
    // The selected country entry's code ("" for none).
    QString codigoPais;
    // The texts of the province and locality boxes and the entries they show, if any.
    QString textoProvincia;
    std::optional<int> provincia;
    QString textoLocalidad;
    std::optional<int> localidad;
    bool exento = false;
    bool exentoHabilitado = false;
    double porcentaje = 0;
    QString obs;
    QString domicilio;
    QString codPostal;
};

// The controls a failed check sends the user back to.
enum class Campo {
    optArgentina,
    cboTipoSociedad,
    cboTipoDoc,
    nroDoc,
    txtPasaporte,
    cboCodigoPais,
    txtRazonSocial,
    cboProv,
    cboLoc,
    nroExencionPorc,
};

struct Fallo {
    QString mensaje;
    Campo campo;
    bool advertencia = false; // the warning icon instead of the information one
    bool mostrarCampo = false; // the control is made visible before it takes the focus
};

// The CUIT or CUIL types.
bool EsCuitOCuil(const QString &tipoDoc);

// The party's CUIT is being processed: the box is shown and ticked and the type is "CUIT".
bool EnTramite(const DatosParte &d);

// The first check the party fails, in the order the window asks them; nothing when it may be
// saved. The texts are expected trimmed as the window leaves them.
std::optional<Fallo> Validar(const DatosParte &d);

// The row that the insert or the update stores for these controls; the key is the caller's.
Parte ParteAGuardar(const DatosParte &d);

// The question asked when another party of the deed matched the typed identity.
enum class Pregunta {
    MismoCuit,
    MismoPasaporte,
    MismoDocumento,
    Colision,
};

// Which question a matching row (its SPIN_CUIT and SPIN_NRODOC) leads to. Every match leads
// to one: a row that matched on a column other than the one compared gets the collision
// warning.
Pregunta PreguntaDuplicado(const DatosParte &d, const QVariant &cuit, const QVariant &nroDoc);

// The text of the question; the collision warning names the document type.
QString TextoPregunta(Pregunta pregunta, const QString &tipoDoc);

// The title of the collision warning; the other questions take the window's caption.
inline const QString TituloColision = QStringLiteral("Advertencia");

} // namespace ValidacionParte
