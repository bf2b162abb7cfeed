// The operation editor's workflow: the steps of its toolbar, the contractual values, the
// roles of the parties, saving the operation and the totals of the deed and the declaration.

#include "Controles.h"
#include "DialogosGuionados.h"
#include "OperacionPrueba.h"
#include "clsLocaleInfo.h"
#include "ctlNumero.h"
#include "frmDJ_detalle_op.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLayout>
#include <QLineEdit>
#include <QLocale>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>

namespace {

using OperacionPrueba::AsignarRol;
using OperacionPrueba::Caja;
using OperacionPrueba::Pulsar;
using OperacionPrueba::Teclear;

// Opens the operation editor on the fixture's declaration and deed row: new by default, or on
// stored operation `id`. It waits for the window to become active because the tests check keyboard
// focus inside it; a window that does not become active only logs a warning.
std::unique_ptr<frmDJ_detalle_op> Abrir(qint32 op = frmDJ_detalle_op::Nuevo, qint32 id = -1)
{
    auto ventana = std::make_unique<frmDJ_detalle_op>();
    ventana->FijarClaves(OperacionPrueba::NroDJ, OperacionPrueba::Renglon, 15, "2006/10");
    ventana->Operacion(op, id);
    ventana->show();
    QApplication::setActiveWindow(ventana.get());
    if (!QTest::qWaitForWindowActive(ventana.get()))
        qWarning("la ventana no quedó activa");
    return ventana;
}

// Works the steps of a table row: a key of the toolbar, "=code" typed with Enter, or "si" for
// the answer to the next question.
void Recorrer(QWidget *v, const QStringList &pasos, DialogosGuionados &dialogos)
{
    // Steps run in order, so "si" must come before the step whose question it answers, as in
    // {"si", "cambiar_op"}.
    for (const QString &paso : pasos) {
        if (paso.startsWith('='))
            Teclear(v, paso.mid(1));
        else if (paso == QLatin1String("si"))
            dialogos.responder(QMessageBox::Yes);
        else
            Pulsar(v, paso);
    }
}

// Looks up a contractual-value action by its object name among the actions of the "tlbBI" toolbar.
QAction *BotonVC(QWidget *ventana, const char *clave)
{
    return Control<QToolBar>(ventana, "tlbBI")->findChild<QAction *>(QString::fromLatin1(clave));
}

// Types a contractual value and saves it: the amount, the currency by its code, the rate
// (when the box is open) and the VAT.
void ValorContractual(QWidget *v, const QString &monto, const QString &moneda,
    const QString &cambio, const QString &iva)
{
    BotonVC(v, "nuevo")->trigger();
    // Beside the open value box, the toolbar still shows the buttons that save or drop it.
    auto *barra = Control<QToolBar>(v, "tlbBI");
    // Activates the layout so the toolbar's widgets are laid out before their visibility is
    // checked.
    barra->parentWidget()->layout()->activate();
    for (const char *clave : { "guardar", "cancelar" }) {
        QWidget *boton = barra->widgetForAction(BotonVC(v, clave));
        // A failed check returns from this helper only, marking the test failed.
        QVERIFY2(boton && boton->isVisible(), clave);
    }
    QTest::keyClicks(Caja(v, "nroValorContractual"), monto);
    auto *monedas = Control<QComboBox>(v, "cboMoneda");
    // The combo's item text carries the currency code from character 50 on. The matching item is
    // selected, and activated is emitted by hand because setCurrentIndex does not emit it, while a
    // user's choice would.
    for (int i = 0; i < monedas->count(); ++i)
        if (monedas->itemText(i).mid(50) == moneda) {
            monedas->setCurrentIndex(i);
            emit monedas->activated(i);
        }
    // The rate is typed only when one is given. An empty rate leaves the box as it is, which
    // valorRequerido uses for a foreign currency with no rate.
    if (!cambio.isEmpty())
        QTest::keyClicks(Caja(v, "ctlValorCambio"), cambio);
    ctlNumero *cajaIva = Caja(v, "nroPorcIVA");
    // Cleared first so the typed VAT replaces whatever the box holds instead of being added to it.
    cajaIva->clear();
    QTest::keyClicks(cajaIva, iva);
    // Saving may show a message instead of storing, so callers check the dialogs afterwards.
    BotonVC(v, "guardar")->trigger();
}

// Runs a query with positional values and returns the first column of its first row. It returns
// the text "(sin fila)" when the query fails or finds nothing.
QVariant Valor(const QString &sql, const QVariantList &valores = {})
{
    QSqlQuery consulta(InstalacionPrueba::bd());
    consulta.prepare(sql);
    for (const QVariant &v : valores)
        consulta.addBindValue(v);
    if (!consulta.exec() || !consulta.next())
        return QStringLiteral("(sin fila)");
    return consulta.value(0);
}

// Reads one column of operation `id` of deed row 1 of the fixture's declaration. The column name
// is pasted into the SQL, while the keys are bound.
QVariant ColumnaOperacion(qint32 id, const QString &columna)
{
    return Valor(QStringLiteral("select %1 from SEL_TB_UXA_INS_OPERACIONES where SEDJ_NRO=? and"
                                " SEDD_ID=1 and SEDO_ID=?")
                     .arg(columna),
        { OperacionPrueba::NroDJ, id });
}

// Encodes the enabled state of six editor actions as T or F, in the fixed order salir, cambiar_op,
// guardar_op, editar_det, guardar_det, cancelar. For example, "FFTFFT" means only guardar_op and
// cancelar are enabled.
QString Botonera(QWidget *v)
{
    QString estado;
    for (const char *clave :
        { "salir", "cambiar_op", "guardar_op", "editar_det", "guardar_det", "cancelar" })
        estado += Accion(v, QString::fromLatin1(clave))->isEnabled() ? QLatin1Char('T')
                                                                     : QLatin1Char('F');
    return estado;
}

} // namespace

class tst_flujoOperacion : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void transiciones_data();
    void transiciones();
    void modulosTrasGuardarOp();
    void subconceptoQueYaNoEsta();
    void cierre_data();
    void cierre();
    void valoresContractuales_data();
    void valoresContractuales();
    void valorEscritoConComa_data();
    void valorEscritoConComa();
    void valorRequerido();
    void valorQueNoSeGuardaQuedaEnElEditor();
    void rolesObligatorios();
    void exencionDeLasPartes_data();
    void exencionDeLasPartes();
    void edicionDeRoles();
    void teclasQueAbrenLaCelda_data();
    void teclasQueAbrenLaCelda();
    void colorAlDejarLaCelda();
    void guardarYVolverAAbrir();
    void totales();
    void fallaAlGuardarNoDejaNadaAMedias();
    void cambiarSubconceptoDepuraRoles();
    void cambiarOpConRolQuitado();

