// The deed editor opened from a declaration: adding a deed row with its checks (overlaps with
// the other deeds, the testimony file), storing a remark, removing an operation, annulling a
// deed and clearing its content (with the totals, and nothing kept on a failure), marking it
// "No alcanzado", and the question asked when an incomplete deed is closed.

#include "ErroresBD.h"
#include "OtraConexion.h"
#include "ProgramaDJ.h"
#include "NumerosLocales.h"
#include "Reloj.h"
#include "Ventanas.h"
#include "frmDJ_detalle.h"
#include "frmReportes.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableWidget>

#include "ctlNumero.h"

using namespace DeclaracionPrueba;

namespace {

// A declaration of February 2008 and another one, of March.
const QString Nro = QStringLiteral("20123456786080200");
// A second declaration, of March, so that a testimony file or a deed stored under it can be told
// apart from one stored under Nro.
const QString OtraNro = QStringLiteral("20123456786080300");

// Subconcepts of the example catalogue: one that asks for the testimony file, one that does not.
constexpr int ConTestimonio = 4183001;
// The default subconcept of InsertarOperacion. In cierre, a deed whose only operation uses it
// closes without asking for a file, while ConTestimonio makes the missing file a reason to ask.
constexpr int SinTestimonio = 4183005;

// Inserts one operation of a deed with a fixed taxable base of 1000. monto may be a null QVariant:
// grillas uses that to store a NULL amount, which the grid then shows as an empty cell. The result
// of the insert is returned so callers can wrap it in QVERIFY.
bool InsertarOperacion(const QString &nro, int renglon, int sedo, const QVariant &monto,
    int subconcepto = SinTestimonio)
{
    return InstalacionPrueba::ejecutar(
        QStringLiteral(
            "insert into SEL_TB_UXA_INS_OPERACIONES (SEDJ_NRO, SEDD_ID, SEDO_ID,"
            " SSUB_ID, SINS_BASEIMPONIBLE, SINS_MONTO_FINAL) values (?, ?, ?, ?, 1000, ?)"),
        { nro, renglon, sedo, subconcepto, monto });
}

// Inserts one party of a deed. enTramite is stored as -1 for true and 0 for false. The default
// country is a null string QVariant, so CPAI_CODIGO is stored as NULL unless a country is passed.
// grillas varies the document type, the CUIT and the nationality to check how the parties grid
// shows each combination.
bool InsertarParte(const QString &nro, int renglon, int spin, const QString &tipoDoc,
    const QVariant &cuit, bool enTramite, const QString &nacionalidad = QStringLiteral("A"),
    const QVariant &pais = QVariant(QMetaType::fromType<QString>()))
{
    return InstalacionPrueba::ejecutar(
        QStringLiteral("insert into SEL_TB_UXA_INS_PARTES (SPIN_ID, SEDJ_NRO, SEDD_ID, GTDC_ID,"
                       " SPIN_NRODOC, SPIN_CUIT, SPIN_CUIT_EN_TRAMITE, SPIN_RSOCIAL,"
                       " SPIN_NACIONALIDAD, CPAI_CODIGO)"
                       " values (?, ?, ?, ?, 'DOC1', ?, ?, 'PARTE', ?, ?)"),
        { spin, nro, renglon, tipoDoc, cuit, enTramite ? -1 : 0, nacionalidad, pais });
}

// Reads the stored tax total of one deed, always from declaration Nro. It is compared with
// TotalImpuesto to check that removals and annulments update the stored row as well as the window.
double TotalRenglon(int id)
{
    return Fila(QStringLiteral("select SEDD_TOTAL_IMPUESTO from SEL_TB_UXA_DETDJ where SEDJ_NRO=?"
                               " and SEDD_ID=?"),
        { Nro, id })
        .value(0)
        .toDouble();
}

// Reads the retained total of declaration Nro's header. The header starts at the value passed to
// Escritorio and must follow every change to a deed's total.
double TotalDJ()
{
    return Fila(QStringLiteral("select SEDJ_TOTAL_RETENIDO from SEL_TB_UXA_CABDJ where SEDJ_NRO=?"),
        { Nro })
        .value(0)
        .toDouble();
}

// Inserts a property into a deed of declaration Nro. A null operacion leaves SEDO_ID empty, so the
// property is linked to no operation.
bool InsertarInmueble(int renglon, int seii, const QVariant &operacion)
{
    return InstalacionPrueba::ejecutar(
        QStringLiteral("insert into SEL_TB_UXA_INS_INMUEBLES (SEDJ_NRO, SEDD_ID, SEII_ID,"
                       " SEII_PARTIDA, SEII_VAL_FISCAL, GTUB_ID, SEDO_ID)"
                       " values (?, ?, ?, 'P-1', 500, 1, ?)"),
        { Nro, renglon, seii, operacion });
}

// Returns the state letter stored for a deed of Nro. The tests expect 'P' for a deed that passed,
// 'E' for one that erred and 'N' for one that did not pass.
QString EstadoDelRenglon(int id)
{
    return Fila(QStringLiteral("select SEDD_ESTADO from SEL_TB_UXA_DETDJ where SEDJ_NRO=? and"
                               " SEDD_ID=?"),
        { Nro, id })
        .value(0)
        .toString();
}

// Counts every content row a deed holds across its five content tables. Annulling a deed or
// marking it not reached must bring this to 0. Example: noAlcanzadoConLaBaseOcupadaAvisaUnaVez
// inserts one operation, one party and one property and no VC or roles rows, so it expects 3.
int Contenido(const QString &nro, int renglon)
{
    int total = 0;
    // Only these fixed table names are placed into the text with arg; the declaration and the deed
    // are bound as parameters.
    for (const char *tabla : { "SEL_TB_UXA_INS_OPERACIONES", "SEL_TB_UXA_INS_VC",
             "SEL_TB_UXA_INS_PARTES", "SEL_TB_UXA_INS_ROLES", "SEL_TB_UXA_INS_INMUEBLES" })
        total += Contar(QStringLiteral("select count(*) from %1 where SEDJ_NRO=? and SEDD_ID=?")
                            .arg(QLatin1String(tabla)),
            { nro, renglon });
    return total;
}

// Collects the text of one column, row by row. A cell without an item adds an empty string, so the
// list keeps one entry per grid row and an empty cell can be told apart from a missing row.
QStringList Columna(QTableWidget *grilla, int columna)
{
    QStringList textos;
    for (int fila = 0; fila < grilla->rowCount(); ++fila)
        textos << (grilla->item(fila, columna) ? grilla->item(fila, columna)->text() : QString());
    return textos;
}

// The program with a declaration open in its editor, from which deeds are opened.
struct Escritorio {
    // Holds the main window, the scripted message boxes and file dialogs (dialogos), and the
    // temporary installation whose files and database the tests use.
    ProgramaDJ programa;
    // The declaration editor, opened on Nro in Modificar mode. A deed window disables it while
    // open, and the tests check that it is enabled again once the deed closes.
    frmDJ_editar *editor = nullptr;

