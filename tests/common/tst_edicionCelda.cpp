// In-cell editing of a grid: a text box or combo box laid over the cell, its keys, and writing
// back, wired as a window wires it (the grid's focus and its leaving a cell write the edit).

#include "modUtiles.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

using namespace modUtiles;

namespace {

// The role column is edited with the combo and every other column with the text box, as editorDe
// chooses. Column 4, just left of ColRol, receives the chosen role's item data as text, as the
// combo test expects.
constexpr int ColRol = 5;
constexpr int ColObs = 6;

// A window with a grid of parties in a frame, the remark text box beside it in the frame and
// the role combo one level up, wired as the operation editor wires them.
class Ventana : public QObject
{
public:
    // Members are built in declaration order, so ventana must come first: the frame and the combo
    // take its address as parent. The frame in turn parents the grid and the text box.
    QWidget ventana;
    QFrame *marco = new QFrame(&ventana);
    QTableWidget *grilla = new QTableWidget(3, 7, marco);
    QLineEdit *txtObs = new QLineEdit(marco);
    // The combo's parent is the window, not the frame, so its position is in window coordinates.
    // The combo test therefore maps the cell into &v.ventana, while iniciarTexto maps it into the
    // frame.
    QComboBox *cboRoles = new QComboBox(&ventana);

    Ventana()
    {
        auto *disposicion = new QVBoxLayout(&ventana);
        // Both layouts have non-zero margins, so the frame's origin differs from the window's. A
        // placement computed against the wrong parent then fails the geometry comparisons in
        // iniciarTexto and combo.
        disposicion->setContentsMargins(20, 30, 20, 20);
        disposicion->addWidget(marco);
        auto *interna = new QVBoxLayout(marco);
        interna->setContentsMargins(10, 15, 10, 10);
        interna->addWidget(grilla);
        ventana.resize(700, 400);
        // Every cell starts as "f<row>c<col>"; for example, row 1, column 6 reads "f1c6". That is
        // the text the tests expect wherever an edit must not have been written.
        for (int f = 0; f < 3; ++f)
            for (int c = 0; c < 7; ++c)
                grilla->setItem(f, c, new QTableWidgetItem(QStringLiteral("f%1c%2").arg(f).arg(c)));
        // Row 0's role cell is blank, which gives the combo case where an empty cell opens on
        // "(ninguno)".
        grilla->item(0, ColRol)->setText(QString());
        // Each item carries a code as item data, 0, 3 and 7. Choosing index 2 (VENDEDOR) is
        // expected to put "7" in column 4 and "VENDEDOR" in the role cell.
        cboRoles->addItem(QStringLiteral("(ninguno)"), 0);
        cboRoles->addItem(QStringLiteral("COMPRADOR"), 3);
        cboRoles->addItem(QStringLiteral("VENDEDOR"), 7);
        // Both editors start hidden, and the tests read isVisible to tell whether an edit is still
        // open.
        txtObs->hide();
        cboRoles->hide();

        // Only the grid and the text box are filtered, so keys typed into the combo reach it
        // unchanged.
        grilla->installEventFilter(this);
        txtObs->installEventFilter(this);
        // currentCellChanged passes the previous column as its fourth argument, so the edit
        // finalized is the one belonging to the column being left, not to the new one.
        connect(grilla, &QTableWidget::currentCellChanged, this,
            [this](int, int, int, int columnaAnterior) {
                FinalizarEdicionCelda(grilla, editorDe(columnaAnterior));
            });
        // The window is shown and made active before the grid takes the focus, so that the FocusIn
        // events the filter relies on are really delivered.
        ventana.show();
        QApplication::setActiveWindow(&ventana);
        QVERIFY(QTest::qWaitForWindowActive(&ventana));
        grilla->setFocus();
    }

    // Any column other than ColRol, including -1 when there is no current cell, maps to the text
    // box.
    QWidget *editorDe(int columna)
    {
        return columna == ColRol ? static_cast<QWidget *>(cboRoles) : txtObs;
    }

    // The current cell is moved first, so the currentCellChanged handler finalizes whatever the
    // previous column had open. Only then is the editor for the new column laid over its cell.
    void iniciar(int fila, int columna, int caracter)
    {
        grilla->setCurrentCell(fila, columna);
        IniciarEdicionCelda(grilla, editorDe(columna), caracter, marco);
    }

