// The party editor worked through its controls: what it stores, the questions on a party of
// the same deed, the CUIT being processed, modifying a stored party, and its reactions.

#include "EscrituraPrueba.h"
#include "ListasReferencia.h"
#include "ctlNumero.h"
#include "frmDJ_detalle_parte.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace {

using P = ProgramaEscritura;

// Country entries as the combo shows them, "country - person kind (code)"; the code is what
// CPAI_CODIGO stores.
const QString Uruguay = QStringLiteral("URUGUAY - Persona Física (50000000016)");
const QString UruguayJuridica = QStringLiteral("URUGUAY - Persona Jurídica (50000000024)");

// Accepts, then destroys windows scheduled with deleteLater, so Ventanas::Abierta no longer finds
// an editor that closed itself.
void Aceptar(QWidget *editor)
{
    Accion(editor, "aceptar")->trigger();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// An Argentine one-person business with a CUIT, as the user types it.
void CompletarCuit(QWidget *e, const QString &cuit = QStringLiteral("20123456786"))
{
    // The order matters: the number goes in before the CUIT type, as in the search tests. The
    // lower-case name with an apostrophe is stored as "O'HIGGINS ANA" (alta).
    Control<QRadioButton>(e, "optArgentina")->click();
    Elegir(Control<QComboBox>(e, "cboTipoSociedad"), "UNIPERSONAL");
    Escribir(Control<QLineEdit>(e, "nroDoc"), cuit);
    Elegir(Control<QComboBox>(e, "cboTipoDoc"), "CUIT");
    Escribir(Control<QLineEdit>(e, "txtRazonSocial"), "o'higgins ana");
}

QVariantMap FilaParte(int renglon, int id)
{
    // Returns an empty map when no row matches, which Comparar rejects.
    return Fila("select * from SEL_TB_UXA_INS_PARTES where SEDJ_NRO=? and SEDD_ID=? and SPIN_ID=?",
        { P::Nro, renglon, id });
}

int Partes()
{
    // Counts parties of every declaration, not only P::Nro.
    return DeclaracionPrueba::Contar("select count(*) from SEL_TB_UXA_INS_PARTES");
}

void InsertarParte(const QString &nro, int renglon, int id, const QString &tipo,
    const QVariant &nroDoc, const QVariant &cuit, const QString &nombre,
    const QVariant &provincia = {}, const QVariant &localidad = {})
{
    // Unlike the search test's helper, company is always 1 and nationality 'A', and there is no
    // country. The 8th and 9th arguments are province and locality.
    QVERIFY(InstalacionPrueba::ejecutar(
        "insert into SEL_TB_UXA_INS_PARTES (SPIN_ID, SEDJ_NRO, SEDD_ID, GTDC_ID, SPIN_NRODOC,"
        " SPIN_CUIT, SPIN_CUIT_EN_TRAMITE, SPIN_RSOCIAL, GTSO_ID, GPRO_ID, GLOC_ID,"
        " SPIN_NACIONALIDAD) values (?, ?, ?, ?, ?, ?, 0, ?, 1, ?, ?, 'A')",
        { id, nro, renglon, tipo, nroDoc, cuit, nombre, provincia, localidad }));
}

// Compares the stored row with what was expected: a null QVariant stands for a null column.
void Comparar(const QVariantMap &fila, const QVariantMap &esperado)
{
    QVERIFY2(!fila.isEmpty(), "la parte no está en la base");
    for (auto it = esperado.cbegin(); it != esperado.cend(); ++it) {
        const QVariant valor = fila.value(it.key());
        // The null check runs before the text compare, because a null and an empty string both
        // give "". Columns not named in esperado are not checked.
        QVERIFY2(valor.isNull() == it.value().isNull(), qPrintable(it.key()));
        QCOMPARE(valor.toString(), it.value().toString());
    }
}

} // namespace

class tst_frmDJ_detalle_parte : public QObject
{
    Q_OBJECT

private slots:
    void listasEnOrdenEspanol_data();
    void listasEnOrdenEspanol();
    void alta_data();
    void alta();
    void cuitEnTramite_data();
    void cuitEnTramite();
    void duplicados_data();
    void duplicados();
    void modificacion();
    void cuitGuardadoSinNumero();
    void observaciones();
    void reacciones();
    void cancelarDevuelveLaEscritura();
};