    // Creates agent 1 and two headers of 2008, months 2 and 3. totalDJ becomes Nro's retained
    // total, so a test can start from a total that already includes its deeds, for example 150 +
    // 30 = 180 in anular.
    explicit Escritorio(double totalDJ = 0)
    {
        programa.principal.show();
        QVERIFY(InsertarAgente(1, QStringLiteral("ESCRIBANIA")));
        QVERIFY(InsertarCabecera(Nro, 1, 2008, 2, 0, totalDJ));
        QVERIFY(InsertarCabecera(OtraNro, 1, 2008, 3, 0));
        editor = Ventanas::Instancia<frmDJ_editar>();
        QVERIFY(editor->Operacion(frmDJ_editar::Modificar, Nro));
        Ventanas::Mostrar(editor);
        // Lets the shown editor finish its pending events before a test starts triggering actions
        // on it.
        QApplication::processEvents();
    }

    // Closes the deed window first and then the declaration editor, because an open deed keeps the
    // editor disabled. Both pointers are taken when the list is built, before anything is closed.
    ~Escritorio()
    {
        for (QWidget *ventana : { static_cast<QWidget *>(Ventanas::Abierta<frmDJ_detalle>()),
                 static_cast<QWidget *>(Ventanas::Abierta<frmDJ_editar>()) }) {
            if (ventana) {
                // Whatever a test left open closes without questions.
                programa.dialogos.responder(QMessageBox::Yes);
                // A Yes is queued just before each close, so a confirmation about an incomplete
                // deed cannot block the teardown.
                Ventanas::Cerrar(ventana);
                QApplication::processEvents();
            }
        }
    }

    // A new deed through the declaration editor's "agregar".
    frmDJ_detalle *agregar()
    {
        // Goes through the editor's own toolbar action, so the window comes up the way a user
        // would open it. The result can be null if no deed window opened, and callers verify it.
        AccionDe(editor, "tlbDetalle", "agregar")->trigger();
        QApplication::processEvents();
        return Ventanas::Abierta<frmDJ_detalle>();
    }

    // A stored deed, as the declaration editor's "editar" opens it.
    frmDJ_detalle *modificar(int id)
    {
        // Opens a stored deed directly through Abrir, with the declaration editor as the window it
        // belongs to, in Modificar mode.
        frmDJ_detalle::Abrir(editor, frmDJ_detalle::Modificar, Nro, id);
        QApplication::processEvents();
        return Ventanas::Abierta<frmDJ_detalle>();
    }

    // A file that exists, under the temporary installation.
    QString archivo(const QString &nombre)
    {
        // Writes four bytes so the file exists and is not empty. If it cannot be written, qFail
        // records the failure and the path is returned all the same.
        const QString ruta = programa.instalacion.archivo(nombre);
        QFile f(ruta);
        if (!f.open(QIODevice::WriteOnly) || f.write("%PDF") != 4)
            QTest::qFail("No se pudo crear el archivo", __FILE__, __LINE__);
        return ruta;
    }
};

// Fills the three header fields that decide overlaps with other deeds: the deed number, the folio
// and the day.
void Completar(frmDJ_detalle *ventana, const QString &nro, const QString &folio, int dia)
{
    Control<QLineEdit>(ventana, "txtNroEscritura")->setText(nro);
    Control<QLineEdit>(ventana, "txtFolio")->setText(folio);
    Control<ctlNumero>(ventana, "nroDia")->setValue(dia);
}

// Triggers "aceptar" and then runs pending events, so the stored rows and any message boxes are in
// place before the test checks them.
void Aceptar(frmDJ_detalle *ventana)
{
    AccionDe(ventana, "tlbDetalle", "aceptar")->trigger();
    QApplication::processEvents();
}

} // namespace

// Qt Test runs these private slots in the order they are declared. It runs each _data slot before
// its test once, and runs the test once per row.
class tst_frmDJ_detalle : public QObject
{
    Q_OBJECT

private slots:
    void agregarDesdeLaDeclaracion();
    void solapamiento_data();
    void solapamiento();
    void testimonio_data();
    void testimonio();
    void testimonioComoSeEscribio_data();
    void testimonioComoSeEscribio();
    void observaciones_data();
    void observaciones();
    void quitarOperacion();
    void anular_data();
    void anular();
    void anularConFallaNoGuardaNada();
    void noAlcanzado_data();
    void noAlcanzado();
    void noAlcanzadoConLaBaseOcupadaAvisaUnaVez();
    void grillas();
    void cierre_data();
    void cierre();
    void cancelarUnRenglonNuevo();
    void comprobanteSinPartes();
    void comprobante();
};