private:
    // A fresh installation for each test, prepared in init and destroyed last in cleanup.
    std::unique_ptr<InstalacionPrueba> inst;
    // Scripted message boxes: responder queues answers, while textos, ultimo and mensajes read
    // back what was shown.
    std::unique_ptr<DialogosGuionados> dialogos;
};

void tst_flujoOperacion::init()
{
    inst = std::make_unique<InstalacionPrueba>();
    // Preparar loads the fixture's declaration, deed row and catalog; a failure stops the test
    // before any window opens.
    QVERIFY(OperacionPrueba::Preparar(*inst));
    dialogos = std::make_unique<DialogosGuionados>();
}

void tst_flujoOperacion::cleanup()
{
    // Windows are closed first, while the dialogs and the installation they were opened with still
    // exist.
    OperacionPrueba::CerrarVentanas();
    dialogos.reset();
    inst.reset();
}

void tst_flujoOperacion::transiciones_data()
{
    QTest::addColumn<bool>("guardada"); // opened on a stored operation
    // A key of the toolbar, "=code" typed with Enter, or "si" for the answer to the next question.
    QTest::addColumn<QStringList>("pasos");
    QTest::addColumn<QString>(
        "botonera"); // salir cambiar_op guardar_op editar_det guardar_det cancelar
    QTest::addColumn<bool>("completa"); // the tabs are shown
    QTest::addColumn<bool>("codigo"); // the code box can be typed in
    QTest::addColumn<bool>("marcos"); // the taxable base, tax and roles frames are enabled
    // The single text the dialogs must have shown, or empty for none.
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<int>("operaciones"); // rows of the deed

    // In the row names, A is typing the code of a new operation, B is editing its details, C is
    // viewing a stored operation, and D is changing the code of an existing one.
    const QString sinCodigo = "Ingrese el código de operación";
    // Before the operation has its row the frames are out of view.
    QTest::newRow("nueva") << false << QStringList {} << "FFTFFT" << false << true << true << ""
                           << 0;
    // guardar_op with no code stays in A, shows the message and writes no row.
    QTest::newRow("A guardar_op sin codigo") << false << QStringList { "guardar_op" } << "FFTFFT"
                                             << false << true << true << sinCodigo << 0;
    // Cancelling after typing a code enables salir but stores nothing.
    QTest::newRow("A cancelar") << false << QStringList { "=1", "cancelar" } << "TFTFFT" << false
                                << true << true << "" << 0;
    // guardar_op with a code writes the operation row and opens the details: tabs shown, code
    // locked, and cambiar_op and guardar_det enabled.
    QTest::newRow("A guardar_op -> B") << false << QStringList { "=1", "guardar_op" } << "FTFFTT"
                                       << true << false << true << "" << 1;
    // Cancelling the details keeps the stored row, enables salir and editar_det, and disables the
    // frames.
    QTest::newRow("B cancelar -> C") << false << QStringList { "=1", "guardar_op", "cancelar" }
                                     << "TTFTFF" << true << false << false << "" << 1;
    QTest::newRow("B cambiar_op -> D") << false << QStringList { "=1", "guardar_op", "cambiar_op" }
                                       << "FFTFFT" << true << true << true << "" << 1;
    // "=" types an empty code, so D stays and repeats the missing-code message.
    QTest::newRow("D sin codigo se queda")
        << false << QStringList { "=1", "guardar_op", "cambiar_op", "=", "guardar_op" } << "FFTFFT"
        << true << true << true << sinCodigo << 1;
    // Saving a new code from D returns to B, but unlike A's save it leaves cambiar_op disabled
    // ("FFFFTT" against "FTFFTT").
    QTest::newRow("D guardar_op -> B")
        << false << QStringList { "=1", "guardar_op", "cambiar_op", "=3", "guardar_op" } << "FFFFTT"
        << true << false << true << "" << 1;
    QTest::newRow("D cancelar -> C")
        << false << QStringList { "=1", "guardar_op", "cambiar_op", "cancelar" } << "TTFTFF" << true
        << false << false << "" << 1;
    // Opening a stored operation lands in C without any question.
    QTest::newRow("guardada -> C")
        << true << QStringList {} << "TTFTFF" << true << false << false << "" << 1;
    QTest::newRow("C editar_det -> B")
        << true << QStringList { "editar_det" } << "FFFFTT" << true << false << true << "" << 1;
    // After guardar_det the frames stay enabled, whereas cancelling from B (row "B cancelar -> C")
    // disables them.
    QTest::newRow("B guardar_det -> C") << true << QStringList { "editar_det", "guardar_det" }
                                        << "TTFTFF" << true << false << true << "" << 1;
    // A party has a role: the change asks first.
    QTest::newRow("C cambiar_op -> D")
        << true << QStringList { "si", "cambiar_op" } << "FFTFFT" << true << true << false
        << "Esta acción borrará los roles asignados a las partes que no se correspondan con la "
           "nueva operación.\r\n¿Esta seguro de cambiar la operación?"
        << 1;
}

void tst_flujoOperacion::transiciones()
{
    QFETCH(bool, guardada);
    QFETCH(QStringList, pasos);
    QFETCH(QString, botonera);
    QFETCH(bool, completa);
    QFETCH(bool, codigo);
    QFETCH(bool, marcos);
    QFETCH(QString, mensaje);
    QFETCH(int, operaciones);

    // A stored certification of signatures, which needs nothing but its signer.
    if (guardada) {
        QVERIFY(OperacionPrueba::InsertarParte(1, "96", "20111222", "PEREZ JUAN"));
        QVERIFY(OperacionPrueba::InsertarOperacion(1, 4183009, 7.5));
        QVERIFY(OperacionPrueba::InsertarRol(1, 1, 4183020));
    }
    // A stored operation opens in Modificar mode on operation 1; otherwise the editor starts a new
    // one.
    auto v = guardada ? Abrir(frmDJ_detalle_op::Modificar, 1) : Abrir();
    Recorrer(v.get(), pasos, *dialogos);
    QCOMPARE(Botonera(v.get()), botonera);
    QCOMPARE(!Control<QTabWidget>(v.get(), "SSTab1")->isHidden(), completa);
    QCOMPARE(Caja(v.get(), "ctlCodS")->Enabled(), codigo);
    QCOMPARE(Control<QGroupBox>(v.get(), "fraImp")->isEnabled(), marcos);
    // Exactly the expected text, and nothing else, may have been shown.
    QCOMPARE(dialogos->textos(), mensaje.isEmpty() ? QStringList() : QStringList { mensaje });
    // Counts every operation row, so it also proves that a cancel or a refusal writes nothing.
    QCOMPARE(Valor("select count(*) from SEL_TB_UXA_INS_OPERACIONES").toInt(), operaciones);
}

