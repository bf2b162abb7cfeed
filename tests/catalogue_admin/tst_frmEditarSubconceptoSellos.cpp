// The subconcept editor as a user works it: a new subconcept saved and then changed, a stored
// one saved unchanged, the options a taxable-base type keeps ticked, the calculation type and
// its ranges, the lists and the way the window opens and closes.

#include "Arranque.h"
#include "Controles.h"
#include "DialogosGuionados.h"
#include "InstalacionPrueba.h"
#include "MDIPrincipal.h"
#include "ReglasSubconcepto.h"
#include "Reloj.h"
#include "SubconceptoPrueba.h"
#include "Ventanas.h"
#include "ctlCombo.h"
#include "ctlNumero.h"
#include "frmEditarAlicuota.h"
#include "frmEditarModulo.h"
#include "frmEditarSubconceptoSellos.h"
#include "frmSubconceptos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

using namespace SubconceptoPrueba;

// Each test builds its own Escenario. cleanup() runs after each test function and closes the
// subconcept editor and the catalogue browser if a test left them open.
class tst_frmEditarSubconceptoSellos : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void controlesConocidos();
    void altaYLuegoModificacion();
    void idaYVuelta_data();
    void idaYVuelta();
    void cargaConValoresFaltantes();
    void mayusculas();
    void casillaYNumero_data();
    void casillaYNumero();
    void exencion();
    void rechazoPorTipo_data();
    void rechazoPorTipo();
    void tipoAnteriorNoDecide();
    void listasHastaGuardar();
    void borrarRangos();
    void borrarRol();
    void titulosLegibles();
    void cambioDeTipo_data();
    void cambioDeTipo();
    void cierreYLlamador();
    void abiertoDesdeElCatalogo();
    void rangoDeUnTipoSinListaPropia();
    void subconceptoBorradoAlGuardar();
    void textosDeLasAlicuotas_data();
    void textosDeLasAlicuotas();
    void textosDeLosModulos_data();
    void textosDeLosModulos();
    void rolesEnOrdenCastellano();
};

namespace {

// What a grid shows in a cell.
QString Celda(QWidget *editor, const char *grilla, int fila, int columna)
{
    // Reads the model's display text for the cell, which is what the grid draws, rather than the
    // stored value.
    const QAbstractItemModel *modelo = Control<QTableView>(editor, grilla)->model();
    return modelo->index(fila, columna).data().toString();
}

// The office's locale writes "1.500.000,50"; the C locale "1,500,000.50".
bool ComaDecimal()
{
    // Chooses between the two expected texts in the display tests. A locale with any other decimal
    // mark is held to the point set.
    return QLocale::system().decimalPoint() == QLatin1String(",");
}

} // namespace

void tst_frmEditarSubconceptoSellos::cleanup()
{
    // Closes the editor and the browser if a test left them open, then destroys them before the
    // next test.
    if (auto *editor = Ventanas::Abierta<frmEditarSubconceptoSellos>())
        Ventanas::Cerrar(editor);
    if (auto *navegador = Ventanas::Abierta<frmSubconceptos>())
        Ventanas::Cerrar(navegador);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Undoes any date a test fixed.
    Reloj::FijarHoy(QDate());
}

void tst_frmEditarSubconceptoSellos::controlesConocidos()
{
    // Every control the enabling rules name is one of the window's.
    Escenario e;
    QVERIFY(e.preparar());
    frmEditarSubconceptoSellos *editor = e.abrir(frmEditarSubconceptoSellos::Nuevo);
    // The map's keys, taken for an empty input, are the control names checked here. Their enabled
    // values are not used.
    const QHash<QString, bool> estados = ReglasSubconcepto::Habilitados({});
    for (auto it = estados.cbegin(); it != estados.cend(); ++it) {
        // A key of the form "toolbar.action" names an action of a toolbar. Any other key is the
        // object name of a child widget.
        const QStringList partes = it.key().split('.');
        if (partes.size() == 2)
            QVERIFY2(BotonDe(editor, partes[0].toUtf8(), partes[1].toUtf8()), qPrintable(it.key()));
        else
            QVERIFY2(editor->findChild<QWidget *>(it.key()), qPrintable(it.key()));
    }
}

void tst_frmEditarSubconceptoSellos::altaYLuegoModificacion()
{
    Escenario e;
    QVERIFY(e.preparar());
    // A new subconcept is offered the code after the highest stored one.
    const int siguiente = Contar("select max(SSUB_ID)+1 from SEL_TB_SUBCONCEPTOS");
    const int antes = Contar("select count(*) from SEL_TB_SUBCONCEPTOS");

    frmEditarSubconceptoSellos *editor = e.abrir(frmEditarSubconceptoSellos::Nuevo);
    QCOMPARE(editor->windowTitle(), QStringLiteral("Nuevo subconcepto de sellos"));
    // A new subconcept opens in edit mode, with "salir" disabled while the edit is open.
    QVERIFY(EnEdicion(editor));
    QVERIFY(!Accion(editor, "salir")->isEnabled());
    QCOMPARE(editor->Codigo(), siguiente);

    // Typed in lower case with an apostrophe, and kept upper-cased with the apostrophe intact.
    QTest::keyClicks(Control<QLineEdit>(editor, "txtDescripcion"), "cesion de o'brien");
    QCOMPARE(
        Control<QLineEdit>(editor, "txtDescripcion")->text(), QStringLiteral("CESION DE O'BRIEN"));
    // With the data preparar loads, concept index 2 is stored as SCON_ID 2.
    Control<QComboBox>(editor, "cboConcepto")->setCurrentIndex(2);
    // VARIABLE is stored as STIC_ID 1.
    ElegirTipo(editor, "VARIABLE");
    Aceptar(editor, e.dialogos);
    QCOMPARE(e.dialogos.textos(), QStringList {});
    QVERIFY(!EnEdicion(editor));

    QVariantMap fila = Fila(siguiente);
    QCOMPARE(fila.value("SSUB_DESCRIPCION").toString(), QStringLiteral("CESION DE O'BRIEN"));
    // The law text and the validity date were not typed. They are what a new subconcept starts
    // with.
    QCOMPARE(
        fila.value("SSUB_LEYVIGENCIA").toString(), QStringLiteral("LEY 4183 - ART 16º - INC )"));
    QCOMPARE(fila.value("SSUB_FECHAVIGENCIA").toString(), QStringLiteral("2008-01-02"));
    QCOMPARE(fila.value("STIC_ID").toInt(), 1);
    QCOMPARE(fila.value("SCON_ID").toInt(), 2);
    QCOMPARE(fila.value("SSUB_USOS").toInt(), 2);
    QCOMPARE(fila.value("AUSU_ID").toString(), QStringLiteral("QZ"));
    QCOMPARE(fila.value("SSUB_FULTMOD").toString(), Hoy.toString(Qt::ISODate));
    // Fields left alone are stored as null, not as 0 or empty.
    QVERIFY(fila.value("SSUB_OBSERVACIONES").isNull());
    QVERIFY(fila.value("SSUB_MODULOSMIN").isNull());
    // The stored code cannot be changed any more: the next save goes to this row.
    QVERIFY(!Control<ctlNumero>(editor, "nroCodigo")->Enabled());

    // A day later, "editar" and "aceptar" update the same subconcept.
    Reloj::FijarHoy(Hoy.addDays(1));
    // Another writer changes AUSU_ID, so the second save can be seen writing the session user QZ
    // again.
    InstalacionPrueba::ejecutar(
        "update SEL_TB_SUBCONCEPTOS set AUSU_ID='XX' where SSUB_ID=?", { siguiente });
    Accion(editor, "editar")->trigger();
    auto *descripcion = Control<QLineEdit>(editor, "txtDescripcion");
    descripcion->setFocus();
    // end(false) moves the cursor to the end without selecting, so " total" is appended rather
    // than replacing the text.
    descripcion->end(false);
    QTest::keyClicks(descripcion, " total");
    Aceptar(editor, e.dialogos);
    QCOMPARE(e.dialogos.textos(), QStringList {});

    // One row more than before the test, so the second save updated the row instead of inserting a
    // new one.
    QCOMPARE(Contar("select count(*) from SEL_TB_SUBCONCEPTOS"), antes + 1);
    fila = Fila(siguiente);
    QCOMPARE(fila.value("SSUB_DESCRIPCION").toString(), QStringLiteral("CESION DE O'BRIEN TOTAL"));
    QCOMPARE(fila.value("AUSU_ID").toString(), QStringLiteral("QZ"));
    QCOMPARE(fila.value("SSUB_FULTMOD").toString(), Hoy.addDays(1).toString(Qt::ISODate));
    // SSUB_USOS keeps the value the first save gave it.
    QCOMPARE(fila.value("SSUB_USOS").toInt(), 2);
}

