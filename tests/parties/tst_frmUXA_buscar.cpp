// The agents list: reached from the menu, listing the registry by holder's name, opening
// the editor and deleting agents.

#include "Controles.h"
#include "DialogosGuionados.h"
#include "ErroresBD.h"
#include "InstalacionPrueba.h"
#include "MDIPrincipal.h"
#include "Ventanas.h"
#include "frmUXA_buscar.h"
#include "frmUXA_editar.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace {

// Title expected on both the delete confirmation in borrar and the failure notice in
// borrarAgenteYaBorrado.
const QString TituloBorrar = QStringLiteral("Borrar agente de retención");

// Writes a row straight into the registry, with the register number equal to nro and locality id
// 1. Every row gets the same CUIT, which is why ordenPorTitular expects "20123456786" in all three
// rows. The CUIT is bound as a long long because eleven digits do not fit in an int.
void InsertarAgente(int nro, const QString &titular)
{
    InstalacionPrueba::ejecutar(
        QStringLiteral("insert into SEL_TB_UXA_PADRON (SUXA_NRO, SUXA_NRO_REGNOTARIAL,"
                       " SUXA_TITULAR_NOMBRE, SUXA_TITULAR_CUIT, SUXA_DOMICILIO, SUXA_CODPOSTAL,"
                       " GLOC_ID) values (?, ?, ?, ?, 'CALLE 1', '5000', 1)"),
        { nro, nro, titular, 20123456786LL });
}

// The main window, started as the program starts, with the list opened from its menu.
struct Programa {
    // Members are constructed in declaration order, so the installation exists before dialogos and
    // principal are built, and it is destroyed after them.
    InstalacionPrueba instalacion;
    // Collects every message the program shows. Tests read it through mensajes, ultimo() and
    // textos(), and set the next answer with responder before the action that asks.
    DialogosGuionados dialogos;
    MDIPrincipal principal;

    // The visibility check means the main window is loaded and shown only once. A second call just
    // triggers the menu action again, which menu relies on. Tests that call Cargar themselves
    // still reach this with the window hidden.
    frmUXA_buscar *abrirLista()
    {
        if (!principal.isVisible()) {
            principal.Cargar();
            principal.show();
        }
        // The return value comes from whatever frmUXA_buscar is open afterwards. It may be null,
        // so callers QVERIFY it.
        Accion(&principal, "ssmUXA")->trigger();
        return Ventanas::Abierta<frmUXA_buscar>();
    }
};

// Texts of one grid column in row order: 0 is the notarial register number, 1 the holder and 2 the
// CUIT, as menu checks in the headers. It relies on every cell holding an item.
QStringList Columna(QWidget *lista, int columna)
{
    auto *grilla = Control<QTableWidget>(lista, "flxUXA");
    QStringList textos;
    for (int fila = 0; fila < grilla->rowCount(); ++fila)
        textos << grilla->item(fila, columna)->text();
    return textos;
}

void Seleccionar(QWidget *lista, int fila)
{
    // Selects the whole row, which is what "modificar" and "borrar" act on.
    Control<QTableWidget>(lista, "flxUXA")->selectRow(fila);
}

// "salir" and "alta" are always at hand; "modificar" and "borrar" only with agents listed.
void ComprobarBotones(QWidget *lista, bool hayAgentes)
{
    // A failing QVERIFY or QCOMPARE here returns only from this helper. The calling test goes on
    // running.
    QVERIFY(Accion(lista, "salir")->isEnabled());
    QVERIFY(Accion(lista, "alta")->isEnabled());
    QCOMPARE(Accion(lista, "modificar")->isEnabled(), hayAgentes);
    QCOMPARE(Accion(lista, "borrar")->isEnabled(), hayAgentes);
}

