// The numeric box: typing, leaving, Value, toSQL, the keys it refuses, pasting and dropping,
// and the validation step before the focus leaves. Run with the separators of an office in
// the province ("." thousands, "," decimal) unless a case names others.

#include "clsLocaleInfo.h"
#include "ctlNumero.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A window with a text box (which has the focus first), a numeric box and a button, shown
// and active, so that the focus can really move.
struct Ventana {
    // Children are created in the order otra, caja, boton, which is also the default Tab order. A
    // Tab from the numeric box therefore goes to the button, as validarAntesDeSalir expects.
    QWidget ventana;
    QLineEdit *otra = new QLineEdit(&ventana);
    ctlNumero *caja = new ctlNumero(&ventana);
    QPushButton *boton = new QPushButton(QStringLiteral("Aceptar"), &ventana);

    // The window is shown and activated so that setFocus really delivers FocusIn and FocusOut
    // events; in an inactive window focus changes send none.
    Ventana()
    {
        auto *disposicion = new QVBoxLayout(&ventana);
        disposicion->addWidget(otra);
        disposicion->addWidget(caja);
        disposicion->addWidget(boton);
        ventana.show();
        QApplication::setActiveWindow(&ventana);
        QVERIFY(QTest::qWaitForWindowActive(&ventana));
    }

    // Entering with TabFocusReason mimics a user tabbing in, which the tests expect to drop the
    // grouping and select the whole text.
    void entrar()
    {
        caja->setFocus(Qt::TabFocusReason);
        QVERIFY(caja->hasFocus());
    }
};

// Records the key codes KeyPress hands to the window.
void TeclasRecibidas(ctlNumero *caja, QList<int> *teclas)
{
    // KeyPress passes the code by reference, and the lambda records the value it holds when this
    // handler runs. The connection's context is the box, so it ends when the box is destroyed.
    QObject::connect(caja, &ctlNumero::KeyPress, caja, [teclas](qint16 &k) { teclas->append(k); });
}

} // namespace

class tst_numero : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void separadores_data();
    void separadores();
    void escribirYSalir_data();
    void escribirYSalir();
    void escribirValue_data();
    void escribirValue();
    void vaciaYSoloSeparador();
    void entrarQuitaMilesYSelecciona();
    void entrarConElRatonSelecciona();
    void teclasRechazadas_data();
    void teclasRechazadas();
    void comaDecimal_data();
    void comaDecimal();
    void manejadorCambiaLaTecla();
    void maxLength();
    void deshabilitada();
    void cambiarDecimalesNoReformatea();
    void negativos();
    void pegar_data();
    void pegar();
    void pegarPorMenu();
    void soltar_data();
    void soltar();
    void metodoDeEntradaNoEscribe();
    void validarAntesDeSalir();
    void validarCancelaTabYClic();

private:
    // A separator source that fixes "." for thousands and "," for decimals. It is created before
    // each test function and data row and deleted after each. Cases needing other separators build
    // their own FuenteFija on the stack, and clsLocaleInfo reads whichever was created last, as
    // separadores shows.
    clsLocaleInfo::FuenteFija *region = nullptr;
};

void tst_numero::init()
{
    region = new clsLocaleInfo::FuenteFija(QStringLiteral("."), QStringLiteral(","));
}

void tst_numero::cleanup()
{
    delete region;
    region = nullptr;
}

// miles and decimal are set; milesLeido and decimalLeido are what the reader must return. An
// ordinary blank is trimmed to empty, a no-break space (U+00A0) is kept, and a value with a NUL
// inside is read only up to the NUL, so ".\0x" reads ".".
void tst_numero::separadores_data()
{
    QTest::addColumn<QString>("miles");
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<QString>("milesLeido");
    QTest::addColumn<QString>("decimalLeido");
    QTest::newRow("provincia") << "."
                               << ","
                               << "."
                               << ",";
    QTest::newRow("al reves") << ","
                              << "."
                              << ","
                              << ".";
    QTest::newRow("blanco comun se recorta") << " "
                                             << ","
                                             << ""
                                             << ",";
    QTest::newRow("blanco duro queda")
        << QString(QChar(0xA0)) << "," << QString(QChar(0xA0)) << ",";
    QTest::newRow("hasta el nulo") << QStringLiteral(".\0x") << ","
                                   << "."
                                   << ",";
}

