// The declaration editor: a new declaration's number and due date, saving and changing a
// header, the state "SIN MOVIMIENTOS", the deed rows and their deletion, and the
// rectification copy.

#include "NumeroDJ.h"
#include "ProgramaDJ.h"
#include "Reloj.h"
#include "ctlNumero.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableWidget>

using namespace DeclaracionPrueba;

namespace {

// Drives the declaration editor frmDJ_editar through ProgramaDJ, working its widgets by object
// name and its toolbar actions, then checking the widgets, the dialog messages that ProgramaDJ
// records and the rows left in the database. init pins today to 5 August 2008 through Reloj, so a
// new declaration takes period 08/2008 and predictable due dates, and cleanup undoes that and the
// detail-opener hook before the next case. Rectification cases start from the search list
// frmDJ_buscar and pick up the editor it opens with Ventanas::Abierta after processing events.
// Original is the stored declaration number most cases insert and reopen.
const QString Original = QStringLiteral("20123456786080700");

// Selects by the visible agent name given to InsertarAgente, not by index, so a renamed agent
// changes which entry findText returns.
void ElegirAgente(frmDJ_editar *editor, const QString &titular)
{
    auto *agentes = Control<QComboBox>(editor, "cboUXA");
    Elegir(agentes, agentes->findText(titular));
}

// Focusing and selecting all first makes the first key replace the current year instead of
// appending to it; keys go one at a time, so the editor sees each partial year ("2", "20", "200",
// then "2008").
void EscribirAnio(frmDJ_editar *editor, const QString &anio)
{
    auto *caja = Control<QLineEdit>(editor, "txtAnio");
    caja->setFocus();
    caja->selectAll();
    QTest::keyClicks(caja, anio);
}

// The named child must be a QLineEdit; the result is its raw text, untrimmed.
QString Texto(QWidget *ventana, const char *nombre)
{
    return Control<QLineEdit>(ventana, nombre)->text();
}

// Editing mode is told from the toolbar alone: true only when "aceptar" is enabled and "editar" is
// not at the same time.
bool Editando(frmDJ_editar *editor)
{
    return AccionDe(editor, "tlbDJ", "aceptar")->isEnabled()
        && !AccionDe(editor, "tlbDJ", "editar")->isEnabled();
}

// Reads every column, hidden column 0 included; each cell of the row must hold an item, since
// item() is dereferenced directly.
QStringList Fila(QTableWidget *grilla, int fila)
{
    QStringList celdas;
    for (int c = 0; c < grilla->columnCount(); ++c)
        celdas << grilla->item(fila, c)->text();
    return celdas;
}

} // namespace

// Each private slot is a Qt Test case run in declaration order; a slot ending in _data supplies
// the rows for the case of the same name, which then runs once per row, and init and cleanup wrap
// every run.
class tst_frmDJ_editar : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void nuevaConAgente();
    void periodoAnteriorA2006();
    void vencimientoPropuesto_data();
    void vencimientoPropuesto();
    void cambiarFechaVencimiento();
    void guardarNueva();
    void guardarNuevaRepetida();
    void validacion_data();
    void validacion();
    void numeroIncompletoNoSeGuarda_data();
    void numeroIncompletoNoSeGuarda();
    void modificarGuardada();
    void cancelarVuelveALoGuardado();
    void cancelarNuevaSinBoletas();
    void numeroAntiguoConCeros();
    void sinMovimientosBorraEscrituras();
    void sinMovimientosFallaNoGuardaNada();
    void grillaDeRenglones();
    void borrarRenglonBajaElTotal_data();
    void borrarRenglonBajaElTotal();
    void abridorDelDetalle();
    void rectificacion();
    void rectificacionUndecima();
    void rectificacionFallidaNoDejaNada();
    void rectificacionSinSiguiente();
};

void tst_frmDJ_editar::init()
{
    // With today at 2008-08-05 a new declaration's number ends "080800": year 08, month 08,
    // sequence 00.
    Reloj::FijarHoy(QDate(2008, 8, 5));
}

void tst_frmDJ_editar::cleanup()
{
    // An invalid QDate undoes the pinned day; the opener is cleared because the one set in
    // abridorDelDetalle captures a local list by reference, which is gone once that case returns.
    Reloj::FijarHoy(QDate());
    frmDJ_editar::FijarAbridorDetalle({});
}

void tst_frmDJ_editar::nuevaConAgente()
{
    ProgramaDJ programa;
    InsertarAgente(7, QStringLiteral("ESCRIBANIA ACOSTA"));
    // A new declaration opens straight in editing mode on the first tab; tab 1 stays disabled
    // because nothing is stored yet.
    frmDJ_editar *editor = programa.abrirNueva();
    QVERIFY(editor);
    QVERIFY(Editando(editor));
    QCOMPARE(Control<QTabWidget>(editor, "SSTab1")->currentIndex(), 0);
    QVERIFY(!Control<QTabWidget>(editor, "SSTab1")->isTabEnabled(1));
    // Without an agent the number has only its period and sequence.
    QCOMPARE(Texto(editor, "txtNroDJ"), QStringLiteral("080800"));

    // Choosing the agent fills number, CUIT, address and first adscripto from the registry, and
    // the CUIT becomes the number's prefix.
    ElegirAgente(editor, QStringLiteral("ESCRIBANIA ACOSTA"));
    QCOMPARE(Texto(editor, "txtUXA_nro"), QStringLiteral("7"));
    QCOMPARE(Texto(editor, "txtCUIT"), CuitAgente);
    QCOMPARE(Texto(editor, "txtDomicilio"), QStringLiteral("SAN MARTIN 10"));
    QCOMPARE(Texto(editor, "txtAdscripto1_nombre"), QStringLiteral("PEREZ"));
    QVERIFY(!Texto(editor, "txtLocalidad").isEmpty());
    QCOMPARE(Texto(editor, "txtNroDJ"), CuitAgente + QStringLiteral("080800"));

    auto *rectificativa = Control<QComboBox>(editor, "cboRectificativa");
    // The rectification combo sets the last two digits: choosing "2" turns "...080800" into
    // "...080802".
    Elegir(rectificativa, rectificativa->findText(QStringLiteral("2")));
    QCOMPARE(Texto(editor, "txtNroDJ"), CuitAgente + QStringLiteral("080802"));

    // An agent number not in the registry empties the agent's data.
    auto *nro = Control<QLineEdit>(editor, "txtUXA_nro");
    // "99" is typed over the agent number; with no such agent the combo drops to index -1 and the
    // CUIT empties, without raising any message.
    nro->setFocus();
    nro->selectAll();
    QTest::keyClicks(nro, "99");
    QCOMPARE(Control<QComboBox>(editor, "cboUXA")->currentIndex(), -1);
    QVERIFY(Texto(editor, "txtCUIT").isEmpty());
    QVERIFY(programa.dialogos.mensajes.isEmpty());
}

