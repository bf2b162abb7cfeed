// The agent editor: its checks, what it stores and shows, and how it behaves when the list
// opens it again.

#include "Controles.h"
#include "DialogosGuionados.h"
#include "FilasPrueba.h"
#include "InstalacionPrueba.h"
#include "Ventanas.h"
#include "ctlNumero.h"
#include "frmUXA_editar.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace {

// Title expected on every validation and refusal message from the editor.
const QString Titulo = QStringLiteral("Editar Agente de Retención");
// The holder's CUIT. The two adscripto CUITs differ from it and from each other, so the duplicate
// checks fire only in the rows built to trigger them.
const QString CuitTitular = QStringLiteral("20123456786");
const QString CuitAdscripto1 = QStringLiteral("30712345671");
const QString CuitAdscripto2 = QStringLiteral("20444444445");
const QString CuitErrado = QStringLiteral("20123456787"); // wrong check digit

// The boxes of the window and the columns they are stored in.
const QList<QPair<QString, QString>> CajasYColumnas = {
    { "txtTitular", "SUXA_TITULAR_NOMBRE" },
    { "txtCUIT", "SUXA_TITULAR_CUIT" },
    { "txtDomicilio", "SUXA_DOMICILIO" },
    { "txtCodPostal", "SUXA_CODPOSTAL" },
    { "txtTelefono", "SUXA_TELEFONO" },
    { "txtEmail", "SUXA_EMAIL" },
    { "txtAdscripto1_nombre", "SUXA_ADSCRIPTO1_NOMBRE" },
    { "txtAdscripto1_cuit", "SUXA_ADSCRIPTO1_CUIT" },
    { "txtAdscripto2_nombre", "SUXA_ADSCRIPTO2_NOMBRE" },
    { "txtAdscripto2_cuit", "SUXA_ADSCRIPTO2_CUIT" },
};

// A set of values that passes every check. Each validation row overlays a single change, so the
// one message it expects comes from that change alone. Register number 1234 is what later tests
// read back with Fila(1234).
QVariantMap AgenteValido()
{
    return { { "nroRegNotarial", "1234" }, { "txtTitular", "PEREZ JUAN" },
        { "txtCUIT", CuitTitular }, { "txtDomicilio", "SAN MARTIN 100" },
        { "cboLocalidad", "TALENA CAPITAL" }, { "txtCodPostal", "5000" } };
}

// Types each value into its box as a user would; the locality box takes an item's text
// ("" selects none).
void Completar(QWidget *ventana, const QVariantMap &valores)
{
    // QVariantMap iterates in key order, so the boxes are filled alphabetically: cboLocalidad
    // first, then nroRegNotarial, then the txt boxes.
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) {
        if (it.key() == QLatin1String("cboLocalidad")) {
            auto *combo = Control<QComboBox>(ventana, it.key());
            // findText("") finds no item and returns -1, and index -1 leaves the combo with
            // nothing selected.
            combo->setCurrentIndex(combo->findText(it.value().toString()));
            continue;
        }
        auto *caja = Control<QLineEdit>(ventana, it.key());
        // The box is cleared and then typed into key by key, so the box's own handling of
        // keystrokes (upper case, dropped apostrophes) applies as it would for a user.
        caja->clear();
        QTest::keyClicks(caja, it.value().toString());
    }
}

frmUXA_editar *AbrirEditor(int op, int nro)
{
    // Instancia hands back the open editor when there is one, as nuevoTrasModificar checks.
    // Operacion sets the mode and number before the window is shown.
    frmUXA_editar *editor = Ventanas::Instancia<frmUXA_editar>();
    editor->Operacion(op, nro);
    Ventanas::Mostrar(editor);
    return editor;
}

