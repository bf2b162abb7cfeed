// The slips tab worked through its controls: what a generated slip stores, how slips are
// numbered, listed and deleted, and what the user is told when something is refused or fails.

#include "Arranque.h"
#include "BoletasDeposito.h"
#include "Controles.h"
#include "DialogosGuionados.h"
#include "FilasPrueba.h"
#include "FormatoNumero.h"
#include "InstalacionPrueba.h"
#include "NumerosLocales.h"
#include "PaginaBoletas.h"
#include "Reloj.h"
#include "Ventanas.h"
#include "ctlNumero.h"
#include "frmReportes.h"

#include <QLineEdit>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Drives the deposit-slip tab (PaginaBoletas) through its widgets as a user would, then checks the
// stored rows, the list, the toolbar state and the dialogs that result. Each case builds an
// Escenario: a fresh database with one declaration, a window holding the tab, and scripted dialogs
// that record every message and answer questions queued beforehand. The helpers below write and
// read SEL_TB_UXA_CABDJ and SEL_TB_UXA_BOLDEP directly, so a case can seed existing slips or break
// the table before acting. The clock is fixed for the whole run.
const QString NroDJ = QStringLiteral("20123456786080500");
const QString Boleta00 = QStringLiteral("2022012345678608050000");
const QString Caption = QStringLiteral("Modificar DJ");
const QString TituloValidacion = QStringLiteral("Generar boleta de deposito");
const QDate Hoy(2008, 6, 10);
const QDate Vencimiento(2008, 6, 16);

// Builds a slip number as these cases expect it: "202", the declaration number, then the sequence
// padded to two digits; Boleta(0) equals Boleta00, and Boleta(10) ends in "10".
QString Boleta(int secuencia)
{
    return QStringLiteral("202") + NroDJ
        + QStringLiteral("%1").arg(secuencia, 2, 10, QLatin1Char('0'));
}

// Adds a declaration of May 2008 with 1000 retained and due 2008-06-16; secuencia 0 is the
// original, and the cases pass 1 for a second declaration of the same period, which prints as
// "Rectif.1".
void InsertarDJ(const QString &nro, int secuencia = 0)
{
    InstalacionPrueba::ejecutar(
        QStringLiteral("insert into SEL_TB_UXA_CABDJ (SEDJ_NRO, SEDJ_ANIO, SEDJ_MES,"
                       " SEDJ_SECUENCIA, SEDJ_ESTADO, SEDJ_TOTAL_RETENIDO, SEDJ_FVENCIMIENTO,"
                       " SUXA_NRO, SEDJ_TITULAR_NOMBRE, SEDJ_TITULAR_CUIT, SEDJ_ACRED_MONTO,"
                       " SEDJ_ACRED_RESOLUCION)"
                       " values (?, 2008, 5, ?, 0, 1000, '2008-06-16', 1234, 'PEREZ JUAN',"
                       " 20123456786, 0, '0000/00')"),
        { nro, secuencia });
}

// A slip stored earlier, with only its number, declaration and type.
void InsertarBoleta(const QString &nro, const QString &nroDJ = NroDJ, int tipo = 0)
{
    InstalacionPrueba::ejecutar(
        QStringLiteral("insert into SEL_TB_UXA_BOLDEP (SBDI_NROBOLETA, SEDJ_NRO, SBDI_TOTAL,"
                       " SBDI_TIPO_BOLETA) values (?, ?, 1, ?)"),
        { nro, nroDJ, tipo });
}

// Reads the whole stored row of one slip as a column-to-value map; numeracion takes a non-empty
// map to mean the slip was stored.
QVariantMap FilaBoleta(const QString &nro)
{
    return FilasPrueba::Leer(
        QStringLiteral("select * from SEL_TB_UXA_BOLDEP where SBDI_NROBOLETA=?"), { nro });
}

// Every stored slip number, of any declaration, in sorted order, so a case can check that nothing
// was added or exactly which rows remain.
QStringList NumerosGuardados()
{
    QSqlQuery consulta(InstalacionPrueba::bd());
    consulta.exec(QStringLiteral("select SBDI_NROBOLETA from SEL_TB_UXA_BOLDEP order by 1"));
    QStringList numeros;
    while (consulta.next())
        numeros << consulta.value(0).toString();
    return numeros;
}

// The declaration editor's window as far as the slips see it: a declaration of May 2008,
// original, due on 16 June, stored in a fresh database, with its slips tab.
struct Escenario {
    // Declared first, so the database is ready before the window is built and is destroyed after
    // everything else in the scenario.
    InstalacionPrueba inst;
    // Records each message box's text, title and icon, and answers questions with the responses
    // queued through responder.
    DialogosGuionados dialogos;
    QWidget ventana;
    // Owned by ventana through its layout; stays null until preparar gets that far.
    PaginaBoletas *pagina = nullptr;
    // The lambda in preparar returns a copy of this each time the page asks, so a case may change
    // dj after preparar, as rechazos does with the due date and numeroAntiguoSinCeros with the
    // numbers.
    DeclaracionEnPantalla dj { NroDJ, NroDJ, Vencimiento, QStringLiteral("1234"),
        QStringLiteral("PEREZ JUAN"), QStringLiteral("2008"), QStringLiteral("5"), 0 };

