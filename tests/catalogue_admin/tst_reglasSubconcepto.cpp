// The subconcept editor's rules over plain values: which controls are available for each mode
// and set of options, which options a taxable-base type keeps ticked, and the checks before
// saving.

#include "ReglasSubconcepto.h"

#include <QTest>

using namespace ReglasSubconcepto;

namespace {

// Builds a set from a list. This is the form that the marcadas field of Estado takes.
QSet<QString> Conjunto(const QStringList &nombres)
{
    return QSet<QString>(nombres.cbegin(), nombres.cend());
}

// A subconcept that passes every check.
Campos Valido()
{
    // Each test starts from this copy and changes a few fields. Both display names are filled,
    // because leaving them empty makes Validar stop to fill them (see nombresSeCompletanDeAUno).
    // Nothing is ticked, so tipoCalculoBI may stay empty.
    Campos c;
    c.descripcion = QStringLiteral("COMPRAVENTA");
    c.leyVigencia = QStringLiteral("LEY 4183 - ART 16º - INC A)");
    c.denomVContractual = QStringLiteral("Valor contractual");
    c.denomVFiscal = QStringLiteral("Valuación fiscal");
    c.conceptoElegido = true;
    c.tipoCalculo = QStringLiteral("VARIABLE");
    return c;
}

} // namespace

// Each private slot ending in _data feeds the slot of the same name, which QTest runs once per
// row.
class tst_reglasSubconcepto : public QObject
{
    Q_OBJECT

private slots:
    void habilitados_data();
    void habilitados();
    void rechazo_data();
    void rechazo();
    void opcionesDelTipo_data();
    void opcionesDelTipo();
    void validar_data();
    void validar();
    void nombresSeCompletanDeAUno();
    void textosOrdenados();
};

