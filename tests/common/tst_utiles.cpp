// The shared text, combo, grid and window helpers, and the CUIT/CUIL check.

#include "ctlNumero.h"
#include "modUtiles.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include "Ventanas.h"

using namespace modUtiles;

// Qt Test case: QTEST_MAIN runs each private slot as a test, and a slot ending in _data fills the
// rows that the slot of the same name without that suffix then runs once each, reading every row
// through QFETCH.
class tst_utiles : public QObject
{
    Q_OBJECT

private slots:
    void duplicarComillas_data();
    void duplicarComillas();
    void quitarComillasDobles_data();
    void quitarComillasDobles();
    void quitarEspaciosDobles_data();
    void quitarEspaciosDobles();
    void validarCUIT_data();
    void validarCUIT();
    void seleccionarItemDataLimpiaAntes();
    void seleccionarTextoCombo_data();
    void seleccionarTextoCombo();
    void buscarEnCombo_data();
    void buscarEnCombo();
    void inicializarGrilla();
    void columnaDeAnchoCeroOculta();
    void convertirMayusculasConservaElCursor();
    void habilitar();
    void habilitadaEnMarcoDeshabilitado();
    void centrarFormulario();
};

// The rows expect every run of single quotes to come out as exactly two, whatever its length: one
// becomes two, two stay two and three shrink to two, so text already quoted for SQL is not quoted
// again. Text with no quote, and empty text, come back unchanged.
void tst_utiles::duplicarComillas_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("una") << "O'Brien"
                         << "O''Brien";
    QTest::newRow("ya duplicada") << "O''Brien"
                                  << "O''Brien";
    QTest::newRow("tres se vuelven dos") << "a'''b"
                                         << "a''b";
    QTest::newRow("sola") << "'"
                          << "''";
    QTest::newRow("al final") << "Dell'"
                              << "Dell''";
    QTest::newRow("sin comillas") << "Perez"
                                  << "Perez";
    QTest::newRow("vacio") << ""
                           << "";
}

void tst_utiles::duplicarComillas()
{
    QFETCH(QString, texto);
    QFETCH(QString, esperado);
    QCOMPARE(DuplicarComillas(texto), esperado);
    QCOMPARE(DuplicarComillas(DuplicarComillas(texto)), esperado); // harmless twice
}

// Every run of two or more quotes collapses to one while a lone quote stays, so "a''b'''c'" gives
// "a'b'c'".
void tst_utiles::quitarComillasDobles_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("doble") << "O''Brien"
                           << "O'Brien";
    QTest::newRow("al principio") << "''abc"
                                  << "'abc";
    QTest::newRow("tres") << "'''"
                          << "'";
    QTest::newRow("simple queda") << "O'Brien"
                                  << "O'Brien";
    QTest::newRow("varias rachas") << "a''b'''c'"
                                   << "a'b'c'";
}

void tst_utiles::quitarComillasDobles()
{
    QFETCH(QString, texto);
    QFETCH(QString, esperado);
    QCOMPARE(QuitarComillasDobles(texto), esperado);
    // Quoting first and then unquoting must land on the same text, so the two helpers undo each
    // other: "'''" is quoted to "''" and unquoted to "'".
    QCOMPARE(QuitarComillasDobles(DuplicarComillas(texto)), esperado);
}

// Only the space character counts: leading and trailing spaces go and inner runs shrink to one,
// while tabs stay where they are, even at the ends, as the last row shows.
void tst_utiles::quitarEspaciosDobles_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("extremos y medio") << "  a   b  "
                                      << "a b";
    QTest::newRow("vacio") << ""
                           << "";
    QTest::newRow("solo blancos") << "    "
                                  << "";
    QTest::newRow("tabuladores quedan") << "\ta\t\tb  c\t"
                                        << "\ta\t\tb c\t";
}

void tst_utiles::quitarEspaciosDobles()
{
    QFETCH(QString, texto);
    QFETCH(QString, esperado);
    QCOMPARE(QuitarEspaciosDobles(texto), esperado);
}