    QString celda(int fila, int columna) { return grilla->item(fila, columna)->text(); }

protected:
    // The FocusIn branch does not return, so the grid still receives its own focus event after the
    // open edit has been finalized.
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        // Focus coming back to the grid finalizes the editor of the current column. The combo and
        // dejarElEditorEscribe tests rely on this, since setting the focus on the grid writes the
        // combo's choice.
        if (objeto == grilla && evento->type() == QEvent::FocusIn)
            FinalizarEdicionCelda(grilla, editorDe(grilla->currentColumn()));
        // The keys of a drop-down, pressed on the role cell, drop its list.
        if (objeto == grilla && evento->type() == QEvent::KeyPress
            && grilla->currentColumn() == ColRol
            && TeclaDespliegaLista(static_cast<QKeyEvent *>(evento))) {
            // Returning true consumes the key, so the grid does not act on it. For example,
            // Alt+Down on the role cell leaves the current row at 1, as teclasQueDespliegan
            // expects.
            DesplegarEdicionCelda(grilla, cboRoles, marco);
            return true;
        }
        // A true result from TeclaEdicionCelda keeps the key from reaching the text box; false
        // lets the box handle it as ordinary typing.
        if (objeto == txtObs && evento->type() == QEvent::KeyPress)
            return TeclaEdicionCelda(grilla, txtObs, static_cast<QKeyEvent *>(evento)->key());
        return false;
    }
};

// visualItemRect is in viewport coordinates, so the rect is shifted by the viewport's origin as
// seen from destino. QWidget::mapTo needs destino to be an ancestor of the viewport, which holds
// for both the frame and the window.
QRect CeldaEn(QTableWidget *grilla, int fila, int columna, QWidget *destino)
{
    const QRect r = grilla->visualItemRect(grilla->item(fila, columna));
    return r.translated(grilla->viewport()->mapTo(destino, QPoint(0, 0)));
}

} // namespace

// Each slot builds its own Ventana, so no grid, editor or focus state carries from one case to the
// next.
class tst_edicionCelda : public QObject
{
    Q_OBJECT

private slots:
    void iniciarTexto_data();
    void iniciarTexto();
    void teclas_data();
    void teclas();
    void combo_data();
    void combo();
    void finalizarDosVecesEscribeUna();
    void dejarElEditorEscribe_data();
    void dejarElEditorEscribe();
    void teclasQueDespliegan_data();
    void teclasQueDespliegan();
};

// caracter is the character that opens the edit. A typed 'a' replaces the text, leaving "a" with
// the caret at 1. The 32 of the click row and the backspace 8 keep the cell's "f1c6" with the
// caret after its 4 characters.
void tst_edicionCelda::iniciarTexto_data()
{
    QTest::addColumn<int>("caracter");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("caret");
    QTest::newRow("tecla escrita") << int('a') << "a" << 1;
    QTest::newRow("clic") << 32 << "f1c6" << 4;
    QTest::newRow("retroceso") << 8 << "f1c6" << 4;
}

void tst_edicionCelda::iniciarTexto()
{
    QFETCH(int, caracter);
    QFETCH(QString, texto);
    QFETCH(int, caret);
    Ventana v;
    v.iniciar(1, ColObs, caracter);
    QVERIFY(v.txtObs->isVisible());
    QVERIFY(v.txtObs->hasFocus());
    QCOMPARE(v.txtObs->text(), texto);
    QCOMPARE(v.txtObs->cursorPosition(), caret);
    // txtObs is a child of the frame, so the cell is mapped into the frame for an exact geometry
    // match.
    QCOMPARE(v.txtObs->geometry(), CeldaEn(v.grilla, 1, ColObs, v.marco));
    QCOMPARE(v.txtObs->font().family(), v.grilla->font().family());
}