// Puts the focus in the list's grid, with the main window active, as a user working it.
QTableWidget *EnfocarGrilla(Programa &programa, QWidget *lista)
{
    programa.principal.activateWindow();
    // Returns null if the main window never becomes active within QTest's timeout; callers QVERIFY
    // the result. The grid needs focus so that key clicks and Alt shortcuts go through the active
    // window.
    if (!QTest::qWaitForWindowActive(&programa.principal))
        return nullptr;
    auto *grilla = Control<QTableWidget>(lista, "flxUXA");
    grilla->setFocus();
    return grilla;
}

// The list active again after the agent editor was opened and cancelled.
void VolverALaLista(QWidget *lista)
{
    // The editor is opened with "alta" and cancelled. QTRY_VERIFY waits because the editor may
    // close only after events are processed. On becoming active again, the list reads the registry
    // anew, which columnasLegibles relies on.
    Accion(lista, "alta")->trigger();
    frmUXA_editar *editor = Ventanas::Abierta<frmUXA_editar>();
    QVERIFY(editor);
    Accion(editor, "cancelar")->trigger();
    QTRY_VERIFY(!Ventanas::Abierta<frmUXA_editar>());
}

// Gives -1 when the query fails or returns no row, so a broken count never passes as 0.
int CantidadAgentes()
{
    QSqlQuery consulta(InstalacionPrueba::bd());
    consulta.exec(QStringLiteral("select count(*) from SEL_TB_UXA_PADRON"));
    return consulta.next() ? consulta.value(0).toInt() : -1;
}

// What an access key of the list does.
enum class Efecto { EditorNuevo, EditorDelElegido, PreguntaBorrar, CierraLaLista };

} // namespace

// Registers Efecto so QTest::addColumn<Efecto> and QFETCH can carry it inside a QVariant.
Q_DECLARE_METATYPE(Efecto)

class tst_frmUXA_buscar : public QObject
{
    Q_OBJECT

private slots:
    void menu();
    void registroVacio();
    void ordenPorTitular();
    void sinAgenteSeleccionado();
    void borrar_data();
    void borrar();
    void borrarAgenteYaBorrado();
    void borrarRechazado();
    void editarDesdeLaLista();
    void registroIlegible();
    void teclasDeAcceso_data();
    void teclasDeAcceso();
    void teclasDeOtraVentana();
    void registroEnUso();
    void columnasLegibles();
};

// Opening the list a second time must reuse its subwindow rather than add another, and must leave
// it active.
void tst_frmUXA_buscar::menu()
{
    Programa programa;
    QVERIFY(Accion(&programa.principal, "ssmUXA")->isEnabled());
    frmUXA_buscar *lista = programa.abrirLista();
    QVERIFY(lista);
    QCOMPARE(lista->windowTitle(), QStringLiteral("Agentes de Retención de Sellos"));
    // Triggering the menu again while the list is open: the count of subwindows stays at 1.
    programa.abrirLista();
    auto *area = Control<QMdiArea>(&programa.principal, "mdiArea");
    QCOMPARE(area->subWindowList().size(), 1);
    QCOMPARE(area->activeSubWindow()->widget(), lista);

    auto *grilla = Control<QTableWidget>(lista, "flxUXA");
    QCOMPARE(grilla->columnCount(), 3);
    const QStringList titulos = { "NºReg.Not.", "Titular", "CUIT" };
    for (int c = 0; c < 3; ++c)
        QCOMPARE(grilla->horizontalHeaderItem(c)->text(), titulos.at(c));
    QVERIFY(programa.dialogos.mensajes.isEmpty());
}

// With an empty registry the grid has no rows and only "salir" and "alta" are enabled.
void tst_frmUXA_buscar::registroVacio()
{
    Programa programa;
    frmUXA_buscar *lista = programa.abrirLista();
    QCOMPARE(Control<QTableWidget>(lista, "flxUXA")->rowCount(), 0);
    ComprobarBotones(lista, false);
}

