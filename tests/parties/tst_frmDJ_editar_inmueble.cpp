// The real-estate editor: its checks, the location-type rule, and an item stored, loaded and
// changed again.

#include "EscrituraPrueba.h"
#include "ValidacionInmueble.h"
#include "clsLocaleInfo.h"
#include "ctlNumero.h"
#include "frmDJ_editar_inmueble.h"

#include <QAbstractItemView>

namespace {

using P = ProgramaEscritura;

// Tests the real-estate item editor in two layers: the pure checks in ValidacionInmueble, fed rows
// through QTest data tables, and the window itself, opened through a ProgramaEscritura in Nuevo or
// Modificar mode, filled through its named controls and then accepted. Each window test reads back
// what was stored with FilaInmueble or a count of SEL_TB_UXA_INS_INMUEBLES, and the expected
// counts assume every ProgramaEscritura starts with no stored items. Accepting triggers the
// "aceptar" action, runs pending events, then flushes deferred deletions, because processEvents
// alone leaves a window closed with deleteLater alive and Ventanas::Abierta would still find it.
void Aceptar(QWidget *editor)
{
    Accion(editor, "aceptar")->trigger();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Reads item id of declaration P::Nro, detail 1, and adds the storage class of SEII_PARTIDA
// through SQLite's typeof, so a test can check that the partida is stored as text and not only
// that it reads back the same.
QVariantMap FilaInmueble(int id)
{
    return Fila("select *, typeof(SEII_PARTIDA) as TIPO_PARTIDA from SEL_TB_UXA_INS_INMUEBLES"
                " where SEDJ_NRO=? and SEDD_ID=1 and SEII_ID=?",
        { P::Nro, id });
}

// The fields a new item needs, typed as the user does.
void CompletarMinimo(QWidget *e, const QString &partida = QStringLiteral("0012345"))
{
    Escribir(Control<QLineEdit>(e, "txtINM_partida"), partida);
    Escribir(Control<QLineEdit>(e, "nroValFiscal"), "1500.5");
    // URBANO also makes the window set the province, so these three fields are enough to pass
    // every check in validar.
    Elegir(Control<QComboBox>(e, "cboU_caracter"), "URBANO");
}

// Picks the entry with that text with the keys alone: F4 drops the list, the arrows reach the
// entry and Enter chooses it.
void ElegirConTeclas(QComboBox *combo, const QString &texto)
{
    const int indice = combo->findText(texto);
    // On failure QVERIFY2 returns from this helper only, and the texto appears in the failure
    // message.
    QVERIFY2(indice >= 0, qPrintable(texto));
    combo->setFocus(Qt::TabFocusReason);
    QTest::keyClick(combo, Qt::Key_F4);
    QAbstractItemView *lista = combo->view();
    // The popup can appear after keyClick returns, so the check waits for it instead of testing
    // once.
    QTRY_VERIFY(lista->isVisible());
    // The bound of count()+1 presses stops a list that never reaches the entry, and the comparison
    // after the loop then reports it. The row is checked before each press: if the view starts on
    // row 1 and the entry is row 3, two Down presses are sent.
    for (int i = 0; i <= combo->count() && lista->currentIndex().row() != indice; ++i)
        QTest::keyClick(lista, Qt::Key_Down);
    QCOMPARE(lista->currentIndex().row(), indice);
    QTest::keyClick(lista, Qt::Key_Return);
    // Waiting for the list to close makes callers read the box only after the choice has been
    // applied.
    QTRY_VERIFY(!lista->isVisible());
}

// The condition is pasted after "where" as raw SQL: "1=1" counts every locality, and "GPRO_ID=1"
// counts those of one province.
int Localidades(const char *condicion)
{
    return DeclaracionPrueba::Contar(
        QStringLiteral("select count(*) from GLB_TB_LOCALIDADES where ") + condicion);
}

} // namespace

// Each _data slot fills the rows that the slot of the same name reads with QFETCH.
class tst_frmDJ_editar_inmueble : public QObject
{
    Q_OBJECT

private slots:
    void validar_data();
    void validar();
    void provinciaSegunUbicacion_data();
    void provinciaSegunUbicacion();
    void reglaDeUbicacion();
    void idaYVuelta();
    void valuacionConPuntosDeMiles();
    void filaAntigua();
    void avisos_data();
    void avisos();
    void largos();
    void listasConNombresEnteros();
    void cajaCerradaDesdeSuPrincipio_data();
    void cajaCerradaDesdeSuPrincipio();
};

// An empty mensaje means Validar must report no failure. The rows also fix the order of the
// checks: with nothing filled in, the partida message wins, and with no type and a zero valuation,
// the location message wins over the valuation one.
void tst_frmDJ_editar_inmueble::validar_data()
{
    QTest::addColumn<QString>("partida");
    QTest::addColumn<bool>("tipo");
    QTest::addColumn<double>("valuacion");
    QTest::addColumn<QString>("mensaje");
    QTest::newRow("válido") << "1" << true << 0.01 << "";
    QTest::newRow("sin partida") << "" << false << 0.0 << "Ingrese la partida del inmueble";
    QTest::newRow("sin ubicación") << "1" << false << 0.0 << "Indique la ubicación del inmueble";
    QTest::newRow("sin valuación")
        << "1" << true << 0.0 << "Indique la valuación fiscal del inmueble";
}

void tst_frmDJ_editar_inmueble::validar()
{
    QFETCH(QString, partida);
    QFETCH(bool, tipo);
    QFETCH(double, valuacion);
    QFETCH(QString, mensaje);
    const auto fallo = ValidacionInmueble::Validar(partida, tipo, valuacion);
    // When Validar reports nothing, an empty QString stands in for the message so one comparison
    // covers both outcomes.
    QCOMPARE(fallo ? fallo->mensaje : QString(), mensaje);
}

// The effect travels as an int because the Provincia enum is not registered for QTest data. URBANO
// and RURAL give Propia whatever the province, while EXTRAÑA JURISDICCION gives Vaciar when the
// province is TALENA and Dejar when it is another one.
void tst_frmDJ_editar_inmueble::provinciaSegunUbicacion_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("provincia");
    QTest::addColumn<int>("efecto");
    using ValidacionInmueble::Provincia;
    QTest::newRow("urbano sin provincia") << "URBANO"
                                          << "" << int(Provincia::Propia);
    QTest::newRow("rural en otra provincia") << "RURAL"
                                             << "CORDOBA" << int(Provincia::Propia);
    QTest::newRow("extraña jurisdicción en la propia") << "EXTRAÑA JURISDICCION"
                                                       << "TALENA" << int(Provincia::Vaciar);
    QTest::newRow("extraña jurisdicción en otra") << "EXTRAÑA JURISDICCION"
                                                  << "CORDOBA" << int(Provincia::Dejar);
}

