// The multi-column drop-down: rows from a query, choosing by key, the open list and the
// ItemClick event.

#include "ctlCombo.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Name of the SQLite connection opened in initTestCase; every query goes through it and the
// default connection is left alone.
const QString Conexion = QStringLiteral("tst_combo");

// Runs one statement on the test connection and stops the whole run, printing the statement, if it
// fails, so a set-up error cannot pass as a wrong comparison later; the returned query sits before
// its first row.
QSqlQuery Tipos(const QString &sql)
{
    QSqlQuery consulta(QSqlDatabase::database(Conexion));
    if (!consulta.exec(sql))
        qFatal("%s", qPrintable(sql));
    return consulta;
}

// A window with the drop-down (its two columns set up as the subconcept editor does) and a
// text box, shown and active.
struct Ventana {
    // Declared first so it is built before the two widgets below, which take it as parent;
    // deleting a Ventana deletes them through it.
    QWidget ventana;
    ctlCombo *combo = new ctlCombo(&ventana);
    QLineEdit *otra = new QLineEdit(&ventana);

    Ventana()
    {
        auto *disposicion = new QVBoxLayout(&ventana);
        disposicion->addWidget(combo);
        disposicion->addWidget(otra);
        disposicion->addStretch();
        ventana.resize(500, 400);
        // The arguments, as the column tests show, are the caption, the 1-based position, an
        // optional key, the width in twips (1500 is 100 pixels) and the alignment.
        combo->AddColumn(QStringLiteral("Cálculo"), 1, QString(), 1500, 0);
        combo->AddColumn(QStringLiteral("Observaciones"), 2, QString(), 1500, 0);
        // The first selected column becomes each row's key (Clave gives "k" followed by it) and
        // the next two fill the visible columns; ordering by STIC_ID gives Fijo, Alicuota,
        // Modulos.
        QSqlQuery consulta = Tipos(QStringLiteral(
            "select STIC_ID, STIC_DESCRIPCION, STIC_OBSERVACIONES from TIPOS order by STIC_ID"));
        combo->Origen(consulta);
        ventana.show();
        // The focus and keyboard tests need an active window; otherwise setFocus and focus-out
        // would not take effect.
        QApplication::setActiveWindow(&ventana);
        QVERIFY(QTest::qWaitForWindowActive(&ventana));
    }

    QTreeWidget *lista() { return combo->lista(); }
    // The button toggles the list, so it is clicked only while the list is shut; a click on an
    // open list would close it.
    void abrir()
    {
        if (!lista()->isVisible())
            combo->findChild<QToolButton *>(QStringLiteral("cmd"))->click();
        QVERIFY(lista()->isVisible());
    }
    // Clicks the centre of the row's rectangle in the viewport, so the combo's own mouse handling
    // runs rather than a direct setCurrentItem.
    void clicEnFila(int fila)
    {
        const QRect r = lista()->visualItemRect(lista()->topLevelItem(fila));
        QTest::mouseClick(lista()->viewport(), Qt::LeftButton, {}, r.center());
    }
};

} // namespace

// Each test builds its own Ventana, so rows and choices never carry over between tests; only the
// database rows are shared.
class tst_combo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void origen();
    void origenVacioYDelante();
    void seleccionarItem_data();
    void seleccionarItem();
    void textoMostrado_data();
    void textoMostrado();
    void elegirConClic_data();
    void elegirConClic();
    void enterEnLaLista();
    void escapeNoAvisa();
    void despuesDeElegirCadaCierreAvisa();
    void botonAlternaYSalirNoCierra();
    void limpiar();
    void columnas();
    void bloqueo();
    void ordenarPorEncabezado();
    void destruirConLaListaAbierta_data();
    void destruirConLaListaAbierta();
    void teclado_data();
    void teclado();
    void alCerrarseMuestraLaFilaQueAvisa_data();
    void alCerrarseMuestraLaFilaQueAvisa();
    void cerradoDesdeSuPrincipio_data();
    void cerradoDesdeSuPrincipio();
};