void Aceptar(QWidget *editor)
{
    Accion(editor, "aceptar")->trigger();
    // Flushes pending deleteLater deletions, so a window closed by accepting is gone before the
    // test asks which windows are open.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QVariantMap Fila(int nro)
{
    // Reads the agent's row by SUXA_NRO into a column-to-value map, which FilasPrueba::Comparar
    // checks against expected values.
    return FilasPrueba::Leer(
        QStringLiteral("select * from SEL_TB_UXA_PADRON where SUXA_NRO=?"), { nro });
}

int CantidadAgentes()
{
    QSqlQuery consulta(InstalacionPrueba::bd());
    consulta.exec(QStringLiteral("select count(*) from SEL_TB_UXA_PADRON"));
    // Gives -1 when the query fails or returns no row, so a broken count never passes as 0.
    return consulta.next() ? consulta.value(0).toInt() : -1;
}

// Fills every column. Inside an SQL literal, '' stands for one apostrophe, so 'O''''BRIEN ANA'
// stores O''BRIEN ANA with two apostrophes. modificacion expects the editor to show it with one.
void InsertarAgente(int nro, const QString &titular, int localidad)
{
    InstalacionPrueba::ejecutar(
        QStringLiteral("insert into SEL_TB_UXA_PADRON (SUXA_NRO, SUXA_NRO_REGNOTARIAL,"
                       " SUXA_TITULAR_NOMBRE, SUXA_TITULAR_CUIT, SUXA_DOMICILIO, SUXA_CODPOSTAL,"
                       " SUXA_TELEFONO, GLOC_ID, SUXA_EMAIL, SUXA_ADSCRIPTO1_NOMBRE,"
                       " SUXA_ADSCRIPTO1_CUIT, SUXA_ADSCRIPTO2_NOMBRE, SUXA_ADSCRIPTO2_CUIT)"
                       " values (?, ?, ?, ?, 'CALLE 1', '5000', '4223344', ?, 'a@b.com',"
                       " 'O''''BRIEN ANA', ?, 'LOPEZ LUIS', ?)"),
        { nro, nro, titular, CuitTitular.toLongLong(), localidad, CuitAdscripto1.toLongLong(),
            CuitAdscripto2.toLongLong() });
}

} // namespace

class tst_frmUXA_editar : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void validacion_data();
    void validacion();
    void alta_data();
    void alta();
    void modificacion();
    void numeroRepetido();
    void agenteBorradoMientrasSeModifica();
    void nuevoTrasModificar();
    void mayusculas_data();
    void mayusculas();
    void localidades();
    void nombrePegadoEnUnaLinea();
    void teclasDeAcceso_data();
    void teclasDeAcceso();
    void marcosAlineados();
};