// Each row describes an Estado, and lists controls that Habilitados must report as enabled or as
// disabled. Controls not listed in a row are not checked there. filasRoles -1 stands for roles
// that have not been read.
void tst_reglasSubconcepto::habilitados_data()
{
    QTest::addColumn<bool>("edicion");
    QTest::addColumn<bool>("existe");
    QTest::addColumn<QStringList>("marcadas");
    QTest::addColumn<bool>("alicuotas"); // the rate frame is the visible one
    QTest::addColumn<int>("filas"); // rows of the visible range list
    QTest::addColumn<int>("filasRoles");
    QTest::addColumn<QStringList>("habilitados");
    QTest::addColumn<QStringList>("deshabilitados");

    const QStringList ninguna;
    // For a saved subconcept outside editing, the edit button and the list frames with their add
    // buttons are available. The per-row buttons and grids stay off while the lists have no rows,
    // and the data frames are locked.
    QTest::newRow("guardado, fuera de edición, listas vacías")
        << false << true << ninguna << true << 0 << 0
        << QStringList { "toolbar.editar", "fraAlicuotas", "tlbAlicuotas.alta", "fraRoles",
               "tlbRoles", "tlbRoles.alta" }
        << QStringList { "fraGeneral", "fraBaseImponible", "tlbAlicuotas.modificar",
               "tlbAlicuotas.borrar", "grillaAlicuotas", "tlbRoles.editar", "tlbRoles.borrar" };
    // With rows present, modify, delete, the grid, and the role edit and delete buttons open up.
    QTest::newRow("guardado, fuera de edición, con filas")
        << false << true << ninguna << true << 2 << 1
        << QStringList { "tlbAlicuotas.modificar", "tlbAlicuotas.borrar", "grillaAlicuotas",
               "tlbRoles.editar", "tlbRoles.borrar" }
        << QStringList {};
    // A role count of -1 is not treated as empty: edit and delete stay enabled.
    QTest::newRow("roles nunca leídos")
        << false << true << ninguna << true << 0 << -1
        << QStringList { "tlbRoles.editar", "tlbRoles.borrar" } << QStringList {};
    // When the modules frame is shown instead of the rates frame, modify and the grid need rows.
    // With 0 rows only add is on.
    QTest::newRow("módulos visibles con filas")
        << false << true << ninguna << false << 3 << 0
        << QStringList { "fraModulos", "tlbModulos.alta", "tlbModulos.modificar", "grillaModulos" }
        << QStringList {};
    QTest::newRow("módulos visibles sin filas")
        << false << true << ninguna << false << 0 << 0 << QStringList { "tlbModulos.alta" }
        << QStringList { "tlbModulos.modificar", "tlbModulos.borrar", "grillaModulos" };
    // With existe false, such as a new subconcept after cancelling, every list stays closed and
    // only the edit button is on.
    QTest::newRow("nuevo sin guardar tras cancelar: las listas siguen cerradas")
        << false << false << ninguna << true << 0 << 0 << QStringList { "toolbar.editar" }
        << QStringList { "fraAlicuotas", "tlbAlicuotas.alta", "fraRoles", "tlbRoles",
               "tlbRoles.alta", "tlbRoles.editar", "fraModulos" };
    // While editing, it works the other way round: the data frames and general fields open, and
    // the edit button and every list control close.
    QTest::newRow("en edición las listas se cierran")
        << true << true << ninguna << true << 2 << 2
        << QStringList { "fraGeneral", "fraBaseImponible", "txtDescripcion", "dtpFechaVigencia",
               "chkBaseImponible", "chkHectareas", "chkTipoRetribucion", "chkPermitePagoACuenta",
               "chkImporteMinimo", "ctlTipoCalculo", "chkExención", "chkCUIT_EnTramite" }
        << QStringList { "toolbar.editar", "fraAlicuotas", "tlbAlicuotas.alta",
               "tlbAlicuotas.modificar", "grillaAlicuotas", "fraRoles", "tlbRoles.alta",
               "tlbRoles.editar" };
    // Outside editing, a ticked box enables neither itself nor the fields that hang on it.
    QTest::newRow("fuera de edición nada de los datos, aunque esté marcado")
        << false << true
        << QStringList { "chkBaseImponible", "chkImporteMinimo", "chkExención",
               "chkSelladoMultiple", "chkRequiereValorContractual" }
        << true << 0 << 0 << QStringList {}
        << QStringList { "chkBaseImponible", "nroImporteMinimo", "nroExencionPorc", "nroMontoMaxSM",
               "chkRequiereValorContractual", "chkFondoReparo", "txtDescripcion" };
    // Without chkBaseImponible, its dependent boxes stay disabled even when ticked, as
    // chkRequiereValorContractual is here. Hectares and pago a cuenta remain enabled, but
    // nroPagoACuentaPorc stays off because its box is unticked.
    QTest::newRow("sin base imponible")
        << true << true << QStringList { "chkRequiereValorContractual", "chkRequiereDuracion" }
        << true << 0 << 0 << QStringList { "chkHectareas", "chkPermitePagoACuenta" }
        << QStringList { "chkRequiereDuracion", "chkRequiereValFiscal", "chkRequiereTasJudicial",
               "chkRequiereValorContractual", "txtTipoCalculoBI", "cmdElegirTCBI", "chkHipoteca",
               "chkFondoReparo", "chkPermiteProrroga", "chkDuracionDefault", "nroPagoACuentaPorc" };
    // Ticking the base opens its four requirement boxes and the calculation type picker. The
    // options that hang on valor contractual stay off until that box is ticked.
    QTest::newRow("base imponible sin valor contractual")
        << true << true << QStringList { "chkBaseImponible" } << true << 0 << 0
        << QStringList { "chkRequiereValorContractual", "chkRequiereValFiscal",
               "chkRequiereTasJudicial", "chkRequiereDuracion", "txtTipoCalculoBI",
               "cmdElegirTCBI" }
        << QStringList { "chkRequiereUT", "chkRequiereMoneda", "chkPermiteProrroga",
               "chkFondoReparo", "chkGarantiaCumplimiento", "chkObligAccesoria", "chkHipoteca",
               "nroPorcValFiscal", "txtDenomVFiscal", "nroPorcTasJudicial" };
    // With valor contractual ticked, its options open, while each option's own sub-fields (period
    // number, default prórroga, cap, fund percentage and name) wait for that option's box.
    QTest::newRow("valor contractual abre sus opciones")
        << true << true << QStringList { "chkBaseImponible", "chkRequiereValorContractual" } << true
        << 0 << 0
        << QStringList { "chkRequiereUT", "chkRequiereMoneda", "chkPeriodoBI", "chkPermiteProrroga",
               "chkFondoReparo", "chkGarantiaCumplimiento", "chkObligAccesoria", "chkHipoteca",
               "nroPorcValorContractual", "txtDenomVContractual" }
        << QStringList { "nroPeriodoBI", "chkProrrogaDefault", "chkPro_CotaSup",
               "chkPeriodosSucesivos", "chkFondoReparo_Porc", "txtFondoReparo_nombre" };
    // The duration cap box and its number depend on chkDuracionDefault. Ticking the cap box alone
    // leaves both disabled.
    QTest::newRow("cota de la duración solo con plazo por defecto")
        << true << true
        << QStringList { "chkBaseImponible", "chkRequiereDuracion", "chkDur_cotaSup" } << true << 0
        << 0 << QStringList { "chkDuracionDefault", "chkEjecucionSucesiva" }
        << QStringList { "nroDuracionDefault", "chkDur_cotaSup", "nroDur_CotaSup" };
    QTest::newRow("cota de la duración con plazo por defecto")
        << true << true
        << QStringList { "chkBaseImponible", "chkRequiereDuracion", "chkDuracionDefault",
               "chkDur_cotaSup" }
        << true << 0 << 0
        << QStringList { "nroDuracionDefault", "chkDur_cotaSup", "nroDur_CotaSup" }
        << QStringList {};
    // The prórroga cap number follows its ticked box, and the default number stays off because
    // chkProrrogaDefault is not ticked.
    QTest::newRow("prórroga: cada número con su casilla")
        << true << true
        << QStringList { "chkBaseImponible", "chkRequiereValorContractual", "chkPermiteProrroga",
               "chkPro_CotaSup" }
        << true << 0 << 0
        << QStringList { "chkProrrogaDefault", "chkPro_CotaSup", "nroPro_CotaSup",
               "chkPeriodosSucesivos" }
        << QStringList { "nroProrrogaDefault" };
    // The fund's default percentage needs both chkFondoReparo and chkFondoReparo_Porc. With only
    // the first ticked, it stays off, while the mode options open.
    QTest::newRow("porcentaje del fondo de reparo pide las dos casillas")
        << true << true
        << QStringList { "chkBaseImponible", "chkRequiereValorContractual", "chkFondoReparo" }
        << true << 0 << 0
        << QStringList { "chkFondoReparo_Porc", "txtFondoReparo_nombre", "fraFondoReparo_habilitar",
               "optFondoReparo_montoFijo", "optFondoReparo_porcentaje" }
        << QStringList { "nroFondoReparo_PorcDef" };
    // The guarantee's number opens because its _porc box is ticked. The obligation's number stays
    // off because chkObligAccesoria_porcDef is not.
    QTest::newRow("garantía y obligación con porcentaje por defecto")
        << true << true
        << QStringList { "chkBaseImponible", "chkRequiereValorContractual",
               "chkGarantiaCumplimiento", "chkGarantiaCumplimiento_porc", "chkObligAccesoria" }
        << true << 0 << 0
        << QStringList { "nroGarantiaCumplimiento_Porc", "cmdGaranCump_generar",
               "optGarantiaCumplimiento_fijo", "chkObligAccesoria_porcDef",
               "cmdObligAccesoria_suma" }
        << QStringList { "nroObligAccesoria_porcDef" };
    // Each number in General follows its own box, together with its label. The exemption and pago
    // a cuenta numbers stay off because their boxes are unticked.
    QTest::newRow("números de General con su casilla")
        << true << true
        << QStringList { "chkImporteMinimo", "chkCargaRapida", "chkSelladoMultiple" } << true << 0
        << 0
        << QStringList { "nroImporteMinimo", "nroMontoCRapida", "lblMontoCR", "nroMontoMaxSM",
               "lblMontoMaxSM" }
        << QStringList { "nroExencionPorc", "nroPagoACuentaPorc" };
}