void tst_frmDJ_editar::periodoAnteriorA2006()
{
    // Today is 2006-03-10, so the proposed period is 03/2006; the editor refuses it with
    // NumeroDJ::MensajePeriodo, leaves the number empty and does not enter editing mode.
    Reloj::FijarHoy(QDate(2006, 3, 10));
    ProgramaDJ programa;
    frmDJ_editar *editor = programa.abrirNueva();
    QCOMPARE(programa.dialogos.textos(), QStringList { NumeroDJ::MensajePeriodo });
    QCOMPARE(programa.dialogos.ultimo().titulo, QStringLiteral("TAVON_UXA"));
    QVERIFY(Texto(editor, "txtNroDJ").isEmpty());
    QVERIFY(!Editando(editor));

    // Typed digit by digit, every shorter year is refused as it is typed.
    editor->findChild<QWidget *>("fraGeneral")->setEnabled(true);
    // Clears the opening message so only the messages raised while the year is typed are counted.
    programa.dialogos.limpiar();
    EscribirAnio(editor, "2008");
    // Three messages for four keys: "2", "20" and "200" are refused, "2008" is accepted; the month
    // stays 03 from the pinned day, giving "080300".
    QCOMPARE(programa.dialogos.mensajes.size(), 3);
    QCOMPARE(Texto(editor, "txtNroDJ"), QStringLiteral("080300"));
}

void tst_frmDJ_editar::vencimientoPropuesto_data()
{
    QTest::addColumn<QString>("anio");
    QTest::addColumn<int>("mes");
    QTest::addColumn<QDate>("vence");
    QTest::newRow("12/2008") << "2008" << 12 << QDate(2009, 1, 15);
    QTest::newRow("1/2009") << "2009" << 1 << QDate(2009, 2, 16);
    QTest::newRow("10/2008") << "2008" << 10 << QDate(2008, 11, 17);
}

void tst_frmDJ_editar::vencimientoPropuesto()
{
    QFETCH(QString, anio);
    QFETCH(int, mes);
    QFETCH(QDate, vence);
    ProgramaDJ programa;
    frmDJ_editar *editor = programa.abrirNueva();
    EscribirAnio(editor, anio);
    // The month combo is zero-based, so index mes - 1 picks month mes.
    Elegir(Control<QComboBox>(editor, "cboMes"), mes - 1);
    auto *fecha = Control<QDateEdit>(editor, "dtpBOL_venc");
    QCOMPARE(fecha->date(), vence);
    // Only later dates can be chosen.
    QCOMPARE(fecha->minimumDate(), vence);
    // A day before the minimum is not taken: the control keeps vence.
    fecha->setDate(vence.addDays(-1));
    QCOMPARE(fecha->date(), vence);
}

void tst_frmDJ_editar::cambiarFechaVencimiento()
{
    ProgramaDJ programa;
    frmDJ_editar *editor = programa.abrirNueva();
    auto *fecha = Control<QDateEdit>(editor, "dtpBOL_venc");
    auto *cambiar = Control<QCheckBox>(editor, "chkCambiarFechaVenc");
    // The due date stays locked until chkCambiarFechaVenc is clicked.
    QVERIFY(!fecha->isEnabled());
    cambiar->click();
    QVERIFY(fecha->isEnabled());
    fecha->setDate(QDate(2008, 9, 30));
    // Index 9 is October, so the number becomes "081000", yet the date set by hand survives
    // instead of being replaced by the proposal for 10/2008.
    Elegir(Control<QComboBox>(editor, "cboMes"), 9);
    QCOMPARE(Texto(editor, "txtNroDJ"), QStringLiteral("081000"));
    QCOMPARE(fecha->date(), QDate(2008, 9, 30));
}