void tst_flujoOperacion::modulosTrasGuardarOp()
{
    QVERIFY(OperacionPrueba::InsertarParte(1, "96", "20111222", "PEREZ JUAN"));
    QVERIFY(OperacionPrueba::InsertarParte(2, "96", "20333444", "GOMEZ ANA"));
    auto v = Abrir();
    // Code 5 is subconcept 4183005, as guardarYVolverAAbrir reads back.
    Teclear(v.get(), "5");
    Pulsar(v.get(), "guardar_op");
    // Accepting the subconcept keeps what it computed: 20 modules of 1.50.
    QCOMPARE(Caja(v.get(), "nroMoA")->toSQL(), QStringLiteral("20.0000"));
    QCOMPARE(Caja(v.get(), "nroImpuesto")->Value(), 30.0);
    AsignarRol(v.get(), 0, "PODERDANTE");
    AsignarRol(v.get(), 1, "APODERADO");
    // Both parties now hold the subconcept's roles, so the details can be saved.
    Pulsar(v.get(), "guardar_det");
    QCOMPARE(ColumnaOperacion(1, "SINS_MODULOS").toDouble(), 20.0);
    // The stored modules and final amount are those the editor showed: 20 modules and 30.0.
    QCOMPARE(ColumnaOperacion(1, "SINS_MONTO_FINAL").toDouble(), 30.0);
}

void tst_flujoOperacion::subconceptoQueYaNoEsta()
{
    // Stored with subconcept 4183099, which law 4183's catalog does not hold.
    QVERIFY(OperacionPrueba::InsertarOperacion(1, 4183099, 7.5));
    auto v = Abrir(frmDJ_detalle_op::Modificar, 1);
    // The missing subconcept is reported on opening, before any step.
    QCOMPARE(
        dialogos->textos(), QStringList { "El subconcepto 99 no se encuentra en la ley  4183" });
    Pulsar(v.get(), "editar_det");
    // Cleared so only the save's message is compared next.
    dialogos->limpiar();
    Pulsar(v.get(), "guardar_det");
    QCOMPARE(dialogos->textos(),
        QStringList { "El subconcepto de la operación no se encuentra en el catálogo: cambie la "
                      "operación antes de guardarla" });
    // The refused save leaves the stored subconcept and amount as they were, and the editor stays
    // in B.
    QCOMPARE(ColumnaOperacion(1, "SSUB_ID").toInt(), 4183099);
    QCOMPARE(ColumnaOperacion(1, "SINS_MONTO_FINAL").toDouble(), 7.5);
    QCOMPARE(Botonera(v.get()), QStringLiteral("FFFFTT"));
}

void tst_flujoOperacion::cierre_data()
{
    QTest::addColumn<bool>("guardada");
    QTest::addColumn<QStringList>("pasos");
    QTest::addColumn<int>("respuesta"); // to the question, when one is asked
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<bool>("cierra");

    // The answers are stored as ints to fit the column; 0 means no answer is queued.
    const int no = QMessageBox::No;
    const int si = QMessageBox::Yes;
    const QString descartar = "¿Descartar los cambios?";
    // With only a code typed and no row written yet, the window closes without asking.
    QTest::newRow("antes de guardar_op") << false << QStringList { "=1" } << 0 << "" << true;
    QTest::newRow("detalle abierto, no")
        << false << QStringList { "=1", "guardar_op" } << no << descartar << false;
    QTest::newRow("detalle abierto, si")
        << false << QStringList { "=1", "guardar_op" } << si << descartar << true;
    // Leaving D with an empty code is refused with a message and no question.
    QTest::newRow("cambiando sin codigo")
        << false << QStringList { "=1", "guardar_op", "cambiar_op", "=" } << 0
        << "Ingrese el codigo de operación" << false;
    // A stored operation with its details open closes without asking.
    QTest::newRow("guardada con detalle abierto")
        << true << QStringList { "editar_det" } << 0 << "" << true;
}

void tst_flujoOperacion::cierre()
{
    QFETCH(bool, guardada);
    QFETCH(QStringList, pasos);
    QFETCH(int, respuesta);
    QFETCH(QString, mensaje);
    QFETCH(bool, cierra);

    if (guardada)
        QVERIFY(OperacionPrueba::InsertarOperacion(1, 4183009, 7.5));
    auto v = guardada ? Abrir(frmDJ_detalle_op::Modificar, 1) : Abrir();
    Recorrer(v.get(), pasos, *dialogos);
    // Queued after the steps so that it answers the question Descargar asks.
    if (respuesta)
        dialogos->responder(QMessageBox::StandardButton(respuesta));
    // Descargar returns whether the window agreed to close.
    QCOMPARE(v->Descargar(), cierra);
    QCOMPARE(dialogos->textos(), mensaje.isEmpty() ? QStringList() : QStringList { mensaje });
}

void tst_flujoOperacion::valoresContractuales_data()
{
    QTest::addColumn<double>("porcentaje"); // the subconcept's share of the contractual value
    QTest::addColumn<QString>("moneda");
    QTest::addColumn<QString>("cambio");
    QTest::addColumn<QString>("iva");
    QTest::addColumn<double>("parcial");
    QTest::addColumn<double>("impuesto"); // 2 % of the value in pesos

    // 1000 pesos with 21 % VAT gives 1210, and 2 % of that is 24.2.
    QTest::newRow("pesos con IVA") << 1.0 << "PES"
                                   << ""
                                   << "21" << 1210.0 << 24.2;
    // 1000 at a rate of 3.10 is 3100 pesos; the subconcept takes half, 1550, and 2 % of that is
    // 31.
    QTest::newRow("otra moneda") << 0.5 << "DOL"
                                 << "3.10"
                                 << "0" << 1550.0 << 31.0;
    // With VAT 0 the value stays 1000 and the tax is 20.
    QTest::newRow("IVA negativo no cuenta") << 1.0 << "PES"
                                            << ""
                                            << "0" << 1000.0 << 20.0;
}

