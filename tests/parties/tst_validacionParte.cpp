// The party checks, what is stored from the editor's controls, and the question a party of
// the same deed with the same identity leads to.

#include "ValidacionParte.h"

#include <QTest>

using namespace ValidacionParte;

namespace {

// A one-person business with a valid CUIT, ready to be saved.
DatosParte ParteValida()
{
    // Every field is set so that Validar returns no failure. A row then changes only the keys it
    // names, and any message it expects comes from those keys alone.
    DatosParte d;
    d.sedjNro = QStringLiteral("2008030000000001");
    d.seddId = QStringLiteral("3");
    d.argentina = true;
    d.tipoDoc = CUIT;
    d.tipoDocId = 80;
    d.tipoSociedad = 1;
    d.sociedad = UNIPERSONAL;
    d.digitoRequerido = QStringLiteral("2");
    d.nroMostrado = QStringLiteral("20123456786");
    // The number is kept three ways: as the text the box shows, as a numeric value and as text for
    // the query. Con always sets all three together from a single "nro" key, so they cannot
    // disagree within a row.
    d.nro = 20123456786.0;
    d.nroSQL = d.nroMostrado;
    d.razonSocial = QStringLiteral("PEREZ JUAN");
    return d;
}

// Applies the named changes: "nro" is the text the number box shows.
DatosParte Con(const QVariantMap &cambios)
{
    // QVariantMap iterates in key order, so changes apply alphabetically. Both "exento" and
    // "porcentaje" write porcentaje, and "porcentaje" sorts later, so it would win if a row gave
    // both.
    DatosParte d = ParteValida();
    for (auto it = cambios.cbegin(); it != cambios.cend(); ++it) {
        const QString k = it.key();
        const QVariant v = it.value();
        // "A" sets only argentina and "E" sets only extranjera. An empty value clears both flags,
        // which is the state the row "sin nacionalidad" needs.
        if (k == "nacionalidad") {
            d.argentina = v == "A";
            d.extranjera = v == "E";
        } else if (k == "tipoDoc") {
            d.tipoDoc = v.toString();
            // Any non-empty document type gets the same id, and an empty one gets -1. The rows
            // therefore exercise the checks through the tipoDoc text, not through the id.
            d.tipoDocId = v.toString().isEmpty() ? -1 : 96;
        } else if (k == "sociedad") {
            d.sociedad = v.toString();
            // An empty sociedad leaves tipoSociedad without a value, as an editor with nothing
            // selected would.
            d.tipoSociedad = v.toString().isEmpty() ? std::nullopt : std::optional<int>(2);
        } else if (k == "digito") {
            d.digitoRequerido = v.toString();
        } else if (k == "nro") {
            d.nroMostrado = v.toString();
            d.nro = v.toString().toDouble();
            d.nroSQL = v.toString();
        } else if (k == "pasaporte") {
            d.pasaporte = v.toString();
        } else if (k == "enTramite") { // "visible" and/or "tildado"
            // Checked by substring. "visible tildado" sets both flags, while "tildado" alone sets
            // only tildado, because "visible" does not occur within it.
            d.enTramiteVisible = v.toString().contains("visible");
            d.enTramiteTildado = v.toString().contains("tildado");
        } else if (k == "razonSocial") {
            d.razonSocial = v.toString();
        } else if (k == "codigoPais") {
            d.codigoPais = v.toString();
        } else if (k == "textoProvincia") {
            d.textoProvincia = v.toString();
        } else if (k == "textoLocalidad") {
            d.textoLocalidad = v.toString();
        } else if (k == "exento") {
            // Setting exento also enables it and takes the percentage from the value. The row
            // "exento sin porcentaje" passes 0 this way.
            d.exento = true;
            d.exentoHabilitado = true;
            d.porcentaje = v.toDouble();
        } else if (k == "porcentaje") {
            d.porcentaje = v.toDouble();
        } else {
            // Aborts on an unknown key, so a misspelt change cannot silently leave the valid party
            // untouched.
            qFatal("cambio desconocido %s", qPrintable(k));
        }
    }
    return d;
}

// Each message is shared by several rows that must produce exactly the same text.
const QString CuitInvalido = QStringLiteral("El número de CUIT ingresado no es válido");
const QString DocInvalido = QStringLiteral("El número de documento no es válido");

} // namespace

