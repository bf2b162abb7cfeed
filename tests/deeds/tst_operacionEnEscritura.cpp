// The operation editor as a user reaches it: from the operations of a deed opened in the
// declaration editor, whose totals follow what the operation saves.

#include "OperacionPrueba.h"
#include "ProgramaDJ.h"
#include "frmDJ_detalle.h"
#include "frmDJ_detalle_op.h"
#include "frmDJ_detalle_parte.h"
#include "frmDetalleSSUB.h"
#include "frmSubconceptos.h"

#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTest>

using namespace OperacionPrueba;

namespace {
// The declaration editor on the test's declaration, the deed editor on its row, and from the
// deed's operations toolbar a new operation: the road the user takes.
struct OperacionAbierta
{
    frmDJ_editar *declaracion = nullptr;
    frmDJ_detalle *escritura = nullptr;
    frmDJ_detalle_op *op = nullptr;
};

OperacionAbierta AbrirOperacionNueva()
{
    OperacionAbierta abierta;
    abierta.declaracion = Ventanas::Instancia<frmDJ_editar>();
    if (!abierta.declaracion->Operacion(frmDJ_editar::Modificar, NroDJ))
        return abierta;
    Ventanas::Mostrar(abierta.declaracion);
    frmDJ_detalle::Abrir(abierta.declaracion, frmDJ_detalle::Modificar, NroDJ, Renglon);
    QApplication::processEvents();
    abierta.escritura = Ventanas::Abierta<frmDJ_detalle>();
    if (!abierta.escritura)
        return abierta;
    AccionDe(abierta.escritura, "tlbOp", "agregar")->trigger();
    QApplication::processEvents();
    abierta.op = Ventanas::Abierta<frmDJ_detalle_op>();
    return abierta;
}
// The test's declaration, of the office's agent, with one deed row and nothing in it yet.
bool InsertarDeclaracionDeUnRenglon()
{
    return DeclaracionPrueba::InsertarAgente(1, QStringLiteral("ESCRIBANIA"))
        && DeclaracionPrueba::InsertarCabecera(NroDJ, 1, 2006, 10, 0, 0)
        && DeclaracionPrueba::InsertarRenglon(NroDJ, 1, 100, 0);
}

// The deed editor, then the declaration editor, closed as the user does, saying yes to what
// each asks on leaving.
void CerrarEscrituraYDeclaracion(ProgramaDJ &programa, QWidget *escritura, QWidget *declaracion)
{
    for (QWidget *ventana : { escritura, declaracion }) {
        programa.dialogos.responder(QMessageBox::Yes);
        Ventanas::Cerrar(ventana);
        QApplication::processEvents();
    }
}
} // namespace

class tst_operacionEnEscritura : public QObject
{
    Q_OBJECT

private slots:
    void operacionNuevaDesdeLaEscritura();
    void abreEnElCodigo();
    void detalleDelSubconceptoElegidoEnElCatalogo();
    void grillaDeRolesLegible();
};