void tst_flujoOperacion::valoresContractuales()
{
    QFETCH(double, porcentaje);
    QFETCH(QString, moneda);
    QFETCH(QString, cambio);
    QFETCH(QString, iva);
    QFETCH(double, parcial);
    QFETCH(double, impuesto);

    // The share comes from the test data, and the minimum modules are removed so the tax is
    // exactly 2 % of the partial value.
    QVERIFY(InstalacionPrueba::ejecutar(
        "update SEL_TB_SUBCONCEPTOS set SSUB_PORC_VCONTRACTUAL=?, SSUB_MODULOSMIN=null"
        " where SSUB_ID=4183001",
        { porcentaje }));
    auto v = Abrir();
    Teclear(v.get(), "1");
    Pulsar(v.get(), "guardar_op");
    ValorContractual(v.get(), "1000", moneda, cambio, iva);
    // Any message shown is printed when the check fails.
    QVERIFY2(dialogos->textos().isEmpty(), qPrintable(dialogos->textos().join('\n')));

    auto *grilla = Control<QTableWidget>(v.get(), "flxVC");
    QCOMPARE(grilla->rowCount(), 1);
    // Two decimals in the user's format.
    QCOMPARE(grilla->item(0, 3)->text(),
        QString::number(parcial, 'f', 2).replace('.', QLocale::system().decimalPoint()));
    QCOMPARE(Caja(v.get(), "nroTotalVC")->Value(), parcial);
    QCOMPARE(Caja(v.get(), "nroImpuesto")->Value(), impuesto);
    // The stored total and currency code match what was typed and computed.
    QCOMPARE(Valor("select SVCI_TOTAL from SEL_TB_UXA_INS_VC").toDouble(), parcial);
    QCOMPARE(Valor("select GMON_ID from SEL_TB_UXA_INS_VC").toString(), moneda);
    // Saving closes the value editor and leaves the window in B.
    QVERIFY(Control<QGroupBox>(v.get(), "fraEditarVC")->isHidden());
    QCOMPARE(Botonera(v.get()), QStringLiteral("FFFFTT"));

    // Deleting it brings the total and the tax back to nothing.
    grilla->setCurrentCell(0, 0);
    // Deleting asks for confirmation, so the Yes is queued before borrar is triggered.
    dialogos->responder(QMessageBox::Yes);
    BotonVC(v.get(), "borrar")->trigger();
    QCOMPARE(grilla->rowCount(), 0);
    QCOMPARE(Caja(v.get(), "nroTotalVC")->Value(), 0.0);
    // Without a contractual value, guardar_det is disabled as well.
    QCOMPARE(Botonera(v.get()), QStringLiteral("FFFFFT"));
}

// A contractual value typed as the office types it: with the comma where that is the decimal
// separator. What is stored is the amount typed, whatever the locale; the grid shows it the
// user's way.
void tst_flujoOperacion::valorEscritoConComa_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("tecleado");
    QTest::addColumn<QString>("total"); // the grid's "Total"

    // es_AR uses the comma as its decimal separator; the C locale uses the point.
    const QLocale ar(QLocale::Spanish, QLocale::Argentina);
    QTest::newRow("es_AR con coma") << ar << "1234567,89"
                                    << "1234567,89";
    QTest::newRow("es_AR con punto") << ar << "1234567.89"
                                     << "1234567,89";
    QTest::newRow("C con punto") << QLocale::c() << "1234567.89"
                                 << "1234567.89";
}

void tst_flujoOperacion::valorEscritoConComa()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, tecleado);
    QFETCH(QString, total);
    // Fixes the locale for the rest of this test, for as long as the object lives.
    const clsLocaleInfo::FuenteFija region(locale);

    QVERIFY(InstalacionPrueba::ejecutar(
        "update SEL_TB_SUBCONCEPTOS set SSUB_PORC_VCONTRACTUAL=1, SSUB_MODULOSMIN=null"
        " where SSUB_ID=4183001"));
    auto v = Abrir();
    Teclear(v.get(), "1");
    Pulsar(v.get(), "guardar_op");
    // Pesos with VAT 0, so the partial value equals the amount typed.
    ValorContractual(v.get(), tecleado, "PES", "", "0");
    QVERIFY2(dialogos->textos().isEmpty(), qPrintable(dialogos->textos().join('\n')));

    // The typed value and the total both store 1234567.89, whatever separator was used.
    QCOMPARE(Valor("select SVCI_VALOR_CONTRACTUAL from SEL_TB_UXA_INS_VC").toDouble(), 1234567.89);
    QCOMPARE(Valor("select SVCI_TOTAL from SEL_TB_UXA_INS_VC").toDouble(), 1234567.89);
    QCOMPARE(Control<QTableWidget>(v.get(), "flxVC")->item(0, 3)->text(), total);
    // The box holds the full amount. Its 2 % is 24691.3578, which the next check expects rounded
    // to 24691.36.
    QCOMPARE(Caja(v.get(), "nroTotalVC")->Value(), 1234567.89);
    // 2 % of it, the tax the office expects.
    QCOMPARE(Caja(v.get(), "nroImpuesto")->Value(), 24691.36);
}

void tst_flujoOperacion::valorRequerido()
{
    auto v = Abrir();
    Teclear(v.get(), "1");
    Pulsar(v.get(), "guardar_op");
    // No amount: the editor stays open with what was typed.
    BotonVC(v.get(), "nuevo")->trigger();
    BotonVC(v.get(), "guardar")->trigger();
    // Saving an empty value is refused with this message, and the editor stays open.
    QCOMPARE(dialogos->textos(), QStringList { "Ingrese el valor contractual" });
    QVERIFY(!Control<QGroupBox>(v.get(), "fraEditarVC")->isHidden());
    // A currency other than pesos needs its rate.
    dialogos->limpiar();
    // Euros with an empty rate: ValorContractual types no rate.
    ValorContractual(v.get(), "500", "EUR", "", "0");
    QCOMPARE(dialogos->textos(),
        QStringList { "Ingrese el valor de cambio para la moneda seleccionada" });
    // Neither refused save writes a value row.
    QCOMPARE(Valor("select count(*) from SEL_TB_UXA_INS_VC").toInt(), 0);
    // Saving the operation without a contractual value is refused.
    BotonVC(v.get(), "cancelar")->trigger();
    dialogos->limpiar();
    Pulsar(v.get(), "guardar_det");
    QCOMPARE(dialogos->textos(),
        QStringList { "Ingrese (o guarde) el valor contractual de la operación" });
}

void tst_flujoOperacion::valorQueNoSeGuardaQuedaEnElEditor()
{
    // The trigger aborts every insert into the value table with "disco lleno", so the save fails
    // at the database.
    QVERIFY(InstalacionPrueba::ejecutar("create trigger falla before insert on SEL_TB_UXA_INS_VC"
                                        " begin select raise(abort, 'disco lleno'); end"));
    auto v = Abrir();
    Teclear(v.get(), "1");
    Pulsar(v.get(), "guardar_op");
    ValorContractual(v.get(), "1000", "PES", "", "21");
    // The failure shows one message, titled after the new-value editor.
    QCOMPARE(dialogos->mensajes.size(), 1);
    QCOMPARE(dialogos->ultimo().titulo, QStringLiteral("Nuevo valor contractual parcial"));
    QVERIFY(!Control<QGroupBox>(v.get(), "fraEditarVC")->isHidden());
    // The typed 1000 and its partial value with 21 % VAT, 1210, stay in the boxes.
    QCOMPARE(Caja(v.get(), "nroValorContractual")->Value(), 1000.0);
    QCOMPARE(Caja(v.get(), "nroBIParcial")->Value(), 1210.0);
    // guardar stays enabled so the same value can be saved again.
    QVERIFY(BotonVC(v.get(), "guardar")->isEnabled());

    // Once the database takes it, the same typed value is saved.
    QVERIFY(InstalacionPrueba::ejecutar("drop trigger falla"));
    BotonVC(v.get(), "guardar")->trigger();
    // Saved as it stood in the editor: a stored total of 1210.
    QCOMPARE(Valor("select SVCI_TOTAL from SEL_TB_UXA_INS_VC").toDouble(), 1210.0);
    QVERIFY(Control<QGroupBox>(v.get(), "fraEditarVC")->isHidden());
}