// Follows a deed from "agregar" to its first store and its close, checking which actions and tabs
// are enabled at each stage.
void tst_frmDJ_detalle::agregarDesdeLaDeclaracion()
{
    Escritorio e;
    frmDJ_detalle *ventana = e.agregar();
    QVERIFY(ventana);
    QCOMPARE(ventana->windowTitle(), QStringLiteral("Agregar instrumento"));
    QCOMPARE(ventana->TextoPosicion(), QStringLiteral("2008/02"));
    QCOMPARE(ventana->TextoDJ_nro(), Nro);
    QVERIFY(ventana->TextoRenglonDJ().isEmpty());
    QVERIFY(!e.editor->isEnabled());
    auto *estado = Control<QComboBox>(ventana, "cboDET_Estado");
    // The state combo has three entries. Each entry's text is the label padded to 50 characters
    // and followed by the state's code letter: index 2 ends in 'N', and anular_data pairs index 1
    // with 'E'.
    QCOMPARE(estado->count(), 3);
    QCOMPARE(estado->itemText(2), QStringLiteral("ANULADA/NO PASO").leftJustified(50) + 'N');
    // A new deed is edited first: its content waits for the row to be stored.
    QVERIFY(Accion(ventana, "aceptar")->isEnabled());
    QVERIFY(!Accion(ventana, "salir")->isEnabled());
    QVERIFY(!Accion(ventana, "recibo")->isEnabled());
    auto *solapas = Control<QTabWidget>(ventana, "SSTab1");
    QVERIFY(!solapas->isTabEnabled(0));
    QVERIFY(!solapas->isTabEnabled(1));

    // Letters never reach the deed number.
    auto *nro = Control<QLineEdit>(ventana, "txtNroEscritura");
    nro->setFocus();
    // Typed keys other than digits are dropped, so "1a-2." leaves only "12".
    QTest::keyClicks(nro, "1a-2.");
    QCOMPARE(nro->text(), QStringLiteral("12"));

    Completar(ventana, QStringLiteral("12"), QStringLiteral("40"), 29);
    // Without a file yet, the user is asked whether to add it later.
    e.programa.dialogos.responder(QMessageBox::Yes);
    Aceptar(ventana);
    QCOMPARE(e.programa.dialogos.ultimo().texto,
        QStringLiteral("Falta el archivo del testimonio. ¿Desea ingresarlo mas tarde?"));
    const QSqlRecord r
        = Fila(QStringLiteral("select * from SEL_TB_UXA_DETDJ where SEDJ_NRO=?"), { Nro });
    // The first deed of the declaration gets ID 1. It starts as 'P' and reached ('S'), which are
    // the defaults a new deed takes.
    QCOMPARE(r.value("SEDD_ID").toInt(), 1);
    QCOMPARE(r.value("SEDD_ESCRITURA_NRO").toInt(), 12);
    QCOMPARE(r.value("SEDD_FOLIO").toInt(), 40);
    QCOMPARE(r.value("SEDD_DIA").toInt(), 29);
    QCOMPARE(r.value("SEDD_ESTADO").toString(), QStringLiteral("P"));
    QCOMPARE(r.value("SEDD_ALCANZADO").toString(), QStringLiteral("S"));
    QCOMPARE(ventana->TextoRenglonDJ(), QStringLiteral("1"));
    QVERIFY(Accion(ventana, "salir")->isEnabled());
    QVERIFY(!Control<QWidget>(ventana, "fraCab")->isEnabled());
    QVERIFY(solapas->isTabEnabled(0));
    QVERIFY(Control<QWidget>(ventana, "fraOperaciones")->isEnabled());
    // Its grids are still empty: only "agregar" can be used on them.
    for (const char *barra : { "tlbPartes", "tlbInm", "tlbOp" }) {
        QVERIFY2(AccionDe(ventana, barra, "agregar")->isEnabled(), barra);
        QVERIFY2(!AccionDe(ventana, barra, "editar")->isEnabled(), barra);
        QVERIFY2(!AccionDe(ventana, barra, "quitar")->isEnabled(), barra);
    }
    // The declaration lists it at once.
    QCOMPARE(Control<QTableWidget>(e.editor, "flxOp")->rowCount(), 1);

    // Still without an operation and a file: closing asks, and Yes closes.
    e.programa.dialogos.responder(QMessageBox::Yes);
    Accion(ventana, "salir")->trigger();
    QApplication::processEvents();
    QCOMPARE(e.programa.dialogos.ultimo().titulo, QStringLiteral("Escritura incompleta"));
    QVERIFY(!Ventanas::Abierta<frmDJ_detalle>());
    QVERIFY(e.editor->isEnabled());
}

// Each row adds a deed beside two stored ones and says whether the overlap check asks, warns or
// stores, and with which state.
void tst_frmDJ_detalle::solapamiento_data()
{
    QTest::addColumn<QString>("nro");
    QTest::addColumn<QString>("folio");
    QTest::addColumn<int>("dia");
    QTest::addColumn<int>("estado");
    QTest::addColumn<int>("respuesta");
    QTest::addColumn<QString>("titulo");
    // The state stored for the new deed; empty when it is not stored.
    QTest::addColumn<QString>("guardado");

    // A row whose answer is NoButton queues no answer for a duplication question.
    const int ninguna = QMessageBox::NoButton;
    const QString duplicacion = QStringLiteral("Duplicación de números");
    // Stored: deed 8 folio 50 day 5 ("PASO") and deed 20 folio 90 day 9 ("ANULADA/ERROSE").
    QTest::newRow("mismo numero, si")
        << "8"
        << "55" << 6 << 0 << int(QMessageBox::Yes) << duplicacion << "E";
    QTest::newRow("mismo numero, no")
        << "8"
        << "55" << 6 << 0 << int(QMessageBox::No) << duplicacion << "";
    QTest::newRow("mismo folio, si")
        << "10"
        << "50" << 6 << 0 << int(QMessageBox::Yes) << duplicacion << "E";
    // Number 10 is after deed 8, but day 3 is before deed 8's day 5. The window warns under its
    // own title and stores nothing.
    QTest::newRow("dia anterior") << "10"
                                  << "60" << 3 << 0 << ninguna << "Agregar instrumento"
                                  << "";
    // Number 20 belongs only to a deed stored as 'E', so it is no conflict and the deed is stored
    // as 'P'.
    QTest::newRow("numero de un ERROSE") << "20"
                                         << "95" << 10 << 0 << ninguna << ""
                                         << "P";
    // Number 5, folio 10 and day 1 all come before deed 8, so the order is consistent and nothing
    // is asked.
    QTest::newRow("anterior sin conflicto") << "5"
                                            << "10" << 1 << 0 << ninguna << ""
                                            << "P";
    // Index 2 ('N') reuses deed 8's number and folio without a question, so an annulled deed is
    // not checked against the others.
    QTest::newRow("anulada no choca") << "8"
                                      << "50" << 1 << 2 << ninguna << ""
                                      << "N";
}