// Only the digits of the text count, so hyphens, surrounding blanks and letters between them are
// passed over, and exactly eleven digits are needed. The rows with prefixes 21, 25 and 31 and the
// one with a changed last digit must fail, and each pair of rows named for a remainder of 1 or a
// sum that is a multiple of 11 accepts one final digit and refuses another.
void tst_utiles::validarCUIT_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("valido");
    QTest::newRow("once digitos") << "20123456786" << true;
    QTest::newRow("con guiones") << "20-12345678-6" << true;
    QTest::newRow("con blancos alrededor") << " 20123456786 " << true;
    QTest::newRow("resto 1: solo el 9") << "20123400089" << true;
    QTest::newRow("resto 1: otro digito") << "20123400021" << false;
    QTest::newRow("suma multiplo de 11: 0") << "20000712710" << true;
    QTest::newRow("suma multiplo de 11: otro") << "20000712711" << false;
    QTest::newRow("empresa") << "30000237570" << true;
    QTest::newRow("letras entre los digitos") << "x20a123456786" << true;
    QTest::newRow("diez digitos") << "2012345678" << false;
    QTest::newRow("doce digitos") << "201234567860" << false;
    QTest::newRow("prefijo 21") << "21123456782" << false;
    QTest::newRow("prefijo 25") << "25123456781" << false;
    QTest::newRow("prefijo 31") << "31123456786" << false;
    QTest::newRow("digito equivocado") << "20123456787" << false;
    QTest::newRow("vacio") << "" << false;
    QTest::newRow("letras") << "abc" << false;
}

void tst_utiles::validarCUIT()
{
    QFETCH(QString, texto);
    QFETCH(bool, valido);
    QCOMPARE(ValidarCUIT(texto), valido);
}

// SeleccionarItemData is expected to match by item data, to clear the selection before it
// searches, and to leave nothing selected when no item matches or the box is empty.
void tst_utiles::seleccionarItemDataLimpiaAntes()
{
    QComboBox combo;
    combo.addItem(QStringLiteral("uno"), 1);
    combo.addItem(QStringLiteral("dos"), 2);
    combo.addItem(QStringLiteral("tres"), QStringLiteral("3")); // data kept as text
    QSignalSpy cambios(&combo, &QComboBox::currentIndexChanged);

    // The integer 3 finds the third item although its data is the string "3", so the match does
    // not need the same variant type.
    SeleccionarItemData(&combo, 3);
    QCOMPARE(combo.currentIndex(), 2);
    // A selection handler first sees no item selected, then the one found.
    QCOMPARE(cambios.size(), 2);
    QCOMPARE(cambios.at(0).at(0).toInt(), -1);

    // No item carries 9: the selection does not stay on index 2 but ends at -1, because the
    // clearing comes first.
    SeleccionarItemData(&combo, 9);
    QCOMPARE(combo.currentIndex(), -1);

    QComboBox vacio;
    SeleccionarItemData(&vacio, 1);
    QCOMPARE(vacio.currentIndex(), -1);
}

// The match is exact and case sensitive: "abc " with its trailing blank and "ABC" are passed over,
// and of the two equal "abc" items the first, index 2, is chosen. Unlike SeleccionarItemData, a
// search that finds nothing keeps the earlier selection.
void tst_utiles::seleccionarTextoCombo_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<int>("antes");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("despues");
    const QStringList items = { "ABC", "abc ", "abc", "abc" };
    QTest::newRow("exacto, el primero") << items << -1 << "abc" << 2;
    QTest::newRow("mayusculas cuentan") << QStringList { "ABC" } << -1 << "abc" << -1;
    QTest::newRow("sin coincidencia deja la seleccion") << items << 1 << "x" << 1;
    QTest::newRow("combo vacio") << QStringList() << -1 << "abc" << -1;
}

void tst_utiles::seleccionarTextoCombo()
{
    QFETCH(QStringList, items);
    QFETCH(int, antes);
    QFETCH(QString, texto);
    QFETCH(int, despues);
    QComboBox combo;
    combo.addItems(items);
    combo.setCurrentIndex(antes);
    SeleccionarTextoCombo(&combo, texto);
    QCOMPARE(combo.currentIndex(), despues);
}

// Each item is a description cut or filled to 10 characters followed by a two-digit code, as in
// "CHACO     05". The start position counts from 1, so start 11 with length 2 reads the code, and
// format "00" pads "5" to "05" before comparing. Mode 0 compares the slice with the text, mode 1
// looks for the text in the item from the start position on, and mode 2 selects nothing in these
// rows.
void tst_utiles::buscarEnCombo_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("modo");
    QTest::addColumn<int>("inicio");
    QTest::addColumn<int>("largo");
    QTest::addColumn<QString>("formato");
    QTest::addColumn<int>("elegido");
    // Descriptions filled to 10 characters with a code behind, as the lists carry them.
    QTest::newRow("comienzo") << "CHA" << 0 << 1 << 3 << "" << 1;
    QTest::newRow("comienzo, mayusculas cuentan") << "cha" << 0 << 1 << 3 << "" << -1;
    QTest::newRow("codigo en posicion fija") << "05" << 0 << 11 << 2 << "" << 1;
    QTest::newRow("codigo con formato 00") << "5" << 0 << 11 << 2 << "00" << 1;
    QTest::newRow("mas alla del final") << "x" << 0 << 40 << 2 << "" << -1;
    QTest::newRow("texto vacio: el primero") << "" << 0 << 1 << 0 << "" << 0;
    QTest::newRow("contiene") << "ACO" << 1 << 1 << 3 << "" << 1;
    QTest::newRow("contiene desde la posicion") << "BUENOS" << 1 << 2 << 6 << "" << -1;
    QTest::newRow("modo 2 nunca") << "BUENOS" << 2 << 1 << 6 << "" << -1;
}