void tst_frmDJ_editar::guardarNueva()
{
    ProgramaDJ programa;
    InsertarAgente(7, QStringLiteral("ESCRIBANIA ACOSTA"));
    frmDJ_editar *editor = programa.abrirNueva();
    ElegirAgente(editor, QStringLiteral("ESCRIBANIA ACOSTA"));
    // Padding is trimmed on save and the apostrophe is stored as typed (checked at
    // SEDJ_OBSERVACIONES).
    Control<QLineEdit>(editor, "txtObs")->setText(QStringLiteral("  D'ALESSANDRO  "));
    // Saving a new header needs no confirmation: no message is expected at the end.
    AccionDe(editor, "tlbDJ", "aceptar")->trigger();

    const QString nro = CuitAgente + QStringLiteral("080800");
    const QSqlRecord fila = Fila("select * from SEL_TB_UXA_CABDJ where SEDJ_NRO=?", { nro });
    QVERIFY(!fila.isEmpty());
    QCOMPARE(fila.value("SEDJ_ANIO").toInt(), 2008);
    QCOMPARE(fila.value("SEDJ_MES").toInt(), 8);
    QCOMPARE(fila.value("SEDJ_SECUENCIA").toInt(), 0);
    QCOMPARE(fila.value("SEDJ_ESTADO").toInt(), 0);
    QCOMPARE(fila.value("SEDJ_OBSERVACIONES").toString(), QStringLiteral("D'ALESSANDRO"));
    QCOMPARE(fila.value("SUXA_NRO").toInt(), 7);
    QCOMPARE(fila.value("SEDJ_TITULAR_NOMBRE").toString(), QStringLiteral("ESCRIBANIA ACOSTA"));
    QCOMPARE(fila.value("SEDJ_TITULAR_CUIT").toLongLong(), CuitAgente.toLongLong());
    QCOMPARE(fila.value("SEDJ_ADSCRIPTO1_CUIT").toLongLong(), 20111111112LL);
    QVERIFY(fila.value("SEDJ_TELEFONO").isNull());
    QVERIFY(!fila.value("GLOC_ID").isNull());
    // For 08/2008 the proposed due date is 15 Sep 2008, a Monday, so no shift.
    QCOMPARE(fila.value("SEDJ_FVENCIMIENTO").toString(), QStringLiteral("2008-09-15"));
    // With no resolution entered the stored value is zero in the four-digit number / two-digit
    // year form; compare "0012/08" in modificarGuardada.
    QCOMPARE(fila.value("SEDJ_ACRED_RESOLUCION").toString(), QStringLiteral("0000/00"));

    // Saved, it is a stored declaration: viewing, its number fixed, its deeds at hand.
    QVERIFY(!Editando(editor));
    QVERIFY(Control<QTabWidget>(editor, "SSTab1")->isTabEnabled(1));
    QVERIFY(Control<QLabel>(editor, "lblAviso")->isVisibleTo(editor));
    // Editing a stored declaration keeps year, agent and rectification disabled, since those parts
    // make up its number.
    AccionDe(editor, "tlbDJ", "editar")->trigger();
    QVERIFY(!Control<QLineEdit>(editor, "txtAnio")->isEnabled());
    QVERIFY(!Control<QComboBox>(editor, "cboUXA")->isEnabled());
    QVERIFY(!Control<QComboBox>(editor, "cboRectificativa")->isEnabled());
    QVERIFY(programa.dialogos.mensajes.isEmpty());
}

void tst_frmDJ_editar::guardarNuevaRepetida()
{
    ProgramaDJ programa;
    InsertarAgente(7, QStringLiteral("ESCRIBANIA ACOSTA"));
    // A header with the very number the editor will build already exists, so saving must be
    // refused.
    InsertarCabecera(CuitAgente + QStringLiteral("080800"), 7, 2008, 8, 0);
    frmDJ_editar *editor = programa.abrirNueva();
    ElegirAgente(editor, QStringLiteral("ESCRIBANIA ACOSTA"));
    AccionDe(editor, "tlbDJ", "aceptar")->trigger();
    QCOMPARE(programa.dialogos.textos(),
        QStringList { "Ya existe la  Original para la posicion 08/2008" });
    // The refusal leaves the user editing, and the header is not replaced.
    QVERIFY(Editando(editor));
}

void tst_frmDJ_editar::validacion_data()
{
    QTest::addColumn<QString>("agente");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<QString>("foco");
    QTest::newRow("sin agente") << ""
                                << "Ingrese el Nº Agente de Retención del Impuesto de Sellos"
                                << "txtUXA_nro";
    QTest::newRow("agente 0") << "0"
                              << "Ingrese el Nº Agente de Retención del Impuesto de Sellos"
                              << "txtUXA_nro";
    QTest::newRow("agente desconocido")
        << "55"
        << "Seleccione el Agente de Retención del Impuesto de Sellos"
        << "cboUXA";
}

void tst_frmDJ_editar::validacion()
{
    QFETCH(QString, agente);
    QFETCH(QString, mensaje);
    QFETCH(QString, foco);
    ProgramaDJ programa;
    frmDJ_editar *editor = programa.abrirNueva();
    auto *nro = Control<QLineEdit>(editor, "txtUXA_nro");
    nro->setFocus();
    QTest::keyClicks(nro, agente);
    // Triggered with no agent chosen in cboUXA, only the typed number.
    AccionDe(editor, "tlbDJ", "aceptar")->trigger();
    QCOMPARE(programa.dialogos.textos(), QStringList { mensaje });
    QCOMPARE(programa.dialogos.ultimo().titulo, QStringLiteral("Nueva DJ"));
    // The failing check moves keyboard focus to the control named in the row.
    QCOMPARE(QApplication::focusWidget(), editor->findChild<QWidget *>(foco));
    // No validation failure stores anything.
    QCOMPARE(Contar("select count(*) from SEL_TB_UXA_CABDJ"), 0);
}

void tst_frmDJ_editar::numeroIncompletoNoSeGuarda_data()
{
    QTest::addColumn<QString>("anio");
    QTest::addColumn<bool>("conCuit");
    QTest::addColumn<QString>("mensaje");
    QTest::newRow("periodo anterior") << "2005" << true << NumeroDJ::MensajePeriodo;
    QTest::newRow("agente sin CUIT")
        << "2008" << false
        << "El Agente de Retención no tiene registrado un CUIT de 11 dígitos: corríjalo en el "
           "padrón de agentes";
}

