/*
 * Decides, from plain values, which editor controls are enabled, the refusals and ticks tied to a
 * taxable-base calculation type id, and the checks before saving. Habilitados builds a
 * name-to-bool map in one pass where later entries read earlier ones. RechazoAlDesmarcar and
 * OpcionesDelTipoBI agree on which ids need which boxes. Validar edits its Campos in place and
 * stops at the first failing check, so callers show one message at a time.
 */
#include "ReglasSubconcepto.h"

#include <QStringList>

namespace ReglasSubconcepto {

QHash<QString, bool> Habilitados(const Estado &e)
{
    // Only names given by poner get an entry; QHash::value answers false for any other, so reading
    // a control before it is set counts it as disabled.
    QHash<QString, bool> h;
    const bool ed = e.edicion;
    const auto marcada
        = [&e](const char *nombre) { return e.marcadas.contains(QString::fromUtf8(nombre)); };
    // "enabled and ticked", as this pass has just left the box.
    const auto activa
        = [&](const char *nombre) { return h.value(QString::fromUtf8(nombre)) && marcada(nombre); };
    const auto poner = [&h](std::initializer_list<const char *> nombres, bool valor) {
        for (const char *nombre : nombres)
            h.insert(QString::fromUtf8(nombre), valor);
    };

    // The lists belong to a stored subconcept: until it is saved they stay closed, so that no
    // range or role is written for a code that no row holds.
    const bool listas = !ed && e.existe;

    // The toolbar's edit button is offered only outside edit mode, and the frames with the
    // editable fields only inside it.
    poner({ "toolbar.editar" }, !ed);
    poner({ "fraGeneral", "fraBaseImponible" }, ed);
    poner({ "fraModulos", "fraRoles" }, listas);

    poner({ "tlbRoles", "tlbRoles.alta" }, listas);
    // With the role list never read (-1), edit and delete follow `listas` alone; once it has been
    // read, 0 rows disables them, e.g. 3 rows with a stored subconcept outside edit mode enables
    // them.
    poner({ "tlbRoles.editar", "tlbRoles.borrar" },
        e.filasRoles < 0 ? listas : listas && e.filasRoles > 0);

    // Only one list's buttons are set, alicuotas taking precedence when both are visible. The
    // other list's buttons get no entry in the result, and with neither visible neither set is
    // written.
    if (e.alicuotasVisible) {
        poner({ "fraAlicuotas", "tlbAlicuotas.alta" }, listas);
        // Modify, delete and the grid itself need at least one row.
        poner({ "tlbAlicuotas.modificar", "tlbAlicuotas.borrar", "grillaAlicuotas" },
            listas && e.filasAlicuotas > 0);
    } else if (e.modulosVisible) {
        poner({ "tlbModulos.alta" }, listas);
        poner({ "tlbModulos.modificar", "tlbModulos.borrar", "grillaModulos" },
            listas && e.filasModulos > 0);
    }

    poner({ "txtDescripcion", "txtLeyVigencia", "dtpFechaVigencia", "txtObservaciones" }, ed);
    poner({ "chkBaseImponible" }, ed);
    // From here each dependent box is enabled only when its parent was just enabled and is ticked.
    // E.g. outside edit mode chkBaseImponible is disabled, so the whole chain below it turns off
    // whatever the ticks.
    poner({ "chkRequiereDuracion" }, activa("chkBaseImponible"));
    poner({ "chkDuracionDefault" }, activa("chkRequiereDuracion"));
    poner({ "nroDuracionDefault" }, activa("chkDuracionDefault"));
    // Follows whether the default duration box was enabled, not a tick of its own.
    poner({ "chkDur_cotaSup" }, h.value(QStringLiteral("nroDuracionDefault")));
    poner({ "nroDur_CotaSup" }, activa("chkDur_cotaSup"));
    poner({ "chkEjecucionSucesiva" }, activa("chkRequiereDuracion"));
    poner({ "chkHectareas", "chkTipoRetribucion" }, ed);
    poner({ "chkRequiereValFiscal" }, activa("chkBaseImponible"));
    poner({ "nroPorcValFiscal", "lblDenominacionVFiscal", "txtDenomVFiscal" },
        activa("chkRequiereValFiscal"));
    poner({ "chkRequiereTasJudicial" }, activa("chkBaseImponible"));
    poner({ "nroPorcTasJudicial" }, activa("chkRequiereTasJudicial"));
    poner({ "chkRequiereValorContractual" }, ed && activa("chkBaseImponible"));
    poner({ "txtTipoCalculoBI", "cmdElegirTCBI" }, activa("chkBaseImponible"));
    poner({ "chkRequiereUT" }, ed && activa("chkRequiereValorContractual"));
    poner({ "nroPorcValorContractual", "lblDenominacionVContractual", "txtDenomVContractual" },
        activa("chkRequiereValorContractual"));
    poner({ "chkPeriodoBI" }, ed && activa("chkRequiereValorContractual"));
    poner({ "nroPeriodoBI" }, activa("chkPeriodoBI"));
    // Follows the enabled state of chkRequiereUT, not its tick.
    poner({ "chkRequiereMoneda" }, h.value(QStringLiteral("chkRequiereUT")));
    poner({ "chkPermiteProrroga" }, ed && activa("chkRequiereValorContractual"));
    poner({ "chkProrrogaDefault" }, activa("chkPermiteProrroga"));
    poner({ "nroProrrogaDefault" }, activa("chkProrrogaDefault"));
    poner({ "chkPro_CotaSup" }, activa("chkPermiteProrroga"));
    poner({ "nroPro_CotaSup" }, activa("chkPro_CotaSup"));
    poner({ "chkPeriodosSucesivos" }, activa("chkPermiteProrroga"));
    poner({ "chkFondoReparo" }, ed && activa("chkRequiereValorContractual"));
    poner({ "chkFondoReparo_Porc" }, activa("chkFondoReparo"));
    poner({ "nroFondoReparo_PorcDef" }, activa("chkFondoReparo") && activa("chkFondoReparo_Porc"));
    poner({ "lblFondoReparo_nombre", "txtFondoReparo_nombre", "fraFondoReparo_habilitar",
              "lblFondoReparo_habilitar", "optFondoReparo_montoFijo", "optFondoReparo_porcentaje" },
        activa("chkFondoReparo"));
    poner({ "chkGarantiaCumplimiento" }, ed && activa("chkRequiereValorContractual"));
    poner({ "chkGarantiaCumplimiento_porc" }, activa("chkGarantiaCumplimiento"));
    poner({ "nroGarantiaCumplimiento_Porc" }, activa("chkGarantiaCumplimiento_porc"));
    poner({ "lblGarantiaCumplimiento_habilitar", "optGarantiaCumplimiento_fijo",
              "optGarantiaCumplimiento_porc", "cmdGaranCump_generar",
              "lblGarantiaCumplimiento_suma" },
        activa("chkGarantiaCumplimiento"));
    poner({ "chkObligAccesoria" }, ed && activa("chkRequiereValorContractual"));
    poner({ "chkObligAccesoria_porcDef" }, activa("chkObligAccesoria"));
    poner({ "nroObligAccesoria_porcDef" }, activa("chkObligAccesoria_porcDef"));
    poner({ "lblObligAccesoria_habilitar", "optObligAccesoria_fijo", "optObligAccesoria_porc",
              "cmdObligAccesoria_suma", "lblObligAccesoria_suma" },
        activa("chkObligAccesoria"));
    poner({ "chkHipoteca" }, ed && activa("chkRequiereValorContractual"));
    poner({ "chkCUIT_EnTramite", "chkImporteMinimo" }, ed);
    // These amount and percentage fields need only edit mode and their box's tick, since their
    // boxes depend on nothing but edit mode.
    poner({ "nroImporteMinimo" }, ed && marcada("chkImporteMinimo"));
    poner({ "ctlTipoCalculo", "chkCargaRapida" }, ed);
    poner({ "lblMontoCR", "nroMontoCRapida" }, activa("chkCargaRapida"));
    poner({ "chkExención" }, ed);
    poner({ "nroExencionPorc" }, ed && marcada("chkExención"));
    poner({ "chkPermitePagoACuenta" }, ed);
    poner({ "nroPagoACuentaPorc" }, ed && marcada("chkPermitePagoACuenta"));
    poner({ "chkSelladoMultiple" }, ed);
    poner({ "lblMontoMaxSM", "nroMontoMaxSM" }, ed && marcada("chkSelladoMultiple"));
    return h;
}

std::optional<Rechazo> RechazoAlDesmarcar(
    const QString &opcion, qint32 idTCBI, const QString &tituloVentana)
{
    // Each refusal's message joins its two sentences with a CR LF line break.
    const QString crlf = QStringLiteral("\r\n");
    const QString otroTipo = QStringLiteral(
        "Para deseleccionarlo, seleccione el tipo de cáculo de la base imponible correcto");
    const QString conSufijo
        = tituloVentana + QStringLiteral(" - Tipo de cálculo de la base imponible");

    // Fiscal valuation is held by type ids 1, 2 and 10, contract value by 1, 2 and 3, judicial
    // appraisal by 10, and hectares by 4. Any other pair of option and id returns nothing.
    if (opcion == QLatin1String("chkRequiereValFiscal")
        && (idTCBI == 1 || idTCBI == 2 || idTCBI == 10))
        return Rechazo { QStringLiteral(
                             "El tipo de cálculo de la base imponible seleccionado requiere la "
                             "valuación fiscal.")
                + crlf + otroTipo,
            conSufijo };
    // This refusal's title is the fixed caption without the window title; the hectares one uses
    // the window title alone, and the others use the window title with the suffix.
    if (opcion == QLatin1String("chkRequiereValorContractual")
        && (idTCBI == 1 || idTCBI == 2 || idTCBI == 3))
        return Rechazo { QStringLiteral(
                             "El tipo de cálculo de la base imponible seleccionado requiere el "
                             "valor contractual.")
                + crlf + otroTipo,
            QStringLiteral("Tipo de cálculo de la base imponible") };
    if (opcion == QLatin1String("chkRequiereTasJudicial") && idTCBI == 10)
        return Rechazo { QStringLiteral(
                             "El tipo de cálculo de la base imponible seleccionado requiere la "
                             "tasacion judicial.")
                + crlf
                + QStringLiteral("Si no corresponde, seleccione el tipo de cáculo de la base "
                                 "imponible correcto"),
            conSufijo };
    if (opcion == QLatin1String("chkHectareas") && idTCBI == 4)
        return Rechazo { QStringLiteral(
                             "El tipo de calculo de la base imponible seleccionado necesita "
                             "solicitar las hectáreas afectadas"),
            tituloVentana };
    return std::nullopt;
}

QHash<QString, bool> OpcionesDelTipoBI(qint32 idTCBI)
{
    // Ids 1 and 2 tick both boxes; 3 ticks contract value and unticks fiscal valuation; 4 ticks
    // hectares; any other id yields an empty hash.
    switch (idTCBI) {
    case 1:
    case 2:
        return { { QStringLiteral("chkRequiereValFiscal"), true },
            { QStringLiteral("chkRequiereValorContractual"), true } };
    case 3:
        return { { QStringLiteral("chkRequiereValFiscal"), false },
            { QStringLiteral("chkRequiereValorContractual"), true } };
    case 4:
        return { { QStringLiteral("chkHectareas"), true } };
    default:
        return {};
    }
}

std::optional<Fallo> Validar(Campos &c)
{
    // Trimmed before any check, so a description of only spaces counts as empty.
    c.descripcion = c.descripcion.trimmed();
    c.observaciones = c.observaciones.trimmed();
    c.leyVigencia = c.leyVigencia.trimmed();
    c.tipoCalculoBI = c.tipoCalculoBI.trimmed();
    c.fondoReparoNombre = c.fondoReparoNombre.trimmed();
    c.obligAccesoriaSuma = c.obligAccesoriaSuma.trimmed();
    // An empty accessory-obligation sum becomes "0" and an empty repair-fund name gets the default
    // name, so neither ever fails a check.
    if (c.obligAccesoriaSuma.isEmpty())
        c.obligAccesoriaSuma = QStringLiteral("0");
    if (c.fondoReparoNombre.isEmpty())
        c.fondoReparoNombre = QStringLiteral("Fondo de reparo");

    const auto marcada
        = [&c](const char *nombre) { return c.marcadas.contains(QString::fromUtf8(nombre)); };
    // A box missing from `numeros` reads as empty text, and one missing from `valores` reads as 0,
    // so an absent box fails the checks that read it.
    const auto sinTexto
        = [&c](const char *nombre) { return c.numeros.value(QLatin1String(nombre)).isEmpty(); };
    const auto cero
        = [&c](const char *nombre) { return c.valores.value(QLatin1String(nombre)) == 0; };
    const auto falla = [](const char *mensaje, const char *foco, bool soloHabilitado = false) {
        return Fallo { QString::fromUtf8(mensaje), QString::fromUtf8(foco), soloHabilitado };
    };

    // The order of the checks is the order of the messages the user meets: required texts, concept
    // and calculation type first, then the ticked options' numbers.
    if (c.descripcion.isEmpty())
        return falla("Ingrese la descripción del subconcepto", "txtDescripcion");
    if (c.leyVigencia.isEmpty())
        return falla("Ingrese la Ley de vigencia del subconcepto", "txtLeyVigencia");
    if (!c.conceptoElegido)
        return falla("Seleccione el concepto", "cboConcepto");
    if (c.tipoCalculo.isEmpty())
        return falla("Ingrese el tipo de calculo del impuesto", "ctlTipoCalculo");
    if (marcada("chkBaseImponible") && c.tipoCalculoBI.isEmpty())
        return falla("Ingrese el tipo de cálculo del subconcepto", "cmdElegirTCBI");
    // Ticked-option checks read ticks alone, not enabled states, so a box left ticked demands its
    // number even when it is disabled.
    if (marcada("chkPeriodoBI") && sinTexto("nroPeriodoBI"))
        return falla("Ingrese el periodo que se utilizará para el cálculo de la base imponible",
            "nroPeriodoBI");
    if (marcada("chkDuracionDefault") && sinTexto("nroDuracionDefault"))
        return falla("Ingrese la duración por defecto", "nroDuracionDefault");
    if (marcada("chkDur_cotaSup") && sinTexto("nroDur_CotaSup"))
        return falla("Ingrese la cota superior para la duración", "nroDur_CotaSup");
    if (marcada("chkProrrogaDefault") && sinTexto("nroProrrogaDefault"))
        return falla("Ingrese la prórroga por defecto", "nroProrrogaDefault");
    if (marcada("chkPro_CotaSup") && sinTexto("nroPro_CotaSup"))
        return falla("Ingrese la cota superior para la prórroga", "nroPro_CotaSup");
    // The two display names are filled in without a word and the save waits for the next
    // "aceptar", so that the user sees the name that will be stored.
    if (c.denomVContractual.isEmpty()) {
        c.denomVContractual = QStringLiteral("Valor contractual");
        // An empty Fallo has no message and no focus. With both names empty, the first call fills
        // the contract-value name, the second fills the fiscal one, and only the third reaches the
        // checks below.
        return Fallo {};
    }
    if (c.denomVFiscal.isEmpty()) {
        c.denomVFiscal = QStringLiteral("Valuación fiscal");
        return Fallo {};
    }
    if (marcada("chkCargaRapida") && sinTexto("nroMontoCRapida"))
        return falla("Ingrese el monto máximo permitido para la carga rápida", "nroMontoCRapida");
    // These read the parsed number rather than the text: a box showing "0" would pass a text check
    // but fails here.
    if (marcada("chkFondoReparo") && marcada("chkFondoReparo_Porc")
        && cero("nroFondoReparo_PorcDef"))
        return falla("Ingrese el porcentaje a utilizar en el Fondo de Reparo",
            "nroFondoReparo_PorcDef", true);
    // The mode checks pass when either option button of the pair is in `marcadas`.
    if (marcada("chkFondoReparo") && !marcada("optFondoReparo_montoFijo")
        && !marcada("optFondoReparo_porcentaje"))
        return falla("Indique el modo por defecto para el Fondo de Reparo",
            "optFondoReparo_porcentaje", true);
    if (marcada("chkGarantiaCumplimiento") && marcada("chkGarantiaCumplimiento_porc")
        && cero("nroGarantiaCumplimiento_Porc"))
        return falla("Ingrese el porcentaje a utilizar en la Garantia de Cumplimiento",
            "nroGarantiaCumplimiento_Porc", true);
    if (marcada("chkGarantiaCumplimiento") && !marcada("optGarantiaCumplimiento_fijo")
        && !marcada("optGarantiaCumplimiento_porc"))
        return falla("Indique el modo por defecto para la Garantia de Cumplimiento",
            "optGarantiaCumplimiento_porc", true);
    if (marcada("chkObligAccesoria") && marcada("chkObligAccesoria_porcDef")
        && cero("nroObligAccesoria_porcDef"))
        return falla("Ingrese el porcentaje a utilizar en la Obligación Accesoria",
            "nroObligAccesoria_porcDef", true);
    if (marcada("chkObligAccesoria") && !marcada("optObligAccesoria_fijo")
        && !marcada("optObligAccesoria_porc"))
        return falla("Indique el modo por defecto para la Obligación Accesoria",
            "optObligAccesoria_fijo", true);
    return std::nullopt;
}

} // namespace ReglasSubconcepto