// In all three the duration bound is unavailable: a change writes it as its box stands, so a
// bound never answered (null) is saved as No and a stored Yes stays Yes.
void tst_frmEditarSubconceptoSellos::idaYVuelta_data()
{
    QTest::addColumn<QVariantMap>("guardada");
    QTest::addColumn<QVariantMap>("cambia");
    // Expected in place of the stored value: a bound left null is written back as 0.
    const QVariantMap sinCota { { "SSUB_DURACION_COTASUP", 0 } };
    QTest::newRow("con todas las opciones") << Completo() << sinCota;
    QTest::newRow("fijo sin base imponible") << Escueto() << sinCota;
    // A stored -1 with a bound of 24 must come back unchanged, so this row has no override.
    QVariantMap conCota = Completo();
    conCota["SSUB_DURACION_COTASUP"] = -1;
    conCota["SSUB_DURACION_COTA_SUPERIOR"] = 24.0;
    QTest::newRow("cota de duración marcada y no disponible") << conCota << QVariantMap();
}

void tst_frmEditarSubconceptoSellos::idaYVuelta()
{
    // Opened, edited without a change and saved, the row keeps every value but the date of
    // the change.
    QFETCH(QVariantMap, guardada);
    QFETCH(QVariantMap, cambia);
    Escenario e;
    QVERIFY(e.preparar());
    QVERIFY(Insertar("SEL_TB_SUBCONCEPTOS", guardada));
    const qint32 id = guardada.value("SSUB_ID").toInt();
    // The expectation is the row as the database holds it, defaults included, with the expected
    // overrides laid over it.
    QVariantMap antes = Fila(id);
    for (auto it = cambia.cbegin(); it != cambia.cend(); ++it)
        antes[it.key()] = it.value();

    frmEditarSubconceptoSellos *editor = e.abrir(frmEditarSubconceptoSellos::Modificar, id);
    QCOMPARE(editor->windowTitle(), QStringLiteral("Modificar subconcepto de sellos"));
    // A stored subconcept opens read-only. "editar" then "aceptar" saves it with nothing typed.
    QVERIFY(!EnEdicion(editor));
    Accion(editor, "editar")->trigger();
    QVERIFY(!Caja(editor, "chkDur_cotaSup")->isEnabled());
    Aceptar(editor, e.dialogos);
    QCOMPARE(e.dialogos.textos(), QStringList {});
    QVERIFY(!EnEdicion(editor));

    const QVariantMap despues = Fila(id);
    for (auto it = antes.cbegin(); it != antes.cend(); ++it) {
        // The change date is checked on its own, against the test's date.
        if (it.key() == QLatin1String("SSUB_FULTMOD"))
            continue;
        const QVariant ahora = despues.value(it.key());
        // Nullness is compared on its own, so a null that comes back as a value, or the reverse,
        // fails even where the two texts agree.
        QVERIFY2(ahora.isNull() == it.value().isNull(),
            qPrintable(it.key() + ": " + it.value().toString() + " -> " + ahora.toString()));
        // Values are compared as text, so a column read back with another variant type but the
        // same text still matches.
        QVERIFY2(ahora.toString() == it.value().toString(),
            qPrintable(it.key() + ": " + it.value().toString() + " -> " + ahora.toString()));
    }
    QCOMPARE(despues.value("SSUB_FULTMOD").toString(), Hoy.toString(Qt::ISODate));
}

void tst_frmEditarSubconceptoSellos::cargaConValoresFaltantes()
{
    // Missing texts and amounts in a row written by another program do not stop the load.
    Escenario e;
    QVERIFY(e.preparar());
    // The minimal row, with the law, the concept and several amounts set to null, and three boxes
    // stored as -1.
    QVariantMap fila = Escueto();
    fila["SSUB_LEYVIGENCIA"] = Nulo;
    fila["SCON_ID"] = Nulo;
    fila["SSUB_EXENCION_PORC"] = Nulo;
    fila["SSUB_PAGOACUENTA_PORC"] = Nulo;
    fila["SSUB_CARGA_RAPIDA"] = -1;
    fila["SSUB_CARGA_RAPIDA_MONTO"] = Nulo;
    fila["SSUB_CUIT_EN_TRAMITE"] = -1;
    fila["SSUB_HIPOTECA"] = -1;
    QVERIFY(Insertar("SEL_TB_SUBCONCEPTOS", fila));

    frmEditarSubconceptoSellos *editor = e.abrir(frmEditarSubconceptoSellos::Modificar, 4183051);
    // Loading raises no message.
    QVERIFY(e.dialogos.mensajes.isEmpty());
    // A null law text loads as empty, and a null concept loads as no selection.
    QCOMPARE(Control<QLineEdit>(editor, "txtLeyVigencia")->text(), QString());
    QCOMPARE(Control<QComboBox>(editor, "cboConcepto")->currentIndex(), -1);
    // A stored -1 loads as ticked.
    QVERIFY(Caja(editor, "chkCUIT_EnTramite")->isChecked());
    QVERIFY(Caja(editor, "chkHipoteca")->isChecked());
    QVERIFY(Caja(editor, "chkCargaRapida")->isChecked());

    // Saving asks for what is missing instead of writing a broken row.
    Accion(editor, "editar")->trigger();
    // Saving shows only one message, and it reports the missing law.
    Accion(editor, "aceptar")->trigger();
    QCOMPARE(e.dialogos.textos(), QStringList { "Ingrese la Ley de vigencia del subconcepto" });
}