class tst_validacionParte : public QObject
{
    Q_OBJECT

private slots:
    void validar_data();
    void validar();
    void aGuardar_data();
    void aGuardar();
    void pregunta_data();
    void pregunta();
    void textoColision_data();
    void textoColision();
};

void tst_validacionParte::validar_data()
{
    QTest::addColumn<QVariantMap>("cambios");
    // campo is compared only when a failure is returned, so rows that expect none pass 0 as
    // filler.
    QTest::addColumn<QString>("mensaje"); // "" = the party may be saved
    QTest::addColumn<int>("campo");

    // Reuses ParteValida's CUIT, which starts with 20. On its own, this map is the row "CUIT de
    // persona para una sociedad anónima".
    const QVariantMap sa = { { "sociedad", "SOCIEDAD ANONIMA" }, { "digito", "3" } };
    // Merges b into a copy of a. Keys in b overwrite those in a, so a row can add to or change a
    // shared base map.
    auto mas = [](QVariantMap a, const QVariantMap &b) {
        a.insert(b);
        return a;
    };
    const QVariantMap dni = { { "tipoDoc", "DNI" } };
    // The base for a foreign party includes a country code. The row "extranjera sin país" sets
    // only the nationality, so it lacks one.
    const QVariantMap extranjera = { { "nacionalidad", "E" }, { "codigoPais", "50000000016" } };

    QTest::newRow("válida") << QVariantMap {} << "" << 0;
    QTest::newRow("sin nacionalidad")
        << QVariantMap { { "nacionalidad", "" } } << "Indique la nacionalidad del contribuyente"
        << int(Campo::optArgentina);
    QTest::newRow("argentina sin sociedad")
        << QVariantMap { { "sociedad", "" } } << "Seleccione el tipo de sociedad"
        << int(Campo::cboTipoSociedad);
    QTest::newRow("argentina sin tipo de documento")
        << QVariantMap { { "tipoDoc", "" } } << "Ingrese el tipo de documento del participante"
        << int(Campo::cboTipoDoc);
    QTest::newRow("sociedad anónima con DNI")
        << mas(sa, { { "tipoDoc", "DNI" }, { "nro", "12345678" } })
        << "El tipo de documento no coincide con el tipo de sociedad seleccionado"
        << int(Campo::cboTipoDoc);
    // "0" and "" both give a numeric 0 (see Con), and both rows expect the same request for the
    // number.
    QTest::newRow("CUIT en cero") << QVariantMap { { "nro", "0" } }
                                  << "Ingrese el CUIT o CUIL del participante"
                                  << int(Campo::nroDoc);
    QTest::newRow("CUIT vaciado") << QVariantMap { { "nro", "" } }
                                  << "Ingrese el CUIT o CUIL del participante"
                                  << int(Campo::nroDoc);
    QTest::newRow("CUIL en cero") << QVariantMap { { "tipoDoc", "CUIL" }, { "nro", "0" } }
                                  << "Ingrese el CUIT o CUIL del participante"
                                  << int(Campo::nroDoc);
    // With no number, a CUIT is accepted only when the in-process box is both shown and ticked.
    QTest::newRow("CUIT en trámite ofrecido y tildado")
        << QVariantMap { { "nro", "0" }, { "enTramite", "visible tildado" } } << "" << 0;
    // A ticked box that is not shown does not excuse the missing number.
    QTest::newRow("CUIT en trámite tildado pero no ofrecido")
        << QVariantMap { { "nro", "0" }, { "enTramite", "tildado" } }
        << "Ingrese el CUIT o CUIL del participante" << int(Campo::nroDoc);
    // For CUIL the ticked, visible box is not enough: the exemption applies to CUIT only.
    QTest::newRow("CUIL con la casilla de trámite tildada")
        << QVariantMap { { "tipoDoc", "CUIL" }, { "nro", "0" }, { "enTramite", "visible tildado" } }
        << "Ingrese el CUIT o CUIL del participante" << int(Campo::nroDoc);
    QTest::newRow("CUIT de diez dígitos")
        << QVariantMap { { "nro", "2012345678" } } << CuitInvalido << int(Campo::nroDoc);
    QTest::newRow("CUIL válido") << QVariantMap { { "nro", "20123456794" }, { "tipoDoc", "CUIL" } }
                                 << "" << 0;
    QTest::newRow("CUIT con verificador errado")
        << QVariantMap { { "nro", "20123456787" } } << CuitInvalido << int(Campo::nroDoc);
    // These three rows fix the bounds on digits 3 to 10. For 20000001008 those digits read
    // 00000100 = 100, which is rejected; 101 passes; 99999999 is rejected.
    QTest::newRow("CUIT con dígitos 3 a 10 iguales a 100")
        << QVariantMap { { "nro", "20000001008" } } << CuitInvalido << int(Campo::nroDoc);
    QTest::newRow("CUIT con dígitos 3 a 10 iguales a 101")
        << QVariantMap { { "nro", "20000001016" } } << "" << 0;
    QTest::newRow("CUIT con dígitos 3 a 10 iguales a 99999999")
        << QVariantMap { { "nro", "20999999999" } } << CuitInvalido << int(Campo::nroDoc);
    // The number starts with 20 but the selected company type is sociedad anónima, so the failure
    // points at the number rather than the type.
    QTest::newRow("CUIT de persona para una sociedad anónima")
        << sa << "El CUIT comenzado con 20 no coincide con el tipo de sociedad seleccionado"
        << int(Campo::nroDoc);
    QTest::newRow("CUIT de sociedad para una sociedad anónima")
        << mas(sa, { { "nro", "30712345671" } }) << "" << 0;
    QTest::newRow("DNI en cero") << mas(dni, { { "nro", "0" } })
                                 << "Ingrese el número de documento del participante"
                                 << int(Campo::nroDoc);
    // Together with the rows that follow, a DNI is accepted at six to eight digits: 100000 and
    // 99999999 pass, while five and nine digits fail.
    QTest::newRow("DNI de 99999999") << mas(dni, { { "nro", "99999999" } }) << "" << 0;
    QTest::newRow("DNI de 100000") << mas(dni, { { "nro", "100000" } }) << "" << 0;
    QTest::newRow("DNI de nueve dígitos")
        << mas(dni, { { "nro", "123456789" } }) << DocInvalido << int(Campo::nroDoc);
    QTest::newRow("DNI de cinco dígitos")
        << mas(dni, { { "nro", "12345" } }) << DocInvalido << int(Campo::nroDoc);
    // LC and CI with five digits pass where DNI and SIN IDENTIFICAR fail, so the length rule is
    // tied to the type.
    QTest::newRow("LC de cinco dígitos")
        << QVariantMap { { "tipoDoc", "LC" }, { "nro", "12345" } } << "" << 0;
    QTest::newRow("CI de cinco dígitos")
        << QVariantMap { { "tipoDoc", "CI" }, { "nro", "12345" } } << "" << 0;
    QTest::newRow("sin identificar de cinco dígitos")
        << QVariantMap { { "tipoDoc", "SIN IDENTIFICAR" }, { "nro", "12345" } } << DocInvalido
        << int(Campo::nroDoc);
    QTest::newRow("sin identificar en cero")
        << QVariantMap { { "tipoDoc", "SIN IDENTIFICAR" }, { "nro", "0" } }
        << "Ingrese el número de documento del participante" << int(Campo::nroDoc);
    QTest::newRow("pasaporte vacío")
        << mas(extranjera, { { "tipoDoc", "PASAPORTE" } })
        << "Ingrese Nº de pasaporte del participante" << int(Campo::txtPasaporte);
    QTest::newRow("pasaporte") << mas(
        extranjera, { { "tipoDoc", "PASAPORTE" }, { "pasaporte", "AB123" } })
                               << "" << 0;
    QTest::newRow("extranjera sin país")
        << QVariantMap { { "nacionalidad", "E" } } << "Ingrese el código pais del participante"
        << int(Campo::cboCodigoPais);
    // A number of zero is not rejected for a foreign party.
    QTest::newRow("extranjera con DNI en cero")
        << mas(extranjera, { { "tipoDoc", "DNI" }, { "nro", "0" } }) << "" << 0;
    // For a foreign party the missing company type gives different wording from the Argentine
    // case.
    QTest::newRow("extranjera sin sociedad")
        << mas(extranjera, { { "sociedad", "" } }) << "Ingrese el tipo de sociedad"
        << int(Campo::cboTipoSociedad);
    QTest::newRow("sin razón social")
        << QVariantMap { { "razonSocial", "" } }
        << "Ingrese la denominación/razón social de la parte" << int(Campo::txtRazonSocial);
    // Text typed into the province box that matches no entry is rejected and pointed at that box.
    // The locality row checks the same for localities.
    QTest::newRow("provincia escrita y no elegida")
        << QVariantMap { { "textoProvincia", "XX" } }
        << "El texto ingresado no es una provincia válida" << int(Campo::cboProv);
    QTest::newRow("localidad escrita y no elegida")
        << QVariantMap { { "textoLocalidad", "XX" } }
        << "El texto ingresado no es una localidad válida" << int(Campo::cboLoc);
    QTest::newRow("exento sin porcentaje")
        << QVariantMap { { "exento", 0 } }
        << "Ingrese el porcentaje de exención sobre el impuesto de sellos que tiene el "
           "participante"
        << int(Campo::nroExencionPorc);
    // 100 % is accepted and 150 % is rejected. The last row shows that a percentage with exemption
    // unticked is not checked at all: -5 passes.
    QTest::newRow("exento al 100 %") << QVariantMap { { "exento", 100 } } << "" << 0;
    QTest::newRow("exento al 150 %")
        << QVariantMap { { "exento", 150 } } << "El porcentaje de exención ingresado no es válido"
        << int(Campo::nroExencionPorc);
    QTest::newRow("porcentaje negativo sin exención")
        << QVariantMap { { "porcentaje", -5 } } << "" << 0;
}