void tst_utiles::buscarEnCombo()
{
    QFETCH(QString, texto);
    QFETCH(int, modo);
    QFETCH(int, inicio);
    QFETCH(int, largo);
    QFETCH(QString, formato);
    QFETCH(int, elegido);
    QComboBox combo;
    combo.setEditable(true);
    // leftJustified with truncation on cuts "BUENOS AIRES" to "BUENOS AIR", so every code begins
    // at the eleventh character.
    for (const auto &[descripcion, codigo] :
        { std::pair { "BUENOS AIRES", "01" }, { "CHACO", "05" }, { "CHUBUT", "12" } })
        combo.addItem(QString::fromLatin1(descripcion).leftJustified(10, QLatin1Char(' '), true)
            + QLatin1String(codigo));
    // Starting on CHUBUT lets the rows that find nothing show the selection cleared to -1 rather
    // than kept.
    combo.setCurrentIndex(2);
    BuscarEnCombo(&combo, texto, modo, inicio, largo, formato);
    QCOMPARE(combo.currentIndex(), elegido);
    if (elegido < 0)
        QCOMPARE(combo.currentText(), QString()); // an editable box is emptied
}

// InicializarGrilla is expected to hide the grid, drop every row, replace the columns with the
// given headings and clear the current cell. Each width is divided by 15: 1500 gives 100 pixels,
// 600 gives 40 and 3000 gives 200.
void tst_utiles::inicializarGrilla()
{
    QTableWidget grilla(5, 7);
    // A cell and a current position are set first so that the reset to row -1 can be seen.
    grilla.setItem(2, 2, new QTableWidgetItem(QStringLiteral("viejo")));
    grilla.setCurrentCell(2, 2);
    // Shown before the call, so that isHidden afterwards comes from the call itself.
    grilla.show();

    InicializarGrilla(&grilla, { "Uno", "Dos", "Tres" }, { 1500, 600, 3000 });
    QVERIFY(grilla.isHidden());
    QCOMPARE(grilla.rowCount(), 0);
    QCOMPARE(grilla.columnCount(), 3);
    QCOMPARE(grilla.horizontalHeaderItem(1)->text(), QStringLiteral("Dos"));
    QCOMPARE(grilla.columnWidth(0), 100);
    QCOMPARE(grilla.columnWidth(1), 40);
    QCOMPARE(grilla.columnWidth(2), 200);
    QCOMPARE(grilla.currentRow(), -1);
}

void tst_utiles::columnaDeAnchoCeroOculta()
{
    // A key column of width 0 stays out of sight, though its heading and values would widen
    // any other column.
    QTableWidget grilla;
    grilla.show();
    InicializarGrilla(&grilla, { "Id.Parte", "Id.Rol", "Exención %" }, { 700, 0, 800 });
    grilla.setRowCount(1);
    // The long value arrives only after the layout, so the check covers values added later to the
    // hidden column.
    grilla.setItem(0, 1, new QTableWidgetItem(QStringLiteral("4183901")));
    QVERIFY(!grilla.isColumnHidden(0));
    QVERIFY(grilla.isColumnHidden(1));
    QVERIFY(!grilla.isColumnHidden(2));
    // Column 2 asks for 800, about 53 pixels after the division by 15, yet it must end at least as
    // wide as its heading needs.
    QVERIFY(grilla.columnWidth(2) >= grilla.horizontalHeader()->sectionSizeHint(2));

    // Laid out again with a width for it, the column is shown.
    InicializarGrilla(&grilla, { "Id.Parte", "Id.Rol", "Exención %" }, { 700, 900, 800 });
    QVERIFY(!grilla.isColumnHidden(1));
}

// The upper-casing covers letters such as ñ and á, and the cursor stays at offset 3 rather than
// moving to the end of the replaced text.
void tst_utiles::convertirMayusculasConservaElCursor()
{
    QLineEdit texto;
    texto.setText(QStringLiteral("peña sáez"));
    texto.setCursorPosition(3);
    ConvertirMayusculas(&texto);
    QCOMPARE(texto.text(), QStringLiteral("PEÑA SÁEZ"));
    QCOMPARE(texto.cursorPosition(), 3);
}

