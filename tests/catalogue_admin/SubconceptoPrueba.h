/*
 * Builds each editor test's environment in a fixed order. Escenario holds the installation, the
 * scripted dialogs and the main window, and preparar fixes the program's day, connects the
 * database and shows the window before abrir is called. Subconcept rows are plain column-to-value
 * maps, written with Insertar and read back with Fila so stored and expected rows can be compared.
 * abrir opens the editor from one caller widget that is created once and reused. The remaining
 * helpers find actions, toolbars, check boxes, grids and the calculation-type drop-down by object
 * name.
 */
#pragma once

// What the tests of the catalogue editors stand on: a main window with its area, a caller
// for the subconcept editor, two stored subconcepts as the editor writes them, and working
// the editor's toolbars and drop-down as a user does.

#include "Controles.h"
#include "DialogosGuionados.h"
#include "FilasPrueba.h"
#include "InstalacionPrueba.h"
#include "Reloj.h"
#include "Ventanas.h"
#include "ctlCombo.h"
#include "frmEditarSubconceptoSellos.h"

#include <QCheckBox>
#include <QMainWindow>
#include <QMdiArea>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace SubconceptoPrueba {

// The fixed day given to Reloj::FijarHoy in preparar, so results that depend on today's date
// repeat from run to run.
inline const QDate Hoy(2026, 3, 15);

// The main window's area, where the editor and its caller open.
class PrincipalPrueba : public QMainWindow
{
public:
    PrincipalPrueba()
    {
        // The area is registered with Ventanas so that windows opened by the code under test land
        // in it. The destructor passes nullptr so the registration does not outlive this window.
        auto *area = new QMdiArea;
        setCentralWidget(area);
        Ventanas::FijarArea(area);
        resize(1280, 900);
    }
    ~PrincipalPrueba() override { Ventanas::FijarArea(nullptr); }
};

// Reads one subconcept row by id as a column-to-value map, for comparison with Completo or
// Escueto.
inline QVariantMap Fila(qint32 id)
{
    return FilasPrueba::Leer(
        QStringLiteral("select * from SEL_TB_SUBCONCEPTOS where SSUB_ID=?"), { id });
}

// Runs a query expected to return a single number, with values bound to each '?' in order. It
// returns -1 when the query fails or yields no row, so a failed query cannot pass for a count of
// 0.
inline int Contar(const QString &sql, const QVariantList &valores = {})
{
    QSqlQuery consulta(InstalacionPrueba::bd());
    consulta.prepare(sql);
    for (const QVariant &valor : valores)
        consulta.addBindValue(valor);
    return consulta.exec() && consulta.next() ? consulta.value(0).toInt() : -1;
}

// Writes one '?' per key and relies on keys() and values() of a QVariantMap coming in the same
// sorted key order. For example, {B:2, A:1} becomes "insert into T (A, B) values (?, ?)" bound to
// 1 and 2. Columns left out of the map take the table's defaults.
inline bool Insertar(const QString &tabla, const QVariantMap &valores)
{
    QStringList marcas;
    for (int i = 0; i < valores.size(); ++i)
        marcas << QStringLiteral("?");
    return InstalacionPrueba::ejecutar(
        QStringLiteral("insert into %1 (%2) values (%3)")
            .arg(tabla, valores.keys().join(", "), marcas.join(", ")),
        valores.values());
}

// A default, invalid QVariant used for columns stored with no value.
inline const QVariant Nulo;

