// The checks a slip passes before it is generated: their order, their texts and the box each
// one sends the user back to.

#include "ValidacionBoleta.h"

#include <QTest>

using ValidacionBoleta::Campo;
using ValidacionBoleta::Pedido;

// Q_DECLARE_METATYPE lets Campo and Pedido travel as QTest data columns and be read back with
// QFETCH. Without it, addColumn<Pedido> and addColumn<Campo> do not compile.
Q_DECLARE_METATYPE(ValidacionBoleta::Campo)
Q_DECLARE_METATYPE(ValidacionBoleta::Pedido)

namespace {

// A fixed "today" is passed to every Validar call, so each due date is judged against it and never
// against the clock. Valido's due date, 16 June, is six days after it.
const QDate Hoy(2008, 6, 10);

// Tax 1000 paid with 600 in cash and a cheque of 400, due later than today.
Pedido Valido()
{
    Pedido p;
    p.impuesto = 1000;
    p.totalDepositar = 1000;
    p.efectivo = 600;
    p.cheque1 = { QStringLiteral("12345"), QStringLiteral("BANCO NORTE"), 400 };
    // The slip total equals cash plus cheque, 600 + 400 = 1000, so a row that changes one field
    // breaks only the rule it is named after.
    p.totalBoleta = 1000;
    p.vencimiento = QDate(2008, 6, 16);
    return p;
}

} // namespace

class tst_validacionBoleta : public QObject
{
    Q_OBJECT

private slots:
    void rechazos_data();
    void rechazos();
    void aceptados_data();
    void aceptados();
    void normalizar();
};

// Each row gives a request plus the message and the box Validar must name. Rows that do not reset
// p with Valido() build on the previous row's p, so their order matters: the row at 65 keeps the
// empty payment of 61, and the row at 90 keeps the bankless first cheque of 83.
void tst_validacionBoleta::rechazos_data()
{
    QTest::addColumn<Pedido>("pedido");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<Campo>("campo");

    const QString formaPago = QStringLiteral("Ingrese la forma de pago en la boleta de depósito.");
    const QString vencido = QStringLiteral("El periodo se encuentra vencido. Ingrese el interes");
    const QString noCoincide = QStringLiteral(
        "El monto total de la boleta no coincide con el total retenido mas intereses");

    Pedido p = Valido();
    p.efectivo = 0;
    p.cheque1 = {};
    p.totalBoleta = 0;
    QTest::newRow("sin forma de pago") << p << formaPago << Campo::nroEfectivo;

    // Nothing paid and the period past due: the payment is asked for first.
    p.vencimiento = Hoy.addDays(-1);
    QTest::newRow("sin forma de pago y vencida") << p << formaPago << Campo::nroEfectivo;

    p = Valido();
    p.efectivo = 0.001; // below a cent: nothing paid
    p.cheque1 = {};
    QTest::newRow("efectivo de menos de un centavo") << p << formaPago << Campo::nroEfectivo;

    p = Valido();
    // A cheque with a number and a bank but an amount of 0 still sends the user to the number box,
    // not to a separate amount box.
    p.cheque1.monto = 0;
    QTest::newRow("primer cheque sin monto")
        << p << QStringLiteral("Ingrese el monto del primer cheque") << Campo::txtCheque1_nro;

    p = Valido();
    p.cheque1.nro.clear();
    QTest::newRow("primer cheque sin número")
        << p << QStringLiteral("Ingrese el Nº del primer cheque") << Campo::txtCheque1_nro;

    p = Valido();
    p.cheque1.banco.clear();
    QTest::newRow("primer cheque sin banco")
        << p << QStringLiteral("Ingrese el banco del primer cheque") << Campo::txtCheque1_banco;

    // A problem of the first cheque comes before one of the second and before the date.
    p.cheque2 = { QStringLiteral("9"), QString(), 0 };
    p.vencimiento = Hoy.addDays(-1);
    QTest::newRow("primer cheque antes que el segundo y la fecha")
        << p << QStringLiteral("Ingrese el banco del primer cheque") << Campo::txtCheque1_banco;

    p = Valido();
    // The slip total stays at 1000, which still matches the payments, so the missing amount of the
    // second cheque is the only fault.
    p.cheque2 = { QStringLiteral("777"), QStringLiteral("BANCO SUR"), 0 };
    QTest::newRow("segundo cheque sin monto")
        << p << QStringLiteral("Ingrese el monto del segundo cheque") << Campo::txtCheque2_nro;

    p = Valido();
    p.cheque2 = { QString(), QStringLiteral("BANCO SUR"), 10 };
    // Raising the slip total to 1010 matches 600 + 400 + 10, so the missing number is the only
    // fault left.
    p.totalBoleta = 1010;
    QTest::newRow("segundo cheque sin número")
        << p << QStringLiteral("Ingrese el Nº del segundo cheque") << Campo::txtCheque2_nro;

    p = Valido();
    p.cheque2 = { QStringLiteral("777"), QString(), 10 };
    p.totalBoleta = 1010;
    QTest::newRow("segundo cheque sin banco")
        << p << QStringLiteral("Ingrese el banco del segundo cheque") << Campo::txtCheque2_banco;

    // The date is checked before the totals, and an interest does not excuse it.
    p = Valido();
    p.vencimiento = Hoy.addDays(-1);
    // The interest is added to totalDepositar (1012.34), but the slip total stays at 1000, so the
    // totals differ as well. The overdue message must still be the one returned.
    p.interes = 12.34;
    p.totalDepositar = 1012.34;
    QTest::newRow("vencida ayer, aun con interés") << p << vencido << Campo::nroInteres;

    p = Valido();
    // The payments add to 599.99 + 400 = 999.99 against 1000. A shortfall of one cent is enough to
    // reject.
    p.efectivo = 599.99;
    p.totalBoleta = 999.99;
    QTest::newRow("pagos de 999.99 para 1000") << p << noCoincide << Campo::nroTotalBoleta;

    p = Valido();
    // The payments still add to 1000, so the slip total is one cent above them and above the total
    // to deposit.
    p.totalBoleta = 1000.01;
    QTest::newRow("un centavo de más") << p << noCoincide << Campo::nroTotalBoleta;

    p = Valido();
    // There is no cheque, and every total equals the tax, so only the size of the tax can fail.
    // The accepted row with 9999999999.99 marks the largest tax that passes.
    p.impuesto = p.totalDepositar = p.totalBoleta = p.efectivo = 1e10;
    p.cheque1 = {};
    QTest::newRow("impuesto que no cabe en el código")
        << p
        << QStringLiteral("El importe de la boleta es mayor que el que admite el código de barras")
        << Campo::nroImpuesto;

    p = Valido();
    // An interest of 1e8 is rejected, while the accepted 99999999.99 is the largest that passes.
    p.interes = 1e8;
    p.totalDepositar = p.totalBoleta = p.efectivo = 1000 + 1e8;
    p.cheque1 = {};
    QTest::newRow("interés que no cabe en el código")
        << p
        << QStringLiteral("El interés de la boleta es mayor que el que admite el código de barras")
        << Campo::nroInteres;
}