void tst_numero::separadores()
{
    QFETCH(QString, miles);
    QFETCH(QString, decimal);
    QFETCH(QString, milesLeido);
    QFETCH(QString, decimalLeido);
    // The reader is created before any local source, so the tests show that it looks the
    // separators up at each call rather than once at construction.
    clsLocaleInfo lector;
    {
        clsLocaleInfo::FuenteFija fuente(miles, decimal);
        QCOMPARE(lector.Thousands(), milesLeido);
        QCOMPARE(lector.sDecimal(), decimalLeido);
    }
    // The same reader sees the change at its next call.
    clsLocaleInfo::FuenteFija ingles(QLocale(QLocale::English, QLocale::UnitedStates));
    QCOMPARE(lector.Thousands(), QStringLiteral(","));
    QCOMPARE(lector.sDecimal(), QStringLiteral("."));
    QCOMPARE(lector.DateFormatOrder(), QStringLiteral("MDY"));
}

void tst_numero::escribirYSalir_data()
{
    QTest::addColumn<int>("decimales");
    QTest::addColumn<bool>("miles");
    QTest::addColumn<QString>("teclas");
    QTest::addColumn<QString>("mientras");
    QTest::addColumn<double>("valorMientras");
    QTest::addColumn<QString>("despues");
    QTest::addColumn<double>("valorDespues");
    QTest::addColumn<QString>("sql");
    // While focused, the "." key shows as the decimal ",". On leaving, the text is rounded to
    // decimales and grouped when miles is set: "1234.567" becomes "1.234,57". SQL always uses "."
    // with no grouping.
    QTest::newRow("redondea al salir")
        << 2 << true << "1234.567"
        << "1234,567" << 1234.567 << "1.234,57" << 1234.57 << "1234.57";
    QTest::newRow("sin miles") << 2 << false << "1234.567"
                               << "1234,567" << 1234.567 << "1234,57" << 1234.57 << "1234.57";
    // The double 1.005 lies just below 1.005 in binary, yet the text rounds half up to "1,01", so
    // rounding follows the typed digits.
    QTest::newRow("mitad hacia arriba en el texto") << 2 << true << "1.005"
                                                    << "1,005" << 1.005 << "1,01" << 1.01 << "1.01";
    // Rounding 999999.999 to 2 decimals carries into a new digit and a new group, giving
    // "1.000.000,00".
    QTest::newRow("acarreo") << 2 << true << "999999.999"
                             << "999999,999" << 999999.999 << "1.000.000,00" << 1000000.0
                             << "1000000.00";
    QTest::newRow("punto primero") << 2 << true << ".5"
                                   << ",5" << 0.5 << "0,50" << 0.5 << "0.50";
    QTest::newRow("sin decimales")
        << 0 << true << "1234567"
        << "1234567" << 1234567.0 << "1.234.567" << 1234567.0 << "1234567";
    // Leading zeros are accepted while typing and read as 7, then dropped by the formatting on
    // leaving.
    QTest::newRow("ceros a la izquierda") << 2 << true << "007"
                                          << "007" << 7.0 << "7,00" << 7.0 << "7.00";
}

void tst_numero::escribirYSalir()
{
    QFETCH(int, decimales);
    QFETCH(bool, miles);
    QFETCH(QString, teclas);
    QFETCH(QString, mientras);
    QFETCH(double, valorMientras);
    QFETCH(QString, despues);
    QFETCH(double, valorDespues);
    QFETCH(QString, sql);
    Ventana v;
    // Decimals and grouping are set before entering, so they apply to the formatting done on
    // leaving.
    v.caja->setCantidadDecimales(decimales);
    v.caja->setUseSepMiles(miles);
    v.entrar();
    QTest::keyClicks(v.caja, teclas);
    QCOMPARE(v.caja->toString(), mientras);
    QCOMPARE(v.caja->Value(), valorMientras);

    v.otra->setFocus(Qt::TabFocusReason);
    QCOMPARE(v.caja->toString(), despues);
    QCOMPARE(v.caja->Value(), valorDespues);
    QCOMPARE(v.caja->toSQL(), sql);
}