void tst_frmDJ_detalle::solapamiento()
{
    QFETCH(QString, nro);
    QFETCH(QString, folio);
    QFETCH(int, dia);
    QFETCH(int, estado);
    QFETCH(int, respuesta);
    QFETCH(QString, titulo);
    QFETCH(QString, guardado);

    Escritorio e;
    // Deed 8 is given folio 50 and day 5 after it is inserted, because InsertarRenglon takes no
    // folio or day.
    QVERIFY(InsertarRenglon(Nro, 1, 8, 0, QStringLiteral("P"), QStringLiteral("S"), QVariant()));
    QVERIFY(InstalacionPrueba::ejecutar(
        QStringLiteral("update SEL_TB_UXA_DETDJ set SEDD_FOLIO=50, SEDD_DIA=5 where SEDD_ID=1")));
    QVERIFY(InsertarRenglon(Nro, 2, 20, 0, QStringLiteral("E"), QStringLiteral("S"), QVariant()));
    frmDJ_detalle *ventana = e.agregar();
    Completar(ventana, nro, folio, dia);
    Control<QComboBox>(ventana, "cboDET_Estado")->setCurrentIndex(estado);
    // An answer is queued only for rows that expect a duplication question.
    if (respuesta != QMessageBox::NoButton)
        e.programa.dialogos.responder(QMessageBox::StandardButton(respuesta));
    // A "PASO" deed without a file is stored when the user leaves the file for later.
    if (guardado == QLatin1String("P"))
        e.programa.dialogos.responder(QMessageBox::Yes);
    Aceptar(ventana);

    // Every queued answer must have been used, which proves each expected question was actually
    // asked.
    QVERIFY(e.programa.dialogos.sinRespuestasPendientes());
    if (!titulo.isEmpty())
        QCOMPARE(e.programa.dialogos.mensajes.first().titulo, titulo);
    else
        QVERIFY(e.programa.dialogos.mensajes.size() <= 1);
    // Two deeds are already stored, so a stored new deed makes three and a refused one leaves two.
    QCOMPARE(
        Contar(QStringLiteral("select count(*) from SEL_TB_UXA_DETDJ where SEDJ_NRO=?"), { Nro }),
        guardado.isEmpty() ? 2 : 3);
    if (!guardado.isEmpty())
        QCOMPARE(EstadoDelRenglon(3), guardado);
    else
        QVERIFY(ventana->TextoRenglonDJ().isEmpty());
}

// Each row sets whether the chosen file exists, the declaration that already stored it on deed 8
// (empty for none) and the message expected on accept.
void tst_frmDJ_detalle::testimonio_data()
{
    QTest::addColumn<bool>("existe");
    QTest::addColumn<QString>("otraDJ");
    QTest::addColumn<QString>("mensaje");

    QTest::newRow("archivo inexistente") << false << ""
                                         << "El archivo del testimonio no existe. "
                                            "\r\nVerifique que el nombre de archivo sea "
                                            "correcto.";
    // The file is already on deed 8 of this same declaration, so the new deed is refused with a
    // note naming that deed.
    QTest::newRow("ya usado en la DJ") << true << Nro
                                       << "Atención: El archivo ya fue asociado a la escritura "
                                          "Nº 8 del dia 3";
    // The same file stored under another declaration raises no message.
    QTest::newRow("usado en otra DJ") << true << OtraNro << "";
    QTest::newRow("sin usar") << true << ""
                              << "";
}

void tst_frmDJ_detalle::testimonio()
{
    QFETCH(bool, existe);
    QFETCH(QString, otraDJ);
    QFETCH(QString, mensaje);

    Escritorio e;
    const QString ruta = existe ? e.archivo(QStringLiteral("testimonio 8.pdf"))
                                : e.programa.instalacion.archivo(QStringLiteral("no existe.pdf"));
    // Deed 1 of the chosen declaration stores the path as its testimony.
    if (!otraDJ.isEmpty())
        QVERIFY(InsertarRenglon(otraDJ, 1, 8, 0, QStringLiteral("P"), QStringLiteral("S"), ruta));
    frmDJ_detalle *ventana = e.agregar();
    // After deed 8 (folio 80, day 3): no overlap.
    Completar(ventana, QStringLiteral("9"), QStringLiteral("90"), 4);
    // The path is queued as the answer of the next file dialog, which "cmdExaminar" opens.
    e.programa.dialogos.elegirArchivo(ruta);
    Control<QPushButton>(ventana, "cmdExaminar")->click();
    const Dialogos::DialogoArchivo dialogo = e.programa.dialogos.dialogosArchivo.constLast();
    // The dialog offers Word, RTF and PDF, with PDF preselected.
    QCOMPARE(dialogo.filtro,
        QStringLiteral("Documentos de Word (*.doc);;Archivos de texto enriquecido (*.rtf);;"
                       "Archivos PDF (*.pdf)"));
    QCOMPARE(dialogo.filtroElegido, QStringLiteral("Archivos PDF (*.pdf)"));
    QCOMPARE(Control<QLineEdit>(ventana, "txtTestimonio")->text(), ruta);
    Aceptar(ventana);

    // Counts only Nro's deeds that store this exact path.
    const int guardados
        = Contar(QStringLiteral("select count(*) from SEL_TB_UXA_DETDJ where SEDJ_NRO=? and"
                                " SEDD_FNAME_TESTIMONIO=?"),
            { Nro, ruta });
    if (mensaje.isEmpty()) {
        QVERIFY(e.programa.dialogos.mensajes.isEmpty());
        // The new deed adds one row to any deed of Nro that already held the path.
        QCOMPARE(guardados, otraDJ == Nro ? 2 : 1);
    } else {
        QCOMPARE(e.programa.dialogos.textos(), QStringList { mensaje });
        // A refused deed adds nothing: only an existing row of Nro counts, and the window still
        // has no stored deed number.
        QCOMPARE(guardados, otraDJ == Nro ? 1 : 0);
        QVERIFY(ventana->TextoRenglonDJ().isEmpty());
    }
    if (otraDJ == Nro)
        QCOMPARE(e.programa.dialogos.ultimo().titulo, QStringLiteral("Testimonio"));
}

// A stored testimony path is the file's own name, apostrophes in a row included: the deed
// opens with it and saves again without a complaint.
void tst_frmDJ_detalle::testimonioComoSeEscribio_data()
{
    QTest::addColumn<QString>("nombre");
    // A single apostrophe.
    QTest::newRow("un apóstrofo") << "o'hara.pdf";
    // Two apostrophes in a row.
    QTest::newRow("dos apóstrofos seguidos") << "o''hara.pdf";
}

void tst_frmDJ_detalle::testimonioComoSeEscribio()
{
    QFETCH(QString, nombre);
    Escritorio e;
    const QString ruta = e.archivo(nombre);
    // The path is stored exactly as the file was named.
    QVERIFY(InsertarRenglon(Nro, 1, 8, 0, QStringLiteral("P"), QStringLiteral("S"), ruta));
    frmDJ_detalle *ventana = e.modificar(1);
    QCOMPARE(Control<QLineEdit>(ventana, "txtTestimonio")->text(), ruta);
    Aceptar(ventana);
    // Saving again raises no message and leaves the stored path unchanged.
    QCOMPARE(e.programa.dialogos.textos(), QStringList());
    QCOMPARE(Fila(QStringLiteral("select SEDD_FNAME_TESTIMONIO from SEL_TB_UXA_DETDJ"
                                 " where SEDJ_NRO=? and SEDD_ID=1"),
                 { Nro })
                 .value(0)
                 .toString(),
        ruta);
}