void tst_frmDJ_editar_inmueble::provinciaSegunUbicacion()
{
    QFETCH(QString, tipo);
    QFETCH(QString, provincia);
    QFETCH(int, efecto);
    QCOMPARE(int(ValidacionInmueble::ProvinciaSegunUbicacion(tipo, provincia)), efecto);
}

void tst_frmDJ_editar_inmueble::reglaDeUbicacion()
{
    P programa;
    auto *e = programa.abrir<frmDJ_editar_inmueble>(frmDJ_editar_inmueble::Nuevo, -1);
    QCOMPARE(e->windowTitle(), QStringLiteral("Alta de inmueble"));
    auto *tipo = Control<QComboBox>(e, "cboU_caracter");
    auto *provincia = Control<QComboBox>(e, "cboProv");
    auto *localidad = Control<QComboBox>(e, "cboLoc");
    // The box offers four location types, and there are no localities until a province is set.
    QCOMPARE(tipo->count(), 4);
    QCOMPARE(localidad->count(), 0);

    // The province the rule sets brings its localities, as the user's own choice does.
    Elegir(tipo, "URBANO");
    QCOMPARE(provincia->currentText(), QStringLiteral("TALENA"));
    // The localities match those stored with GPRO_ID 1, the province that URBANO puts in the box.
    QCOMPARE(localidad->count(), Localidades("GPRO_ID=1"));
    Elegir(localidad, "PUERTO TALENA");
    Elegir(tipo, "RURAL"); // the same province keeps the locality chosen
    QCOMPARE(localidad->currentText(), QStringLiteral("PUERTO TALENA"));
    // A foreign jurisdiction clears the own province, so the locality box holds every stored
    // locality and none is chosen.
    Elegir(tipo, "EXTRAÑA JURISDICCION");
    QCOMPARE(provincia->currentText(), QString());
    QCOMPARE(localidad->count(), Localidades("1=1"));
    QCOMPARE(localidad->currentText(), QString());
    Elegir(provincia, "CORDOBA");
    // CORDOBA has two localities in the test data.
    QCOMPARE(localidad->count(), 2);
    // Choosing the foreign jurisdiction again with another province keeps that province, which is
    // the Dejar case.
    Elegir(tipo, "EXTRAÑA JURISDICCION");
    QCOMPARE(provincia->currentText(), QStringLiteral("CORDOBA"));

    // Leaving an empty locality box takes its first locality.
    localidad->setEditText(QString());
    Salir(localidad, Control<QLineEdit>(e, "txtU_calle"));
    QCOMPARE(localidad->currentText(), QStringLiteral("CORDOBA"));
}