// A subconcept with every option in use, as the editor writes one.
inline QVariantMap Completo()
{
    // Yes/No columns hold -1 for yes and 0 for no, as in the role table.
    return {
        { "SSUB_ID", 4183050 },
        { "SSUB_DESCRIPCION", "CONTRATO DE O'BRIEN" },
        { "SSUB_LEYVIGENCIA", "LEY 4183 - ART 16º - INC B)" },
        { "SSUB_FECHAVIGENCIA", "2010-05-01" },
        { "STIC_ID", 1 },
        { "SSUB_MODULOSMIN", 3.5 },
        { "SSUB_REQUIERE_BASEIMPONIBLE", -1 },
        { "SSUB_VALUACION_FISCAL", -1 },
        { "SSUB_PORC_VALUACION_FISCAL", 50.0 },
        { "SSUB_VALUACION_FISCAL_NOMBRE", "Avalúo" },
        { "SSUB_TASACION_JUDICIAL", 0 },
        { "SSUB_PORC_TASACION_JUDICIAL", Nulo },
        { "SSUB_VALOR_CONTRACTUAL", -1 },
        { "SSUB_UT_VCONTRACTUAL", -1 },
        { "SSUB_PORC_VCONTRACTUAL", 100.0 },
        { "SSUB_PERIODO_BI", 12.0 },
        { "SSUB_DENOM_VCONTRACTUAL", "Precio" },
        { "SSUB_REQUIERE_MONEDA", -1 },
        { "SSUB_DURACION", -1 },
        { "SSUB_DURACION_DEFAULT", Nulo },
        { "SSUB_DURACION_COTASUP", Nulo },
        { "SSUB_DURACION_COTA_SUPERIOR", Nulo },
        { "SSUB_EJECUCION_SUCESIVA", -1 },
        { "SSUB_PRORROGA", -1 },
        { "SSUB_PRORROGA_DEFAULT", Nulo },
        { "SSUB_PRORROGA_COTASUP", 0 },
        { "SSUB_PRORROGA_COTA_SUPERIOR", Nulo },
        { "SSUB_PERIODOS_SUCESIVOS", 0 },
        { "SSUB_FONDO_REPARO", -1 },
        { "SSUB_FONDO_REPARO_PORC", 5.0 },
        { "SSUB_FONDO_REPARO_NOMBRE", "Fondo de reparo" },
        { "SSUB_FONDO_REPARO_MODO_DEFAULT", "P" },
        { "SSUB_GARANTIA_CUMPLIMIENTO", -1 },
        { "SSUB_GARANTIA_CUMPLIMIENTO_PORC", 10.0 },
        { "SSUB_GARANTIA_CUMPL_MODO_DEFAULT", "F" },
        { "SSUB_GARANTIA_CUMPL_SUMA", 5 },
        { "SSUB_OBLIG_ACCESORIA", -1 },
        { "SSUB_OBLIG_ACCESORIA_MODO_DEFAULT", "F" },
        { "SSUB_OBLIG_ACCESORIA_PORC", 0.0 },
        { "SSUB_OBLIG_ACCESORIA_SUMA", 6 },
        { "SSUB_HECTAREAS", 0 },
        { "SSUB_TIPO_RETRIBUCION", -1 },
        { "SCBI_ID", 1 },
        { "SCON_ID", 1 },
        { "SSUB_EXENCION", 0 },
        { "SSUB_EXENCION_PORC", 0.0 },
        { "SSUB_PAGOACUENTA", -1 },
        { "SSUB_PAGOACUENTA_PORC", 25.0 },
        { "SSUB_CARGA_RAPIDA", -1 },
        { "SSUB_CARGA_RAPIDA_MONTO", 10000.0 },
        { "SSUB_SELLADO_MULTIPLE", 0 },
        { "SSUB_SELLADO_MULTIPLE_MONTO", Nulo },
        { "SSUB_CUIT_EN_TRAMITE", -1 },
        { "SSUB_HIPOTECA", 0 },
        { "SSUB_OBSERVACIONES", "Según d'Alessandro" },
        { "SSUB_USOS", 2 },
        { "AUSU_ID", "QZ" },
        { "SSUB_FULTMOD", "2020-01-01" },
    };
}

// A fixed-tax subconcept with no taxable base, as the editor writes one.
inline QVariantMap Escueto()
{
    // Unlike Completo, some columns such as SSUB_PERIODO_BI are left out here entirely, so they
    // take the table's defaults when inserted.
    return {
        { "SSUB_ID", 4183051 },
        { "SSUB_DESCRIPCION", "PODER ESPECIAL" },
        { "SSUB_LEYVIGENCIA", "LEY 4183 - ART 18º - INC B)" },
        { "SSUB_FECHAVIGENCIA", "2008-01-02" },
        { "STIC_ID", 2 },
        { "SSUB_MODULOSMIN", Nulo },
        { "SSUB_REQUIERE_BASEIMPONIBLE", 0 },
        { "SSUB_VALUACION_FISCAL", 0 },
        { "SSUB_PORC_VALUACION_FISCAL", Nulo },
        { "SSUB_VALUACION_FISCAL_NOMBRE", "Valuación fiscal" },
        { "SSUB_TASACION_JUDICIAL", 0 },
        { "SSUB_VALOR_CONTRACTUAL", 0 },
        { "SSUB_UT_VCONTRACTUAL", 0 },
        { "SSUB_DENOM_VCONTRACTUAL", Nulo },
        { "SSUB_REQUIERE_MONEDA", 0 },
        { "SSUB_DURACION", 0 },
        { "SSUB_DURACION_COTASUP", Nulo },
        { "SSUB_EJECUCION_SUCESIVA", 0 },
        { "SSUB_PRORROGA", 0 },
        { "SSUB_PRORROGA_COTASUP", 0 },
        { "SSUB_PERIODOS_SUCESIVOS", 0 },
        { "SSUB_FONDO_REPARO", 0 },
        { "SSUB_GARANTIA_CUMPLIMIENTO", 0 },
        { "SSUB_OBLIG_ACCESORIA", 0 },
        { "SSUB_HECTAREAS", 0 },
        { "SSUB_TIPO_RETRIBUCION", 0 },
        { "SCON_ID", 4 },
        { "SSUB_EXENCION", -1 },
        { "SSUB_EXENCION_PORC", 50.0 },
        { "SSUB_PAGOACUENTA", 0 },
        { "SSUB_PAGOACUENTA_PORC", 0.0 },
        { "SSUB_CARGA_RAPIDA", 0 },
        { "SSUB_SELLADO_MULTIPLE", 0 },
        { "SSUB_CUIT_EN_TRAMITE", 0 },
        { "SSUB_HIPOTECA", 0 },
        { "SSUB_OBSERVACIONES", Nulo },
        { "SSUB_USOS", 2 },
        { "AUSU_ID", "QZ" },
        { "SSUB_FULTMOD", "2020-01-01" },
    };
}