// Runs once before all tests; an in-memory database lives as long as the connection, so every run
// starts from the same three rows.
void tst_combo::initTestCase()
{
    QSqlDatabase bd = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), Conexion);
    bd.setDatabaseName(QStringLiteral(":memory:"));
    QVERIFY(bd.open());
    Tipos(QStringLiteral("create table TIPOS (STIC_ID integer, STIC_DESCRIPCION text, "
                         "STIC_OBSERVACIONES text)"));
    // Row 5 has a null observation, which must show as empty text.
    Tipos(QStringLiteral("insert into TIPOS values (1, 'Fijo', 'Monto fijo'), "
                         "(5, 'Alicuota', null), (12, 'Modulos', 'Por modulos')"));
}

void tst_combo::origen()
{
    Ventana v;
    QTreeWidget *lista = v.lista();
    QCOMPARE(lista->topLevelItemCount(), 3);
    // Rows keep the query order, and Clave puts k before the identifier.
    QCOMPARE(ctlCombo::Clave(lista->topLevelItem(1)), QStringLiteral("k5"));
    QCOMPARE(lista->topLevelItem(1)->text(0), QStringLiteral("Alicuota"));
    QCOMPARE(lista->topLevelItem(1)->text(1), QString()); // null
    QCOMPARE(lista->topLevelItem(2)->text(1), QStringLiteral("Por modulos"));
    QVERIFY(!lista->isVisible());
    // Loading rows chooses none of them.
    QCOMPARE(v.combo->Value(), QString());
}

void tst_combo::origenVacioYDelante()
{
    Ventana v;
    // An Origen whose query returns nothing leaves the rows already loaded.
    QSqlQuery vacia = Tipos(QStringLiteral("select * from TIPOS where STIC_ID = 0"));
    v.combo->Origen(vacia);
    QCOMPARE(v.lista()->topLevelItemCount(), 3);

    // A second non-empty Origen puts its rows ahead of the old ones, in its own order, instead of
    // replacing them.
    QSqlQuery otra
        = Tipos(QStringLiteral("select 40, 'Nuevo', 'x' union all select 41, 'Otro', 'y'"));
    v.combo->Origen(otra);
    QCOMPARE(v.lista()->topLevelItemCount(), 5);
    QCOMPARE(v.lista()->topLevelItem(0)->text(0), QStringLiteral("Nuevo"));
    QCOMPARE(v.lista()->topLevelItem(1)->text(0), QStringLiteral("Otro"));
    QCOMPARE(v.lista()->topLevelItem(2)->text(0), QStringLiteral("Fijo"));
}

void tst_combo::seleccionarItem_data()
{
    QTest::addColumn<QString>("clave");
    QTest::addColumn<bool>("provieneCtl");
    QTest::addColumn<QString>("valor");
    QTest::newRow("identificador") << "5" << false << "Alicuota";
    QTest::newRow("clave completa") << "k5" << true << "Alicuota";
    // With provieneCtl true the text must be the whole key, matched exactly: "5" and "K5" match
    // nothing, so the earlier choice, Fijo, stays.
    QTest::newRow("clave sin k") << "5" << true << "Fijo";
    QTest::newRow("mayusculas cuentan") << "K5" << true << "Fijo";
    // An unknown identifier likewise leaves the row chosen before.
    QTest::newRow("desconocida") << "99" << false << "Fijo";
}

void tst_combo::seleccionarItem()
{
    QFETCH(QString, clave);
    QFETCH(bool, provieneCtl);
    QFETCH(QString, valor);
    Ventana v;
    QSignalSpy avisos(v.combo, &ctlCombo::ItemClick);
    // A known first choice gives the rows that miss something a value to keep.
    v.combo->SeleccionarItem(QStringLiteral("1"), false);
    v.combo->SeleccionarItem(clave, provieneCtl);
    QCOMPARE(v.combo->Value(), valor);
    QCOMPARE(v.lista()->currentItem()->text(0), valor);
    // Choosing from code neither raises ItemClick nor opens the list.
    QCOMPARE(avisos.size(), 0);
    QVERIFY(!v.lista()->isVisible());
}