void tst_operacionEnEscritura::operacionNuevaDesdeLaEscritura()
{
    ProgramaDJ programa;
    programa.principal.show();
    QVERIFY(DeclaracionPrueba::InsertarAgente(1, QStringLiteral("ESCRIBANIA")));
    QVERIFY(DeclaracionPrueba::InsertarCabecera(NroDJ, 1, 2006, 10, 0, 12.5));
    // Day 3 of October 2006, under law 4183; another deed row holds 12.50 already.
    QVERIFY(DeclaracionPrueba::InsertarRenglon(NroDJ, 1, 100, 0));
    QVERIFY(DeclaracionPrueba::InsertarRenglon(NroDJ, 2, 101, 12.5));
    QVERIFY(InsertarOperacion(1, 4183009, 12.5, 2));
    QVERIFY(InsertarParte(1, "96", "20111222", "PEREZ JUAN"));
    QVERIFY(InsertarParte(2, "96", "20333444", "GOMEZ ANA"));

    auto [declaracion, escritura, op] = AbrirOperacionNueva();
    QVERIFY(op);
    QVERIFY(!escritura->isEnabled());
    // Both open at the top-left corner of the main window, where the whole of them can be seen.
    for (QWidget *ventana : { static_cast<QWidget *>(escritura), static_cast<QWidget *>(op) })
        QCOMPARE(ventana->parentWidget()->pos(), QPoint(0, 0));
    QCOMPARE(Control<QLineEdit>(op, "txtDJ_nro")->text(), NroDJ);
    QCOMPARE(Control<QLineEdit>(op, "txtPosicion")->text(), QStringLiteral("2006/10"));
    QCOMPARE(Control<QLabel>(op, "lblLeyAplicada")->text(), QStringLiteral("Ley aplicada: 4183"));

    // A general power of attorney: 20 modules of 1.50.
    Teclear(op, "5");
    Pulsar(op, "guardar_op");
    AsignarRol(op, 0, "PODERDANTE");
    AsignarRol(op, 1, "APODERADO");
    Pulsar(op, "guardar_det");
    QVERIFY2(
        programa.dialogos.textos().isEmpty(), qPrintable(programa.dialogos.textos().join('\n')));

    QCOMPARE(Caja(escritura, "nroTotalImpuesto")->Value(), 30.0);
    QCOMPARE(Caja(declaracion, "nroTotalRetenido")->Value(), 42.5);

    // A party added from here, through the party editor, is listed without a role once this
    // window is active again.
    auto *partes = Control<QTableWidget>(op, "flxPartes");
    const int antes = partes->rowCount();
    AccionDe(op, "tlbPartes", "agregar")->trigger();
    QApplication::processEvents();
    auto *parte = Ventanas::Abierta<frmDJ_detalle_parte>();
    QVERIFY(parte && parte->isVisible());
    QCOMPARE(parte->txtDJ_nro(), NroDJ);
    QCOMPARE(parte->txtRenglonDJ(), QString::number(Renglon));
    QVERIFY(InsertarParte(3, "96", "20555666", "DIAZ LUIS"));
    QVERIFY(Ventanas::Cerrar(parte));
    QApplication::processEvents();
    QCOMPARE(partes->rowCount(), antes + 1);

    Pulsar(op, "salir");
    QApplication::processEvents();
    QVERIFY(escritura->isEnabled());
    QCOMPARE(Control<QTableWidget>(escritura, "flxOp")->rowCount(), 1);

    // The stored operation opens again at its full height: its values can be read, not a
    // squeezed strip of them.
    Control<QTableWidget>(escritura, "flxOp")->setCurrentCell(0, 0);
    AccionDe(escritura, "tlbOp", "editar")->trigger();
    QApplication::processEvents();
    op = Ventanas::Abierta<frmDJ_detalle_op>();
    QVERIFY(op);
    Control<QTabWidget>(op, "SSTab1")->setCurrentIndex(0);
    QApplication::processEvents();
    auto *valores = Control<QTableWidget>(op, "flxVC");
    QVERIFY2(valores->height() >= 3 * valores->verticalHeader()->defaultSectionSize(),
        qPrintable(QString::number(valores->height())));
    Pulsar(op, "salir");
    QApplication::processEvents();

    CerrarEscrituraYDeclaracion(programa, escritura, declaracion);
}

// Opened from the deed inside the main window, the editor waits in the code box (not in the
// shown-only key boxes above it): the user types the code and Enter straight away.
void tst_operacionEnEscritura::abreEnElCodigo()
{
    ProgramaDJ programa;
    programa.principal.show();
    QApplication::setActiveWindow(&programa.principal);
    QVERIFY(QTest::qWaitForWindowActive(&programa.principal));
    QVERIFY(InsertarDeclaracionDeUnRenglon());

    auto [declaracion, escritura, op] = AbrirOperacionNueva();
    QVERIFY(op);
    QWidget *foco = QApplication::focusWidget();
    QVERIFY2(foco, "nada tiene el foco");
    QCOMPARE(foco->objectName(), QStringLiteral("ctlCodS"));
    QTest::keyClicks(foco, "5");
    QTest::keyClick(foco, Qt::Key_Return);
    QVERIFY(!Control<QLineEdit>(op, "txtSubconcepto")->text().isEmpty());

    QVERIFY(Ventanas::Cerrar(op));
    QApplication::processEvents();
    CerrarEscrituraYDeclaracion(programa, escritura, declaracion);
}