void tst_validacionParte::validar()
{
    QFETCH(QVariantMap, cambios);
    QFETCH(QString, mensaje);
    QFETCH(int, campo);

    // An absent Fallo counts as an empty message, which matches the "" of the rows that may be
    // saved.
    const std::optional<Fallo> fallo = Validar(Con(cambios));
    QCOMPARE(fallo ? fallo->mensaje : QString(), mensaje);
    if (fallo) {
        QCOMPARE(int(fallo->campo), campo);
        // Both flags are expected from the message text. advertencia holds only for the percentage
        // message and mostrarCampo only for the missing CUIT/CUIL message, so new messages with
        // those prefixes change what is expected.
        QCOMPARE(fallo->advertencia, mensaje.startsWith("El porcentaje"));
        QCOMPARE(fallo->mostrarCampo, mensaje.startsWith("Ingrese el CUIT o CUIL"));
    }
}

void tst_validacionParte::aGuardar_data()
{
    QTest::addColumn<QVariantMap>("cambios");
    QTest::addColumn<QString>("nroDoc");
    // The stored CUIT is compared as its decimal text, and a null CUIT is compared as "".
    QTest::addColumn<QString>("cuit"); // "" = null
    QTest::addColumn<bool>("enTramite");
    QTest::addColumn<QString>("pais");
    QTest::addColumn<QString>("porcentaje"); // "" = null

    QTest::newRow("CUIT: el número en las dos columnas") << QVariantMap {} << "20123456786"
                                                         << "20123456786" << false << ""
                                                         << "";
    // While the CUIT is in process, neither the document nor the CUIT column gets a number and
    // cuitEnTramite is set.
    QTest::newRow("CUIT en trámite: ningún número")
        << QVariantMap { { "nro", "0" }, { "enTramite", "visible tildado" } } << ""
        << "" << true << ""
        << "";
    // A box that is ticked but hidden is ignored: the DNI goes to nroDoc and the CUIT stays null.
    QTest::newRow("casilla tildada y oculta: no está en trámite")
        << QVariantMap { { "tipoDoc", "DNI" }, { "nro", "12345678" }, { "enTramite", "tildado" } }
        << "12345678"
        << "" << false << ""
        << "";
    // For a passport, nroDoc takes the passport text, not the "nro" of 999. The country is stored
    // because the party is foreign.
    QTest::newRow("pasaporte: sólo el documento") << QVariantMap { { "nacionalidad", "E" },
        { "codigoPais", "50000000016" }, { "tipoDoc", "PASAPORTE" }, { "pasaporte", "AB123" },
        { "nro", "999" } } << "AB123"
                                                  << "" << false << "50000000016"
                                                  << "";
    // A country code chosen for an Argentine party is not stored.
    QTest::newRow("argentina con un país elegido: sin país")
        << QVariantMap { { "codigoPais", "50000000016" } } << "20123456786"
        << "20123456786" << false << ""
        << "";
    QTest::newRow("sin identificar: el número, también al modificarla")
        << QVariantMap { { "tipoDoc", "SIN IDENTIFICAR" }, { "nro", "123456" } } << "123456"
        << "" << false << ""
        << "";
    QTest::newRow("exento al 50 %") << QVariantMap { { "exento", 50 } } << "20123456786"
                                    << "20123456786" << false << ""
                                    << "50";
    // A percentage is stored only when the exemption is ticked.
    QTest::newRow("porcentaje sin exención tildada")
        << QVariantMap { { "porcentaje", 50 } } << "20123456786"
        << "20123456786" << false << ""
        << "";
}