// The reference lists the party windows offer, in the order a Spanish reader expects: "Ñ"
// after every "N", accented initials and lower case with their letter.
void tst_frmDJ_detalle_parte::listasEnOrdenEspanol_data()
{
    // lista selects the reference list, inserciones adds test entries, marca keeps only the
    // entries containing it, and orden is the expected order.
    QTest::addColumn<int>("lista");
    QTest::addColumn<QStringList>("inserciones");
    QTest::addColumn<QString>("marca"); // what the entries of the test hold
    QTest::addColumn<QStringList>("orden");

    using ListasReferencia::Lista;
    // "ÁLAMO" before "ANDES" shows the accent is ignored (L before N). "NORTE" before "ÑANDU"
    // before "OESTE" puts Ñ between N and O.
    QTest::newRow("provincias")
        << int(Lista::Provincias)
        << QStringList { "insert into GLB_TB_PROVINCIAS (GPRO_ID, GPRO_DESCRIPCION) values"
                         " (91, 'ÑANDU PRUEBA'), (92, 'OESTE PRUEBA'), (93, 'NORTE PRUEBA'),"
                         " (94, 'ÁLAMO PRUEBA'), (95, 'ANDES PRUEBA'), (96, 'ZONDA PRUEBA')" }
        << "PRUEBA"
        << QStringList { "ÁLAMO PRUEBA", "ANDES PRUEBA", "NORTE PRUEBA", "ÑANDU PRUEBA",
               "OESTE PRUEBA", "ZONDA PRUEBA" };
    // marca is empty so every entry counts, which holds because province 90 has only these six
    // localities. "Ángel" comes before "Añelo" because n sorts before ñ at the second letter.
    QTest::newRow("localidades de una provincia")
        << int(Lista::Localidades)
        << QStringList { "insert into GLB_TB_PROVINCIAS (GPRO_ID, GPRO_DESCRIPCION)"
                         " values (90, 'PRUEBA')",
               "insert into GLB_TB_LOCALIDADES (GLOC_ID, GLOC_DESCRIPCION, GPRO_ID) values"
               " (90001, 'Ñorquinco', 90), (90002, 'Oberá', 90), (90003, 'Añelo', 90),"
               " (90004, 'Neuquén', 90), (90005, 'Ángel Gallardo', 90), (90006, 'Alvear', 90)" }
        << ""
        << QStringList { "Alvear", "Ángel Gallardo", "Añelo", "Neuquén", "Ñorquinco", "Oberá" };
    // "ESTE" before "ÉTICA" compares S with T, the accent aside.
    QTest::newRow("tipos de sociedad")
        << int(Lista::TiposSociedad)
        << QStringList { "insert into GLB_TB_TIPOS_SOCIEDAD (GTSO_ID, GTSO_DESCRIPCION) values"
                         " (91, 'ÑU PRUEBA'), (92, 'NU PRUEBA'), (93, 'ÉTICA PRUEBA'),"
                         " (94, 'ESTE PRUEBA'), (95, 'FONDO PRUEBA')" }
        << "PRUEBA"
        << QStringList { "ESTE PRUEBA", "ÉTICA PRUEBA", "FONDO PRUEBA", "NU PRUEBA", "ÑU PRUEBA" };
    // "ÍNSULA" before "ISLA" (N before S); "NUBIA" before "ÑUBLE".
    QTest::newRow("países")
        << int(Lista::CodigosPais)
        << QStringList { "insert into GLB_TB_AFIP_CODIGOS_PAIS (CPAI_CODIGO, CPAI_PAIS,"
                         " CPAI_PERSONA) values ('91', 'ÑUBLE PRUEBA', 'Persona Física'),"
                         " ('92', 'ÍNSULA PRUEBA', 'Persona Física'),"
                         " ('93', 'NUBIA PRUEBA', 'Persona Física'),"
                         " ('94', 'ISLA PRUEBA', 'Persona Jurídica')" }
        << "PRUEBA"
        << QStringList { "ÍNSULA PRUEBA - Persona Física (92)",
               "ISLA PRUEBA - Persona Jurídica (94)", "NUBIA PRUEBA - Persona Física (93)",
               "ÑUBLE PRUEBA - Persona Física (91)" };
}