// Every row opens the edit with 'x' and then types 'y', so the box holds "xy". Esc, and Left or
// Right with the caret inside the text, leave the cell as it was. Enter, Up, Down, Left at 0 and
// Right at the end write "xy"; at the first or last row the grid stays put but still writes.
void tst_edicionCelda::teclas_data()
{
    QTest::addColumn<int>("fila");
    QTest::addColumn<int>("columna");
    QTest::addColumn<int>("tecla");
    QTest::addColumn<int>("caret"); // -1: at the end
    QTest::addColumn<QString>("celda"); // the edited cell afterwards
    QTest::addColumn<int>("filaFinal");
    QTest::addColumn<int>("columnaFinal");
    QTest::addColumn<bool>("sigueEditando");
    // A caret of -1 leaves the cursor where typing put it, at the end of "xy".
    const int fin = -1;
    QTest::newRow("Esc no escribe")
        << 1 << ColObs << int(Qt::Key_Escape) << fin << "f1c6" << 1 << ColObs << false;
    QTest::newRow("Enter escribe")
        << 1 << ColObs << int(Qt::Key_Return) << fin << "xy" << 1 << ColObs << false;
    QTest::newRow("abajo") << 1 << ColObs << int(Qt::Key_Down) << fin << "xy" << 2 << ColObs
                           << false;
    QTest::newRow("abajo en la ultima")
        << 2 << ColObs << int(Qt::Key_Down) << fin << "xy" << 2 << ColObs << false;
    QTest::newRow("arriba") << 1 << ColObs << int(Qt::Key_Up) << fin << "xy" << 0 << ColObs
                            << false;
    QTest::newRow("arriba en la primera")
        << 0 << ColObs << int(Qt::Key_Up) << fin << "xy" << 0 << ColObs << false;
    QTest::newRow("izquierda al principio")
        << 1 << 3 << int(Qt::Key_Left) << 0 << "xy" << 1 << 2 << false;
    QTest::newRow("izquierda en el texto")
        << 1 << 3 << int(Qt::Key_Left) << 1 << "f1c3" << 1 << 3 << true;
    QTest::newRow("izquierda en la columna 0")
        << 1 << 0 << int(Qt::Key_Left) << 0 << "f1c0" << 1 << 0 << true;
    QTest::newRow("derecha al final")
        << 1 << 3 << int(Qt::Key_Right) << fin << "xy" << 1 << 4 << false;
    QTest::newRow("derecha en el texto")
        << 1 << 3 << int(Qt::Key_Right) << 1 << "f1c3" << 1 << 3 << true;
    QTest::newRow("derecha en la ultima columna")
        << 1 << ColObs << int(Qt::Key_Right) << fin << "f1c6" << 1 << ColObs << true;
}

void tst_edicionCelda::teclas()
{
    QFETCH(int, fila);
    QFETCH(int, columna);
    QFETCH(int, tecla);
    QFETCH(int, caret);
    QFETCH(QString, celda);
    QFETCH(int, filaFinal);
    QFETCH(int, columnaFinal);
    QFETCH(bool, sigueEditando);
    Ventana v;
    v.iniciar(fila, columna, 'x');
    // The box already holds the "x" that iniciar opened it with, so one more click makes "xy".
    QTest::keyClicks(v.txtObs, QStringLiteral("y"));
    if (caret >= 0)
        v.txtObs->setCursorPosition(caret);

    // The key goes to the text box, so the event filter routes it through TeclaEdicionCelda.
    QTest::keyClick(v.txtObs, Qt::Key(tecla));
    // The starting cell is checked, not the final one, so a move that wrote into the wrong row
    // would show here or in the loop below.
    QCOMPARE(v.celda(fila, columna), celda);
    QCOMPARE(v.grilla->currentRow(), filaFinal);
    QCOMPARE(v.grilla->currentColumn(), columnaFinal);
    QCOMPARE(v.txtObs->isVisible(), sigueEditando);
    QCOMPARE(v.txtObs->hasFocus(), sigueEditando);
    // When the edit stays open, its text must be untouched; when it closes, the focus must have
    // returned to the grid.
    if (sigueEditando)
        QCOMPARE(v.txtObs->text(), QStringLiteral("xy"));
    else
        QVERIFY(v.grilla->hasFocus());
    // Nothing was written anywhere else.
    for (int f = 0; f < 3; ++f)
        if (f != fila)
            QCOMPARE(v.celda(f, columna), QStringLiteral("f%1c%2").arg(f).arg(columna));
}