void tst_frmEditarSubconceptoSellos::mayusculas()
{
    // The description is kept in upper case; the law text upper-cases what is typed only.
    Escenario e;
    QVERIFY(e.preparar());
    frmEditarSubconceptoSellos *editor = e.abrir(frmEditarSubconceptoSellos::Nuevo);
    auto *descripcion = Control<QLineEdit>(editor, "txtDescripcion");
    QTest::keyClicks(descripcion, "mutuo");
    // A letter typed in the middle is upper-cased in place and the cursor ends after it. "mutuo"
    // with "x" at position 2 becomes "MUXTUO", with the cursor at 3.
    descripcion->setCursorPosition(2);
    QTest::keyClicks(descripcion, "x");
    QCOMPARE(descripcion->text(), QStringLiteral("MUXTUO"));
    QCOMPARE(descripcion->cursorPosition(), 3);

    auto *ley = Control<QLineEdit>(editor, "txtLeyVigencia");
    ley->clear();
    QTest::keyClicks(ley, "ley 4183 - art 5º - inc ");
    // insert() adds text without key events, so "a)" stays in lower case: only typed text is
    // upper-cased.
    ley->insert(QStringLiteral("a)"));
    QCOMPARE(ley->text(), QStringLiteral("LEY 4183 - ART 5º - INC a)"));
}

void tst_frmEditarSubconceptoSellos::casillaYNumero_data()
{
    QTest::addColumn<QStringList>("antes"); // boxes clicked first; "pasada": an enabling pass
    QTest::addColumn<QString>("caja");
    QTest::addColumn<QString>("numero");
    QTest::addColumn<bool>("vacia"); // unticking empties the number

    const QStringList base { "chkBaseImponible" };
    // The contract-value rows tick two boxes and then run the cancel-and-edit pass.
    const QStringList contractual { "chkBaseImponible", "chkRequiereValorContractual", "pasada" };
    // vacia is true here: unticking the box also empties its number.
    QTest::newRow("carga rápida") << QStringList {} << "chkCargaRapida"
                                  << "nroMontoCRapida" << true;
    QTest::newRow("sellado múltiple") << QStringList {} << "chkSelladoMultiple"
                                      << "nroMontoMaxSM" << true;
    QTest::newRow("importe mínimo") << QStringList {} << "chkImporteMinimo"
                                    << "nroImporteMinimo" << true;
    // The payment-on-account percentage keeps what was typed when its box is unticked.
    QTest::newRow("pago a cuenta") << QStringList {} << "chkPermitePagoACuenta"
                                   << "nroPagoACuentaPorc" << false;
    QTest::newRow("duración por defecto")
        << base + QStringList { "chkRequiereDuracion" } << "chkDuracionDefault"
        << "nroDuracionDefault" << true;
    QTest::newRow("cota de la duración")
        << base + QStringList { "chkRequiereDuracion" } << "chkDur_cotaSup"
        << "nroDur_CotaSup" << true;
    // The period also keeps its number.
    QTest::newRow("periodo") << contractual << "chkPeriodoBI"
                             << "nroPeriodoBI" << false;
    QTest::newRow("prórroga por defecto")
        << contractual + QStringList { "chkPermiteProrroga" } << "chkProrrogaDefault"
        << "nroProrrogaDefault" << true;
    QTest::newRow("cota de la prórroga")
        << contractual + QStringList { "chkPermiteProrroga" } << "chkPro_CotaSup"
        << "nroPro_CotaSup" << true;
    QTest::newRow("porcentaje del fondo")
        << contractual + QStringList { "chkFondoReparo" } << "chkFondoReparo_Porc"
        << "nroFondoReparo_PorcDef" << true;
}

void tst_frmEditarSubconceptoSellos::casillaYNumero()
{
    QFETCH(QStringList, antes);
    QFETCH(QString, caja);
    QFETCH(QString, numero);
    QFETCH(bool, vacia);

    Escenario e;
    QVERIFY(e.preparar());
    frmEditarSubconceptoSellos *editor = e.abrir(frmEditarSubconceptoSellos::Nuevo);
    for (const QString &paso : antes) {
        // cancelar followed by editar re-enters edit mode, which is the enabling pass the data
        // rows ask for.
        if (paso == QLatin1String("pasada")) {
            Accion(editor, "cancelar")->trigger();
            Accion(editor, "editar")->trigger();
        } else {
            Caja(editor, paso)->click();
        }
    }
    QCheckBox *opcion = Caja(editor, caja);
    auto *cifra = Control<ctlNumero>(editor, numero);
    // The box must be reachable after the steps. The failure message names it when it is not.
    QVERIFY2(opcion->isEnabled(), qPrintable(caja));
    QVERIFY(!opcion->isChecked());

    // Ticking enables the number and moves focus to it.
    opcion->click();
    QVERIFY(cifra->Enabled());
    QCOMPARE(editor->focusWidget(), cifra);
    // Cleared first, so "12" is the whole value.
    cifra->clear();
    QTest::keyClicks(cifra, "12");

    // Unticking disables the number again and, depending on vacia, empties it or keeps "12".
    opcion->click();
    QVERIFY(!cifra->Enabled());
    QCOMPARE(cifra->toString(), vacia ? QString() : QStringLiteral("12"));
    QVERIFY(e.dialogos.mensajes.isEmpty());
}

