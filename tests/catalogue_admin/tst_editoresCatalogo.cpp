// The editors and pickers the subconcept editor opens: rate and module ranges with their
// codes by law and the overlap check, roles, the taxable-base type picker and the masks.

#include "Controles.h"
#include "OtraConexion.h"
#include "SubconceptoPrueba.h"
#include "ctlNumero.h"
#include "frmCrearMascara.h"
#include "frmEditarAlicuota.h"
#include "frmEditarModulo.h"
#include "frmEditarRol.h"
#include "frmTiposCalculoBI.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

using namespace SubconceptoPrueba;

namespace {

// The code a new row of law 4183 takes in a table, as the block stands.
qint32 SiguienteDeLaLey(const QString &tabla, const QString &clave)
{
    QSqlQuery consulta(InstalacionPrueba::bd());
    // Runs on InstalacionPrueba::bd(), the connection the tests also use to read saved rows back.
    // The table and key names are pasted into the SQL text, so callers pass only the fixed names
    // written in this file. The between clause keeps codes outside 4183000–4183999 out of the max.
    consulta.exec(QStringLiteral("select max(%1) from %2 where %1 between 4183000 and 4183999")
                      .arg(clave, tabla));
    // No row, or a null max because the block holds no code yet, gives 4183001 rather than
    // 4183000.
    if (!consulta.next() || consulta.value(0).isNull())
        return 4183001;
    // Otherwise it gives the code after the highest, kept inside the block by the modulo. A max of
    // 4183041 gives 4183000 + (41 + 1) % 1000 = 4183042. A max of 4183999 gives 4183000 + 1000 %
    // 1000 = 4183000.
    return 4183000 + (consulta.value(0).toInt() - 4183000 + 1) % 1000;
}

// Replaces the text of the named line edit the way typing would. The clear comes first so the new
// digits do not append to the old value. QTest::keyClicks then sends real key events, so the
// control's own key handling runs, which setText would bypass.
void Escribir(QWidget *ventana, const QString &caja, const QString &texto)
{
    auto *linea = Control<QLineEdit>(ventana, caja);
    linea->clear();
    QTest::keyClicks(linea, texto);
}

void Cerrar()
{
    // Destroys every object queued with deleteLater now, so a window closed a moment before is
    // really gone before the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool InsertarRango(const QString &tabla, qint32 id, double desde, double hasta)
{
    // Writes one range straight into the table, with no editor involved. A rate range always goes
    // to subconcept 4183050 with dividend 10 over divisor 1000, a rate of 0.01. A hasta of -1 is
    // the open upper bound the editors write when "Valor hasta" stays unticked.
    if (tabla == QLatin1String("SEL_TB_ALICUOTAS"))
        return Insertar(tabla,
            { { "SSUB_ID", 4183050 }, { "SALI_ID", id }, { "SALI_DESDEVALOR", desde },
                { "SALI_HASTAVALOR", hasta }, { "SALI_ALICUOTA", 0.01 }, { "SALI_DIVISOR", 1000.0 },
                { "SALI_DIVIDENDO", 10.0 } });
    // Any table name other than the rates table is written as a module range of subconcept 4183051
    // with 2 modules.
    return Insertar(tabla,
        { { "SSUB_ID", 4183051 }, { "SMOD_ID", id }, { "SMOD_DESDEVALOR", desde },
            { "SMOD_HASTAVALOR", hasta }, { "SMOD_MODULOS", 2.0 } });
}

// The taxable-base type picker as the user reaches it: the second tab, the taxable base
// ticked, the choose button.
frmTiposCalculoBI *AbrirSelectorDeTipos(QWidget *subconcepto)
{
    Control<QTabWidget>(subconcepto, "SSTab1")->setCurrentIndex(1);
    // click() toggles the box, so a box already ticked would be unticked here. Both callers open
    // the editor with frmEditarSubconceptoSellos::Nuevo.
    Caja(subconcepto, "chkBaseImponible")->click();
    Control<QPushButton>(subconcepto, "cmdElegirTCBI")->click();
    return Ventanas::Abierta<frmTiposCalculoBI>();
}

} // namespace

// Qt Test runs each private slot as a test in declaration order. A slot ending in _data fills the
// rows of the slot of the same name, which then runs once per row. cleanup() runs after each test
// function.
class tst_editoresCatalogo : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void alicuotaNueva();
    void solape_data();
    void solape();
    void alicuotaNula();
    void alicuotaModificada();
    void moduloNuevo();
    void editoresCentrados_data();
    void editoresCentrados();
    void bloqueDeLaLeyLleno();
    void rolNuevoYEditado();
    void validacionDelRol_data();
    void validacionDelRol();
    void tipoDeBaseImponible();
    void selectorDeTiposNoRetieneLaBase();
    void mascara_data();
    void mascara();
};

