// What every window gets from the application: Qt's words in Spanish, single-line text boxes
// that never keep a line break however the text comes in, grid headings of one weight, and a
// focus that moves on when the part holding it is locked.

#include "Aplicacion.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

namespace {

enum class Via { CtrlV, ShiftInsert, Menu, Arrastre, MetodoDeEntrada };

// Puts the text into the box the way the user would.
void Introducir(QLineEdit *caja, Via via, const QString &texto)
{
    switch (via) {
    case Via::CtrlV:
        QApplication::clipboard()->setText(texto);
        QTest::keyClick(caja, Qt::Key_V, Qt::ControlModifier);
        break;
    case Via::ShiftInsert:
        QApplication::clipboard()->setText(texto);
        QTest::keyClick(caja, Qt::Key_Insert, Qt::ShiftModifier);
        break;
    case Via::Menu:
        // What the context menu's paste runs.
        QApplication::clipboard()->setText(texto);
        caja->paste();
        break;
    case Via::Arrastre: {
        QMimeData datos;
        datos.setText(texto);
        const QPoint punto = caja->rect().center();
        QDragEnterEvent entrar(punto, Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(caja, &entrar);
        QDropEvent soltar(punto, Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(caja, &soltar);
        break;
    }
    case Via::MetodoDeEntrada: {
        QInputMethodEvent evento;
        evento.setCommitString(texto);
        QApplication::sendEvent(caja, &evento);
        break;
    }
    }
}

} // namespace

Q_DECLARE_METATYPE(Via)

class tst_aplicacion : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void textoUnaLinea_data();
    void textoUnaLinea();
    void cajaDeTexto_data();
    void cajaDeTexto();
    void palabrasDeQt_data();
    void palabrasDeQt();
    void encabezadoSinResaltar();
    void elFocoSigueAlBloquear_data();
    void elFocoSigueAlBloquear();
};

void tst_aplicacion::initTestCase()
{
    Aplicacion::Preparar();
}

void tst_aplicacion::textoUnaLinea_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("limpio");
    QTest::newRow("salto de línea") << "PEREZ\nJUAN"
                                    << "PEREZ JUAN";
    QTest::newRow("CR LF, un solo blanco") << "PEREZ\r\nJUAN"
                                           << "PEREZ JUAN";
    QTest::newRow("tabulación") << "SAN MARTIN\t100"
                                << "SAN MARTIN 100";
    QTest::newRow("mezcla pegada de una carta") << "\r\nGARCIA,\r\n\tMARIA\x0b"
                                                   "DEL\x7f"
                                                   "CARMEN\r\n"
                                                << " GARCIA, MARIA DEL CARMEN ";
    QTest::newRow("separadores de línea y párrafo")
        << QString("UNO") + QChar(0x2028) + "DOS" + QChar(0x2029) + "TRES"
        << "UNO DOS TRES";
    QTest::newRow("control de otra página de códigos") << QString("A") + QChar(0x85) + "B"
                                                       << "A B";
    QTest::newRow("blancos y acentos quedan") << "  MUÑOZ  ÁLVAREZ O'BRIEN "
                                              << "  MUÑOZ  ÁLVAREZ O'BRIEN ";
    QTest::newRow("vacío") << ""
                           << "";
}

void tst_aplicacion::textoUnaLinea()
{
    QFETCH(QString, texto);
    QFETCH(QString, limpio);
    QCOMPARE(Aplicacion::TextoUnaLinea(texto), limpio);
}

void tst_aplicacion::cajaDeTexto_data()
{
    QTest::addColumn<Via>("via");
    QTest::addColumn<bool>("conValidador");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("queda");
    const QString nombre = QStringLiteral("PEREZ\r\nJUAN");
    QTest::newRow("Ctrl+V") << Via::CtrlV << false << nombre << "AB PEREZ JUAN";
    QTest::newRow("Mayús+Insert") << Via::ShiftInsert << false << nombre << "AB PEREZ JUAN";
    QTest::newRow("pegar del menú") << Via::Menu << false << "PEREZ\tJUAN"
                                    << "AB PEREZ JUAN";
    QTest::newRow("arrastrar y soltar") << Via::Arrastre << false << nombre << "AB PEREZ JUAN";
    QTest::newRow("método de entrada") << Via::MetodoDeEntrada << false << "X\nY"
                                       << "AB X Y";
    // The box's own validator still judges the cleaned text.
    QTest::newRow("validador propio, aceptado") << Via::CtrlV << true << nombre << "AB PEREZ JUAN";
    QTest::newRow("validador propio, rechazado") << Via::CtrlV << true << "O'\nBRIEN"
                                                 << "AB ";
}

void tst_aplicacion::cajaDeTexto()
{
    QFETCH(Via, via);
    QFETCH(bool, conValidador);
    QFETCH(QString, texto);
    QFETCH(QString, queda);

    QWidget ventana;
    auto *caja = new QLineEdit(&ventana);
    (new QVBoxLayout(&ventana))->addWidget(caja);
    if (conValidador)
        caja->setValidator(new QRegularExpressionValidator(QRegularExpression("[^']*"), caja));
    ventana.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ventana));
    caja->setFocus();
    QTest::keyClicks(caja, "AB ");

    Introducir(caja, via, texto);
    QCOMPARE(caja->text(), queda);
}