void tst_combo::textoMostrado_data()
{
    // Column numbers are 1-based, as in AddColumn; -1 means no second column.
    QTest::addColumn<int>("principal");
    QTest::addColumn<int>("secundaria");
    QTest::addColumn<QString>("valor");
    QTest::newRow("solo la principal") << 1 << -1 << "Modulos";
    QTest::newRow("con la segunda columna") << 1 << 2 << "Modulos - Por modulos";
    QTest::newRow("principal la segunda") << 2 << -1 << "Por modulos";
    // A second column past the last is ignored, while a main column out of range leaves the text
    // empty.
    QTest::newRow("segunda fuera de las columnas") << 1 << 3 << "Modulos";
    QTest::newRow("principal fuera de las columnas") << 0 << -1 << "";
}

void tst_combo::textoMostrado()
{
    QFETCH(int, principal);
    QFETCH(int, secundaria);
    QFETCH(QString, valor);
    Ventana v;
    v.combo->setColPrincipal(principal);
    v.combo->setColSecundaria(secundaria);
    // The separator goes between the two texts, and only when a second column is shown.
    v.combo->setSeparathor(QStringLiteral(" - "));
    v.combo->SeleccionarItem(QStringLiteral("12"), false);
    QCOMPARE(v.combo->Value(), valor);
}

void tst_combo::elegirConClic_data()
{
    QTest::addColumn<bool>("permitir");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<int>("avisos");
    // Clicking a row chooses it and raises ItemClick once only when selection is allowed;
    // otherwise the list closes with nothing chosen.
    QTest::newRow("eleccion permitida") << true << "Alicuota" << 1;
    QTest::newRow("eleccion no permitida") << false << "" << 0;
}

void tst_combo::elegirConClic()
{
    QFETCH(bool, permitir);
    QFETCH(QString, valor);
    QFETCH(int, avisos);
    Ventana v;
    v.combo->setAllowSelect(permitir);
    QSignalSpy itemClick(v.combo, &ctlCombo::ItemClick);
    v.abrir();
    v.clicEnFila(1);
    QVERIFY(!v.lista()->isVisible()); // the click closes the list either way
    QCOMPARE(v.combo->Value(), valor);
    QCOMPARE(itemClick.size(), avisos);
    // The signal's first argument is the clicked row, read back from the spy as a QTreeWidgetItem
    // pointer.
    if (avisos)
        QCOMPARE(ctlCombo::Clave(itemClick.at(0).at(0).value<QTreeWidgetItem *>()),
            QStringLiteral("k5"));
    // Either way, the focus returns to the combo's text box.
    QVERIFY(v.combo->findChild<QLineEdit *>(QStringLiteral("txt"))->hasFocus());
}

void tst_combo::enterEnLaLista()
{
    Ventana v;
    v.combo->setAllowSelect(true);
    QSignalSpy itemClick(v.combo, &ctlCombo::ItemClick);
    v.abrir();
    // Return is sent to the list itself, so the list needs the focus and a current row before the
    // key.
    v.lista()->setFocus();
    v.lista()->setCurrentItem(v.lista()->topLevelItem(2));
    QTest::keyClick(v.lista(), Qt::Key_Return);
    QCOMPARE(v.combo->Value(), QStringLiteral("Modulos"));
    QVERIFY(!v.lista()->isVisible());
    QCOMPARE(itemClick.size(), 1);
}