void tst_frmEditarSubconceptoSellos::exencion()
{
    Escenario e;
    QVERIFY(e.preparar());
    frmEditarSubconceptoSellos *editor = e.abrir(frmEditarSubconceptoSellos::Nuevo);
    auto *porcentaje = Control<ctlNumero>(editor, "nroExencionPorc");
    // Ticking the exemption sets 100, enables the percentage and focuses it. Unticking sets it
    // back to 0 and disables it.
    Caja(editor, "chkExención")->click();
    QCOMPARE(porcentaje->Value(), 100.0);
    QVERIFY(porcentaje->Enabled());
    QCOMPARE(editor->focusWidget(), porcentaje);
    Caja(editor, "chkExención")->click();
    QCOMPARE(porcentaje->Value(), 0.0);
    QVERIFY(!porcentaje->Enabled());
}

void tst_frmEditarSubconceptoSellos::rechazoPorTipo_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("caja");
    QTest::addColumn<bool>("rechazado");

    // By these rows, types 1, 2 and 10 keep the fiscal valuation, types 1 and 3 the contract
    // value, type 10 the judicial appraisal and type 4 the hectares. The other pairs listed may be
    // unticked.
    QTest::newRow("1 valuación fiscal") << 1 << "chkRequiereValFiscal" << true;
    QTest::newRow("2 valuación fiscal") << 2 << "chkRequiereValFiscal" << true;
    QTest::newRow("10 valuación fiscal") << 10 << "chkRequiereValFiscal" << true;
    QTest::newRow("3 valuación fiscal") << 3 << "chkRequiereValFiscal" << false;
    QTest::newRow("1 valor contractual") << 1 << "chkRequiereValorContractual" << true;
    QTest::newRow("3 valor contractual") << 3 << "chkRequiereValorContractual" << true;
    QTest::newRow("10 valor contractual") << 10 << "chkRequiereValorContractual" << false;
    QTest::newRow("10 tasación judicial") << 10 << "chkRequiereTasJudicial" << true;
    QTest::newRow("1 tasación judicial") << 1 << "chkRequiereTasJudicial" << false;
    QTest::newRow("4 hectáreas") << 4 << "chkHectareas" << true;
    QTest::newRow("1 hectáreas") << 1 << "chkHectareas" << false;
}

void tst_frmEditarSubconceptoSellos::rechazoPorTipo()
{
    QFETCH(int, tipo);
    QFETCH(QString, caja);
    QFETCH(bool, rechazado);

    Escenario e;
    QVERIFY(e.preparar());
    frmEditarSubconceptoSellos *editor = e.abrir(frmEditarSubconceptoSellos::Nuevo);
    Caja(editor, "chkBaseImponible")->click();
    // TCBI sets the type number and its text directly, without opening the picker.
    editor->TCBI(tipo, QStringLiteral("TIPO %1").arg(tipo));
    QCheckBox *opcion = Caja(editor, caja);
    // The type may already have ticked the box. Otherwise it is ticked here, so each case starts
    // from a ticked box.
    if (!opcion->isChecked())
        opcion->click();
    QVERIFY(opcion->isChecked());

    // The attempt to untick.
    opcion->click();

    // A box the type requires stays ticked, with one Information message. Otherwise it unticks
    // without a message.
    QCOMPARE(opcion->isChecked(), rechazado);
    QCOMPARE(e.dialogos.mensajes.size(), rechazado ? 1 : 0);
    if (rechazado)
        QCOMPARE(e.dialogos.ultimo().icono, QMessageBox::Information);
}

void tst_frmEditarSubconceptoSellos::tipoAnteriorNoDecide()
{
    // The taxable-base type of the subconcept shown before does not follow into a new one.
    Escenario e;
    QVERIFY(e.preparar());
    QVERIFY(Insertar("SEL_TB_SUBCONCEPTOS", Completo()));
    frmEditarSubconceptoSellos *editor = e.abrir(frmEditarSubconceptoSellos::Modificar, 4183050);
    // This stored type keeps the fiscal-valuation box ticked, as tipoDeBaseImponible shows for the
    // same type.
    QCOMPARE(Control<QLineEdit>(editor, "txtTipoCalculoBI")->text(),
        QStringLiteral("MAYOR ENTRE VALOR CONTRACTUAL Y VALUACION FISCAL"));
    Accion(editor, "salir")->trigger();
    // The first editor is destroyed before the new one opens.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    editor = e.abrir(frmEditarSubconceptoSellos::Nuevo);
    Caja(editor, "chkBaseImponible")->click();
    Caja(editor, "chkRequiereValFiscal")->click();
    QVERIFY(Caja(editor, "chkRequiereValFiscal")->isChecked());
    // Unticking goes through without a message, so the stored subconcept's type did not carry
    // over.
    Caja(editor, "chkRequiereValFiscal")->click();
    QVERIFY(!Caja(editor, "chkRequiereValFiscal")->isChecked());
    QVERIFY(e.dialogos.mensajes.isEmpty());
}

void tst_frmEditarSubconceptoSellos::listasHastaGuardar()
{
    // The range and role tabs wait for the subconcept's row, even after "cancelar".
    Escenario e;
    QVERIFY(e.preparar());
    frmEditarSubconceptoSellos *editor = e.abrir(frmEditarSubconceptoSellos::Nuevo);
    QVERIFY(!Control<QWidget>(editor, "fraRoles")->isEnabled());

    // Cancelling writes no row either, so the lists stay disabled.
    Accion(editor, "cancelar")->trigger();
    QVERIFY(!EnEdicion(editor));
    QVERIFY(!Control<QWidget>(editor, "fraRoles")->isEnabled());
    QVERIFY(!BotonDe(editor, "tlbRoles", "alta")->isEnabled());
    QVERIFY(!BotonDe(editor, "tlbAlicuotas", "alta")->isEnabled());

    Accion(editor, "editar")->trigger();
    QTest::keyClicks(Control<QLineEdit>(editor, "txtDescripcion"), "MUTUO");
    Control<QComboBox>(editor, "cboConcepto")->setCurrentIndex(1);
    ElegirTipo(editor, "VARIABLE");
    // After a save that raises no message, the lists and their "alta" actions are enabled.
    // "borrar" stays off while the rates list is empty.
    Aceptar(editor, e.dialogos);
    QVERIFY(e.dialogos.mensajes.isEmpty());
    QVERIFY(Control<QWidget>(editor, "fraRoles")->isEnabled());
    QVERIFY(BotonDe(editor, "tlbRoles", "alta")->isEnabled());
    QVERIFY(BotonDe(editor, "tlbAlicuotas", "alta")->isEnabled());
    QVERIFY(!BotonDe(editor, "tlbAlicuotas", "borrar")->isEnabled());
}