// Each row gives a typed remark and the value expected in the database, with a null QVariant
// meaning NULL.
void tst_frmDJ_detalle::observaciones_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QVariant>("guardado");

    QTest::newRow("con apostrofo")
        << "Calle O'Higgins" << QVariant(QStringLiteral("Calle O'Higgins"));
    QTest::newRow("vacia") << "" << QVariant();
}

void tst_frmDJ_detalle::observaciones()
{
    QFETCH(QString, texto);
    QFETCH(QVariant, guardado);

    Escritorio e;
    const QString ruta = e.archivo(QStringLiteral("t.pdf"));
    QVERIFY(InsertarRenglon(Nro, 1, 8, 0, QStringLiteral("P"), QStringLiteral("S"), ruta));
    // The stored deed starts with the remark "OBS RENGLON".
    frmDJ_detalle *ventana = e.modificar(1);
    QCOMPARE(ventana->windowTitle(), QStringLiteral("Modificar instrumento"));
    QCOMPARE(Control<QLineEdit>(ventana, "txtObs")->text(), QStringLiteral("OBS RENGLON"));
    // Spaces are added on both sides, so the check also proves the stored remark is trimmed. An
    // all-blank remark on a stored deed becomes NULL.
    Control<QLineEdit>(ventana, "txtObs")->setText(QLatin1Char(' ') + texto + QLatin1Char(' '));
    Aceptar(ventana);
    QVERIFY(e.programa.dialogos.mensajes.isEmpty());

    const QVariant obs = Fila(QStringLiteral("select SEDD_OBSERVACIONES from SEL_TB_UXA_DETDJ"
                                             " where SEDJ_NRO=? and SEDD_ID=1"),
        { Nro })
                             .value(0);
    // Comparing nullness as well as the text tells NULL apart from an empty string.
    QCOMPARE(obs.isNull(), guardado.isNull());
    QCOMPARE(obs.toString(), guardado.toString());
    // Opened again, it shows what the user typed.
    AccionDe(ventana, "tlbDetalle", "editar")->trigger();
    QCOMPARE(Control<QLineEdit>(ventana, "txtObs")->text(), texto);

    // A new row keeps an empty remark as an empty text.
    if (texto.isEmpty()) {
        e.programa.dialogos.responder(QMessageBox::Yes);
        Ventanas::Cerrar(ventana);
        QApplication::processEvents();
        // Clears the recorded messages, so later checks see only what the new deed raises.
        e.programa.dialogos.limpiar();
        ventana = e.agregar();
        Completar(ventana, QStringLiteral("9"), QStringLiteral("60"), 4);
        // Answers the missing-file question, because the new deed has no testimony.
        e.programa.dialogos.responder(QMessageBox::Yes);
        Aceptar(ventana);
        const QVariant nueva
            = Fila(QStringLiteral("select SEDD_OBSERVACIONES from"
                                  " SEL_TB_UXA_DETDJ where SEDJ_NRO=? and SEDD_ID=2"),
                { Nro })
                  .value(0);
        QVERIFY(!nueva.isNull());
        QCOMPARE(nueva.toString(), QString());
    }
}

// Removing an operation must lower the grid total, the deed's stored total and the declaration's
// total by the same amount.
void tst_frmDJ_detalle::quitarOperacion()
{
    // The header starts at 180, while this deed's operations add up to 100 + 50 = 150.
    Escritorio e(180);
    QVERIFY(InsertarRenglon(Nro, 1, 8, 150, QStringLiteral("P"), QStringLiteral("S"), QVariant()));
    QVERIFY(InsertarOperacion(Nro, 1, 1, 100));
    QVERIFY(InsertarOperacion(Nro, 1, 2, 50));
    frmDJ_detalle *ventana = e.modificar(1);
    auto *grilla = Control<QTableWidget>(ventana, "flxOp");
    // The amount column shows each amount with two decimals in the local number format.
    QCOMPARE(Columna(grilla, 4), QStringList({ EnLocal("100.00"), EnLocal("50.00") }));
    QCOMPARE(ventana->TotalImpuesto(), 150.0);

    // Selects the second operation, the one of 50.
    grilla->setCurrentCell(1, 0);
    e.programa.dialogos.responder(QMessageBox::Yes);
    AccionDe(ventana, "tlbOp", "quitar")->trigger();
    QCOMPARE(e.programa.dialogos.ultimo().titulo, QStringLiteral("Borrar operación"));
    QCOMPARE(Columna(grilla, 0), QStringList({ "1" }));
    // 150 - 50 = 100 for the deed, and 180 - 50 = 130 for the declaration.
    QCOMPARE(ventana->TotalImpuesto(), 100.0);
    QCOMPARE(TotalRenglon(1), 100.0);
    QCOMPARE(TotalDJ(), 130.0);
}

// Pairs each combo index that annuls a deed with the state letter it must store.
void tst_frmDJ_detalle::anular_data()
{
    QTest::addColumn<int>("estado");
    QTest::addColumn<QString>("codigo");

    QTest::newRow("ANULADA/ERROSE") << 1 << "E";
    QTest::newRow("ANULADA/NO PASO") << 2 << "N";
}

void tst_frmDJ_detalle::anular()
{
    QFETCH(int, estado);
    QFETCH(QString, codigo);

    // The declaration's total: this deed's 150 and another deed's 30.
    Escritorio e(180);
    QVERIFY(InsertarRenglon(Nro, 1, 8, 150, QStringLiteral("P"), QStringLiteral("S"), QVariant()));
    QVERIFY(InsertarOperacion(Nro, 1, 1, 100));
    QVERIFY(InsertarOperacion(Nro, 1, 2, 50));
    QVERIFY(InsertarParte(Nro, 1, 1, QStringLiteral("80"), 20222222223LL, false));
    QVERIFY(InstalacionPrueba::ejecutar(
        QStringLiteral("insert into SEL_TB_UXA_INS_ROLES values (?, 1, 1, 1, NULL, 'ROL')"),
        { Nro }));
    QVERIFY(InstalacionPrueba::ejecutar(
        QStringLiteral(
            "insert into SEL_TB_UXA_INS_VC values (?, 1, 2, 1, 1000, 21, 'PES', 1, 1000)"),
        { Nro }));
    QVERIFY(InsertarInmueble(1, 1, 1));
    QVERIFY(InsertarRenglon(Nro, 2, 9, 30, QStringLiteral("P"), QStringLiteral("S"), QVariant()));
    // Deed 2 keeps one operation of 30, which must survive the annulment of deed 1.
    QVERIFY(InsertarOperacion(Nro, 2, 1, 30));

    frmDJ_detalle *ventana = e.modificar(1);
    QCOMPARE(Control<QTableWidget>(ventana, "flxPartes")->rowCount(), 1);
    Control<QComboBox>(ventana, "cboDET_Estado")->setCurrentIndex(estado);
    Aceptar(ventana);

    QVERIFY(e.programa.dialogos.mensajes.isEmpty());
    QCOMPARE(EstadoDelRenglon(1), codigo);
    // Annulling clears deed 1's content and its total, and the header drops from 180 to the 30 of
    // deed 2.
    QCOMPARE(Contenido(Nro, 1), 0);
    QCOMPARE(TotalRenglon(1), 0.0);
    QCOMPARE(TotalDJ(), 30.0);
    // The other deed keeps everything.
    QCOMPARE(Contenido(Nro, 2), 1);
    // The grids are emptied and their frames disabled, while "salir" stays available.
    for (const char *grilla : { "flxOp", "flxPartes", "flxInm" })
        QCOMPARE(Control<QTableWidget>(ventana, grilla)->rowCount(), 0);
    for (const char *marco : { "fraPartes", "fraInmuebles", "fraOperaciones" })
        QVERIFY(!Control<QWidget>(ventana, marco)->isEnabled());
    QVERIFY(Accion(ventana, "salir")->isEnabled());
    // The declaration editor follows.
    QCOMPARE(Control<ctlNumero>(e.editor, "nroTotalRetenido")->Value(), 30.0);
}