void tst_frmDJ_editar::numeroIncompletoNoSeGuarda()
{
    QFETCH(QString, anio);
    QFETCH(bool, conCuit);
    QFETCH(QString, mensaje);
    ProgramaDJ programa;
    InsertarAgente(7, QStringLiteral("ESCRIBANIA ACOSTA"));
    // Blanks the CUIT of every agent in the registry, which here holds only agent 7.
    if (!conCuit)
        InstalacionPrueba::ejecutar("update SEL_TB_UXA_PADRON set SUXA_TITULAR_CUIT=NULL");
    frmDJ_editar *editor = programa.abrirNueva();
    ElegirAgente(editor, QStringLiteral("ESCRIBANIA ACOSTA"));
    EscribirAnio(editor, anio);
    // Typing the year can itself raise messages (one per refused partial year), so they are
    // cleared to keep only the one from "aceptar".
    programa.dialogos.limpiar();
    AccionDe(editor, "tlbDJ", "aceptar")->trigger();
    QCOMPARE(programa.dialogos.textos(), QStringList { mensaje });
    QCOMPARE(Contar("select count(*) from SEL_TB_UXA_CABDJ"), 0);
    QVERIFY(Editando(editor));
}

void tst_frmDJ_editar::modificarGuardada()
{
    ProgramaDJ programa;
    InsertarAgente(1, QStringLiteral("ESCRIBANIA"));
    // The last argument, 150, is the header's stored total withheld, shown in nroTotalRetenido.
    InsertarCabecera(Original, 1, 2008, 7, 0, 150);
    frmDJ_editar *editor = programa.abrirGuardada(Original);
    // A stored declaration opens with the title "Modificar DJ" and in view mode, not editing.
    QCOMPARE(editor->windowTitle(), QStringLiteral("Modificar DJ"));
    QVERIFY(!Editando(editor));
    QCOMPARE(Texto(editor, "txtNroDJ"), Original);
    QCOMPARE(Control<QComboBox>(editor, "cboUXA")->currentText(), QStringLiteral("ESCRIBANIA"));
    QCOMPARE(Control<ctlNumero>(editor, "nroTotalRetenido")->Value(), 150.0);

    AccionDe(editor, "tlbDJ", "editar")->trigger();
    QVERIFY(Editando(editor));
    // An empty observation is stored as NULL, not as an empty string.
    Control<QLineEdit>(editor, "txtObs")->setText(QString());
    Control<ctlNumero>(editor, "nroAcred_monto")->setValue(200);
    // Resolution 12 of year 8 is stored zero-padded as "0012/08".
    Control<ctlNumero>(editor, "nroAcred_resolucion")->setValue(12);
    Control<ctlNumero>(editor, "nroAcred_resolucion_anio")->setValue(8);
    AccionDe(editor, "tlbDJ", "aceptar")->trigger();

    const QSqlRecord fila = Fila("select * from SEL_TB_UXA_CABDJ where SEDJ_NRO=?", { Original });
    QVERIFY(fila.value("SEDJ_OBSERVACIONES").isNull());
    QCOMPARE(fila.value("SEDJ_ACRED_MONTO").toDouble(), 200.0);
    QCOMPARE(fila.value("SEDJ_ACRED_RESOLUCION").toString(), QStringLiteral("0012/08"));
    // Editing the credit leaves the total withheld untouched.
    QCOMPARE(fila.value("SEDJ_TOTAL_RETENIDO").toDouble(), 150.0);
    // The agent's data copied at creation stays as it was.
    QCOMPARE(fila.value("SEDJ_DOMICILIO").toString(), QStringLiteral("CALLE 1"));
    QVERIFY(!Editando(editor));

    // More credited than withheld: a negative total to deposit.
    editor->close();
    // The total to deposit is computed on reopening: 150 withheld minus 200 credited gives -50.
    editor = programa.abrirGuardada(Original);
    QCOMPARE(Control<ctlNumero>(editor, "nroTotal_depositar")->Value(), -50.0);
}

void tst_frmDJ_editar::cancelarVuelveALoGuardado()
{
    ProgramaDJ programa;
    InsertarAgente(1, QStringLiteral("ESCRIBANIA"));
    InsertarCabecera(Original, 1, 2008, 7, 0);
    frmDJ_editar *editor = programa.abrirGuardada(Original);
    AccionDe(editor, "tlbDJ", "editar")->trigger();
    Control<QLineEdit>(editor, "txtObs")->setText(QStringLiteral("CAMBIO"));
    // Cancelling reloads the stored header, so the field shows the stored "OBS" again and the
    // database never saw "CAMBIO".
    AccionDe(editor, "tlbDJ", "cancelar")->trigger();
    QCOMPARE(Texto(editor, "txtObs"), QStringLiteral("OBS"));
    QVERIFY(!Editando(editor));
    QCOMPARE(Fila("select SEDJ_OBSERVACIONES from SEL_TB_UXA_CABDJ").value(0).toString(),
        QStringLiteral("OBS"));
}