// One frame is visible at a time. The row count goes to whichever frame is shown, through the
// conditional assignment.
void tst_reglasSubconcepto::habilitados()
{
    QFETCH(bool, edicion);
    QFETCH(bool, existe);
    QFETCH(QStringList, marcadas);
    QFETCH(bool, alicuotas);
    QFETCH(int, filas);
    QFETCH(int, filasRoles);
    QFETCH(QStringList, habilitados);
    QFETCH(QStringList, deshabilitados);

    Estado estado;
    estado.edicion = edicion;
    estado.existe = existe;
    estado.marcadas = Conjunto(marcadas);
    estado.alicuotasVisible = alicuotas;
    estado.modulosVisible = !alicuotas;
    (alicuotas ? estado.filasAlicuotas : estado.filasModulos) = filas;
    estado.filasRoles = filasRoles;

    const QHash<QString, bool> resultado = Habilitados(estado);
    for (const QString &nombre : habilitados) {
        // contains is checked first, because value on a missing name would return false and let an
        // absent control pass as disabled.
        QVERIFY2(resultado.contains(nombre), qPrintable(nombre));
        QVERIFY2(resultado.value(nombre), qPrintable(nombre + " debería estar habilitado"));
    }
    for (const QString &nombre : deshabilitados) {
        QVERIFY2(resultado.contains(nombre), qPrintable(nombre));
        QVERIFY2(!resultado.value(nombre), qPrintable(nombre + " debería estar deshabilitado"));
    }
}