// A failure in the middle of an annulment must leave the row, the content and the totals exactly
// as they were stored.
void tst_frmDJ_detalle::anularConFallaNoGuardaNada()
{
    Escritorio e(150);
    QVERIFY(InsertarRenglon(Nro, 1, 8, 150, QStringLiteral("P"), QStringLiteral("S"), QVariant()));
    QVERIFY(InsertarOperacion(Nro, 1, 1, 100));
    QVERIFY(InsertarOperacion(Nro, 1, 2, 50));
    QVERIFY(InsertarParte(Nro, 1, 1, QStringLiteral("80"), 20222222223LL, false));
    // The property has no operation. Its deletion is the one the trigger makes fail.
    QVERIFY(InsertarInmueble(1, 1, QVariant()));
    // The last of the deletions fails, after the row and the operations were changed.
    QVERIFY(InstalacionPrueba::ejecutar(
        QStringLiteral("create trigger falla before delete on SEL_TB_UXA_INS_INMUEBLES"
                       " begin select raise(abort, 'disco lleno'); end")));

    frmDJ_detalle *ventana = e.modificar(1);
    Control<QComboBox>(ventana, "cboDET_Estado")->setCurrentIndex(2);
    Aceptar(ventana);

    QVERIFY(!e.programa.dialogos.mensajes.isEmpty());
    // The failure is reported to the user, and the stored state, the operations, the parties and
    // both totals are unchanged.
    QVERIFY(
        e.programa.dialogos.textos().contains(QStringLiteral("No se pudo modificar el renglón")));
    QCOMPARE(EstadoDelRenglon(1), QStringLiteral("P"));
    QCOMPARE(Contar(QStringLiteral("select count(*) from SEL_TB_UXA_INS_OPERACIONES where"
                                   " SEDJ_NRO=?"),
                 { Nro }),
        2);
    QCOMPARE(Contar(QStringLiteral("select count(*) from SEL_TB_UXA_INS_PARTES where SEDJ_NRO=?"),
                 { Nro }),
        1);
    QCOMPARE(TotalRenglon(1), 150.0);
    QCOMPARE(TotalDJ(), 150.0);
    // The window shows what is stored and stays in edit mode.
    QCOMPARE(Control<QTableWidget>(ventana, "flxOp")->rowCount(), 2);
    QCOMPARE(ventana->TotalImpuesto(), 150.0);
    QVERIFY(Accion(ventana, "aceptar")->isEnabled());
    // Removes the trigger before the test ends.
    QVERIFY(InstalacionPrueba::ejecutar(QStringLiteral("drop trigger falla")));
}

// Runs the test once answering Yes and once answering No to the question about marking a deed not
// reached.
void tst_frmDJ_detalle::noAlcanzado_data()
{
    QTest::addColumn<bool>("si");
    QTest::newRow("si") << true;
    QTest::newRow("no") << false;
}

void tst_frmDJ_detalle::noAlcanzado()
{
    QFETCH(bool, si);

    Escritorio e;
    QVERIFY(InsertarRenglon(Nro, 1, 8, 0, QStringLiteral("P"), QStringLiteral("S"), QVariant()));
    QVERIFY(InsertarParte(Nro, 1, 1, QStringLiteral("80"), 20222222223LL, false));
    // The deed holds one party, which marking it not reached must remove.
    frmDJ_detalle *ventana = e.modificar(1);
    e.programa.dialogos.responder(si ? QMessageBox::Yes : QMessageBox::No);
    auto *alcance = Control<QComboBox>(ventana, "cboAlcanzado");
    // Choosing index 1 asks the question at once, before the deed is stored.
    Elegir(alcance, 1);

    QCOMPARE(e.programa.dialogos.ultimo().titulo,
        QStringLiteral("Modificar instrumento - Escritura No Alcanzada"));
    // Yes clears the content and keeps index 1, showing the reason combo. No keeps the party and
    // sets the combo back to index 0.
    QCOMPARE(Contenido(Nro, 1), si ? 0 : 1);
    QCOMPARE(alcance->currentIndex(), si ? 1 : 0);
    QCOMPARE(Control<QComboBox>(ventana, "cboDesc_NoAlcanzado")->isHidden(), !si);
    // Until it is stored again, the deed's content cannot be touched.
    QVERIFY(!Control<QWidget>(ventana, "fraPartes")->isEnabled());
    if (!si)
        return;

    // A reason that asks for no file lets the deed be stored without one.
    auto *motivo = Control<QComboBox>(ventana, "cboDesc_NoAlcanzado");
    QCOMPARE(motivo->currentIndex(), -1);
    // The reason is chosen by its text. It stores SNAD_ID 1, leaves the free-text description NULL
    // and needs no testimony file.
    Elegir(motivo, motivo->findText(QStringLiteral("Acto no gravado por la ley de sellos")));
    Aceptar(ventana);
    const QSqlRecord r = Fila(
        QStringLiteral("select * from SEL_TB_UXA_DETDJ where SEDJ_NRO=? and SEDD_ID=1"), { Nro });
    QCOMPARE(r.value("SEDD_ALCANZADO").toString(), QStringLiteral("N"));
    QCOMPARE(r.value("SNAD_ID").toInt(), 1);
    QVERIFY(r.value("SNAD_DESC_OTRO").isNull());
}