void tst_frmDJ_editar_inmueble::idaYVuelta()
{
    P programa;
    auto *e = programa.abrir<frmDJ_editar_inmueble>(frmDJ_editar_inmueble::Nuevo, -1);
    // The declaration window stays disabled while the editor is open, and it is enabled again once
    // the item is accepted.
    QVERIFY(!programa.escritura->isEnabled());
    // Only digits reach the partida.
    Escribir(Control<QLineEdit>(e, "txtINM_partida"), "00a1-2.3 45");
    QCOMPARE(Control<QLineEdit>(e, "txtINM_partida")->text(), QStringLiteral("0012345"));
    Escribir(Control<QLineEdit>(e, "nroValFiscal"), "1500.5");
    Elegir(Control<QComboBox>(e, "cboU_caracter"), "URBANO");
    Elegir(Control<QComboBox>(e, "cboProv"), "TALENA");
    Elegir(Control<QComboBox>(e, "cboLoc"), "PUERTO TALENA");
    Escribir(Control<QLineEdit>(e, "txtU_calle"), "D'ANGELO");
    Escribir(Control<QLineEdit>(e, "txtNC_Circunscripción"), "II");
    Escribir(Control<QLineEdit>(e, "txtU_piso"), "3");
    Aceptar(e);
    // An empty list shows that accepting raised no message.
    QCOMPARE(programa.dialogos.textos(), QStringList());
    QVERIFY(!Ventanas::Abierta<frmDJ_editar_inmueble>());
    QVERIFY(programa.escritura->isEnabled());

    QVariantMap fila = FilaInmueble(1);
    QCOMPARE(fila.value("SEII_PARTIDA").toString(), QStringLiteral("0012345"));
    QCOMPARE(fila.value("SEII_VAL_FISCAL").toDouble(), 1500.5);
    QCOMPARE(fila.value("SEII_UBIC_CALLE").toString(), QStringLiteral("D'ANGELO"));
    QCOMPARE(fila.value("SEII_UBIC_PROVINCIA").toString(), QStringLiteral("TALENA"));
    QCOMPARE(fila.value("SEII_UBIC_CIUDAD").toString(), QStringLiteral("PUERTO TALENA"));
    QCOMPARE(fila.value("SEII_NCAT_CIRCUNSCRIPCION").toString(), QStringLiteral("II"));
    QCOMPARE(fila.value("GTUB_ID").toInt(), 1);
    // A field the user never touched is stored as null, not as an empty string.
    QVERIFY(fila.value("SEII_UBIC_LOTE").isNull());

    // Loaded again, changed and saved: the partida keeps its zeros, an emptied box is null.
    e = programa.abrir<frmDJ_editar_inmueble>(frmDJ_editar_inmueble::Modificar, 1);
    QCOMPARE(e->windowTitle(), QStringLiteral("Modificar inmueble"));
    QCOMPARE(Control<QLineEdit>(e, "txtINM_partida")->text(), QStringLiteral("0012345"));
    QCOMPARE(Control<ctlNumero>(e, "nroValFiscal")->Value(), 1500.5);
    QCOMPARE(Control<QComboBox>(e, "cboLoc")->currentText(), QStringLiteral("PUERTO TALENA"));
    QCOMPARE(Control<QComboBox>(e, "cboU_caracter")->currentText(), QStringLiteral("URBANO"));
    QCOMPARE(Control<QLineEdit>(e, "txtU_calle")->text(), QStringLiteral("D'ANGELO"));
    Escribir(Control<QLineEdit>(e, "txtU_calle"), "O'HIGGINS");
    Escribir(Control<QLineEdit>(e, "txtU_piso"), "");
    Aceptar(e);
    QCOMPARE(programa.dialogos.textos(), QStringList());
    fila = FilaInmueble(1);
    QCOMPARE(fila.value("SEII_PARTIDA").toString(), QStringLiteral("0012345"));
    // "text" confirms that the partida was not stored as a number, which would have lost its
    // zeros.
    QCOMPARE(fila.value("TIPO_PARTIDA").toString(), QStringLiteral("text"));
    QCOMPARE(fila.value("SEII_UBIC_CALLE").toString(), QStringLiteral("O'HIGGINS"));
    QVERIFY(fila.value("SEII_UBIC_PISO").isNull());
    QCOMPARE(fila.value("SEII_NCAT_CIRCUNSCRIPCION").toString(), QStringLiteral("II"));
    // Still one row, so saving in Modificar updated item 1 instead of adding another.
    QCOMPARE(DeclaracionPrueba::Contar("select count(*) from SEL_TB_UXA_INS_INMUEBLES"), 1);
}