// RechazoAlDesmarcar decides whether unticking an option is refused under a base imponible
// calculation type. The rows expect these refusals: valuación fiscal under types 1, 2 and 10,
// valor contractual under 1 and 3, tasación judicial under 10, and hectares under 4. Type 0 and
// any other box are never refused.
void tst_reglasSubconcepto::rechazo_data()
{
    QTest::addColumn<QString>("opcion");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("mensaje"); // empty: the option may be unticked
    QTest::addColumn<QString>("titulo");

    // The texts are compared character by character, including the \r\n line break and their exact
    // spelling. They have to stay identical to what the rule produces.
    const QString vf
        = QStringLiteral("El tipo de cálculo de la base imponible seleccionado requiere la "
                         "valuación fiscal.\r\nPara deseleccionarlo, seleccione el tipo "
                         "de cáculo de la base imponible correcto");
    const QString vc
        = QStringLiteral("El tipo de cálculo de la base imponible seleccionado requiere el "
                         "valor contractual.\r\nPara deseleccionarlo, seleccione el tipo "
                         "de cáculo de la base imponible correcto");
    const QString tj
        = QStringLiteral("El tipo de cálculo de la base imponible seleccionado requiere la "
                         "tasacion judicial.\r\nSi no corresponde, seleccione el tipo de "
                         "cáculo de la base imponible correcto");
    const QString ha
        = QStringLiteral("El tipo de calculo de la base imponible seleccionado necesita "
                         "solicitar las hectáreas afectadas");
    // Most titles are the window name passed in, followed by this suffix. Valor contractual uses
    // the suffix alone, and hectares uses the window name alone.
    const QString conTipo = QStringLiteral("Ventana - Tipo de cálculo de la base imponible");

    QTest::newRow("valuación fiscal, tipo 1") << "chkRequiereValFiscal" << 1 << vf << conTipo;
    QTest::newRow("valuación fiscal, tipo 2") << "chkRequiereValFiscal" << 2 << vf << conTipo;
    QTest::newRow("valuación fiscal, tipo 10") << "chkRequiereValFiscal" << 10 << vf << conTipo;
    QTest::newRow("valuación fiscal, tipo 3") << "chkRequiereValFiscal" << 3 << ""
                                              << "";
    QTest::newRow("valuación fiscal, sin tipo") << "chkRequiereValFiscal" << 0 << ""
                                                << "";
    QTest::newRow("valor contractual, tipo 1")
        << "chkRequiereValorContractual" << 1 << vc << "Tipo de cálculo de la base imponible";
    QTest::newRow("valor contractual, tipo 3")
        << "chkRequiereValorContractual" << 3 << vc << "Tipo de cálculo de la base imponible";
    QTest::newRow("valor contractual, tipo 10") << "chkRequiereValorContractual" << 10 << ""
                                                << "";
    QTest::newRow("tasación judicial, tipo 10") << "chkRequiereTasJudicial" << 10 << tj << conTipo;
    QTest::newRow("tasación judicial, tipo 1") << "chkRequiereTasJudicial" << 1 << ""
                                               << "";
    QTest::newRow("hectáreas, tipo 4") << "chkHectareas" << 4 << ha << "Ventana";
    QTest::newRow("hectáreas, tipo 1") << "chkHectareas" << 1 << ""
                                       << "";
    QTest::newRow("otra casilla, tipo 1") << "chkHipoteca" << 1 << ""
                                          << "";
}