// The rows are inserted in the order 3, 1, 2 and come back sorted by holder. The number column
// follows the names: ALVAREZ is 2, MARTINEZ is 1 and ZAPATA is 3, giving "2","1","3".
void tst_frmUXA_buscar::ordenPorTitular()
{
    Programa programa;
    // Loaded before the inserts. The bound doubled apostrophe is stored literally and is shown
    // that way.
    programa.principal.Cargar();
    InsertarAgente(3, QStringLiteral("ZAPATA ANA"));
    InsertarAgente(1, QStringLiteral("MARTINEZ O''BRIEN"));
    InsertarAgente(2, QStringLiteral("ALVAREZ LUIS"));

    frmUXA_buscar *lista = programa.abrirLista();
    QCOMPARE(Columna(lista, 1),
        (QStringList { "ALVAREZ LUIS", "MARTINEZ O''BRIEN", "ZAPATA ANA" })); // as stored
    QCOMPARE(Columna(lista, 0), (QStringList { "2", "1", "3" }));
    QCOMPARE(Columna(lista, 2), QStringList(3, "20123456786"));
    ComprobarBotones(lista, true);
}

void tst_frmUXA_buscar::sinAgenteSeleccionado()
{
    Programa programa;
    programa.principal.Cargar();
    InsertarAgente(1, QStringLiteral("PEREZ JUAN"));
    frmUXA_buscar *lista = programa.abrirLista();

    // No agent's row is selected: neither button has an agent to act on, and asks nothing.
    Accion(lista, "modificar")->trigger();
    Accion(lista, "borrar")->trigger();
    QVERIFY(!Ventanas::Abierta<frmUXA_editar>());
    QVERIFY(programa.dialogos.mensajes.isEmpty());
    QCOMPARE(CantidadAgentes(), 1);
}

// The answer is kept as an int and cast back to StandardButton in borrar. Row 0 of the sorted list
// is PEREZ JUAN, although ZAPATA ANA was inserted first. So "Sí" leaves only ZAPATA ANA, and "No"
// leaves both names in name order.
void tst_frmUXA_buscar::borrar_data()
{
    QTest::addColumn<int>("respuesta");
    QTest::addColumn<QStringList>("quedan");
    QTest::newRow("Sí") << int(QMessageBox::Yes) << QStringList { "ZAPATA ANA" };
    QTest::newRow("No") << int(QMessageBox::No) << QStringList { "PEREZ JUAN", "ZAPATA ANA" };
}

void tst_frmUXA_buscar::borrar()
{
    QFETCH(int, respuesta);
    QFETCH(QStringList, quedan);
    Programa programa;
    programa.principal.Cargar();
    InsertarAgente(1, QStringLiteral("ZAPATA ANA"));
    InsertarAgente(2, QStringLiteral("PEREZ JUAN"));
    frmUXA_buscar *lista = programa.abrirLista();

    Seleccionar(lista, 0);
    // The answer must be queued before the trigger, because the question is asked inside the
    // trigger call.
    programa.dialogos.responder(QMessageBox::StandardButton(respuesta));
    Accion(lista, "borrar")->trigger();

    // QList::value(0) gives an empty Mensaje when nothing was asked, so the comparisons below fail
    // instead of reading past the list.
    const Dialogos::Mensaje &pregunta = programa.dialogos.mensajes.value(0);
    QCOMPARE(pregunta.texto,
        QStringLiteral("¿Está seguro que desea eliminar el agente de retención seleccionado?"));
    QCOMPARE(pregunta.titulo, TituloBorrar);
    QCOMPARE(pregunta.icono, QMessageBox::Question);
    QCOMPARE(pregunta.porDefecto, QMessageBox::Yes);
    // Exactly one message, the question: a delete that succeeds or is declined adds no notice.
    QCOMPARE(programa.dialogos.mensajes.size(), 1);
    QCOMPARE(Columna(lista, 1), quedan);
    QCOMPARE(CantidadAgentes(), quedan.size());

    // Deleting the last agent leaves the header alone, and nothing to modify or delete.
    if (respuesta == QMessageBox::Yes) {
        // Only ZAPATA ANA is left at row 0. Deleting it empties the grid.
        Seleccionar(lista, 0);
        programa.dialogos.responder(QMessageBox::Yes);
        Accion(lista, "borrar")->trigger();
        QCOMPARE(Columna(lista, 1), QStringList());
        ComprobarBotones(lista, false);
    }
}

