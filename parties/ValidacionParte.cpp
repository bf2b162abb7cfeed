/*
 * These are the party editor's rules, written as functions of plain values. Validar walks an
 * ordered table of checks over a DatosParte and returns the first one that fails. ParteAGuardar
 * maps the same values onto the Parte row to store. PreguntaDuplicado and TextoPregunta turn a
 * matching row of the same deed into the question the user must confirm. The window fills a
 * DatosParte from its controls, calls Validar, then runs its duplicate question, and finally
 * stores what ParteAGuardar returns. Validar and ParteAGuardar both read EnTramite, so a CUIT
 * being processed skips the number checks and stores no number.
 */
#include "ValidacionParte.h"

#include "ConsultasDJ.h"
#include "modUtiles.h"

namespace ValidacionParte {
namespace {

// The number value of a text's first character: its digit, 0 for anything else or nothing.
int ValorPrimerCaracter(const QString &texto)
{
    // An empty text and a leading 0 both give 0. So in the CUIT prefix rule, an empty required
    // digit only matches a number that starts with 0 or with a non-digit.
    return texto.isEmpty() || !texto[0].isDigit() ? 0 : texto[0].digitValue();
}

bool DocumentoConNumero(const QString &tipoDoc)
{
    // Every other type carries a plain numeric document number that the range check applies to,
    // and an empty type counts as one too.
    return !EsCuitOCuil(tipoDoc) && tipoDoc != PASAPORTE;
}

QString EnDigitos(double numero)
{
    // Rounds to the nearest whole number, so 20123456.0 becomes "20123456" and can be compared
    // with the trimmed text of a stored document number.
    return QString::number(qRound64(numero));
}

} // namespace

bool EsCuitOCuil(const QString &tipoDoc)
{
    return tipoDoc == CUIT || tipoDoc == CUIL;
}

bool EnTramite(const DatosParte &d)
{
    // All three conditions are needed: a ticked box that has been hidden, or a type changed away
    // from CUIT, does not count as being processed.
    return d.enTramiteVisible && d.enTramiteTildado && d.tipoDoc == CUIT;
}

std::optional<Fallo> Validar(const DatosParte &d)
{
    const bool arg = d.argentina;
    const bool cuitOCuil = EsCuitOCuil(d.tipoDoc);
    // The CUIT/CUIL checks apply to every number that will be stored as one.
    const bool cuitAControlar = arg && cuitOCuil && !EnTramite(d) && d.nro != 0;
    const bool largoCuit = d.nroMostrado.size() == 11;
    // Only the shown text is measured, so the 11 digits must be there as typed. Besides passing
    // ValidarCUIT, the eight digits from position 2 must lie strictly between 100 and 99999999.
    const qint64 medio = d.nroMostrado.mid(2, 8).toLongLong();
    const bool cuitValido
        = largoCuit && modUtiles::ValidarCUIT(d.nroMostrado) && medio > 100 && medio < 99999999;
    // The first two letters of the type; the LC and CI types are spared the document range check.
    const QString sinLetras = d.tipoDoc.left(2);

    // Every condition is evaluated before the loop. The array order is the order in which the user
    // is told of failures, so moving an entry changes which message appears when several rules
    // fail.
    struct Regla {
        bool falla;
        QString mensaje;
        Campo campo;
        bool advertencia = false;
        bool mostrarCampo = false;
    };
    // Most rules are guarded by arg, so a foreign party only meets the nationality, passport,
    // country, company type, name, place and exemption rules. The company type appears twice, and
    // the second entry catches a foreign party with none. A percentage above 100 always fails,
    // while a negative one fails only when the box is ticked and enabled, and that case uses the
    // warning icon.
    const Regla reglas[] = {
        { !d.argentina && !d.extranjera,
            QStringLiteral("Indique la nacionalidad del contribuyente"), Campo::optArgentina },
        { arg && !d.tipoSociedad, QStringLiteral("Seleccione el tipo de sociedad"),
            Campo::cboTipoSociedad },
        { arg && d.tipoDoc.isEmpty(),
            QStringLiteral("Ingrese el tipo de documento del participante"), Campo::cboTipoDoc },
        { arg && d.sociedad != UNIPERSONAL && d.tipoDoc != CUIT,
            QStringLiteral("El tipo de documento no coincide con el tipo de sociedad seleccionado"),
            Campo::cboTipoDoc },
        // A CUIT or CUIL is required unless it is being processed.
        { arg && cuitOCuil && d.nro == 0 && !EnTramite(d),
            QStringLiteral("Ingrese el CUIT o CUIL del participante"), Campo::nroDoc, false, true },
        { cuitAControlar && !largoCuit, QStringLiteral("El número de CUIT ingresado no es válido"),
            Campo::nroDoc },
        { cuitAControlar && !cuitValido, QStringLiteral("El número de CUIT ingresado no es válido"),
            Campo::nroDoc },
        { cuitAControlar
                && ValorPrimerCaracter(d.nroMostrado) != ValorPrimerCaracter(d.digitoRequerido),
            QStringLiteral("El ") + d.tipoDoc + QStringLiteral(" comenzado con ")
                + d.nroMostrado.left(2)
                + QStringLiteral(" no coincide con el tipo de sociedad seleccionado"),
            Campo::nroDoc },
        { arg && d.nro == 0 && DocumentoConNumero(d.tipoDoc),
            QStringLiteral("Ingrese el número de documento del participante"), Campo::nroDoc },
        { d.tipoDoc == PASAPORTE && d.pasaporte.isEmpty(),
            QStringLiteral("Ingrese Nº de pasaporte del participante"), Campo::txtPasaporte },
        { arg && DocumentoConNumero(d.tipoDoc) && sinLetras != QLatin1String("LC")
                && sinLetras != QLatin1String("CI") && !d.nroMostrado.isEmpty()
                && (d.nro < 100000 || d.nro > 99999999),
            QStringLiteral("El número de documento no es válido"), Campo::nroDoc },
        { d.extranjera && d.codigoPais.isEmpty(),
            QStringLiteral("Ingrese el código pais del participante"), Campo::cboCodigoPais },
        { !d.tipoSociedad, QStringLiteral("Ingrese el tipo de sociedad"), Campo::cboTipoSociedad },
        { d.razonSocial.isEmpty(),
            QStringLiteral("Ingrese la denominación/razón social de la parte"),
            Campo::txtRazonSocial },
        { !d.textoProvincia.isEmpty() && !d.provincia,
            QStringLiteral("El texto ingresado no es una provincia válida"), Campo::cboProv },
        { !d.textoLocalidad.isEmpty() && !d.localidad,
            QStringLiteral("El texto ingresado no es una localidad válida"), Campo::cboLoc },
        { d.tipoDoc == CUIT && d.exento && d.porcentaje == 0,
            QStringLiteral("Ingrese el porcentaje de exención sobre el impuesto de sellos que "
                           "tiene el participante"),
            Campo::nroExencionPorc },
        { d.porcentaje > 100 || (d.porcentaje < 0 && d.exento && d.exentoHabilitado),
            QStringLiteral("El porcentaje de exención ingresado no es válido"),
            Campo::nroExencionPorc, true },
    };
    // Returns the first failing rule together with its icon and visibility flags; the conditions
    // after it were computed but are ignored.
    for (const Regla &regla : reglas) {
        if (regla.falla)
            return Fallo { regla.mensaje, regla.campo, regla.advertencia, regla.mostrarCampo };
    }
    return std::nullopt;
}

Parte ParteAGuardar(const DatosParte &d)
{
    Parte p;
    p.sedjNro = d.sedjNro;
    p.seddId = d.seddId.toInt();
    // With no type chosen, gtdcId is not set here, instead of carrying the -1 held in tipoDocId.
    if (!d.tipoDoc.isEmpty())
        p.gtdcId = QString::number(d.tipoDocId);
    p.cuitEnTramite = EnTramite(d);
    if (p.cuitEnTramite) {
        // Neither number: the CUIT does not exist yet.
    } else if (EsCuitOCuil(d.tipoDoc)) {
        p.nroDoc = d.nroSQL;
        bool esNumero = false;
        // The numeric CUIT is filled only when nroSQL parses as a whole number; otherwise only
        // nroDoc holds the text.
        const qint64 cuit = d.nroSQL.toLongLong(&esNumero);
        if (esNumero)
            p.cuit = cuit;
    } else if (d.tipoDoc == PASAPORTE) {
        p.nroDoc = d.pasaporte;
    } else {
        p.nroDoc = d.nroSQL;
    }
    // The name is trimmed again here, so a caller that did not trim it still stores no outer
    // blanks.
    p.rsocial = d.razonSocial.trimmed();
    // A percentage of 0 stores no exemption even when the box is ticked, and porcExento stays
    // empty.
    if (d.exento && d.porcentaje != 0)
        p.porcExento = d.porcentaje;
    p.obs = d.obs;
    p.gtsoId = d.tipoSociedad;
    p.domicilio = d.domicilio;
    p.codPostal = d.codPostal;
    p.glocId = d.localidad;
    p.gproId = d.provincia;
    // A party with neither option ticked would be stored as foreign; Validar's first rule rejects
    // that case.
    p.nacionalidad = d.argentina ? QStringLiteral("A") : QStringLiteral("E");
    // Only a foreign party gets a country code here.
    if (!d.argentina)
        p.cpaiCodigo = d.codigoPais;
    return p;
}

Pregunta PreguntaDuplicado(const DatosParte &d, const QVariant &cuit, const QVariant &nroDoc)
{
    // For a CUIT or CUIL row with a stored CUIT, the stored digits are compared with the shown
    // number. A match means the same CUIT; otherwise the row matched on another column. Example:
    // stored 20123456789 against a shown "20123456789" gives MismoCuit.
    if (EsCuitOCuil(d.tipoDoc) && !cuit.isNull())
        return ConsultasDJ::Digitos(cuit) == d.nroMostrado ? Pregunta::MismoCuit
                                                           : Pregunta::Colision;
    // The database already found the passport equal, whatever its letter case or blanks.
    if (d.tipoDoc == PASAPORTE)
        return Pregunta::MismoPasaporte;
    // The remaining cases compare the trimmed stored document text with the typed number written
    // as digits; a CUIT row whose SPIN_CUIT is null also lands here.
    return nroDoc.toString().trimmed() == EnDigitos(d.nro) ? Pregunta::MismoDocumento
                                                           : Pregunta::Colision;
}

QString TextoPregunta(Pregunta pregunta, const QString &tipoDoc)
{
    const QString seguro = QStringLiteral("\n\n¿Esta seguro de ingresarlo de todas formas?");
    switch (pregunta) {
    case Pregunta::MismoCuit:
        return QStringLiteral("En la escritura ya existe otro contribuyente con el mismo número "
                              "de CUIT/CUIL")
            + seguro;
    case Pregunta::MismoPasaporte:
        return QStringLiteral(
                   "En la escritura ya existe otro contribuyente con el Nº de Pasaporte ingresado")
            + seguro;
    case Pregunta::MismoDocumento:
        return QStringLiteral(
                   "En la escritura ya existe otro contribuyente con el Nº de Documento ingresado")
            + seguro;
    // Colision falls through to the shared text built below.
    case Pregunta::Colision:
        break;
    }
    // The sentence names the other kind of identity: a typed CUIT or CUIL collided with a document
    // number, and any other type collided with a CUIT or CUIL.
    const QString linea = EsCuitOCuil(tipoDoc)
        ? QStringLiteral(
            "Ya existe otro contribuyente con Nºde documento que se corresponde con el ")
        : QStringLiteral("Ya existe otro contribuyente cuyo CUIT/CUIL se corresponde con el ");
    return QStringLiteral("Hay colisión de CUITs/CUILs/NºDocumento entre las partes del "
                          "instrumento.\n")
        + linea + tipoDoc
        + QStringLiteral(" ingresado\n\n¿Desea darlo de alta con el mismo número de todas formas?");
}

} // namespace ValidacionParte