// abreEn is the index the combo shows on opening: 0 for the blank row 0, -1 for row 1's "f1c5",
// which no item matches, and 2 for row 2, set to "VENDEDOR". An elegido of -2 means no pick, so
// leaving on "(ninguno)" writes empty text to both columns.
void tst_edicionCelda::combo_data()
{
    QTest::addColumn<int>("fila");
    QTest::addColumn<int>("abreEn");
    QTest::addColumn<int>("elegido"); // -2: the user picks nothing
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("rol");
    QTest::newRow("celda vacia abre en (ninguno)") << 0 << 0 << -2 << ""
                                                   << "";
    QTest::newRow("celda vacia, elige VENDEDOR") << 0 << 0 << 2 << "7"
                                                 << "VENDEDOR";
    QTest::newRow("texto ajeno abre sin eleccion") << 1 << -1 << -2 << ""
                                                   << "";
    QTest::newRow("texto ajeno, elige COMPRADOR") << 1 << -1 << 1 << "3"
                                                  << "COMPRADOR";
    QTest::newRow("texto de la lista") << 2 << 2 << -2 << "7"
                                       << "VENDEDOR";
}

void tst_edicionCelda::combo()
{
    QFETCH(int, fila);
    QFETCH(int, abreEn);
    QFETCH(int, elegido);
    QFETCH(QString, codigo);
    QFETCH(QString, rol);
    Ventana v;
    // Row 2 gets a listed text before the edit opens, giving the case where the combo opens on a
    // matching item.
    v.grilla->item(2, ColRol)->setText(QStringLiteral("VENDEDOR"));
    v.iniciar(fila, ColRol, 32);
    QVERIFY(v.cboRoles->isVisible());
    QVERIFY(v.cboRoles->hasFocus());
    QCOMPARE(v.cboRoles->currentIndex(), abreEn);
    // Only position and width are compared with the cell in window coordinates; the combo's height
    // is left to its own size hint.
    const QRect celda = CeldaEn(v.grilla, fila, ColRol, &v.ventana);
    QCOMPARE(v.cboRoles->pos(), celda.topLeft());
    QCOMPARE(v.cboRoles->width(), celda.width());

    if (elegido != -2)
        v.cboRoles->setCurrentIndex(elegido);
    // The grid's FocusIn reaches the event filter, which finalizes the combo because the current
    // column is ColRol.
    v.grilla->setFocus();
    QVERIFY(!v.cboRoles->isVisible());
    QCOMPARE(v.celda(fila, 4), codigo);
    QCOMPARE(v.celda(fila, ColRol), rol);
}

// The first finalize writes "n" and hides the box. The later calls must write nothing, even though
// the hidden box now holds "otro" and the current cell has moved to row 2.
void tst_edicionCelda::finalizarDosVecesEscribeUna()
{
    Ventana v;
    v.iniciar(1, ColObs, 'n');
    FinalizarEdicionCelda(v.grilla, v.txtObs);
    QCOMPARE(v.celda(1, ColObs), QStringLiteral("n"));
    QVERIFY(v.txtObs->isHidden());

    v.txtObs->setText(QStringLiteral("otro"));
    // setCurrentCell fires currentCellChanged, so FinalizarEdicionCelda runs here once more for
    // the hidden text box before the explicit call below.
    v.grilla->setCurrentCell(2, ColObs);
    FinalizarEdicionCelda(v.grilla, v.txtObs);
    QCOMPARE(v.celda(1, ColObs), QStringLiteral("n"));
    QCOMPARE(v.celda(2, ColObs), QStringLiteral("f2c6"));
}

void tst_edicionCelda::dejarElEditorEscribe_data()
{
    QTest::addColumn<int>("columna");
    // Where the focus goes: another box of the window, or another window.
    QTest::addColumn<bool>("otraVentana");
    QTest::addColumn<QString>("celda");
    // Moving the focus to a box in the same window writes "xy" or "VENDEDOR". Activating another
    // window leaves the cell's original text and keeps the editor visible.
    QTest::newRow("texto, a otra caja") << ColObs << false << "xy";
    QTest::newRow("lista, a otra caja") << ColRol << false << "VENDEDOR";
    QTest::newRow("texto, a otra ventana") << ColObs << true << "f1c6";
    QTest::newRow("lista, a otra ventana") << ColRol << true << "f1c5";
}