void tst_frmDJ_detalle_parte::listasEnOrdenEspanol()
{
    QFETCH(int, lista);
    QFETCH(QStringList, inserciones);
    QFETCH(QString, marca);
    QFETCH(QStringList, orden);
    P programa;
    for (const QString &sql : std::as_const(inserciones))
        QVERIFY2(InstalacionPrueba::ejecutar(sql), qPrintable(sql));

    QComboBox combo;
    QSqlError error;
    const auto cual = ListasReferencia::Lista(lista);
    // Only the locality list is filtered by province, here the test province 90; the other lists
    // get no province.
    const std::optional<int> provincia
        = cual == ListasReferencia::Lista::Localidades ? std::optional<int>(90) : std::nullopt;
    QVERIFY2(ListasReferencia::Cargar(&combo, cual, error, provincia), qPrintable(error.text()));
    QStringList textos;
    for (int i = 0; i < combo.count(); ++i)
        if (combo.itemText(i).contains(marca))
            textos << combo.itemText(i);
    QCOMPARE(textos, orden);
}

void tst_frmDJ_detalle_parte::alta_data()
{
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QVariantMap>("esperado");

    // The first party of an empty deed row gets SPIN_ID 1. The name is upper-cased, and country,
    // exemption and province stay null.
    QTest::newRow("CUIT") << "cuit"
                          << QVariantMap { { "SPIN_ID", 1 }, { "GTDC_ID", "80" },
                                 { "SPIN_NRODOC", "20123456786" }, { "SPIN_CUIT", 20123456786LL },
                                 { "SPIN_CUIT_EN_TRAMITE", 0 }, { "SPIN_RSOCIAL", "O'HIGGINS ANA" },
                                 { "GTSO_ID", 1 }, { "SPIN_NACIONALIDAD", "A" },
                                 { "CPAI_CODIGO", QVariant() }, { "SPIN_PORCEXENTO", QVariant() },
                                 { "GPRO_ID", QVariant() } };
    // The passport is upper-cased and stored as the document number, with no CUIT, nationality E
    // and the chosen country's code.
    QTest::newRow("pasaporte de una persona extranjera")
        << "pasaporte"
        << QVariantMap { { "GTDC_ID", "94" }, { "SPIN_NRODOC", "AB123" },
               { "SPIN_CUIT", QVariant() }, { "GTSO_ID", 1 }, { "SPIN_NACIONALIDAD", "E" },
               { "CPAI_CODIGO", "50000000016" } };
    // Ticking exemption stores 100. The postal code is stored as typed, in lower case.
    QTest::newRow("exento, con provincia y localidad")
        << "exento"
        << QVariantMap { { "SPIN_PORCEXENTO", 100 }, { "GPRO_ID", 2 }, { "GLOC_ID", 102 },
               { "SPIN_CODPOSTAL", "b7600" }, { "CPAI_CODIGO", QVariant() } };
}