void tst_editoresCatalogo::cleanup()
{
    // Closes whichever range, role, type or mask editor, or subconcept editor, a test left open,
    // so the next test starts without them even when an assertion stopped the previous one early.
    for (QWidget *ventana :
        std::initializer_list<QWidget *> { Ventanas::Abierta<frmEditarAlicuota>(),
            Ventanas::Abierta<frmEditarModulo>(), Ventanas::Abierta<frmEditarRol>(),
            Ventanas::Abierta<frmTiposCalculoBI>(), Ventanas::Abierta<frmCrearMascara>(),
            Ventanas::Abierta<frmEditarSubconceptoSellos>() }) {
        if (ventana)
            Ventanas::Cerrar(ventana);
    }
    // Flushes any deferred deletion the closings queued before the next test builds its own
    // windows.
    Cerrar();
    // Undoes a date a test fixed with Reloj::FijarHoy, such as the two days ahead in
    // rolNuevoYEditado.
    Reloj::FijarHoy(QDate());
}

void tst_editoresCatalogo::alicuotaNueva()
{
    Escenario e;
    QVERIFY(e.preparar());
    QVERIFY(Insertar("SEL_TB_SUBCONCEPTOS", Completo()));
    // Taken before the editor saves, this is the code the new rate row is looked up by after the
    // save.
    const qint32 id = SiguienteDeLaLey("SEL_TB_ALICUOTAS", "SALI_ID");
    frmEditarSubconceptoSellos *subconcepto
        = e.abrir(frmEditarSubconceptoSellos::Modificar, 4183050);

    // The "alta" action of the rates toolbar opens the rate editor for a new range of this
    // subconcept.
    BotonDe(subconcepto, "tlbAlicuotas", "alta")->trigger();
    frmEditarAlicuota *editor = Ventanas::Abierta<frmEditarAlicuota>();
    QVERIFY(editor);
    QCOMPARE(editor->windowTitle(), QStringLiteral("Nueva alicuota"));
    // QTRY_VERIFY retries while events are processed: the subconcept editor must end up disabled
    // while the rate editor is open.
    QTRY_VERIFY(!subconcepto->isEnabled());
    // Hasta starts disabled. An upper bound is typed only after chkValorHasta is ticked, as the
    // next steps do.
    QVERIFY(!Control<ctlNumero>(editor, "nroHasta")->Enabled());

    Escribir(editor, "nroDesde", "0");
    Control<QCheckBox>(editor, "chkValorHasta")->click();
    Escribir(editor, "nroHasta", "1000");
    // Dividend 10 over divisor 1000 is the rate checked below as 0.01.
    Escribir(editor, "nroDividendo", "10");
    Escribir(editor, "nroDivisor", "1000");
    Accion(editor, "aceptar")->trigger();
    Cerrar();

    // No message: [0, 1000] is valid and meets no other range, since the subconcept had no rate
    // range before.
    QVERIFY(e.dialogos.mensajes.isEmpty());
    QVERIFY(!Ventanas::Abierta<frmEditarAlicuota>());
    QSqlQuery fila(InstalacionPrueba::bd());
    QVERIFY(fila.exec(QStringLiteral("select * from SEL_TB_ALICUOTAS where SALI_ID=%1").arg(id)));
    QVERIFY(fila.next());
    QCOMPARE(fila.value("SSUB_ID").toInt(), 4183050);
    QCOMPARE(fila.value("SALI_DESDEVALOR").toDouble(), 0.0);
    QCOMPARE(fila.value("SALI_HASTAVALOR").toDouble(), 1000.0);
    // The editor stores the quotient, 10 / 1000 = 0.01, next to the two numbers it came from.
    QCOMPARE(fila.value("SALI_ALICUOTA").toDouble(), 0.01);
    QCOMPARE(fila.value("SALI_DIVISOR").toDouble(), 1000.0);
    QCOMPARE(fila.value("SALI_DIVIDENDO").toDouble(), 10.0);
    // Back in the subconcept editor, the list shows the new range.
    QVERIFY(subconcepto->isEnabled());
    // Exactly one row, because the grid is refreshed with the new range and held none before.
    QTRY_COMPARE(FilasGrilla(subconcepto, "grillaAlicuotas"), 1);
}

void tst_editoresCatalogo::solape_data()
{
    QTest::addColumn<QString>("tabla");
    QTest::addColumn<double>("desde");
    QTest::addColumn<double>("hasta"); // -1: "Valor hasta" unticked
    QTest::addColumn<bool>("solapa");

    // Each case runs once for rates and once for modules, so both editors' overlap checks are held
    // to the same rule.
    for (const char *tabla : { "SEL_TB_ALICUOTAS", "SEL_TB_MODULOS" }) {
        const QByteArray t(tabla);
        // [0, 1000] ends where the stored [1000, 5000] begins. A shared end point does not count
        // as an overlap.
        QTest::newRow(t + " junto al tramo") << tabla << 0.0 << 1000.0 << false;
        // [500, 1500] runs into the stored [1000, 5000].
        QTest::newRow(t + " pisa el tramo") << tabla << 500.0 << 1500.0 << true;
        // [20000, open) and the stored [5000, open) both reach upward without end, so they
        // overlap.
        QTest::newRow(t + " abierto con otro abierto") << tabla << 20000.0 << -1.0 << true;
    }
}