void tst_numero::escribirValue_data()
{
    QTest::addColumn<QString>("miles");
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<int>("decimales");
    QTest::addColumn<double>("valor");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("sql");
    // setValue on a box that never has the focus. Halves round away from zero: 2.5 gives "3" and
    // -2.5 gives "-3". 0.1+0.2, which is 0.30000000000000004 as a double, gives "0,30", and -0.001
    // gives "0,00" with no minus sign.
    QTest::newRow("0.125 a 2") << "."
                               << "," << 2 << 0.125 << "0,13"
                               << "0.13";
    QTest::newRow("1.005 a 2") << "."
                               << "," << 2 << 1.005 << "1,01"
                               << "1.01";
    QTest::newRow("suma inexacta") << "."
                                   << "," << 2 << 0.1 + 0.2 << "0,30"
                                   << "0.30";
    QTest::newRow("2.5 a 0") << "."
                             << "," << 0 << 2.5 << "3"
                             << "3";
    QTest::newRow("-2.5 a 0") << "."
                              << "," << 0 << -2.5 << "-3"
                              << "-3";
    QTest::newRow("-0.001 es cero") << "."
                                    << "," << 2 << -0.001 << "0,00"
                                    << "0.00";
    QTest::newRow("1234.5 a 0 con miles") << "."
                                          << "," << 0 << 1234.5 << "1.235"
                                          << "1235";
    QTest::newRow("grande") << "."
                            << "," << 2 << 123456789012.345 << "123.456.789.012,35"
                            << "123456789012.35";
    QTest::newRow("pequeno") << "."
                             << "," << 4 << 0.00005 << "0,0001"
                             << "0.0001";
    QTest::newRow("al reves") << ","
                              << "." << 2 << 1234.5 << "1,234.50"
                              << "1234.50";
}

void tst_numero::escribirValue()
{
    QFETCH(QString, miles);
    QFETCH(QString, decimal);
    QFETCH(int, decimales);
    QFETCH(double, valor);
    QFETCH(QString, texto);
    QFETCH(QString, sql);
    // The local source overrides region for the whole case, since it is created before the box and
    // lives until the end.
    clsLocaleInfo::FuenteFija fuente(miles, decimal);
    ctlNumero caja;
    caja.setCantidadDecimales(decimales);
    caja.setValue(valor);
    QCOMPARE(caja.toString(), texto);
    QCOMPARE(caja.toSQL(), sql);
    // Value() is expected to equal the rounded SQL text, not the double passed to setValue; for
    // example, 0.125 reads back as 0.13.
    QCOMPARE(caja.Value(), sql.toDouble());
}

// A new box shows "0". After ClearText, Value() reads 0 but toSQL() is empty, so an empty box
// differs from a zero for SQL.
void tst_numero::vaciaYSoloSeparador()
{
    Ventana v;
    QCOMPARE(v.caja->toString(), QStringLiteral("0")); // a new box shows 0
    v.caja->ClearText();
    QCOMPARE(v.caja->Value(), 0.0);
    QCOMPARE(v.caja->toSQL(), QString());
    QCOMPARE(v.caja->toString(), QString());

    // Left empty it stays empty.
    v.entrar();
    v.otra->setFocus(Qt::TabFocusReason);
    QCOMPARE(v.caja->toString(), QString());

    // Only the decimal separator: it stays, reads 0, and is ".0" for SQL.
    v.entrar();
    QTest::keyClick(v.caja, Qt::Key_Period);
    v.otra->setFocus(Qt::TabFocusReason);
    QCOMPARE(v.caja->toString(), QStringLiteral(","));
    QCOMPARE(v.caja->Value(), 0.0);
    QCOMPARE(v.caja->toSQL(), QStringLiteral(".0"));
}

void tst_numero::entrarQuitaMilesYSelecciona()
{
    Ventana v;
    // setValue uses the default two decimals with grouping; entering then removes the grouping and
    // selects all the text.
    v.caja->setValue(1234.57);
    QCOMPARE(v.caja->toString(), QStringLiteral("1.234,57"));
    v.entrar();
    QCOMPARE(v.caja->toString(), QStringLiteral("1234,57"));
    QCOMPARE(v.caja->selectedText(), QStringLiteral("1234,57"));

    // The selected text still holds the comma: "." is refused; a digit replaces it all.
    QTest::keyClick(v.caja, Qt::Key_Period);
    QCOMPARE(v.caja->toString(), QStringLiteral("1234,57"));
    // The '8' replaces the whole selection, after which "." is accepted as the decimal comma,
    // giving "8,25".
    QTest::keyClicks(v.caja, QStringLiteral("8.25"));
    QCOMPARE(v.caja->toString(), QStringLiteral("8,25"));

    // A second leave, enter and leave round trip must leave the already formatted "8,25" as it
    // was.
    v.otra->setFocus(Qt::TabFocusReason);
    v.entrar();
    v.otra->setFocus(Qt::TabFocusReason);
    QCOMPARE(v.caja->toString(), QStringLiteral("8,25"));
}