void tst_frmDJ_detalle_parte::alta()
{
    QFETCH(QString, caso);
    QFETCH(QVariantMap, esperado);
    P programa;
    const int antes = programa.escritura->activaciones;
    auto *e = programa.abrir<frmDJ_detalle_parte>(frmDJ_detalle_parte::Nuevo, -1);
    QCOMPARE(e->windowTitle(), QStringLiteral("Alta de parte"));
    // The deed editor is disabled while the party editor it opened is open.
    QVERIFY(!programa.escritura->isEnabled());

    if (caso == "pasaporte") {
        Control<QRadioButton>(e, "optExtranjera")->click();
        auto *pais = Control<QComboBox>(e, "cboCodigoPais");
        QVERIFY(pais->isVisible());
        // Choosing a person country switches the document to PASAPORTE and the company to
        // UNIPERSONAL, and shows txtPasaporte in place of nroDoc.
        Elegir(pais, Uruguay);
        QCOMPARE(Control<QComboBox>(e, "cboTipoDoc")->currentText(), QStringLiteral("PASAPORTE"));
        QCOMPARE(
            Control<QComboBox>(e, "cboTipoSociedad")->currentText(), QStringLiteral("UNIPERSONAL"));
        QVERIFY(Control<QLineEdit>(e, "txtPasaporte")->isVisible());
        QVERIFY(!Control<QLineEdit>(e, "nroDoc")->isVisible());
        Escribir(Control<QLineEdit>(e, "txtPasaporte"), "ab123");
        Escribir(Control<QLineEdit>(e, "txtRazonSocial"), "JONES");
    } else {
        CompletarCuit(e);
    }
    if (caso == "exento") {
        auto *exento = Control<QCheckBox>(e, "chkExento");
        QVERIFY(exento->isEnabled());
        exento->click();
        // Ticking the exemption fills the percentage with 100.
        QCOMPARE(Control<ctlNumero>(e, "nroExencionPorc")->Value(), 100.0);
        auto *provincia = Control<QComboBox>(e, "cboProv");
        Elegir(provincia, "BUENOS AIRES");
        auto *localidad = Control<QComboBox>(e, "cboLoc");
        // Choosing the province reloads the localities, three for BUENOS AIRES.
        QCOMPARE(localidad->count(), 3);
        Elegir(localidad, "MAR DEL PLATA");
        Escribir(Control<QLineEdit>(e, "txtCP"), "b7600");
    }

    Aceptar(e);
    QCOMPARE(programa.dialogos.textos(), QStringList());
    QVERIFY(!Ventanas::Abierta<frmDJ_detalle_parte>());
    Comparar(FilaParte(1, 1), esperado);
    // The deed editor is given back and reads its grids again.
    QVERIFY(programa.escritura->isEnabled());
    QCOMPARE(programa.escritura->activaciones, antes + 1);
}

void tst_frmDJ_detalle_parte::cuitEnTramite_data()
{
    // desdeLaEscritura picks the deed editor as caller instead of the operation window and forbids
    // the CUIT-in-process box. An empty esperado means the party must be refused.
    QTest::addColumn<bool>("desdeLaEscritura");
    QTest::addColumn<bool>("tildar");
    QTest::addColumn<QVariantMap>("esperado");
    // Ticked, the party is stored with no number and no CUIT, and the flag is -1.
    QTest::newRow("desde la operación, tildado")
        << false << true
        << QVariantMap { { "SPIN_NRODOC", QVariant() }, { "SPIN_CUIT", QVariant() },
               { "SPIN_CUIT_EN_TRAMITE", -1 } };
    QTest::newRow("desde la operación, sin tildar") << false << false << QVariantMap {};
    QTest::newRow("desde la escritura") << true << false << QVariantMap {};
}

void tst_frmDJ_detalle_parte::cuitEnTramite()
{
    QFETCH(bool, desdeLaEscritura);
    QFETCH(bool, tildar);
    QFETCH(QVariantMap, esperado);
    P programa;
    // A bare caller window standing for the operation.
    QPointer<VentanaLlamada> operacion = new VentanaLlamada;
    Ventanas::Alojar(operacion, true);
    Ventanas::Mostrar(operacion);

    // The editor is set up by hand instead of through abrir, so that the caller and
    // mPermitir_CUIT_enTramite can be chosen before it is shown.
    auto *e = Ventanas::Instancia<frmDJ_detalle_parte>();
    e->setTxtDJ_nro(P::Nro);
    e->setTxtRenglonDJ("1");
    e->Operacion(frmDJ_detalle_parte::Nuevo, -1);
    e->mPermitir_CUIT_enTramite = !desdeLaEscritura;
    e->setLlamador(
        desdeLaEscritura ? static_cast<QWidget *>(programa.escritura.data()) : operacion.data());
    Ventanas::Mostrar(e);
    QVERIFY(operacion->isEnabled());

    // A CUIT of 0 is no CUIT, so without the box ticked the accept must fail.
    CompletarCuit(e, "0");
    auto *tramite = Control<QCheckBox>(e, "chkCUIT_enTramite");
    // The box is shown only when CUIT in process is allowed.
    QCOMPARE(tramite->isVisible(), !desdeLaEscritura);
    if (tildar)
        tramite->click();
    Aceptar(e);

    if (esperado.isEmpty()) {
        // Without the box ticked a CUIT is required.
        QCOMPARE(
            programa.dialogos.textos(), QStringList { "Ingrese el CUIT o CUIL del participante" });
        QCOMPARE(Partes(), 0);
        return;
    }
    QCOMPARE(programa.dialogos.textos(), QStringList());
    Comparar(FilaParte(1, 1), esperado);
}