// The row is deleted behind the list's back after it was selected, so the grid still shows it when
// "borrar" asks.
void tst_frmUXA_buscar::borrarAgenteYaBorrado()
{
    Programa programa;
    programa.principal.Cargar();
    InsertarAgente(1, QStringLiteral("PEREZ JUAN"));
    frmUXA_buscar *lista = programa.abrirLista();
    Seleccionar(lista, 0);
    InstalacionPrueba::ejecutar(QStringLiteral("delete from SEL_TB_UXA_PADRON"));

    programa.dialogos.responder(QMessageBox::Yes);
    Accion(lista, "borrar")->trigger();

    // The question and then the failure notice. The grid is then read again and comes back empty.
    QCOMPARE(programa.dialogos.mensajes.size(), 2);
    QCOMPARE(programa.dialogos.ultimo().texto,
        QStringLiteral("No se pudo borrar el agente de retención seleccionado"));
    QCOMPARE(programa.dialogos.ultimo().titulo, TituloBorrar);
    QCOMPARE(programa.dialogos.ultimo().icono, QMessageBox::Information);
    QCOMPARE(Columna(lista, 1), QStringList());
}

// The SQLite trigger aborts every delete on the registry with its own text. The list shows that
// text under the application title with no icon.
void tst_frmUXA_buscar::borrarRechazado()
{
    Programa programa;
    programa.principal.Cargar();
    InsertarAgente(1, QStringLiteral("PEREZ JUAN"));
    InstalacionPrueba::ejecutar(
        QStringLiteral("create trigger proteger before delete on SEL_TB_UXA_PADRON"
                       " begin select raise(abort, 'El agente tiene declaraciones'); end"));
    frmUXA_buscar *lista = programa.abrirLista();
    Seleccionar(lista, 0);
    // Inserted after the list has loaded. Seeing only PEREZ JUAN below proves the rejected delete
    // does not reload the grid, while the count of 2 shows nothing was removed.
    InsertarAgente(2, QStringLiteral("ALVAREZ LUIS")); // not shown until the list reloads

    programa.dialogos.responder(QMessageBox::Yes);
    Accion(lista, "borrar")->trigger();

    QCOMPARE(programa.dialogos.mensajes.size(), 2);
    QCOMPARE(programa.dialogos.ultimo().texto, QStringLiteral("El agente tiene declaraciones"));
    QCOMPARE(programa.dialogos.ultimo().titulo, Dialogos::TituloAplicacion);
    QCOMPARE(programa.dialogos.ultimo().icono, QMessageBox::NoIcon);
    QCOMPARE(Columna(lista, 1), QStringList { "PEREZ JUAN" });
    QCOMPARE(CantidadAgentes(), 2);
}

