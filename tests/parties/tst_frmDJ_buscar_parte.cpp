// The person search: the name patterns, the filters, and the copy of the chosen person into
// the party editor.

#include "ConsultasPartes.h"
#include "EscrituraPrueba.h"
#include "FormatoNumero.h"
#include "ctlNumero.h"
#include "frmDJ_buscar_parte.h"
#include "frmDJ_detalle_parte.h"

#include <QCheckBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QTableWidget>

namespace {

using P = ProgramaEscritura;

// A party of the deeds: key, type, number, CUIT, name, company, province, locality,
// nationality, country.
void InsertarParte(const QString &nro, int renglon, int id, const QString &tipo,
    const QVariant &nroDoc, const QVariant &cuit, const QString &nombre, int sociedad = 1,
    const QVariant &provincia = {}, const QVariant &localidad = {},
    const QString &nacionalidad = "A", const QVariant &pais = {})
{
    // Binds each argument in order; a null QVariant becomes a null column. SPIN_CUIT_EN_TRAMITE is
    // always 0 and SPIN_DOMICILIO always null. The tests show what the codes mean: type "80" is
    // CUIT, "96" DNI, "94" PASAPORTE and "99" SIN IDENTIFICAR. Company 1 is UNIPERSONAL, company 2
    // SOCIEDAD ANONIMA, province 2 BUENOS AIRES and locality 102 MAR DEL PLATA.
    QVERIFY(InstalacionPrueba::ejecutar(
        "insert into SEL_TB_UXA_INS_PARTES (SPIN_ID, SEDJ_NRO, SEDD_ID, GTDC_ID, SPIN_NRODOC,"
        " SPIN_CUIT, SPIN_CUIT_EN_TRAMITE, SPIN_RSOCIAL, GTSO_ID, GPRO_ID, GLOC_ID,"
        " SPIN_NACIONALIDAD, CPAI_CODIGO, SPIN_DOMICILIO) values (?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?,"
        " ?, ?, NULL)",
        { id, nro, renglon, tipo, nroDoc, cuit, nombre, sociedad, provincia, localidad,
            nacionalidad, pais }));
}

// The parties the search works on; the editor edits a party of deed row 1 of P::Nro.
void InsertarPersonas()
{
    InsertarParte(P::Nro, 1, 1, "80", "20123456786", 20123456786LL, "PEREZ JUAN");
    InsertarParte(P::Nro, 2, 1, "80", "20123456786", 20123456786LL, "PEREZ JUAN");
    InsertarParte(P::OtroNro, 1, 1, "80", "20123456786", 20123456786LL, "PEREZ JUAN");
    // The only person with a company type other than 1 and with a province and locality. The
    // sociedad filter and the copy of province and locality rely on this row.
    InsertarParte(P::OtroNro, 1, 2, "96", "12345678", QVariant(), "JUAN PEREZ", 2, 2, 102);
    // The apostrophes in the number and the name test that quotes pass through both the search and
    // the copy. Nationality "E" with a country code makes the person foreign.
    InsertarParte(P::OtroNro, 1, 3, "94", "X'1", QVariant(), "D'ANGELO ANA", 1, QVariant(),
        QVariant(), "E", "50000000016");
    // A person with no number and no CUIT, so the copy must leave the number boxes empty and show
    // SIN IDENTIFICAR.
    InsertarParte(P::OtroNro, 1, 4, "99", QVariant(), QVariant(), "GOMEZ");
}

// Reads one column of the search grid "flx" as shown, row by row; the tests read names from column
// 3. Each row must have an item in that column, or item() returns null.
QStringList Columna(QWidget *busqueda, int columna)
{
    auto *grilla = Control<QTableWidget>(busqueda, "flx");
    QStringList textos;
    for (int fila = 0; fila < grilla->rowCount(); ++fila)
        textos << grilla->item(fila, columna)->text();
    return textos;
}

// The party editor for a new party of deed row 1, and its search opened by "buscar".
frmDJ_buscar_parte *AbrirBusqueda(P &programa)
{
    // Opens the editor as a new party (id -1) on deed row 1 of P::Nro, the default of abrir. The
    // search therefore receives that deed number and row, as busqueda checks.
    auto *editor = programa.abrir<frmDJ_detalle_parte>(frmDJ_detalle_parte::Nuevo, -1);
    Accion(editor, "buscar")->trigger();
    // Lets the search window be created and shown before Ventanas::Abierta looks for it.
    QApplication::processEvents();
    return Ventanas::Abierta<frmDJ_buscar_parte>();
}

} // namespace