    // Returns false instead of failing so the caller's QVERIFY reports it; the window must be
    // active because the cases check which widget holds the focus, and the page gets its total and
    // its list only once shown.
    bool preparar()
    {
        if (!inst.valida() || !inst.conectar())
            return false;
        CargarParametros();
        InsertarDJ(NroDJ);
        ventana.setWindowTitle(Caption);
        auto *layout = new QVBoxLayout(&ventana);
        pagina = new PaginaBoletas;
        layout->addWidget(pagina);
        pagina->setDeclaracion([this] { return dj; });
        ventana.show();
        ventana.activateWindow();
        if (!QTest::qWaitForWindowActive(&ventana))
            return false;
        // 1000 matches the declaration's total retained, so tax and total to deposit open as
        // 1000.00.
        pagina->FijarTotalADepositar(1000);
        pagina->CargarBoletas();
        return true;
    }

    // Finds a child of the window by object name; the type defaults to QWidget when a case only
    // needs focus or key clicks.
    template <class T = QWidget> T *control(const QString &nombre)
    {
        return Control<T>(&ventana, nombre);
    }

    // Types into a box as a user would, replacing what it held.
    void escribir(const QString &nombre, const QString &texto)
    {
        auto *caja = control<QLineEdit>(nombre);
        // Clearing first means an empty text leaves the box empty, which pagar relies on for the
        // boxes a case leaves unused.
        caja->clear();
        QTest::keyClicks(caja, texto);
    }

    void pagar(const QString &efectivo, const QString &cheque1Monto = QString(),
        const QString &cheque1Nro = QString(), const QString &cheque1Banco = QString())
    {
        // Each box is typed in turn; pagar's empty defaults leave the first cheque unused.
        escribir(QStringLiteral("nroEfectivo"), efectivo);
        escribir(QStringLiteral("nroCheque1_monto"), cheque1Monto);
        escribir(QStringLiteral("txtCheque1_nro"), cheque1Nro);
        escribir(QStringLiteral("txtCheque1_banco"), cheque1Banco);
    }

    // The slips toolbar's actions: the declaration editor has other actions with these keys.
    QAction *accion(const QString &clave)
    {
        return Accion(control<QToolBar>(QStringLiteral("tlbB")), clave);
    }

    void generar() { accion(QStringLiteral("generar"))->trigger(); }

    // Deletes the slip in the given row of the list, answering the question.
    void borrar(int fila, QMessageBox::StandardButton respuesta)
    {
        // The current cell chooses which slip is deleted; the answer is queued before the action
        // because the question opens while the action runs.
        control<QTableWidget>(QStringLiteral("flxB"))->setCurrentCell(fila, 0);
        dialogos.responder(respuesta);
        accion(QStringLiteral("borrar"))->trigger();
    }

    QStringList lista()
    {
        // The slip number is in column 0 of each row of flxB; column 1 shows its total.
        auto *grilla = control<QTableWidget>(QStringLiteral("flxB"));
        QStringList numeros;
        for (int i = 0; i < grilla->rowCount(); ++i)
            numeros << grilla->item(i, 0)->text();
        return numeros;
    }

    // Generating counts as possible only when both the toolbar and its action are enabled, since
    // either can be switched off.
    bool generarHabilitado()
    {
        return control<QToolBar>(QStringLiteral("tlbB"))->isEnabled()
            && accion(QStringLiteral("generar"))->isEnabled();
    }
};

} // namespace

class tst_paginaBoletas : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void sinBoletas();
    void importesAlAbrir_data();
    void importesAlAbrir();
    void generar();
    void codigoDelEjemplo_data();
    void codigoDelEjemplo();
    void numeracion_data();
    void numeracion();
    void reusoTrasBorrarLaMayor();
    void numeroAntiguoSinCeros();
    void ultimoNumero();
    void rechazos_data();
    void rechazos();
    void textos_data();
    void textos();
    void interesSinSalirDeLaCaja();
    void importesVacios();
    void totalesAlSalirDeLasCajas();
    void impuestoNuncaNegativo();
    void borrar_data();
    void borrar();
    void borrarBoletaQueYaNoEsta();
    void errorAlGuardar();
    void errorAlListar();
    void consultaDeImpresion();
};

void tst_paginaBoletas::initTestCase()
{
    // A fixed today makes the emission date 2008-06-10 and puts the due date of 2008-06-16 six
    // days ahead, so the expiry checks in rechazos depend only on the dates each row gives.
    Reloj::FijarHoy(Hoy);
}