// A new declaration cancelled before its first "aceptar" keeps what was typed and waits for
// "editar", as a draft; it offers no slips (a slip needs the stored header) until "aceptar"
// stores it.
void tst_frmDJ_editar::cancelarNuevaSinBoletas()
{
    ProgramaDJ programa;
    InsertarAgente(7, QStringLiteral("ESCRIBANIA ACOSTA"));
    frmDJ_editar *editor = programa.abrirNueva();
    auto *solapas = Control<QTabWidget>(editor, "SSTab1");
    // The slips page is found by its widget, not by a fixed tab index.
    const int boletas = solapas->indexOf(Control(editor, "fraBoletas"));
    ElegirAgente(editor, QStringLiteral("ESCRIBANIA ACOSTA"));
    QVERIFY(!solapas->isTabEnabled(boletas));

    AccionDe(editor, "tlbDJ", "cancelar")->trigger();
    QVERIFY(!Editando(editor));
    QCOMPARE(Texto(editor, "txtUXA_nro"), QStringLiteral("7"));
    QVERIFY(!solapas->isTabEnabled(1));
    QVERIFY(!solapas->isTabEnabled(boletas));

    AccionDe(editor, "tlbDJ", "editar")->trigger();
    QVERIFY(Editando(editor));
    QVERIFY(!solapas->isTabEnabled(boletas));
    AccionDe(editor, "tlbDJ", "aceptar")->trigger();
    QCOMPARE(programa.dialogos.textos(), QStringList());
    // "aceptar" on the draft stores exactly one header for agent 7 and raises no message.
    QCOMPARE(Contar("select count(*) from SEL_TB_UXA_CABDJ where SUXA_NRO=7"), 1);
    QVERIFY(solapas->isTabEnabled(boletas));
}

void tst_frmDJ_editar::numeroAntiguoConCeros()
{
    ProgramaDJ programa;
    // A number with leading zeros must be kept as text so they survive both in the field and in
    // NroDJ.
    const QString antiguo = QStringLiteral("0012320060701");
    InsertarCabecera(antiguo, 123, 2006, 7, 1);
    InsertarRenglon(antiguo, 1, 5, 3);
    frmDJ_editar *editor = programa.abrirGuardada(antiguo);
    QCOMPARE(Texto(editor, "txtNroDJ"), antiguo);
    QCOMPARE(editor->NroDJ(), antiguo);
    // Its one row is still found by that number and shown in the grid.
    QCOMPARE(Control<QTableWidget>(editor, "flxOp")->rowCount(), 1);
}

void tst_frmDJ_editar::sinMovimientosBorraEscrituras()
{
    ProgramaDJ programa;
    InsertarAgente(1, QStringLiteral("ESCRIBANIA"));
    InsertarCabecera(Original, 1, 2008, 7, 0, 25);
    InsertarRenglon(Original, 1, 100, 10);
    InsertarRenglon(Original, 2, 101, 15);
    InsertarContenido(Original, 1);
    InsertarBoletaYCertificado(Original, 1);
    frmDJ_editar *editor = programa.abrirGuardada(Original);
    AccionDe(editor, "tlbDJ", "editar")->trigger();
    auto *estado = Control<QComboBox>(editor, "cboDJ_Estado");
    // Index 1 of the state combo is "SIN MOVIMIENTOS".
    Elegir(estado, 1);
    QCOMPARE(programa.dialogos.ultimo().titulo, QStringLiteral("DJ - Marcar SIN MOVIMIENTOS"));
    // Choosing the state only warns.
    QCOMPARE(Contar("select count(*) from SEL_TB_UXA_DETDJ"), 2);

    AccionDe(editor, "tlbDJ", "aceptar")->trigger();
    // Contar returns the value of the query's first column, so this checks the stored state is 1.
    QCOMPARE(Contar("select SEDJ_ESTADO from SEL_TB_UXA_CABDJ"), 1);
    // The header and its deposit slip are all that is left.
    QCOMPARE(FilasDeLaDJ(Original), 2);
    // With its deeds gone, the declaration withholds nothing: stored, shown and to deposit.
    QCOMPARE(Contar("select count(*) from SEL_TB_UXA_CABDJ where SEDJ_TOTAL_RETENIDO=0"), 1);
    for (const char *caja : { "nroTotalRetenido", "nroTotal_retenido", "nroTotal_depositar" })
        QCOMPARE(Control<ctlNumero>(editor, caja)->Value(), 0.0);
    // With no rows, tab 1 is disabled again and the warning label hidden.
    QVERIFY(!Control<QTabWidget>(editor, "SSTab1")->isTabEnabled(1));
    QVERIFY(!Control<QLabel>(editor, "lblAviso")->isVisibleTo(editor));
}

void tst_frmDJ_editar::sinMovimientosFallaNoGuardaNada()
{
    ProgramaDJ programa;
    InsertarAgente(1, QStringLiteral("ESCRIBANIA"));
    InsertarCabecera(Original, 1, 2008, 7, 0, 25);
    InsertarRenglon(Original, 1, 100, 10);
    // A temporary SQLite trigger aborts every delete on the deed table with the text "disco
    // lleno".
    InstalacionPrueba::ejecutar("create temp trigger falla before delete on SEL_TB_UXA_DETDJ"
                                " begin select raise(abort, 'disco lleno'); end");
    frmDJ_editar *editor = programa.abrirGuardada(Original);
    AccionDe(editor, "tlbDJ", "editar")->trigger();
    // Setting the index directly is enough to choose the state before "aceptar".
    Control<QComboBox>(editor, "cboDJ_Estado")->setCurrentIndex(1);
    AccionDe(editor, "tlbDJ", "aceptar")->trigger();

    // The error message names the failed step and carries the database's own text.
    QVERIFY(programa.dialogos.ultimo().texto.startsWith(
        QStringLiteral("No se pudieron borrar las escrituras de la DJ")));
    QVERIFY(programa.dialogos.ultimo().texto.contains(QStringLiteral("disco lleno")));
    // Neither the deeds nor the new state were kept, and the user is still editing.
    QCOMPARE(Contar("select SEDJ_ESTADO from SEL_TB_UXA_CABDJ"), 0);
    QCOMPARE(Contar("select count(*) from SEL_TB_UXA_DETDJ"), 1);
    QVERIFY(Editando(editor));
}