void tst_editoresCatalogo::solape()
{
    // Stored: [1000, 5000] and [5000, open) of the subconcept; a range of another subconcept
    // of the same law never blocks.
    QFETCH(QString, tabla);
    QFETCH(double, desde);
    QFETCH(double, hasta);
    QFETCH(bool, solapa);

    Escenario e;
    QVERIFY(e.preparar());
    QVERIFY(Insertar("SEL_TB_SUBCONCEPTOS", Completo()));
    QVERIFY(Insertar("SEL_TB_SUBCONCEPTOS", Escueto()));
    // Picks the table, the subconcept and the editor's own controls for the rest of the test.
    const bool alicuotas = tabla == QLatin1String("SEL_TB_ALICUOTAS");
    QVERIFY(InsertarRango(tabla, 4183801, 1000, 5000));
    QVERIFY(InsertarRango(tabla, 4183802, 5000, -1));
    // The third range goes into the other table, which InsertarRango ties to the other subconcept,
    // so it belongs to a different subconcept of the same block.
    QVERIFY(InsertarRango(alicuotas ? "SEL_TB_MODULOS" : "SEL_TB_ALICUOTAS", 4183803, 0, 1000));
    // Must match the subconcept InsertarRango chose for tabla: 4183050 for rates, 4183051 for
    // modules.
    const qint32 sub = alicuotas ? 4183050 : 4183051;
    // Counts rows of the whole table, so an insert for any subconcept shows in the count.
    const int antes = Contar(QStringLiteral("select count(*) from %1").arg(tabla));

    frmEditarSubconceptoSellos *subconcepto = e.abrir(frmEditarSubconceptoSellos::Modificar, sub);
    BotonDe(subconcepto, alicuotas ? "tlbAlicuotas" : "tlbModulos", "alta")->trigger();
    QWidget *editor = alicuotas ? static_cast<QWidget *>(Ventanas::Abierta<frmEditarAlicuota>())
                                : Ventanas::Abierta<frmEditarModulo>();
    QVERIFY(editor);
    Escribir(editor, "nroDesde", QString::number(desde));
    // A hasta of -1 leaves chkValorHasta unticked and nroHasta disabled, so the range is saved
    // open.
    if (hasta != -1) {
        Control<QCheckBox>(editor, "chkValorHasta")->click();
        Escribir(editor, "nroHasta", QString::number(hasta));
    }
    // Each editor gets its own amount, so a missing amount is not what stops the save: a dividend
    // and a divisor for a rate, a number of modules for a module range.
    Escribir(editor, alicuotas ? "nroDividendo" : "nroModulos", "10");
    if (alicuotas)
        Escribir(editor, "nroDivisor", "1000");
    Accion(editor, "aceptar")->trigger();
    Cerrar();

    // Refused: the overlap warning is the only message, with the Warning icon, and the table keeps
    // its count.
    if (solapa) {
        QCOMPARE(e.dialogos.textos(),
            QStringList {
                "El rango ingresado se solapa con otro rango ya ingresado para el subconcepto" });
        QCOMPARE(e.dialogos.ultimo().icono, QMessageBox::Warning);
        QCOMPARE(Contar(QStringLiteral("select count(*) from %1").arg(tabla)), antes);
    } else {
        // Accepted: no message and exactly one more row.
        QVERIFY(e.dialogos.mensajes.isEmpty());
        QCOMPARE(Contar(QStringLiteral("select count(*) from %1").arg(tabla)), antes + 1);
    }
}

void tst_editoresCatalogo::alicuotaNula()
{
    Escenario e;
    QVERIFY(e.preparar());
    QVERIFY(Insertar("SEL_TB_SUBCONCEPTOS", Completo()));
    frmEditarSubconceptoSellos *subconcepto
        = e.abrir(frmEditarSubconceptoSellos::Modificar, 4183050);
    BotonDe(subconcepto, "tlbAlicuotas", "alta")->trigger();
    frmEditarAlicuota *editor = Ventanas::Abierta<frmEditarAlicuota>();
    Escribir(editor, "nroDesde", "0");
    Escribir(editor, "nroDividendo", "5");
    // Divisor 0 makes the rate 0, as nroAlicuota shows below, and a zero rate makes the editor ask
    // for confirmation.
    Escribir(editor, "nroDivisor", "0");

    // The scripted answer is set before "aceptar" because the question is asked while that action
    // runs.
    e.dialogos.responder(QMessageBox::No);
    Accion(editor, "aceptar")->trigger();
    QCOMPARE(e.dialogos.ultimo().texto,
        QStringLiteral("La alicuota es nula\r\n¿Está seguro que desea darla de alta?"));
    // With 5 over 0 the rate shown is 0.
    QCOMPARE(Control<ctlNumero>(editor, "nroAlicuota")->Value(), 0.0);
    // Answering No keeps the editor open and writes no row.
    QVERIFY(Ventanas::Abierta<frmEditarAlicuota>());
    QCOMPARE(Contar("select count(*) from SEL_TB_ALICUOTAS where SSUB_ID=4183050"), 0);

    e.dialogos.responder(QMessageBox::Yes);
    Accion(editor, "aceptar")->trigger();
    Cerrar();
    // With Yes the row is stored with rate 0 and hasta -1, the open bound, because chkValorHasta
    // was never ticked.
    QCOMPARE(
        Contar("select count(*) from SEL_TB_ALICUOTAS where SSUB_ID=4183050 and SALI_ALICUOTA=0"
               " and SALI_HASTAVALOR=-1"),
        1);
}