void tst_paginaBoletas::cleanupTestCase()
{
    // A null date undoes the fixed day.
    Reloj::FijarHoy(QDate());
}

// A slip generated opens the report viewer; each case starts without it.
void tst_paginaBoletas::cleanup()
{
    if (frmReportes *visor = Ventanas::Abierta<frmReportes>())
        Ventanas::Cerrar(visor);
}

// With no slips only generating is offered, and nothing is said to the user.
void tst_paginaBoletas::sinBoletas()
{
    Escenario e;
    QVERIFY(e.preparar());

    QCOMPARE(e.lista(), QStringList());
    QVERIFY(!e.accion("borrar")->isEnabled());
    QVERIFY(!e.accion("imprimir")->isEnabled());
    QVERIFY(e.generarHabilitado());
    QCOMPARE(e.dialogos.textos(), QStringList());
}

// Before anything is typed each amount box shows its amount with two decimals, in the user's
// way, as the amount boxes of the other tabs do.
void tst_paginaBoletas::importesAlAbrir_data()
{
    QTest::addColumn<QString>("caja");
    QTest::addColumn<QString>("importe"); // with "." for the user's decimal separator

    QTest::newRow("impuesto") << "nroImpuesto"
                              << "1000.00";
    QTest::newRow("interés") << "nroInteres"
                             << "0.00";
    QTest::newRow("total a depositar") << "nroBOL_Total_depositar"
                                       << "1000.00";
    QTest::newRow("efectivo") << "nroEfectivo"
                              << "0.00";
    QTest::newRow("primer cheque") << "nroCheque1_monto"
                                   << "0.00";
    QTest::newRow("segundo cheque") << "nroCheque2_monto"
                                    << "0.00";
    QTest::newRow("total de la boleta") << "nroTotalBoleta"
                                        << "0.00";
}

void tst_paginaBoletas::importesAlAbrir()
{
    QFETCH(QString, caja);
    QFETCH(QString, importe);
    Escenario e;
    QVERIFY(e.preparar());
    // replace changes importe in place, so "1000.00" becomes "1000,00" where the user's decimal
    // separator is a comma.
    QCOMPARE(e.control<ctlNumero>(caja)->text(),
        importe.replace(QLatin1Char('.'), FormatoNumero::DelUsuario().decimal));
}

void tst_paginaBoletas::generar()
{
    Escenario e;
    QVERIFY(e.preparar());
    // 600 in cash plus a 400 cheque equals the 1000 to deposit, so the slip is accepted.
    e.pagar("600", "400", "12345", "BANCO NORTE");
    e.generar();

    QCOMPARE(e.dialogos.textos(), QStringList());
    const QVariantMap fila = FilaBoleta(Boleta00);
    // Cash and the first cheque are stored as typed, while the unused second cheque has a null
    // number and bank but a zero amount.
    FilasPrueba::Comparar(fila,
        { { "SBDI_NROBOLETA", Boleta00 }, { "SBDI_FECHA_EMISION", "2008-06-10" },
            { "SBDI_FECHA_VENC", "2008-06-16" }, { "SBDI_UXA_NRO", "1234" },
            { "SBDI_UXA_NOMBRE", "PEREZ JUAN" }, { "SEDJ_NRO", NroDJ },
            { "SBDI_POSICION", "20080500" }, { "GBAN_ID", 83 },
            { "GBAN_DESCRIPCION", "DEL TALENA S.A." }, { "SBDI_CUENTA", "90000440" },
            { "SBDI_IMPORTE", 1000 }, { "SBDI_INTERES", 0 }, { "SBDI_MULTA", 0 },
            { "SBDI_MULTA_RESOLUCION", QVariant() }, { "SBDI_TOTAL", 1000 },
            { "SBDI_ANULADA", QVariant() }, { "SSUB_FILIAL_BANCO", QVariant() },
            { "SBDI_FORMAS_PAGO", 0 }, { "SBDI_EFECTIVO", 600 }, { "SBDI_CHEQUE1_NRO", "12345" },
            { "SBDI_CHEQUE1_BANCO", "BANCO NORTE" }, { "SBDI_CHEQUE1_MONTO", 400 },
            { "SBDI_CHEQUE2_NRO", QVariant() }, { "SBDI_CHEQUE2_BANCO", QVariant() },
            { "SBDI_CHEQUE2_MONTO", 0 }, { "SBDI_TIPO_BOLETA", 0 } });
    // The expected code is 9 + 22 + 8 + 8 + 12 + 10 + 10 + 1 = 80 characters, with the slip number
    // right after the first nine; consultaDeImpresion checks the same length.
    QCOMPARE(fila.value("SBDI_CODIGO_BARRAS").toString(),
        QStringLiteral("031057020") + Boleta00
            + QStringLiteral("00000000"
                             "20080616"
                             "000000100000"
                             "0000000000"
                             "0000000000")
            + QStringLiteral("5"));

    QCOMPARE(e.lista(), QStringList { Boleta00 });
    // The list's second column shows the slip's total with two decimals.
    QCOMPARE(e.control<QTableWidget>("flxB")->item(0, 1)->text(), EnLocal("1000.00"));
    QVERIFY(e.accion("borrar")->isEnabled());
    QVERIFY(e.accion("imprimir")->isEnabled());
    // The slip is on show in the report viewer; the toolbar waits until the viewer closes.
    frmReportes *visor = Ventanas::Abierta<frmReportes>();
    QVERIFY(visor && visor->isVisible() && visor->Reporte());
    QVERIFY(!e.generarHabilitado());
    QVERIFY(Ventanas::Cerrar(visor));
    QVERIFY(e.generarHabilitado());
    // What the user typed stays for the next slip.
    QCOMPARE(e.control<QLineEdit>("txtCheque1_nro")->text(), QStringLiteral("12345"));
}