void tst_frmEditarSubconceptoSellos::borrarRangos()
{
    Escenario e;
    QVERIFY(e.preparar());
    QVERIFY(Insertar("SEL_TB_SUBCONCEPTOS", Completo()));
    for (const auto &[id, desde, hasta] :
        { std::tuple { 4183901, 0.0, 1000.0 }, std::tuple { 4183902, 1000.0, -1.0 } })
        QVERIFY(Insertar("SEL_TB_ALICUOTAS",
            { { "SSUB_ID", 4183050 }, { "SALI_ID", id }, { "SALI_DESDEVALOR", desde },
                { "SALI_HASTAVALOR", hasta }, { "SALI_ALICUOTA", 0.01 }, { "SALI_DIVISOR", 1000.0 },
                { "SALI_DIVIDENDO", 10.0 } }));

    frmEditarSubconceptoSellos *editor = e.abrir(frmEditarSubconceptoSellos::Modificar, 4183050);
    QCOMPARE(FilasGrilla(editor, "grillaAlicuotas"), 2);
    QAction *borrar = BotonDe(editor, "tlbAlicuotas", "borrar");
    QVERIFY(borrar->isEnabled());

    // No leaves both rows in place.
    e.dialogos.responder(QMessageBox::No);
    borrar->trigger();
    QCOMPARE(e.dialogos.ultimo().titulo, QStringLiteral("Borrar alicuota de sellos"));
    QCOMPARE(Contar("select count(*) from SEL_TB_ALICUOTAS where SSUB_ID=4183050"), 2);

    // Yes deletes the first range, 4183901, from both the table and the grid.
    e.dialogos.responder(QMessageBox::Yes);
    borrar->trigger();
    QCOMPARE(Contar("select count(*) from SEL_TB_ALICUOTAS where SALI_ID=4183901"), 0);
    QCOMPARE(FilasGrilla(editor, "grillaAlicuotas"), 1);

    // The last range goes too. With the list empty, only "alta" stays enabled.
    e.dialogos.responder(QMessageBox::Yes);
    borrar->trigger();
    QCOMPARE(FilasGrilla(editor, "grillaAlicuotas"), 0);
    QVERIFY(!borrar->isEnabled());
    QVERIFY(!BotonDe(editor, "tlbAlicuotas", "modificar")->isEnabled());
    QVERIFY(BotonDe(editor, "tlbAlicuotas", "alta")->isEnabled());
    // Three questions, one per trigger, answered No, Yes and Yes.
    QCOMPARE(e.dialogos.mensajes.size(), 3);
}

void tst_frmEditarSubconceptoSellos::borrarRol()
{
    Escenario e;
    QVERIFY(e.preparar());
    QVERIFY(Insertar("SEL_TB_SUBCONCEPTOS", Escueto()));
    // APODERADO does not take part in the tax (0), and PODERDANTE does (-1).
    for (const auto &[id, descripcion, participa] :
        { std::tuple { 4183901, "APODERADO", 0 }, std::tuple { 4183902, "PODERDANTE", -1 } })
        QVERIFY(Insertar("SEL_TB_ROLES",
            { { "SROL_ID", id }, { "SSUB_ID", 4183051 }, { "SROL_DESCRIPCION", descripcion },
                { "SROL_REQUERIDO", -1 }, { "SROL_PARTICIPA_IMPUESTO", participa },
                { "SROL_SM_CARGA_OBLIG", 0 }, { "SROL_PERMITE_CUIT_EN_TRAMITE", -1 } }));

    frmEditarSubconceptoSellos *editor = e.abrir(frmEditarSubconceptoSellos::Modificar, 4183051);
    auto *grilla = Control<QTableView>(editor, "grillaRoles");
    QTRY_COMPARE(grilla->model()->rowCount(), 2);
    // The role that takes part in the tax comes first, whatever its description.
    QCOMPARE(grilla->model()->index(0, 2).data().toString(), QStringLiteral("PODERDANTE"));
    // Column 11 shows -1 as "Si", and column 4 shows SROL_REQUERIDO -1 as "Siempre".
    QCOMPARE(grilla->model()->index(0, 11).data().toString(), QStringLiteral("Si"));
    QCOMPARE(grilla->model()->index(0, 4).data().toString(), QStringLiteral("Siempre"));

    // The delete acts on the first row, PODERDANTE, so 4183902 is the code removed.
    e.dialogos.responder(QMessageBox::Yes);
    BotonDe(editor, "tlbRoles", "borrar")->trigger();
    QCOMPARE(e.dialogos.ultimo().texto,
        QStringLiteral("¿Está seguro que desea borrar la parte seleccionada?"));
    QCOMPARE(e.dialogos.ultimo().titulo, QStringLiteral("Borrar parte"));
    QCOMPARE(grilla->model()->rowCount(), 1);
    QCOMPARE(Contar("select count(*) from SEL_TB_ROLES where SROL_ID=4183902"), 0);
}

void tst_frmEditarSubconceptoSellos::titulosLegibles()
{
    Escenario e;
    QVERIFY(e.preparar());
    QVERIFY(Insertar("SEL_TB_SUBCONCEPTOS", Completo()));
    frmEditarSubconceptoSellos *editor = e.abrir(frmEditarSubconceptoSellos::Modificar, 4183050);
    // Every heading of the three lists is read whole.
    for (const char *nombre : { "grillaAlicuotas", "grillaModulos", "grillaRoles" }) {
        auto *grilla = Control<QTableView>(editor, nombre);
        // The header's font sets the width each title needs.
        const QFontMetrics medida = grilla->horizontalHeader()->fontMetrics();
        for (int columna = 0; columna < grilla->model()->columnCount(); ++columna) {
            if (grilla->isColumnHidden(columna))
                continue;
            const QString titulo = grilla->model()->headerData(columna, Qt::Horizontal).toString();
            // The column must be strictly wider than the title's advance, so no title is cut.
            QVERIFY2(grilla->columnWidth(columna) > medida.horizontalAdvance(titulo),
                qPrintable(QStringLiteral("%1: %2").arg(nombre, titulo)));
        }
    }
}

void tst_frmEditarSubconceptoSellos::cambioDeTipo_data()
{
    QTest::addColumn<QString>("elegido");
    QTest::addColumn<bool>("rechazado");
    QTest::addColumn<int>("guardado"); // STIC_ID stored afterwards

    // VARIABLE is refused while a module range exists, and the type stays FIJO, which is stored as
    // 2.
    QTest::newRow("a VARIABLE con rangos de módulos") << "VARIABLE" << true << 2;
    // Fixed types 3 and 4 are accepted with the range still in place.
    QTest::newRow("a FIJO PROPORCIONAL") << "FIJO PROPORCIONAL" << false << 3;
    QTest::newRow("a FIJO ESCALA") << "FIJO ESCALA" << false << 4;
}