void tst_validacionBoleta::rechazos()
{
    QFETCH(Pedido, pedido);
    QFETCH(QString, mensaje);
    QFETCH(Campo, campo);

    // An empty optional means the request passed every check.
    const std::optional<ValidacionBoleta::Fallo> fallo = ValidacionBoleta::Validar(pedido, Hoy);
    QVERIFY(fallo);
    QCOMPARE(fallo->mensaje, mensaje);
    QCOMPARE(fallo->campo, campo);
}

void tst_validacionBoleta::aceptados_data()
{
    QTest::addColumn<Pedido>("pedido");

    QTest::newRow("efectivo y un cheque") << Valido();

    Pedido p = Valido();
    // A period that falls due today is not overdue, whereas yesterday is rejected with the
    // interest message.
    p.vencimiento = Hoy;
    QTest::newRow("vence hoy") << p;

    p = Valido();
    p.impuesto = p.totalDepositar = 0.3;
    p.efectivo = 0.1;
    p.cheque1.monto = 0.2;
    // The binary sum does not equal 0.3 exactly, yet the slip is accepted. The totals comparison
    // must therefore ignore differences far below a cent while still rejecting the one-cent rows
    // above.
    p.totalBoleta = 0.1 + 0.2; // 0.30000000000000004
    QTest::newRow("0.10 + 0.20 paga 0.30") << p;

    p = Valido();
    // A second cheque with only a bank, and no number or amount, is not treated as a started
    // cheque.
    p.cheque2.banco = QStringLiteral("BANCO SUR");
    QTest::newRow("banco sin número ni monto") << p;

    p = Valido();
    p.efectivo = 0;
    p.cheque1 = {};
    // Paying wholly with the second cheque, with the first one left empty, is accepted.
    p.cheque2 = { QStringLiteral("1"), QStringLiteral("BANCO SUR"), 1000 };
    QTest::newRow("sólo el segundo cheque") << p;

    p = Valido();
    p.impuesto = p.totalDepositar = p.totalBoleta = p.efectivo = 9999999999.99;
    p.interes = 99999999.99;
    // This overwrites the totals set two lines above so that they include the interest,
    // 9999999999.99 + 99999999.99.
    p.totalDepositar = p.totalBoleta = p.efectivo = 9999999999.99 + 99999999.99;
    p.cheque1 = {};
    QTest::newRow("los mayores importes del código") << p;
}

void tst_validacionBoleta::aceptados()
{
    QFETCH(Pedido, pedido);
    const std::optional<ValidacionBoleta::Fallo> fallo = ValidacionBoleta::Validar(pedido, Hoy);
    // The failure text is printed when a row is wrongly rejected, so the check that fired can be
    // seen.
    QVERIFY2(!fallo, fallo ? qPrintable(fallo->mensaje) : "");
}

void tst_validacionBoleta::normalizar()
{
    Pedido p = Valido();
    // Leading and trailing blanks and tabs are trimmed, but the double space inside the bank name
    // is kept. A number made only of blanks becomes empty.
    p.cheque1 = { QStringLiteral("  123 "), QStringLiteral(" BANCO  NORTE "), 400 };
    p.cheque2 = { QStringLiteral("   "), QStringLiteral("\tX"), 0 };
    ValidacionBoleta::Normalizar(p);
    QCOMPARE(p.cheque1.nro, QStringLiteral("123"));
    QCOMPARE(p.cheque1.banco, QStringLiteral("BANCO  NORTE"));
    QCOMPARE(p.cheque2.nro, QString());
    QCOMPARE(p.cheque2.banco, QStringLiteral("X"));
}

// QTEST_GUILESS_MAIN creates only a core application, since these checks touch no widgets.
QTEST_GUILESS_MAIN(tst_validacionBoleta)
#include "tst_validacionBoleta.moc"