// A locked box takes the Button colour as its background in the disabled group, and an unlocked
// one shows the application's Base colour again in the active group.
void tst_utiles::habilitar()
{
    const QColor ventana = QApplication::palette().color(QPalette::Base);
    const QColor boton = QApplication::palette().color(QPalette::Button);
    // The checks below can tell the two states apart only if these colours differ.
    QVERIFY(ventana != boton);

    QLineEdit texto;
    HabilitarTexto(&texto, false);
    QVERIFY(!texto.isEnabled());
    QCOMPARE(texto.palette().color(QPalette::Disabled, QPalette::Base), boton);
    HabilitarTexto(&texto, true);
    QVERIFY(texto.isEnabled());
    QCOMPARE(texto.palette().color(QPalette::Active, QPalette::Base), ventana);

    QComboBox combo;
    HabilitarCombo(&combo, false);
    QVERIFY(!combo.isEnabled());
    QCOMPARE(combo.palette().color(QPalette::Disabled, QPalette::Base), boton);

    // A numeric box stays able to take the focus: only its text is locked.
    ctlNumero numero;
    HabilitarTexto(&numero, false);
    QVERIFY(numero.isEnabled());
    QVERIFY(numero.isReadOnly());
    // The numeric box is still enabled, so its locked look has to be carried by the active group,
    // not the disabled one.
    QCOMPARE(numero.palette().color(QPalette::Active, QPalette::Base), boton);
}

void tst_utiles::habilitadaEnMarcoDeshabilitado()
{
    // A box left editable inside a frame that the window disables looks as disabled as the
    // frame's other boxes, not editable.
    const QColor deshabilitado = QApplication::palette().color(QPalette::Disabled, QPalette::Base);
    // Without this difference the final comparison would pass whatever colours the boxes kept.
    QVERIFY(deshabilitado != QApplication::palette().color(QPalette::Active, QPalette::Base));

    QGroupBox marco;
    auto *numero = new ctlNumero(&marco);
    auto *texto = new QLineEdit(&marco);
    auto *combo = new QComboBox(&marco);
    HabilitarTexto(numero, true);
    HabilitarTexto(texto, true);
    HabilitarCombo(combo, true);
    // The frame is disabled only after each box was unlocked, so the check shows that unlocking
    // leaves each box's disabled colour at the application's value and lets the frame's state
    // decide the look.
    marco.setEnabled(false);
    for (QWidget *caja : { static_cast<QWidget *>(numero), static_cast<QWidget *>(texto),
             static_cast<QWidget *>(combo) })
        QCOMPARE(caja->palette().color(QPalette::Disabled, QPalette::Base), deshabilitado);
}

// With true, the child's MDI frame goes to the top-left corner and takes the main window's size
// less 47 by 80, no larger than the area's viewport: 1000 by 700 gives 953 by 620 before that
// bound. With false a free window is centred on its screen, the height first reduced by 33, and
// neither coordinate goes below 0.
void tst_utiles::centrarFormulario()
{
    QMainWindow principal;
    auto *area = new QMdiArea;
    principal.setCentralWidget(area);
    principal.resize(1000, 700);
    principal.show();
    Ventanas::FijarArea(area);

    auto *hija = new QWidget;
    QMdiSubWindow *marco = area->addSubWindow(hija);
    marco->move(120, 90);
    marco->resize(200, 150);
    marco->show();
    CentrarFormulario(hija, true);
    QCOMPARE(marco->pos(), QPoint(0, 0));
    const QSize esperado = QSize(1000 - 47, 700 - 80).boundedTo(area->viewport()->size());
    QCOMPARE(marco->size(), esperado);

    QWidget suelta;
    suelta.resize(300, 200);
    CentrarFormulario(&suelta, false);
    const QSize pantalla = suelta.screen()->geometry().size();
    // For example, a frame 300 pixels wide on a screen 1920 wide gives 960 - 150 = 810.
    QCOMPARE(suelta.pos().x(), qMax(pantalla.width() / 2 - suelta.frameGeometry().width() / 2, 0));
    QCOMPARE(suelta.pos().y(),
        qMax((pantalla.height() - 33) / 2 - suelta.frameGeometry().height() / 2, 0));
    // The registration is removed before the main window that owns the area is destroyed at the
    // end of this function.
    Ventanas::FijarArea(nullptr);
}

// QTEST_MAIN creates the application object these widget tests need, including the palettes and
// screens read above.
QTEST_MAIN(tst_utiles)
#include "tst_utiles.moc"
