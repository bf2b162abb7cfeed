// The deed editor's parties and real-estate tabs: their buttons open the party and
// real-estate editors on the deed, which keep the deed editor disabled while open; what they
// store shows in its grids when it is active again.

#include "ProgramaDJ.h"
#include "ctlNumero.h"
#include "frmDJ_detalle.h"
#include "frmDJ_detalle_parte.h"
#include "frmDJ_editar_inmueble.h"

#include <QHeaderView>
#include <QRadioButton>
#include <QTableWidget>

using namespace DeclaracionPrueba;

namespace {

// Declaration number that every test here stores the header and row under and opens the editors
// on; the party editor is expected to show it back.
const QString Nro = QStringLiteral("20123456786080200");

// A stored deed of a declaration, open in the deed editor as the declaration editor opens it.
struct DeedAbierta {
    // Declared before escritura, so the program and its dialog answerer exist before the
    // constructor body opens any editor; members are destroyed only after the destructor body, so
    // it still answers the prompts raised while the loop closes windows.
    ProgramaDJ programa;
    // Null until the constructor finds the deed editor open after Abrir.
    frmDJ_detalle *escritura = nullptr;

    // The main window as the user has it: maximized, or on a screen of the given size.
    explicit DeedAbierta(const QSize &pantalla = QSize())
    {
        programa.principal.show();
        // A default QSize is invalid, so without a size the main window stays as shown; after a
        // resize, events are processed so the new geometry applies before any editor opens inside
        // it.
        if (pantalla.isValid()) {
            programa.principal.resize(pantalla);
            QApplication::processEvents();
        }
        // Agent, header and the single row 1 are stored before the declaration editor is asked to
        // modify Nro, and that request must succeed.
        QVERIFY(InsertarAgente(1, QStringLiteral("ESCRIBANIA")));
        QVERIFY(InsertarCabecera(Nro, 1, 2008, 2, 0));
        QVERIFY(InsertarRenglon(Nro, 1, 8, 0));
        auto *declaracion = Ventanas::Instancia<frmDJ_editar>();
        QVERIFY(declaracion->Operacion(frmDJ_editar::Modificar, Nro));
        Ventanas::Mostrar(declaracion);
        // Row 1 is the one inserted just above; events are then processed so the deed editor is
        // open before it is looked up.
        frmDJ_detalle::Abrir(declaracion, frmDJ_detalle::Modificar, Nro, 1);
        QApplication::processEvents();
        escritura = Ventanas::Abierta<frmDJ_detalle>();
        QVERIFY(escritura);
    }