void tst_combo::escapeNoAvisa()
{
    Ventana v;
    v.combo->setAllowSelect(true);
    // A choice set beforehand, so the last check proves Esc left it unchanged.
    v.combo->SeleccionarItem(QStringLiteral("1"), false);
    QSignalSpy itemClick(v.combo, &ctlCombo::ItemClick);
    auto *txt = v.combo->findChild<QLineEdit *>(QStringLiteral("txt"));

    v.abrir();
    // Esc in the text box closes an open list.
    QTest::keyClick(txt, Qt::Key_Escape);
    QVERIFY(!v.lista()->isVisible());

    // Esc inside the list closes it too, and is not passed on to the window.
    v.abrir();
    v.lista()->setFocus();
    QTest::keyClick(v.lista(), Qt::Key_Escape);
    QVERIFY(!v.lista()->isVisible());
    QCOMPARE(itemClick.size(), 0);
    QCOMPARE(v.combo->Value(), QStringLiteral("Fijo"));
}

void tst_combo::despuesDeElegirCadaCierreAvisa()
{
    Ventana v;
    v.combo->setAllowSelect(true);
    QSignalSpy itemClick(v.combo, &ctlCombo::ItemClick);
    v.abrir();
    v.clicEnFila(0);
    // Once a row has been chosen, every later closing raises ItemClick again, with the row that
    // stays chosen.
    QCOMPARE(itemClick.size(), 1);

    // A click below the rows closes the list and tells the container again.
    v.abrir();
    // Clicks 5 pixels in and 3 pixels above the viewport's bottom edge; the test relies on no row
    // lying there.
    QTest::mouseClick(
        v.lista()->viewport(), Qt::LeftButton, {}, QPoint(5, v.lista()->viewport()->height() - 3));
    QVERIFY(!v.lista()->isVisible());
    QCOMPARE(itemClick.size(), 2);
    QCOMPARE(v.combo->Value(), QStringLiteral("Fijo"));
    QCOMPARE(
        ctlCombo::Clave(itemClick.at(1).at(0).value<QTreeWidgetItem *>()), QStringLiteral("k1"));

    // So does the list losing the focus.
    v.abrir();
    // The list gets the focus first, so moving it to the other box is a real focus loss for the
    // list.
    v.lista()->setFocus();
    v.otra->setFocus();
    QVERIFY(!v.lista()->isVisible());
    QCOMPARE(itemClick.size(), 3);
}

void tst_combo::botonAlternaYSalirNoCierra()
{
    Ventana v;
    QSignalSpy itemClick(v.combo, &ctlCombo::ItemClick);
    auto *cmd = v.combo->findChild<QToolButton *>(QStringLiteral("cmd"));
    // With nothing chosen yet, moving the focus to the other box leaves the list open; only a
    // second button click closes it, and nothing is signalled.
    cmd->click();
    QVERIFY(v.lista()->isVisible());
    // The list lies just below the text box, over the window.
    const QPoint abajo = v.combo->mapTo(&v.ventana, QPoint(0, v.combo->height()));
    QVERIFY(qAbs(v.lista()->geometry().top() - abajo.y()) <= 2);

    v.otra->setFocus();
    QVERIFY(v.lista()->isVisible());
    cmd->click();
    QVERIFY(!v.lista()->isVisible());
    QCOMPARE(itemClick.size(), 0);
}

void tst_combo::limpiar()
{
    Ventana v;
    v.combo->SeleccionarItem(QStringLiteral("1"), false);
    // clearHeaderColumns empties the shown value but keeps the rows; clearRows below removes the
    // rows as well.
    v.combo->clearHeaderColumns();
    QCOMPARE(v.combo->Value(), QString());
    QCOMPARE(v.lista()->topLevelItemCount(), 3);

    v.combo->SeleccionarItem(QStringLiteral("1"), false);
    v.combo->clearRows();
    QCOMPARE(v.combo->Value(), QString());
    QCOMPARE(v.lista()->topLevelItemCount(), 0);
}