void tst_numero::entrarConElRatonSelecciona()
{
    Ventana v;
    v.caja->setValue(0);
    // A click into a box that holds 0, anywhere in it, still lets the typed number replace it.
    QTest::mouseClick(v.caja, Qt::LeftButton, {}, QPoint(2, v.caja->height() / 2));
    QVERIFY(v.caja->hasFocus());
    QTest::keyClicks(v.caja, QStringLiteral("30111222"));
    QCOMPARE(v.caja->toString(), QStringLiteral("30111222"));

    // Once inside, a click places the cursor as usual.
    QTest::mouseClick(
        v.caja, Qt::LeftButton, {}, QPoint(v.caja->width() - 3, v.caja->height() / 2));
    QVERIFY(!v.caja->hasSelectedText());
}

// recibida is the code KeyPress handlers see. Refused keys are expected to arrive as 0, a digit as
// its character, Enter as 13 and Backspace as 8. Separators are refused after a comma or when
// decimales is 0, as are letters, blanks, '-' without negatives, and Ctrl+V.
void tst_numero::teclasRechazadas_data()
{
    QTest::addColumn<int>("decimales");
    QTest::addColumn<QString>("inicial");
    QTest::addColumn<int>("tecla");
    QTest::addColumn<int>("modificadores");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("recibida");
    const int sin = Qt::NoModifier;
    QTest::newRow("segundo punto") << 2 << "1,5" << int(Qt::Key_Period) << sin << "1,5" << 0;
    QTest::newRow("coma tras la coma") << 2 << "1,5" << int(Qt::Key_Comma) << sin << "1,5" << 0;
    QTest::newRow("coma sin decimales") << 0 << "15" << int(Qt::Key_Comma) << sin << "15" << 0;
    QTest::newRow("punto sin decimales") << 0 << "15" << int(Qt::Key_Period) << sin << "15" << 0;
    QTest::newRow("letra") << 2 << "15" << int(Qt::Key_A) << sin << "15" << 0;
    QTest::newRow("blanco") << 2 << "15" << int(Qt::Key_Space) << sin << "15" << 0;
    QTest::newRow("menos sin negativos") << 2 << "15" << int(Qt::Key_Minus) << sin << "15" << 0;
    QTest::newRow("Ctrl+V") << 2 << "15" << int(Qt::Key_V) << int(Qt::ControlModifier) << "15" << 0;
    QTest::newRow("digito") << 2 << "15" << int(Qt::Key_7) << sin << "157" << int('7');
    QTest::newRow("Enter llega como 13") << 2 << "15" << int(Qt::Key_Return) << sin << "15" << 13;
    QTest::newRow("retroceso") << 2 << "15" << int(Qt::Key_Backspace) << sin << "1" << 8;
}

void tst_numero::teclasRechazadas()
{
    QFETCH(int, decimales);
    QFETCH(QString, inicial);
    QFETCH(int, tecla);
    QFETCH(int, modificadores);
    QFETCH(QString, texto);
    QFETCH(int, recibida);
    // The clipboard holds "99", so a Ctrl+V that got through would show up as "1599".
    QApplication::clipboard()->setText(QStringLiteral("99"));
    Ventana v;
    v.caja->setCantidadDecimales(decimales);
    QList<int> teclas;
    TeclasRecibidas(v.caja, &teclas);
    v.entrar();
    // The text is set after entering, so the selection made on entry does not apply. end(false)
    // puts the cursor after the text with nothing selected.
    v.caja->setText(inicial);
    v.caja->end(false);

    QTest::keyClick(v.caja, Qt::Key(tecla), Qt::KeyboardModifiers(modificadores));
    QCOMPARE(v.caja->toString(), texto);
    QCOMPARE(teclas, QList<int> { recibida });
}