void tst_paginaBoletas::codigoDelEjemplo_data()
{
    QTest::addColumn<QString>("interes");
    QTest::addColumn<QString>("efectivo");
    QTest::addColumn<QString>("codigo");

    const QString sinInteres = QStringLiteral(
        "0310570202022012345678608050000000000002008061600000012345600000000000000000000");
    // Both rows deposit 1234.56; the first pays it all in cash and leaves the interest box empty.
    QTest::newRow("sin interés") << ""
                                 << "1234.56" << sinInteres + "1";
    // Cash of 1246.90 is 1234.56 plus 12.34 interest; the code keeps the first 69 characters and
    // changes the last eleven, whose first ten read "0000001234", as interesSinSalirDeLaCaja also
    // checks.
    QTest::newRow("con interés 12.34") << "12.34"
                                       << "1246.90" << sinInteres.left(69) + "00000012343";
}

void tst_paginaBoletas::codigoDelEjemplo()
{
    QFETCH(QString, interes);
    QFETCH(QString, efectivo);
    QFETCH(QString, codigo);
    Escenario e;
    QVERIFY(e.preparar());
    e.pagina->FijarTotalADepositar(1234.56);
    e.escribir("nroInteres", interes);
    e.pagar(efectivo);
    e.generar();

    QCOMPARE(e.dialogos.textos(), QStringList());
    QCOMPARE(FilaBoleta(Boleta00).value("SBDI_CODIGO_BARRAS").toString(), codigo);
}

void tst_paginaBoletas::numeracion_data()
{
    QTest::addColumn<QStringList>("existentes");
    QTest::addColumn<QString>("siguiente");

    // The next sequence is one above the highest stored for this declaration and type 0: none
    // gives 00, 09 beside 03 gives 10, 07 saved before 02 gives 08, and 00 with 02 gives 03
    // without filling 01.
    QTest::newRow("la primera") << QStringList() << Boleta(0);
    QTest::newRow("la segunda") << QStringList { Boleta(0) } << Boleta(1);
    QTest::newRow("después de 09 viene 10") << QStringList { Boleta(9), Boleta(3) } << Boleta(10);
    QTest::newRow("la mayor, no la última guardada")
        << QStringList { Boleta(7), Boleta(2) } << Boleta(8);
    QTest::newRow("un hueco no se llena") << QStringList { Boleta(0), Boleta(2) } << Boleta(3);
}

void tst_paginaBoletas::numeracion()
{
    QFETCH(QStringList, existentes);
    QFETCH(QString, siguiente);
    Escenario e;
    QVERIFY(e.preparar());
    for (const QString &nro : existentes)
        InsertarBoleta(nro);
    // Neither a slip of another type nor one of another declaration takes part.
    InsertarBoleta(Boleta(50), NroDJ, 1);
    // A slip 50 of type 1 sits in this declaration and a slip 60 in the secuencia 1 one; if either
    // counted, the next number would be 51 or 61 instead of siguiente.
    InsertarDJ(QStringLiteral("20123456786080501"), 1);
    InsertarBoleta(QStringLiteral("2022012345678608050160"), QStringLiteral("20123456786080501"));

    e.pagar("1000");
    e.generar();

    QCOMPARE(e.dialogos.textos(), QStringList());
    QVERIFY(!FilaBoleta(siguiente).isEmpty());
}

void tst_paginaBoletas::reusoTrasBorrarLaMayor()
{
    Escenario e;
    QVERIFY(e.preparar());
    e.pagar("1000");
    // Three slips with the same payment get 00, 01 and 02.
    for (int i = 0; i < 3; ++i)
        e.generar();
    QCOMPARE(e.lista(), (QStringList { Boleta(0), Boleta(1), Boleta(2) }));

    // Deleting 02, the highest, leaves 01 on top, so the next slip reuses 02.
    e.borrar(2, QMessageBox::Yes);
    e.generar();
    QCOMPARE(e.lista(), (QStringList { Boleta(0), Boleta(1), Boleta(2) }));

    // Deleting 00 leaves 01 and 02, so the next is 03: only the highest number comes back.
    e.borrar(0, QMessageBox::Yes);
    e.generar();
    QCOMPARE(e.lista(), (QStringList { Boleta(1), Boleta(2), Boleta(3) }));
    // Both queued answers were used, so each deletion asked its question.
    QVERIFY(e.dialogos.sinRespuestasPendientes());
}