void tst_flujoOperacion::rolesObligatorios()
{
    // Party 1 is identified by type "80" with an 11-digit number, and party 2 by type "96".
    QVERIFY(OperacionPrueba::InsertarParte(1, "80", "20123456786", "PEREZ JUAN"));
    QVERIFY(OperacionPrueba::InsertarParte(2, "96", "20111222", "GOMEZ ANA"));
    auto v = Abrir();
    Teclear(v.get(), "1");
    Pulsar(v.get(), "guardar_op");
    ValorContractual(v.get(), "1000", "PES", "", "0");
    // The fiscal valuation is set directly on the box.
    Caja(v.get(), "nroValuacionFiscal")->setValue(800);
    // Only the seller is assigned, so the buyer's mandatory role is missing.
    AsignarRol(v.get(), 0, "VENDEDOR");
    dialogos->limpiar();
    Pulsar(v.get(), "guardar_det");
    // The message lists every mandatory role, including the one already assigned.
    QCOMPARE(dialogos->textos(),
        QStringList { "Por favor, ingrese los roles de las partes.\r\nLos roles de carga "
                      "obligatoria son:\r\n - COMPRADOR\r\n - VENDEDOR" });
    QCOMPARE(dialogos->ultimo().titulo, QStringLiteral("Nueva operación - Atención!"));
    QCOMPARE(dialogos->ultimo().icono, QMessageBox::Warning);
    // The refusal switches to tab 2, where the parties' grid is.
    QCOMPARE(Control<QTabWidget>(v.get(), "SSTab1")->currentIndex(), 2);
    // The row written by guardar_op has no final amount until the details are saved.
    QVERIFY(ColumnaOperacion(1, "SINS_MONTO_FINAL").isNull());

    AsignarRol(v.get(), 1, "COMPRADOR");
    dialogos->limpiar();
    Pulsar(v.get(), "guardar_det");
    QVERIFY2(dialogos->textos().isEmpty(), qPrintable(dialogos->textos().join('\n')));
    QCOMPARE(Valor("select count(*) from SEL_TB_UXA_INS_ROLES").toInt(), 2);
    // Party 2 holds COMPRADOR, stored as role 4183002.
    QCOMPARE(Valor("select SROL_ID from SEL_TB_UXA_INS_ROLES where SPIN_ID=2").toInt(), 4183002);
    // The stored amount is 2 % of the 1000 contractual value.
    QCOMPARE(ColumnaOperacion(1, "SINS_MONTO_FINAL").toDouble(), 20.0);
}

void tst_flujoOperacion::exencionDeLasPartes_data()
{
    QTest::addColumn<int>("partes"); // sellers and buyers, alternately
    QTest::addColumn<QVariant>("exento"); // each party's exemption
    QTest::addColumn<double>("porcentaje");
    QTest::addColumn<double>("montoExento");
    QTest::addColumn<double>("impuesto");

    // 2 % of 1000 is 20; the minimum of 10 modules (15.00) goes after the exemption.
    QTest::newRow("sin exencion") << 2 << QVariant() << 0.0 << 0.0 << 20.0;
    // Two parties each 50 % exempt give a 50 % exemption. Half of 20 is 10, which is below the
    // 15.00 minimum, so 15 is charged; the expected exempt amount is 0.
    QTest::newRow("dos mitades") << 2 << QVariant(50.0) << 50.0 << 0.0 << 15.0;
    // Sixths do not add up to exactly one: still fully exempt, and the exempt amount is the
    // tax there would have been.
    QTest::newRow("seis exentas del todo") << 6 << QVariant(100.0) << 100.0 << 20.0 << 0.0;
}

void tst_flujoOperacion::exencionDeLasPartes()
{
    QFETCH(int, partes);
    QFETCH(QVariant, exento);
    QFETCH(double, porcentaje);
    QFETCH(double, montoExento);
    QFETCH(double, impuesto);

    // Party numbers run 20000001, 20000002 and so on. Every party gets the same exemption, and an
    // empty QVariant stands for none.
    for (int i = 1; i <= partes; ++i)
        QVERIFY(OperacionPrueba::InsertarParte(
            i, "96", QString::number(20000000 + i), QStringLiteral("PARTE %1").arg(i), exento));
    auto v = Abrir();
    Teclear(v.get(), "1");
    Pulsar(v.get(), "guardar_op");
    ValorContractual(v.get(), "1000", "PES", "", "0");
    for (int i = 0; i < partes; ++i)
        AsignarRol(v.get(), i, i % 2 ? "COMPRADOR" : "VENDEDOR");
    // The test emits the click on tab 1 to bring the exemption and tax up to date before reading
    // them.
    emit Control<QTabWidget>(v.get(), "SSTab1")->tabBarClicked(1);
    QVERIFY2(dialogos->textos().isEmpty(), qPrintable(dialogos->textos().join('\n')));
    QCOMPARE(Caja(v.get(), "nroExencionPorc")->Value(), porcentaje);
    QCOMPARE(Caja(v.get(), "nroMontoExento")->Value(), montoExento);
    QCOMPARE(Caja(v.get(), "nroImpuesto")->Value(), impuesto);
}