// The comma key where the user's decimal separator is the comma, and amounts typed with
// grouping dots there ("1.234.567,89"), against a locale whose separator is the point, where
// the comma stays refused (it is the thousands separator) and the point is the decimal key.
void tst_numero::comaDecimal_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<int>("decimales");
    QTest::addColumn<QString>("teclas");
    QTest::addColumn<QString>("mientras");
    QTest::addColumn<QString>("despues");
    QTest::addColumn<QString>("sql");
    // Under es_AR a single "." with one or two digits after it is the decimal ("12.5" gives
    // "12,5"), and so is "1.234" while typing. A second "." or a later comma makes the dots
    // grouping, which is dropped: "1.234,5" gives "1234,5".
    const QLocale ar(QLocale::Spanish, QLocale::Argentina);
    const QLocale c = QLocale::c();
    QTest::newRow("es_AR coma") << ar << 2 << "1234,56"
                                << "1234,56"
                                << "1.234,56"
                                << "1234.56";
    QTest::newRow("es_AR punto") << ar << 2 << "1234.56"
                                 << "1234,56"
                                 << "1.234,56"
                                 << "1234.56";
    // After a comma, a second comma or a "." is refused, so "1,2,3" and "1,2.3" both read "1,23".
    QTest::newRow("es_AR segunda coma") << ar << 2 << "1,2,3"
                                        << "1,23"
                                        << "1,23"
                                        << "1.23";
    QTest::newRow("es_AR coma y punto") << ar << 2 << "1,2.3"
                                        << "1,23"
                                        << "1,23"
                                        << "1.23";
    QTest::newRow("es_AR miles y coma") << ar << 2 << "1.234.567,89"
                                        << "1234567,89"
                                        << "1.234.567,89"
                                        << "1234567.89";
    QTest::newRow("es_AR solo miles") << ar << 2 << "1.234.567"
                                      << "1234567"
                                      << "1.234.567,00"
                                      << "1234567.00";
    QTest::newRow("es_AR un punto de miles y coma") << ar << 2 << "1.234,5"
                                                    << "1234,5"
                                                    << "1.234,50"
                                                    << "1234.50";
    QTest::newRow("es_AR tres puntos de miles") << ar << 2 << "1.234.567.890"
                                                << "1234567890"
                                                << "1.234.567.890,00"
                                                << "1234567890.00";
    QTest::newRow("es_AR un punto es el decimal") << ar << 2 << "12.5"
                                                  << "12,5"
                                                  << "12,50"
                                                  << "12.50";
    QTest::newRow("es_AR un punto y tres cifras") << ar << 2 << "1.234"
                                                  << "1,234"
                                                  << "1,23"
                                                  << "1.23";
    // The three backspaces wipe the typed "1.2.3", and the following "12.5" is read as a fresh
    // decimal, giving "12,5".
    QTest::newRow("es_AR borrado vuelve a empezar") << ar << 2 << "1.2.3\b\b\b12.5"
                                                    << "12,5"
                                                    << "12,50"
                                                    << "12.50";
    QTest::newRow("es_AR miles con cuatro decimales") << ar << 4 << "1.234.5,6789"
                                                      << "12345,6789"
                                                      << "12.345,6789"
                                                      << "12345.6789";
    // With 0 decimals the comma key is refused, so "1234,56" becomes "123456" and is grouped only
    // on leaving.
    QTest::newRow("es_AR sin decimales") << ar << 0 << "1234,56"
                                         << "123456"
                                         << "123.456"
                                         << "123456";
    // Under C the comma is the thousands separator and is refused while typing, and the point is
    // the decimal key. A second point is refused too, so "1.234.567,89" reads "1.23456789" and
    // rounds to "1.23".
    QTest::newRow("C coma") << c << 2 << "1234,56"
                            << "123456"
                            << "123,456.00"
                            << "123456.00";
    QTest::newRow("C punto") << c << 2 << "1234.56"
                             << "1234.56"
                             << "1,234.56"
                             << "1234.56";
    QTest::newRow("C segunda coma") << c << 2 << "1,2,3"
                                    << "123"
                                    << "123.00"
                                    << "123.00";
    QTest::newRow("C miles y coma") << c << 2 << "1.234.567,89"
                                    << "1.23456789"
                                    << "1.23"
                                    << "1.23";
    QTest::newRow("C sin decimales") << c << 0 << "1234.56"
                                     << "123456"
                                     << "123,456"
                                     << "123456";
}

void tst_numero::comaDecimal()
{
    QFETCH(QLocale, locale);
    QFETCH(int, decimales);
    QFETCH(QString, teclas);
    QFETCH(QString, mientras);
    QFETCH(QString, despues);
    QFETCH(QString, sql);
    // The source built from the row's locale replaces the region set in init for this case.
    clsLocaleInfo::FuenteFija fuente(locale);
    Ventana v;
    v.caja->setCantidadDecimales(decimales);
    v.entrar();
    QTest::keyClicks(v.caja, teclas);
    QCOMPARE(v.caja->toString(), mientras);

    v.otra->setFocus(Qt::TabFocusReason);
    QCOMPARE(v.caja->toString(), despues);
    QCOMPARE(v.caja->toSQL(), sql);
    QCOMPARE(v.caja->Value(), sql.toDouble());
}

