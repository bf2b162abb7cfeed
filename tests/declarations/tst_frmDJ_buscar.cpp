// The declaration list: reached from the menu, its order and filters, deleting a declaration
// whole, and starting a rectification from the latest declaration of a position.

#include "OtraConexion.h"
#include "ProgramaDJ.h"
#include "frmUXA_buscar.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace DeclaracionPrueba;

namespace {

// Qt Test cases that drive the declaration list window through a ProgramaDJ test program: rows are
// seeded with the Insertar helpers, the list is opened, its toolbar actions are triggered, and the
// grid, the database and the recorded dialog messages are checked. Answers to confirmation boxes
// are queued with programa.dialogos.responder before the action that asks. Editors opened from the
// list are closed through Ventanas and followed by processEvents, so the list has reacted before
// it is checked. Original and Rectif1 are one position's original and first rectification, and
// they differ only in their last two characters, the rectification count.
const QString Original = QStringLiteral("20123456786080700");
const QString Rectif1 = QStringLiteral("20123456786080701");

// Creates any missing parent folders, then writes a single byte. It returns true only if the open
// succeeded and exactly one byte was written, so callers can QVERIFY it; a failing mkpath shows up
// as the open failing.
bool CrearArchivo(const QString &ruta)
{
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    QFile archivo(ruta);
    return archivo.open(QIODevice::WriteOnly) && archivo.write("x") == 1;
}

// salir, nueva and emitir must be enabled in every case, while modificar, borrar and rectificar
// need a row to act on and must be enabled exactly when hayFilas is true. A failed check inside
// this void helper returns from the helper only, but the calling test is still marked failed.
void ComprobarBotones(QWidget *lista, bool hayFilas)
{
    QVERIFY(Accion(lista, "salir")->isEnabled());
    QVERIFY(Accion(lista, "nueva")->isEnabled());
    QVERIFY(Accion(lista, "emitir")->isEnabled());
    QCOMPARE(Accion(lista, "modificar")->isEnabled(), hayFilas);
    QCOMPARE(Accion(lista, "borrar")->isEnabled(), hayFilas);
    QCOMPARE(Accion(lista, "rectificar")->isEnabled(), hayFilas);
}

// Picks the agent in a new declaration's editor and saves it; the declaration's number.
QString GuardarNueva(frmDJ_editar *editor, const QString &agente)
{
    // If the agent's name is not in the combo, findText gives -1 and that index is passed on to
    // Elegir.
    auto *agentes = Control<QComboBox>(editor, "cboUXA");
    Elegir(agentes, agentes->findText(agente));
    // The number is read before aceptar is triggered, so it is the one the editor gave the new
    // declaration.
    const QString nro = editor->NroDJ();
    AccionDe(editor, "tlbDJ", "aceptar")->trigger();
    return nro;
}

} // namespace

// Each private slot is one test. A slot ending in _data supplies rows for the slot of the same
// name, which then runs once per row.
class tst_frmDJ_buscar : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void menu();
    void ordenYFiltros();
    void filtroMesFueraDeRango();
    void columnasLegibles();
    void agentesEnOrdenEspanol();
    void borrar();
    void borrarRespondiendoNo();
    void borrarYaBorrada();
    void borrarFallaNoTocaNada();
    void borrarNoSigueEnlaces_data();
    void borrarNoSigueEnlaces();
    void rectificarLaUltima();
    void rectificarUnaAnterior_data();
    void rectificarUnaAnterior();
    void editorDeshabilitaLaLista();
    void alCerrarElEditorVuelveLaLista();
    void botonesConSuDibujo();
    void caminoDeUnaDeclaracion();
    void otroProgramaGuardaConLaListaAbierta();
    void alCerrarElEditorSigueLaFilaElegida_data();
    void alCerrarElEditorSigueLaFilaElegida();
};

// Runs after every test, failed ones included, so an opener set by one test never reaches the
// next.
void tst_frmDJ_buscar::cleanup()
{
    frmDJ_editar::FijarAbridorDetalle({});
}