void tst_reglasSubconcepto::rechazo()
{
    QFETCH(QString, opcion);
    QFETCH(int, tipo);
    QFETCH(QString, mensaje);
    QFETCH(QString, titulo);

    const std::optional<Rechazo> r = RechazoAlDesmarcar(opcion, tipo, QStringLiteral("Ventana"));
    QCOMPARE(r.has_value(), !mensaje.isEmpty());
    if (r) {
        QCOMPARE(r->mensaje, mensaje);
        QCOMPARE(r->titulo, titulo);
    }
}

// OpcionesDelTipoBI returns only the boxes a type sets, with the state to give each one. Types 1
// and 2 tick both valuation and contract value. Type 3 ticks contract value and unticks valuation.
// Type 4 ticks hectares. Types 10 and 6 return nothing.
void tst_reglasSubconcepto::opcionesDelTipo_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QStringList>("marca");
    QTest::addColumn<QStringList>("desmarca");

    QTest::newRow("1") << 1 << QStringList { "chkRequiereValFiscal", "chkRequiereValorContractual" }
                       << QStringList {};
    QTest::newRow("2") << 2 << QStringList { "chkRequiereValFiscal", "chkRequiereValorContractual" }
                       << QStringList {};
    QTest::newRow("3") << 3 << QStringList { "chkRequiereValorContractual" }
                       << QStringList { "chkRequiereValFiscal" };
    QTest::newRow("4") << 4 << QStringList { "chkHectareas" } << QStringList {};
    QTest::newRow("10 no marca nada") << 10 << QStringList {} << QStringList {};
    QTest::newRow("6") << 6 << QStringList {} << QStringList {};
}

void tst_reglasSubconcepto::opcionesDelTipo()
{
    QFETCH(int, tipo);
    QFETCH(QStringList, marca);
    QFETCH(QStringList, desmarca);

    const QHash<QString, bool> opciones = OpcionesDelTipoBI(tipo);
    // The size check rules out extra entries. Each default given to value is the opposite of the
    // expected state, so a missing key fails.
    QCOMPARE(opciones.size(), marca.size() + desmarca.size());
    for (const QString &nombre : marca)
        QCOMPARE(opciones.value(nombre, false), true);
    for (const QString &nombre : desmarca)
        QCOMPARE(opciones.value(nombre, true), false);
}