class tst_frmDJ_buscar_parte : public QObject
{
    Q_OBJECT

private slots:
    void patrones_data();
    void patrones();
    void busqueda_data();
    void busqueda();
    void copia_data();
    void copia();
    void copiaSoloDeLoQueTiene_data();
    void copiaSoloDeLoQueTiene();
    void personaCopiadaYGuardada();
    void seleccionarSinPersona();
    void ordenEspanol();
};

// Each row gives the typed text and the criterion, then the cleaned text written to the out
// parameter and the patterns returned. For "PEREZ, JUAN" with Contiene, the first pattern wraps
// the text as typed, the second joins the words reversed with '%', and the third joins them in
// order.
void tst_frmDJ_buscar_parte::patrones_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("criterio");
    QTest::addColumn<QString>("limpio");
    QTest::addColumn<QStringList>("patrones");

    using namespace ConsultasPartes;
    QTest::newRow("apellido, nombre")
        << "PEREZ, JUAN" << int(Contiene) << "PEREZ JUAN"
        << QStringList { "%PEREZ, JUAN%", "%JUAN%PEREZ%", "%PEREZ%JUAN%" };
    QTest::newRow("una palabra exacta")
        << "PEREZ" << int(Exacta) << "PEREZ" << QStringList { "PEREZ", "PEREZ", "PEREZ" };
    // Parentheses and repeated blanks are dropped from the cleaned text and from the word
    // patterns. The first pattern keeps them as typed, with only the criterion's wildcard added at
    // the end.
    QTest::newRow("paréntesis y blancos, comienza con")
        << "  GARCIA  (HIJO) " << int(ComienzaCon) << "GARCIA HIJO"
        << QStringList { "  GARCIA  (HIJO) %", "HIJO%GARCIA%", "GARCIA%HIJO%" };
    // With no words left the cleaned text is empty and only the as-typed pattern remains, with a
    // leading '%' for TerminaCon.
    QTest::newRow("sólo signos, termina con")
        << " ;, ( )" << int(TerminaCon) << "" << QStringList { "% ;, ( )" };
    QTest::newRow("un apóstrofo queda como se escribió")
        << "D'ANGELO" << int(Contiene) << "D'ANGELO"
        << QStringList { "%D'ANGELO%", "%D'ANGELO%", "%D'ANGELO%" };
}

void tst_frmDJ_buscar_parte::patrones()
{
    QFETCH(QString, texto);
    QFETCH(int, criterio);
    QFETCH(QString, limpio);
    QFETCH(QStringList, patrones);
    QString obtenido;
    QCOMPARE(ConsultasPartes::PatronesNombre(texto, ConsultasPartes::Criterio(criterio), obtenido),
        patrones);
    QCOMPARE(obtenido, limpio);

    // More words than an old table of twenty held: all of them count.
    QStringList muchas;
    for (int i = 0; i < 25; ++i)
        muchas << QStringLiteral("P%1").arg(i);
    // With Exacta no wildcard is added at either end, so the third pattern for 25 words is
    // "P0%P1%...%P24".
    const QStringList largos
        = ConsultasPartes::PatronesNombre(muchas.join(' '), ConsultasPartes::Exacta, obtenido);
    QCOMPARE(largos.value(2), muchas.join('%'));
}