void tst_numero::manejadorCambiaLaTecla()
{
    Ventana v;
    // The handler changes the code in place: '5' becomes '6', and a '9' set to 0 is dropped.
    // Typing "159" therefore shows "16".
    connect(v.caja, &ctlNumero::KeyPress, v.caja, [](qint16 &k) {
        if (k == '5')
            k = '6';
        else if (k == '9')
            k = 0;
    });
    v.entrar();
    QTest::keyClicks(v.caja, QStringLiteral("159"));
    QCOMPARE(v.caja->toString(), QStringLiteral("16"));
}

void tst_numero::maxLength()
{
    Ventana v;
    v.caja->setMaxLength(4);
    v.entrar();
    // The cap of 4 applies to typing only: "123456" stops at "1234".
    QTest::keyClicks(v.caja, QStringLiteral("123456"));
    QCOMPARE(v.caja->toString(), QStringLiteral("1234"));
    v.otra->setFocus(Qt::TabFocusReason);
    // The formatted "1.234,00" has 8 characters, so the formatting on leaving and setValue can
    // exceed the cap.
    QCOMPARE(v.caja->toString(), QStringLiteral("1.234,00")); // formatting may show more
    v.caja->setValue(98765.4);
    QCOMPARE(v.caja->toString(), QStringLiteral("98.765,40"));
}

void tst_numero::deshabilitada()
{
    Ventana v;
    v.caja->setValue(1234.5);
    // The box's setEnabled(false) marks it read-only with the Button color as its base. The test
    // still expects it to take the focus, to drop and restore grouping on entering and leaving,
    // and to pass keys on to KeyPress without changing the text.
    v.caja->setEnabled(false);
    QVERIFY(!v.caja->Enabled());
    QCOMPARE(v.caja->palette().color(QPalette::Active, QPalette::Base),
        QApplication::palette().color(QPalette::Button));
    QList<int> teclas;
    TeclasRecibidas(v.caja, &teclas);

    v.entrar(); // it can still take the focus
    QCOMPARE(v.caja->toString(), QStringLiteral("1234,50"));
    QTest::keyClicks(v.caja, QStringLiteral("7"));
    QTest::keyClick(v.caja, Qt::Key_Backspace);
    QCOMPARE(v.caja->toString(), QStringLiteral("1234,50"));
    QCOMPARE(teclas, (QList<int> { '7', 8 }));
    v.otra->setFocus(Qt::TabFocusReason);
    QCOMPARE(v.caja->toString(), QStringLiteral("1.234,50"));

    v.caja->setEnabled(true);
    QVERIFY(v.caja->Enabled());
    QCOMPARE(v.caja->palette().color(QPalette::Active, QPalette::Base),
        QApplication::palette().color(QPalette::Base));
}

void tst_numero::cambiarDecimalesNoReformatea()
{
    ctlNumero caja;
    caja.setValue(1234.567);
    QCOMPARE(caja.toString(), QStringLiteral("1.234,57"));
    // Neither setter reformats the current text. Value() already reads 1234.57, so setValue writes
    // "1234,5700" with the new four decimals and no grouping.
    caja.setCantidadDecimales(4);
    caja.setUseSepMiles(false);
    QCOMPARE(caja.toString(), QStringLiteral("1.234,57"));
    caja.setValue(caja.Value());
    QCOMPARE(caja.toString(), QStringLiteral("1234,5700"));
}

void tst_numero::negativos()
{
    Ventana v;
    v.caja->setPermiteNegativos(true);
    v.entrar();
    QTest::keyClicks(v.caja, QStringLiteral("12.5"));
    // With the caret at 1 in "12,5", a '-' puts the sign at the front and leaves the caret at 5,
    // the end of "-12,5". A second '-' changes nothing, and '+' removes the sign.
    v.caja->setCursorPosition(1);
    QTest::keyClick(v.caja, Qt::Key_Minus);
    QCOMPARE(v.caja->toString(), QStringLiteral("-12,5"));
    QCOMPARE(v.caja->cursorPosition(), 5);
    QTest::keyClick(v.caja, Qt::Key_Minus);
    QCOMPARE(v.caja->toString(), QStringLiteral("-12,5"));
    QTest::keyClick(v.caja, Qt::Key_Plus);
    QCOMPARE(v.caja->toString(), QStringLiteral("12,5"));

    // A read-only box is not changed by the sign keys either.
    v.caja->setEnabled(false);
    QTest::keyClick(v.caja, Qt::Key_Minus);
    QCOMPARE(v.caja->toString(), QStringLiteral("12,5"));
}