void tst_frmEditarSubconceptoSellos::cambioDeTipo()
{
    QFETCH(QString, elegido);
    QFETCH(bool, rechazado);
    QFETCH(int, guardado);

    Escenario e;
    QVERIFY(e.preparar());
    QVERIFY(Insertar("SEL_TB_SUBCONCEPTOS", Escueto()));
    // One open module range, [0, open), which is why VARIABLE is refused.
    QVERIFY(Insertar("SEL_TB_MODULOS",
        { { "SSUB_ID", 4183051 }, { "SMOD_ID", 4183901 }, { "SMOD_DESDEVALOR", 0.0 },
            { "SMOD_HASTAVALOR", -1.0 }, { "SMOD_MODULOS", 2.0 } }));
    frmEditarSubconceptoSellos *editor = e.abrir(frmEditarSubconceptoSellos::Modificar, 4183051);
    auto *tabs = Control<QTabWidget>(editor, "SSTab1");
    // For a FIJO subconcept, tab 2 is the modules tab.
    QCOMPARE(tabs->tabText(2), QStringLiteral("Módulos"));
    QCOMPARE(FilasGrilla(editor, "grillaModulos"), 1);

    Accion(editor, "editar")->trigger();
    ElegirTipo(editor, elegido);
    auto *combo = Control<ctlCombo>(editor, "ctlTipoCalculo");
    if (rechazado) {
        QCOMPARE(e.dialogos.textos(),
            QStringList {
                "No puede cambiar el tipo de calculo a VARIABLE ya que tiene rangos con "
                "impusto fijo. Para cambiar el tipo de cálculo elimine primero los rangos "
                "con impuesto fijo." });
        QCOMPARE(e.dialogos.ultimo().icono, QMessageBox::Warning);
        // The combo goes back to FIJO after the refusal.
        QCOMPARE(combo->Value(), QStringLiteral("FIJO"));
    } else {
        QVERIFY(e.dialogos.mensajes.isEmpty());
        QCOMPARE(combo->Value(), elegido);
    }
    // Whatever the outcome, the tab stays on modules, with the modules frame shown and the rates
    // frame hidden.
    QCOMPARE(tabs->tabText(2), QStringLiteral("Módulos"));
    QVERIFY(!Control<QWidget>(editor, "fraModulos")->isHidden());
    QVERIFY(Control<QWidget>(editor, "fraAlicuotas")->isHidden());

    // Clears the messages so those of the save are judged on their own.
    e.dialogos.limpiar();
    Aceptar(editor, e.dialogos);
    QCOMPARE(Fila(4183051).value("STIC_ID").toInt(), guardado);
}

void tst_frmEditarSubconceptoSellos::cierreYLlamador()
{
    Escenario e;
    QVERIFY(e.preparar());
    QVERIFY(Insertar("SEL_TB_SUBCONCEPTOS", Escueto()));
    frmEditarSubconceptoSellos *editor = e.abrir(frmEditarSubconceptoSellos::Modificar, 4183051);
    // The caller is disabled while the editor is open.
    QVERIFY(!e.llamador->isEnabled());

    // The frame offers no close box: the window is left through "salir".
    auto *marco = qobject_cast<QMdiSubWindow *>(editor->parentWidget());
    QVERIFY(marco);
    // WindowCloseButtonHint is absent from the frame's flags.
    QVERIFY(!(marco->windowFlags() & Qt::WindowCloseButtonHint));

    Accion(editor, "salir")->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!Ventanas::Abierta<frmEditarSubconceptoSellos>());
    // Closing through "salir" enables the caller again.
    QVERIFY(e.llamador->isEnabled());
}

void tst_frmEditarSubconceptoSellos::abiertoDesdeElCatalogo()
{
    // The program's main window registers the editor with the catalogue browser: Alt+N and
    // Alt+M open it for a new subconcept and for the chosen one.
    InstalacionPrueba inst;
    // Builds the program's setup by hand instead of through Escenario: the connection, the
    // parameters, the scripted dialogs and the real main window.
    QVERIFY(inst.conectar());
    CargarParametros();
    DialogosGuionados dialogos;
    MDIPrincipal principal;
    principal.show();
    // Waits for activation so the key clicks reach the browser's grid.
    QVERIFY(QTest::qWaitForWindowActive(&principal));

    frmSubconceptos *navegador = Ventanas::Instancia<frmSubconceptos>();
    // The main window is the browser's caller.
    navegador->setLlamador(&principal);
    Ventanas::Mostrar(navegador);
    auto *grilla = Control<QTableView>(navegador, "grilla");
    // Rows must be loaded before one can be chosen.
    QTRY_VERIFY(grilla->model()->rowCount() > 0);

    QTest::keyClick(grilla, Qt::Key_N, Qt::AltModifier);
    frmEditarSubconceptoSellos *editor = Ventanas::Abierta<frmEditarSubconceptoSellos>();
    QVERIFY(editor);
    QCOMPARE(editor->windowTitle(), QStringLiteral("Nuevo subconcepto de sellos"));
    QTRY_VERIFY(!navegador->isEnabled());
    // Cancels first, because "salir" is disabled while a new subconcept is being edited.
    Accion(editor, "cancelar")->trigger();
    Accion(editor, "salir")->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Leaving the editor enables the browser again.
    QVERIFY(navegador->isEnabled());

    grilla->setCurrentIndex(grilla->model()->index(0, 0));
    // Column 8 holds the subconcept's code, the one Alt+M must open.
    const qint32 elegido = grilla->model()->index(0, 8).data().toInt();
    QTest::keyClick(grilla, Qt::Key_M, Qt::AltModifier);
    editor = Ventanas::Abierta<frmEditarSubconceptoSellos>();
    QVERIFY(editor);
    QCOMPARE(editor->windowTitle(), QStringLiteral("Modificar subconcepto de sellos"));
    QCOMPARE(editor->Codigo(), elegido);
    Accion(editor, "salir")->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(dialogos.mensajes.isEmpty());
}