void tst_frmDJ_buscar_parte::busqueda_data()
{
    // filtros may hold tipoDoc with nroDoc, criterio, nombre and sociedad. nombres is the expected
    // column 3 in order, and mensaje is the single expected message box text, or empty for none.
    QTest::addColumn<QVariantMap>("filtros");
    QTest::addColumn<QStringList>("nombres");
    QTest::addColumn<QString>("mensaje");

    QTest::newRow("sin filtros: cada persona una vez, salvo las de la escritura")
        << QVariantMap {} << QStringList { "GOMEZ", "JUAN PEREZ", "PEREZ JUAN", "D'ANGELO ANA" }
        << "";
    QTest::newRow("nombre en los dos órdenes") << QVariantMap { { "nombre", "perez, juan" } }
                                               << QStringList { "JUAN PEREZ", "PEREZ JUAN" } << "";
    // The "(sin filtro)" criterion makes the typed name count for nothing, so all four persons are
    // listed.
    QTest::newRow("nombre en un filtro deshabilitado")
        << QVariantMap { { "criterio", "(sin filtro)" }, { "nombre", "GOMEZ" } }
        << QStringList { "GOMEZ", "JUAN PEREZ", "PEREZ JUAN", "D'ANGELO ANA" } << "";
    QTest::newRow("nombre sin palabras")
        << QVariantMap { { "nombre", ";," } } << QStringList {} << "";
    QTest::newRow("tipo de sociedad")
        << QVariantMap { { "sociedad", "SOCIEDAD ANONIMA" } } << QStringList { "JUAN PEREZ" } << "";
    QTest::newRow("CUIT") << QVariantMap { { "tipoDoc", "CUIT" }, { "nroDoc", "20123456786" } }
                          << QStringList { "PEREZ JUAN" } << "";
    // The number is rejected before any query: the message is shown and the grid stays empty.
    QTest::newRow("CUIT con guiones")
        << QVariantMap { { "tipoDoc", "CUIT" }, { "nroDoc", "20-12345678-6" } } << QStringList {}
        << "El valor ingresado para CUIT no es válido";
    QTest::newRow("DNI entre blancos")
        << QVariantMap { { "tipoDoc", "DNI" }, { "nroDoc", " 12345678 " } }
        << QStringList { "JUAN PEREZ" } << "";
    QTest::newRow("pasaporte con apóstrofo")
        << QVariantMap { { "tipoDoc", "PASAPORTE" }, { "nroDoc", "x'1" } }
        << QStringList { "D'ANGELO ANA" } << "";
}

void tst_frmDJ_buscar_parte::busqueda()
{
    QFETCH(QVariantMap, filtros);
    QFETCH(QStringList, nombres);
    QFETCH(QString, mensaje);
    P programa;
    InsertarPersonas();
    frmDJ_buscar_parte *b = AbrirBusqueda(programa);
    QVERIFY(b);
    // The search window receives the deed number and row of the editor that opened it.
    QCOMPARE(b->mSEDJ_NRO, P::Nro);
    QCOMPARE(b->mSEDD_ID, 1);
    // Before any search the label shows no count.
    QCOMPARE(Control<QLabel>(b, "lblEncontrados")->text(), QStringLiteral("Registros encontrados"));

    auto *nroDoc = Control<QLineEdit>(b, "txtNroDoc");
    auto *nombre = Control<QLineEdit>(b, "txtRazonSocial");
    // The document type is chosen first and the number typed after, as a user would.
    if (filtros.contains("tipoDoc")) {
        Elegir(Control<QComboBox>(b, "cboTipoDoc"), filtros.value("tipoDoc").toString());
        QTest::keyClicks(nroDoc, filtros.value("nroDoc").toString());
    }
    if (filtros.contains("criterio"))
        Elegir(
            Control<QComboBox>(b, "cboCriterioRazonSocial"), filtros.value("criterio").toString());
    if (filtros.contains("nombre"))
        QTest::keyClicks(nombre, filtros.value("nombre").toString());
    // Choosing a company type runs the search on its own through activated, so "buscar" is
    // triggered only when no company is chosen.
    if (filtros.contains("sociedad"))
        Elegir(Control<QComboBox>(b, "cboTipoSociedad"), filtros.value("sociedad").toString());
    else
        Accion(b, "buscar")->trigger();

    QCOMPARE(
        programa.dialogos.textos(), mensaje.isEmpty() ? QStringList() : QStringList { mensaje });
    QCOMPARE(Columna(b, 3), nombres);
    // After a search the label carries the row count, which is 0 for an empty grid.
    QCOMPARE(Control<QLabel>(b, "lblEncontrados")->text(),
        QStringLiteral("Registros encontrados: %1").arg(nombres.size()));
    if (filtros.value("nombre") == "perez, juan")
        QCOMPARE(nombre->text(), QStringLiteral("PEREZ JUAN"));
    if (filtros.contains("nroDoc") && mensaje.isEmpty())
        QCOMPARE(nroDoc->text(), filtros.value("nroDoc").toString().trimmed().toUpper());
}