void tst_flujoOperacion::edicionDeRoles()
{
    QVERIFY(OperacionPrueba::InsertarParte(1, "80", "20123456786", "PEREZ JUAN"));
    QVERIFY(OperacionPrueba::InsertarParte(2, "96", "20111222", "GOMEZ ANA"));
    auto v = Abrir();
    Teclear(v.get(), "1");
    Pulsar(v.get(), "guardar_op");
    // Columns of the parties grid as read in these tests: 2 the identity number, 3 the name, 4 the
    // role id, 5 the role, 6 the remark.
    auto *grilla = Control<QTableWidget>(v.get(), "flxPartes");
    QCOMPARE(grilla->rowCount(), 2);
    QCOMPARE(grilla->item(0, 2)->text(), QStringLiteral("20123456786")); // the CUIT
    QCOMPARE(grilla->item(1, 2)->text(), QStringLiteral("20111222")); // the document

    AsignarRol(v.get(), 0, "VENDEDOR");
    // VENDEDOR is role id 4183001.
    QCOMPARE(grilla->item(0, 4)->text(), QStringLiteral("4183001"));
    // The row takes its colours once the cell is left.
    QTest::keyClick(grilla, Qt::Key_Right);
    const QColor obligado = grilla->palette().color(QPalette::Highlight);
    // A mandatory role paints the name in the palette's Highlight colour.
    QCOMPARE(grilla->item(0, 3)->foreground().color(), obligado);
    // An informative role takes the grid's own colours.
    AsignarRol(v.get(), 1, "CONYUGE QUE ASIENTE");
    QTest::keyClick(grilla, Qt::Key_Right);
    // An informative role leaves the name with no foreground brush.
    QCOMPARE(grilla->item(1, 3)->foreground().style(), Qt::NoBrush);

    // Esc leaves the cell as it was; "(ninguno)" takes the role away.
    grilla->setCurrentCell(0, 5);
    // The cell is made current and the click emitted by hand, as a user's click on the role cell
    // would do.
    emit grilla->cellClicked(0, 5);
    auto *roles = Control<QComboBox>(v.get(), "cboRoles");
    roles->setCurrentIndex(roles->findText("COMPRADOR"));
    // Escape leaves the cell at VENDEDOR although COMPRADOR was picked in the combo.
    QTest::keyClick(roles, Qt::Key_Escape);
    QCOMPARE(grilla->item(0, 5)->text(), QStringLiteral("VENDEDOR"));
    AsignarRol(v.get(), 0, "(ninguno)");
    // "(ninguno)" empties both the role id and the role name.
    QVERIFY(grilla->item(0, 4)->text().isEmpty());
    QVERIFY(grilla->item(0, 5)->text().isEmpty());

    // A character typed on the remark opens its box with that character.
    grilla->setCurrentCell(1, 6);
    grilla->setFocus();
    // The apostrophe typed becomes the first character of the remark, hence "'s Hijo".
    QTest::keyClick(grilla, Qt::Key_Apostrophe, Qt::NoModifier);
    auto *observacion = Control<QLineEdit>(v.get(), "txtRolObs");
    QVERIFY(!observacion->isHidden());
    QTest::keyClicks(observacion, "s Hijo");
    QTest::keyClick(observacion, Qt::Key_Return);
    // Return writes the remark box's text into the cell.
    QCOMPARE(grilla->item(1, 6)->text(), QStringLiteral("'s Hijo"));
}

// Space, Enter and Backspace on a role or remark cell open its editor with the cell's own
// text, as a click does; on another column they open nothing.
void tst_flujoOperacion::teclasQueAbrenLaCelda_data()
{
    QTest::addColumn<int>("tecla");
    QTest::addColumn<int>("columna");
    QTest::addColumn<QString>("editor"); // the control that opens, empty for none

    for (const auto &[nombre, tecla] :
        { std::pair { "espacio", Qt::Key_Space }, std::pair { "Enter", Qt::Key_Return },
            std::pair { "retroceso", Qt::Key_Backspace } }) {
        // addRow takes a printf-style format, so each key adds three rows named after it.
        QTest::addRow("%s en el rol", nombre) << int(tecla) << 5 << "cboRoles";
        QTest::addRow("%s en la observación", nombre) << int(tecla) << 6 << "txtRolObs";
        // Column 3, the name: no editor opens.
        QTest::addRow("%s en la denominación", nombre) << int(tecla) << 3 << "";
    }
}

void tst_flujoOperacion::teclasQueAbrenLaCelda()
{
    QFETCH(int, tecla);
    QFETCH(int, columna);
    QFETCH(QString, editor);
    QVERIFY(OperacionPrueba::InsertarParte(1, "96", "20111222", "PEREZ JUAN"));
    QVERIFY(OperacionPrueba::InsertarOperacion(1, 4183001, 100));
    // Party 1 sells with the remark "vende", so each editor has text to open with.
    QVERIFY(OperacionPrueba::InsertarRol(1, 1, 4183001, "vende"));
    auto v = Abrir(frmDJ_detalle_op::Modificar, 1);
    Pulsar(v.get(), "editar_det");
    // Details opened and the parties tab shown, so the grid is editable and on screen.
    Control<QTabWidget>(v.get(), "SSTab1")->setCurrentIndex(2);
    auto *grilla = Control<QTableWidget>(v.get(), "flxPartes");
    auto *roles = Control<QComboBox>(v.get(), "cboRoles");
    auto *observacion = Control<QLineEdit>(v.get(), "txtRolObs");
    grilla->setCurrentCell(0, columna);
    grilla->setFocus();
    // Keys go to the focused widget, so focus is checked before the key is sent.
    QVERIFY(grilla->hasFocus());

    QTest::keyClick(grilla, Qt::Key(tecla));
    QCOMPARE(!roles->isHidden(), editor == QLatin1String("cboRoles"));
    QCOMPARE(!observacion->isHidden(), editor == QLatin1String("txtRolObs"));
    if (editor == QLatin1String("cboRoles")) {
        QCOMPARE(roles->currentText(), QStringLiteral("VENDEDOR"));
        QVERIFY(roles->hasFocus());
    } else if (editor == QLatin1String("txtRolObs")) {
        QCOMPARE(observacion->text(), QStringLiteral("vende"));
        // The cursor sits at 5, the end of "vende".
        QCOMPARE(observacion->cursorPosition(), 5);
        QVERIFY(observacion->hasFocus());
        // Typing goes on after the cell's text.
        QTest::keyClicks(observacion, " casa");
        QTest::keyClick(observacion, Qt::Key_Return);
        QCOMPARE(grilla->item(0, 6)->text(), QStringLiteral("vende casa"));
    } else {
        // On any other column, the key changes neither the role nor the remark.
        QCOMPARE(grilla->item(0, 5)->text(), QStringLiteral("VENDEDOR"));
        QCOMPARE(grilla->item(0, 6)->text(), QStringLiteral("vende"));
    }
}

// A role taken away in the list: the row keeps its colours while the cell is current, and
// takes those of a row without a role when the cell is left.
void tst_flujoOperacion::colorAlDejarLaCelda()
{
    QVERIFY(OperacionPrueba::InsertarParte(1, "96", "20111222", "PEREZ JUAN"));
    QVERIFY(OperacionPrueba::InsertarOperacion(1, 4183001, 100));
    // Party 1 holds a mandatory role, so its name starts in the Highlight colour.
    QVERIFY(OperacionPrueba::InsertarRol(1, 1, 4183001));
    auto v = Abrir(frmDJ_detalle_op::Modificar, 1);
    Pulsar(v.get(), "editar_det");
    Control<QTabWidget>(v.get(), "SSTab1")->setCurrentIndex(2);
    auto *grilla = Control<QTableWidget>(v.get(), "flxPartes");
    const QColor obligado = grilla->palette().color(QPalette::Highlight);
    QCOMPARE(grilla->item(0, 3)->foreground().color(), obligado);

    grilla->setCurrentCell(0, 5);
    grilla->setFocus();
    QTest::keyClick(grilla, Qt::Key_Space);
    auto *roles = Control<QComboBox>(v.get(), "cboRoles");
    QVERIFY(roles->hasFocus());
    roles->setCurrentIndex(0); // "(ninguno)"
    QCOMPARE(grilla->item(0, 3)->foreground().color(), obligado);
    // Return closes the combo and clears the role id, yet the row keeps its colour while the role
    // cell is still current.
    QTest::keyClick(roles, Qt::Key_Return);
    QVERIFY(roles->isHidden());
    QVERIFY(grilla->item(0, 4)->text().isEmpty());
    QCOMPARE(grilla->item(0, 3)->foreground().color(), obligado);

    // Right moves to the remark column, leaving the role cell; only then does the row take the
    // no-role colours, with ToolTipBase behind the name.
    QTest::keyClick(grilla, Qt::Key_Right);
    QCOMPARE(grilla->currentColumn(), 6);
    QCOMPARE(
        grilla->item(0, 3)->background().color(), grilla->palette().color(QPalette::ToolTipBase));
    QVERIFY(grilla->item(0, 3)->foreground().color() != obligado);
}