void tst_frmDJ_editar::grillaDeRenglones()
{
    ProgramaDJ programa;
    InsertarCabecera(Original, 1, 2008, 7, 0);
    // Reached with a testimony but no operation; complete; annulled twice; not reached;
    // a testimony missing (and no operation either).
    InsertarRenglon(Original, 1, 10, 12.5);
    InsertarRenglon(Original, 2, 20, 7);
    InsertarContenido(Original, 2);
    InsertarRenglon(Original, 3, 30, 99, QStringLiteral("E"));
    InsertarRenglon(Original, 4, 40, 99, QStringLiteral("N"));
    InsertarRenglon(Original, 5, 50, 0, QStringLiteral("P"), QStringLiteral("N"));
    InsertarRenglon(Original, 6, 60, 0, QStringLiteral("P"), QStringLiteral("S"), QVariant());
    // Rows 3 and 4 annulled, row 5 not reached, row 6 with a NULL testimony.
    frmDJ_editar *editor = programa.abrirGuardada(Original);
    auto *grilla = Control<QTableWidget>(editor, "flxOp");

    const QStringList titulos
        = { "NºRenglón", "Escritura", "Folio", "Dia", "Operación", "Observaciones", "Impuesto" };
    for (int c = 0; c < titulos.size(); ++c)
        QCOMPARE(grilla->horizontalHeaderItem(c)->text(), titulos.at(c));
    // Column 0 holds the row number and is hidden from the user.
    QVERIFY(grilla->isColumnHidden(0));
    QCOMPARE(grilla->rowCount(), 6);
    const QString descripcion
        = Fila("select SSUB_DESCRIPCION from SEL_TB_SUBCONCEPTOS order by SSUB_ID")
              .value(0)
              .toString();
    // Nonzero taxes use the current locale's decimal point with two decimals, so the check passes
    // under any locale.
    const QString punto = QLocale().decimalPoint();
    QCOMPARE(Fila(grilla, 0),
        QStringList({ "1", "10", "100", "3", "(falta completar: operacion)", "OBS RENGLON",
            "12" + punto + "50" }));
    QCOMPARE(Fila(grilla, 1),
        QStringList({ "2", "20", "200", "3", descripcion, "OBS RENGLON", "7" + punto + "00" }));
    QCOMPARE(Fila(grilla, 2), QStringList({ "3", "30", "300", "3", "", "Anulado/ERROSE", "0.00" }));
    QCOMPARE(
        Fila(grilla, 3), QStringList({ "4", "40", "400", "3", "", "Anulado/NO PASO", "0.00" }));
    // A row marked "N" in its last flag shows "No alcanzado" as operation.
    QCOMPARE(grilla->item(4, 4)->text(), QStringLiteral("No alcanzado"));
    QCOMPARE(grilla->item(5, 4)->text(), QStringLiteral("(falta completar: testimonio)"));

    // Red marks exactly the two incomplete rows, 0 and 5, matching the count of 2 below.
    for (int fila : { 0, 5 })
        QCOMPARE(grilla->item(fila, 1)->foreground().color(), QColor(255, 0, 0));
    for (int fila : { 1, 2, 3, 4 })
        QVERIFY(grilla->item(fila, 1)->foreground().color() != QColor(255, 0, 0));
    auto *incompletos = Control<QLabel>(editor, "lblCantIncompletos");
    QCOMPARE(incompletos->text(), QStringLiteral("Renglones incompletos: 2"));
    QVERIFY(!incompletos->isHidden());
    QVERIFY(Control<QLabel>(editor, "lblAviso")->isVisibleTo(editor));
    // After loading, the last row is current, which enables deleting and editing a row.
    QCOMPARE(grilla->currentRow(), 5);
    QVERIFY(AccionDe(editor, "tlbDetalle", "borrar")->isEnabled());
    QVERIFY(AccionDe(editor, "tlbDetalle", "editar")->isEnabled());
}

void tst_frmDJ_editar::borrarRenglonBajaElTotal_data()
{
    QTest::addColumn<QString>("estado");
    QTest::addColumn<double>("total");
    QTest::newRow("paso") << "P" << 87.5;
    QTest::newRow("anulado") << "E" << 100.0;
}

void tst_frmDJ_editar::borrarRenglonBajaElTotal()
{
    QFETCH(QString, estado);
    QFETCH(double, total);
    ProgramaDJ programa;
    InsertarCabecera(Original, 1, 2008, 7, 0, 100);
    InsertarRenglon(Original, 1, 10, 12.5, estado);
    InsertarContenido(Original, 1);
    InsertarBoletaYCertificado(Original, 1);
    frmDJ_editar *editor = programa.abrirGuardada(Original);
    // The confirmation dialog is answered Yes before it appears.
    programa.dialogos.responder(QMessageBox::Yes);
    AccionDe(editor, "tlbDetalle", "borrar")->trigger();

    QCOMPARE(programa.dialogos.ultimo().texto,
        QStringLiteral("¿Está seguro que desea borrar el renglón seleccionado?"));
    QCOMPARE(programa.dialogos.ultimo().titulo, QStringLiteral("Borrar renglón"));
    QCOMPARE(Fila("select SEDJ_TOTAL_RETENIDO from SEL_TB_UXA_CABDJ").value(0).toDouble(), total);
    // Nothing of the row is left for a later row with the same key to inherit: only the
    // header and its deposit slip remain.
    QCOMPARE(FilasDeLaDJ(Original), 2);
    QCOMPARE(Control<QTableWidget>(editor, "flxOp")->rowCount(), 0);
    // With no rows left, deleting is disabled.
    QVERIFY(!AccionDe(editor, "tlbDetalle", "borrar")->isEnabled());
    QCOMPARE(Control<ctlNumero>(editor, "nroTotalRetenido")->Value(), total);
}