void tst_operacionEnEscritura::detalleDelSubconceptoElegidoEnElCatalogo()
{
    // The details of a subconcept picked in the catalogue open in a window of their own, not
    // inside the main window's area among the editors.
    ProgramaDJ programa;
    programa.principal.show();
    QVERIFY(QTest::qWaitForWindowActive(&programa.principal));
    QVERIFY(InsertarDeclaracionDeUnRenglon());

    auto [declaracion, escritura, op] = AbrirOperacionNueva();
    QVERIFY(op);

    Control<QPushButton>(op, "cmdBuscarSubcon")->click();
    QApplication::processEvents();
    frmSubconceptos *catalogo = Ventanas::Abierta<frmSubconceptos>();
    QVERIFY(catalogo);
    auto *grilla = Control<QTableView>(catalogo, "grilla");
    auto *modelo = qobject_cast<QSqlQueryModel *>(grilla->model());
    QVERIFY(modelo);
    int fila = -1;
    const auto buscar = [&] {
        for (int i = 0; i < modelo->rowCount(); ++i) {
            if (modelo->record(i).value("SSUB_ID_CONLEY").toInt() == 4183009)
                fila = i;
        }
        return fila >= 0;
    };
    QVERIFY(QTest::qWaitFor(buscar));
    grilla->setFocus();
    grilla->setCurrentIndex(modelo->index(fila, 0));
    QTest::keyClick(grilla, Qt::Key_Return);
    QApplication::processEvents();
    QCOMPARE(Caja(op, "ctlCodS")->Value(), 9.0);
    const QString descripcion = Control<QLineEdit>(op, "txtSubconcepto")->text();
    QVERIFY(!descripcion.isEmpty());

    auto *detalles = Control<QPushButton>(op, "cmdDetallesSSUB");
    detalles->setFocus();
    QTest::keyClick(detalles, Qt::Key_Space);
    QApplication::processEvents();
    QPointer<frmDetalleSSUB> detalle = Ventanas::Abierta<frmDetalleSSUB>();
    QVERIFY(detalle);
    QVERIFY(detalle->isVisible());
    QVERIFY(detalle->isWindow());
    QVERIFY(!qobject_cast<QMdiSubWindow *>(detalle->parentWidget()));
    for (QMdiSubWindow *marco : Ventanas::Area()->subWindowList())
        QVERIFY(marco->widget() != detalle);
    QCOMPARE(Control<QLineEdit>(detalle, "txtCodS")->text(), QStringLiteral("9"));
    QCOMPARE(Control<QPlainTextEdit>(detalle, "txtDescripcion")->toPlainText(), descripcion);
    QTest::keyClick(Control<QLineEdit>(detalle, "txtCodS"), Qt::Key_Escape);
    QTRY_VERIFY(!detalle);

    programa.dialogos.responder(QMessageBox::Yes);
    programa.dialogos.responder(QMessageBox::Yes);
    programa.dialogos.responder(QMessageBox::Yes);
    CerrarVentanas();
}

void tst_operacionEnEscritura::grillaDeRolesLegible()
{
    // On a 1366 x 768 screen the roles grid hides the role's key and shows every other
    // heading whole and in sight, "Exención %" included.
    ProgramaDJ programa;
    programa.principal.resize(1366, 768);
    programa.principal.show();
    QVERIFY(InsertarDeclaracionDeUnRenglon());
    QVERIFY(InsertarParte(1, "96", "20111222", "PEREZ JUAN"));
    QVERIFY(InsertarParte(2, "96", "20333444", "GOMEZ ANA"));

    auto [declaracion, escritura, op] = AbrirOperacionNueva();
    QVERIFY(op);
    Teclear(op, "5");
    Pulsar(op, "guardar_op");
    QApplication::processEvents();

    auto *partes = Control<QTableWidget>(op, "flxPartes");
    auto *solapas = Control<QTabWidget>(op, "SSTab1");
    for (int solapa = 0; solapa < solapas->count(); ++solapa) {
        if (solapas->widget(solapa)->isAncestorOf(partes))
            solapas->setCurrentIndex(solapa);
    }
    QTRY_VERIFY(partes->isVisible());
    QCOMPARE(partes->rowCount(), 2);
    QHeaderView *encabezado = partes->horizontalHeader();
    QCOMPARE(partes->horizontalHeaderItem(4)->text(), QStringLiteral("Id.Rol"));
    QVERIFY(partes->isColumnHidden(4));
    for (int columna = 0; columna < partes->columnCount(); ++columna) {
        if (columna == 4)
            continue;
        const QString titulo = partes->horizontalHeaderItem(columna)->text();
        QVERIFY2(!partes->isColumnHidden(columna), qPrintable(titulo));
        QVERIFY2(encabezado->sectionSize(columna) >= encabezado->sectionSizeHint(columna),
            qPrintable(titulo));
        QVERIFY2(encabezado->sectionViewportPosition(columna) + encabezado->sectionSize(columna)
                <= encabezado->viewport()->width(),
            qPrintable(titulo));
    }

    // Nothing saved beyond the operation: what is left open goes with the test.
    programa.dialogos.responder(QMessageBox::Yes);
    programa.dialogos.responder(QMessageBox::Yes);
    programa.dialogos.responder(QMessageBox::Yes);
    CerrarVentanas();
}

QTEST_MAIN(tst_operacionEnEscritura)
#include "tst_operacionEnEscritura.moc"