void tst_paginaBoletas::numeroAntiguoSinCeros()
{
    // A 13-character number carried over from an old database without its leading zero: the
    // slips refer to the key as stored and their numbers carry the number as shown.
    Escenario e;
    QVERIFY(e.preparar());
    // The key has 12 characters while txtNroDJ shows 13; "202" plus those 13 plus two digits gives
    // the 18-character numbers below.
    const QString clave = QStringLiteral("123420080500");
    InsertarDJ(clave);
    e.dj.nroDJ = clave;
    e.dj.txtNroDJ = QStringLiteral("0123420080500");
    e.pagar("1000");
    e.generar();
    e.generar();

    const QStringList numeros = { "202012342008050000", "202012342008050001" };
    QCOMPARE(e.lista(), numeros);
    for (const QString &nro : numeros)
        FilasPrueba::Comparar(FilaBoleta(nro), { { "SEDJ_NRO", clave } });
    // After the nine-character prefix, the 30 characters hold the 18-character slip number
    // followed by twelve zeros.
    QCOMPARE(FilaBoleta(numeros[0]).value("SBDI_CODIGO_BARRAS").toString().mid(9, 30),
        QStringLiteral("202012342008050000000000000000"));
}

void tst_paginaBoletas::ultimoNumero()
{
    Escenario e;
    QVERIFY(e.preparar());
    // 99 is the highest sequence two digits can hold, so no next number exists.
    InsertarBoleta(Boleta(99));
    e.pagar("1000");
    e.generar();

    // The refusal names the slip holding the last number and comes under the window caption, not
    // the validation title.
    QCOMPARE(e.dialogos.textos(),
        QStringList { QStringLiteral("La declaración jurada ya tiene su última boleta de "
                                     "depósito posible (%1): no se pueden generar más boletas "
                                     "para ella.")
                          .arg(Boleta(99)) });
    QCOMPARE(e.dialogos.ultimo().titulo, Caption);
    QCOMPARE(NumerosGuardados(), QStringList { Boleta(99) });
    // After the refusal, generating stays available.
    QVERIFY(e.generarHabilitado());
}

void tst_paginaBoletas::rechazos_data()
{
    QTest::addColumn<QVariantMap>("tipeado");
    QTest::addColumn<QDate>("vencimiento");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<QString>("foco");

    QTest::newRow("sin forma de pago")
        << QVariantMap {} << Vencimiento << "Ingrese la forma de pago en la boleta de depósito."
        << "nroEfectivo";
    QTest::newRow("número de cheque sin monto")
        << QVariantMap { { "nroEfectivo", "1000" }, { "txtCheque1_nro", "55" } } << Vencimiento
        << "Ingrese el monto del primer cheque"
        << "txtCheque1_nro";
    // A week before the 16th is 9 June, already past on the fixed 10 June; the blank cheque number
    // counts as none, so the refusal is about the interest, not the cheque amount.
    QTest::newRow("número de cheque de blancos, sin monto, no cuenta")
        << QVariantMap { { "nroEfectivo", "1000" }, { "txtCheque1_nro", "   " } }
        << Vencimiento.addDays(-7) << "El periodo se encuentra vencido. Ingrese el interes"
        << "nroInteres";
    // Due 9 June is a day late on the fixed 10 June.
    QTest::newRow("vencida ayer") << QVariantMap { { "nroEfectivo", "1000" } } << Hoy.addDays(-1)
                                  << "El periodo se encuentra vencido. Ingrese el interes"
                                  << "nroInteres";
    // 599.99 + 400 = 999.99 against 1000 to deposit with no interest, so the totals differ by one
    // cent.
    QTest::newRow("pagos de 999.99")
        << QVariantMap { { "nroEfectivo", "599.99" }, { "nroCheque1_monto", "400" },
               { "txtCheque1_nro", "1" }, { "txtCheque1_banco", "B" } }
        << Vencimiento
        << "El monto total de la boleta no coincide con el total retenido mas intereses"
        << "nroTotalBoleta";
}