void tst_frmDJ_buscar::menu()
{
    ProgramaDJ programa;
    QVERIFY(Accion(&programa.principal, "ssmDJ")->isEnabled());
    frmDJ_buscar *lista = programa.abrirLista();
    QVERIFY(lista);
    QCOMPARE(lista->windowTitle(), QStringLiteral("Declaraciones Juradas"));
    // A second abrirLista must reuse the window: it returns the same pointer, and the MDI area
    // still holds a single subwindow at the top-left corner.
    QCOMPARE(programa.abrirLista(), lista);
    auto *area = Control<QMdiArea>(&programa.principal, "mdiArea");
    QCOMPARE(area->subWindowList().size(), 1);
    QCOMPARE(area->activeSubWindow()->widget(), lista);
    QCOMPARE(area->activeSubWindow()->pos(), QPoint(0, 0));

    auto *grilla = Control<QTableView>(lista, "flx");
    // Column indexes used across this file follow this order: 0 is the declaration number, 6 the
    // state and 7 the observations.
    const QStringList titulos
        = { "DJ Nº", "AR Nº", "Municipio", "Año", "Mes", "Rectif.", "Estado", "Observaciones" };
    QCOMPARE(grilla->model()->columnCount(), titulos.size());
    for (int c = 0; c < titulos.size(); ++c)
        QCOMPARE(grilla->model()->headerData(c, Qt::Horizontal).toString(), titulos.at(c));
    // With no rows, the actions that need a selection are off, and nothing has been shown in a
    // dialog.
    ComprobarBotones(lista, false);
    QVERIFY(programa.dialogos.mensajes.isEmpty());
}

void tst_frmDJ_buscar::ordenYFiltros()
{
    ProgramaDJ programa;
    InsertarAgente(1, QStringLiteral("BENITEZ"));
    InsertarAgente(2, QStringLiteral("ACOSTA"));
    // Agent 2 gets June and July 2008 plus July's rectification, and agent 1 gets January 2009.
    // The extra arguments on Rectif1 make its state column read SIN MOVIMIENTOS.
    InsertarCabecera(QStringLiteral("20123456786080600"), 2, 2008, 6, 0);
    InsertarCabecera(Original, 2, 2008, 7, 0);
    InsertarCabecera(Rectif1, 2, 2008, 7, 1, 0, 1);
    InsertarCabecera(QStringLiteral("20123456786090100"), 1, 2009, 1, 0);
    frmDJ_buscar *lista = programa.abrirLista();

    // Agent, newest period first, the original last among its rectifications.
    QCOMPARE(ColumnaLista(lista, 0),
        QStringList({ "20123456786090100", Rectif1, Original, "20123456786080600" }));
    QCOMPARE(
        ColumnaLista(lista, 6), QStringList({ "NORMAL", "SIN MOVIMIENTOS", "NORMAL", "NORMAL" }));
    ComprobarBotones(lista, true);

    auto *agentes = Control<QComboBox>(lista, "cboUXA");
    // No agent is chosen when the list opens. Index 0 holds the (sin filtro) entry, which is
    // picked again later to clear the agent filter.
    QCOMPARE(agentes->currentIndex(), -1);
    QCOMPARE(agentes->itemText(0), QStringLiteral("(sin filtro)"));
    Elegir(agentes, agentes->findText(QStringLiteral("BENITEZ")));
    QCOMPARE(ColumnaLista(lista, 0), QStringList({ "20123456786090100" }));

    // Enter in the year box reloads at once.
    Elegir(agentes, 0);
    auto *anio = Control<QLineEdit>(lista, "nroAnio");
    anio->setFocus();
    QTest::keyClicks(anio, "2008");
    QTest::keyClick(anio, Qt::Key_Return);
    // Year 2008 keeps the three rows of agent 2 and drops the 2009 row.
    QCOMPARE(ColumnaLista(lista, 0).size(), 3);

    auto *mes = Control<QLineEdit>(lista, "nroMes");
    mes->setFocus();
    QTest::keyClicks(mes, "6");
    QTest::keyClick(mes, Qt::Key_Return);
    // The year filter stays in force, so month 6 of 2008 leaves a single row.
    QCOMPARE(ColumnaLista(lista, 0), QStringList({ "20123456786080600" }));

    // A filter that matches nothing leaves nothing to modify, delete or rectify.
    mes->setFocus();
    // selectAll makes the typed 5 replace the 6 instead of being appended to it, giving month 5,
    // which no row has.
    mes->selectAll();
    QTest::keyClicks(mes, "5");
    QTest::keyClick(mes, Qt::Key_Return);
    QVERIFY(ColumnaLista(lista, 0).isEmpty());
    ComprobarBotones(lista, false);
    QVERIFY(programa.dialogos.mensajes.isEmpty());
}