// The office writes a valuation of a million with its grouping dots: the amount is stored, not
// a millionth of it.
void tst_frmDJ_editar_inmueble::valuacionConPuntosDeMiles()
{
    // While region lives, numbers follow Argentine Spanish: "." groups thousands and "," is the
    // decimal mark, so "1.234.567,89" reads as 1234567.89.
    const clsLocaleInfo::FuenteFija region(QLocale(QLocale::Spanish, QLocale::Argentina));
    P programa;
    auto *e = programa.abrir<frmDJ_editar_inmueble>(frmDJ_editar_inmueble::Nuevo, -1);
    CompletarMinimo(e);
    Escribir(Control<QLineEdit>(e, "nroValFiscal"), "1.234.567,89");
    Aceptar(e);
    QCOMPARE(programa.dialogos.textos(), QStringList());
    QCOMPARE(FilaInmueble(1).value("SEII_VAL_FISCAL").toDouble(), 1234567.89);
}

void tst_frmDJ_editar_inmueble::filaAntigua()
{
    P programa;
    // Written before texts were stored as typed, and with a province name cut to its column.
    QVERIFY(InstalacionPrueba::ejecutar(
        "insert into SEL_TB_UXA_INS_INMUEBLES (SEDJ_NRO, SEDD_ID, SEII_ID, SEII_PARTIDA,"
        " SEII_VAL_FISCAL, SEII_UBIC_CALLE, SEII_UBIC_PROVINCIA, SEII_UBIC_CIUDAD, GTUB_ID)"
        " values (?, 1, 7, '99', 10, 'O''''BRIEN', 'CIUDAD AUTONOMA', 'CIUDAD AUTONOMA DE B',"
        " 4)",
        { P::Nro }));
    auto *e = programa.abrir<frmDJ_editar_inmueble>(frmDJ_editar_inmueble::Modificar, 7);
    // Loading turns the doubled quote back into one.
    QCOMPARE(Control<QLineEdit>(e, "txtU_calle")->text(), QStringLiteral("O'BRIEN"));
    auto *provincia = Control<QComboBox>(e, "cboProv");
    // The cut province name is matched to the full list entry whose name it starts.
    QCOMPARE(provincia->currentIndex(), provincia->findText("CIUDAD AUTONOMA DE BUENOS AIRES"));
    QCOMPARE(Control<QComboBox>(e, "cboLoc")->count(), 1);
    Aceptar(e);
    const QVariantMap fila = FilaInmueble(7);
    QCOMPARE(fila.value("SEII_UBIC_CALLE").toString(), QStringLiteral("O'BRIEN"));
    // Saving writes the street with a single quote but leaves the cut names exactly as they were.
    QCOMPARE(fila.value("SEII_UBIC_PROVINCIA").toString(), QStringLiteral("CIUDAD AUTONOMA"));
    QCOMPARE(fila.value("SEII_UBIC_CIUDAD").toString(), QStringLiteral("CIUDAD AUTONOMA DE B"));
}

void tst_frmDJ_editar_inmueble::avisos_data()
{
    QTest::addColumn<QString>("partida");
    QTest::addColumn<QString>("valuacion");
    QTest::addColumn<bool>("tipo");
    QTest::addColumn<QString>("mensaje");
    // foco is the objectName of the control expected to hold focus after the message.
    QTest::addColumn<QString>("foco");
    QTest::newRow("partida en blanco") << ""
                                       << "10" << true << "Ingrese la partida del inmueble"
                                       << "txtINM_partida";
    QTest::newRow("sin ubicación") << "1"
                                   << "10" << false << "Indique la ubicación del inmueble"
                                   << "cboU_caracter";
    QTest::newRow("valuación vacía") << "1"
                                     << "" << true << "Indique la valuación fiscal del inmueble"
                                     << "nroValFiscal";
}