void tst_flujoOperacion::guardarYVolverAAbrir()
{
    QVERIFY(OperacionPrueba::InsertarParte(1, "96", "20111222", "PEREZ JUAN"));
    QVERIFY(OperacionPrueba::InsertarParte(2, "96", "20333444", "GOMEZ ANA"));
    {
        // The editor lives in this block, so it is closed before the operation is reopened from
        // the database.
        auto v = Abrir();
        Teclear(v.get(), "5");
        Pulsar(v.get(), "guardar_op");
        AsignarRol(v.get(), 0, "PODERDANTE");
        AsignarRol(v.get(), 1, "APODERADO");
        // 4.5 of additional amounts on top of the modules.
        Caja(v.get(), "nroAdicionales")->setValue(4.5);
        // A quote, a semicolon and a double dash, which must be stored and read back unchanged.
        QTest::keyClicks(Control<QLineEdit>(v.get(), "txtObs"), "O'Brien; --");
        // Clicking tab 1 brings the figures up to date before saving.
        emit Control<QTabWidget>(v.get(), "SSTab1")->tabBarClicked(1);
        Pulsar(v.get(), "guardar_det");
        QVERIFY2(dialogos->textos().isEmpty(), qPrintable(dialogos->textos().join('\n')));
    }
    // 20 modules of 1.50, plus the additional amounts; the remark as typed.
    QCOMPARE(ColumnaOperacion(1, "SSUB_ID").toInt(), 4183005);
    QCOMPARE(ColumnaOperacion(1, "SINS_MODULOS").toDouble(), 20.0);
    // This operation is computed by modules, and no rate is stored for it.
    QVERIFY(ColumnaOperacion(1, "SINS_ALICUOTA").isNull());
    // 20 × 1.50 = 30, plus 4.5, is 34.5.
    QCOMPARE(ColumnaOperacion(1, "SINS_MONTO_FINAL").toDouble(), 34.5);
    QCOMPARE(ColumnaOperacion(1, "SINS_OBS").toString(), QStringLiteral("O'Brien; --"));
    QVERIFY(ColumnaOperacion(1, "SINS_OBLIG_ACCESORIA_FOP").isNull());
    QCOMPARE(ColumnaOperacion(1, "SINS_LEY_APLIC_IMPUESTO").toString(), QStringLiteral("4183"));

    auto v = Abrir(frmDJ_detalle_op::Modificar, 1);
    // Reopened, the editor shows the stored code, modules, tax, remark and roles.
    QCOMPARE(Caja(v.get(), "ctlCodS")->Value(), 5.0);
    QCOMPARE(Caja(v.get(), "nroImpuesto")->Value(), 34.5);
    QCOMPARE(Caja(v.get(), "nroMoA")->Value(), 20.0);
    QCOMPARE(Control<QLineEdit>(v.get(), "txtObs")->text(), QStringLiteral("O'Brien; --"));
    QCOMPARE(Control<QTableWidget>(v.get(), "flxPartes")->item(0, 5)->text(),
        QStringLiteral("PODERDANTE"));
    // Computing again adds the additional amounts once.
    Pulsar(v.get(), "editar_det");
    emit Control<QTabWidget>(v.get(), "SSTab1")->tabBarClicked(1);
    emit Control<QTabWidget>(v.get(), "SSTab1")->tabBarClicked(0);
    // Still 34.5, not 39, after the two recomputations.
    QCOMPARE(Caja(v.get(), "nroImpuesto")->Value(), 34.5);
}

void tst_flujoOperacion::totales()
{
    QVERIFY(OperacionPrueba::InsertarParte(1, "96", "20111222", "PEREZ JUAN"));
    QVERIFY(OperacionPrueba::InsertarOperacion(1, 4183009, 100));
    QVERIFY(OperacionPrueba::InsertarOperacion(2, 4183009, 250.5));
    // Three operations of deed 1: 100, 250.5 and one with no amount, which adds nothing.
    QVERIFY(OperacionPrueba::InsertarOperacion(3, 4183009, QVariant()));
    QVERIFY(OperacionPrueba::InsertarRol(1, 1, 4183020));
    // Another deed row of the same declaration.
    QVERIFY(InstalacionPrueba::ejecutar(
        "insert into SEL_TB_UXA_DETDJ (SEDJ_NRO, SEDD_ID, SEDD_DIA, SEDD_TOTAL_IMPUESTO)"
        " values (?, 2, 20, 49.5)",
        { OperacionPrueba::NroDJ }));
    // The fourth argument places this operation in deed row 2, whose stored total is 49.5.
    QVERIFY(OperacionPrueba::InsertarOperacion(1, 4183009, 49.5, 2));

    auto v = Abrir(frmDJ_detalle_op::Modificar, 1);
    Pulsar(v.get(), "editar_det");
    // Saving the details unchanged recomputes the totals.
    Pulsar(v.get(), "guardar_det");
    QVERIFY2(dialogos->textos().isEmpty(), qPrintable(dialogos->textos().join('\n')));
    // Deed 1: 100 + 250.5 = 350.5.
    QCOMPARE(Valor("select SEDD_TOTAL_IMPUESTO from SEL_TB_UXA_DETDJ where SEDD_ID=1").toDouble(),
        350.5);
    // Declaration: 350.5 + 49.5 = 400.
    QCOMPARE(Valor("select SEDJ_TOTAL_RETENIDO from SEL_TB_UXA_CABDJ").toDouble(), 400.0);
}