    ~DeedAbierta()
    {
        // Closes innermost first: the party and real-estate editors before the deed editor, and
        // the deed editor before the declaration editor; windows not found are skipped.
        for (QWidget *ventana : { static_cast<QWidget *>(Ventanas::Abierta<frmDJ_detalle_parte>()),
                 static_cast<QWidget *>(Ventanas::Abierta<frmDJ_editar_inmueble>()),
                 static_cast<QWidget *>(Ventanas::Abierta<frmDJ_detalle>()),
                 static_cast<QWidget *>(Ventanas::Abierta<frmDJ_editar>()) }) {
            if (ventana) {
                // The deed without an operation asks before it closes.
                programa.dialogos.responder(QMessageBox::Yes);
                // The answer is queued before Cerrar because the prompt comes up during the close
                // itself.
                Ventanas::Cerrar(ventana);
                QApplication::processEvents();
            }
        }
    }
};

// Picks the item whose text matches through the index overload; findText gives -1 when no item has
// that text.
void Elegir(QComboBox *combo, const QString &texto)
{
    Elegir(combo, combo->findText(texto));
}

// processEvents does not run deletions posted with deleteLater at the current loop level, so they
// are flushed here, letting the lookups that follow see the closed editor gone.
void Aceptar(QWidget *editor)
{
    Accion(editor, "aceptar")->trigger();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// One entry per row, top to bottom; a cell with no item gives an empty string, so the list length
// always equals the row count.
QStringList Columna(QWidget *ventana, const char *grilla, int columna)
{
    auto *tabla = Control<QTableWidget>(ventana, grilla);
    QStringList textos;
    for (int fila = 0; fila < tabla->rowCount(); ++fila)
        textos << (tabla->item(fila, columna) ? tabla->item(fila, columna)->text() : QString());
    return textos;
}

} // namespace

class tst_partesDeEscritura : public QObject
{
    Q_OBJECT

private slots:
    void agregarYEditarParte();
    void agregarInmueble();
    void variasFilasALaVista();
};

void tst_partesDeEscritura::agregarYEditarParte()
{
    DeedAbierta d;
    AccionDe(d.escritura, "tlbPartes", "agregar")->trigger();
    QApplication::processEvents();
    auto *parte = Ventanas::Abierta<frmDJ_detalle_parte>();
    QVERIFY(parte);
    QCOMPARE(parte->windowTitle(), QStringLiteral("Alta de parte"));
    QCOMPARE(parte->txtDJ_nro(), Nro);
    QCOMPARE(parte->txtRenglonDJ(), QStringLiteral("1"));
    QVERIFY(!d.escritura->isEnabled());

    Control<QRadioButton>(parte, "optArgentina")->click();
    Elegir(Control<QComboBox>(parte, "cboTipoSociedad"), "UNIPERSONAL");
    Control<QLineEdit>(parte, "nroDoc")->setText("20123456786");
    Elegir(Control<QComboBox>(parte, "cboTipoDoc"), "CUIT");
    // Typed in lower case; the grid check below expects the name in upper case.
    QTest::keyClicks(Control<QLineEdit>(parte, "txtRazonSocial"), "perez juan");
    Aceptar(parte);

    QCOMPARE(d.programa.dialogos.textos(), QStringList());
    QVERIFY(!Ventanas::Abierta<frmDJ_detalle_parte>());
    QVERIFY(d.escritura->isEnabled());
    // Column 3 of the parties grid holds the name and column 2 the document number.
    QCOMPARE(Columna(d.escritura, "flxPartes", 3), QStringList { "PEREZ JUAN" });
    QCOMPARE(Columna(d.escritura, "flxPartes", 2), QStringList { "20123456786" });

    // "editar" opens the party of the current row.
    Control<QTableWidget>(d.escritura, "flxPartes")->setCurrentCell(0, 0);
    AccionDe(d.escritura, "tlbPartes", "editar")->trigger();
    QApplication::processEvents();
    parte = Ventanas::Abierta<frmDJ_detalle_parte>();
    QVERIFY(parte);
    // The editor switches to its modify title and loads the stored name, which is then replaced
    // and accepted.
    QCOMPARE(parte->windowTitle(), QStringLiteral("Modificar parte"));
    QCOMPARE(Control<QLineEdit>(parte, "txtRazonSocial")->text(), QStringLiteral("PEREZ JUAN"));
    Control<QLineEdit>(parte, "txtRazonSocial")->setText("PEREZ JUAN CARLOS");
    Aceptar(parte);
    QCOMPARE(Columna(d.escritura, "flxPartes", 3), QStringList { "PEREZ JUAN CARLOS" });
}

void tst_partesDeEscritura::agregarInmueble()
{
    DeedAbierta d;
    AccionDe(d.escritura, "tlbInm", "agregar")->trigger();
    QApplication::processEvents();
    auto *inmueble = Ventanas::Abierta<frmDJ_editar_inmueble>();
    QVERIFY(inmueble);
    QCOMPARE(inmueble->windowTitle(), QStringLiteral("Alta de inmueble"));
    QVERIFY(!d.escritura->isEnabled());

    QTest::keyClicks(Control<QLineEdit>(inmueble, "txtINM_partida"), "0012345");
    Control<ctlNumero>(inmueble, "nroValFiscal")->setValue(2500);
    Elegir(Control<QComboBox>(inmueble, "cboU_caracter"), "RURAL");
    Aceptar(inmueble);

    QCOMPARE(d.programa.dialogos.textos(), QStringList());
    QVERIFY(d.escritura->isEnabled());
    // Column 1 of the real-estate grid holds the partida and column 2 the chosen character.
    QCOMPARE(Columna(d.escritura, "flxInm", 1), QStringList { "0012345" });
    QCOMPARE(Columna(d.escritura, "flxInm", 2), QStringList { "RURAL" });
}

// On a 1366×768 screen (its taskbar takes 40 pixels) a deed's parties and real estate are read
// without scrolling: three of each show whole in their grids.
void tst_partesDeEscritura::variasFilasALaVista()
{
    // 728 is the 768-pixel height less the 40-pixel taskbar.
    DeedAbierta d(QSize(1366, 728));
    for (int id = 1; id <= 3; ++id) {
        // Three parties and three properties are written straight to the tables with ids 1 to 3;
        // document numbers come out as 30111220 + id, so 30111221 to 30111223.
        QVERIFY(InstalacionPrueba::ejecutar(
            "insert into SEL_TB_UXA_INS_PARTES (SPIN_ID, SEDJ_NRO, SEDD_ID, GTDC_ID, SPIN_NRODOC,"
            " SPIN_RSOCIAL, SPIN_NACIONALIDAD) values (?, ?, 1, '96', ?, ?, 'A')",
            { id, Nro, QString::number(30111220 + id), QStringLiteral("PARTE %1").arg(id) }));
        QVERIFY(InstalacionPrueba::ejecutar(
            "insert into SEL_TB_UXA_INS_INMUEBLES (SEDJ_NRO, SEDD_ID, SEII_ID, SEII_PARTIDA,"
            " SEII_VAL_FISCAL, GTUB_ID) values (?, 1, ?, 'P-1', 500, 1)",
            { Nro, id }));
    }
    // Rows written behind the editor's back only reach its grids through these reloads.
    d.escritura->CargarPartes();
    d.escritura->CargarInmuebles();
    QApplication::processEvents();
    for (const char *nombre : { "flxPartes", "flxInm" }) {
        auto *grilla = Control<QTableWidget>(d.escritura, nombre);
        QCOMPARE(grilla->rowCount(), 3);
        QVERIFY(grilla->isVisible());
        // Rectangle of the third row (index 2); it lies inside the viewport rectangle only if that
        // row shows in full, so all three rows can be read without scrolling.
        const QRect ultima = grilla->visualRect(grilla->model()->index(2, 0));
        QVERIFY2(grilla->viewport()->rect().contains(ultima),
            qPrintable(QStringLiteral("%1: %2 filas de %3 px en %4 px")
                           .arg(nombre)
                           .arg(grilla->rowCount())
                           .arg(grilla->verticalHeader()->defaultSectionSize())
                           .arg(grilla->viewport()->height())));
    }
}

QTEST_MAIN(tst_partesDeEscritura)
#include "tst_partesDeEscritura.moc"