// Sorted by name, row 1 is ZAPATA ANA. Renamed to "ABAD ANA", it moves to row 0, and the selection
// is expected to follow it there.
void tst_frmUXA_buscar::editarDesdeLaLista()
{
    Programa programa;
    programa.principal.Cargar();
    InsertarAgente(1, QStringLiteral("ZAPATA ANA"));
    InsertarAgente(2, QStringLiteral("PEREZ JUAN"));
    frmUXA_buscar *lista = programa.abrirLista();

    Seleccionar(lista, 1);
    Accion(lista, "modificar")->trigger();
    frmUXA_editar *editor = Ventanas::Abierta<frmUXA_editar>();
    QVERIFY(editor);
    auto *titular = Control<QLineEdit>(editor, "txtTitular");
    QCOMPARE(titular->text(), QStringLiteral("ZAPATA ANA"));
    QVERIFY(lista->isEnabled()); // the list stays usable beside the editor

    titular->clear();
    // Typed in lower case. The grid below shows it in upper case.
    QTest::keyClicks(titular, "abad ana");
    Accion(editor, "aceptar")->trigger();
    QTRY_VERIFY(!Ventanas::Abierta<frmUXA_editar>());

    // Active again, the list shows the change, with the same agent still selected.
    auto *area = Control<QMdiArea>(&programa.principal, "mdiArea");
    // QTRY because the list becomes active again only after the editor's closing is processed.
    QTRY_COMPARE(area->activeSubWindow()->widget(), lista);
    QTRY_COMPARE(Columna(lista, 1), (QStringList { "ABAD ANA", "PEREZ JUAN" }));
    const QModelIndexList seleccion
        = Control<QTableWidget>(lista, "flxUXA")->selectionModel()->selectedRows();
    QCOMPARE(seleccion.size(), 1);
    QCOMPARE(seleccion.first().row(), 0);
    QVERIFY(programa.dialogos.mensajes.isEmpty());
}

// With the table dropped, reading the registry fails. The notice must mention the table and carry
// the list's title.
void tst_frmUXA_buscar::registroIlegible()
{
    Programa programa;
    programa.principal.Cargar();
    InstalacionPrueba::ejecutar(QStringLiteral("drop table SEL_TB_UXA_PADRON"));
    frmUXA_buscar *lista = programa.abrirLista();

    QCOMPARE(programa.dialogos.mensajes.size(), 1);
    QVERIFY(programa.dialogos.ultimo().texto.contains("SEL_TB_UXA_PADRON"));
    QCOMPARE(programa.dialogos.ultimo().titulo, lista->windowTitle());
    QCOMPARE(programa.dialogos.ultimo().icono, QMessageBox::Information);

    // The main window comes back to the same list after the message (the area deactivates
    // and activates it again): that is no new activation, and the message does not return.
    auto *area = Control<QMdiArea>(&programa.principal, "mdiArea");
    QMdiSubWindow *marco = area->activeSubWindow();
    area->setActiveSubWindow(nullptr);
    area->setActiveSubWindow(marco);
    // Still one message: reactivating the same list does not read the registry again.
    QCOMPARE(programa.dialogos.mensajes.size(), 1);
}

void tst_frmUXA_buscar::teclasDeAcceso_data()
{
    // The key is stored as an int and turned back into Qt::Key when clicked.
    QTest::addColumn<int>("tecla");
    QTest::addColumn<Efecto>("efecto");
    QTest::newRow("Alt+N, nuevo") << int(Qt::Key_N) << Efecto::EditorNuevo;
    QTest::newRow("Alt+M, modificar") << int(Qt::Key_M) << Efecto::EditorDelElegido;
    QTest::newRow("Alt+O, borrar") << int(Qt::Key_O) << Efecto::PreguntaBorrar;
    // The main window's menu has its own Alt+S, which asks whether to leave the program.
    QTest::newRow("Alt+S cierra la lista, no el programa")
        << int(Qt::Key_S) << Efecto::CierraLaLista;
}