void tst_frmDJ_buscar::columnasLegibles()
{
    ProgramaDJ programa;
    InsertarAgente(1, QStringLiteral("ACOSTA"));
    InsertarCabecera(Rectif1, 1, 2008, 7, 1, 0, 1);
    frmDJ_buscar *lista = programa.abrirLista();
    auto *grilla = Control<QTableView>(lista, "flx");
    // Widths are compared against the grid's own font metrics, so the checks hold at any font
    // size.
    const QFontMetrics medida = grilla->fontMetrics();

    // The state is read whole, and so is the 17-digit number.
    QVERIFY(grilla->columnWidth(6) > medida.horizontalAdvance(QStringLiteral("SIN MOVIMIENTOS")));
    QVERIFY(grilla->columnWidth(0) > medida.horizontalAdvance(Rectif1));

    // A column the user widened keeps its width when the list reads its rows again.
    grilla->horizontalHeader()->resizeSection(7, 400);
    // Rectifying Rectif1 and closing the editor makes the list read its rows again. Two rows
    // remain, Rectif1 and its new copy, and the widened column must still be 400.
    Accion(lista, "rectificar")->trigger();
    QApplication::processEvents();
    QVERIFY(Ventanas::Cerrar(Ventanas::Abierta<frmDJ_editar>()));
    QApplication::processEvents();
    QCOMPARE(ColumnaLista(lista, 0).size(), 2);
    QCOMPARE(grilla->columnWidth(7), 400);
}

void tst_frmDJ_buscar::filtroMesFueraDeRango()
{
    ProgramaDJ programa;
    InsertarCabecera(Original, 1, 2008, 7, 0);
    frmDJ_buscar *lista = programa.abrirLista();
    // The main window is activated so that setFocus moves real keyboard focus between the two
    // boxes.
    programa.principal.activateWindow();
    auto *mes = Control<QLineEdit>(lista, "nroMes");
    mes->setFocus();
    // 13 is beyond the twelve months, so leaving the box for the year box must be refused.
    QTest::keyClicks(mes, "13");
    Control<QLineEdit>(lista, "nroAnio")->setFocus();
    // The focus stays in the month box and the list as it was.
    QVERIFY(mes->hasFocus() || !QApplication::focusWidget());
    QCOMPARE(mes->text(), QStringLiteral("13"));
    QCOMPARE(ColumnaLista(lista, 0), QStringList({ Original }));
}

void tst_frmDJ_buscar::agentesEnOrdenEspanol()
{
    ProgramaDJ programa;
    int nro = 1;
    // Names are inserted out of order and include Á and Ñ. A plain code-point sort would put
    // ÁLVAREZ and ÑANDÚ SA after ZARATE, but the expected order puts Á among the A names and Ñ
    // between N and O.
    for (const char *nombre : { "ÑANDÚ SA", "OCAMPO", "NUÑEZ", "ZARATE", "ÁLVAREZ", "ACUÑA" })
        InsertarAgente(nro++, QString::fromUtf8(nombre));
    const QStringList esperado = { "ACUÑA", "ÁLVAREZ", "NUÑEZ", "ÑANDÚ SA", "OCAMPO", "ZARATE" };

    frmDJ_buscar *lista = programa.abrirLista();
    auto *agentes = Control<QComboBox>(lista, "cboUXA");
    QStringList nombres;
    // Starts at 1 to skip the (sin filtro) entry.
    for (int i = 1; i < agentes->count(); ++i)
        nombres << agentes->itemText(i);
    QCOMPARE(nombres, esperado);

    // The agents list sorts the same way.
    Accion(&programa.principal, "ssmUXA")->trigger();
    QApplication::processEvents();
    // In the agents window, column 1 of the grid holds the name.
    auto *padron = Control<QTableWidget>(Ventanas::Abierta<frmUXA_buscar>(), "flxUXA");
    nombres.clear();
    for (int fila = 0; fila < padron->rowCount(); ++fila)
        nombres << padron->item(fila, 1)->text();
    QCOMPARE(nombres, esperado);
}