void tst_frmDJ_editar_inmueble::avisos()
{
    QFETCH(QString, partida);
    QFETCH(QString, valuacion);
    QFETCH(bool, tipo);
    QFETCH(QString, mensaje);
    QFETCH(QString, foco);
    P programa;
    auto *e = programa.abrir<frmDJ_editar_inmueble>(frmDJ_editar_inmueble::Nuevo, -1);
    Escribir(Control<QLineEdit>(e, "txtINM_partida"), partida);
    Escribir(Control<QLineEdit>(e, "nroValFiscal"), valuacion);
    // When tipo is false no location type is chosen, which is the only field missing in that row.
    if (tipo)
        Elegir(Control<QComboBox>(e, "cboU_caracter"), "RURAL");
    Aceptar(e);
    // Exactly one message, with the window's own title and an information icon.
    QCOMPARE(programa.dialogos.textos(), QStringList { mensaje });
    QCOMPARE(programa.dialogos.ultimo().titulo, QStringLiteral("Alta de inmueble"));
    QCOMPARE(programa.dialogos.ultimo().icono, QMessageBox::Information);
    QCOMPARE(QApplication::focusWidget(), Control(e, foco));
    QCOMPARE(DeclaracionPrueba::Contar("select count(*) from SEL_TB_UXA_INS_INMUEBLES"), 0);

    // "cancelar" stores nothing and asks nothing.
    Accion(e, "cancelar")->trigger();
    QApplication::processEvents();
    QVERIFY(!Ventanas::Abierta<frmDJ_editar_inmueble>());
    // The count stays at the one message from accepting, so cancelling showed no dialog of its
    // own.
    QCOMPARE(programa.dialogos.mensajes.size(), 1);
}

void tst_frmDJ_editar_inmueble::largos()
{
    P programa;
    auto *e = programa.abrir<frmDJ_editar_inmueble>(frmDJ_editar_inmueble::Nuevo, -1);
    const QList<QPair<const char *, int>> largos = { { "txtINM_partida", 10 }, { "txtINMObs", 30 },
        { "txtU_calle", 50 }, { "txtU_Barrio", 20 }, { "txtU_Departamento", 20 },
        { "txtNC_Seccion", 20 }, { "txtNC_parcela", 10 } };
    for (const auto &[nombre, largo] : largos)
        QCOMPARE(Control<QLineEdit>(e, nombre)->maxLength(), largo);
    // 15 characters for the province and 20 for the locality match the lengths of the cut names in
    // filaAntigua.
    QCOMPARE(Control<QComboBox>(e, "cboProv")->lineEdit()->maxLength(), 15);
    QCOMPARE(Control<QComboBox>(e, "cboLoc")->lineEdit()->maxLength(), 20);
    // With every limit in place, the minimum fields still store one item.
    CompletarMinimo(e);
    Aceptar(e);
    QCOMPARE(DeclaracionPrueba::Contar("select count(*) from SEL_TB_UXA_INS_INMUEBLES"), 1);
}

// The lists drop wide enough to show every name whole, beside the scroll bar a long list
// shows, although some names are longer than their boxes.
void tst_frmDJ_editar_inmueble::listasConNombresEnteros()
{
    P programa;
    // A locality of the office's province with a name far longer than its box.
    QVERIFY(InstalacionPrueba::ejecutar(
        "insert into GLB_TB_LOCALIDADES (GLOC_ID, GLOC_DESCRIPCION, GPRO_ID)"
        " select max(GLOC_ID) + 1, 'VILLA GENERAL SAN MARTIN DE LOS ANDES DEL NORTE GRANDE',"
        " (select GPRO_ID from GLB_TB_PROVINCIAS where GPRO_DESCRIPCION = 'TALENA')"
        " from GLB_TB_LOCALIDADES"));
    auto *e = programa.abrir<frmDJ_editar_inmueble>(frmDJ_editar_inmueble::Nuevo, -1);
    // URBANO fills both the province box and the locality box before they are measured.
    Elegir(Control<QComboBox>(e, "cboU_caracter"), "URBANO");
    bool masLargoQueSuCaja = false;
    for (const char *nombre : { "cboProv", "cboLoc" }) {
        auto *combo = Control<QComboBox>(e, nombre);
        QVERIFY(combo->count() > 0);
        combo->showPopup();
        QAbstractItemView *lista = combo->view();
        QTRY_VERIFY(lista->isVisible());
        int masLargo = 0;
        for (int i = 0; i < combo->count(); ++i) {
            const QString texto = combo->itemText(i);
            // Each name is measured in the list's own font, since it may differ from the box's.
            const int ancho = lista->fontMetrics().horizontalAdvance(texto);
            masLargo = qMax(masLargo, ancho);
            // The part of the list the rows show, the scroll bar left out.
            QVERIFY2(ancho < lista->viewport()->width(), qPrintable(texto));
        }
        // At least one box must be narrower than its longest name, or the check on the list width
        // would prove nothing.
        masLargoQueSuCaja = masLargoQueSuCaja || masLargo > combo->width();
        // The popup is closed before the next box opens its own.
        combo->hidePopup();
    }
    QVERIFY(masLargoQueSuCaja);
}