// persona selects the grid row by name. controles maps a control name to the text it must show,
// and pais is whether the country list is visible and the foreign option checked.
void tst_frmDJ_buscar_parte::copia_data()
{
    QTest::addColumn<QString>("persona");
    QTest::addColumn<QVariantMap>("controles"); // control name -> text shown
    QTest::addColumn<bool>("pais"); // the country list shown

    QTest::newRow("con provincia y localidad")
        << "JUAN PEREZ"
        << QVariantMap { { "cboTipoDoc", "DNI" }, { "nroDoc", "12345678" },
               { "cboTipoSociedad", "SOCIEDAD ANONIMA" }, { "cboProv", "BUENOS AIRES" },
               { "cboLoc", "MAR DEL PLATA" }, { "txtRazonSocial", "JUAN PEREZ" } }
        << false;
    // A passport number is copied into txtPasaporte, not nroDoc. The country shows as "country -
    // kind (code)" and the province is left empty.
    QTest::newRow("extranjera con país")
        << "D'ANGELO ANA"
        << QVariantMap { { "cboTipoDoc", "PASAPORTE" }, { "txtPasaporte", "X'1" },
               { "cboCodigoPais", "URUGUAY - Persona Física (50000000016)" }, { "cboProv", "" },
               { "txtRazonSocial", "D'ANGELO ANA" } }
        << true;
    QTest::newRow("sin número") << "GOMEZ"
                                << QVariantMap { { "cboTipoDoc", "SIN IDENTIFICAR" },
                                       { "txtRazonSocial", "GOMEZ" },
                                       { "cboTipoSociedad", "UNIPERSONAL" } }
                                << false;
}

void tst_frmDJ_buscar_parte::copia()
{
    QFETCH(QString, persona);
    QFETCH(QVariantMap, controles);
    QFETCH(bool, pais);
    P programa;
    InsertarPersonas();
    frmDJ_buscar_parte *b = AbrirBusqueda(programa);
    Accion(b, "buscar")->trigger();
    auto *grilla = Control<QTableWidget>(b, "flx");
    const int fila = int(Columna(b, 3).indexOf(persona));
    QVERIFY(fila >= 0);
    // The current cell is set first, so that both it and the double click point to the person.
    grilla->setCurrentCell(fila, 1);
    emit grilla->cellDoubleClicked(fila, 1);
    QApplication::processEvents();
    // Destroys windows scheduled with deleteLater now, so the closed search is gone before
    // Ventanas::Abierta is asked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QCOMPARE(programa.dialogos.textos(), QStringList());
    QVERIFY(!Ventanas::Abierta<frmDJ_buscar_parte>());
    frmDJ_detalle_parte *editor = Ventanas::Abierta<frmDJ_detalle_parte>();
    QVERIFY(editor);
    for (auto it = controles.cbegin(); it != controles.cend(); ++it) {
        QWidget *control = Control(editor, it.key());
        // Combos are read by current text and every other named control by QLineEdit text. Any
        // non-combo control in the map must therefore be a QLineEdit or derive from one.
        const QString texto = qobject_cast<QComboBox *>(control)
            ? static_cast<QComboBox *>(control)->currentText()
            : static_cast<QLineEdit *>(control)->text();
        QCOMPARE(texto, it.value().toString());
    }
    QCOMPARE(Control(editor, "cboCodigoPais")->isVisible(), pais);
    QCOMPARE(Control<QRadioButton>(editor, "optExtranjera")->isChecked(), pais);
    // The editor keeps its mode, and the user is back in it.
    QCOMPARE(editor->windowTitle(), QStringLiteral("Alta de parte"));
    // The copy returns activation to the editor's subwindow.
    QCOMPARE(Ventanas::Area()->activeSubWindow()->widget(), editor);
}

// What the copied person lacks (province, locality) stays as the user left it, and whether the
// exemption may be chosen stays this party's: the copy only ticks or clears the box.
void tst_frmDJ_buscar_parte::copiaSoloDeLoQueTiene_data()
{
    QTest::addColumn<QString>("antes"); // what the user did in the editor before searching
    QTest::addColumn<QString>("persona");
    QTest::addColumn<QVariantMap>("controles"); // control name -> text shown
    QTest::addColumn<bool>("exento"); // chkExento ticked
    QTest::addColumn<bool>("exentoHabilitado"); // chkExento enabled
    QTest::addColumn<bool>("porcentajeHabilitado"); // nroExencionPorc enabled

    // GOMEZ has no province or locality, so the editor's choices stay. Neither is GOMEZ exempt, so
    // the box stays unticked and disabled with no CUIT in the editor.
    QTest::newRow("sin provincia ni localidad: quedan las elegidas")
        << "ubicacion"
        << "GOMEZ"
        << QVariantMap { { "cboProv", "BUENOS AIRES" }, { "cboLoc", "MAR DEL PLATA" },
               { "txtRazonSocial", "GOMEZ" } }
        << false << false << false;
    // JUAN PEREZ's province 2 and locality 102 replace TALENA and PUERTO TALENA. The box is ticked
    // from his 50 percent but stays disabled, because the editor never had a CUIT.
    QTest::newRow("con otra provincia: su provincia y su localidad")
        << "otraUbicacion"
        << "JUAN PEREZ"
        << QVariantMap { { "cboProv", "BUENOS AIRES" }, { "cboLoc", "MAR DEL PLATA" } } << true
        << false << false;
    QTest::newRow("exenta sobre una parte sin CUIT: tildada, no habilitada")
        << ""
        << "JUAN PEREZ" << QVariantMap { { "nroExencionPorc", "50.00" } } << true << false << false;
    // The editor had a valid CUIT and a ticked box. GOMEZ clears the box, which stays enabled, and
    // sets the percentage to 0.00, which is disabled.
    QTest::newRow("no exenta sobre una parte exenta: destildada, sigue habilitada")
        << "exento"
        << "GOMEZ" << QVariantMap { { "nroExencionPorc", "0.00" } } << false << true << false;
    QTest::newRow("exenta sobre un CUIT válido: tildada y su porcentaje habilitado")
        << "cuit"
        << "JUAN PEREZ" << QVariantMap { { "nroExencionPorc", "50.00" } } << true << true << true;
}