void tst_frmEditarSubconceptoSellos::rangoDeUnTipoSinListaPropia()
{
    // A new subconcept of a fixed type the window has no list of its own for ("FIJO ESCALA"):
    // both lists stay on the tab, and a module range added through its list shows there at
    // once, so it is not typed again into an overlap message.
    Escenario e;
    QVERIFY(e.preparar());
    frmEditarSubconceptoSellos *editor = e.abrir(frmEditarSubconceptoSellos::Nuevo);
    QTest::keyClicks(Control<QLineEdit>(editor, "txtDescripcion"), "PERMUTA");
    Control<QComboBox>(editor, "cboConcepto")->setCurrentIndex(1);
    ElegirTipo(editor, "FIJO ESCALA");
    // The save gives the subconcept its row, which the range lists need.
    Aceptar(editor, e.dialogos);
    QCOMPARE(e.dialogos.textos(), QStringList {});
    QVERIFY(!Control<QWidget>(editor, "fraModulos")->isHidden());
    QVERIFY(!Control<QWidget>(editor, "fraAlicuotas")->isHidden());

    // Tab 2 holds the lists.
    Control<QTabWidget>(editor, "SSTab1")->setCurrentIndex(2);
    BotonDe(editor, "tlbModulos", "alta")->trigger();
    QWidget *rango = Ventanas::Abierta<frmEditarModulo>();
    QVERIFY(rango);
    auto *desde = Control<QLineEdit>(rango, "nroDesde");
    // selectAll makes the typed "0" replace the field's text.
    desde->selectAll();
    QTest::keyClicks(desde, "0");
    auto *modulos = Control<QLineEdit>(rango, "nroModulos");
    modulos->setFocus();
    modulos->selectAll();
    QTest::keyClicks(modulos, "3");
    // Return accepts the range.
    QTest::keyClick(modulos, Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!Ventanas::Abierta<frmEditarModulo>());
    QCOMPARE(e.dialogos.textos(), QStringList {});

    // The new range is listed at once, and with a row in the list both modify and delete are
    // enabled.
    QTRY_COMPARE(FilasGrilla(editor, "grillaModulos"), 1);
    QVERIFY(BotonDe(editor, "tlbModulos", "modificar")->isEnabled());
    QVERIFY(BotonDe(editor, "tlbModulos", "borrar")->isEnabled());
    // The rates list stays empty.
    QCOMPARE(FilasGrilla(editor, "grillaAlicuotas"), 0);
}

void tst_frmEditarSubconceptoSellos::subconceptoBorradoAlGuardar()
{
    // Another program deletes the subconcept while it is being changed: saving says so and
    // keeps the window in edit mode with what was typed.
    Escenario e;
    QVERIFY(e.preparar());
    QVERIFY(Insertar("SEL_TB_SUBCONCEPTOS", Escueto()));
    frmEditarSubconceptoSellos *editor = e.abrir(frmEditarSubconceptoSellos::Modificar, 4183051);
    Accion(editor, "editar")->trigger();
    auto *descripcion = Control<QLineEdit>(editor, "txtDescripcion");
    descripcion->setFocus();
    descripcion->end(false);
    QTest::keyClicks(descripcion, " Y SUSTITUCION");
    // The row is deleted between "editar" and the save.
    QVERIFY(InstalacionPrueba::ejecutar(
        "delete from SEL_TB_SUBCONCEPTOS where SSUB_ID=?", { 4183051 }));

    Aceptar(editor, e.dialogos);
    QCOMPARE(e.dialogos.textos(),
        QStringList { "No se pudo guardar el subconcepto: ya no existe en el catálogo. Otro "
                      "usuario o programa lo borró mientras se editaba." });
    QCOMPARE(e.dialogos.ultimo().titulo, QStringLiteral("Modificar subconcepto de sellos"));
    QCOMPARE(e.dialogos.ultimo().icono, QMessageBox::Warning);
    // The window stays in edit mode, "salir" stays disabled and the typed text is kept: Escueto's
    // "PODER ESPECIAL" plus " Y SUSTITUCION".
    QVERIFY(EnEdicion(editor));
    QVERIFY(!Accion(editor, "salir")->isEnabled());
    QCOMPARE(descripcion->text(), QStringLiteral("PODER ESPECIAL Y SUSTITUCION"));
    // The failed save does not insert the row again.
    QCOMPARE(Contar("select count(*) from SEL_TB_SUBCONCEPTOS where SSUB_ID=4183051"), 0);
}

void tst_frmEditarSubconceptoSellos::textosDeLasAlicuotas_data()
{
    QTest::addColumn<double>("desde");
    QTest::addColumn<double>("hasta");
    QTest::addColumn<double>("dividendo");
    QTest::addColumn<double>("divisor");
    QTest::addColumn<double>("alicuota");
    // Desde, Hasta, Alicuota, Expresión: with a decimal comma, then with a decimal point.
    QTest::addColumn<QStringList>("coma");
    QTest::addColumn<QStringList>("punto");

    // 12.5 / 1000 = 0.0125. The rate is shown without trailing zeros, the bounds always with two
    // decimals, and the expression with thousands grouped.
    QTest::newRow("millones con centavos")
        << 1500000.0 << 2000000.5 << 12.5 << 1000.0 << 0.0125
        << QStringList { "1.500.000,00", "2.000.000,50", "0,0125", "12,5 / 1.000" }
        << QStringList { "1,500,000.00", "2,000,000.50", "0.0125", "12.5 / 1,000" };
    // A hasta of -1 is shown as "Sin límite".
    QTest::newRow("sin tope") << 0.0 << -1.0 << 10.0 << 1000.0 << 0.01
                              << QStringList { "0,00", "Sin límite", "0,01", "10 / 1.000" }
                              << QStringList { "0.00", "Sin límite", "0.01", "10 / 1,000" };
    // 125000 / 10000000 = 0.0125 again, with the eight-digit divisor grouped in full.
    QTest::newRow("divisor de ocho cifras")
        << 999.99 << 100000000.0 << 125000.0 << 10000000.0 << 0.0125
        << QStringList { "999,99", "100.000.000,00", "0,0125", "125.000 / 10.000.000" }
        << QStringList { "999.99", "100,000,000.00", "0.0125", "125,000 / 10,000,000" };
    // The rate column shows the stored 1 as a whole number, while the expression shows the stored
    // 0 / 0, so neither is worked out from the other.
    QTest::newRow("alicuota entera")
        << 0.0 << 1.0 << 0.0 << 0.0 << 1.0 << QStringList { "0,00", "1,00", "1", "0 / 0" }
        << QStringList { "0.00", "1.00", "1", "0 / 0" };
}