// Members are built in declaration order (installation, dialogs, main window) and destroyed in
// reverse, so the window and its area go before the installation. The caller is created only on
// the first abrir.
struct Escenario {
    InstalacionPrueba inst;
    DialogosGuionados dialogos;
    PrincipalPrueba principal;
    QWidget *llamador = nullptr;

    // Stops early if the installation is invalid or cannot connect. Otherwise it waits for the
    // main window to become active, so later key and focus events reach it.
    bool preparar()
    {
        Reloj::FijarHoy(Hoy);
        if (!inst.valida() || !inst.conectar())
            return false;
        principal.show();
        return QTest::qWaitForWindowActive(&principal);
    }

    frmEditarSubconceptoSellos *abrir(qint32 op, qint32 id = 0)
    {
        if (!llamador) {
            llamador = new QWidget;
            Ventanas::Alojar(llamador, true);
            Ventanas::Mostrar(llamador);
        }
        frmEditarSubconceptoSellos::Abrir(llamador, op, id, nullptr, 0);
        frmEditarSubconceptoSellos *editor = Ventanas::Abierta<frmEditarSubconceptoSellos>();
        // Abrir is expected to disable the caller while the editor is open. If that does not
        // happen, a failure is recorded, but the editor is still returned.
        if (!QTest::qWaitFor([this] { return !llamador->isEnabled(); }))
            QTest::qFail("El llamador no quedó deshabilitado", __FILE__, __LINE__);
        return editor;
    }
};

// A button of one of the window's toolbars; the main toolbar's are the window's own actions.
inline QAction *BotonDe(QWidget *editor, const char *barra, const char *clave)
{
    // The names are compared as Latin-1 text, since barra is a C string and comparing the pointers
    // would not match names.
    if (QLatin1String(barra) == QLatin1String("toolbar"))
        return Accion(editor, clave);
    return Control<QToolBar>(editor, barra)->findChild<QAction *>(clave);
}

inline bool EnEdicion(QWidget *editor)
{
    // Edit mode is judged only by whether the "aceptar" action is enabled.
    return Accion(editor, "aceptar")->isEnabled();
}

// "aceptar" until the window leaves edit mode or a message stops it; at most three times, as
// each empty display name takes one.
inline void Aceptar(QWidget *editor, DialogosGuionados &dialogos)
{
    // Stops at whichever comes first: three triggers, the window leaving edit mode, or any message
    // captured by dialogos.
    for (int vez = 0; vez < 3 && EnEdicion(editor) && dialogos.mensajes.isEmpty(); ++vez)
        Accion(editor, "aceptar")->trigger();
}

// Picks a calculation type from the drop-down as a user does.
inline void ElegirTipo(QWidget *editor, const QString &tipo)
{
    // Selects the first tab before working the drop-down. The list is opened with the "cmd" button
    // only when it is not already visible, and the exact text is then chosen with a Return key
    // press.
    Control<QTabWidget>(editor, "SSTab1")->setCurrentIndex(0);
    auto *combo = Control<ctlCombo>(editor, "ctlTipoCalculo");
    QTreeWidget *lista = combo->lista();
    if (!lista->isVisible())
        combo->findChild<QToolButton *>(QStringLiteral("cmd"))->click();
    const QList<QTreeWidgetItem *> filas = lista->findItems(tipo, Qt::MatchExactly);
    // QVERIFY in this void helper returns only from the helper, so the calling test goes on after
    // a missing type has been recorded.
    QVERIFY(!filas.isEmpty());
    lista->setFocus();
    lista->setCurrentItem(filas.first());
    QTest::keyClick(lista, Qt::Key_Return);
}

inline QCheckBox *Caja(QWidget *editor, const QString &nombre)
{
    return Control<QCheckBox>(editor, nombre);
}

inline int FilasGrilla(QWidget *editor, const char *grilla)
{
    // Counts rows in the grid's model, so rows hidden in the view still count.
    return Control<QTableView>(editor, grilla)->model()->rowCount();
}

} // namespace SubconceptoPrueba