void tst_flujoOperacion::fallaAlGuardarNoDejaNadaAMedias()
{
    QVERIFY(OperacionPrueba::InsertarParte(1, "96", "20111222", "PEREZ JUAN"));
    QVERIFY(OperacionPrueba::InsertarOperacion(1, 4183009, 100));
    QVERIFY(OperacionPrueba::InsertarRol(1, 1, 4183020, "antes"));
    // The trigger aborts any update of the declaration header, so the save fails when it reaches
    // the header.
    QVERIFY(InstalacionPrueba::ejecutar("create trigger falla before update on SEL_TB_UXA_CABDJ"
                                        " begin select raise(abort, 'disco lleno'); end"));

    auto v = Abrir(frmDJ_detalle_op::Modificar, 1);
    Pulsar(v.get(), "editar_det");
    // 10 of additional amounts and a new remark, which the failed save must not store and the
    // window must keep.
    Caja(v.get(), "nroAdicionales")->setValue(10);
    emit Control<QTabWidget>(v.get(), "SSTab1")->tabBarClicked(1);
    auto *grilla = Control<QTableWidget>(v.get(), "flxPartes");
    grilla->item(0, 6)->setText("despues");
    Pulsar(v.get(), "guardar_det");

    QCOMPARE(dialogos->mensajes.size(), 1);
    // One message, carrying the database's error text.
    QVERIFY(dialogos->ultimo().texto.contains("disco lleno"));
    // Nothing of the save stays: the row, its roles and the deed's total are as they were.
    QCOMPARE(ColumnaOperacion(1, "SINS_MONTO_FINAL").toDouble(), 100.0);
    QCOMPARE(ColumnaOperacion(1, "SINS_ADICIONALES").toDouble(), 0.0);
    QCOMPARE(
        Valor("select SEDR_OBS from SEL_TB_UXA_INS_ROLES").toString(), QStringLiteral("antes"));
    QCOMPARE(Valor("select SEDD_TOTAL_IMPUESTO from SEL_TB_UXA_DETDJ").toDouble(), 0.0);
    // The window stays with the details open, ready to save again.
    QCOMPARE(Botonera(v.get()), QStringLiteral("FFFFTT"));
    QCOMPARE(Caja(v.get(), "nroAdicionales")->Value(), 10.0);

    QVERIFY(InstalacionPrueba::ejecutar("drop trigger falla"));
    dialogos->limpiar();
    // With the trigger gone, the same save succeeds and stores what the window still held.
    Pulsar(v.get(), "guardar_det");
    QVERIFY2(dialogos->textos().isEmpty(), qPrintable(dialogos->textos().join('\n')));
    QCOMPARE(
        Valor("select SEDR_OBS from SEL_TB_UXA_INS_ROLES").toString(), QStringLiteral("despues"));
    QCOMPARE(ColumnaOperacion(1, "SINS_ADICIONALES").toDouble(), 10.0);
}

void tst_flujoOperacion::cambiarSubconceptoDepuraRoles()
{
    QVERIFY(OperacionPrueba::InsertarParte(1, "96", "20111222", "PEREZ JUAN"));
    QVERIFY(OperacionPrueba::InsertarParte(2, "96", "20333444", "GOMEZ ANA"));
    QVERIFY(OperacionPrueba::InsertarOperacion(1, 4183001, 100));
    QVERIFY(OperacionPrueba::InsertarRol(1, 1, 4183001, "vende"));
    // Party 2 holds 4183003; its remark "asiente" is kept when the role goes.
    QVERIFY(OperacionPrueba::InsertarRol(1, 2, 4183003, "asiente"));

    auto v = Abrir(frmDJ_detalle_op::Modificar, 1);
    // Parties hold roles, so the change asks first; the Yes is queued before the click.
    dialogos->responder(QMessageBox::Yes);
    Pulsar(v.get(), "cambiar_op");
    // The question's title names the mode and the action.
    QCOMPARE(dialogos->ultimo().titulo, QStringLiteral("Modificar operación - Cambiar operación"));
    Teclear(v.get(), "3");
    Pulsar(v.get(), "guardar_op");
    // The seller is a role of the new subconcept too, under its own id; the spouse is not.
    auto *grilla = Control<QTableWidget>(v.get(), "flxPartes");
    QCOMPARE(grilla->item(0, 4)->text(), QStringLiteral("4183006"));
    QCOMPARE(grilla->item(0, 5)->text(), QStringLiteral("VENDEDOR"));
    // A role the new subconcept lacks is left as id "0" with no name.
    QCOMPARE(grilla->item(1, 4)->text(), QStringLiteral("0"));
    QVERIFY(grilla->item(1, 5)->text().isEmpty());
    QCOMPARE(grilla->item(1, 6)->text(), QStringLiteral("asiente"));
}

// A role dropped by a former change of subconcept leaves its id "0": changing again still
// asks first, with no icon, and the description box stays locked.
void tst_flujoOperacion::cambiarOpConRolQuitado()
{
    QVERIFY(OperacionPrueba::InsertarParte(1, "96", "20111222", "PEREZ JUAN"));
    QVERIFY(OperacionPrueba::InsertarOperacion(1, 4183009, 7.5));
    // Role 4183020 is not among subconcept 1's roles, so changing to code 1 drops it.
    QVERIFY(OperacionPrueba::InsertarRol(1, 1, 4183020));
    auto v = Abrir(frmDJ_detalle_op::Modificar, 1);
    dialogos->responder(QMessageBox::Yes);
    Pulsar(v.get(), "cambiar_op");
    Teclear(v.get(), "1");
    Pulsar(v.get(), "guardar_op");
    // Cancelling returns to C, with the dropped role shown as id "0".
    Pulsar(v.get(), "cancelar");
    auto *grilla = Control<QTableWidget>(v.get(), "flxPartes");
    QCOMPARE(grilla->item(0, 4)->text(), QStringLiteral("0"));
    QVERIFY(grilla->item(0, 5)->text().isEmpty());
    QCOMPARE(Botonera(v.get()), QStringLiteral("TTFTFF"));

    dialogos->limpiar();
    dialogos->responder(QMessageBox::No);
    Pulsar(v.get(), "cambiar_op");
    const QString pregunta = "Esta acción borrará los roles asignados a las partes que no se "
                             "correspondan con la nueva operación.\r\n¿Esta seguro de cambiar la "
                             "operación?";
    QCOMPARE(dialogos->textos(), QStringList { pregunta });
    QCOMPARE(dialogos->ultimo().icono, QMessageBox::NoIcon);
    // The question offers only Yes and No.
    QCOMPARE(dialogos->ultimo().botones, QMessageBox::Yes | QMessageBox::No);
    // "No": nothing has changed.
    QCOMPARE(Botonera(v.get()), QStringLiteral("TTFTFF"));
    // The code box stays locked.
    QVERIFY(!Caja(v.get(), "ctlCodS")->Enabled());

    dialogos->limpiar();
    dialogos->responder(QMessageBox::Yes);
    Pulsar(v.get(), "cambiar_op");
    QCOMPARE(dialogos->textos(), QStringList { pregunta });
    // Yes enters D: the code box opens while the description stays read-only.
    QCOMPARE(Botonera(v.get()), QStringLiteral("FFTFFT"));
    QVERIFY(Caja(v.get(), "ctlCodS")->Enabled());
    QVERIFY(Control<QLineEdit>(v.get(), "txtSubconcepto")->isReadOnly());
}

QTEST_MAIN(tst_flujoOperacion)
#include "tst_flujoOperacion.moc"