void tst_editoresCatalogo::alicuotaModificada()
{
    Escenario e;
    QVERIFY(e.preparar());
    QVERIFY(Insertar("SEL_TB_SUBCONCEPTOS", Completo()));
    // One stored range, [1000, open), for the editor to load.
    QVERIFY(InsertarRango("SEL_TB_ALICUOTAS", 4183801, 1000, -1));
    frmEditarSubconceptoSellos *subconcepto
        = e.abrir(frmEditarSubconceptoSellos::Modificar, 4183050);
    // Waits until the grid lists the range, so "modificar" has a row to act on.
    QTRY_COMPARE(FilasGrilla(subconcepto, "grillaAlicuotas"), 1);

    BotonDe(subconcepto, "tlbAlicuotas", "modificar")->trigger();
    frmEditarAlicuota *editor = Ventanas::Abierta<frmEditarAlicuota>();
    QCOMPARE(editor->windowTitle(), QStringLiteral("Modificar alicuota"));
    // The editor loads the stored Desde, and since hasta is -1 it leaves chkValorHasta unticked.
    QCOMPARE(Control<ctlNumero>(editor, "nroDesde")->Value(), 1000.0);
    QVERIFY(!Control<QCheckBox>(editor, "chkValorHasta")->isChecked());
    // In modify mode the bounds are locked and only the amounts can change.
    QVERIFY(!Control<ctlNumero>(editor, "nroDesde")->Enabled());
    QVERIFY(!Control<QCheckBox>(editor, "chkValorHasta")->isEnabled());

    // 1 / 3 gives the stored rate checked below.
    Escribir(editor, "nroDividendo", "1");
    Escribir(editor, "nroDivisor", "3");
    Accion(editor, "aceptar")->trigger();
    Cerrar();
    QVERIFY(e.dialogos.mensajes.isEmpty());
    QSqlQuery fila(InstalacionPrueba::bd());
    QVERIFY(fila.exec("select * from SEL_TB_ALICUOTAS where SALI_ID=4183801") && fila.next());
    // 1 / 3 = 0.33333… is stored to four decimals as 0.3333. QCOMPARE on doubles allows only fuzzy
    // equality, so an unrounded quotient would not match.
    QCOMPARE(fila.value("SALI_ALICUOTA").toDouble(), 0.3333);
    // Both bounds come back as they were stored.
    QCOMPARE(fila.value("SALI_DESDEVALOR").toDouble(), 1000.0);
    QCOMPARE(fila.value("SALI_HASTAVALOR").toDouble(), -1.0);
}

void tst_editoresCatalogo::moduloNuevo()
{
    Escenario e;
    QVERIFY(e.preparar());
    QVERIFY(Insertar("SEL_TB_SUBCONCEPTOS", Escueto()));
    const qint32 id = SiguienteDeLaLey("SEL_TB_MODULOS", "SMOD_ID");
    frmEditarSubconceptoSellos *subconcepto
        = e.abrir(frmEditarSubconceptoSellos::Modificar, 4183051);

    BotonDe(subconcepto, "tlbModulos", "alta")->trigger();
    frmEditarModulo *editor = Ventanas::Abierta<frmEditarModulo>();
    QVERIFY(editor);
    // The module editor's title in "alta" mode.
    QCOMPARE(editor->windowTitle(), QStringLiteral("Nuevo rango con impuesto fijo"));
    Escribir(editor, "nroDesde", "0");
    // "aceptar" with no modules is refused with a single message and saves nothing.
    Accion(editor, "aceptar")->trigger();
    QCOMPARE(e.dialogos.textos(), QStringList { "Insgrese la cantidad de módulos." });

    Escribir(editor, "nroModulos", "3");
    // Return in the modules field accepts the range just as "aceptar" does.
    QTest::keyClick(Control<QLineEdit>(editor, "nroModulos"), Qt::Key_Return);
    Cerrar();
    // hasta is -1 because chkValorHasta was never ticked, and SMOD_MODULOS holds the 3 that was
    // typed.
    QCOMPARE(
        Contar(QStringLiteral("select count(*) from SEL_TB_MODULOS where SMOD_ID=%1 and SSUB_ID="
                              "4183051 and SMOD_MODULOS=3 and SMOD_HASTAVALOR=-1")
                   .arg(id)),
        1);
    QTRY_COMPARE(FilasGrilla(subconcepto, "grillaModulos"), 1);
}

void tst_editoresCatalogo::editoresCentrados_data()
{
    QTest::addColumn<QString>("barra");
    QTest::addColumn<QString>("clave");
    // Each editor is checked in both modes, "alta" and "modificar".
    QTest::newRow("alicuota nueva") << "tlbAlicuotas"
                                    << "alta";
    QTest::newRow("alicuota modificada") << "tlbAlicuotas"
                                         << "modificar";
    QTest::newRow("modulo nuevo") << "tlbModulos"
                                  << "alta";
    QTest::newRow("modulo modificado") << "tlbModulos"
                                       << "modificar";
}