// QTest runs this after every test and data row. It closes an editor left open, as validacion
// leaves it, and flushes deletions so the next AbrirEditor starts from a fresh window.
void tst_frmUXA_editar::cleanup()
{
    if (frmUXA_editar *editor = Ventanas::Abierta<frmUXA_editar>())
        Ventanas::Cerrar(editor);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void tst_frmUXA_editar::validacion_data()
{
    // Each row gives changes over AgenteValido, the one message expected, the objectName that must
    // get focus, and box texts to check afterwards.
    QTest::addColumn<QVariantMap>("cambios");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<QString>("foco");
    QTest::addColumn<QVariantMap>("despues"); // what the boxes hold after "aceptar"

    const QVariantMap adscripto1
        = { { "txtAdscripto1_nombre", "GOMEZ ANA" }, { "txtAdscripto1_cuit", CuitAdscripto1 } };
    // Adds a valid first adscripto, so the second-adscripto rows are not stopped earlier by checks
    // on the first.
    auto conAdscripto1 = [&](QVariantMap cambios) {
        cambios.insert(adscripto1);
        return cambios;
    };

    QTest::newRow("número vacío") << QVariantMap { { "nroRegNotarial", "" } }
                                  << "Ingrese el Nº de Registro Notarial del titular"
                                  << "nroRegNotarial" << QVariantMap {};
    // Zero is refused just like an empty number.
    QTest::newRow("número cero") << QVariantMap { { "nroRegNotarial", "0" } }
                                 << "Ingrese el Nº de Registro Notarial del titular"
                                 << "nroRegNotarial" << QVariantMap {};
    // Blanks alone are refused, and the box is left empty afterwards, so the editor trims it.
    QTest::newRow("titular en blanco")
        << QVariantMap { { "txtTitular", "   " } } << "Ingrese el nombre del titular"
        << "txtTitular" << QVariantMap { { "txtTitular", "" } };
    QTest::newRow("sin CUIT") << QVariantMap { { "txtCUIT", "" } } << "Ingrese el CUIT del titular"
                              << "txtCUIT" << QVariantMap {};
    QTest::newRow("CUIT con dígito verificador errado")
        << QVariantMap { { "txtCUIT", CuitErrado } } << "El CUIT del titular no es válido"
        << "txtCUIT" << QVariantMap {};
    // Eleven characters, but only ten digits, are still refused. The box keeps the text as typed.
    QTest::newRow("CUIT con un blanco y diez dígitos")
        << QVariantMap { { "txtCUIT", " " + CuitTitular.left(10) } }
        << "El CUIT del titular no es válido"
        << "txtCUIT" << QVariantMap { { "txtCUIT", " " + CuitTitular.left(10) } };
    QTest::newRow("sin domicilio")
        << QVariantMap { { "txtDomicilio", " " } } << "Ingrese el domicilio del titular"
        << "txtDomicilio" << QVariantMap {};
    QTest::newRow("sin localidad")
        << QVariantMap { { "cboLocalidad", "" } } << "Ingrese la localidad del titular"
        << "cboLocalidad" << QVariantMap {};
    QTest::newRow("sin código postal")
        << QVariantMap { { "txtCodPostal", "" } } << "Ingrese el codigo postal del titular"
        << "txtCodPostal" << QVariantMap {};
    QTest::newRow("primer adscripto sin CUIT")
        << QVariantMap { { "txtAdscripto1_nombre", "GOMEZ ANA" } }
        << "Ingrese el cuit del primer adscripto"
        << "txtAdscripto1_cuit" << QVariantMap {};
    QTest::newRow("primer adscripto sin nombre")
        << QVariantMap { { "txtAdscripto1_cuit", CuitAdscripto1 } }
        << "Ingrese el nombre del primer adscripto"
        << "txtAdscripto1_nombre" << QVariantMap {};
    QTest::newRow("primer adscripto con CUIT errado")
        << QVariantMap { { "txtAdscripto1_nombre", "GOMEZ ANA" },
               { "txtAdscripto1_cuit", CuitErrado } }
        << "El CUIT del primer adscripto no es válido"
        << "txtAdscripto1_cuit" << QVariantMap {};
    QTest::newRow("primer adscripto con el CUIT del titular")
        << QVariantMap { { "txtAdscripto1_nombre", "GOMEZ ANA" },
               { "txtAdscripto1_cuit", CuitTitular } }
        << "El CUIT del primer adscripto no puede ser el mismo que el CUIT del titular"
        << "txtAdscripto1_cuit" << QVariantMap {};
    QTest::newRow("segundo adscripto sin CUIT")
        << conAdscripto1({ { "txtAdscripto2_nombre", "LOPEZ LUIS" } })
        << "Ingrese el cuit del segundo adscripto"
        << "txtAdscripto2_cuit" << QVariantMap {};
    QTest::newRow("segundo adscripto sin nombre")
        << conAdscripto1({ { "txtAdscripto2_cuit", CuitAdscripto2 } })
        << "Ingrese el nombre del segundo adscripto"
        << "txtAdscripto2_nombre" << QVariantMap {};
    QTest::newRow("segundo adscripto con CUIT errado")
        << conAdscripto1(
               { { "txtAdscripto2_nombre", "LOPEZ LUIS" }, { "txtAdscripto2_cuit", CuitErrado } })
        << "El CUIT del segundo adscripto no es válido"
        << "txtAdscripto2_cuit" << QVariantMap {};
    QTest::newRow("segundo adscripto con el CUIT del titular")
        << conAdscripto1(
               { { "txtAdscripto2_nombre", "LOPEZ LUIS" }, { "txtAdscripto2_cuit", CuitTitular } })
        << "El CUIT del segundo adscripto no puede ser el mismo que el CUIT del titular"
        << "txtAdscripto2_cuit" << QVariantMap {};
    QTest::newRow("adscriptos con el mismo CUIT")
        << conAdscripto1({ { "txtAdscripto2_nombre", "LOPEZ LUIS" },
               { "txtAdscripto2_cuit", CuitAdscripto1 } })
        << "Los CUITs de los adscriptos no pueden ser iguales"
        << "txtAdscripto2_cuit" << QVariantMap {};
    // A lone second CUIT is moved up into the first adscripto's box and the second is cleared. The
    // check then asks for the first adscripto's name.
    QTest::newRow("solo el CUIT del segundo adscripto, que sube al primero")
        << QVariantMap { { "txtAdscripto2_cuit", CuitAdscripto2 } }
        << "Ingrese el nombre del primer adscripto"
        << "txtAdscripto1_nombre"
        << QVariantMap { { "txtAdscripto1_cuit", CuitAdscripto2 }, { "txtAdscripto2_cuit", "" } };
}

void tst_frmUXA_editar::validacion()
{
    QFETCH(QVariantMap, cambios);
    QFETCH(QString, mensaje);
    QFETCH(QString, foco);
    QFETCH(QVariantMap, despues);
    InstalacionPrueba inst;
    // The test connects its own installation here, without a main window.
    QVERIFY(inst.conectar());
    DialogosGuionados dialogos;

    frmUXA_editar *editor = AbrirEditor(frmUXA_editar::Nuevo, 0);
    QVariantMap valores = AgenteValido();
    valores.insert(cambios);
    Completar(editor, valores);
    Aceptar(editor);

    QCOMPARE(dialogos.textos(), QStringList { mensaje });
    QCOMPARE(dialogos.ultimo().titulo, Titulo);
    QCOMPARE(dialogos.ultimo().icono, QMessageBox::Information);
    // Focus must land on the box named by the row, so the user starts right at the error.
    QVERIFY(editor->focusWidget());
    QCOMPARE(editor->focusWidget()->objectName(), foco);
    QVERIFY(Ventanas::Abierta<frmUXA_editar>());
    // A refused save stores nothing, and the window stays open with the values.
    QCOMPARE(CantidadAgentes(), 0);
    for (auto it = despues.cbegin(); it != despues.cend(); ++it)
        QCOMPARE(Control<QLineEdit>(editor, it.key())->text(), it.value().toString());
}

// "guardado" lists only the columns a row checks. Typed text is trimmed and uppercased in name and
// address, but the postal code keeps its blanks (" X5000 "). The phone keeps its case, and the
// e-mail is trimmed and keeps its case. The locality is stored by id, not by text.
void tst_frmUXA_editar::alta_data()
{
    QTest::addColumn<QVariantMap>("tipeado");
    QTest::addColumn<QVariantMap>("guardado");

    QTest::newRow("completo, con apóstrofos, blancos y minúsculas")
        << QVariantMap { { "nroRegNotarial", "4321" }, { "txtTitular", "  d'alessio juan  " },
               { "txtCUIT", CuitTitular }, { "txtDomicilio", "san martin 123 " },
               { "cboLocalidad", "PUERTO TALENA" }, { "txtCodPostal", " x5000 " },
               { "txtTelefono", "0351-4567890 int" }, { "txtEmail", " Info@Escribania.com" },
               { "txtAdscripto1_nombre", "o'brien ana" }, { "txtAdscripto1_cuit", CuitAdscripto1 },
               { "txtAdscripto2_nombre", "lopez luis" }, { "txtAdscripto2_cuit", CuitAdscripto2 } }
        << QVariantMap { { "SUXA_NRO", 4321 }, { "SUXA_NRO_REGNOTARIAL", 4321 },
               { "SUXA_TITULAR_NOMBRE", "D'ALESSIO JUAN" }, { "SUXA_TITULAR_CUIT", CuitTitular },
               { "SUXA_DOMICILIO", "SAN MARTIN 123" }, { "GLOC_ID", 2 },
               { "SUXA_CODPOSTAL", " X5000 " }, { "SUXA_TELEFONO", "0351-4567890 int" },
               { "SUXA_EMAIL", "Info@Escribania.com" }, { "SUXA_ADSCRIPTO1_NOMBRE", "O'BRIEN ANA" },
               { "SUXA_ADSCRIPTO1_CUIT", CuitAdscripto1 },
               { "SUXA_ADSCRIPTO2_NOMBRE", "LOPEZ LUIS" },
               { "SUXA_ADSCRIPTO2_CUIT", CuitAdscripto2 } };

    // Only the second adscripto is typed. It is stored in the first adscripto's columns, the
    // second's columns stay NULL, and an empty phone and e-mail are stored as NULL.
    QVariantMap soloSegundo = AgenteValido();
    soloSegundo.insert(
        { { "txtAdscripto2_nombre", "lopez luis" }, { "txtAdscripto2_cuit", CuitAdscripto2 } });
    QTest::newRow("solo el segundo adscripto, y sin teléfono ni e-mail")
        << soloSegundo
        << QVariantMap { { "SUXA_NRO", 1234 }, { "SUXA_TELEFONO", QVariant() },
               { "SUXA_EMAIL", QVariant() }, { "SUXA_ADSCRIPTO1_NOMBRE", "LOPEZ LUIS" },
               { "SUXA_ADSCRIPTO1_CUIT", CuitAdscripto2 }, { "SUXA_ADSCRIPTO2_NOMBRE", QVariant() },
               { "SUXA_ADSCRIPTO2_CUIT", QVariant() } };
}

void tst_frmUXA_editar::alta()
{
    QFETCH(QVariantMap, tipeado);
    QFETCH(QVariantMap, guardado);
    InstalacionPrueba inst;
    QVERIFY(inst.conectar());
    DialogosGuionados dialogos;

    frmUXA_editar *editor = AbrirEditor(frmUXA_editar::Nuevo, 0);
    Completar(editor, tipeado);
    Aceptar(editor);
    QCOMPARE(dialogos.textos(), QStringList());
    QVERIFY(!Ventanas::Abierta<frmUXA_editar>());
    // The number to read back comes from the expected row: 4321 or 1234.
    const int nro = guardado.value("SUXA_NRO").toInt();
    const QVariantMap fila = Fila(nro);
    FilasPrueba::Comparar(fila, guardado);

    // Opened again for a change, it shows what was typed, and the number cannot be edited.
    editor = AbrirEditor(frmUXA_editar::Modificar, nro);
    // NULL columns turn into "" through toString, which matches the empty boxes.
    for (const auto &[caja, columna] : CajasYColumnas)
        QCOMPARE(Control<QLineEdit>(editor, caja)->text(), fila.value(columna).toString());
    QCOMPARE(Control<QComboBox>(editor, "cboLocalidad")->currentData(), fila.value("GLOC_ID"));
    auto *numero = Control<ctlNumero>(editor, "nroRegNotarial");
    QCOMPARE(numero->Value(), double(nro));
    // In modify mode the number cannot be changed, since it identifies the row being updated.
    QVERIFY(numero->isReadOnly());
    QCOMPARE(dialogos.textos(), QStringList());
}

void tst_frmUXA_editar::modificacion()
{
    InstalacionPrueba inst;
    QVERIFY(inst.conectar());
    DialogosGuionados dialogos;
    // A row from an older database, whose apostrophes were stored doubled.
    InsertarAgente(77, QStringLiteral("D''ALESSIO JUAN"), 1);

    frmUXA_editar *editor = AbrirEditor(frmUXA_editar::Modificar, 77);
    // The doubled apostrophe in the stored name is shown as one.
    QCOMPARE(Control<QLineEdit>(editor, "txtTitular")->text(), QStringLiteral("D'ALESSIO JUAN"));
    QCOMPARE(
        Control<QLineEdit>(editor, "txtAdscripto1_nombre")->text(), QStringLiteral("O'BRIEN ANA"));
    // Emptying the phone, the e-mail and the second adscripto stores NULL there. The untouched
    // holder is written back with a single apostrophe.
    Completar(editor,
        { { "txtCUIT", "23111111111" }, { "txtDomicilio", "calle 2" },
            { "cboLocalidad", "RIO CLARO" }, { "txtCodPostal", "5001" }, { "txtTelefono", "" },
            { "txtEmail", "" }, { "txtAdscripto2_nombre", "" }, { "txtAdscripto2_cuit", "" } });
    Aceptar(editor);

    QCOMPARE(dialogos.textos(), QStringList());
    QVERIFY(!Ventanas::Abierta<frmUXA_editar>());
    FilasPrueba::Comparar(Fila(77),
        { { "SUXA_NRO", 77 }, { "SUXA_NRO_REGNOTARIAL", 77 },
            { "SUXA_TITULAR_NOMBRE", "D'ALESSIO JUAN" }, { "SUXA_TITULAR_CUIT", "23111111111" },
            { "SUXA_DOMICILIO", "CALLE 2" }, { "GLOC_ID", 6 }, { "SUXA_CODPOSTAL", "5001" },
            { "SUXA_TELEFONO", QVariant() }, { "SUXA_EMAIL", QVariant() },
            { "SUXA_ADSCRIPTO1_NOMBRE", "O'BRIEN ANA" }, { "SUXA_ADSCRIPTO1_CUIT", CuitAdscripto1 },
            { "SUXA_ADSCRIPTO2_NOMBRE", QVariant() }, { "SUXA_ADSCRIPTO2_CUIT", QVariant() } });
    // Still one row: modifying updates agent 77 and adds nothing.
    QCOMPARE(CantidadAgentes(), 1);
}

void tst_frmUXA_editar::numeroRepetido()
{
    InstalacionPrueba inst;
    QVERIFY(inst.conectar());
    DialogosGuionados dialogos;
    // Uses 1234, the same number AgenteValido types, so the insert collides.
    InsertarAgente(1234, QStringLiteral("EXISTENTE"), 1);

    frmUXA_editar *editor = AbrirEditor(frmUXA_editar::Nuevo, 0);
    QVariantMap valores = AgenteValido();
    valores.insert("txtTitular", "OTRO");
    Completar(editor, valores);
    Aceptar(editor);

    // The refusal in the user's words, naming the field, and nothing lost: the window stays
    // with what was typed.
    QCOMPARE(dialogos.mensajes.size(), 1);
    QCOMPARE(dialogos.ultimo().texto,
        QStringLiteral("Ya existe un registro con ese Nº de Registro Notarial."));
    QCOMPARE(dialogos.ultimo().titulo, Titulo);
    QCOMPARE(dialogos.ultimo().icono, QMessageBox::Information);
    QVERIFY(Ventanas::Abierta<frmUXA_editar>());
    QCOMPARE(Control<QLineEdit>(editor, "txtTitular")->text(), QStringLiteral("OTRO"));
    // The existing row keeps its holder; the refused save changed nothing.
    QCOMPARE(Fila(1234).value("SUXA_TITULAR_NOMBRE").toString(), QStringLiteral("EXISTENTE"));
    QCOMPARE(CantidadAgentes(), 1);
}

void tst_frmUXA_editar::agenteBorradoMientrasSeModifica()
{
    InstalacionPrueba inst;
    QVERIFY(inst.conectar());
    DialogosGuionados dialogos;
    InsertarAgente(77, QStringLiteral("PEREZ JUAN"), 1);

    frmUXA_editar *editor = AbrirEditor(frmUXA_editar::Modificar, 77);
    // The row vanishes between opening and accepting. Accepting then shows no message, leaves the
    // editor open and recreates nothing, as the count of 0 shows.
    InstalacionPrueba::ejecutar(QStringLiteral("delete from SEL_TB_UXA_PADRON"));
    Aceptar(editor);

    QCOMPARE(dialogos.textos(), QStringList());
    QVERIFY(Ventanas::Abierta<frmUXA_editar>());
    QCOMPARE(CantidadAgentes(), 0);
}

void tst_frmUXA_editar::nuevoTrasModificar()
{
    InstalacionPrueba inst;
    QVERIFY(inst.conectar());
    DialogosGuionados dialogos;
    InsertarAgente(77, QStringLiteral("PEREZ JUAN"), 1);

    // The list asks for a new agent while the editor still shows another one.
    frmUXA_editar *editor = AbrirEditor(frmUXA_editar::Modificar, 77);
    // The same window is reused for the new agent.
    QCOMPARE(AbrirEditor(frmUXA_editar::Nuevo, 0), editor);
    for (QLineEdit *caja : editor->findChildren<QLineEdit *>()) {
        // The pointer comparison skips the number box, which findChildren<QLineEdit *> also
        // returns. Every other box must have been emptied.
        if (caja != Control<ctlNumero>(editor, "nroRegNotarial"))
            QVERIFY2(caja->text().isEmpty(), qPrintable(caja->objectName()));
    }
    QCOMPARE(Control<QComboBox>(editor, "cboLocalidad")->currentIndex(), -1);
    auto *numero = Control<ctlNumero>(editor, "nroRegNotarial");
    // The number is back to 0 and can be edited again for a new agent.
    QCOMPARE(numero->Value(), 0.0);
    QVERIFY(!numero->isReadOnly());

    Completar(editor, AgenteValido());
    Aceptar(editor);
    QCOMPARE(dialogos.textos(), QStringList());
    // The save inserted 1234 and left agent 77 as it was, so it was not an update of the agent
    // shown earlier.
    FilasPrueba::Comparar(Fila(1234), { { "SUXA_TITULAR_NOMBRE", "PEREZ JUAN" } });
    FilasPrueba::Comparar(Fila(77), { { "SUXA_TITULAR_NOMBRE", "PEREZ JUAN" } });
}

// Names, address and postal code are uppercased as typed. CUIT and phone are left alone, and the
// e-mail loses its apostrophe but keeps its case.
void tst_frmUXA_editar::mayusculas_data()
{
    QTest::addColumn<QString>("caja");
    QTest::addColumn<QString>("tipeado");
    QTest::addColumn<QString>("mostrado");
    // clang-format off
    QTest::newRow("titular") << "txtTitular" << "d'alessio" << "D'ALESSIO";
    QTest::newRow("domicilio") << "txtDomicilio" << "av. colon 12" << "AV. COLON 12";
    QTest::newRow("código postal") << "txtCodPostal" << "x5000a" << "X5000A";
    QTest::newRow("primer adscripto") << "txtAdscripto1_nombre" << "gomez" << "GOMEZ";
    QTest::newRow("segundo adscripto") << "txtAdscripto2_nombre" << "lopez" << "LOPEZ";
    QTest::newRow("CUIT") << "txtCUIT" << "20a" << "20a";
    QTest::newRow("teléfono") << "txtTelefono" << "int. 5" << "int. 5";
    QTest::newRow("e-mail, sin apóstrofos") << "txtEmail" << "Ana'B@x.com" << "AnaB@x.com";
    // clang-format on
}

void tst_frmUXA_editar::mayusculas()
{
    QFETCH(QString, caja);
    QFETCH(QString, tipeado);
    QFETCH(QString, mostrado);
    InstalacionPrueba inst;
    QVERIFY(inst.conectar());
    // Nothing is accepted here, so no message script is needed.
    frmUXA_editar *editor = AbrirEditor(frmUXA_editar::Nuevo, 0);
    Completar(editor, { { caja, tipeado } });
    QCOMPARE(Control<QLineEdit>(editor, caja)->text(), mostrado);
}

void tst_frmUXA_editar::localidades()
{
    InstalacionPrueba inst;
    QVERIFY(inst.conectar());
    DialogosGuionados dialogos;
    // An agent whose locality lies outside the home province.
    InsertarAgente(77, QStringLiteral("PEREZ JUAN"), 301);

    frmUXA_editar *editor = AbrirEditor(frmUXA_editar::Modificar, 77);
    auto *combo = Control<QComboBox>(editor, "cboLocalidad");
    QSqlQuery consulta(InstalacionPrueba::bd());
    consulta.prepare("select count(*) from GLB_TB_LOCALIDADES L join GLB_TB_PROVINCIAS P"
                     " on L.GPRO_ID = P.GPRO_ID where P.GPRO_DESCRIPCION = ?");
    consulta.addBindValue(QStringLiteral("TALENA"));
    QVERIFY(consulta.exec());
    QVERIFY(consulta.next());
    QVERIFY(combo->count() > 1);
    // The combo holds exactly the localities whose province is TALENA, counted from the same
    // tables.
    QCOMPARE(combo->count(), consulta.value(0).toInt());
    for (int i = 0; i < combo->count(); ++i) {
        consulta.prepare("select GPRO_ID from GLB_TB_LOCALIDADES where GLOC_ID = ?"
                         " and GLOC_DESCRIPCION = ?");
        consulta.addBindValue(combo->itemData(i));
        consulta.addBindValue(combo->itemText(i));
        // Each item's data and text must match one locality row whose province id is 1.
        QVERIFY(consulta.exec() && consulta.next());
        QCOMPARE(consulta.value(0).toInt(), 1);
        if (i > 0)
            QVERIFY(combo->itemText(i - 1) < combo->itemText(i));
    }

    // Not in the list, the stored locality selects nothing, and saving asks for one.
    QCOMPARE(combo->currentIndex(), -1);
    Aceptar(editor);
    QCOMPARE(dialogos.textos(), QStringList { "Ingrese la localidad del titular" });
    // The refused save left the stored locality at 301.
    QCOMPARE(Fila(77).value("GLOC_ID").toInt(), 301);
}

void tst_frmUXA_editar::nombrePegadoEnUnaLinea()
{
    InstalacionPrueba inst;
    QVERIFY(inst.conectar());
    DialogosGuionados dialogos;
    frmUXA_editar *editor = AbrirEditor(frmUXA_editar::Nuevo, 0);
    // The window must be exposed before Ctrl+V key clicks reach its boxes.
    QVERIFY(QTest::qWaitForWindowExposed(editor));
    Completar(editor, AgenteValido());

    // A name and an address copied from a letter, line breaks and all.
    for (const auto &[caja, texto] : { std::pair { "txtTitular", "perez\r\njuan" },
             std::pair { "txtDomicilio", "SAN MARTIN\t100\n" } }) {
        auto *linea = Control<QLineEdit>(editor, caja);
        linea->clear();
        linea->setFocus();
        // fromUtf8 because the pair holds plain char strings.
        QApplication::clipboard()->setText(QString::fromUtf8(texto));
        QTest::keyClick(linea, Qt::Key_V, Qt::ControlModifier);
    }
    Aceptar(editor);

    QCOMPARE(dialogos.textos(), QStringList());
    // "\r\n" became one blank and the tab became a blank, while the trailing "\n" was dropped.
    // Both values are stored uppercased in row 1234 from AgenteValido.
    FilasPrueba::Comparar(Fila(1234),
        { { "SUXA_TITULAR_NOMBRE", "PEREZ JUAN" }, { "SUXA_DOMICILIO", "SAN MARTIN 100" } });
}

void tst_frmUXA_editar::teclasDeAcceso_data()
{
    QTest::addColumn<int>("tecla");
    // 1 when the key saves the agent, 0 when it cancels.
    QTest::addColumn<int>("agentes"); // stored after the key
    QTest::newRow("Alt+A acepta") << int(Qt::Key_A) << 1;
    QTest::newRow("Alt+C cancela") << int(Qt::Key_C) << 0;
}

void tst_frmUXA_editar::teclasDeAcceso()
{
    QFETCH(int, tecla);
    QFETCH(int, agentes);
    InstalacionPrueba inst;
    QVERIFY(inst.conectar());
    DialogosGuionados dialogos;
    frmUXA_editar *editor = AbrirEditor(frmUXA_editar::Nuevo, 0);
    editor->activateWindow();
    // The editor must be the active window for its Alt shortcuts to fire.
    QVERIFY(QTest::qWaitForWindowActive(editor));
    Completar(editor, AgenteValido());

    // The letters are shown underlined on the buttons, each beside its picture.
    auto *barra = Control<QToolBar>(editor, "toolbar");
    for (const char *clave : { "aceptar", "cancelar" }) {
        auto *boton = qobject_cast<QToolButton *>(barra->widgetForAction(Accion(editor, clave)));
        QVERIFY(boton);
        // The "&" comes first, so A and C, the first letters, are the ones underlined.
        QVERIFY2(boton->text().startsWith(QLatin1Char('&')), qPrintable(boton->text()));
        QVERIFY(!boton->icon().isNull());
    }

    // Typed from the box the user is in; the key does not reach the box.
    auto *telefono = Control<QLineEdit>(editor, "txtTelefono");
    telefono->setFocus();
    // The phone box is empty. If the letter had been typed into it, the stored phone checked below
    // would not be empty.
    QTest::keyClick(telefono, Qt::Key(tecla), Qt::AltModifier);
    // Flushes deletions so the closed editor is gone before Abierta is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QVERIFY(!Ventanas::Abierta<frmUXA_editar>());
    QCOMPARE(CantidadAgentes(), agentes);
    // A NULL phone reads as "" through toString, which is what is expected.
    if (agentes)
        QCOMPARE(Fila(1234).value("SUXA_TELEFONO").toString(), QString());
    QCOMPARE(dialogos.textos(), QStringList());
}

void tst_frmUXA_editar::marcosAlineados()
{
    InstalacionPrueba inst;
    QVERIFY(inst.conectar());
    frmUXA_editar *editor = AbrirEditor(frmUXA_editar::Nuevo, 0);
    QVERIFY(QTest::qWaitForWindowExposed(editor));

    // The holder's boxes and the adscriptos' boxes start at one line down the window.
    const int x = Control<QWidget>(editor, "txtTitular")->mapTo(editor, QPoint()).x();
    for (const char *caja : { "txtCUIT", "txtAdscripto1_nombre", "txtAdscripto1_cuit",
             "txtAdscripto2_nombre", "txtAdscripto2_cuit" })
        QCOMPARE(Control<QWidget>(editor, caja)->mapTo(editor, QPoint()).x(), x);
}

// QTEST_MAIN creates the application and runs every private slot in turn. The .moc include is
// needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(tst_frmUXA_editar)
#include "tst_frmUXA_editar.moc"