void tst_combo::columnas()
{
    ctlCombo combo;
    // The second call also uses position 1, so "A" goes in before "B"; width -1 falls back to 800
    // twips, and at 15 twips a pixel 3000 gives 200, 800 gives 53 (53.3 cut down) and 1500 gives
    // 100.
    combo.AddColumn(QStringLiteral("B"), 1, QStringLiteral("claveB"), -1, 1);
    combo.AddColumn(QStringLiteral("A"), 1, QString(), 3000, 2);
    QTreeWidget *lista = combo.lista();
    QCOMPARE(lista->columnCount(), 2);
    QCOMPARE(lista->headerItem()->text(0), QStringLiteral("A"));
    QCOMPARE(lista->headerItem()->text(1), QStringLiteral("B"));
    QCOMPARE(lista->columnWidth(0), 200);
    QCOMPARE(lista->columnWidth(1), 53); // 800 twips
    // Alignment 1 right-aligns column B's header; only the horizontal bits are compared.
    QCOMPARE(lista->headerItem()->textAlignment(1) & Qt::AlignHorizontal_Mask, int(Qt::AlignRight));

    // ModifyColumn takes the 1-based column; an empty caption keeps the old caption and a width of
    // 0 keeps the old width.
    combo.ModifyColumn(QString(), 2, 1500);
    QCOMPARE(lista->headerItem()->text(1), QStringLiteral("B"));
    QCOMPARE(lista->columnWidth(1), 100);
    combo.ModifyColumn(QStringLiteral("Nueva"), 2, 0);
    QCOMPARE(lista->headerItem()->text(1), QStringLiteral("Nueva"));
    QCOMPARE(lista->columnWidth(1), 100);

    combo.setHideColumnHeaders(true);
    QVERIFY(lista->isHeaderHidden());
}

void tst_combo::bloqueo()
{
    ctlCombo combo;
    auto *txt = combo.findChild<QLineEdit *>(QStringLiteral("txt"));
    auto *cmd = combo.findChild<QToolButton *>(QStringLiteral("cmd"));
    QVERIFY(combo.Enabled());

    // Disabling makes the text box read-only, turns the button off and paints the box's base in
    // the application's button colour.
    combo.setEnabled(false);
    QVERIFY(txt->isReadOnly());
    QVERIFY(!cmd->isEnabled());
    QCOMPARE(txt->palette().color(QPalette::Active, QPalette::Base),
        QApplication::palette().color(QPalette::Button));

    combo.setLocked(true);
    combo.setEnabled(true); // the later write decides
    QVERIFY(!txt->isReadOnly());
    QVERIFY(cmd->isEnabled());
    // Locking again makes Enabled() report false, so lock and enable act on the same controls.
    combo.setLocked(true);
    QVERIFY(!combo.Enabled());
}

void tst_combo::ordenarPorEncabezado()
{
    Ventana v;
    QHeaderView *encabezado = v.lista()->header();
    v.abrir();
    // Reads column 0 of the top row after each sort.
    auto primero = [&] { return v.lista()->topLevelItem(0)->text(0); };
    // Clicks 5 pixels inside the first header section, halfway down; the second click reverses the
    // order.
    QTest::mouseClick(encabezado->viewport(), Qt::LeftButton, {},
        QPoint(encabezado->sectionViewportPosition(0) + 5, encabezado->height() / 2));
    QCOMPARE(primero(), QStringLiteral("Modulos")); // descending first
    QTest::mouseClick(encabezado->viewport(), Qt::LeftButton, {},
        QPoint(encabezado->sectionViewportPosition(0) + 5, encabezado->height() / 2));
    QCOMPARE(primero(), QStringLiteral("Alicuota"));
}

void tst_combo::cerradoDesdeSuPrincipio_data()
{
    // The row the program showed first (its identifier), then the keys pressed in the box.
    QTest::addColumn<QString>("antes");
    QTest::addColumn<QString>("teclas");
    // No keys: the value is set only by SeleccionarItem.
    QTest::newRow("mostrada por el programa") << "12"
                                              << "";
    // From Fijo, Alt+Down opens on the current row and two Downs reach Modulos.
    QTest::newRow("elegida con teclas") << "1"
                                        << "Alt+Down, Down, Down, Return";
    QTest::newRow("la misma, elegida otra vez") << "12"
                                                << "Alt+Down, Return";
    // Tab passes through the box without changing the choice.
    QTest::newRow("recorrida con Tab") << "12"
                                       << "Tab";
}

