// The agents list: reached from the menu, listing the registry by holder's name, opening
// the editor and deleting agents.

#include "Controles.h"
#include "DialogosGuionados.h"
#include "InstalacionPrueba.h"
#include "MDIPrincipal.h"
#include "Ventanas.h"
#include "frmUXA_buscar.h"
#include "frmUXA_editar.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>

namespace {

const QString TituloBorrar = QStringLiteral("Borrar agente de retención");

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
    InstalacionPrueba instalacion;
    DialogosGuionados dialogos;
    MDIPrincipal principal;

    frmUXA_buscar *abrirLista()
    {
        if (!principal.isVisible()) {
            principal.Cargar();
            principal.show();
        }
        Accion(&principal, "ssmUXA")->trigger();
        return Ventanas::Abierta<frmUXA_buscar>();
    }
};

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
    Control<QTableWidget>(lista, "flxUXA")->selectRow(fila);
}

// "salir" and "alta" are always at hand; "modificar" and "borrar" only with agents listed.
void ComprobarBotones(QWidget *lista, bool hayAgentes)
{
    QVERIFY(Accion(lista, "salir")->isEnabled());
    QVERIFY(Accion(lista, "alta")->isEnabled());
    QCOMPARE(Accion(lista, "modificar")->isEnabled(), hayAgentes);
    QCOMPARE(Accion(lista, "borrar")->isEnabled(), hayAgentes);
}

int CantidadAgentes()
{
    QSqlQuery consulta(InstalacionPrueba::bd());
    consulta.exec(QStringLiteral("select count(*) from SEL_TB_UXA_PADRON"));
    return consulta.next() ? consulta.value(0).toInt() : -1;
}

} // namespace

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
};

void tst_frmUXA_buscar::menu()
{
    Programa programa;
    QVERIFY(Accion(&programa.principal, "ssmUXA")->isEnabled());
    frmUXA_buscar *lista = programa.abrirLista();
    QVERIFY(lista);
    QCOMPARE(lista->windowTitle(), QStringLiteral("Agentes de Retención de Sellos"));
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

void tst_frmUXA_buscar::registroVacio()
{
    Programa programa;
    frmUXA_buscar *lista = programa.abrirLista();
    QCOMPARE(Control<QTableWidget>(lista, "flxUXA")->rowCount(), 0);
    ComprobarBotones(lista, false);
}

void tst_frmUXA_buscar::ordenPorTitular()
{
    Programa programa;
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
    programa.dialogos.responder(QMessageBox::StandardButton(respuesta));
    Accion(lista, "borrar")->trigger();

    const Dialogos::Mensaje &pregunta = programa.dialogos.mensajes.value(0);
    QCOMPARE(pregunta.texto,
        QStringLiteral("¿Está seguro que desea eliminar el agente de retención seleccionado?"));
    QCOMPARE(pregunta.titulo, TituloBorrar);
    QCOMPARE(pregunta.icono, QMessageBox::Question);
    QCOMPARE(pregunta.porDefecto, QMessageBox::Yes);
    QCOMPARE(programa.dialogos.mensajes.size(), 1);
    QCOMPARE(Columna(lista, 1), quedan);
    QCOMPARE(CantidadAgentes(), quedan.size());

    // Deleting the last agent leaves the header alone, and nothing to modify or delete.
    if (respuesta == QMessageBox::Yes) {
        Seleccionar(lista, 0);
        programa.dialogos.responder(QMessageBox::Yes);
        Accion(lista, "borrar")->trigger();
        QCOMPARE(Columna(lista, 1), QStringList());
        ComprobarBotones(lista, false);
    }
}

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

    QCOMPARE(programa.dialogos.mensajes.size(), 2);
    QCOMPARE(programa.dialogos.ultimo().texto,
        QStringLiteral("No se pudo borrar el agente de retención seleccionado"));
    QCOMPARE(programa.dialogos.ultimo().titulo, TituloBorrar);
    QCOMPARE(programa.dialogos.ultimo().icono, QMessageBox::Information);
    QCOMPARE(Columna(lista, 1), QStringList());
}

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
    QTest::keyClicks(titular, "abad ana");
    Accion(editor, "aceptar")->trigger();
    QTRY_VERIFY(!Ventanas::Abierta<frmUXA_editar>());

    // Active again, the list shows the change, with the same agent still selected.
    auto *area = Control<QMdiArea>(&programa.principal, "mdiArea");
    QTRY_COMPARE(area->activeSubWindow()->widget(), lista);
    QTRY_COMPARE(Columna(lista, 1), (QStringList { "ABAD ANA", "PEREZ JUAN" }));
    const QModelIndexList seleccion
        = Control<QTableWidget>(lista, "flxUXA")->selectionModel()->selectedRows();
    QCOMPARE(seleccion.size(), 1);
    QCOMPARE(seleccion.first().row(), 0);
    QVERIFY(programa.dialogos.mensajes.isEmpty());
}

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
    QCOMPARE(programa.dialogos.mensajes.size(), 1);
}

QTEST_MAIN(tst_frmUXA_buscar)
#include "tst_frmUXA_buscar.moc"