void tst_frmUXA_buscar::teclasDeAcceso()
{
    QFETCH(int, tecla);
    QFETCH(Efecto, efecto);
    Programa programa;
    programa.principal.Cargar();
    InsertarAgente(1, QStringLiteral("PEREZ JUAN"));
    frmUXA_buscar *lista = programa.abrirLista();
    // The main window has to be active for the list's Alt shortcuts to fire. The test fails here
    // if activation times out.
    QTableWidget *grilla = EnfocarGrilla(programa, lista);
    QVERIFY(grilla);
    // The agent is chosen with the keyboard too.
    QTest::keyClick(grilla, Qt::Key_Down);
    // With a single row, Down selects it, so "modificar" and "borrar" have an agent to act on.
    QCOMPARE(grilla->selectionModel()->selectedRows().size(), 1);

    // Each button shows its letter underlined, beside its picture.
    auto *barra = Control<QToolBar>(lista, "tlbUXA");
    // The "&" marks the underlined letter. The action is found by its text, and then its tool
    // button must carry the same text and a non-null icon.
    const QStringList titulos = { "&Salir", "&Nuevo", "&Modificar", "B&orrar" };
    for (const QString &titulo : titulos) {
        const auto acciones = barra->actions();
        const auto accion = std::find_if(acciones.cbegin(), acciones.cend(),
            [&](const QAction *a) { return a->text() == titulo; });
        QVERIFY(accion != acciones.cend());
        auto *boton = qobject_cast<QToolButton *>(barra->widgetForAction(*accion));
        QVERIFY(boton);
        QCOMPARE(boton->text(), titulo);
        QVERIFY(!boton->icon().isNull());
    }

    // Only delete asks anything. Answering No keeps the agent, which the count of 1 below
    // confirms.
    if (efecto == Efecto::PreguntaBorrar)
        programa.dialogos.responder(QMessageBox::No);
    QTest::keyClick(grilla, Qt::Key(tecla), Qt::AltModifier);

    switch (efecto) {
    case Efecto::EditorNuevo:
    case Efecto::EditorDelElegido: {
        frmUXA_editar *editor = Ventanas::Abierta<frmUXA_editar>();
        QVERIFY(editor);
        // A new agent's editor opens blank. Modifying opens the selected PEREZ JUAN.
        QCOMPARE(Control<QLineEdit>(editor, "txtTitular")->text(),
            efecto == Efecto::EditorNuevo ? QString() : QStringLiteral("PEREZ JUAN"));
        QVERIFY(programa.dialogos.mensajes.isEmpty());
        break;
    }
    case Efecto::PreguntaBorrar:
        QCOMPARE(programa.dialogos.textos(),
            QStringList { "¿Está seguro que desea eliminar el agente de retención seleccionado?" });
        QCOMPARE(CantidadAgentes(), 1);
        break;
    case Efecto::CierraLaLista:
        // QTRY waits for the list to close. The main window staying visible with no message shows
        // that its own Alt+S quit question was not raised.
        QTRY_VERIFY(!Ventanas::Abierta<frmUXA_buscar>());
        QVERIFY(programa.principal.isVisible());
        QVERIFY(programa.dialogos.mensajes.isEmpty());
        break;
    }
}

void tst_frmUXA_buscar::teclasDeOtraVentana()
{
    Programa programa;
    programa.principal.Cargar();
    InsertarAgente(1, QStringLiteral("PEREZ JUAN"));
    frmUXA_buscar *lista = programa.abrirLista();
    QVERIFY(EnfocarGrilla(programa, lista));
    // A selected row means Alt+O would have something to delete if the list's shortcut fired.
    Seleccionar(lista, 0);
    Accion(lista, "alta")->trigger();
    frmUXA_editar *editor = Ventanas::Abierta<frmUXA_editar>();
    QVERIFY(editor);

    // In the editor, the list's Alt+O and Alt+N belong to a window that is not the active one.
    auto *titular = Control<QLineEdit>(editor, "txtTitular");
    titular->setFocus();
    // Sent to the editor's box. Neither a delete question, a deletion nor a second editor may
    // follow, and the editor stays the active subwindow.
    QTest::keyClick(titular, Qt::Key_O, Qt::AltModifier);
    QTest::keyClick(titular, Qt::Key_N, Qt::AltModifier);
    QVERIFY(programa.dialogos.mensajes.isEmpty());
    QCOMPARE(CantidadAgentes(), 1);
    QVERIFY(Ventanas::Abierta<frmUXA_buscar>());
    QCOMPARE(
        Control<QMdiArea>(&programa.principal, "mdiArea")->activeSubWindow()->widget(), editor);
}