// Another program holds the file while the user marks a deed with content "No alcanzada": the
// clearing cannot be done, and the user is told so once, not once per statement that tried.
void tst_frmDJ_detalle::noAlcanzadoConLaBaseOcupadaAvisaUnaVez()
{
    Escritorio e;
    QVERIFY(InsertarRenglon(Nro, 1, 8, 0, QStringLiteral("P"), QStringLiteral("S"), QVariant()));
    QVERIFY(InsertarOperacion(Nro, 1, 1, 10.0));
    QVERIFY(InsertarParte(Nro, 1, 1, QStringLiteral("80"), 20222222223LL, false));
    QVERIFY(InsertarInmueble(1, 1, 1));
    frmDJ_detalle *ventana = e.modificar(1);
    QVERIFY(ventana);

    // The wait is set before the other connection locks the file, so the statements run while the
    // lock is held.
    ErroresBD::EsperarSiOcupada(InstalacionPrueba::bd(), 100);
    OtraConexion otroPrograma(e.programa.instalacion.rutaBD());
    // The lock is taken after the deed window has loaded and is released only once the question
    // has been answered.
    QVERIFY(otroPrograma.bloquear());
    e.programa.dialogos.responder(QMessageBox::Yes);
    auto *alcance = Control<QComboBox>(ventana, "cboAlcanzado");
    Elegir(alcance, 1);
    otroPrograma.soltar();

    const QStringList textos = e.programa.dialogos.textos();
    // Exactly two messages appear: the question, and one notice that the database is being used by
    // another program.
    QCOMPARE(textos.size(), 2);
    QVERIFY2(
        textos.at(1).contains(QStringLiteral("usada por otro programa")), qPrintable(textos.at(1)));
    // Nothing was cleared: the deed is still reached, with everything it held.
    QCOMPARE(alcance->currentIndex(), 0);
    // One operation, one party and one property are still stored, the combo is back at index 0 and
    // each grid still shows its row.
    QCOMPARE(Contenido(Nro, 1), 3);
    QCOMPARE(Control<QTableWidget>(ventana, "flxOp")->rowCount(), 1);
    QCOMPARE(Control<QTableWidget>(ventana, "flxPartes")->rowCount(), 1);
    QCOMPARE(Control<QTableWidget>(ventana, "flxInm")->rowCount(), 1);
}

// The grids must list rows with NULL amounts and rows whose referenced data is missing, and must
// show each party's document as expected.
void tst_frmDJ_detalle::grillas()
{
    Escritorio e;
    QVERIFY(InsertarRenglon(Nro, 1, 8, 0, QStringLiteral("P"), QStringLiteral("S"), QVariant()));
    // A NULL amount shows as an empty cell and adds nothing, so the total is only the 25.5 of the
    // second operation.
    QVERIFY(InsertarOperacion(Nro, 1, 1, QVariant(QMetaType::fromType<double>())));
    // Rows whose reference rows are missing are listed all the same, so they can be removed.
    QVERIFY(InsertarOperacion(Nro, 1, 2, 25.5, 9999001));
    QVERIFY(InsertarParte(Nro, 1, 1, QStringLiteral("80"), 20222222223LL, true));
    QVERIFY(InsertarParte(Nro, 1, 2, QStringLiteral("80"), 20222222223LL, false, "E"));
    QVERIFY(InsertarParte(Nro, 1, 3, QStringLiteral("96"), QVariant(), false, "E"));
    QVERIFY(InsertarParte(Nro, 1, 4, QStringLiteral("999"), QVariant(), false));
    frmDJ_detalle *ventana = e.modificar(1);

    auto *op = Control<QTableWidget>(ventana, "flxOp");
    QCOMPARE(Columna(op, 1), QStringList({ "5", "1" }));
    QCOMPARE(Columna(op, 2), QStringList({ "PODERES GENERALES", "" }));
    QCOMPARE(Columna(op, 4), QStringList({ "", EnLocal("25.50") }));
    QCOMPARE(ventana->TotalImpuesto(), 25.5);

    auto *partes = Control<QTableWidget>(ventana, "flxPartes");
    QCOMPARE(Columna(partes, 0), QStringList({ "1", "2", "3", "4" }));
    // A CUIT in process shows "En trámite". A party with a CUIT shows the CUIT, and a party
    // without one shows its document number.
    QCOMPARE(Columna(partes, 2), QStringList({ "En trámite", "20222222223", "DOC1", "DOC1" }));
    QCOMPARE(
        Columna(partes, 4), QStringList({ "Argentina", "Argentina", "Extranjero", "Argentina" }));

    // The operation of the missing subconcept can be removed.
    op->setCurrentCell(1, 0);
    e.programa.dialogos.responder(QMessageBox::Yes);
    AccionDe(ventana, "tlbOp", "quitar")->trigger();
    QCOMPARE(Columna(op, 0), QStringList({ "1" }));
}

// Each row sets the stored deed and what the closing question must say is missing. An empty falta
// means the deed closes without asking.
void tst_frmDJ_detalle::cierre_data()
{
    QTest::addColumn<QString>("estado");
    QTest::addColumn<QString>("alcanzado");
    QTest::addColumn<int>("subconcepto");
    QTest::addColumn<bool>("conArchivo");
    QTest::addColumn<QString>("falta");

    // A subconcepto of 0 means no operation is inserted.
    QTest::newRow("sin operacion ni archivo") << "P"
                                              << "S" << 0 << false
                                              << "la operacion del instrumento y el archivo del "
                                                 "testimonio";
    QTest::newRow("sin operacion, con archivo")
        << "P"
        << "S" << 0 << true << "la operacion del instrumento";
    QTest::newRow("falta el archivo requerido")
        << "P"
        << "S" << ConTestimonio << false << "el archivo del testimonio";
    QTest::newRow("archivo no requerido") << "P"
                                          << "S" << SinTestimonio << false << "";
    // An annulled deed or one not reached closes without asking, even with no operation or file.
    QTest::newRow("anulada") << "E"
                             << "S" << 0 << false << "";
    QTest::newRow("no alcanzada") << "P"
                                  << "N" << 0 << false << "";
}