void tst_paginaBoletas::rechazos()
{
    QFETCH(QVariantMap, tipeado);
    QFETCH(QDate, vencimiento);
    QFETCH(QString, mensaje);
    QFETCH(QString, foco);
    Escenario e;
    QVERIFY(e.preparar());
    e.dj.vencimiento = vencimiento;
    // QVariantMap keeps its keys sorted, so the boxes are typed in key order, not in the order the
    // row lists them.
    for (auto it = tipeado.cbegin(); it != tipeado.cend(); ++it)
        e.escribir(it.key(), it.value().toString());
    e.generar();

    QCOMPARE(e.dialogos.textos(), QStringList { mensaje });
    // Validation refusals carry TituloValidacion and an information icon, unlike failures and the
    // last-number refusal, which use the window caption.
    QCOMPARE(e.dialogos.ultimo().titulo, TituloValidacion);
    QCOMPARE(e.dialogos.ultimo().icono, QMessageBox::Information);
    // Each refusal moves the focus to the box the user has to fix, named in foco.
    QVERIFY(e.ventana.focusWidget());
    QCOMPARE(e.ventana.focusWidget()->objectName(), foco);
    // A refused slip stores nothing.
    QCOMPARE(NumerosGuardados(), QStringList());
    QVERIFY(e.generarHabilitado());
}

void tst_paginaBoletas::textos_data()
{
    QTest::addColumn<QString>("nro");
    QTest::addColumn<QString>("banco");
    QTest::addColumn<QString>("filial");
    QTest::addColumn<QVariantMap>("guardado");

    // Blanks around the cheque number, bank and branch are trimmed before storing.
    QTest::newRow("blancos alrededor del cheque y de la filial")
        << "  123  "
        << " BANCO NORTE "
        << " 12 "
        << QVariantMap { { "SBDI_CHEQUE1_NRO", "123" }, { "SBDI_CHEQUE1_BANCO", "BANCO NORTE" },
               { "SSUB_FILIAL_BANCO", "12" } };
    // The apostrophe is stored as typed, and a branch of only blanks is stored as an empty string,
    // not a null.
    QTest::newRow("apóstrofo en el banco, filial de blancos")
        << "9"
        << "O'HIGGINS"
        << "   "
        << QVariantMap { { "SBDI_CHEQUE1_NRO", "9" }, { "SBDI_CHEQUE1_BANCO", "O'HIGGINS" },
               { "SSUB_FILIAL_BANCO", "" } };
}

void tst_paginaBoletas::textos()
{
    QFETCH(QString, nro);
    QFETCH(QString, banco);
    QFETCH(QString, filial);
    QFETCH(QVariantMap, guardado);
    Escenario e;
    QVERIFY(e.preparar());
    e.pagar("500", "500", nro, banco);
    e.escribir("txtFilialBanco", filial);
    e.generar();

    QCOMPARE(e.dialogos.textos(), QStringList());
    FilasPrueba::Comparar(FilaBoleta(Boleta00), guardado);
    // The boxes themselves are trimmed.
    QCOMPARE(
        e.control<QLineEdit>("txtCheque1_nro")->text(), guardado["SBDI_CHEQUE1_NRO"].toString());
    QCOMPARE(e.control<QLineEdit>("txtCheque1_banco")->text(),
        guardado["SBDI_CHEQUE1_BANCO"].toString());
}

void tst_paginaBoletas::interesSinSalirDeLaCaja()
{
    Escenario e;
    QVERIFY(e.preparar());
    e.pagar("1012.34");
    // The interest is typed and "Generar" pressed while the box still has the focus.
    auto *interes = e.control<ctlNumero>("nroInteres");
    // Focusing before typing keeps nroInteres focused when generar runs, so the interest must be
    // read without the box being left.
    interes->setFocus();
    e.escribir("nroInteres", "12.34");
    e.generar();

    QCOMPARE(e.dialogos.textos(), QStringList());
    const QVariantMap fila = FilaBoleta(Boleta00);
    // 1000 tax plus 12.34 interest makes 1012.34, which the cash covers exactly.
    FilasPrueba::Comparar(
        fila, { { "SBDI_IMPORTE", 1000 }, { "SBDI_INTERES", 12.34 }, { "SBDI_TOTAL", 1012.34 } });
    QCOMPARE(fila.value("SBDI_CODIGO_BARRAS").toString().mid(69, 10), QStringLiteral("0000001234"));
}

void tst_paginaBoletas::importesVacios()
{
    Escenario e;
    QVERIFY(e.preparar());
    e.pagina->FijarTotalADepositar(400);
    // Empty cash is stored as 0; the 400 cheque alone covers the 400 to deposit.
    e.pagar("", "400", "77", "BANCO SUR");
    e.generar();

    QCOMPARE(e.dialogos.textos(), QStringList());
    FilasPrueba::Comparar(FilaBoleta(Boleta00),
        { { "SBDI_EFECTIVO", 0 }, { "SBDI_CHEQUE1_MONTO", 400 }, { "SBDI_CHEQUE2_MONTO", 0 },
            { "SBDI_TOTAL", 400 } });
}