// A row wider than the text box shows from its first letter once the list is closed.
void tst_combo::cerradoDesdeSuPrincipio()
{
    QFETCH(QString, antes);
    QFETCH(QString, teclas);
    Ventana v;
    v.combo->setAllowSelect(true);
    v.combo->setColSecundaria(2);
    v.combo->setSeparathor(QStringLiteral(" - "));
    // 80 pixels is narrower than "Modulos - Por modulos", as the check below confirms.
    v.combo->setMaximumWidth(80);
    auto *txt = v.combo->findChild<QLineEdit *>(QStringLiteral("txt"));
    v.combo->SeleccionarItem(antes, false);
    if (!teclas.isEmpty()) {
        // Come to from the other box, as Tab does: the box's text is selected, the caret after it.
        v.otra->setFocus(Qt::TabFocusReason);
        txt->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(txt->hasFocus());
        const QKeySequence secuencia(teclas);
        // Each key goes to whichever widget holds the focus at that moment, so the focus moving
        // into the list and back is followed as a user would see it.
        for (int i = 0; i < secuencia.count(); ++i) {
            const QKeyCombination tecla = secuencia[i];
            QTest::keyClick(QApplication::focusWidget(), tecla.key(), tecla.keyboardModifiers());
        }
    }
    QVERIFY(!v.lista()->isVisible());
    QCOMPARE(v.combo->Value(), QStringLiteral("Modulos - Por modulos"));

    // Only a text wider than the box can show cut.
    QVERIFY(txt->fontMetrics().horizontalAdvance(v.combo->Value()) > txt->width());
    // Painted, a text box scrolls to keep its caret in sight: with the caret at the start, the
    // first letter is what shows.
    v.combo->grab();
    QCOMPARE(txt->cursorPosition(), 0);
    const QRect caret = txt->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    // The caret starts within one M's width of the box's left side, so the text is not scrolled
    // past its start.
    QVERIFY(caret.left() < txt->fontMetrics().horizontalAdvance(QStringLiteral("M")));
}

QTEST_MAIN(tst_combo)
#include "tst_combo.moc"

void tst_combo::destruirConLaListaAbierta_data()
{
    QTest::addColumn<bool>("cerrarLaVentana");
    QTest::newRow("se borra el combo") << false;
    QTest::newRow("se cierra la ventana") << true;
}

// A window closed while its list is dropped, a row chosen and the focus in the list: the
// list goes with the combo, and nobody hears of a choice from a list being taken apart.
void tst_combo::destruirConLaListaAbierta()
{
    QFETCH(bool, cerrarLaVentana);
    // Built on the heap so each row decides what is deleted and in which order.
    auto *v = new Ventana;
    v->combo->setAllowSelect(true);
    v->combo->SeleccionarItem(QStringLiteral("5"), false);
    v->abrir();
    // With the list focused, taking it apart brings a focus loss; the spy checks that no ItemClick
    // comes of it.
    v->lista()->setFocus();
    QVERIFY(v->lista()->hasFocus());
    QSignalSpy itemClick(v->combo, &ctlCombo::ItemClick);
    // A QPointer turns null when the list is destroyed, whichever way that happens.
    QPointer<QTreeWidget> lista = v->lista();

    if (cerrarLaVentana) {
        delete v;
    } else {
        delete v->combo;
        // No tree widget remains under the window, so the list went with the combo.
        QVERIFY(v->ventana.findChildren<QTreeWidget *>().isEmpty());
        delete v;
    }
    QVERIFY(lista.isNull());
    QCOMPARE(itemClick.size(), 0);
}