void tst_frmUXA_buscar::registroEnUso()
{
    Programa programa;
    programa.principal.Cargar();
    InsertarAgente(1, QStringLiteral("PEREZ JUAN"));
    frmUXA_buscar *lista = programa.abrirLista();
    ErroresBD::EsperarSiOcupada(InstalacionPrueba::bd(), 100);
    auto *area = Control<QMdiArea>(&programa.principal, "mdiArea");
    QMdiSubWindow *marco = area->activeSubWindow();
    // Showing a second subwindow takes activation from the list, so the later
    // setActiveSubWindow(marco) is a real return to it.
    QMdiSubWindow *otra = area->addSubWindow(new QWidget);
    otra->show();

    // Another program holds the file when the user comes back to the list.
    {
        // A second named connection to the same file. "begin exclusive" takes SQLite's exclusive
        // lock, so the list's read on activation finds the database busy.
        QSqlDatabase otro = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "otro");
        otro.setDatabaseName(programa.instalacion.rutaBD());
        QVERIFY(otro.open());
        QVERIFY(QSqlQuery(otro).exec(QStringLiteral("begin exclusive")));
        area->setActiveSubWindow(marco);

        QCOMPARE(programa.dialogos.textos(),
            QStringList { "La base de datos está siendo usada por otro programa. Espere a que "
                          "termine e intente nuevamente." });
        QCOMPARE(programa.dialogos.ultimo().titulo, lista->windowTitle());
        // Rolling back releases the lock before the connection is closed.
        QVERIFY(QSqlQuery(otro).exec(QStringLiteral("rollback")));
        otro.close();
    }
    // The QSqlDatabase handle went out of scope with the braces, so the connection can be removed
    // without Qt warning that it is still in use.
    QSqlDatabase::removeDatabase("otro");

    // The next time the list is the active window it reads the registry again.
    area->setActiveSubWindow(otra);
    area->setActiveSubWindow(marco);
    QCOMPARE(Columna(lista, 1), QStringList { "PEREZ JUAN" });
    QCOMPARE(programa.dialogos.mensajes.size(), 1);
}

void tst_frmUXA_buscar::columnasLegibles()
{
    Programa programa;
    programa.principal.Cargar();
    const QString largo
        = QStringLiteral("ESCRIBANIA GENERAL DE GOBIERNO DE LA PROVINCIA DEL TALENA");
    InsertarAgente(12345, largo);
    frmUXA_buscar *lista = programa.abrirLista();
    auto *grilla = Control<QTableWidget>(lista, "flxUXA");

    // Every digit of the number and the CUIT, and the whole name, in the grid's font.
    const QFontMetrics medida = grilla->fontMetrics();
    QVERIFY(grilla->columnWidth(0) > medida.horizontalAdvance("12345"));
    QVERIFY(grilla->columnWidth(1) > medida.horizontalAdvance(largo));
    QVERIFY(grilla->columnWidth(2) > medida.horizontalAdvance("20123456786"));
    const int anchoCuit = grilla->columnWidth(2);

    // A column the user widened keeps its width when the list reads the registry again.
    grilla->horizontalHeader()->resizeSection(2, anchoCuit + 60);
    VolverALaLista(lista);
    QTRY_COMPARE(Columna(lista, 1), QStringList { largo });
    QCOMPARE(grilla->columnWidth(2), anchoCuit + 60);
    QVERIFY(grilla->columnWidth(1) > medida.horizontalAdvance(largo));
}

// QTEST_MAIN creates the application and runs every private slot in turn. The .moc include is
// needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(tst_frmUXA_buscar)
#include "tst_frmUXA_buscar.moc"