void tst_validacionParte::aGuardar()
{
    QFETCH(QVariantMap, cambios);
    QFETCH(QString, nroDoc);
    QFETCH(QString, cuit);
    QFETCH(bool, enTramite);
    QFETCH(QString, pais);
    QFETCH(QString, porcentaje);

    const Parte p = ParteAGuardar(Con(cambios));
    QCOMPARE(p.nroDoc, nroDoc);
    QCOMPARE(p.cuit ? QString::number(*p.cuit) : QString(), cuit);
    QCOMPARE(p.cuitEnTramite, enTramite);
    QCOMPARE(p.cpaiCodigo, pais);
    QCOMPARE(p.porcExento ? QString::number(*p.porcExento) : QString(), porcentaje);
    // A row that does not change the nationality expects "A", the value in ParteValida.
    QCOMPARE(p.nacionalidad, cambios.value("nacionalidad", "A").toString());
    // The "3" held as text in seddId is expected back as the integer 3.
    QCOMPARE(p.seddId, 3);
}

void tst_validacionParte::pregunta_data()
{
    QTest::addColumn<QVariantMap>("cambios");
    // These are the columns of the stored party that was found. A null QVariant stands for a null
    // column.
    QTest::addColumn<QVariant>("cuit"); // of the row found
    QTest::addColumn<QVariant>("nroDoc");
    QTest::addColumn<int>("pregunta");

    QTest::newRow("el mismo CUIT") << QVariantMap {} << QVariant(20123456786LL)
                                   << QVariant("20123456786") << int(Pregunta::MismoCuit);
    // A CUIT stored as a double still counts as the same CUIT, so the comparison is by value, not
    // by variant type.
    QTest::newRow("el mismo CUIT guardado como real")
        << QVariantMap {} << QVariant(20123456786.0) << QVariant() << int(Pregunta::MismoCuit);
    // A row found through its document number but carrying a different CUIT is a collision, not a
    // duplicate.
    QTest::newRow("un CUIT distinto hallado por su documento")
        << QVariantMap {} << QVariant(20999999999LL) << QVariant("20123456786")
        << int(Pregunta::Colision);
    // With no CUIT in the stored row, an equal number text is a duplicate document.
    QTest::newRow("el mismo número sin CUIT")
        << QVariantMap {} << QVariant() << QVariant("20123456786") << int(Pregunta::MismoDocumento);
    // Passport numbers match regardless of letter case and trailing spaces: "ab123 " matches
    // "AB123".
    QTest::newRow("el mismo pasaporte en otras letras")
        << QVariantMap { { "tipoDoc", "PASAPORTE" }, { "pasaporte", "AB123" } } << QVariant()
        << QVariant("ab123 ") << int(Pregunta::MismoPasaporte);
    // The leading space in the stored number is ignored when comparing.
    QTest::newRow("el mismo DNI") << QVariantMap { { "tipoDoc", "DNI" }, { "nro", "12345678" } }
                                  << QVariant() << QVariant(" 12345678")
                                  << int(Pregunta::MismoDocumento);
    // A DNI of 12345678 found inside the stored CUIT 20123456786 is a collision between the
    // parties.
    QTest::newRow("un CUIT que contiene el DNI")
        << QVariantMap { { "tipoDoc", "DNI" }, { "nro", "12345678" } } << QVariant(20123456786LL)
        << QVariant("20123456786") << int(Pregunta::Colision);
}