void tst_numero::pegar_data()
{
    QTest::addColumn<QString>("inicial");
    QTest::addColumn<int>("decimales");
    QTest::addColumn<int>("largo");
    QTest::addColumn<QString>("pegado");
    QTest::addColumn<QString>("texto");
    // A paste is kept only when the whole result is a number the box accepts; otherwise the text
    // stays as it was. A length of 0 sets no cap, since "1234" pastes whole. Correct grouping such
    // as "1.234,5" is accepted as it stands.
    QTest::newRow("inyeccion") << "" << 2 << 0 << "1) or 1=1"
                               << "";
    QTest::newRow("digitos") << "" << 2 << 0 << "1234"
                             << "1234";
    QTest::newRow("con miles bien agrupados") << "" << 2 << 0 << "1.234,5"
                                              << "1.234,5";
    QTest::newRow("punto decimal de otra region") << "" << 2 << 0 << "1234.56"
                                                  << "";
    QTest::newRow("negativo no permitido") << "" << 2 << 0 << "-5"
                                           << "";
    QTest::newRow("decimales en caja entera") << "" << 0 << 0 << "5,5"
                                              << "";
    QTest::newRow("blancos") << "" << 2 << 0 << " 12"
                             << "";
    // Pasting "1,5" after "2,3" would give two commas and is refused. A digit pasted after "2,3"
    // gives "2,35". "34" onto "12" with a cap of 3 would give 4 characters and is refused.
    QTest::newRow("segunda coma en el total") << "2,3" << 2 << 0 << "1,5"
                                              << "2,3";
    QTest::newRow("digito junto a decimales") << "2,3" << 2 << 0 << "5"
                                              << "2,35";
    QTest::newRow("excede el largo") << "12" << 2 << 3 << "34"
                                     << "12";
}

void tst_numero::pegar()
{
    QFETCH(QString, inicial);
    QFETCH(int, decimales);
    QFETCH(int, largo);
    QFETCH(QString, pegado);
    QFETCH(QString, texto);
    Ventana v;
    v.caja->setCantidadDecimales(decimales);
    v.caja->setMaxLength(largo);
    v.entrar();
    v.caja->setText(inicial);
    v.caja->end(false);
    QApplication::clipboard()->setText(pegado);

    // Shift+Insert is used because Ctrl+V is among the refused Ctrl keys.
    QTest::keyClick(v.caja, Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(v.caja->toString(), texto);
}

void tst_numero::pegarPorMenu()
{
    Ventana v;
    v.entrar();
    v.caja->setText(QStringLiteral("7"));
    v.caja->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("1) or 1=1"));

    QContextMenuEvent evento(
        QContextMenuEvent::Mouse, QPoint(2, 2), v.caja->mapToGlobal(QPoint(2, 2)));
    // QTRY_VERIFY below polls for the menu, because the popup appears only once further events are
    // processed.
    QApplication::sendEvent(v.caja, &evento);
    QMenu *menu = nullptr;
    QTRY_VERIFY((menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())));

    // The box refuses Ctrl+V and the other Ctrl keys: the menu offers no paste and shows no
    // key, and what it does offer still works.
    QAction *copiar = nullptr;
    // A tab in an action's text would mean a shortcut label, so none may appear, and no action may
    // start with "&Paste".
    for (QAction *accion : menu->actions()) {
        QVERIFY2(!accion->text().contains(QLatin1Char('\t')), qPrintable(accion->text()));
        QVERIFY2(!accion->text().startsWith(QStringLiteral("&Paste")), qPrintable(accion->text()));
        if (accion->text() == QStringLiteral("&Copy"))
            copiar = accion;
    }
    QVERIFY(copiar);
    // Copy must still copy the selected "7" without changing the box.
    copiar->trigger();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("7"));
    QCOMPARE(v.caja->toString(), QStringLiteral("7"));
    // The menu is closed so that no popup outlives the case.
    menu->close();
}

void tst_numero::soltar_data()
{
    QTest::addColumn<QString>("soltado");
    QTest::addColumn<QString>("texto");
    // Dropped text is refused when it is not a number, and a number is kept as dropped.
    QTest::newRow("inyeccion") << "1) or 1=1"
                               << "";
    QTest::newRow("numero") << "25"
                            << "25";
}