void tst_frmDJ_detalle::cierre()
{
    QFETCH(QString, estado);
    QFETCH(QString, alcanzado);
    QFETCH(int, subconcepto);
    QFETCH(bool, conArchivo);
    QFETCH(QString, falta);

    Escritorio e;
    const QVariant archivo = conArchivo ? QVariant(e.archivo(QStringLiteral("t.pdf"))) : QVariant();
    QVERIFY(InsertarRenglon(Nro, 1, 8, 0, estado, alcanzado, archivo));
    // An operation is inserted only when the row names a subconcept.
    if (subconcepto)
        QVERIFY(InsertarOperacion(Nro, 1, 1, 10, subconcepto));
    frmDJ_detalle *ventana = e.modificar(1);

    if (falta.isEmpty()) {
        // Descargar returns true when the window may close, and here it raises no message.
        QVERIFY(ventana->Descargar());
        QVERIFY(e.programa.dialogos.mensajes.isEmpty());
        return;
    }
    // No keeps the window open, and the declaration waiting.
    e.programa.dialogos.responder(QMessageBox::No);
    // Answering No makes Descargar return false. The deed stays open and the declaration editor
    // stays disabled.
    QVERIFY(!ventana->Descargar());
    QCOMPARE(e.programa.dialogos.ultimo().texto,
        QStringLiteral("La escritura está incompleta, falta ingresar ") + falta
            + QStringLiteral("\r\n¿Desea completarla mas tarde?"));
    QCOMPARE(e.programa.dialogos.ultimo().titulo, QStringLiteral("Escritura incompleta"));
    QVERIFY(Ventanas::Abierta<frmDJ_detalle>());
    QVERIFY(!e.editor->isEnabled());
}

// Cancelling a new deed stores nothing and leaves the typed header locked until "editar" unlocks
// it.
void tst_frmDJ_detalle::cancelarUnRenglonNuevo()
{
    Escritorio e;
    frmDJ_detalle *ventana = e.agregar();
    Completar(ventana, QStringLiteral("7"), QStringLiteral("30"), 2);
    AccionDe(ventana, "tlbDetalle", "cancelar")->trigger();
    // Nothing is stored; what was typed stays, locked until "editar".
    QCOMPARE(Contar(QStringLiteral("select count(*) from SEL_TB_UXA_DETDJ")), 0);
    QCOMPARE(Control<QLineEdit>(ventana, "txtNroEscritura")->text(), QStringLiteral("7"));
    QVERIFY(!Control<QWidget>(ventana, "fraCab")->isEnabled());
    AccionDe(ventana, "tlbDetalle", "editar")->trigger();
    QVERIFY(Control<QWidget>(ventana, "fraCab")->isEnabled());
    QCOMPARE(Control<QLineEdit>(ventana, "txtFolio")->text(), QStringLiteral("30"));
}

// Asking for a certificate of a deed without parties is refused and sends the user back to the
// first tab.
void tst_frmDJ_detalle::comprobanteSinPartes()
{
    Escritorio e;
    QVERIFY(InsertarRenglon(Nro, 1, 8, 10, QStringLiteral("P"), QStringLiteral("S"), QVariant()));
    QVERIFY(InsertarOperacion(Nro, 1, 1, 10));
    frmDJ_detalle *ventana = e.modificar(1);
    // Cancel leaves edit mode, which is what enables "recibo".
    AccionDe(ventana, "tlbDetalle", "cancelar")->trigger();
    auto *solapas = Control<QTabWidget>(ventana, "SSTab1");
    solapas->setCurrentIndex(1);
    QVERIFY(Accion(ventana, "recibo")->isEnabled());
    Accion(ventana, "recibo")->trigger();
    QCOMPARE(e.programa.dialogos.ultimo().texto,
        QStringLiteral("Escritura incompleta: No se puede emitir el comprobante de retención.\r\n"
                       "Ingrese las partes intervinientes de la escritura"));
    QCOMPARE(
        e.programa.dialogos.ultimo().titulo, QStringLiteral("Emitir comprobante de retención"));
    // After the message, the window switches from tab 1 to tab 0.
    QCOMPARE(solapas->currentIndex(), 0);
}

// Each issue of the certificate adds a certificate row, and every earlier row of the deed is
// marked void.
void tst_frmDJ_detalle::comprobante()
{
    // A complete deed: "recibo" issues its certificate, voids the earlier one and shows it.
    Escritorio e;
    // Fixes today's date, so the numbers and dates of the certificates do not depend on the
    // machine's clock.
    Reloj::FijarHoy(QDate(2008, 3, 10));
    QVERIFY(InsertarRenglon(Nro, 1, 8, 10, QStringLiteral("P"), QStringLiteral("S"), QVariant()));
    QVERIFY(InsertarOperacion(Nro, 1, 1, 10));
    QVERIFY(InsertarParte(Nro, 1, 1, QStringLiteral("80"), 20222222223LL, false));
    frmDJ_detalle *ventana = e.modificar(1);
    AccionDe(ventana, "tlbDetalle", "cancelar")->trigger();
    // Issues the certificate twice. Each time a visible report window must open, and it is closed
    // before the next issue.
    for (int vez = 0; vez < 2; ++vez) {
        Accion(ventana, "recibo")->trigger();
        frmReportes *visor = Ventanas::Abierta<frmReportes>();
        QVERIFY(visor && visor->isVisible() && visor->Reporte());
        QVERIFY(Ventanas::Cerrar(visor));
    }
    // An invalid date stops the fixed date, so the clock no longer uses 2008-03-10.
    Reloj::FijarHoy(QDate());

    QCOMPARE(e.programa.dialogos.textos(), QStringList());
    QSqlQuery filas(InstalacionPrueba::bd());
    QVERIFY(filas.exec(QStringLiteral("select SCRT_NRO, SCRT_ANULADO, SCRT_MONTO_RETENIDO,"
                                      " SCRT_UXA_NOMBRE from SEL_TB_UXA_COMP_RET"
                                      " where SEDJ_NRO = '%1' and SEDD_ID = 1 order by SCRT_NRO")
                           .arg(Nro)));
    QStringList vistos;
    while (filas.next())
        vistos << filas.value(0).toString() + " " + filas.value(1).toString() + " "
                + QString::number(filas.value(2).toDouble()) + " " + filas.value(3).toString();
    // The first certificate is void ('S'), the second is current ('N'), and both carry the deed's
    // 10 and the agent's name.
    QCOMPARE(vistos,
        QStringList({ "02-20123-2008-00001 S 10 " + e.editor->TextoAgente(),
            "02-20123-2008-00002 N 10 " + e.editor->TextoAgente() }));
    QVERIFY(!e.editor->TextoAgente().isEmpty());
}

// Creates the application that the widgets need and runs every test slot of the class.
QTEST_MAIN(tst_frmDJ_detalle)
#include "tst_frmDJ_detalle.moc"