void tst_editoresCatalogo::editoresCentrados()
{
    // The range editors open centred on the screen, a little above its middle (250 twips),
    // wherever the main window's area would have put a new window.
    QFETCH(QString, barra);
    QFETCH(QString, clave);

    Escenario e;
    QVERIFY(e.preparar());
    const bool alicuotas = barra == QLatin1String("tlbAlicuotas");
    const qint32 subconcepto = alicuotas ? 4183050 : 4183051;
    QVERIFY(Insertar("SEL_TB_SUBCONCEPTOS", alicuotas ? Completo() : Escueto()));
    // One stored range, so the "modificar" rows have a row to open.
    QVERIFY(InsertarRango(alicuotas ? "SEL_TB_ALICUOTAS" : "SEL_TB_MODULOS", 4183901, 0, -1));
    frmEditarSubconceptoSellos *editor
        = e.abrir(frmEditarSubconceptoSellos::Modificar, subconcepto);

    // barra and clave arrive from the data row as QString and are turned into bytes for BotonDe.
    BotonDe(editor, barra.toLatin1(), clave.toLatin1())->trigger();
    QWidget *rango = alicuotas ? static_cast<QWidget *>(Ventanas::Abierta<frmEditarAlicuota>())
                               : static_cast<QWidget *>(Ventanas::Abierta<frmEditarModulo>());
    QVERIFY(rango);
    // The placement is read only after the editor is visible.
    QTRY_VERIFY(rango->isVisible());
    // Inside the MDI area the editor sits in a QMdiSubWindow, and the frame is what gets placed.
    // An editor without that frame is measured itself.
    auto *marco = qobject_cast<QMdiSubWindow *>(rango->parentWidget());
    QWidget *colocada = marco ? static_cast<QWidget *>(marco) : rango;
    const QSize pantalla = colocada->screen()->geometry().size();
    const QRect lugar = colocada->frameGeometry();
    // Horizontal check: the frame's centre must be within 1 pixel of half the screen width, a
    // margin that allows for integer halving. On failure the message prints the frame's left and
    // top.
    QVERIFY2(qAbs(lugar.left() + lugar.width() / 2 - pantalla.width() / 2) <= 1,
        qPrintable(QStringLiteral("%1,%2").arg(lugar.left()).arg(lugar.top())));
    // Vertical check: the expected centre is (height − 33) / 2, 16.5 pixels above the middle,
    // about 250 twips at 15 twips per pixel. On a 1080-pixel screen that is 523 instead of 540.
    QVERIFY2(qAbs(lugar.top() + lugar.height() / 2 - (pantalla.height() - 33) / 2) <= 1,
        qPrintable(QStringLiteral("%1,%2").arg(lugar.left()).arg(lugar.top())));
}

void tst_editoresCatalogo::bloqueDeLaLeyLleno()
{
    // Every code of the law's block is taken: the editor says so and writes nothing.
    Escenario e;
    QVERIFY(e.preparar());
    QVERIFY(Insertar("SEL_TB_SUBCONCEPTOS", Escueto()));
    // Empties the block first, so exactly the 1000 codes inserted below fill it.
    QVERIFY(InstalacionPrueba::ejecutar(
        "delete from SEL_TB_MODULOS where SMOD_ID between 4183000 and 4183999"));
    QSqlDatabase bd = InstalacionPrueba::bd();
    // The 1000 inserts go in one transaction with a single commit.
    QVERIFY(bd.transaction());
    for (qint32 k = 0; k < 1000; ++k)
        QVERIFY(InsertarRango("SEL_TB_MODULOS", 4183000 + k, 100000 + k, 100000 + k + 0.5));
    QVERIFY(bd.commit());

    frmEditarSubconceptoSellos *subconcepto
        = e.abrir(frmEditarSubconceptoSellos::Modificar, 4183051);
    BotonDe(subconcepto, "tlbModulos", "alta")->trigger();
    frmEditarModulo *editor = Ventanas::Abierta<frmEditarModulo>();
    Escribir(editor, "nroDesde", "0");
    Control<QCheckBox>(editor, "chkValorHasta")->click();
    Escribir(editor, "nroHasta", "10");
    Escribir(editor, "nroModulos", "1");
    Accion(editor, "aceptar")->trigger();
    // One message, and it mentions 4183.
    QCOMPARE(e.dialogos.mensajes.size(), 1);
    QVERIFY(e.dialogos.ultimo().texto.contains("4183"));
    // The subconcept keeps exactly its 1000 ranges, so nothing was written.
    QCOMPARE(Contar("select count(*) from SEL_TB_MODULOS where SSUB_ID=4183051"), 1000);
    // The editor stays open after the message.
    QVERIFY(Ventanas::Abierta<frmEditarModulo>());
}