void tst_frmDJ_buscar_parte::copiaSoloDeLoQueTiene()
{
    QFETCH(QString, antes);
    QFETCH(QString, persona);
    QFETCH(QVariantMap, controles);
    QFETCH(bool, exento);
    QFETCH(bool, exentoHabilitado);
    QFETCH(bool, porcentajeHabilitado);
    P programa;
    InsertarPersonas();
    // Only JUAN PEREZ is exempt, at 50 percent; every other person keeps a null exemption.
    QVERIFY(InstalacionPrueba::ejecutar(
        "update SEL_TB_UXA_INS_PARTES set SPIN_PORCEXENTO = 50 where SPIN_RSOCIAL = 'JUAN PEREZ'"));

    auto *editor = programa.abrir<frmDJ_detalle_parte>(frmDJ_detalle_parte::Nuevo, -1);
    auto *provincia = Control<QComboBox>(editor, "cboProv");
    auto *localidad = Control<QComboBox>(editor, "cboLoc");
    if (antes == "ubicacion") {
        Elegir(provincia, "BUENOS AIRES");
        Elegir(localidad, "MAR DEL PLATA");
    } else if (antes == "otraUbicacion") {
        Elegir(provincia, "TALENA");
        Elegir(localidad, "PUERTO TALENA");
    } else if (antes == "exento" || antes == "cuit") {
        Escribir(Control<QLineEdit>(editor, "nroDoc"), "20123456786");
        Elegir(Control<QComboBox>(editor, "cboTipoDoc"), "CUIT");
        QVERIFY(Control<QCheckBox>(editor, "chkExento")->isEnabled());
        if (antes == "exento")
            Control<QCheckBox>(editor, "chkExento")->click();
    }

    Accion(editor, "buscar")->trigger();
    QApplication::processEvents();
    frmDJ_buscar_parte *b = Ventanas::Abierta<frmDJ_buscar_parte>();
    QVERIFY(b);
    Accion(b, "buscar")->trigger();
    const int fila = int(Columna(b, 3).indexOf(persona));
    QVERIFY(fila >= 0);
    Control<QTableWidget>(b, "flx")->setCurrentCell(fila, 1);
    // Copies through the "seleccionar" action instead of the double click used in copia.
    Accion(b, "seleccionar")->trigger();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QCOMPARE(programa.dialogos.textos(), QStringList());
    // Expected numbers are written with '.', which is swapped for the user's decimal separator:
    // "50.00" is compared as "50,00" where the separator is a comma.
    const QString decimal = FormatoNumero::DelUsuario().decimal;
    for (auto it = controles.cbegin(); it != controles.cend(); ++it) {
        QWidget *control = Control(editor, it.key());
        const QString texto = qobject_cast<QComboBox *>(control)
            ? static_cast<QComboBox *>(control)->currentText()
            : static_cast<QLineEdit *>(control)->text();
        QCOMPARE(texto, it.value().toString().replace(QLatin1Char('.'), decimal));
    }
    if (antes == "otraUbicacion")
        QCOMPARE(localidad->count(), 3); // the localities of the copied province
    auto *casilla = Control<QCheckBox>(editor, "chkExento");
    QCOMPARE(casilla->isChecked(), exento);
    QCOMPARE(casilla->isEnabled(), exentoHabilitado);
    // The percentage box is a ctlNumero, read through its own Enabled().
    QCOMPARE(Control<ctlNumero>(editor, "nroExencionPorc")->Enabled(), porcentajeHabilitado);
}