void tst_frmDJ_buscar::borrar()
{
    ProgramaDJ programa;
    // Original gets lines, content, and a slip and certificate, so the delete has rows in several
    // tables to remove.
    InsertarCabecera(Original, 1, 2008, 7, 0, 25);
    InsertarRenglon(Original, 1, 100, 10);
    InsertarRenglon(Original, 2, 101, 15);
    InsertarContenido(Original, 1);
    InsertarBoletaYCertificado(Original, 2);
    InsertarCabecera(Rectif1, 1, 2008, 7, 1);
    InsertarRenglon(Rectif1, 1, 100, 10);
    // Rectif1's row count is taken before the delete, so an equal count afterwards shows that
    // nothing of it was touched.
    const int otras = FilasDeLaDJ(Rectif1);
    // The list is still reading its rows while the declaration is deleted.
    InsertarRelleno();

    const QString carpeta = programa.instalacion.archivo("data/" + Original);
    const QString testimonio = carpeta + "/testimonios/escritura 100.pdf";
    QVERIFY(CrearArchivo(testimonio));
    // The testimony copy is made read-only for its owner, and the delete must still remove it.
    QFile::setPermissions(testimonio, QFile::ReadOwner);
    // An export file in the declaration folder itself, outside testimonios, which must survive.
    QVERIFY(CrearArchivo(carpeta + "/SUXA" + Original + ".txt"));

    frmDJ_buscar *lista = programa.abrirLista();
    SeleccionarFila(lista, ColumnaLista(lista, 0).indexOf(Original));
    programa.dialogos.responder(QMessageBox::Yes);
    Accion(lista, "borrar")->trigger();

    QCOMPARE(programa.dialogos.mensajes.size(), 1);
    QCOMPARE(programa.dialogos.ultimo().texto,
        QStringLiteral("¿Esta seguro que desea borrar la DJ seleccionada?"));
    QCOMPARE(programa.dialogos.ultimo().titulo, QStringLiteral("Borrar DJ"));
    QCOMPARE(FilasDeLaDJ(Original), 0);
    QCOMPARE(FilasDeLaDJ(Rectif1), otras);
    // Rectif1 now heads the list, and it is followed by one of the filler rows from
    // InsertarRelleno.
    QCOMPARE(ColumnaLista(lista, 0).mid(0, 2), QStringList({ Rectif1, "20999999990000299" }));
    // The testimony copies are gone; the folder, the export file and the archive stay.
    QVERIFY(QDir(carpeta + "/testimonios").exists());
    QVERIFY(QDir(carpeta + "/testimonios").isEmpty());
    QVERIFY(QFile::exists(carpeta + "/SUXA" + Original + ".txt"));
}

void tst_frmDJ_buscar::borrarRespondiendoNo()
{
    ProgramaDJ programa;
    InsertarCabecera(Original, 1, 2008, 7, 0);
    frmDJ_buscar *lista = programa.abrirLista();
    // Answering No must leave the single header row in place.
    programa.dialogos.responder(QMessageBox::No);
    Accion(lista, "borrar")->trigger();
    QCOMPARE(FilasDeLaDJ(Original), 1);
}

void tst_frmDJ_buscar::borrarYaBorrada()
{
    ProgramaDJ programa;
    InsertarCabecera(Original, 1, 2008, 7, 0);
    const QString testimonio
        = programa.instalacion.archivo("data/" + Original + "/testimonios/t.pdf");
    QVERIFY(CrearArchivo(testimonio));
    frmDJ_buscar *lista = programa.abrirLista();
    // Every header is removed without the list knowing, so the row it shows no longer exists in
    // the database.
    InstalacionPrueba::ejecutar("delete from SEL_TB_UXA_CABDJ");
    programa.dialogos.responder(QMessageBox::Yes);
    Accion(lista, "borrar")->trigger();
    QCOMPARE(
        programa.dialogos.ultimo().texto, QStringLiteral("No se pudo borrar la DJ seleccionada"));
    // Even though the delete reports failure, the testimony copy is gone. The reloaded list is
    // empty, so the actions that need a row are off.
    QVERIFY(!QFile::exists(testimonio));
    ComprobarBotones(lista, false);
}