void tst_editoresCatalogo::rolNuevoYEditado()
{
    Escenario e;
    QVERIFY(e.preparar());
    QVERIFY(Insertar("SEL_TB_SUBCONCEPTOS", Escueto()));
    // The code the new role is expected to be offered, read back from nroCodigo below.
    const qint32 id = SiguienteDeLaLey("SEL_TB_ROLES", "SROL_ID");
    frmEditarSubconceptoSellos *subconcepto
        = e.abrir(frmEditarSubconceptoSellos::Modificar, 4183051);

    BotonDe(subconcepto, "tlbRoles", "alta")->trigger();
    frmEditarRol *editor = Ventanas::Abierta<frmEditarRol>();
    QVERIFY(editor);
    QTRY_VERIFY(!subconcepto->isEnabled());
    // qRound turns the double held by ctlNumero into the integer code.
    QCOMPARE(qRound(Control<ctlNumero>(editor, "nroCodigo")->Value()), id);
    // Typed in lower case with an apostrophe. The field upper-cases the text and keeps the
    // apostrophe, and it is stored that way.
    QTest::keyClicks(Control<QLineEdit>(editor, "txtDescripcion"), "apoderado de o'neill");
    QCOMPARE(Control<QLineEdit>(editor, "txtDescripcion")->text(),
        QStringLiteral("APODERADO DE O'NEILL"));
    // Choosing esporádico shows the attribute frame, which the next steps fill.
    Control<QRadioButton>(editor, "optEsporadico")->click();
    QVERIFY(!Control<QWidget>(editor, "fraSSUBAtributo")->isHidden());
    Control<QCheckBox>(editor, "chkSSUBAtributo")->click();
    auto *atributos = Control<QComboBox>(editor, "cboSSUBAtributos");
    atributos->setCurrentIndex(atributos->findText("SSUB_HIPOTECA"));
    QTest::keyClicks(Control<QLineEdit>(editor, "txtSSUBAtributoValor"), "-1");
    // The table name is typed in lower case and stored upper-cased as GLB_TB_LEYES.
    QTest::keyClicks(Control<QLineEdit>(editor, "txtSSUBAtributoTabla"), "glb_tb_leyes");
    Accion(editor, "aceptar")->trigger();
    Cerrar();
    QVERIFY(e.dialogos.mensajes.isEmpty());
    // The subconcept editor is enabled again once the role editor closes.
    QVERIFY(subconcepto->isEnabled());

    QSqlQuery fila(InstalacionPrueba::bd());
    QVERIFY(fila.exec(QStringLiteral("select * from SEL_TB_ROLES where SROL_ID=%1").arg(id))
        && fila.next());
    QCOMPARE(fila.value("SSUB_ID").toInt(), 4183051);
    QCOMPARE(fila.value("SROL_DESCRIPCION").toString(), QStringLiteral("APODERADO DE O'NEILL"));
    QCOMPARE(fila.value("SROL_REQUERIDO").toInt(), 0);
    QCOMPARE(fila.value("SROL_PARTICIPA_IMPUESTO").toInt(), -1);
    QCOMPARE(fila.value("SROL_SSUB_ATRIBUTO").toString(), QStringLiteral("SSUB_HIPOTECA"));
    QCOMPARE(fila.value("SROL_SSUB_ATRIBUTO_TABLA").toString(), QStringLiteral("GLB_TB_LEYES"));
    // AUSU_ID and SROL_FULTMOD come from the session user and the test's date, not from anything
    // typed.
    QCOMPARE(fila.value("AUSU_ID").toString(), QStringLiteral("QZ"));
    QCOMPARE(fila.value("SROL_FULTMOD").toString(), Hoy.toString(Qt::ISODate));

    // Opened again from the list, it shows the role and saves over the same code.
    auto *grilla = Control<QTableView>(subconcepto, "grillaRoles");
    QTRY_COMPARE(grilla->model()->rowCount(), 1);
    // Two days later, so the second save's date can be told apart from the first.
    Reloj::FijarHoy(Hoy.addDays(2));
    BotonDe(subconcepto, "tlbRoles", "editar")->trigger();
    editor = Ventanas::Abierta<frmEditarRol>();
    QVERIFY(editor);
    // In edit mode the code is locked, so the save goes to the same code.
    QVERIFY(!Control<ctlNumero>(editor, "nroCodigo")->Enabled());
    QCOMPARE(Control<QLineEdit>(editor, "txtDescripcion")->text(),
        QStringLiteral("APODERADO DE O'NEILL"));
    QVERIFY(Control<QRadioButton>(editor, "optEsporadico")->isChecked());
    // atributos now points at the reopened editor's combo.
    QCOMPARE(atributos = Control<QComboBox>(editor, "cboSSUBAtributos"), atributos);
    QCOMPARE(atributos->currentText(), QStringLiteral("SSUB_HIPOTECA"));
    // Unticking the attribute box clears the choice to index -1.
    Control<QCheckBox>(editor, "chkSSUBAtributo")->click();
    QCOMPARE(atributos->currentIndex(), -1);
    // Return in the description saves, just as "aceptar" does.
    QTest::keyClick(Control<QLineEdit>(editor, "txtDescripcion"), Qt::Key_Return);
    Cerrar();
    QVERIFY(!Ventanas::Abierta<frmEditarRol>());
    // Read by subconcept: one row, with the first code, shows that the edit updated the row
    // instead of adding one.
    QVERIFY(fila.exec(QStringLiteral("select * from SEL_TB_ROLES where SSUB_ID=4183051"))
        && fila.next());
    QCOMPARE(fila.value("SROL_ID").toInt(), id);
    // The cleared attribute is stored as null in both columns.
    QVERIFY(fila.value("SROL_SSUB_ATRIBUTO").isNull());
    QVERIFY(fila.value("SROL_SSUB_ATRIBUTO_TABLA").isNull());
    QCOMPARE(fila.value("SROL_FULTMOD").toString(), Hoy.addDays(2).toString(Qt::ISODate));
    QVERIFY(!fila.next());
}