void tst_paginaBoletas::totalesAlSalirDeLasCajas()
{
    Escenario e;
    QVERIFY(e.preparar());
    // Focuses the box, types, then tabs away, since the totals here are updated when a box is
    // left.
    auto salirCon = [&](const QString &caja, const QString &texto) {
        e.control(caja)->setFocus();
        e.escribir(caja, texto);
        QTest::keyClick(e.control(caja), Qt::Key_Tab);
    };
    salirCon("nroEfectivo", "6000");
    salirCon("nroCheque1_monto", "4000.5");
    // 6000 + 4000.5 = 10000.50; after the second cheque, 10000.50 + 1000.25 = 11000.75.
    QCOMPARE(e.control<ctlNumero>("nroTotalBoleta")->text(), EnLocal("10000.50"));
    salirCon("nroCheque2_monto", "1000.25");
    QCOMPARE(e.control<ctlNumero>("nroTotalBoleta")->text(), EnLocal("11000.75"));
    // The cheque amounts alone are shown with thousands separators.
    QCOMPARE(e.control<ctlNumero>("nroEfectivo")->text(), EnLocal("6000.00"));
    QCOMPARE(e.control<ctlNumero>("nroCheque1_monto")->text(), EnLocal("4,000.50"));
    QCOMPARE(e.control<ctlNumero>("nroCheque2_monto")->text(), EnLocal("1,000.25"));

    salirCon("nroInteres", "0.1");
    salirCon("nroImpuesto", "0.2");
    // 0.1 interest plus 0.2 tax gives 0.30 to deposit.
    QCOMPARE(e.control<ctlNumero>("nroBOL_Total_depositar")->text(), EnLocal("0.30"));
}

void tst_paginaBoletas::impuestoNuncaNegativo()
{
    Escenario e;
    QVERIFY(e.preparar());
    e.escribir("nroInteres", "5");
    // A negative total to deposit sets the tax to 0 and also clears the 5 of interest typed
    // before, leaving the total to deposit at 0.
    e.pagina->FijarTotalADepositar(-250.5);
    QCOMPARE(e.control<ctlNumero>("nroImpuesto")->Value(), 0.0);
    QCOMPARE(e.control<ctlNumero>("nroInteres")->Value(), 0.0);
    QCOMPARE(e.control<ctlNumero>("nroBOL_Total_depositar")->Value(), 0.0);
}

void tst_paginaBoletas::borrar_data()
{
    QTest::addColumn<int>("fila");
    QTest::addColumn<int>("respuesta");
    QTest::addColumn<QStringList>("quedan");

    // The list is in number order, so row 1 is Boleta(1): No keeps all three, Yes removes only it.
    QTest::newRow("respondido No")
        << 1 << int(QMessageBox::No) << QStringList { Boleta(0), Boleta(1), Boleta(2) };
    QTest::newRow("respondido Sí, la del medio")
        << 1 << int(QMessageBox::Yes) << QStringList { Boleta(0), Boleta(2) };
}

void tst_paginaBoletas::borrar()
{
    QFETCH(int, fila);
    QFETCH(int, respuesta);
    QFETCH(QStringList, quedan);
    Escenario e;
    QVERIFY(e.preparar());
    for (int i = 0; i < 3; ++i)
        InsertarBoleta(Boleta(i));
    e.pagina->CargarBoletas();

    e.borrar(fila, QMessageBox::StandardButton(respuesta));

    // The same question is asked in both rows; only the answer decides.
    QCOMPARE(e.dialogos.textos(), QStringList { "¿Esta seguro de borrar la boleta seleccionada?" });
    QCOMPARE(e.dialogos.ultimo().titulo, QStringLiteral("Borrar boleta"));
    QCOMPARE(e.dialogos.ultimo().icono, QMessageBox::Question);
    QCOMPARE(NumerosGuardados(), quedan);
    QCOMPARE(e.lista(), quedan);
}

void tst_paginaBoletas::borrarBoletaQueYaNoEsta()
{
    Escenario e;
    QVERIFY(e.preparar());
    InsertarBoleta(Boleta(0));
    e.pagina->CargarBoletas();
    // The rows go behind the loaded list's back, so the selected slip no longer exists when
    // deletion runs.
    InstalacionPrueba::ejecutar(QStringLiteral("delete from SEL_TB_UXA_BOLDEP"));

    e.borrar(0, QMessageBox::Yes);

    // The refusal comes after the confirmation, as the last message.
    QCOMPARE(e.dialogos.ultimo().texto, QStringLiteral("No se pudo borrar la boleta seleccionada"));
    QCOMPARE(e.dialogos.ultimo().titulo, QStringLiteral("Borrar boleta"));
    QCOMPARE(e.dialogos.ultimo().icono, QMessageBox::Information);
}