void tst_frmDJ_detalle_parte::duplicados_data()
{
    // renglon is the deed row edited, tipo and numero the document typed, and respuesta the queued
    // answer. titulo and the start of texto are those of the question, and partes the rows of
    // P::Nro afterwards.
    QTest::addColumn<int>("renglon");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("numero");
    QTest::addColumn<int>("respuesta"); // NoButton: no question expected
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("partes"); // rows afterwards

    const QString q1
        = "En la escritura ya existe otro contribuyente con el mismo número de CUIT/CUIL";
    // Two parties exist in P::Nro before the accept, so No leaves 2 and Yes stores a third.
    QTest::newRow("el mismo CUIT, No")
        << 1 << "CUIT"
        << "20123456786" << int(QMessageBox::No) << "Alta de parte" << q1 << 2;
    QTest::newRow("el mismo CUIT, Sí")
        << 1 << "CUIT"
        << "20123456786" << int(QMessageBox::Yes) << "Alta de parte" << q1 << 3;
    // Deed row 2 is another deed, so the same CUIT raises no question and the party is stored.
    QTest::newRow("el mismo CUIT en otra escritura")
        << 2 << "CUIT"
        << "20123456786" << int(QMessageBox::NoButton) << ""
        << "" << 3;
    // 12345678 appears inside PEREZ JUAN's CUIT 20123456786, which raises the collision question.
    // LOPEZ LUIS's identical DNI is in the other declaration and is not counted.
    QTest::newRow("un DNI contenido en un CUIT")
        << 1 << "DNI"
        << "12345678" << int(QMessageBox::No) << "Advertencia"
        << "Hay colisión de CUITs/CUILs/NºDocumento entre las partes del instrumento." << 2;
    QTest::newRow("el mismo DNI") << 1 << "DNI"
                                  << "30111222" << int(QMessageBox::No) << "Alta de parte"
                                  << "En la escritura ya existe otro contribuyente con el Nº de "
                                     "Documento ingresado"
                                  << 2;
}

void tst_frmDJ_detalle_parte::duplicados()
{
    QFETCH(int, renglon);
    QFETCH(QString, tipo);
    QFETCH(QString, numero);
    QFETCH(int, respuesta);
    QFETCH(QString, titulo);
    QFETCH(QString, texto);
    QFETCH(int, partes);
    P programa;
    InsertarParte(P::Nro, 1, 1, "80", "20123456786", 20123456786LL, "PEREZ JUAN");
    InsertarParte(P::Nro, 1, 2, "96", "30111222", QVariant(), "GOMEZ ANA");
    // The same person in another declaration never counts.
    InsertarParte(P::OtroNro, 1, 1, "96", "12345678", QVariant(), "LOPEZ LUIS");

    auto *e = programa.abrir<frmDJ_detalle_parte>(frmDJ_detalle_parte::Nuevo, -1, P::Nro, renglon);
    CompletarCuit(e, numero);
    Elegir(Control<QComboBox>(e, "cboTipoDoc"), tipo);
    // The answer is queued before the accept, so the question can be answered when it is shown.
    if (respuesta != QMessageBox::NoButton)
        programa.dialogos.responder(QMessageBox::StandardButton(respuesta));
    Aceptar(e);

    QCOMPARE(DeclaracionPrueba::Contar(
                 "select count(*) from SEL_TB_UXA_INS_PARTES where SEDJ_NRO=?", { P::Nro }),
        partes);
    // Every queued answer was used, so the question was asked exactly when one was queued.
    QVERIFY(programa.dialogos.sinRespuestasPendientes());
    if (respuesta == QMessageBox::NoButton) {
        QCOMPARE(programa.dialogos.textos(), QStringList());
        return;
    }
    QCOMPARE(programa.dialogos.mensajes.size(), 1);
    const Dialogos::Mensaje &pregunta = programa.dialogos.ultimo();
    QCOMPARE(pregunta.titulo, titulo);
    QCOMPARE(pregunta.icono, QMessageBox::Question);
    // Only the start is compared, because the question goes on after that text.
    QVERIFY2(pregunta.texto.startsWith(texto), qPrintable(pregunta.texto));
    // No keeps the window open with what was typed.
    QCOMPARE(bool(Ventanas::Abierta<frmDJ_detalle_parte>()), respuesta == QMessageBox::No);
}