void tst_aplicacion::palabrasDeQt_data()
{
    QTest::addColumn<int>("boton");
    QTest::addColumn<QString>("texto");
    QTest::newRow("Sí") << int(QMessageBox::Yes) << "Sí";
    QTest::newRow("No") << int(QMessageBox::No) << "No";
    QTest::newRow("Aceptar") << int(QMessageBox::Ok) << "Aceptar";
    QTest::newRow("Cancelar") << int(QMessageBox::Cancel) << "Cancelar";
}

void tst_aplicacion::palabrasDeQt()
{
    QFETCH(int, boton);
    QFETCH(QString, texto);
    // A question as the program asks it.
    QMessageBox pregunta(QMessageBox::Question, "Borrar", "¿Está seguro?",
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Ok | QMessageBox::Cancel);
    QAbstractButton *b = pregunta.button(QMessageBox::StandardButton(boton));
    QVERIFY(b);
    QCOMPARE(b->text().remove(QLatin1Char('&')), texto);
}

void tst_aplicacion::encabezadoSinResaltar()
{
    QTableWidget grilla(3, 2);
    grilla.setSelectionBehavior(QAbstractItemView::SelectRows);
    grilla.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grilla));
    grilla.selectRow(1);
    // A selected row would otherwise make every heading bold, and the labels jump.
    QVERIFY(!grilla.horizontalHeader()->highlightSections());
    QVERIFY(!grilla.verticalHeader()->highlightSections());
}

void tst_aplicacion::elFocoSigueAlBloquear_data()
{
    // The window: "cero", then the frame "marco" with "uno" and "dos" (the focus is on "dos"),
    // then "tres", "boton" and "cuatro", in that Tab order.
    QTest::addColumn<QStringList>("apagados");
    QTest::addColumn<QStringList>("ocultos");
    // What the window's routine does: locks the frame or hides it; then, maybe, gives the focus
    // to a control of its choice.
    QTest::addColumn<QString>("bloqueo");
    QTest::addColumn<QString>("elegido");
    // Where the focus is afterwards.
    QTest::addColumn<QString>("foco");

    const auto caso
        = [](const char *nombre, const QStringList &apagados, const QStringList &ocultos,
              const char *bloqueo, const char *foco, const char *elegido = "") {
              QTest::newRow(nombre) << apagados << ocultos << QString::fromUtf8(bloqueo)
                                    << QString::fromUtf8(elegido) << QString::fromUtf8(foco);
          };
    const QStringList ninguno;
    caso("marco deshabilitado", ninguno, ninguno, "deshabilitar marco", "tres");
    caso("el siguiente deshabilitado", { "tres" }, ninguno, "deshabilitar marco", "boton");
    caso("el siguiente oculto", ninguno, { "tres" }, "deshabilitar marco", "boton");
    caso("vuelta al primero", { "tres", "boton", "cuatro" }, ninguno, "deshabilitar marco", "cero");
    caso("ningún otro control", { "cero", "tres", "boton", "cuatro" }, ninguno,
        "deshabilitar marco", "ventana");
    // Qt itself moves the focus from a hidden frame while another control can take it; with
    // none, it would leave the focus, and the keys, on the hidden box.
    caso("marco oculto, ningún otro control", { "cero", "tres", "boton", "cuatro" }, ninguno,
        "ocultar marco", "ventana");
    caso("la ventana elige", ninguno, ninguno, "deshabilitar marco", "cuatro", "cuatro");
}

// A window that locks or hides the frame holding the focus leaves it on the control Tab
// would reach from there, never nowhere, unless it placed the focus itself.
void tst_aplicacion::elFocoSigueAlBloquear()
{
    QFETCH(QStringList, apagados);
    QFETCH(QStringList, ocultos);
    QFETCH(QString, bloqueo);
    QFETCH(QString, elegido);
    QFETCH(QString, foco);

    QWidget ventana;
    ventana.setObjectName("ventana");
    auto *columna = new QVBoxLayout(&ventana);
    const auto nombrado = [](const char *nombre, QWidget *control) {
        control->setObjectName(nombre);
        return control;
    };
    columna->addWidget(nombrado("cero", new QLineEdit));
    auto *marco = new QGroupBox("Marco");
    marco->setObjectName("marco");
    auto *dentro = new QVBoxLayout(marco);
    dentro->addWidget(nombrado("uno", new QLineEdit));
    dentro->addWidget(nombrado("dos", new QLineEdit));
    columna->addWidget(marco);
    columna->addWidget(nombrado("tres", new QLineEdit));
    columna->addWidget(nombrado("boton", new QPushButton("Botón")));
    columna->addWidget(nombrado("cuatro", new QLineEdit));
    for (const QString &nombre : apagados)
        ventana.findChild<QWidget *>(nombre)->setEnabled(false);
    for (const QString &nombre : ocultos)
        ventana.findChild<QWidget *>(nombre)->hide();
    ventana.show();
    ventana.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&ventana));
    auto *dos = ventana.findChild<QWidget *>("dos");
    dos->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), dos);

    if (bloqueo == QLatin1String("ocultar marco"))
        marco->hide();
    else
        marco->setEnabled(false);
    if (!elegido.isEmpty())
        ventana.findChild<QWidget *>(elegido)->setFocus();
    QApplication::processEvents();

    QWidget *ahora = QApplication::focusWidget();
    QCOMPARE(ahora ? ahora->objectName() : QString(), foco);
}

QTEST_MAIN(tst_aplicacion)
#include "tst_aplicacion.moc"