void tst_frmDJ_editar::abridorDelDetalle()
{
    ProgramaDJ programa;
    InsertarCabecera(Original, 1, 2008, 7, 0);
    InsertarRenglon(Original, 4, 10, 0);
    QList<QVariantList> llamadas;
    // The hook replaces opening the detail form and records caller, mode, number and row id.
    frmDJ_editar::FijarAbridorDetalle(
        [&](frmDJ_editar *llamador, qint32 modo, const QString &nro, qint32 id) {
            llamadas.append({ QVariant::fromValue<void *>(llamador), modo, nro, id });
        });
    frmDJ_editar *editor = programa.abrirGuardada(Original);
    AccionDe(editor, "tlbDetalle", "agregar")->trigger();
    AccionDe(editor, "tlbDetalle", "editar")->trigger();
    const QVariant yo = QVariant::fromValue<void *>(editor);
    // "agregar" calls with mode 1 and id -1; "editar" with mode 2 and the current row's id, 4.
    QCOMPARE(llamadas, QList<QVariantList>({ { yo, 1, Original, -1 }, { yo, 2, Original, 4 } }));
    QCOMPARE(editor->TextoAnio(), QStringLiteral("2008"));
    // The month comes back unpadded: "7", not "07".
    QCOMPARE(editor->TextoMes(), QStringLiteral("7"));
    editor->setTotalRetenido(12.345);
    // The SQL form keeps two decimals with a dot: 12.345 becomes "12.35".
    QCOMPARE(editor->TotalRetenidoSQL(), QStringLiteral("12.35"));
}

void tst_frmDJ_editar::rectificacion()
{
    ProgramaDJ programa;
    InsertarAgente(1, QStringLiteral("ESCRIBANIA"));
    InsertarCabecera(Original, 1, 2008, 7, 0, 25);
    InstalacionPrueba::ejecutar(
        "update SEL_TB_UXA_CABDJ set SEDJ_MD5='ABC', SEDJ_TELEFONO='4222' where SEDJ_NRO=?",
        { Original });
    InsertarRenglon(Original, 3, 100, 10);
    InsertarRenglon(Original, 5, 101, 15);
    InsertarContenido(Original, 5);
    InsertarBoletaYCertificado(Original, 5);
    const int fuente = FilasDeLaDJ(Original);

    frmDJ_buscar *lista = programa.abrirLista();
    // The editor is opened through the event loop, so processEvents must run before it can be
    // found.
    Accion(lista, "rectificar")->trigger();
    QApplication::processEvents();
    frmDJ_editar *editor = Ventanas::Abierta<frmDJ_editar>();
    QVERIFY(editor);
    // The copy's number keeps the original's and ends in sequence 01 instead of 00.
    const QString nuevo = QStringLiteral("20123456786080701");
    QCOMPARE(editor->NroDJ(), nuevo);
    QCOMPARE(Texto(editor, "txtNroDJ"), nuevo);
    QCOMPARE(Control<QComboBox>(editor, "cboRectificativa")->currentText(), QStringLiteral("1"));
    QCOMPARE(Control<QTableWidget>(editor, "flxOp")->rowCount(), 2);
    // The copy opens in view mode with both rows shown, without any message.
    QVERIFY(!Editando(editor));
    QVERIFY(programa.dialogos.mensajes.isEmpty());

    // Every table but the header, row for row with the same keys and values.
    for (const char *tabla : { "SEL_TB_UXA_DETDJ", "SEL_TB_UXA_INS_PARTES",
             "SEL_TB_UXA_INS_OPERACIONES", "SEL_TB_UXA_INS_VC", "SEL_TB_UXA_INS_ROLES" }) {
        // Ordering by columns 2-4 puts both result sets in the same order, so rows pair up one to
        // one.
        const QString sql = QStringLiteral("select * from %1 where SEDJ_NRO=? order by 2, 3, 4")
                                .arg(QLatin1String(tabla));
        QSqlQuery a(InstalacionPrueba::bd());
        QSqlQuery b(InstalacionPrueba::bd());
        a.prepare(sql);
        a.addBindValue(Original);
        b.prepare(sql);
        b.addBindValue(nuevo);
        QVERIFY(a.exec() && b.exec());
        int filas = 0;
        while (a.next()) {
            QVERIFY2(b.next(), tabla);
            ++filas;
            for (int c = 0; c < a.record().count(); ++c) {
                // Only the declaration number is allowed to differ.
                if (a.record().fieldName(c) == QLatin1String("SEDJ_NRO"))
                    continue;
                QCOMPARE(b.value(c), a.value(c));
            }
        }
        // The copy has no extra rows, and every table had at least one row to compare.
        QVERIFY2(!b.next() && filas > 0, tabla);
    }
    const QSqlRecord inmueble
        = Fila("select * from SEL_TB_UXA_INS_INMUEBLES where SEDJ_NRO=?", { nuevo });
    // The property row is copied with SEII_ID 3 and its street, and SEDO_ID left NULL.
    QCOMPARE(inmueble.value("SEII_ID").toInt(), 3);
    QCOMPARE(inmueble.value("SEII_UBIC_CALLE").toString(), QStringLiteral("MITRE"));
    QVERIFY(inmueble.value("SEDO_ID").isNull());
    const QSqlRecord cabecera = Fila("select * from SEL_TB_UXA_CABDJ where SEDJ_NRO=?", { nuevo });
    // The header copies sequence 1, the total withheld, the 15 Aug 2008 due date and the
    // telephone, but not SEDJ_MD5.
    QCOMPARE(cabecera.value("SEDJ_SECUENCIA").toInt(), 1);
    QCOMPARE(cabecera.value("SEDJ_TOTAL_RETENIDO").toDouble(), 25.0);
    QCOMPARE(cabecera.value("SEDJ_FVENCIMIENTO").toString(), QStringLiteral("2008-08-15"));
    QCOMPARE(cabecera.value("SEDJ_TELEFONO").toString(), QStringLiteral("4222"));
    QVERIFY(cabecera.value("SEDJ_MD5").isNull());
    // Slips, certificates and testimonies are not copied to the rectification.
    for (const char *tabla :
        { "SEL_TB_UXA_BOLDEP", "SEL_TB_UXA_COMP_RET", "SEL_TB_UXA_DJ_TESTIMONIOS" })
        QCOMPARE(Contar(QStringLiteral("select count(*) from %1 where SEDJ_NRO=?").arg(tabla),
                     { nuevo }),
            0);
    // The original keeps every row and its MD5.
    QCOMPARE(FilasDeLaDJ(Original), fuente);
    QCOMPARE(Fila("select SEDJ_MD5 from SEL_TB_UXA_CABDJ where SEDJ_NRO=?", { Original })
                 .value(0)
                 .toString(),
        QStringLiteral("ABC"));

    // Editing the copy and saving it changes the copy only.
    AccionDe(editor, "tlbDJ", "editar")->trigger();
    Control<QLineEdit>(editor, "txtObs")->setText(QStringLiteral("CORREGIDA"));
    AccionDe(editor, "tlbDJ", "aceptar")->trigger();
    QCOMPARE(
        Contar("select count(*) from SEL_TB_UXA_CABDJ where SEDJ_OBSERVACIONES='CORREGIDA'"), 1);
    // Still two headers: saving updated the copy and created nothing new.
    QCOMPARE(Contar("select count(*) from SEL_TB_UXA_CABDJ"), 2);
}