// An edit the focus leaves for another box (Tab, a click) is written into its cell, so that
// the grid holds what the editor showed; another window taking the keys leaves it open.
void tst_edicionCelda::dejarElEditorEscribe()
{
    QFETCH(int, columna);
    QFETCH(bool, otraVentana);
    QFETCH(QString, celda);
    Ventana v;
    // The box is created after the window is shown, so it stays hidden until shown explicitly. It
    // is not added to the layout.
    auto *otra = new QLineEdit(&v.ventana);
    otra->show();
    // The text box is opened with 'x' and the combo with 32, the character the combo test also
    // uses.
    v.iniciar(1, columna, columna == ColObs ? 'x' : 32);
    if (columna == ColObs)
        QTest::keyClicks(v.txtObs, QStringLiteral("y"));
    else
        v.cboRoles->setCurrentIndex(2);
    QWidget *editor = v.editorDe(columna);

    // ventana2 is a separate top-level window; it is declared after v, so it is destroyed first.
    QWidget ventana2;
    if (otraVentana) {
        ventana2.show();
        QApplication::setActiveWindow(&ventana2);
        QVERIFY(QTest::qWaitForWindowActive(&ventana2));
    } else {
        // TabFocusReason makes the move look like a Tab from the keyboard.
        otra->setFocus(Qt::TabFocusReason);
    }

    QCOMPARE(v.celda(1, columna), celda);
    QCOMPARE(editor->isVisible(), otraVentana);
}

void tst_edicionCelda::teclasQueDespliegan_data()
{
    QTest::addColumn<int>("columna");
    QTest::addColumn<int>("tecla");
    QTest::addColumn<int>("modificadores");
    QTest::addColumn<bool>("despliega");
    QTest::addColumn<int>("filaFinal"); // the grid's current row afterwards
    // Alt+Down, Alt+Up and F4 on the role cell drop the list and keep row 1. A plain Down moves to
    // row 2. Shift+F4, and F4 on the remark column, do nothing.
    QTest::newRow("Alt+Abajo") << ColRol << int(Qt::Key_Down) << int(Qt::AltModifier) << true << 1;
    QTest::newRow("Alt+Arriba") << ColRol << int(Qt::Key_Up) << int(Qt::AltModifier) << true << 1;
    QTest::newRow("F4") << ColRol << int(Qt::Key_F4) << int(Qt::NoModifier) << true << 1;
    QTest::newRow("Abajo pasa de fila")
        << ColRol << int(Qt::Key_Down) << int(Qt::NoModifier) << false << 2;
    QTest::newRow("Mayús+F4") << ColRol << int(Qt::Key_F4) << int(Qt::ShiftModifier) << false << 1;
    QTest::newRow("F4 en la observación")
        << ColObs << int(Qt::Key_F4) << int(Qt::NoModifier) << false << 1;
}

// The role cell drops its list with the keys of any drop-down, pressed in the grid, the list's
// box laid over the cell first; other keys keep their meaning in the grid.
void tst_edicionCelda::teclasQueDespliegan()
{
    QFETCH(int, columna);
    QFETCH(int, tecla);
    QFETCH(int, modificadores);
    QFETCH(bool, despliega);
    QFETCH(int, filaFinal);
    Ventana v;
    // Row 1's role is set to a listed text, so the dropped combo is expected to show VENDEDOR
    // selected.
    v.grilla->item(1, ColRol)->setText(QStringLiteral("VENDEDOR"));
    v.grilla->setCurrentCell(1, columna);
    v.grilla->setFocus();
    QVERIFY(v.grilla->hasFocus());

    // The key goes to the grid itself, so it passes through the event filter's FocusIn and
    // KeyPress checks.
    QTest::keyClick(v.grilla, Qt::Key(tecla), Qt::KeyboardModifiers(modificadores));
    QCOMPARE(v.grilla->currentRow(), filaFinal);
    QCOMPARE(v.cboRoles->isVisible(), despliega);
    if (despliega) {
        const QRect celda = CeldaEn(v.grilla, 1, ColRol, &v.ventana);
        QCOMPARE(v.cboRoles->pos(), celda.topLeft());
        QCOMPARE(v.cboRoles->width(), celda.width());
        QCOMPARE(v.cboRoles->currentText(), QStringLiteral("VENDEDOR"));
        // QTRY_VERIFY polls, because the list's popup may appear only after further events are
        // processed.
        QTRY_VERIFY(v.cboRoles->view()->isVisible());
        // The popup is closed here, so it is not left open while the window is torn down.
        v.cboRoles->hidePopup();
    } else {
        QVERIFY(!v.cboRoles->view()->isVisible());
        QVERIFY(v.grilla->hasFocus());
    }
}

// QTEST_MAIN supplies the QApplication and runs the slots. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(tst_edicionCelda)
#include "tst_edicionCelda.moc"