void tst_editoresCatalogo::validacionDelRol_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("tabla");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<QString>("titulo");

    // An empty code is refused with the role editor's own title.
    QTest::newRow("sin código") << ""
                                << ""
                                << "Ingrese el código del rol"
                                << "Nuevo rol de participante";
    // The message repeats the table name whole and upper-cased, apostrophe included, and the title
    // carries it too.
    QTest::newRow("tabla con apóstrofo") << "4183990"
                                         << "leyes'"
                                         << "La tabla LEYES' no existe"
                                         << "Error: tabla LEYES'";
    // A name that carries a second statement is reported only as a table that does not exist. The
    // role count checked in the test stays the same.
    QTest::newRow("tabla y otra sentencia") << "4183990"
                                            << "x; delete from SEL_TB_ROLES"
                                            << "La tabla X; DELETE FROM SEL_TB_ROLES no existe"
                                            << "Error: tabla X; DELETE FROM SEL_TB_ROLES";
}

void tst_editoresCatalogo::validacionDelRol()
{
    QFETCH(QString, codigo);
    QFETCH(QString, tabla);
    QFETCH(QString, mensaje);
    QFETCH(QString, titulo);

    Escenario e;
    QVERIFY(e.preparar());
    QVERIFY(Insertar("SEL_TB_SUBCONCEPTOS", Escueto()));
    const int roles = Contar("select count(*) from SEL_TB_ROLES");
    frmEditarSubconceptoSellos *subconcepto
        = e.abrir(frmEditarSubconceptoSellos::Modificar, 4183051);
    BotonDe(subconcepto, "tlbRoles", "alta")->trigger();
    frmEditarRol *editor = Ventanas::Abierta<frmEditarRol>();
    // An empty codigo clears the field and leaves no code.
    Escribir(editor, "nroCodigo", codigo);
    QTest::keyClicks(Control<QLineEdit>(editor, "txtDescripcion"), "ACREEDOR");
    // Only rows that name a table go through esporádico and the attribute fields.
    if (!tabla.isEmpty()) {
        Control<QRadioButton>(editor, "optEsporadico")->click();
        Control<QCheckBox>(editor, "chkSSUBAtributo")->click();
        auto *atributos = Control<QComboBox>(editor, "cboSSUBAtributos");
        atributos->setCurrentIndex(atributos->findText("SSUB_HIPOTECA"));
        QTest::keyClicks(Control<QLineEdit>(editor, "txtSSUBAtributoValor"), "-1");
        QTest::keyClicks(Control<QLineEdit>(editor, "txtSSUBAtributoTabla"), tabla);
    }
    Accion(editor, "aceptar")->trigger();

    // Exactly one message, with the row's text and title.
    QCOMPARE(e.dialogos.textos(), QStringList { mensaje });
    QCOMPARE(e.dialogos.ultimo().titulo, titulo);
    // Counts over the whole table, so any row the attempt added or removed would show.
    QCOMPARE(Contar("select count(*) from SEL_TB_ROLES"), roles);
    // The role editor stays open after the refusal.
    QVERIFY(Ventanas::Abierta<frmEditarRol>());
}

// More calculation types than a grid reads in one go: while the picker is shown, another
// program can still save.
void tst_editoresCatalogo::selectorDeTiposNoRetieneLaBase()
{
    Escenario e;
    QVERIFY(e.preparar());
    // Codes 1000 to 1399 add 400 types on top of those preparar stores.
    for (int id = 1000; id < 1400; ++id)
        QVERIFY(InstalacionPrueba::ejecutar(
            QStringLiteral("insert into SEL_TB_TIPOS_CALCULO_BI (SCBI_ID, SCBI_DESCRIPCION)"
                           " values (?, ?)"),
            { id, QStringLiteral("TIPO %1").arg(id) }));
    frmEditarSubconceptoSellos *subconcepto = e.abrir(frmEditarSubconceptoSellos::Nuevo);
    frmTiposCalculoBI *selector = AbrirSelectorDeTipos(subconcepto);
    QVERIFY(selector);
    auto *grilla = Control<QTableView>(selector, "grillaTCBI");
    // Paints the grid at once, so any loading that drawing triggers has happened before the counts
    // below.
    grilla->viewport()->repaint();
    // 405 is the 400 types above plus five stored by preparar, so every row is loaded, not just a
    // first block.
    QCOMPARE(grilla->model()->rowCount(), 405);
    // No statement is left open once the rows are in.
    QCOMPARE(SentenciasAbiertas(), 0);
    // A second connection to the same database file updates a type while the picker is still
    // shown, and QVERIFY needs that write to succeed.
    OtraConexion otroPrograma(e.inst.rutaBD());
    QVERIFY(otroPrograma.ejecutar(QStringLiteral(
        "update SEL_TB_TIPOS_CALCULO_BI set SCBI_OBSERVACIONES='X' where SCBI_ID=1")));
    // Leaves through "salir" so the picker is closed by its own action rather than by cleanup.
    Accion(selector, "salir")->trigger();
    Cerrar();
}