void tst_combo::teclado_data()
{
    QTest::addColumn<QString>("teclas");
    // The text box locked, as the subconcept editor has it, or disabled.
    QTest::addColumn<bool>("bloqueado");
    QTest::addColumn<bool>("habilitado");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<int>("avisos");
    QTest::addColumn<bool>("abierta");

    // Each key string is parsed by QKeySequence, which holds at most four combinations, so no row
    // may list more.
    QTest::newRow("Alt+Abajo, Abajo, Enter")
        << "Alt+Down, Down, Return" << true << true << "Alicuota" << 1 << false;
    QTest::newRow("F4, Abajo, Abajo, Enter")
        << "F4, Down, Down, Return" << true << true << "Modulos" << 1 << false;
    QTest::newRow("Alt+Arriba, Enter") << "Alt+Up, Return" << true << true << "Fijo" << 1 << false;
    QTest::newRow("Espacio, Enter") << "Space, Return" << true << true << "Fijo" << 1 << false;
    // Down alone opens the list and leaves the focus in it with nothing chosen.
    QTest::newRow("Abajo abre") << "Down" << true << true << "" << 0 << true;
    QTest::newRow("Escape no elige") << "Alt+Down, Down, Esc" << true << true << "" << 0 << false;
    QTest::newRow("F4 cierra") << "F4, Down, F4" << true << true << "" << 0 << false;
    QTest::newRow("Alt+Abajo cierra") << "Alt+Down, Alt+Down" << true << true << "" << 0 << false;
    // Unlocked, Space is typed into the box instead of opening the list.
    QTest::newRow("el espacio se escribe") << "Space" << false << true << " " << 0 << false;
    // Disabled, no key opens or chooses anything.
    QTest::newRow("deshabilitado") << "Alt+Down, Return" << true << false << "" << 0 << false;
}

// The list opens, moves, chooses and closes by the keys of a drop-down, the text box locked;
// the focus ends in the text box once the list is closed.
void tst_combo::teclado()
{
    QFETCH(QString, teclas);
    QFETCH(bool, bloqueado);
    QFETCH(bool, habilitado);
    QFETCH(QString, valor);
    QFETCH(int, avisos);
    QFETCH(bool, abierta);
    Ventana v;
    v.combo->setAllowSelect(true);
    v.combo->setEnabled(habilitado);
    // The lock is applied only to an enabled combo; as bloqueo shows, the later of the two writes
    // decides.
    if (habilitado)
        v.combo->setLocked(bloqueado);
    auto *txt = v.combo->findChild<QLineEdit *>(QStringLiteral("txt"));
    txt->setFocus();
    QTRY_VERIFY(txt->hasFocus());
    QSignalSpy itemClick(v.combo, &ctlCombo::ItemClick);

    const QKeySequence secuencia(teclas);
    for (int i = 0; i < secuencia.count(); ++i) {
        const QKeyCombination tecla = secuencia[i];
        QTest::keyClick(QApplication::focusWidget(), tecla.key(), tecla.keyboardModifiers());
    }

    QCOMPARE(v.combo->Value(), valor);
    QCOMPARE(itemClick.size(), avisos);
    QCOMPARE(v.lista()->isVisible(), abierta);
    // The focus stays in the list while it is open and is back in the text box once it has closed.
    QCOMPARE(QApplication::focusWidget(), abierta ? static_cast<QWidget *>(v.lista()) : txt);
}