void tst_frmDJ_editar_inmueble::cajaCerradaDesdeSuPrincipio_data()
{
    // Whether the window opens on a stored item that holds the name, and what the user does
    // then: the name chosen with the keys, its start typed and the box left, or the box crossed
    // with Tab.
    QTest::addColumn<bool>("cargada");
    // An empty paso means the box is left as the window loaded or filled it.
    QTest::addColumn<QString>("paso");
    QTest::newRow("elegida con teclas") << false << "teclas";
    QTest::newRow("escrita en parte y dejada") << false << "escrita";
    QTest::newRow("cargada") << true << "";
    QTest::newRow("cargada y recorrida con Tab") << true << "Tab";
    QTest::newRow("cargada y elegida otra vez con teclas") << true << "teclas";
}

// A name wider than its box shows from its first letter once the list is closed, however the
// box came to hold it.
void tst_frmDJ_editar_inmueble::cajaCerradaDesdeSuPrincipio()
{
    QFETCH(bool, cargada);
    QFETCH(QString, paso);
    P programa;
    const QString nombre = QStringLiteral("PUERTO TALENA");
    frmDJ_editar_inmueble *e = nullptr;
    if (cargada) {
        // The stored locality is the same nombre the test later expects in the box.
        QVERIFY(InstalacionPrueba::ejecutar(
            "insert into SEL_TB_UXA_INS_INMUEBLES (SEDJ_NRO, SEDD_ID, SEII_ID, SEII_PARTIDA,"
            " SEII_VAL_FISCAL, SEII_UBIC_PROVINCIA, SEII_UBIC_CIUDAD, GTUB_ID)"
            " values (?, 1, 7, '99', 10, 'TALENA', ?, 1)",
            { P::Nro, nombre }));
        e = programa.abrir<frmDJ_editar_inmueble>(frmDJ_editar_inmueble::Modificar, 7);
    } else {
        e = programa.abrir<frmDJ_editar_inmueble>(frmDJ_editar_inmueble::Nuevo, -1);
        Elegir(Control<QComboBox>(e, "cboU_caracter"), "URBANO");
    }
    auto *localidad = Control<QComboBox>(e, "cboLoc");
    auto *calle = Control<QLineEdit>(e, "txtU_calle");
    if (paso == QLatin1String("teclas")) {
        ElegirConTeclas(localidad, nombre);
    } else if (paso == QLatin1String("escrita")) {
        localidad->setFocus(Qt::TabFocusReason);
        // Only the lowercase start "puerto t" is typed, and after leaving, the box must hold the
        // full "PUERTO TALENA".
        QTest::keyClicks(localidad, "puerto t");
        Salir(localidad, calle);
    } else if (paso == QLatin1String("Tab")) {
        Salir(localidad, calle);
    }
    QCOMPARE(localidad->currentText(), nombre);

    QLineEdit *caja = localidad->lineEdit();
    // Only a name wider than the box can show cut.
    QVERIFY(caja->fontMetrics().horizontalAdvance(nombre) > caja->width());
    // Painted, a text box scrolls to keep its caret in sight: with the caret at the start, the
    // first letter is what shows.
    localidad->grab();
    // The caret must sit at position 0 after painting.
    QCOMPARE(caja->cursorPosition(), 0);
    const QRect caret = caja->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    // A caret left of the first letter's width means the text has not scrolled: for "PUERTO
    // TALENA" the caret lies inside the cell of the "P".
    QVERIFY(caret.left() < caja->fontMetrics().horizontalAdvance(nombre.left(1)));
}

// QTEST_MAIN builds the QApplication that the widgets need and runs each private slot in turn, and
// the .moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(tst_frmDJ_editar_inmueble)
#include "tst_frmDJ_editar_inmueble.moc"