void tst_editoresCatalogo::tipoDeBaseImponible()
{
    Escenario e;
    QVERIFY(e.preparar());
    frmEditarSubconceptoSellos *subconcepto = e.abrir(frmEditarSubconceptoSellos::Nuevo);
    frmTiposCalculoBI *selector = AbrirSelectorDeTipos(subconcepto);
    QVERIFY(selector);
    // The subconcept editor is disabled while the picker is open.
    QTRY_VERIFY(!subconcepto->isEnabled());

    // Nothing chosen yet: nothing is handed back.
    Accion(selector, "seleccionar")->trigger();
    // One message, and the picker stays open.
    QCOMPARE(
        e.dialogos.textos(), QStringList { "Seleccione el tipo de cálculo de la base imponible" });
    QVERIFY(Ventanas::Abierta<frmTiposCalculoBI>());

    auto *grilla = Control<QTableView>(selector, "grillaTCBI");
    // Rows 1 and 0 are both used below.
    QVERIFY(grilla->model()->rowCount() > 2);
    // The grid gets focus, as a user's click would give it, before the current row changes.
    grilla->setFocus();
    // Making row 1 current fills txtDescripcion with that type's description.
    grilla->setCurrentIndex(grilla->model()->index(1, 1));
    QCOMPARE(Control<QLineEdit>(selector, "txtDescripcion")->text(),
        QStringLiteral("VALOR CONTRACTUAL"));
    // Row 0 is the type that gets chosen.
    grilla->setCurrentIndex(grilla->model()->index(0, 1));
    Accion(selector, "seleccionar")->trigger();
    Cerrar();

    QVERIFY(!Ventanas::Abierta<frmTiposCalculoBI>());
    QVERIFY(subconcepto->isEnabled());
    // Choosing closes the picker and copies the type's description into the subconcept editor.
    QCOMPARE(Control<QLineEdit>(subconcepto, "txtTipoCalculoBI")->text(),
        QStringLiteral("MAYOR ENTRE VALOR CONTRACTUAL Y VALUACION FISCAL"));
    // This type leaves both the fiscal-valuation box and the contract-value box ticked.
    QVERIFY(Caja(subconcepto, "chkRequiereValFiscal")->isChecked());
    QVERIFY(Caja(subconcepto, "chkRequiereValorContractual")->isChecked());
}

void tst_editoresCatalogo::mascara_data()
{
    QTest::addColumn<QString>("guardada");
    QTest::addColumn<QStringList>("marcadas");
    QTest::addColumn<int>("tildar"); // -1: none
    QTest::addColumn<QString>("escrita");

    // The items carry 1, 2, 4 and 8. The mask 5 = 1 + 4 ticks the first and third items, and
    // ticking 8 gives 5 + 8 = 13.
    QTest::newRow("5 y se tilda el 8")
        << "5" << QStringList { "Seguro de Caución", "Depósito en efectivo" } << 8 << "13";
    // 21 = 16 + 4 + 1. No item carries 16, so accepting writes back only 1 + 4 = 5.
    QTest::newRow("21 pierde el 16")
        << "21" << QStringList { "Seguro de Caución", "Depósito en efectivo" } << -1 << "5";
    // An empty mask ticks nothing and is written back empty, not as 0.
    QTest::newRow("vacía") << "" << QStringList {} << -1 << "";
}

void tst_editoresCatalogo::mascara()
{
    QFETCH(QString, guardada);
    QFETCH(QStringList, marcadas);
    QFETCH(int, tildar);
    QFETCH(QString, escrita);

    Escenario e;
    QVERIFY(e.preparar());
    QVERIFY(Insertar("SEL_TB_SUBCONCEPTOS", Completo()));
    frmEditarSubconceptoSellos *subconcepto
        = e.abrir(frmEditarSubconceptoSellos::Modificar, 4183050);
    // "editar" comes first, so the mask field and its button are used in edit mode.
    Accion(subconcepto, "editar")->trigger();
    auto *caja = Control<QLineEdit>(subconcepto, "txtGarantiaCumplimiento_suma");
    // setText puts the mask straight into the field, standing for a stored value.
    caja->setText(guardada);
    Control<QTabWidget>(subconcepto, "SSTab1")->setCurrentIndex(1);
    // The generate button sits on tab 1, so that tab is shown first.
    Control<QPushButton>(subconcepto, "cmdGaranCump_generar")->click();

    frmCrearMascara *picker = Ventanas::Abierta<frmCrearMascara>();
    QVERIFY(picker);
    QCOMPARE(picker->windowTitle(), QStringLiteral("Modalidad de pago - Garantia de Cumplimiento"));
    // Unlike the range and role editors, the mask picker leaves the subconcept editor enabled.
    QVERIFY(subconcepto->isEnabled());
    auto *lista = Control<QListWidget>(picker, "lstElem");
    QCOMPARE(lista->count(), 4);
    QStringList tildadas;
    for (int i = 0; i < lista->count(); ++i) {
        // Item i carries bit 1 << i (1, 2, 4, 8), the values the mask adds up.
        QCOMPARE(lista->item(i)->data(Qt::UserRole).toInt(), 1 << i);
        if (lista->item(i)->checkState() == Qt::Checked)
            tildadas << lista->item(i)->text();
    }
    QCOMPARE(tildadas, marcadas);
    // A tildar of -1 ticks nothing. A positive value ticks the item that carries that bit.
    if (tildar > 0) {
        for (int i = 0; i < lista->count(); ++i) {
            if (lista->item(i)->data(Qt::UserRole).toInt() == tildar)
                lista->item(i)->setCheckState(Qt::Checked);
        }
    }
    // Accepting writes the sum of the ticked bits into the field as text.
    Accion(picker, "aceptar")->trigger();
    Cerrar();
    QCOMPARE(caja->text(), escrita);
}

QTEST_MAIN(tst_editoresCatalogo)
#include "tst_editoresCatalogo.moc"