// The keys in cambios work as follows: "+name" ticks a box, "#name" sets a number's text, and the
// remaining keys replace a field of Valido(). soloHabilitado is expected true only for the fund,
// guarantee and obligation failures.
void tst_reglasSubconcepto::validar_data()
{
    QTest::addColumn<QVariantMap>("cambios");
    QTest::addColumn<QString>("mensaje"); // empty: passes
    QTest::addColumn<QString>("foco");
    QTest::addColumn<bool>("soloHabilitado");

    // Builds a QVariantMap from a short list of key and value pairs, so that each row fits on a
    // line or two.
    const auto m = [](std::initializer_list<std::pair<const char *, QVariant>> pares) {
        QVariantMap mapa;
        for (const auto &[clave, valor] : pares)
            mapa.insert(QString::fromUtf8(clave), valor);
        return mapa;
    };
    QTest::newRow("válido") << QVariantMap {} << ""
                            << "" << false;
    // A description of spaces fails like an empty one, so the text is trimmed before it is
    // checked.
    QTest::newRow("descripción en blanco")
        << m({ { "descripcion", "   " } }) << "Ingrese la descripción del subconcepto"
        << "txtDescripcion" << false;
    QTest::newRow("sin ley") << m({ { "leyVigencia", " " } })
                             << "Ingrese la Ley de vigencia del subconcepto"
                             << "txtLeyVigencia" << false;
    QTest::newRow("concepto sin filtro") << m({ { "concepto", false } }) << "Seleccione el concepto"
                                         << "cboConcepto" << false;
    QTest::newRow("sin tipo de cálculo")
        << m({ { "tipoCalculo", "" } }) << "Ingrese el tipo de calculo del impuesto"
        << "ctlTipoCalculo" << false;
    QTest::newRow("base imponible sin su tipo")
        << m({ { "+chkBaseImponible", true }, { "tipoCalculoBI", "  " } })
        << "Ingrese el tipo de cálculo del subconcepto"
        << "cmdElegirTCBI" << false;
    // A ticked period with no text fails, but "0,00" passes. The check is that a number was
    // entered, not that it is above zero.
    QTest::newRow("periodo marcado y vacío")
        << m({ { "+chkPeriodoBI", true } })
        << "Ingrese el periodo que se utilizará para el cálculo de la base imponible"
        << "nroPeriodoBI" << false;
    QTest::newRow("periodo marcado con 0 pasa")
        << m({ { "+chkPeriodoBI", true }, { "#nroPeriodoBI", "0,00" } }) << ""
        << "" << false;
    QTest::newRow("duración por defecto vacía")
        << m({ { "+chkDuracionDefault", true } }) << "Ingrese la duración por defecto"
        << "nroDuracionDefault" << false;
    QTest::newRow("cota de duración vacía")
        << m({ { "+chkDur_cotaSup", true } }) << "Ingrese la cota superior para la duración"
        << "nroDur_CotaSup" << false;
    QTest::newRow("prórroga por defecto vacía")
        << m({ { "+chkProrrogaDefault", true } }) << "Ingrese la prórroga por defecto"
        << "nroProrrogaDefault" << false;
    QTest::newRow("cota de prórroga vacía")
        << m({ { "+chkPro_CotaSup", true } }) << "Ingrese la cota superior para la prórroga"
        << "nroPro_CotaSup" << false;
    QTest::newRow("carga rápida sin monto")
        << m({ { "+chkCargaRapida", true } })
        << "Ingrese el monto máximo permitido para la carga rápida"
        << "nroMontoCRapida" << false;
    // With the percentage box ticked and a mode chosen, but no percentage entered, the failure
    // points at the percentage number.
    QTest::newRow("fondo con porcentaje 0")
        << m({ { "+chkFondoReparo", true }, { "+chkFondoReparo_Porc", true },
               { "+optFondoReparo_montoFijo", true } })
        << "Ingrese el porcentaje a utilizar en el Fondo de Reparo"
        << "nroFondoReparo_PorcDef" << true;
    // With the fund ticked but no mode chosen, the focus goes to the percentage option.
    QTest::newRow("fondo sin modo") << m({ { "+chkFondoReparo", true } })
                                    << "Indique el modo por defecto para el Fondo de Reparo"
                                    << "optFondoReparo_porcentaje" << true;
    QTest::newRow("fondo con modo y porcentaje")
        << m({ { "+chkFondoReparo", true }, { "+chkFondoReparo_Porc", true },
               { "#nroFondoReparo_PorcDef", "5,00" }, { "+optFondoReparo_porcentaje", true } })
        << ""
        << "" << false;
    QTest::newRow("garantía con porcentaje vacío")
        << m({ { "+chkGarantiaCumplimiento", true }, { "+chkGarantiaCumplimiento_porc", true },
               { "+optGarantiaCumplimiento_fijo", true } })
        << "Ingrese el porcentaje a utilizar en la Garantia de Cumplimiento"
        << "nroGarantiaCumplimiento_Porc" << true;
    QTest::newRow("garantía sin modo")
        << m({ { "+chkGarantiaCumplimiento", true } })
        << "Indique el modo por defecto para la Garantia de Cumplimiento"
        << "optGarantiaCumplimiento_porc" << true;
    QTest::newRow("obligación con porcentaje vacío")
        << m({ { "+chkObligAccesoria", true }, { "+chkObligAccesoria_porcDef", true },
               { "+optObligAccesoria_porc", true } })
        << "Ingrese el porcentaje a utilizar en la Obligación Accesoria"
        << "nroObligAccesoria_porcDef" << true;
    QTest::newRow("obligación sin modo")
        << m({ { "+chkObligAccesoria", true } })
        << "Indique el modo por defecto para la Obligación Accesoria"
        << "optObligAccesoria_fijo" << true;
    // Checks stop at the first failure in their fixed order: the description is checked before the
    // concept.
    QTest::newRow("el primer fallo manda") << m({ { "descripcion", "" }, { "concepto", false } })
                                           << "Ingrese la descripción del subconcepto"
                                           << "txtDescripcion" << false;
}