// Copies the foreign person into a new party and accepts, then checks the stored row column by
// column.
void tst_frmDJ_buscar_parte::personaCopiadaYGuardada()
{
    P programa;
    InsertarPersonas();
    frmDJ_buscar_parte *b = AbrirBusqueda(programa);
    Accion(b, "buscar")->trigger();
    Control<QTableWidget>(b, "flx")->setCurrentCell(int(Columna(b, 3).indexOf("D'ANGELO ANA")), 1);
    Accion(b, "seleccionar")->trigger();
    QApplication::processEvents();
    frmDJ_detalle_parte *editor = Ventanas::Abierta<frmDJ_detalle_parte>();
    Accion(editor, "aceptar")->trigger();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QCOMPARE(programa.dialogos.textos(), QStringList());
    QVERIFY(!Ventanas::Abierta<frmDJ_detalle_parte>());
    // The new party is expected at SPIN_ID 2, since PEREZ JUAN already holds id 1 in deed row 1 of
    // P::Nro.
    const QVariantMap fila = Fila("select * from SEL_TB_UXA_INS_PARTES"
                                  " where SEDJ_NRO=? and SEDD_ID=1 and SPIN_ID=2",
        { P::Nro });
    // The name and number keep their apostrophes as stored; type 94, nationality E and the country
    // code come from the copied person.
    QCOMPARE(fila.value("SPIN_RSOCIAL").toString(), QStringLiteral("D'ANGELO ANA"));
    QCOMPARE(fila.value("SPIN_NRODOC").toString(), QStringLiteral("X'1"));
    QCOMPARE(fila.value("GTDC_ID").toString(), QStringLiteral("94"));
    QCOMPARE(fila.value("SPIN_NACIONALIDAD").toString(), QStringLiteral("E"));
    QCOMPARE(fila.value("CPAI_CODIGO").toString(), QStringLiteral("50000000016"));
}

void tst_frmDJ_buscar_parte::seleccionarSinPersona()
{
    // No persons are inserted and no search is run, so the grid has no row to choose.
    P programa;
    frmDJ_buscar_parte *b = AbrirBusqueda(programa);
    Accion(b, "seleccionar")->trigger();
    // Choosing with no row shows this message and leaves the search open.
    QCOMPARE(programa.dialogos.textos(), QStringList { "Elija una persona de la lista." });
    QVERIFY(Ventanas::Abierta<frmDJ_buscar_parte>());
    Accion(b, "cancelar")->trigger();
    QApplication::processEvents();
    // Cancel closes only the search; the party editor that opened it stays.
    QVERIFY(!Ventanas::Abierta<frmDJ_buscar_parte>());
    QVERIFY(Ventanas::Abierta<frmDJ_detalle_parte>());
}

// Persons without a document number are listed by name in the order a Spanish reader
// expects: accented initials with their letter, "Ñ" after every "N".
void tst_frmDJ_buscar_parte::ordenEspanol()
{
    P programa;
    // Type 99 persons with ids 10 to 16 in the other declaration, given out of order and with one
    // name in lower case.
    const QStringList nombres { "OSCAR LUIS", "ÑANDU SA", "NUÑEZ ANA", "ÁLVAREZ EVA",
        "BENITEZ JOSE", "alba luz", "NUNEZ JUAN" };
    for (int i = 0; i < nombres.size(); ++i)
        InsertarParte(P::OtroNro, 1, 10 + i, "99", QVariant(), QVariant(), nombres.at(i));
    frmDJ_buscar_parte *b = AbrirBusqueda(programa);
    QVERIFY(b);
    Accion(b, "buscar")->trigger();
    // Case and accents are ignored for the letter, so "alba" comes before "ÁLVAREZ" (L before L,
    // then B before V). "NUNEZ" comes before "NUÑEZ" (N before Ñ at the third letter), and "ÑANDU"
    // sits between every N and "OSCAR".
    QCOMPARE(Columna(b, 3),
        (QStringList { "alba luz", "ÁLVAREZ EVA", "BENITEZ JOSE", "NUNEZ JUAN", "NUÑEZ ANA",
            "ÑANDU SA", "OSCAR LUIS" }));
}

QTEST_MAIN(tst_frmDJ_buscar_parte)
#include "tst_frmDJ_buscar_parte.moc"