void tst_frmDJ_buscar::borrarFallaNoTocaNada()
{
    ProgramaDJ programa;
    InsertarCabecera(Original, 1, 2008, 7, 0);
    InsertarRenglon(Original, 1, 100, 10);
    InsertarContenido(Original, 1);
    const int filas = FilasDeLaDJ(Original);
    const QString testimonio
        = programa.instalacion.archivo("data/" + Original + "/testimonios/t.pdf");
    QVERIFY(CrearArchivo(testimonio));
    // The temporary trigger aborts any delete from the header table. The row count taken before
    // must then be unchanged, which holds only if the deletes done before the header are undone
    // with it.
    InstalacionPrueba::ejecutar("create temp trigger falla before delete on SEL_TB_UXA_CABDJ"
                                " begin select raise(abort, 'disco lleno'); end");

    frmDJ_buscar *lista = programa.abrirLista();
    programa.dialogos.responder(QMessageBox::Yes);
    Accion(lista, "borrar")->trigger();

    QCOMPARE(
        programa.dialogos.ultimo().texto, QStringLiteral("No se pudo borrar la DJ seleccionada"));
    QCOMPARE(programa.dialogos.ultimo().titulo, QStringLiteral("Borrar DJ"));
    QCOMPARE(programa.dialogos.ultimo().icono, QMessageBox::Warning);
    // Neither the roles deleted first nor the testimony copies are lost.
    QCOMPARE(FilasDeLaDJ(Original), filas);
    QVERIFY(QFile::exists(testimonio));
}

// A link planted in the testimony folder's place, to a folder of someone else's with a
// read-only file, or a link inside the folder to such a file: deleting the declaration removes
// the link as a name and leaves the other folder and its file as they were.
void tst_frmDJ_buscar::borrarNoSigueEnlaces_data()
{
    QTest::addColumn<bool>("carpetaEnlazada"); // or else a link inside the folder
    QTest::newRow("testimonios es un enlace a otra carpeta") << true;
    QTest::newRow("un enlace dentro de testimonios") << false;
}