void tst_reglasSubconcepto::validar()
{
    QFETCH(QVariantMap, cambios);
    QFETCH(QString, mensaje);
    QFETCH(QString, foco);
    QFETCH(bool, soloHabilitado);

    // Each row starts from a valid subconcept. A '#' key stores both the text, in numeros, and its
    // value, in valores. The value is parsed after turning the decimal comma into a point, so
    // "5,00" becomes 5.0.
    Campos c = Valido();
    for (auto it = cambios.cbegin(); it != cambios.cend(); ++it) {
        const QString &clave = it.key();
        if (clave.startsWith('+'))
            c.marcadas.insert(clave.mid(1));
        else if (clave.startsWith('#')) {
            c.numeros.insert(clave.mid(1), it.value().toString());
            c.valores.insert(
                clave.mid(1), QString(it.value().toString()).replace(',', '.').toDouble());
        } else if (clave == "descripcion")
            c.descripcion = it.value().toString();
        else if (clave == "leyVigencia")
            c.leyVigencia = it.value().toString();
        else if (clave == "concepto")
            c.conceptoElegido = it.value().toBool();
        else if (clave == "tipoCalculo")
            c.tipoCalculo = it.value().toString();
        else if (clave == "tipoCalculoBI")
            c.tipoCalculoBI = it.value().toString();
    }

    // Validar changes the Campos it is given, as the last two tests rely on, so c must be a
    // non-const local.
    const std::optional<Fallo> fallo = Validar(c);
    QCOMPARE(fallo.has_value(), !mensaje.isEmpty());
    if (fallo) {
        QCOMPARE(fallo->mensaje, mensaje);
        QCOMPARE(fallo->foco, foco);
        QCOMPARE(fallo->soloHabilitado, soloHabilitado);
    }
}

void tst_reglasSubconcepto::nombresSeCompletanDeAUno()
{
    // Both display names empty: each "aceptar" fills one without a word, the third passes.
    Campos c = Valido();
    // The first call fills the contract value name and returns a Fallo with no message and no
    // focus, which halts the save silently. The valuation name is filled only on the second call,
    // and the third call returns no Fallo.
    c.denomVContractual.clear();
    c.denomVFiscal.clear();

    std::optional<Fallo> fallo = Validar(c);
    QVERIFY(fallo && fallo->mensaje.isEmpty() && fallo->foco.isEmpty());
    QCOMPARE(c.denomVContractual, QStringLiteral("Valor contractual"));
    QVERIFY(c.denomVFiscal.isEmpty());

    fallo = Validar(c);
    QVERIFY(fallo && fallo->mensaje.isEmpty());
    QCOMPARE(c.denomVFiscal, QStringLiteral("Valuación fiscal"));

    QVERIFY(!Validar(c));
}

void tst_reglasSubconcepto::textosOrdenados()
{
    // Trimmed even when a check fails; the fund's name and the obligation's mask get defaults.
    Campos c = Valido();
    c.descripcion = QStringLiteral("  HIPOTECA  ");
    c.observaciones = QStringLiteral(" nota ");
    c.fondoReparoNombre = QStringLiteral("   ");
    c.obligAccesoriaSuma = QStringLiteral(" ");
    // With no concept chosen, Validar must fail, which shows that the trimming and defaults below
    // are applied before the failing check returns.
    c.conceptoElegido = false;

    QVERIFY(Validar(c));
    QCOMPARE(c.descripcion, QStringLiteral("HIPOTECA"));
    QCOMPARE(c.observaciones, QStringLiteral("nota"));
    // A name of spaces only becomes "Fondo de reparo", and an obligation sum of spaces only
    // becomes "0".
    QCOMPARE(c.fondoReparoNombre, QStringLiteral("Fondo de reparo"));
    QCOMPARE(c.obligAccesoriaSuma, QStringLiteral("0"));
}

// Runs without an application object, which is enough because Habilitados, RechazoAlDesmarcar and
// Validar take plain values.
QTEST_APPLESS_MAIN(tst_reglasSubconcepto)
#include "tst_reglasSubconcepto.moc"
