// The subconcept detail window: what it shows of the subconcept it is given, that nothing in
// it can be changed, and that Esc closes it from any box.

#include "Controles.h"
#include "Ventanas.h"
#include "clsSubconcepto.h"
#include "frmDetalleSSUB.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace {

// Builds a subconcept in memory only, with a fixed law and a two-line observation, so each test
// changes just the key, the description and the exemption; nothing is written to the database and
// the value returned by setIdSubconcepto is not looked at.
clsSubconcepto Subconcepto(qint32 id, const QString &descripcion, bool exento, double porcentaje)
{
    clsSubconcepto sub;
    // Only the fields; the roles are no business of this window.
    sub.setDescripcion(descripcion);
    sub.setLeyVigencia(QStringLiteral("LEY 4183 - ART 16º - INC A)"));
    sub.setObservaciones(QStringLiteral("Observación\nen dos líneas"));
    sub.setExencion(exento);
    sub.setExencionPorc(porcentaje);
    (void)sub.setIdSubconcepto(id);
    return sub;
}

// Reads a box by name whatever its kind: a line box when one has that name, otherwise the
// multi-line box, so one helper serves all five boxes of the window.
QString Texto(QWidget *ventana, const char *caja)
{
    if (auto *linea = ventana->findChild<QLineEdit *>(caja))
        return linea->text();
    return Control<QPlainTextEdit>(ventana, caja)->toPlainText();
}

} // namespace

class tst_frmDetalleSSUB : public QObject
{
    Q_OBJECT

private slots:
    void exencion_data();
    void exencion();
    void codigo_data();
    void codigo();
    void muestra();
    void soloLectura_data();
    void soloLectura();
};

void tst_frmDetalleSSUB::exencion_data()
{
    QTest::addColumn<bool>("exento");
    QTest::addColumn<double>("porcentaje");
    QTest::addColumn<QString>("texto");

    // The flag decides and not the number: a subconcept that is not exempt shows an empty box even
    // with 50 stored. The percentage is rounded to a whole number with " %" after it: 12.6 and
    // 12.5 give "13 %", 12.4 gives "12 %".
    QTest::newRow("no exento") << false << 50.0 << "";
    QTest::newRow("50") << true << 50.0 << "50 %";
    QTest::newRow("0") << true << 0.0 << "0 %";
    QTest::newRow("fraccion redondeada") << true << 12.6 << "13 %";
    QTest::newRow("media hacia arriba") << true << 12.5 << "13 %";
    QTest::newRow("fraccion hacia abajo") << true << 12.4 << "12 %";
    QTest::newRow("100") << true << 100.0 << "100 %";
}

void tst_frmDetalleSSUB::exencion()
{
    QFETCH(bool, exento);
    QFETCH(double, porcentaje);
    QFETCH(QString, texto);

    frmDetalleSSUB detalle;
    detalle.Mostrar(Subconcepto(4183007, QStringLiteral("CESION"), exento, porcentaje));
    QCOMPARE(Control<QLineEdit>(&detalle, "txtExencion")->text(), texto);
}

void tst_frmDetalleSSUB::codigo_data()
{
    QTest::addColumn<qint32>("id");
    QTest::addColumn<QString>("codigo");

    // The code within the law, without the leading zeros of the key's last three digits.
    QTest::newRow("codigo 1") << 4183001 << "1";
    // The rows cover last three digits with two, one and no leading zeros (001, 012, 100) and the
    // largest, 999; the zeros inside 100 must stay.
    QTest::newRow("codigo 12") << 3905012 << "12";
    QTest::newRow("codigo 100") << 4183100 << "100";
    QTest::newRow("codigo 999") << 4183999 << "999";
}

void tst_frmDetalleSSUB::codigo()
{
    QFETCH(qint32, id);
    QFETCH(QString, codigo);

    frmDetalleSSUB detalle;
    detalle.Mostrar(Subconcepto(id, QStringLiteral("CESION"), false, 0));
    QCOMPARE(Control<QLineEdit>(&detalle, "txtCodS")->text(), codigo);
}

void tst_frmDetalleSSUB::muestra()
{
    // The window comes from the shared instance rather than a local object, so a second request
    // can be checked to return the very same window.
    frmDetalleSSUB *detalle = Ventanas::Instancia<frmDetalleSSUB>(false);
    detalle->Mostrar(Subconcepto(4183007, QStringLiteral("CESION DE DERECHOS"), true, 50));
    Ventanas::Mostrar(detalle);

    // A second request rewrites the one window.
    QCOMPARE(Ventanas::Instancia<frmDetalleSSUB>(false), detalle);
    // The second subconcept differs from the first in key, description and exemption, so a box the
    // window failed to rewrite would still show the first one's text, and the exemption box must
    // go from "50 %" back to empty.
    detalle->Mostrar(Subconcepto(3905012, QStringLiteral("PERMUTA"), false, 0));
    QCOMPARE(detalle->windowTitle(), QString("Detalles del subconcepto"));
    QCOMPARE(Texto(detalle, "txtCodS"), QString("12"));
    QCOMPARE(Texto(detalle, "txtDescripcion"), QString("PERMUTA"));
    QCOMPARE(Texto(detalle, "txtLey"), QString("LEY 4183 - ART 16º - INC A)"));
    QCOMPARE(Texto(detalle, "txtObservaciones"), QString("Observación\nen dos líneas"));
    QCOMPARE(Texto(detalle, "txtExencion"), QString(""));
    Ventanas::Cerrar(detalle);
    // Keeps checking for a while, so a close that completes only once the event loop runs still
    // passes.
    QTRY_VERIFY(!Ventanas::Abierta<frmDetalleSSUB>());
}

void tst_frmDetalleSSUB::soloLectura_data()
{
    QTest::addColumn<QString>("caja");
    // One row per box, named after the box, so a failure names the box that could be changed.
    for (const char *caja :
        { "txtCodS", "txtDescripcion", "txtLey", "txtObservaciones", "txtExencion" })
        QTest::newRow(caja) << caja;
}

void tst_frmDetalleSSUB::soloLectura()
{
    QFETCH(QString, caja);

    // A QPointer turns null when the window is destroyed, which is how the last check sees that
    // Escape closed it.
    QPointer<frmDetalleSSUB> detalle = Ventanas::Instancia<frmDetalleSSUB>(false);
    detalle->Mostrar(Subconcepto(4183007, QStringLiteral("CESION DE DERECHOS"), true, 50));
    Ventanas::Mostrar(detalle);
    // Key events reach the focused box only while the window is active, so the test waits for that
    // before typing.
    QVERIFY(QTest::qWaitForWindowActive(detalle));

    QWidget *control = Control(detalle, caja);
    // Texto takes a C string; the byte array is kept in a variable so its data stays valid across
    // both calls.
    const QByteArray nombre = caja.toLatin1();
    const QString antes = Texto(detalle, nombre.constData());
    control->setFocus();
    // Typing, Backspace and Delete are the three ways of changing the text; after all of them the
    // box must read as before.
    QTest::keyClicks(control, "xyz");
    QTest::keyClick(control, Qt::Key_Backspace);
    QTest::keyClick(control, Qt::Key_Delete);
    QCOMPARE(Texto(detalle, nombre.constData()), antes);

    // Escape goes to the box itself, not to the window, so this checks that Esc closes the window
    // from inside any box.
    QTest::keyClick(control, Qt::Key_Escape);
    QTRY_VERIFY(!detalle);
}

QTEST_MAIN(tst_frmDetalleSSUB)
#include "tst_frmDetalleSSUB.moc"