void tst_validacionParte::pregunta()
{
    QFETCH(QVariantMap, cambios);
    QFETCH(QVariant, cuit);
    QFETCH(QVariant, nroDoc);
    QFETCH(int, pregunta);
    // PreguntaDuplicado chooses the question from the edited party and the two columns of the
    // stored row.
    QCOMPARE(int(PreguntaDuplicado(Con(cambios), cuit, nroDoc)), pregunta);
}

void tst_validacionParte::textoColision_data()
{
    QTest::addColumn<QString>("tipoDoc");
    QTest::addColumn<QString>("linea");
    QTest::newRow("CUIT") << "CUIT"
                          << "Ya existe otro contribuyente con Nºde documento que se corresponde "
                             "con el CUIT ingresado";
    QTest::newRow("DNI") << "DNI"
                         << "Ya existe otro contribuyente cuyo CUIT/CUIL se corresponde con el "
                            "DNI ingresado";
}

void tst_validacionParte::textoColision()
{
    QFETCH(QString, tipoDoc);
    QFETCH(QString, linea);
    // The collision text has a fixed first and last part. Only the middle line depends on the
    // document type, so a CUIT and a DNI each name the other kind of number.
    QCOMPARE(TextoPregunta(Pregunta::Colision, tipoDoc),
        "Hay colisión de CUITs/CUILs/NºDocumento entre las partes del instrumento.\n" + linea
            + "\n\n¿Desea darlo de alta con el mismo número de todas formas?");
    // The same-CUIT text is identical for every document type in the rows.
    QCOMPARE(TextoPregunta(Pregunta::MismoCuit, tipoDoc),
        QStringLiteral("En la escritura ya existe otro contribuyente con el mismo número de "
                       "CUIT/CUIL\n\n¿Esta seguro de ingresarlo de todas formas?"));
}

// Runs the slots without creating an application object, since these checks need no event loop.
QTEST_APPLESS_MAIN(tst_validacionParte)
#include "tst_validacionParte.moc"