void tst_combo::alCerrarseMuestraLaFilaQueAvisa_data()
{
    // The row chosen before (its identifier; empty: none) and how the list is left once the
    // highlight has moved off it: a key, or a click on the other box or below the rows.
    QTest::addColumn<QString>("antes");
    QTest::addColumn<QString>("salida");
    QTest::addColumn<QString>("valor");
    // The keys of the rows ItemClick carried, in order.
    QTest::addColumn<QStringList>("avisos");
    QTest::addColumn<bool>("focoEnLaOtra");

    // Tab takes the highlighted row and passes the focus on to the other box.
    QTest::newRow("Tab toma la fila y sigue") << "1"
                                              << "Tab"
                                              << "Alicuota" << QStringList { "k5" } << true;
    QTest::newRow("Enter toma la fila") << "1"
                                        << "Return"
                                        << "Alicuota" << QStringList { "k5" } << false;
    // Esc and F4 close without taking the highlighted row and without a signal.
    QTest::newRow("Escape devuelve la anterior") << "1"
                                                 << "Esc"
                                                 << "Fijo" << QStringList() << false;
    QTest::newRow("F4 devuelve la anterior") << "1"
                                             << "F4"
                                             << "Fijo" << QStringList() << false;
    // A click elsewhere closes the list, keeps the earlier row and signals that row, k1.
    QTest::newRow("clic en otra caja devuelve la anterior")
        << "1"
        << "otra"
        << "Fijo" << QStringList { "k1" } << true;
    QTest::newRow("clic bajo las filas devuelve la anterior")
        << "1"
        << "debajo"
        << "Fijo" << QStringList { "k1" } << false;
    // With no earlier row, leaving by a click signals nothing and shows nothing.
    QTest::newRow("sin elección, clic en otra caja") << ""
                                                     << "otra"
                                                     << "" << QStringList() << true;
    QTest::newRow("sin elección, Tab toma la fila") << ""
                                                    << "Tab"
                                                    << "Alicuota" << QStringList { "k5" } << true;
}

// Whichever way the list is left after the highlight moved, the text box shows one row, the
// list's selected row is that row, and ItemClick carries no other.
void tst_combo::alCerrarseMuestraLaFilaQueAvisa()
{
    QFETCH(QString, antes);
    QFETCH(QString, salida);
    QFETCH(QString, valor);
    QFETCH(QStringList, avisos);
    QFETCH(bool, focoEnLaOtra);
    Ventana v;
    v.combo->setAllowSelect(true);
    // Locked as in the subconcept editor, so keys open the list instead of editing the text.
    v.combo->setLocked(true);
    if (!antes.isEmpty())
        v.combo->SeleccionarItem(antes, false);
    auto *txt = v.combo->findChild<QLineEdit *>(QStringLiteral("txt"));
    txt->setFocus();
    QTRY_VERIFY(txt->hasFocus());
    // Alt+Down opens the list and gives it the focus; one Down then highlights Alicuota, the
    // second row.
    QTest::keyClick(txt, Qt::Key_Down, Qt::AltModifier);
    QVERIFY(v.lista()->hasFocus());
    QTest::keyClick(v.lista(), Qt::Key_Down);
    QCOMPARE(v.lista()->currentItem()->text(0), QStringLiteral("Alicuota"));
    // The spy starts here, so only signals from leaving the list are counted.
    QSignalSpy itemClick(v.combo, &ctlCombo::ItemClick);

    if (salida == QLatin1String("otra")) {
        QTest::mouseClick(v.otra, Qt::LeftButton);
    } else if (salida == QLatin1String("debajo")) {
        QTest::mouseClick(v.lista()->viewport(), Qt::LeftButton, {},
            QPoint(5, v.lista()->viewport()->height() - 3));
    } else {
        // Only the first combination of the parsed sequence is sent.
        const QKeyCombination tecla = QKeySequence(salida)[0];
        QTest::keyClick(v.lista(), tecla.key(), tecla.keyboardModifiers());
    }

    QVERIFY(!v.lista()->isVisible());
    QCOMPARE(v.combo->Value(), valor);
    QTreeWidgetItem *actual = v.lista()->currentItem();
    QCOMPARE(actual ? actual->text(0) : QString(), valor);
    // Exactly the current row is selected, or nothing when there is no current row.
    QCOMPARE(v.lista()->selectedItems(), actual ? QList { actual } : QList<QTreeWidgetItem *>());
    QStringList llevadas;
    // Each spy entry is the argument list of one emission; its first argument is the row.
    for (const QList<QVariant> &aviso : itemClick)
        llevadas << ctlCombo::Clave(aviso.at(0).value<QTreeWidgetItem *>());
    QCOMPARE(llevadas, avisos);
    QCOMPARE(QApplication::focusWidget(), focoEnLaOtra ? static_cast<QWidget *>(v.otra) : txt);
}