void tst_frmDJ_detalle_parte::modificacion()
{
    P programa;
    // The name is bound with two apostrophes, so the column holds "O''HIGGINS" literally; province
    // 1 and locality 2 show as TALENA and PUERTO TALENA.
    InsertarParte(P::Nro, 1, 4, "96", "30111222", QVariant(), "O''HIGGINS", 1, 2);
    InsertarParte(P::Nro, 1, 5, "80", "20123456786", 20123456786LL, "PEREZ JUAN");

    auto *e = programa.abrir<frmDJ_detalle_parte>(frmDJ_detalle_parte::Modificar, 4);
    QCOMPARE(e->windowTitle(), QStringLiteral("Modificar parte"));
    auto *nombre = Control<QLineEdit>(e, "txtRazonSocial");
    QCOMPARE(nombre->text(), QStringLiteral("O''HIGGINS")); // shown as stored
    QCOMPARE(Control<QComboBox>(e, "cboTipoDoc")->currentText(), QStringLiteral("DNI"));
    // nroDoc is a ctlNumero whose Value is the DNI as a number.
    QCOMPARE(Control<ctlNumero>(e, "nroDoc")->Value(), 30111222.0);
    QVERIFY(Control<QLineEdit>(e, "nroDoc")->isVisible());
    QCOMPARE(Control<QComboBox>(e, "cboProv")->currentText(), QStringLiteral("TALENA"));
    auto *localidad = Control<QComboBox>(e, "cboLoc");
    QCOMPARE(localidad->currentText(), QStringLiteral("PUERTO TALENA"));
    QCOMPARE(localidad->count(), 8); // the localities of that province only
    // The chosen locality can be read whole in its box.
    QVERIFY(localidad->isVisible());
    // The locality's edit box is at least as wide as the chosen text; the message gives the
    // combo's width if not.
    QVERIFY2(localidad->lineEdit()->width()
            >= localidad->fontMetrics().horizontalAdvance(localidad->currentText()),
        qPrintable(QString::number(localidad->width())));

    Escribir(nombre, "o'higgins pedro");
    Aceptar(e);
    // The party itself is no duplicate.
    QCOMPARE(programa.dialogos.textos(), QStringList());
    QVERIFY(!Ventanas::Abierta<frmDJ_detalle_parte>());
    // The name is upper-cased, while document, province and locality stay as loaded.
    Comparar(FilaParte(1, 4),
        { { "SPIN_RSOCIAL", "O'HIGGINS PEDRO" }, { "SPIN_NRODOC", "30111222" },
            { "SPIN_CUIT", QVariant() }, { "GPRO_ID", 1 }, { "GLOC_ID", 2 } });
    // Modifying rewrites party 4 and adds no row.
    QCOMPARE(Partes(), 2);

    // A party without a province leaves both lists without a choice, and no locality listed.
    e = programa.abrir<frmDJ_detalle_parte>(frmDJ_detalle_parte::Modificar, 5);
    QCOMPARE(Control<QComboBox>(e, "cboProv")->currentIndex(), -1);
    QCOMPARE(Control<QComboBox>(e, "cboLoc")->count(), 0);
    QCOMPARE(Control<QComboBox>(e, "cboTipoDoc")->currentText(), QStringLiteral("CUIT"));
    QCOMPARE(Control<QLineEdit>(e, "nroDoc")->text(), QStringLiteral("20123456786"));
}