void tst_frmDJ_editar::rectificacionUndecima()
{
    ProgramaDJ programa;
    InsertarAgente(1, QStringLiteral("ESCRIBANIA"));
    const QString decima = QStringLiteral("20123456786080710");
    // Sequence 10 already stored; the next rectification must be 11.
    InsertarCabecera(decima, 1, 2008, 7, 10);
    frmDJ_buscar *lista = programa.abrirLista();
    Accion(lista, "rectificar")->trigger();
    QApplication::processEvents();
    frmDJ_editar *editor = Ventanas::Abierta<frmDJ_editar>();
    QVERIFY(editor);
    // The two-digit sequence goes from 10 to 11 within the same number.
    QCOMPARE(editor->NroDJ(), QStringLiteral("20123456786080711"));
    QCOMPARE(Control<QComboBox>(editor, "cboRectificativa")->currentText(), QStringLiteral("11"));
    AccionDe(editor, "tlbDJ", "editar")->trigger();
    AccionDe(editor, "tlbDJ", "aceptar")->trigger();
    QVERIFY(programa.dialogos.mensajes.isEmpty());
    QVERIFY(!Editando(editor));
    // Saving the eleventh keeps sequence 11 in its header.
    QCOMPARE(
        Contar("select SEDJ_SECUENCIA from SEL_TB_UXA_CABDJ where SEDJ_NRO=?", { editor->NroDJ() }),
        11);
}

void tst_frmDJ_editar::rectificacionFallidaNoDejaNada()
{
    ProgramaDJ programa;
    InsertarCabecera(Original, 1, 2008, 7, 0);
    InsertarRenglon(Original, 1, 100, 10);
    InsertarContenido(Original, 1);
    // The list is still reading its rows when the copy fails.
    InsertarRelleno();
    // The copy fails on inserting roles, after earlier tables were copied.
    InstalacionPrueba::ejecutar("create temp trigger falla before insert on SEL_TB_UXA_INS_ROLES"
                                " begin select raise(abort, 'disco lleno'); end");
    frmDJ_buscar *lista = programa.abrirLista();
    Accion(lista, "rectificar")->trigger();
    QApplication::processEvents();

    // Two messages: first the role insert's "Alta de rol", then "Rectificar DJ".
    QCOMPARE(programa.dialogos.mensajes.size(), 2);
    QCOMPARE(programa.dialogos.mensajes.at(0).titulo, QStringLiteral("Alta de rol"));
    QCOMPARE(programa.dialogos.ultimo().titulo, QStringLiteral("Rectificar DJ"));
    // Nothing copied under the rectification's number remains, no editor is left open, and the
    // list is usable again.
    QCOMPARE(FilasDeLaDJ(QStringLiteral("20123456786080701")), 0);
    QVERIFY(!Ventanas::Abierta<frmDJ_editar>());
    QVERIFY(lista->isEnabled());
}

void tst_frmDJ_editar::rectificacionSinSiguiente()
{
    ProgramaDJ programa;
    // Sequence 99 is the last the two digits can hold.
    InsertarCabecera(QStringLiteral("20123456786080799"), 1, 2008, 7, 99);
    frmDJ_buscar *lista = programa.abrirLista();
    Accion(lista, "rectificar")->trigger();
    QApplication::processEvents();
    QCOMPARE(programa.dialogos.textos(),
        QStringList { "La DJ 20123456786080799 no admite otra rectificativa." });
    // No new header is made and no editor opens.
    QCOMPARE(Contar("select count(*) from SEL_TB_UXA_CABDJ"), 1);
    QVERIFY(!Ventanas::Abierta<frmDJ_editar>());
}

// QTEST_MAIN builds the application and runs every case; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(tst_frmDJ_editar)
#include "tst_frmDJ_editar.moc"