void tst_frmDJ_buscar::borrarNoSigueEnlaces()
{
    QFETCH(bool, carpetaEnlazada);
    ProgramaDJ programa;
    InsertarCabecera(Original, 1, 2008, 7, 0);
    QTemporaryDir ajena;
    const QString delUsuario = ajena.filePath("del usuario.pdf");
    QVERIFY(CrearArchivo(delUsuario));
    // The file is made read-only for everyone and its permissions are saved, so any change made
    // through the link is caught at the end.
    QVERIFY(
        QFile::setPermissions(delUsuario, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const QFile::Permissions permisos = QFile::permissions(delUsuario);
    const QString testimonios = programa.instalacion.archivo("data/" + Original + "/testimonios");
    if (carpetaEnlazada) {
        // Only the parent folder is created, because the link itself must take the testimonios
        // name.
        QVERIFY(QDir().mkpath(QFileInfo(testimonios).path()));
        QVERIFY(QFile::link(ajena.path(), testimonios));
    } else {
        // A real file sits beside the link, so the folder holds both kinds of entry.
        QVERIFY(CrearArchivo(testimonios + "/t.pdf"));
        QVERIFY(QFile::link(delUsuario, testimonios + "/enlace.pdf"));
    }

    frmDJ_buscar *lista = programa.abrirLista();
    SeleccionarFila(lista, ColumnaLista(lista, 0).indexOf(Original));
    programa.dialogos.responder(QMessageBox::Yes);
    Accion(lista, "borrar")->trigger();

    QCOMPARE(programa.dialogos.mensajes.size(), 1);
    QCOMPARE(FilasDeLaDJ(Original), 0);
    QCOMPARE(QDir(ajena.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList { "del usuario.pdf" });
    QCOMPARE(QFile::permissions(delUsuario), permisos);
    // Afterwards testimonios is an empty real folder. In the linked case, a directory stands where
    // the link was.
    QVERIFY(!QFileInfo(testimonios).isSymLink());
    QVERIFY(QFileInfo(testimonios).isDir());
    QCOMPARE(QDir(testimonios)
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
        QStringList());
}

void tst_frmDJ_buscar::rectificarLaUltima()
{
    ProgramaDJ programa;
    InsertarCabecera(Original, 1, 2008, 7, 0);
    InsertarCabecera(Rectif1, 1, 2008, 7, 1);
    frmDJ_buscar *lista = programa.abrirLista();
    SeleccionarFila(lista, ColumnaLista(lista, 0).indexOf(Rectif1));
    Accion(lista, "rectificar")->trigger();

    // No question: the selected one is the latest; the editor shows its copy.
    QVERIFY(programa.dialogos.mensajes.isEmpty());
    frmDJ_editar *editor = Ventanas::Abierta<frmDJ_editar>();
    QVERIFY(editor);
    // Rectif1 ends in 01, so the copy ends in 02.
    QCOMPARE(editor->NroDJ(), QStringLiteral("20123456786080702"));
    QCOMPARE(
        Contar("select SEDJ_SECUENCIA from SEL_TB_UXA_CABDJ where SEDJ_NRO=?", { editor->NroDJ() }),
        2);
}

void tst_frmDJ_buscar::rectificarUnaAnterior_data()
{
    QTest::addColumn<bool>("si");
    QTest::newRow("sí") << true;
    QTest::newRow("no") << false;
}

void tst_frmDJ_buscar::rectificarUnaAnterior()
{
    QFETCH(bool, si);
    ProgramaDJ programa;
    InsertarCabecera(Original, 1, 2008, 7, 0);
    InsertarCabecera(Rectif1, 1, 2008, 7, 1);
    frmDJ_buscar *lista = programa.abrirLista();
    SeleccionarFila(lista, ColumnaLista(lista, 0).indexOf(Original));
    // The answer decides whether the copy is made at all.
    programa.dialogos.responder(si ? QMessageBox::Yes : QMessageBox::No);
    Accion(lista, "rectificar")->trigger();

    QCOMPARE(programa.dialogos.mensajes.size(), 1);
    QCOMPARE(programa.dialogos.ultimo().texto,
        QStringLiteral("La DJ  Original para la posicion 07/08 ya fue rectificada\n"
                       "Desea emitir una nueva rectificativa de la DJ Rectificativa 00 ?"));
    QCOMPARE(programa.dialogos.ultimo().titulo, QStringLiteral("Nueva DJ"));
    QCOMPARE(programa.dialogos.ultimo().icono, QMessageBox::Information);
    // The copy is always of the latest declaration of the position.
    QCOMPARE(Contar("select count(*) from SEL_TB_UXA_CABDJ"), si ? 3 : 2);
    QCOMPARE(Ventanas::Abierta<frmDJ_editar>() != nullptr, si);
    if (si)
        QCOMPARE(Ventanas::Abierta<frmDJ_editar>()->NroDJ(), QStringLiteral("20123456786080702"));
}

void tst_frmDJ_buscar::editorDeshabilitaLaLista()
{
    ProgramaDJ programa;
    InsertarAgente(1, QStringLiteral("ACOSTA"));
    // abrirNueva also leaves the list open, and the next line fetches it.
    frmDJ_editar *editor = programa.abrirNueva();
    frmDJ_buscar *lista = Ventanas::Abierta<frmDJ_buscar>();
    QVERIFY(editor);
    QCOMPARE(editor->windowTitle(), QStringLiteral("Nueva DJ"));
    QVERIFY(!lista->isEnabled());
    QVERIFY(editor->close());
    QVERIFY(lista->isEnabled());
}

void tst_frmDJ_buscar::alCerrarElEditorVuelveLaLista()
{
    // Another window of the program is open behind the list, as on any working day.
    ProgramaDJ programa;
    InsertarAgente(1, QStringLiteral("ACOSTA"));
    programa.principal.show();
    // Opening the agents window first gives another subwindow that could take the focus instead of
    // the list when the editor closes.
    Accion(&programa.principal, "ssmUXA")->trigger();
    QApplication::processEvents();
    QVERIFY(Ventanas::Abierta<frmUXA_buscar>());

    frmDJ_editar *editor = programa.abrirNueva();
    frmDJ_buscar *lista = Ventanas::Abierta<frmDJ_buscar>();
    const QString nro = GuardarNueva(editor, QStringLiteral("ACOSTA"));
    AccionDe(editor, "tlbDJ", "salir")->trigger();
    QApplication::processEvents();

    // The user is back in the list, which already shows what the editor saved.
    QMdiArea *area = programa.principal.findChild<QMdiArea *>();
    QVERIFY(area->activeSubWindow());
    QCOMPARE(area->activeSubWindow()->widget(), lista);
    // The list already shows the single number the editor saved.
    QCOMPARE(ColumnaLista(lista, 0), QStringList { nro });
}

void tst_frmDJ_buscar::botonesConSuDibujo()
{
    // Every button of the list's and the editor's toolbars looks like its neighbours: a
    // picture beside the caption.
    ProgramaDJ programa;
    frmDJ_editar *editor = programa.abrirNueva();
    QVERIFY(editor);
    const QList<QToolBar *> barras = Ventanas::Abierta<frmDJ_buscar>()->findChildren<QToolBar *>()
        + editor->findChildren<QToolBar *>();
    // At least four toolbars are expected across both windows, so that an empty search cannot pass
    // the loop unchecked.
    QVERIFY(barras.size() >= 4);
    for (QToolBar *barra : barras) {
        for (QAction *accion : barra->actions()) {
            // Separators have no icon and are skipped. The action's objectName identifies any
            // action that fails.
            if (!accion->isSeparator())
                QVERIFY2(!accion->icon().isNull(), qPrintable(accion->objectName()));
        }
    }
}

void tst_frmDJ_buscar::caminoDeUnaDeclaracion()
{
    ProgramaDJ programa;
    InsertarAgente(1, QStringLiteral("ACOSTA"));
    // A new original for the agent, saved and closed.
    frmDJ_editar *editor = programa.abrirNueva();
    frmDJ_buscar *lista = Ventanas::Abierta<frmDJ_buscar>();
    const QString nro = GuardarNueva(editor, QStringLiteral("ACOSTA"));
    Ventanas::Cerrar(editor);
    QApplication::processEvents();
    QCOMPARE(ColumnaLista(lista, 0), QStringList { nro });

    // Reopened, it shows the stored declaration.
    Accion(lista, "modificar")->trigger();
    QApplication::processEvents();
    editor = Ventanas::Abierta<frmDJ_editar>();
    QCOMPARE(editor->NroDJ(), nro);
    Ventanas::Cerrar(editor);
    QApplication::processEvents();

    // Rectified: the list shows the rectification above its original.
    Accion(lista, "rectificar")->trigger();
    QApplication::processEvents();
    editor = Ventanas::Abierta<frmDJ_editar>();
    const QString rectificativa = editor->NroDJ();
    // The rectification keeps the first 15 characters of the original and ends in 01.
    QCOMPARE(rectificativa, nro.left(15) + QStringLiteral("01"));
    Ventanas::Cerrar(editor);
    QApplication::processEvents();
    QCOMPARE(ColumnaLista(lista, 0), QStringList({ rectificativa, nro }));

    // Both deleted.
    for (int i = 0; i < 2; ++i) {
        programa.dialogos.responder(QMessageBox::Yes);
        Accion(lista, "borrar")->trigger();
    }
    QVERIFY(ColumnaLista(lista, 0).isEmpty());
    QCOMPARE(FilasDeLaDJ(nro) + FilasDeLaDJ(rectificativa), 0);
    QCOMPARE(programa.dialogos.mensajes.size(), 2);
}

// More declarations than a grid reads in one go: the list once kept its statement stepping
// through the rest, and while it was shown no other program could save.
void tst_frmDJ_buscar::otroProgramaGuardaConLaListaAbierta()
{
    ProgramaDJ programa;
    InsertarAgente(1, QStringLiteral("ACOSTA"));
    InsertarAgente(2, QStringLiteral("BENITEZ"), QStringLiteral("20111111112"));
    // 600 filler rows, and the grid's model must report them all.
    QVERIFY(InsertarRelleno(600));
    frmDJ_buscar *lista = programa.abrirLista();
    auto *grilla = Control<QTableView>(lista, "flx");
    // Painting makes the grid fetch rows. SentenciasAbiertas must then be 0, so no statement is
    // left open while the rows are shown.
    grilla->viewport()->repaint();
    QCOMPARE(grilla->model()->rowCount(), 600);
    QCOMPARE(SentenciasAbiertas(), 0);

    // A second connection to the same database file acts as the other program. In SQLite, its
    // update can commit only if no reading statement is still open on the list's side.
    OtraConexion otroPrograma(programa.instalacion.rutaBD());
    const QString guardar = QStringLiteral(
        "update SEL_TB_UXA_CABDJ set SEDJ_OBSERVACIONES=? where SEDJ_NRO='20999999990000000'");
    QVERIFY(otroPrograma.ejecutar(guardar, { QStringLiteral("OTRO PROGRAMA") }));

    // Reloaded by a filter, and scrolled to the end: still nothing held.
    Elegir(Control<QComboBox>(lista, "cboUXA"), 0);
    grilla->scrollToBottom();
    grilla->viewport()->repaint();
    QCOMPARE(SentenciasAbiertas(), 0);
    QVERIFY(otroPrograma.ejecutar(guardar, { QStringLiteral("OTRA VEZ") }));
    // Neither reload showed any message.
    QCOMPARE(programa.dialogos.mensajes.size(), 0);
}

// The editor opened from the list and closed again: the list reads its rows anew, and the row
// the user picked stays picked, so that the next action is on that declaration.
void tst_frmDJ_buscar::alCerrarElEditorSigueLaFilaElegida_data()
{
    QTest::addColumn<QString>("accion");
    QTest::addColumn<QStringList>("despues");
    // Each number is CuitAgente followed by 08, the two-digit month and 00, as the test below
    // builds them. p8 is listed first as the newest.
    const QString p8 = CuitAgente + "080800";
    const QString p7 = CuitAgente + "080700";
    const QString p6 = CuitAgente + "080600";
    QTest::newRow("modificar") << "modificar" << QStringList { p8, p7, p6 };
    // The rectification is listed above the one picked, which stays picked.
    QTest::newRow("rectificar") << "rectificar"
                                << QStringList { p8, CuitAgente + "080701", p7, p6 };
}

void tst_frmDJ_buscar::alCerrarElEditorSigueLaFilaElegida()
{
    QFETCH(QString, accion);
    QFETCH(QStringList, despues);
    ProgramaDJ programa;
    InsertarAgente(1, QStringLiteral("ACOSTA"));
    // For example, month 7 gives CuitAgente + 080700.
    for (int mes : { 6, 7, 8 })
        QVERIFY(InsertarCabecera(
            CuitAgente + QStringLiteral("08%1").arg(mes, 2, 10, QChar(u'0')) + QStringLiteral("00"),
            1, 2008, mes, 0));
    const QString elegida = CuitAgente + "080700";
    frmDJ_buscar *lista = programa.abrirLista();
    auto *grilla = Control<QTableView>(lista, "flx");
    grilla->setFocus();
    // One Down from the first row, p8, lands on row 1, which is p7, the declaration both actions
    // work on.
    QTest::keyClick(grilla, Qt::Key_Down);
    QCOMPARE(grilla->currentIndex().row(), 1);

    Accion(lista, accion)->trigger();
    QApplication::processEvents();
    frmDJ_editar *editor = Ventanas::Abierta<frmDJ_editar>();
    QVERIFY(editor);
    QVERIFY(!lista->isEnabled());
    AccionDe(editor, "tlbDJ", "salir")->trigger();
    QApplication::processEvents();
    QVERIFY(!Ventanas::Abierta<frmDJ_editar>());
    QVERIFY(lista->isEnabled());

    QCOMPARE(ColumnaLista(lista, 0), despues);
    // For rectificar, the new row pushes p7 from index 1 to 2, so the expected row is looked up
    // rather than fixed.
    QCOMPARE(grilla->currentIndex().row(), int(despues.indexOf(elegida)));
    QCOMPARE(grilla->selectionModel()->selectedRows(0).size(), 1);
    QCOMPARE(grilla->selectionModel()->selectedRows(0).first().data().toString(), elegida);

    // "Borrar" removes the declaration the user picked, and no other.
    programa.dialogos.responder(QMessageBox::Yes);
    Accion(lista, "borrar")->trigger();
    // The expected list after the delete is the list before it, minus exactly the picked number.
    QStringList quedan = despues;
    quedan.removeOne(elegida);
    QCOMPARE(ColumnaLista(lista, 0), quedan);
}

QTEST_MAIN(tst_frmDJ_buscar)
#include "tst_frmDJ_buscar.moc"