// A CUIT party stored without its number (its CUIT being processed) leaves the number box as
// it is when the open window loads it, instead of writing a CUIT of 0 into it.
void tst_frmDJ_detalle_parte::cuitGuardadoSinNumero()
{
    P programa;
    InsertarParte(P::Nro, 1, 5, "80", "20123456786", 20123456786LL, "PEREZ JUAN");
    InsertarParte(P::Nro, 1, 6, "80", QVariant(), QVariant(), "GOMEZ ANA");
    // Party 6 becomes a CUIT in process with null number and null CUIT.
    QVERIFY(InstalacionPrueba::ejecutar(
        "update SEL_TB_UXA_INS_PARTES set SPIN_CUIT_EN_TRAMITE = -1 where SPIN_ID = 6"));

    auto *e = programa.abrir<frmDJ_detalle_parte>(frmDJ_detalle_parte::Modificar, 6);
    auto *numero = Control<ctlNumero>(e, "nroDoc");
    QCOMPARE(numero->text(), QStringLiteral("0")); // as the window was loaded
    QVERIFY(numero->isVisible());
    QVERIFY(Control<QCheckBox>(e, "chkCUIT_enTramite")->isChecked());

    e = programa.abrir<frmDJ_detalle_parte>(frmDJ_detalle_parte::Modificar, 5);
    QCOMPARE(numero->text(), QStringLiteral("20123456786"));
    // Reloading party 6 replaces the name, but the number box keeps the previous party's CUIT
    // instead of 0.
    e = programa.abrir<frmDJ_detalle_parte>(frmDJ_detalle_parte::Modificar, 6);
    QCOMPARE(Control<QLineEdit>(e, "txtRazonSocial")->text(), QStringLiteral("GOMEZ ANA"));
    QCOMPARE(numero->text(), QStringLiteral("20123456786"));
    QVERIFY(Control<QCheckBox>(e, "chkCUIT_enTramite")->isChecked());
    QVERIFY(Control<QCheckBox>(e, "chkCUIT_enTramite")->isVisible());
    QCOMPARE(programa.dialogos.textos(), QStringList());
}

// The remarks take several lines on screen, and still what their field of the export holds:
// upper case, no line break, at most 30 characters.
void tst_frmDJ_detalle_parte::observaciones()
{
    P programa;
    auto *e = programa.abrir<frmDJ_detalle_parte>(frmDJ_detalle_parte::Nuevo, -1);
    CompletarCuit(e);
    auto *obs = Control<QPlainTextEdit>(e, "txtObs");
    QVERIFY(obs->lineWrapMode() != QPlainTextEdit::NoWrap);
    // At least two text lines tall; the message gives the height if not.
    QVERIFY2(obs->viewport()->height() >= 2 * obs->fontMetrics().lineSpacing(),
        qPrintable(QString::number(obs->viewport()->height())));

    obs->setFocus();
    QTest::keyClicks(obs, "primera linea");
    QTest::keyClick(obs, Qt::Key_Return);
    QTest::keyClicks(obs, " y una segunda que no cabe");
    // Typing is upper-cased and Return adds nothing. "PRIMERA LINEA" (13) plus " Y UNA SEGUNDA QU"
    // (17) reaches the 30-character limit, and the rest is dropped.
    QCOMPARE(obs->toPlainText(), QStringLiteral("PRIMERA LINEA Y UNA SEGUNDA QU"));
    // Typed in the middle of a full box, nothing gets in.
    QTextCursor cursor = obs->textCursor();
    cursor.setPosition(7);
    obs->setTextCursor(cursor);
    QTest::keyClicks(obs, "x");
    QCOMPARE(obs->toPlainText(), QStringLiteral("PRIMERA LINEA Y UNA SEGUNDA QU"));
    // The rejected key leaves both the text and the cursor at position 7.
    QCOMPARE(obs->textCursor().position(), 7);
    // A pasted line break is a blank.
    obs->clear();
    // Both "\n" and "\r\n" become one blank each, giving "UNO DOS TRES".
    obs->insertPlainText(QStringLiteral("uno\ndos\r\ntres"));
    QCOMPARE(obs->toPlainText(), QStringLiteral("UNO DOS TRES"));
    // Tab goes on to the next box.
    QTest::keyClick(obs, Qt::Key_Tab);
    QVERIFY(!obs->hasFocus());

    Aceptar(e);
    QCOMPARE(programa.dialogos.textos(), QStringList());
    Comparar(FilaParte(1, 1), { { "SPIN_OBS", "UNO DOS TRES" } });
    e = programa.abrir<frmDJ_detalle_parte>(frmDJ_detalle_parte::Modificar, 1);
    // Reopening party 1 shows the remarks as stored.
    QCOMPARE(Control<QPlainTextEdit>(e, "txtObs")->toPlainText(), QStringLiteral("UNO DOS TRES"));
}