void tst_frmEditarSubconceptoSellos::textosDeLasAlicuotas()
{
    QFETCH(double, desde);
    QFETCH(double, hasta);
    QFETCH(double, dividendo);
    QFETCH(double, divisor);
    QFETCH(double, alicuota);
    QFETCH(QStringList, coma);
    QFETCH(QStringList, punto);

    Escenario e;
    QVERIFY(e.preparar());
    QVERIFY(Insertar("SEL_TB_SUBCONCEPTOS", Completo()));
    QVERIFY(Insertar("SEL_TB_ALICUOTAS",
        { { "SSUB_ID", 4183050 }, { "SALI_ID", 4183901 }, { "SALI_DESDEVALOR", desde },
            { "SALI_HASTAVALOR", hasta }, { "SALI_ALICUOTA", alicuota },
            { "SALI_DIVISOR", divisor }, { "SALI_DIVIDENDO", dividendo } }));
    frmEditarSubconceptoSellos *editor = e.abrir(frmEditarSubconceptoSellos::Modificar, 4183050);
    QCOMPARE(FilasGrilla(editor, "grillaAlicuotas"), 1);
    const QStringList mostrado { Celda(editor, "grillaAlicuotas", 0, 2),
        Celda(editor, "grillaAlicuotas", 0, 4), Celda(editor, "grillaAlicuotas", 0, 5),
        Celda(editor, "grillaAlicuotas", 0, 8) };
    // Which expected list applies follows the system locale.
    QCOMPARE(mostrado, ComaDecimal() ? coma : punto);

    // The range handed to the rate editor keeps the stored numbers, not the texts.
    BotonDe(editor, "tlbAlicuotas", "modificar")->trigger();
    QWidget *rango = Ventanas::Abierta<frmEditarAlicuota>();
    QVERIFY(rango);
    // The editor gets the stored doubles, so 999.99 arrives as 999.99 and is not parsed back from
    // "999,99".
    QCOMPARE(Control<ctlNumero>(rango, "nroDesde")->Value(), desde);
    QCOMPARE(Control<ctlNumero>(rango, "nroDivisor")->Value(), divisor);
    Ventanas::Cerrar(rango);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void tst_frmEditarSubconceptoSellos::textosDeLosModulos_data()
{
    QTest::addColumn<double>("desde");
    QTest::addColumn<double>("hasta");
    QTest::addColumn<double>("modulos");
    // Desde, Hasta, Monto Impuesto: with a decimal comma, then with a decimal point.
    QTest::addColumn<QStringList>("coma");
    QTest::addColumn<QStringList>("punto");

    // Modules are shown with only the decimals they have, followed by the word módulos: 1.5
    // becomes "1,5 módulos" or "1.5 módulos".
    QTest::newRow("millones con centavos")
        << 1000000.5 << 2500000.0 << 1.5
        << QStringList { "1.000.000,50", "2.500.000,00", "1,5 módulos" }
        << QStringList { "1,000,000.50", "2,500,000.00", "1.5 módulos" };
    QTest::newRow("sin tope") << 0.0 << -1.0 << 20.0
                              << QStringList { "0,00", "Sin límite", "20 módulos" }
                              << QStringList { "0.00", "Sin límite", "20 módulos" };
    // 1250.25 modules also gets thousands grouping.
    QTest::newRow("muchos modulos")
        << 10.25 << 99.75 << 1250.25 << QStringList { "10,25", "99,75", "1.250,25 módulos" }
        << QStringList { "10.25", "99.75", "1,250.25 módulos" };
}

void tst_frmEditarSubconceptoSellos::textosDeLosModulos()
{
    QFETCH(double, desde);
    QFETCH(double, hasta);
    QFETCH(double, modulos);
    QFETCH(QStringList, coma);
    QFETCH(QStringList, punto);

    Escenario e;
    QVERIFY(e.preparar());
    QVERIFY(Insertar("SEL_TB_SUBCONCEPTOS", Escueto()));
    QVERIFY(Insertar("SEL_TB_MODULOS",
        { { "SSUB_ID", 4183051 }, { "SMOD_ID", 4183901 }, { "SMOD_DESDEVALOR", desde },
            { "SMOD_HASTAVALOR", hasta }, { "SMOD_MODULOS", modulos } }));
    frmEditarSubconceptoSellos *editor = e.abrir(frmEditarSubconceptoSellos::Modificar, 4183051);
    QCOMPARE(FilasGrilla(editor, "grillaModulos"), 1);
    const QStringList mostrado { Celda(editor, "grillaModulos", 0, 3),
        Celda(editor, "grillaModulos", 0, 5), Celda(editor, "grillaModulos", 0, 7) };
    QCOMPARE(mostrado, ComaDecimal() ? coma : punto);

    BotonDe(editor, "tlbModulos", "modificar")->trigger();
    QWidget *rango = Ventanas::Abierta<frmEditarModulo>();
    QVERIFY(rango);
    // nroModulos receives the stored number, not the grid's text.
    QCOMPARE(Control<ctlNumero>(rango, "nroModulos")->Value(), modulos);
    Ventanas::Cerrar(rango);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void tst_frmEditarSubconceptoSellos::rolesEnOrdenCastellano()
{
    // "Ñ" comes after "N" and an accented initial goes with its letter, in each group.
    Escenario e;
    QVERIFY(e.preparar());
    QVERIFY(Insertar("SEL_TB_SUBCONCEPTOS", Escueto()));
    // Stored in this shuffled order, so the grid's order comes from its own sort.
    const QStringList descripciones { "ÚNICO HEREDERO", "OTORGANTE", "ÑANDÚ S.A.", "ÁRBITRO",
        "NUDO PROPIETARIO", "ACREEDOR", "USUFRUCTUARIO", "ZAPATA" };
    qint32 id = 4183900;
    // Codes run from 4183901 upward, and every role stores participa 0, so all of them fall in one
    // group.
    for (const QString &descripcion : descripciones)
        QVERIFY(Insertar("SEL_TB_ROLES",
            { { "SROL_ID", ++id }, { "SSUB_ID", 4183051 }, { "SROL_DESCRIPCION", descripcion },
                { "SROL_REQUERIDO", -1 }, { "SROL_PARTICIPA_IMPUESTO", 0 },
                { "SROL_SM_CARGA_OBLIG", 0 }, { "SROL_PERMITE_CUIT_EN_TRAMITE", 0 } }));
    frmEditarSubconceptoSellos *editor = e.abrir(frmEditarSubconceptoSellos::Modificar, 4183051);
    QTRY_COMPARE(FilasGrilla(editor, "grillaRoles"), int(descripciones.size()));
    QStringList orden;
    for (int fila = 0; fila < descripciones.size(); ++fila)
        orden << Celda(editor, "grillaRoles", fila, 2);
    // ÁRBITRO follows ACREEDOR, ÑANDÚ falls between NUDO and OTORGANTE, and ÚNICO comes before
    // USUFRUCTUARIO because N precedes S.
    QCOMPARE(orden,
        (QStringList { "ACREEDOR", "ÁRBITRO", "NUDO PROPIETARIO", "ÑANDÚ S.A.", "OTORGANTE",
            "ÚNICO HEREDERO", "USUFRUCTUARIO", "ZAPATA" }));
}

QTEST_MAIN(tst_frmEditarSubconceptoSellos)
#include "tst_frmEditarSubconceptoSellos.moc"