void tst_numero::soltar()
{
    QFETCH(QString, soltado);
    QFETCH(QString, texto);
    Ventana v;
    // The box is emptied first, so an accepted drop reads exactly "25" rather than being combined
    // with the initial "0".
    v.caja->ClearText();
    QMimeData datos;
    datos.setText(soltado);
    const QPointF punto(v.caja->rect().center());
    // The drag-enter event is sent before the drop, following the order of a real drag.
    QDragEnterEvent entrada(
        punto.toPoint(), Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(v.caja, &entrada);
    QDropEvent soltar(punto, Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(v.caja, &soltar);
    QCOMPARE(v.caja->toString(), texto);
}

void tst_numero::metodoDeEntradaNoEscribe()
{
    Ventana v;
    v.entrar();
    QInputMethodEvent compuesto;
    // A committed input-method string must not reach the text; the box keeps the "0" it shows on
    // entry.
    compuesto.setCommitString(QStringLiteral("1) or 1=1"));
    QApplication::sendEvent(v.caja, &compuesto);
    QCOMPARE(v.caja->toString(), QStringLiteral("0"));
}

void tst_numero::validarAntesDeSalir()
{
    Ventana v;
    QList<double> vistos;
    QSignalSpy salidas(v.caja, &ctlNumero::LostFocus);
    // Validate fires before the focus leaves, so the value recorded is the typed 1.005, before the
    // rounding to "1,01". LostFocus then fires once.
    connect(v.caja, &ctlNumero::Validate, v.caja, [&](bool &) { vistos.append(v.caja->Value()); });
    v.entrar();
    QTest::keyClicks(v.caja, QStringLiteral("1.005"));
    QTest::keyClick(v.caja, Qt::Key_Tab);
    QVERIFY(v.boton->hasFocus());
    QCOMPARE(vistos, QList<double> { 1.005 }); // as typed, not yet rounded
    QCOMPARE(v.caja->toString(), QStringLiteral("1,01"));
    QCOMPARE(salidas.size(), 1);

    // Focus moved by the program is validated too; another window is not a leaving.
    v.entrar();
    // OtherFocusReason stands for a focus move made by the program, which must also raise
    // Validate.
    v.otra->setFocus(Qt::OtherFocusReason);
    QCOMPARE(vistos.size(), 2);
}

void tst_numero::validarCancelaTabYClic()
{
    Ventana v;
    bool cancelar = true;
    int validaciones = 0;
    // While the handler sets Cancel, Tab and a click on the button both leave the focus in the
    // box, with the text unformatted and the caret at 2. Two validations run, no LostFocus is
    // emitted, and the button does not emit clicked.
    connect(v.caja, &ctlNumero::Validate, v.caja, [&](bool &Cancel) {
        ++validaciones;
        Cancel = cancelar;
    });
    QSignalSpy clics(v.boton, &QPushButton::clicked);
    QSignalSpy salidas(v.caja, &ctlNumero::LostFocus);
    v.entrar();
    QTest::keyClicks(v.caja, QStringLiteral("13"));

    QTest::keyClick(v.caja, Qt::Key_Tab);
    QVERIFY(v.caja->hasFocus());
    QCOMPARE(v.caja->toString(), QStringLiteral("13")); // still as typed
    QCOMPARE(v.caja->cursorPosition(), 2);

    QTest::mouseClick(v.boton, Qt::LeftButton);
    QVERIFY(v.caja->hasFocus());
    QCOMPARE(clics.size(), 0); // the click that tried to leave did nothing
    QCOMPARE(validaciones, 2);
    QCOMPARE(salidas.size(), 0);

    // Typing goes on where it was.
    QTest::keyClicks(v.caja, QStringLiteral("5"));
    QCOMPARE(v.caja->toString(), QStringLiteral("135"));

    // With the cancel lifted, the click moves the focus: the button emits clicked once, the text
    // is formatted to "135,00" and LostFocus fires once.
    cancelar = false;
    QTest::mouseClick(v.boton, Qt::LeftButton);
    QVERIFY(v.boton->hasFocus());
    QCOMPARE(clics.size(), 1);
    QCOMPARE(v.caja->toString(), QStringLiteral("135,00"));
    QCOMPARE(salidas.size(), 1);
}

// QTEST_MAIN supplies the QApplication and runs the slots. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(tst_numero)
#include "tst_numero.moc"