void tst_frmDJ_detalle_parte::reacciones()
{
    P programa;
    auto *e = programa.abrir<frmDJ_detalle_parte>(frmDJ_detalle_parte::Nuevo, -1);
    auto *tipoDoc = Control<QComboBox>(e, "cboTipoDoc");
    auto *sociedad = Control<QComboBox>(e, "cboTipoSociedad");
    auto *nombre = Control<QLineEdit>(e, "txtRazonSocial");

    // Leaving the company list with a company type makes the document a CUIT.
    Elegir(tipoDoc, "DNI");
    // Salir gives the focus out of the company list and into the name, which is when the document
    // type is switched.
    Elegir(sociedad, "SOCIEDAD ANONIMA");
    Salir(sociedad, nombre);
    QCOMPARE(tipoDoc->currentText(), QStringLiteral("CUIT"));

    // A foreign company: no document type, company unknown.
    Control<QRadioButton>(e, "optExtranjera")->click();
    // A juridical-person country clears the document type and sets the company to DESCONOCIDA.
    Elegir(Control<QComboBox>(e, "cboCodigoPais"), UruguayJuridica);
    QCOMPARE(tipoDoc->currentIndex(), -1);
    QCOMPARE(sociedad->currentText(), QStringLiteral("DESCONOCIDA"));
    Control<QRadioButton>(e, "optArgentina")->click();
    // Going back to Argentine hides the country list.
    QVERIFY(!Control<QComboBox>(e, "cboCodigoPais")->isVisible());

    // The province box completes a partial name when it is left, and brings its localities.
    auto *provincia = Control<QComboBox>(e, "cboProv");
    provincia->setFocus();
    QTest::keyClicks(provincia, "bue");
    // The typed text is upper-cased at once but not completed until the box is left.
    QCOMPARE(provincia->currentText(), QStringLiteral("BUE"));
    Salir(provincia, nombre);
    QCOMPARE(provincia->currentText(), QStringLiteral("BUENOS AIRES"));
    QCOMPARE(Control<QComboBox>(e, "cboLoc")->count(), 3);
    // A text no province begins with empties the box.
    provincia->setFocus();
    provincia->setEditText("XYZ");
    Salir(provincia, nombre);
    QCOMPARE(provincia->currentText(), QString());
    // The province box accepts at most 50 characters.
    QCOMPARE(provincia->lineEdit()->maxLength(), 50);

    // Unticking the exemption sets the percentage back to 0.
    Escribir(Control<QLineEdit>(e, "nroDoc"), "30712345671");
    Elegir(tipoDoc, "CUIT");
    auto *exento = Control<QCheckBox>(e, "chkExento");
    exento->click();
    exento->click();
    QCOMPARE(Control<ctlNumero>(e, "nroExencionPorc")->Value(), 0.0);
    QVERIFY(!Control<ctlNumero>(e, "nroExencionPorc")->Enabled());
}

void tst_frmDJ_detalle_parte::cancelarDevuelveLaEscritura()
{
    P programa;
    auto *e = programa.abrir<frmDJ_detalle_parte>(frmDJ_detalle_parte::Nuevo, -1);
    CompletarCuit(e);
    QVERIFY(!programa.escritura->isEnabled());
    // Cancel must give back the deed editor without storing the typed party or showing a message.
    Accion(e, "cancelar")->trigger();
    QApplication::processEvents();
    QVERIFY(programa.escritura->isEnabled());
    QCOMPARE(Partes(), 0);
    QCOMPARE(programa.dialogos.textos(), QStringList());
}

QTEST_MAIN(tst_frmDJ_detalle_parte)
#include "tst_frmDJ_detalle_parte.moc"