void tst_paginaBoletas::errorAlGuardar()
{
    Escenario e;
    QVERIFY(e.preparar());
    // A SQLite trigger that aborts every insert with "disco lleno" makes saving fail with a known
    // text.
    InstalacionPrueba::ejecutar(
        QStringLiteral("create trigger sin_boletas before insert on SEL_TB_UXA_BOLDEP"
                       " begin select raise(abort, 'disco lleno'); end"));
    e.pagar("1000");
    e.generar();

    // Exactly one message: the failure, carrying the database's text, under the window caption.
    QCOMPARE(e.dialogos.mensajes.size(), 1);
    QVERIFY2(e.dialogos.ultimo().texto.startsWith(
                 QStringLiteral("No se pudo generar la boleta de depósito.\nError ")),
        qPrintable(e.dialogos.ultimo().texto));
    QVERIFY(e.dialogos.ultimo().texto.contains(QStringLiteral("disco lleno")));
    QCOMPARE(e.dialogos.ultimo().titulo, Caption);
    QCOMPARE(NumerosGuardados(), QStringList());
    QCOMPARE(e.lista(), QStringList());
    QVERIFY(e.generarHabilitado());
}

void tst_paginaBoletas::errorAlListar()
{
    Escenario e;
    QVERIFY(e.preparar());
    InsertarBoleta(Boleta(0));
    e.pagina->CargarBoletas();
    // Dropping the table makes the next reload fail.
    InstalacionPrueba::ejecutar(QStringLiteral("drop table SEL_TB_UXA_BOLDEP"));

    e.pagina->CargarBoletas();

    QCOMPARE(e.dialogos.mensajes.size(), 1);
    QVERIFY(e.dialogos.ultimo().texto.contains(QStringLiteral("SEL_TB_UXA_BOLDEP")));
    QCOMPARE(e.dialogos.ultimo().titulo, Caption);
    // After a failed listing the grid is hidden and nothing can be deleted or printed.
    QVERIFY(!e.control<QTableWidget>("flxB")->isVisible());
    QVERIFY(!e.accion("borrar")->isEnabled());
    QVERIFY(!e.accion("imprimir")->isEnabled());
}

void tst_paginaBoletas::consultaDeImpresion()
{
    Escenario e;
    QVERIFY(e.preparar());
    e.pagar("1000");
    e.generar();
    const QString rectificativa = QStringLiteral("20123456786080501");
    InsertarDJ(rectificativa, 1);
    // An annulled slip of the secuencia 1 declaration, stored with only its number, declaration
    // and the -1 mark.
    InstalacionPrueba::ejecutar(
        QStringLiteral("insert into SEL_TB_UXA_BOLDEP (SBDI_NROBOLETA, SEDJ_NRO, SBDI_ANULADA)"
                       " values ('2022012345678608050100', ?, -1)"),
        { rectificativa });

    QSqlQuery filas;
    QSqlError error;
    // Fills filas with the print row of one slip number, with any failure reported through error.
    QVERIFY(BoletasDeposito::AbrirBoletaParaImprimir(filas, Boleta00, error));
    QVERIFY(filas.next());
    QStringList columnas;
    for (int i = 0; i < filas.record().count(); ++i)
        columnas << filas.record().fieldName(i);
    QCOMPARE(columnas,
        (QStringList { "SBDI_ID", "SBDI_UXA_NRO", "SBDI_NROBOLETA", "SBDI_CUENTA", "SBDI_IMPORTE",
            "SBDI_INTERES", "SBDI_MULTA", "SBDI_MULTA_RESOLUCION", "SBDI_TOTAL", "GBAN_DESCRIPCION",
            "SBDI_FECHA_VENC", "SBDI_FECHA_EMISION", "SSUB_FILIAL_BANCO", "SBDI_ANULADA", "Estado",
            "SBDI_CHEQUE1_NRO", "SBDI_CHEQUE1_BANCO", "SBDI_CHEQUE1_MONTO", "SBDI_CHEQUE2_NRO",
            "SBDI_CHEQUE2_BANCO", "SBDI_CHEQUE2_MONTO", "SBDI_EFECTIVO", "SEDJ_TITULAR_NOMBRE",
            "CUIT", "SBDI_CODIGO_BARRAS", "EXP_POSICION" }));
    // A slip that is not annulled has an empty Estado; the position shows month/year and
    // "Original" for secuencia 0.
    QCOMPARE(filas.value("Estado").toString(), QString());
    QCOMPARE(filas.value("CUIT").toString(), QStringLiteral("20123456786"));
    QCOMPARE(filas.value("EXP_POSICION").toString(), QStringLiteral("05/2008 (Original)"));
    QCOMPARE(filas.value("SBDI_CODIGO_BARRAS").toString().size(), 80);
    // Exactly one row per slip number.
    QVERIFY(!filas.next());

    QVERIFY(BoletasDeposito::AbrirBoletaParaImprimir(filas, "2022012345678608050100", error));
    QVERIFY(filas.next());
    // SBDI_ANULADA -1 reads as "Anulada", and the secuencia 1 declaration as "Rectif.1".
    QCOMPARE(filas.value("Estado").toString(), QStringLiteral("Anulada"));
    QCOMPARE(filas.value("EXP_POSICION").toString(), QStringLiteral("05/2008 (Rectif.1)"));
}

QTEST_MAIN(tst_paginaBoletas)
#include "tst_paginaBoletas.moc"
