/*
 * Edits one stamp-tax subconcept row and its three lists: rate ranges, module ranges and roles.
 * Abrir sets the caller and runs Operacion, which proposes a code and enters edit mode for a new
 * subconcept, and loads the row through mostrarFila for a change. Enabling is decided by rules:
 * habilitar_controles builds an Estado, and ReglasSubconcepto::Habilitados answers by name through
 * the botones and controles maps, while click handlers adjust one box's dependents in between. On
 * aceptar, validar_datos checks the form and valoresAGuardar turns it into the column map that
 * SubconceptosBD writes.
 */
#include "frmEditarSubconceptoSellos.h"
#include "ui_frmEditarSubconceptoSellos.h"

#include "Dialogos.h"
#include "ErroresBD.h"
#include "FormatoNumero.h"
#include "ModeloLista.h"
#include "ReglasCatalogo.h"
#include "Reloj.h"
#include "Ventanas.h"
#include "clsAlicuotaSellos.h"
#include "clsModuloSellos.h"
#include "clsSubconcepto.h"
#include "deUXA.h"
#include "frmCrearMascara.h"
#include "frmEditarAlicuota.h"
#include "frmEditarModulo.h"
#include "frmEditarRol.h"
#include "frmTiposCalculoBI.h"
#include "modUtiles.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>

using ReglasSubconcepto::Campos;
using SubconceptosBD::Lista;

namespace {

// Put in the law box on every Operacion; a loaded row then replaces it with its stored text.
const QString LeyPorDefecto = QStringLiteral("LEY 4183 - ART 16º - INC )");
// Index of the tab whose caption mostrarRango switches between Alícuotas and Módulos.
constexpr int TabRangos = 2;

// Yes/No columns hold -1 for yes.
QVariant Marca(bool valor)
{
    return valor ? -1 : 0;
}

// A numeric box as the number its column takes: null when the box shows nothing.
QVariant Numero(const ctlNumero *caja)
{
    // toSQL is empty for a cleared box, so ClearText on a box leads to a null column. A box
    // showing 0 gives 0.0.
    const QString sql = caja->toSQL();
    return sql.isEmpty() ? QVariant() : QVariant(sql.toDouble());
}

QVariant TextoONulo(const QString &texto)
{
    // An empty text is stored as null, not as an empty string.
    return texto.isEmpty() ? QVariant() : QVariant(texto);
}

// A mask box holds a whole number or nothing.
QVariant Mascara(const QString &texto)
{
    bool esNumero = false;
    // Surrounding spaces are ignored, and any other text makes the column null: " 12 " gives 12,
    // while "12a" or an empty box gives null.
    const qint32 mascara = texto.trimmed().toInt(&esNumero);
    return esNumero ? QVariant(mascara) : QVariant();
}

// The range lists show amounts with their cents and rates and modules with their own
// decimals, in the user's format, whatever form the stored numbers take.
QString Importe(const QSqlRecord &fila, const char *columna)
{
    const QVariant valor = fila.value(QLatin1String(columna));
    // A null value shows as an empty cell.
    return valor.isNull()
        ? QString()
        : ReglasCatalogo::TextoImporte(valor.toDouble(), FormatoNumero::DelUsuario());
}

QString Cantidad(const QSqlRecord &fila, const char *columna)
{
    const QVariant valor = fila.value(QLatin1String(columna));
    return valor.isNull()
        ? QString()
        : ReglasCatalogo::TextoNumero(valor.toDouble(), FormatoNumero::DelUsuario());
}

// An upper bound of -1 leaves the range open.
QString Hasta(const QSqlRecord &fila, const char *columna)
{
    // A null bound reads as 0 here, not -1, so it goes on to Importe and shows empty.
    if (fila.value(QLatin1String(columna)).toDouble() == -1)
        return QStringLiteral("Sin límite");
    return Importe(fila, columna);
}

QSqlQueryModel *ListaDeAlicuotas(QObject *padre)
{
    // Each Mostrar gives the named column a text built from the whole row, so a cell can show
    // other columns: EXP_HASTA shows SALI_HASTAVALOR.
    auto *lista = new ModeloLista(padre);
    lista->Mostrar(QStringLiteral("SALI_DESDEVALOR"),
        [](const QSqlRecord &fila) { return Importe(fila, "SALI_DESDEVALOR"); });
    lista->Mostrar(QStringLiteral("EXP_HASTA"),
        [](const QSqlRecord &fila) { return Hasta(fila, "SALI_HASTAVALOR"); });
    lista->Mostrar(QStringLiteral("SALI_ALICUOTA"),
        [](const QSqlRecord &fila) { return Cantidad(fila, "SALI_ALICUOTA"); });
    // The expression cell joins dividend and divisor with a slash, each in the user's number
    // format.
    lista->Mostrar(QStringLiteral("EXP_EXPRESION"), [](const QSqlRecord &fila) {
        return Cantidad(fila, "SALI_DIVIDENDO") + QStringLiteral(" / ")
            + Cantidad(fila, "SALI_DIVISOR");
    });
    return lista;
}

QSqlQueryModel *ListaDeModulos(QObject *padre)
{
    auto *lista = new ModeloLista(padre);
    lista->Mostrar(QStringLiteral("EXP_DESDE"),
        [](const QSqlRecord &fila) { return Importe(fila, "SMOD_DESDEVALOR"); });
    lista->Mostrar(QStringLiteral("EXP_HASTA"),
        [](const QSqlRecord &fila) { return Hasta(fila, "SMOD_HASTAVALOR"); });
    lista->Mostrar(QStringLiteral("EXP_MODULOS"), [](const QSqlRecord &fila) {
        return Cantidad(fila, "SMOD_MODULOS") + QStringLiteral(" módulos");
    });
    return lista;
}

} // namespace

frmEditarSubconceptoSellos::frmEditarSubconceptoSellos(QWidget *parent)
    : VentanaSinCierre(parent)
    , ui(std::make_unique<Ui::frmEditarSubconceptoSellos>())
{
    ui->setupUi(this);
    setDeshabilitaLlamador(true);
    // Every named child goes into controles, so rule results and a failure's focus, both given by
    // object name, can be turned into widgets.
    for (QWidget *control : findChildren<QWidget *>()) {
        if (!control->objectName().isEmpty())
            controles.insert(control->objectName(), control);
    }
    // Bar actions go into botones under "bar.action" names, the form the rules use.
    prepararBarras();

    // The two range models format their own cells; the role list shows its query as it comes.
    adoAlicuotas = ListaDeAlicuotas(this);
    adoModulos = ListaDeModulos(this);
    adoRoles = new QSqlQueryModel(this);
    ui->grillaAlicuotas->setModel(adoAlicuotas);
    ui->grillaModulos->setModel(adoModulos);
    ui->grillaRoles->setModel(adoRoles);

    // Column 1, the calculation, is the main one. The combo is locked so a row can only be chosen
    // from the list, and habilitar locks it again each time it enables it.
    ctlCombo *tipo = ui->ctlTipoCalculo;
    tipo->clearHeaderColumns();
    tipo->AddColumn(QStringLiteral("Cálculo"), 1, QStringLiteral("calculo"), 1500, 0);
    tipo->AddColumn(QStringLiteral("Observaciones"), 2, QStringLiteral("obs"), 1500, 0);
    tipo->setColPrincipal(1);
    tipo->setAllowSelect(true);
    tipo->setLocked(true);
    tipo->setHideColumnHeaders(false);

    ui->nroCodigo->setCantidadDecimales(0);
    ui->nroCodigo->setUseSepMiles(false);
    ui->nroCodigo->setMaxLength(7);
    ui->nroCodigo->setEnabled(true);
    ui->nroExencionPorc->setCantidadDecimales(2);
    ui->nroPagoACuentaPorc->setCantidadDecimales(2);
    ui->nroPagoACuentaPorc->setValue(0);
    // These four boxes start disabled; their options enable them.
    for (ctlNumero *caja : { ui->nroDur_CotaSup, ui->nroPro_CotaSup, ui->nroFondoReparo_PorcDef,
             ui->nroGarantiaCumplimiento_Porc }) {
        caja->setEnabled(false);
        caja->setUseSepMiles(false);
        caja->setCantidadDecimales(2);
    }

    conectar();
    cargar_tipos_calculo();
    cargar_conceptos();
    // guardado tells whether a new subconcept has been inserted; the next editar then turns into a
    // change.
    guardado = false;
}

frmEditarSubconceptoSellos::~frmEditarSubconceptoSellos() = default;

void frmEditarSubconceptoSellos::Abrir(QWidget *llamador, qint32 op, qint32 id_sub,
    std::shared_ptr<clsSubconcepto> v_sub, qint32 id_concepto)
{
    // Caller and operation are set before the window is shown, so its activation reads the lists
    // of the right subconcept.
    frmEditarSubconceptoSellos *editor = Ventanas::Instancia<frmEditarSubconceptoSellos>();
    editor->setLlamador(llamador);
    editor->Operacion(op, id_sub, std::move(v_sub), id_concepto);
    // It opens at the top left corner of the main window's area.
    if (auto *marco = qobject_cast<QMdiSubWindow *>(editor->parentWidget()))
        marco->move(0, 0);
    Ventanas::Mostrar(editor);
}

void frmEditarSubconceptoSellos::prepararBarras()
{
    // The main bar's actions come from the form; the three list bars are filled below.
    botones.insert(QStringLiteral("toolbar.salir"), ui->salir);
    botones.insert(QStringLiteral("toolbar.aceptar"), ui->aceptar);
    botones.insert(QStringLiteral("toolbar.cancelar"), ui->cancelar);
    botones.insert(QStringLiteral("toolbar.editar"), ui->editar);

    // Each action's object name is what the click handlers compare.
    const auto llenar = [this](QToolBar *barra, const QList<QPair<QString, QString>> &claves) {
        for (const auto &[texto, clave] : claves) {
            QAction *accion = barra->addAction(texto);
            accion->setObjectName(clave);
            // Builds the key from the bar's object name, a dot and the action name, such as
            // "tlbAlicuotas.alta"; aplicar finds actions by this key.
            botones.insert(barra->objectName() + QLatin1Char('.') + clave, accion);
        }
    };
    llenar(ui->tlbAlicuotas,
        { { "&Nueva", "alta" }, { "&Modificar", "modificar" }, { "B&orrar", "borrar" } });
    llenar(ui->tlbModulos,
        { { "&Nuevo", "alta" }, { "&Modificar", "modificar" }, { "B&orrar", "borrar" } });
    llenar(
        ui->tlbRoles, { { "&Nuevo", "alta" }, { "&Editar", "editar" }, { "B&orrar", "borrar" } });
}

void frmEditarSubconceptoSellos::conectar()
{
    connect(ui->toolbar, &QToolBar::actionTriggered, this,
        &frmEditarSubconceptoSellos::toolbar_ButtonClick);
    connect(ui->tlbAlicuotas, &QToolBar::actionTriggered, this,
        &frmEditarSubconceptoSellos::tlbAlicuotas_ButtonClick);
    connect(ui->tlbModulos, &QToolBar::actionTriggered, this,
        &frmEditarSubconceptoSellos::tlbModulos_ButtonClick);
    connect(ui->tlbRoles, &QToolBar::actionTriggered, this,
        &frmEditarSubconceptoSellos::tlbRoles_ButtonClick);
    connect(ui->ctlTipoCalculo, &ctlCombo::ItemClick, this,
        &frmEditarSubconceptoSellos::ctlTipoCalculo_ItemClick);
    connect(ui->cmdElegirTCBI, &QPushButton::clicked, this,
        &frmEditarSubconceptoSellos::cmdElegirTCBI_Click);
    // Both mask buttons open the picker on their own suma box, listing the lookup table of that
    // modality.
    connect(ui->cmdGaranCump_generar, &QPushButton::clicked, this, [this] {
        abrirMascara(ui->txtGarantiaCumplimiento_suma,
            QStringLiteral("GLB_TB_TIPOS_GARANTIA_CUMPL"), QStringLiteral("GTGC_ID"),
            QStringLiteral("GTGC_DESCRIPCION"),
            QStringLiteral("Modalidad de pago - Garantia de Cumplimiento"));
    });
    connect(ui->cmdObligAccesoria_suma, &QPushButton::clicked, this, [this] {
        abrirMascara(ui->txtObligAccesoria_suma, QStringLiteral("GLB_TB_TIPOS_OBLIG_ACCESORIAS"),
            QStringLiteral("GTOA_ID"), QStringLiteral("GTOA_DESCRIPCION"),
            QStringLiteral("Modalidad de pago - Obligación Accesoria"));
    });

    // Typing starts an edit; the description is kept in upper case.
    connect(ui->txtDescripcion, &QLineEdit::textEdited, this, [this] {
        editarTexto(ui->txtDescripcion);
        modUtiles::ConvertirMayusculas(ui->txtDescripcion);
    });
    connect(ui->txtLeyVigencia, &QLineEdit::textEdited, this,
        [this] { editarTexto(ui->txtLeyVigencia); });
    connect(ui->txtObservaciones, &QLineEdit::textEdited, this,
        [this] { editarTexto(ui->txtObservaciones); });
    // Keys typed in the law box go through eventFilter so they are upper-cased.
    ui->txtLeyVigencia->installEventFilter(this);

    // Option boxes: a box and its numeric box.
    const auto conCaja
        = [this](QCheckBox *caja, ctlNumero *numero, QWidget *etiqueta, bool vaciar) {
              // Ticking enables the number box. vaciar decides whether unticking empties it, so
              // the column is saved as null, or leaves the number there.
              connect(caja, &QCheckBox::clicked, this,
                  [=, this] { conNumero(caja, numero, etiqueta, vaciar); });
          };
    conCaja(ui->chkCargaRapida, ui->nroMontoCRapida, ui->lblMontoCR, true);
    conCaja(ui->chkSelladoMultiple, ui->nroMontoMaxSM, ui->lblMontoMaxSM, true);
    conCaja(ui->chkImporteMinimo, ui->nroImporteMinimo, nullptr, true);
    conCaja(ui->chkDuracionDefault, ui->nroDuracionDefault, nullptr, true);
    conCaja(ui->chkDur_cotaSup, ui->nroDur_CotaSup, nullptr, true);
    conCaja(ui->chkProrrogaDefault, ui->nroProrrogaDefault, nullptr, true);
    conCaja(ui->chkPro_CotaSup, ui->nroPro_CotaSup, nullptr, true);
    conCaja(ui->chkFondoReparo_Porc, ui->nroFondoReparo_PorcDef, nullptr, true);
    // The period and the payment-on-account percentage keep their numbers when unticked.
    conCaja(ui->chkPeriodoBI, ui->nroPeriodoBI, nullptr, false);
    conCaja(ui->chkPermitePagoACuenta, ui->nroPagoACuentaPorc, nullptr, false);

    connect(
        ui->chkExención, &QCheckBox::clicked, this, &frmEditarSubconceptoSellos::chkExencion_Click);
    connect(ui->chkRequiereDuracion, &QCheckBox::clicked, this,
        &frmEditarSubconceptoSellos::chkRequiereDuracion_Click);
    connect(ui->chkPermiteProrroga, &QCheckBox::clicked, this,
        &frmEditarSubconceptoSellos::chkPermiteProrroga_Click);
    connect(ui->chkFondoReparo, &QCheckBox::clicked, this,
        &frmEditarSubconceptoSellos::chkFondoReparo_Click);
    connect(ui->chkGarantiaCumplimiento, &QCheckBox::clicked, this,
        &frmEditarSubconceptoSellos::chkGarantiaCumplimiento_Click);
    connect(ui->chkObligAccesoria, &QCheckBox::clicked, this,
        &frmEditarSubconceptoSellos::chkObligAccesoria_Click);
    // The taxable base follows every change of its box, the loader's included.
    connect(ui->chkBaseImponible, &QCheckBox::toggled, this,
        &frmEditarSubconceptoSellos::chkBaseImponible_Click);
    // These options belong to the taxable-base type, and RechazoAlDesmarcar may refuse to untick
    // them.
    for (QCheckBox *caja : { ui->chkRequiereValFiscal, ui->chkRequiereValorContractual,
             ui->chkRequiereTasJudicial, ui->chkHectareas })
        connect(caja, &QCheckBox::clicked, this, [this, caja] { opcionDelTipoBI_Click(caja); });
}

bool frmEditarSubconceptoSellos::eventFilter(QObject *objeto, QEvent *evento)
{
    // The law text upper-cases what is typed, not what is pasted.
    if (objeto == ui->txtLeyVigencia && evento->type() == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(evento);
        const QString texto = tecla->text();
        // One printable character that has a different upper case, typed without Ctrl or Alt, is
        // inserted upper case and the key is consumed. "a" inserts "A", while "A", "1" and Ctrl+C
        // take the normal path.
        if (texto.size() == 1 && texto.at(0).isPrint() && texto.toUpper() != texto
            && !(tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            ui->txtLeyVigencia->insert(texto.toUpper());
            // Edit mode starts here, as it does for any other typed key.
            editarTexto(ui->txtLeyVigencia);
            return true;
        }
    }
    return VentanaSinCierre::eventFilter(objeto, evento);
}

// ---------------------------------------------------------------------------------------------
// Opening and loading

void frmEditarSubconceptoSellos::Operacion(
    qint32 op, qint32 id_sub, std::shared_ptr<clsSubconcepto> v_sub, qint32 id_concepto)
{
    Q_UNUSED(v_sub);
    modo = op;
    // Every opening starts from the default law text and with the minimum unticked and disabled; a
    // loaded row overwrites these.
    ui->txtLeyVigencia->setText(LeyPorDefecto);
    ui->chkImporteMinimo->setChecked(false);
    ui->nroImporteMinimo->setEnabled(false);
    this->id_concepto = id_concepto;
    // The taxable-base type of the subconcept shown before must not decide anything here.
    idTCBI = 0;

    if (op == Nuevo) {
        setWindowTitle(QStringLiteral("Nuevo subconcepto de sellos"));
        ui->fraAlicuotas->setVisible(true);
        // -1 marks a subconcept that is not yet in the catalogue: estadoActual then reports existe
        // as false.
        id_subconcepto = -1;
        ui->dtpFechaVigencia->setDate(QDate(2008, 1, 2));
        // With an empty or unreadable table, the code box keeps what it showed.
        if (const std::optional<qint32> codigo = SubconceptosBD::SiguienteCodigo())
            ui->nroCodigo->setValue(*codigo);
        // A new subconcept opens straight into edit mode, as if editar had been pressed.
        toolbar_ButtonClick(ui->editar);
    } else if (op == Modificar) {
        setWindowTitle(QStringLiteral("Modificar subconcepto de sellos"));
        id_subconcepto = id_sub;
        cargar_subconcepto(id_sub);
    }
}

qint32 frmEditarSubconceptoSellos::Codigo() const
{
    // qRound turns the box's double into an integer key: 1234.0 gives 1234.
    return qRound(ui->nroCodigo->Value());
}

void frmEditarSubconceptoSellos::cargar_tipos_calculo()
{
    QSqlQuery consulta(deUXA::cnUxa());
    ui->ctlTipoCalculo->clearRows();
    // On failure the combo stays empty, since it was cleared above.
    if (SubconceptosBD::LeerTiposCalculo(consulta))
        ui->ctlTipoCalculo->Origen(consulta);
    else
        avisar(ErroresBD::Mensaje(consulta.lastError()), QString(), QMessageBox::Information);
}

void frmEditarSubconceptoSellos::cargar_conceptos()
{
    QList<SubconceptosBD::Concepto> conceptos;
    QSqlError error;
    if (!SubconceptosBD::LeerConceptos(conceptos, error)) {
        avisar(ErroresBD::Texto(error), windowTitle(), QMessageBox::Information);
        return;
    }
    ui->cboConcepto->clear();
    // Row 0 means no concept: both validation and saving treat index 0 as none, so SCON_ID is
    // saved as null.
    ui->cboConcepto->addItem(QStringLiteral("(sin filtro)"));
    // Each row's data is the concept id, which mostrarFila selects by and valoresAGuardar writes.
    for (const SubconceptosBD::Concepto &concepto : conceptos)
        ui->cboConcepto->addItem(
            QString::number(concepto.id) + QStringLiteral(" - ") + concepto.descripcion,
            concepto.id);
    ui->cboConcepto->setCurrentIndex(0);
}

void frmEditarSubconceptoSellos::cargar_subconcepto(qint32 id)
{
    id_subconcepto = id;
    std::optional<QSqlRecord> fila;
    QSqlError error;
    if (!SubconceptosBD::LeerSubconcepto(id, fila, error)) {
        avisar(ErroresBD::Texto(error), windowTitle(), QMessageBox::Information);
        return;
    }
    // When no row has the key, the window stays as Operacion left it and no message appears.
    if (fila)
        mostrarFila(*fila);
}

void frmEditarSubconceptoSellos::mostrarFila(const QSqlRecord &fila)
{
    // A missing value never stops the load: the box shows the blank or the default, and a
    // number whose absence means something (the default periods and bounds) leaves its box
    // empty, so that saving it unchanged writes null again.
    const auto nulo = [&fila](const char *columna) { return fila.isNull(QLatin1String(columna)); };
    const auto valor = [&fila](const char *columna) { return fila.value(QLatin1String(columna)); };
    // A Yes/No column counts as yes when it is not null and not zero, so the stored -1 is yes.
    const auto marca
        = [&](const char *columna) { return !nulo(columna) && valor(columna).toInt() != 0; };
    const auto texto = [&](const char *columna) {
        return nulo(columna) ? QString() : valor(columna).toString();
    };
    const auto numeroOCero = [&](ctlNumero *caja, const char *columna) {
        caja->setValue(nulo(columna) ? 0 : valor(columna).toDouble());
    };
    const auto numeroOVacio = [&](ctlNumero *caja, const char *columna) {
        if (nulo(columna))
            caja->ClearText();
        else
            caja->setValue(valor(columna).toDouble());
    };
    // An option with no Yes/No column of its own counts as chosen when its number is stored.
    const auto opcionConNumero
        = [&](QCheckBox *caja, ctlNumero *numero, const char *columna, bool vacio) {
              caja->setChecked(!nulo(columna));
              if (vacio)
                  numeroOVacio(numero, columna);
              else
                  numeroOCero(numero, columna);
          };

    // The code box shows SSUB_ID_CONLEY and is locked; from here on the row is addressed by
    // id_subconcepto.
    ui->nroCodigo->setValue(valor("SSUB_ID_CONLEY").toDouble());
    ui->nroCodigo->setEnabled(false);
    ui->txtDescripcion->setText(texto("SSUB_DESCRIPCION"));
    ui->txtObservaciones->setText(texto("SSUB_OBSERVACIONES"));
    ui->txtLeyVigencia->setText(texto("SSUB_LEYVIGENCIA"));
    // Only the first ten characters, the ISO date, are read. A value that does not parse leaves
    // the date box as it was.
    const QDate fecha = QDate::fromString(texto("SSUB_FECHAVIGENCIA").left(10), Qt::ISODate);
    if (fecha.isValid())
        ui->dtpFechaVigencia->setDate(fecha);
    // tagTipoCalculo is the type that the save writes and that ctlTipoCalculo_ItemClick restores
    // when it refuses a change.
    if (!nulo("STIC_ID")) {
        tagTipoCalculo = valor("STIC_ID").toString();
        ui->ctlTipoCalculo->SeleccionarItem(tagTipoCalculo, false);
    }
    // VARIABLE shows the rates, a type starting with FIJO shows the modules, and any other type
    // leaves both frames as they were.
    const QString tipo = ui->ctlTipoCalculo->Value();
    if (tipo == QLatin1String("VARIABLE"))
        mostrarRango(true);
    else if (tipo.left(4) == QLatin1String("FIJO"))
        mostrarRango(false);

    // toggled runs chkBaseImponible_Click right here, which empties the type text when the box is
    // unticked.
    ui->chkBaseImponible->setChecked(marca("SSUB_REQUIERE_BASEIMPONIBLE"));
    // TCBI also ticks the options the type prescribes; the stored ticks read after it decide in
    // the end.
    if (!nulo("SCBI_ID"))
        TCBI(valor("SCBI_ID").toInt(), texto("SCBI_DESCRIPCION"));
    modUtiles::SeleccionarItemData(
        ui->cboConcepto, nulo("SCON_ID") ? -1 : valor("SCON_ID").toInt());

    ui->chkRequiereDuracion->setChecked(marca("SSUB_DURACION"));
    opcionConNumero(ui->chkDuracionDefault, ui->nroDuracionDefault, "SSUB_DURACION_DEFAULT", true);
    // A null Yes/No for the duration bound unticks it and empties its number.
    if (nulo("SSUB_DURACION_COTASUP")) {
        ui->chkDur_cotaSup->setChecked(false);
        ui->nroDur_CotaSup->ClearText();
    } else {
        // The flag is SSUB_DURACION_COTASUP, while the number is SSUB_DURACION_COTA_SUPERIOR.
        ui->chkDur_cotaSup->setChecked(marca("SSUB_DURACION_COTASUP"));
        numeroOVacio(ui->nroDur_CotaSup, "SSUB_DURACION_COTA_SUPERIOR");
    }
    ui->chkEjecucionSucesiva->setChecked(marca("SSUB_EJECUCION_SUCESIVA"));
    ui->chkRequiereValorContractual->setChecked(marca("SSUB_VALOR_CONTRACTUAL"));
    ui->chkRequiereUT->setChecked(marca("SSUB_UT_VCONTRACTUAL"));
    ui->txtDenomVContractual->setText(texto("SSUB_DENOM_VCONTRACTUAL"));
    numeroOCero(ui->nroPorcValorContractual, "SSUB_PORC_VCONTRACTUAL");
    opcionConNumero(ui->chkPeriodoBI, ui->nroPeriodoBI, "SSUB_PERIODO_BI", false);
    ui->chkRequiereMoneda->setChecked(marca("SSUB_REQUIERE_MONEDA"));
    ui->chkRequiereValFiscal->setChecked(marca("SSUB_VALUACION_FISCAL"));
    numeroOCero(ui->nroPorcValFiscal, "SSUB_PORC_VALUACION_FISCAL");
    ui->txtDenomVFiscal->setText(
        modUtiles::QuitarComillasDobles(texto("SSUB_VALUACION_FISCAL_NOMBRE")));
    ui->chkRequiereTasJudicial->setChecked(marca("SSUB_TASACION_JUDICIAL"));
    numeroOCero(ui->nroPorcTasJudicial, "SSUB_PORC_TASACION_JUDICIAL");

    // A stored default percentage shows its "Porcentaje por defecto" ticked, so that saving
    // the subconcept unchanged keeps the percentage.
    const auto porcentaje = [&](QCheckBox *caja, ctlNumero *numero, const char *columna) {
        numeroOCero(numero, columna);
        caja->setChecked(!nulo(columna) && valor(columna).toDouble() != 0);
    };
    ui->chkFondoReparo->setChecked(marca("SSUB_FONDO_REPARO"));
    porcentaje(ui->chkFondoReparo_Porc, ui->nroFondoReparo_PorcDef, "SSUB_FONDO_REPARO_PORC");
    ui->txtFondoReparo_nombre->setText(texto("SSUB_FONDO_REPARO_NOMBRE"));
    elegirOpcion(ui->optFondoReparo_montoFijo, ui->optFondoReparo_porcentaje,
        valor("SSUB_FONDO_REPARO_MODO_DEFAULT"));
    ui->chkGarantiaCumplimiento->setChecked(marca("SSUB_GARANTIA_CUMPLIMIENTO"));
    porcentaje(ui->chkGarantiaCumplimiento_porc, ui->nroGarantiaCumplimiento_Porc,
        "SSUB_GARANTIA_CUMPLIMIENTO_PORC");
    elegirOpcion(ui->optGarantiaCumplimiento_fijo, ui->optGarantiaCumplimiento_porc,
        valor("SSUB_GARANTIA_CUMPL_MODO_DEFAULT"));
    // A null mask shows as "0", which Mascara reads back as 0 when saving.
    ui->txtGarantiaCumplimiento_suma->setText(
        nulo("SSUB_GARANTIA_CUMPL_SUMA") ? QStringLiteral("0") : texto("SSUB_GARANTIA_CUMPL_SUMA"));
    ui->chkObligAccesoria->setChecked(marca("SSUB_OBLIG_ACCESORIA"));
    elegirOpcion(ui->optObligAccesoria_fijo, ui->optObligAccesoria_porc,
        valor("SSUB_OBLIG_ACCESORIA_MODO_DEFAULT"));
    porcentaje(
        ui->chkObligAccesoria_porcDef, ui->nroObligAccesoria_porcDef, "SSUB_OBLIG_ACCESORIA_PORC");
    ui->txtObligAccesoria_suma->setText(nulo("SSUB_OBLIG_ACCESORIA_SUMA")
            ? QStringLiteral("0")
            : texto("SSUB_OBLIG_ACCESORIA_SUMA"));
    ui->chkHectareas->setChecked(marca("SSUB_HECTAREAS"));
    ui->chkTipoRetribucion->setChecked(marca("SSUB_TIPO_RETRIBUCION"));
    ui->chkPermiteProrroga->setChecked(marca("SSUB_PRORROGA"));
    opcionConNumero(ui->chkProrrogaDefault, ui->nroProrrogaDefault, "SSUB_PRORROGA_DEFAULT", true);
    ui->chkPro_CotaSup->setChecked(marca("SSUB_PRORROGA_COTASUP"));
    numeroOVacio(ui->nroPro_CotaSup, "SSUB_PRORROGA_COTA_SUPERIOR");
    ui->chkPeriodosSucesivos->setChecked(marca("SSUB_PERIODOS_SUCESIVOS"));
    opcionConNumero(ui->chkImporteMinimo, ui->nroImporteMinimo, "SSUB_MODULOSMIN", false);
    ui->chkExención->setChecked(marca("SSUB_EXENCION"));
    numeroOVacio(ui->nroExencionPorc, "SSUB_EXENCION_PORC");
    ui->chkPermitePagoACuenta->setChecked(marca("SSUB_PAGOACUENTA"));
    numeroOVacio(ui->nroPagoACuentaPorc, "SSUB_PAGOACUENTA_PORC");
    ui->chkCUIT_EnTramite->setChecked(marca("SSUB_CUIT_EN_TRAMITE"));
    ui->chkHipoteca->setChecked(marca("SSUB_HIPOTECA"));
    ui->chkCargaRapida->setChecked(marca("SSUB_CARGA_RAPIDA"));
    // The quick-load amount is read only when the option is yes; otherwise the box keeps what it
    // showed.
    if (marca("SSUB_CARGA_RAPIDA"))
        numeroOVacio(ui->nroMontoCRapida, "SSUB_CARGA_RAPIDA_MONTO");
    ui->chkSelladoMultiple->setChecked(marca("SSUB_SELLADO_MULTIPLE"));
    // The multiple-stamping amount is read whenever it is stored, even with the option off.
    if (!nulo("SSUB_SELLADO_MULTIPLE_MONTO"))
        ui->nroMontoMaxSM->setValue(valor("SSUB_SELLADO_MULTIPLE_MONTO").toDouble());
}

void frmEditarSubconceptoSellos::elegirOpcion(
    QAbstractButton *primera, QAbstractButton *segunda, const QVariant &modo)
{
    // "F" chooses the first, "P" the second, anything else neither.
    const QString letra = modo.isNull() ? QString() : modo.toString();
    // Auto-exclusion is turned off so that both options can end up unticked when the letter is
    // neither F nor P; it is turned back on afterwards.
    for (QAbstractButton *opcion : { primera, segunda })
        opcion->setAutoExclusive(false);
    primera->setChecked(letra == QLatin1String("F"));
    segunda->setChecked(letra == QLatin1String("P"));
    for (QAbstractButton *opcion : { primera, segunda })
        opcion->setAutoExclusive(true);
}

// ---------------------------------------------------------------------------------------------
// Window events

void frmEditarSubconceptoSellos::Form_Activate()
{
    // Both lists stand on the tab while the calculation type names neither (a new subconcept,
    // or a type such as "FIJO ESCALA"): each one shown is read again, so a range just added
    // through either of them appears in its grid.
    if (!ui->fraAlicuotas->isHidden())
        obtener_alicuotas();
    if (!ui->fraModulos->isHidden())
        obtener_modulos();
    // Roles are always read again, so habilitar_controles below sees the current count.
    obtener_roles();
    habilitar_controles();
}

void frmEditarSubconceptoSellos::AlDescargar()
{
    // The key is reset to not existing before the caller is made active again.
    id_subconcepto = -1;
    VolverAlLlamador(Llamador());
}

void frmEditarSubconceptoSellos::toolbar_ButtonClick(QAction *boton)
{
    const QString clave = boton->objectName();
    // The bar shows edit mode: aceptar and cancelar on, salir off. estadoActual reads edit mode
    // back from aceptar.
    const auto modoEdicion = [this](bool edicion) {
        ui->aceptar->setEnabled(edicion);
        ui->cancelar->setEnabled(edicion);
        ui->salir->setEnabled(!edicion);
    };
    if (clave == QLatin1String("editar")) {
        modoEdicion(true);
        // Editing a new subconcept that was already inserted switches to updates, so a second
        // aceptar changes the row instead of inserting it again.
        if (modo == Nuevo && guardado)
            modo = Modificar;
        habilitar_controles();
    } else if (clave == QLatin1String("cancelar")) {
        // Cancelar leaves edit mode without reloading, so the boxes keep what was typed.
        modoEdicion(false);
        habilitar_controles();
    } else if (clave == QLatin1String("aceptar")) {
        // A failed check stays in edit mode with the controls as they are.
        if (!validar_datos())
            return;
        bool exito = false;
        if (modo == Nuevo) {
            exito = insertar_subconcepto();
            if (exito)
                guardado = true;
        } else if (modo == Modificar) {
            exito = modificar_subconcepto();
        }
        // A failed save stays in edit mode and keeps what was typed.
        if (exito)
            modoEdicion(false);
        habilitar_controles();
    } else if (clave == QLatin1String("salir")) {
        Descargar();
    }
}

void frmEditarSubconceptoSellos::editarTexto(QWidget *caja)
{
    // A disabled box never starts edit mode.
    if (!caja->isEnabled())
        return;
    ui->salir->setEnabled(false);
    ui->aceptar->setEnabled(true);
    ui->cancelar->setEnabled(true);
}

// ---------------------------------------------------------------------------------------------
// Option rules

ReglasSubconcepto::Estado frmEditarSubconceptoSellos::estadoActual() const
{
    ReglasSubconcepto::Estado estado;
    estado.edicion = ui->aceptar->isEnabled();
    // -1 means not inserted yet.
    estado.existe = id_subconcepto != -1;
    // Collects every ticked check box of the window, by object name, for the rules.
    for (QCheckBox *caja : findChildren<QCheckBox *>()) {
        if (caja->isChecked())
            estado.marcadas.insert(caja->objectName());
    }
    estado.alicuotasVisible = !ui->fraAlicuotas->isHidden();
    estado.modulosVisible = !ui->fraModulos->isHidden();
    estado.filasAlicuotas = adoAlicuotas->rowCount();
    estado.filasModulos = adoModulos->rowCount();
    // -1 until the role list has been read once, which the rules can tell apart from an empty
    // list.
    estado.filasRoles = rolesLeidos ? adoRoles->rowCount() : -1;
    return estado;
}

void frmEditarSubconceptoSellos::habilitar_controles()
{
    const QHash<QString, bool> estados = ReglasSubconcepto::Habilitados(estadoActual());
    // Only the names the rules return change; all other controls keep their state.
    for (auto it = estados.cbegin(); it != estados.cend(); ++it)
        aplicar(it.key(), it.value());
}

void frmEditarSubconceptoSellos::aplicar(const QString &nombre, bool valor)
{
    // Bar actions, keyed "bar.action", are looked up first; any other name is a control.
    if (QAction *boton = botones.value(nombre)) {
        boton->setEnabled(valor);
        return;
    }
    if (QWidget *control = controles.value(nombre))
        habilitar(control, valor);
}

void frmEditarSubconceptoSellos::habilitar(QWidget *control, bool valor)
{
    if (!control)
        return;
    // A ctlCombo is enabled as a whole and a QLineEdit through HabilitarTexto; other controls use
    // setEnabled.
    if (auto *combo = qobject_cast<ctlCombo *>(control)) {
        combo->setEnabled(valor);
        // Its text only shows the chosen row: the list is the one way to choose.
        if (valor)
            combo->setLocked(true);
    } else if (auto *caja = qobject_cast<QLineEdit *>(control)) {
        modUtiles::HabilitarTexto(caja, valor);
    } else {
        control->setEnabled(valor);
    }
}

bool frmEditarSubconceptoSellos::habilitado(QWidget *control) const
{
    // Number boxes answer through their own Enabled. Other controls count as enabled unless
    // setEnabled(false) was called on them directly, which is what WA_ForceDisabled records, so a
    // box inside a disabled frame still counts.
    if (auto *numero = qobject_cast<ctlNumero *>(control))
        return numero->Enabled();
    return !control->testAttribute(Qt::WA_ForceDisabled);
}

bool frmEditarSubconceptoSellos::activa(QCheckBox *caja) const
{
    // True only when the box is both checked and enabled, so a tick left in a disabled option
    // enables nothing below it.
    return habilitado(caja) && caja->isChecked();
}

void frmEditarSubconceptoSellos::conNumero(
    QCheckBox *caja, ctlNumero *numero, QWidget *etiqueta, bool vaciar)
{
    const bool marcada = caja->isChecked();
    habilitar(numero, marcada);
    if (etiqueta)
        etiqueta->setEnabled(marcada);
    // Ticking moves focus to the number; unticking empties it only when vaciar is set.
    if (marcada)
        numero->setFocus();
    else if (vaciar)
        numero->ClearText();
}

void frmEditarSubconceptoSellos::chkExencion_Click()
{
    const bool exenta = activa(ui->chkExención);
    habilitar(ui->nroExencionPorc, exenta);
    // Ticking fills the percentage with 100, and unticking or a disabled box sets it to 0.
    ui->nroExencionPorc->setValue(exenta ? 100 : 0);
    if (ui->chkExención->isChecked())
        ui->nroExencionPorc->setFocus();
}

void frmEditarSubconceptoSellos::chkRequiereDuracion_Click()
{
    const bool d = ui->chkRequiereDuracion->isChecked();
    habilitar(ui->chkDuracionDefault, d);
    // Each number box needs both the duration and its own option to be active.
    habilitar(ui->nroDuracionDefault, d && activa(ui->chkDuracionDefault));
    habilitar(ui->chkDur_cotaSup, d);
    habilitar(ui->nroDur_CotaSup, d && activa(ui->chkDur_cotaSup));
    habilitar(ui->chkEjecucionSucesiva, d);
    if (d)
        ui->chkDuracionDefault->setFocus();
}

void frmEditarSubconceptoSellos::chkPermiteProrroga_Click()
{
    const bool marcada = ui->chkPermiteProrroga->isChecked();
    const bool p = activa(ui->chkPermiteProrroga);
    habilitar(ui->chkProrrogaDefault, marcada);
    // The default's number needs the extension to be active and its own box ticked; the bound's
    // number needs only the bound's box to be active.
    habilitar(ui->nroProrrogaDefault, p && ui->chkProrrogaDefault->isChecked());
    habilitar(ui->chkPro_CotaSup, p);
    habilitar(ui->nroPro_CotaSup, activa(ui->chkPro_CotaSup));
    habilitar(ui->chkPeriodosSucesivos, p);
    if (marcada)
        ui->chkProrrogaDefault->setFocus();
}

void frmEditarSubconceptoSellos::chkFondoReparo_Click()
{
    const bool f = ui->chkFondoReparo->isChecked();
    habilitar(ui->chkFondoReparo_Porc, f);
    // The percentage's number needs both the fund and its own option.
    habilitar(ui->nroFondoReparo_PorcDef, f && activa(ui->chkFondoReparo_Porc));
    for (QWidget *control : std::initializer_list<QWidget *> { ui->lblFondoReparo_nombre,
             ui->txtFondoReparo_nombre, ui->fraFondoReparo_habilitar, ui->lblFondoReparo_habilitar,
             ui->optFondoReparo_montoFijo, ui->optFondoReparo_porcentaje })
        habilitar(control, f);
    if (f)
        ui->chkFondoReparo_Porc->setFocus();
}

void frmEditarSubconceptoSellos::chkGarantiaCumplimiento_Click()
{
    const bool g = ui->chkGarantiaCumplimiento->isChecked();
    habilitar(ui->chkGarantiaCumplimiento_porc, g);
    habilitar(ui->nroGarantiaCumplimiento_Porc, activa(ui->chkGarantiaCumplimiento_porc));
    for (QWidget *control :
        std::initializer_list<QWidget *> { ui->lblGarantiaCumplimiento_habilitar,
            ui->optGarantiaCumplimiento_fijo, ui->optGarantiaCumplimiento_porc,
            ui->cmdGaranCump_generar, ui->lblGarantiaCumplimiento_suma })
        habilitar(control, g);
    // The percentage is emptied unless the guarantee is ticked and its percentage box ended up
    // enabled; an empty percentage is saved as 0.
    if (g && habilitado(ui->nroGarantiaCumplimiento_Porc))
        ui->nroGarantiaCumplimiento_Porc->setFocus();
    else
        ui->nroGarantiaCumplimiento_Porc->ClearText();
}

void frmEditarSubconceptoSellos::chkObligAccesoria_Click()
{
    const bool o = ui->chkObligAccesoria->isChecked();
    habilitar(ui->chkObligAccesoria_porcDef, o);
    habilitar(ui->nroObligAccesoria_porcDef, activa(ui->chkObligAccesoria_porcDef));
    for (QWidget *control : std::initializer_list<QWidget *> { ui->lblObligAccesoria_habilitar,
             ui->optObligAccesoria_fijo, ui->optObligAccesoria_porc, ui->cmdObligAccesoria_suma,
             ui->lblObligAccesoria_suma })
        habilitar(control, o);
    if (o && habilitado(ui->nroObligAccesoria_porcDef))
        ui->nroObligAccesoria_porcDef->setFocus();
    else
        ui->nroObligAccesoria_porcDef->ClearText();
}

void frmEditarSubconceptoSellos::chkBaseImponible_Click()
{
    const bool b = ui->chkBaseImponible->isChecked();
    habilitar(ui->txtTipoCalculoBI, b);
    habilitar(ui->cmdElegirTCBI, b);
    if (!b)
        ui->txtTipoCalculoBI->clear();

    // Dependents are recomputed from the current ticks through activa. Unticking the base disables
    // duration, so activa is false for it and its default and bound are disabled in turn.
    habilitar(ui->chkRequiereDuracion, b);
    habilitar(ui->chkDuracionDefault, activa(ui->chkRequiereDuracion));
    habilitar(ui->nroDuracionDefault, activa(ui->chkDuracionDefault));
    habilitar(ui->chkDur_cotaSup, activa(ui->chkDuracionDefault));
    habilitar(ui->nroDur_CotaSup, activa(ui->chkDur_cotaSup));
    habilitar(ui->chkEjecucionSucesiva, activa(ui->chkRequiereDuracion));

    habilitar(ui->chkPro_CotaSup, activa(ui->chkPermiteProrroga));
    habilitar(ui->nroPro_CotaSup, activa(ui->chkPro_CotaSup));
    habilitar(ui->chkPeriodosSucesivos, activa(ui->chkPermiteProrroga));

    habilitar(ui->chkRequiereValFiscal, b);
    habilitar(ui->nroPorcValFiscal, activa(ui->chkRequiereValFiscal));
    // Judicial valuation also needs the base box itself to be enabled.
    habilitar(ui->chkRequiereTasJudicial, habilitado(ui->chkBaseImponible) && b);
    habilitar(ui->nroPorcTasJudicial, activa(ui->chkRequiereTasJudicial));
    for (QWidget *control : std::initializer_list<QWidget *> { ui->chkRequiereValorContractual,
             ui->nroPorcValorContractual, ui->lblDenominacionVContractual,
             ui->txtDenomVContractual })
        habilitar(control, b);
    habilitar(ui->chkPeriodoBI, b);
    habilitar(ui->nroPeriodoBI, activa(ui->chkPeriodoBI));
    habilitar(ui->chkRequiereUT, b);
    habilitar(ui->chkRequiereMoneda, activa(ui->chkRequiereValorContractual));
    habilitar(ui->chkHipoteca, b);
    habilitar(ui->chkFondoReparo, b);
}

void frmEditarSubconceptoSellos::opcionDelTipoBI_Click(QCheckBox *caja)
{
    if (!caja->isChecked()) {
        // Unticking an option that the chosen type (idTCBI) requires is refused: the user is told,
        // and the tick is restored before the dependents are set.
        if (const auto rechazo
            = ReglasSubconcepto::RechazoAlDesmarcar(caja->objectName(), idTCBI, windowTitle())) {
            avisar(rechazo->mensaje, rechazo->titulo, QMessageBox::Information);
            caja->setChecked(true);
        }
    }
    const bool marcada = caja->isChecked();
    if (caja == ui->chkRequiereValFiscal) {
        for (QWidget *control : std::initializer_list<QWidget *> {
                 ui->nroPorcValFiscal, ui->lblDenominacionVFiscal, ui->txtDenomVFiscal })
            habilitar(control, marcada);
        if (marcada)
            ui->nroPorcValFiscal->setFocus();
    } else if (caja == ui->chkRequiereValorContractual) {
        for (QWidget *control : std::initializer_list<QWidget *> { ui->nroPorcValorContractual,
                 ui->lblDenominacionVContractual, ui->txtDenomVContractual })
            habilitar(control, marcada);
        habilitar(ui->chkRequiereMoneda, activa(ui->chkRequiereValorContractual));
        if (marcada)
            ui->nroPorcValorContractual->setFocus();
    } else if (caja == ui->chkRequiereTasJudicial) {
        habilitar(ui->nroPorcTasJudicial, marcada);
        if (marcada)
            ui->nroPorcTasJudicial->setFocus();
    }
}

void frmEditarSubconceptoSellos::TCBI(qint32 id, const QString &Descripcion)
{
    idTCBI = id;
    ui->txtTipoCalculoBI->setText(Descripcion);
    // Prescribed ticks are set by control name, and names that are not check boxes are skipped.
    // setChecked emits no clicked, so the click handlers of these boxes do not run here.
    const QHash<QString, bool> opciones = ReglasSubconcepto::OpcionesDelTipoBI(id);
    for (auto it = opciones.cbegin(); it != opciones.cend(); ++it) {
        if (auto *caja = qobject_cast<QCheckBox *>(controles.value(it.key())))
            caja->setChecked(it.value());
    }
}

// ---------------------------------------------------------------------------------------------
// Validation and saving

bool frmEditarSubconceptoSellos::validar_datos()
{
    Campos c;
    c.descripcion = ui->txtDescripcion->text();
    c.observaciones = ui->txtObservaciones->text();
    c.leyVigencia = ui->txtLeyVigencia->text();
    c.tipoCalculoBI = ui->txtTipoCalculoBI->text();
    c.fondoReparoNombre = ui->txtFondoReparo_nombre->text();
    c.obligAccesoriaSuma = ui->txtObligAccesoria_suma->text();
    c.denomVContractual = ui->txtDenomVContractual->text();
    c.denomVFiscal = ui->txtDenomVFiscal->text();
    c.conceptoElegido = ui->cboConcepto->currentIndex() > 0;
    c.tipoCalculo = ui->ctlTipoCalculo->Value();
    // Checkable buttons include the radio options, so their names reach the rules too.
    for (QAbstractButton *opcion : findChildren<QAbstractButton *>()) {
        if (opcion->isCheckable() && opcion->isChecked())
            c.marcadas.insert(opcion->objectName());
    }
    for (ctlNumero *numero : findChildren<ctlNumero *>()) {
        // Each number box is passed both as text and as value, under its object name.
        c.numeros.insert(numero->objectName(), numero->toString());
        c.valores.insert(numero->objectName(), numero->Value());
    }

    // The text fields of c are copied back below whether or not the check passes, so any change
    // Validar made to them is shown in the boxes.
    const std::optional<ReglasSubconcepto::Fallo> fallo = ReglasSubconcepto::Validar(c);

    // setText only on a difference, so unchanged boxes keep their cursor and emit nothing.
    const auto mostrar = [](QLineEdit *caja, const QString &texto) {
        if (caja->text() != texto)
            caja->setText(texto);
    };
    mostrar(ui->txtDescripcion, c.descripcion);
    mostrar(ui->txtObservaciones, c.observaciones);
    mostrar(ui->txtLeyVigencia, c.leyVigencia);
    mostrar(ui->txtTipoCalculoBI, c.tipoCalculoBI);
    mostrar(ui->txtFondoReparo_nombre, c.fondoReparoNombre);
    mostrar(ui->txtObligAccesoria_suma, c.obligAccesoriaSuma);
    mostrar(ui->txtDenomVContractual, c.denomVContractual);
    mostrar(ui->txtDenomVFiscal, c.denomVFiscal);

    if (!fallo)
        return true;
    // A failure with an empty message only moves the focus.
    if (!fallo->mensaje.isEmpty())
        avisar(fallo->mensaje, windowTitle(), QMessageBox::Information);
    if (QWidget *foco = controles.value(fallo->foco)) {
        // soloHabilitado keeps the focus off a control that is disabled.
        if (!fallo->soloHabilitado || habilitado(foco))
            foco->setFocus();
    }
    return false;
}

QVariantMap frmEditarSubconceptoSellos::valoresAGuardar(bool insercion) const
{
    const auto m = [](const QCheckBox *caja) { return caja->isChecked(); };
    const bool vf = m(ui->chkRequiereValFiscal);
    const bool vc = m(ui->chkRequiereValorContractual);
    const bool fr = m(ui->chkFondoReparo);
    const bool gc = m(ui->chkGarantiaCumplimiento);
    const bool oa = m(ui->chkObligAccesoria);
    // Columns guarded by an option are null while the option is unticked, whatever their box
    // shows.
    const auto siONulo
        = [](bool condicion, const QVariant &valor) { return condicion ? valor : QVariant(); };
    // Any state other than fixed saves P, even when neither option is chosen.
    const auto modoPorDefecto = [](const QAbstractButton *fijo) {
        return fijo->isChecked() ? QStringLiteral("F") : QStringLiteral("P");
    };
    // An emptied percentage of the guarantee or of the accessory obligation is stored as 0.
    const auto porcentaje
        = [](const ctlNumero *caja) { return caja->Value() == 0 ? QVariant(0.0) : Numero(caja); };
    const bool duracion = m(ui->chkRequiereDuracion);
    const bool prorroga = m(ui->chkPermiteProrroga);

    QVariantMap v;
    // SSUB_ID is in the map, but Actualizar leaves the key out and finds the row by
    // id_subconcepto.
    v["SSUB_ID"] = Codigo();
    v["SSUB_DESCRIPCION"] = ui->txtDescripcion->text();
    v["SSUB_LEYVIGENCIA"] = ui->txtLeyVigencia->text();
    v["SSUB_FECHAVIGENCIA"] = ui->dtpFechaVigencia->date().toString(Qt::ISODate);
    v["STIC_ID"] = tagTipoCalculo.isEmpty() ? QVariant() : QVariant(tagTipoCalculo.toInt());
    v["SSUB_MODULOSMIN"] = siONulo(m(ui->chkImporteMinimo), Numero(ui->nroImporteMinimo));
    v["SSUB_REQUIERE_BASEIMPONIBLE"] = Marca(m(ui->chkBaseImponible));
    v["SSUB_VALUACION_FISCAL"] = Marca(vf);
    v["SSUB_PORC_VALUACION_FISCAL"] = siONulo(vf, Numero(ui->nroPorcValFiscal));
    // Without fiscal valuation a fixed name is saved instead of null.
    v["SSUB_VALUACION_FISCAL_NOMBRE"]
        = vf ? ui->txtDenomVFiscal->text() : QStringLiteral("Valuación fiscal");
    v["SSUB_TASACION_JUDICIAL"] = Marca(m(ui->chkRequiereTasJudicial));
    v["SSUB_PORC_TASACION_JUDICIAL"]
        = siONulo(m(ui->chkRequiereTasJudicial), Numero(ui->nroPorcTasJudicial));
    v["SSUB_VALOR_CONTRACTUAL"] = Marca(vc);
    // On insert the UT flag also needs the contractual value; on a change it is saved as ticked.
    v["SSUB_UT_VCONTRACTUAL"] = Marca((vc || !insercion) && m(ui->chkRequiereUT));
    v["SSUB_PORC_VCONTRACTUAL"] = siONulo(vc, Numero(ui->nroPorcValorContractual));
    v["SSUB_PERIODO_BI"] = siONulo(m(ui->chkPeriodoBI), Numero(ui->nroPeriodoBI));
    v["SSUB_DENOM_VCONTRACTUAL"] = siONulo(vc, ui->txtDenomVContractual->text());
    v["SSUB_REQUIERE_MONEDA"] = Marca(vc && m(ui->chkRequiereMoneda));
    v["SSUB_DURACION"] = Marca(duracion);
    v["SSUB_DURACION_DEFAULT"] = siONulo(duracion, Numero(ui->nroDuracionDefault));
    // A new subconcept whose duration bound is unavailable has no answer for it: null. A
    // change writes the box as it stands, so that saving an unchanged subconcept keeps its
    // stored Yes or No.
    v["SSUB_DURACION_COTASUP"]
        = siONulo(!insercion || habilitado(ui->chkDur_cotaSup), Marca(m(ui->chkDur_cotaSup)));
    v["SSUB_DURACION_COTA_SUPERIOR"]
        = siONulo(duracion && m(ui->chkDur_cotaSup), Numero(ui->nroDur_CotaSup));
    v["SSUB_EJECUCION_SUCESIVA"] = Marca(m(ui->chkEjecucionSucesiva));
    v["SSUB_PRORROGA"] = Marca(prorroga);
    v["SSUB_PRORROGA_DEFAULT"] = siONulo(prorroga, Numero(ui->nroProrrogaDefault));
    v["SSUB_PRORROGA_COTASUP"] = Marca(prorroga && m(ui->chkPro_CotaSup));
    v["SSUB_PRORROGA_COTA_SUPERIOR"]
        = siONulo(prorroga && m(ui->chkPro_CotaSup), Numero(ui->nroPro_CotaSup));
    v["SSUB_PERIODOS_SUCESIVOS"] = Marca(m(ui->chkPeriodosSucesivos));
    v["SSUB_FONDO_REPARO"] = Marca(fr);
    // With the fund on and no default percentage, 0 is saved rather than null.
    v["SSUB_FONDO_REPARO_PORC"] = siONulo(
        fr, m(ui->chkFondoReparo_Porc) ? Numero(ui->nroFondoReparo_PorcDef) : QVariant(0.0));
    v["SSUB_FONDO_REPARO_NOMBRE"] = siONulo(fr,
        ui->txtFondoReparo_nombre->text().isEmpty() ? QStringLiteral("Fondo de reparo")
                                                    : ui->txtFondoReparo_nombre->text());
    v["SSUB_FONDO_REPARO_MODO_DEFAULT"] = siONulo(fr, modoPorDefecto(ui->optFondoReparo_montoFijo));
    v["SSUB_GARANTIA_CUMPLIMIENTO"] = Marca(gc);
    v["SSUB_GARANTIA_CUMPLIMIENTO_PORC"]
        = siONulo(gc, porcentaje(ui->nroGarantiaCumplimiento_Porc));
    v["SSUB_GARANTIA_CUMPL_MODO_DEFAULT"]
        = siONulo(gc, modoPorDefecto(ui->optGarantiaCumplimiento_fijo));
    v["SSUB_GARANTIA_CUMPL_SUMA"] = siONulo(gc, Mascara(ui->txtGarantiaCumplimiento_suma->text()));
    v["SSUB_OBLIG_ACCESORIA"] = Marca(oa);
    v["SSUB_OBLIG_ACCESORIA_MODO_DEFAULT"]
        = siONulo(oa, modoPorDefecto(ui->optObligAccesoria_fijo));
    v["SSUB_OBLIG_ACCESORIA_PORC"] = siONulo(oa, porcentaje(ui->nroObligAccesoria_porcDef));
    v["SSUB_OBLIG_ACCESORIA_SUMA"] = siONulo(oa, Mascara(ui->txtObligAccesoria_suma->text()));
    v["SSUB_HECTAREAS"] = Marca(m(ui->chkHectareas));
    v["SSUB_TIPO_RETRIBUCION"] = Marca(m(ui->chkTipoRetribucion));
    // The base type is saved only when the base is ticked and a type was chosen, meaning idTCBI is
    // not 0.
    v["SCBI_ID"] = siONulo(m(ui->chkBaseImponible) && idTCBI != 0, idTCBI);
    v["SCON_ID"]
        = ui->cboConcepto->currentIndex() > 0 ? ui->cboConcepto->currentData() : QVariant();
    v["SSUB_EXENCION"] = Marca(m(ui->chkExención));
    // Exemption and payment-on-account percentages are written even when their options are off.
    v["SSUB_EXENCION_PORC"] = Numero(ui->nroExencionPorc);
    v["SSUB_PAGOACUENTA"] = Marca(m(ui->chkPermitePagoACuenta));
    v["SSUB_PAGOACUENTA_PORC"] = Numero(ui->nroPagoACuentaPorc);
    v["SSUB_CARGA_RAPIDA"] = Marca(m(ui->chkCargaRapida));
    v["SSUB_CARGA_RAPIDA_MONTO"] = siONulo(m(ui->chkCargaRapida), Numero(ui->nroMontoCRapida));
    v["SSUB_SELLADO_MULTIPLE"] = Marca(m(ui->chkSelladoMultiple));
    v["SSUB_SELLADO_MULTIPLE_MONTO"]
        = siONulo(m(ui->chkSelladoMultiple), Numero(ui->nroMontoMaxSM));
    v["SSUB_CUIT_EN_TRAMITE"] = Marca(m(ui->chkCUIT_EnTramite));
    v["SSUB_HIPOTECA"] = Marca(m(ui->chkHipoteca));
    v["SSUB_OBSERVACIONES"] = TextoONulo(ui->txtObservaciones->text());
    // SSUB_USOS, the user column and the date from Reloj are written with every save.
    v["SSUB_USOS"] = 2;
    v["AUSU_ID"] = QStringLiteral("QZ");
    v["SSUB_FULTMOD"] = Reloj::Hoy().toString(Qt::ISODate);
    return v;
}

bool frmEditarSubconceptoSellos::insertar_subconcepto()
{
    QSqlError error;
    // A failed insert clears guardado, so the next aceptar tries an insert again.
    if (!SubconceptosBD::Insertar(valoresAGuardar(true), error)) {
        avisar(ErroresBD::Mensaje(error), QString(), QMessageBox::NoIcon);
        guardado = false;
        return false;
    }
    // The inserted code becomes the key that later updates, list reads and deletes use.
    id_subconcepto = Codigo();
    // From now on the row is this code's: a code typed later must not redirect the updates.
    ui->nroCodigo->setEnabled(false);
    return true;
}

bool frmEditarSubconceptoSellos::modificar_subconcepto()
{
    int filas = 0;
    QSqlError error;
    if (!SubconceptosBD::Actualizar(id_subconcepto, valoresAGuardar(false), filas, error)) {
        avisar(ErroresBD::Mensaje(error), QString(), QMessageBox::NoIcon);
        return false;
    }
    // No row changed: the subconcept is no longer in the catalogue (another program deleted
    // it). The user is told, and the window stays in edit mode with what was typed.
    if (filas == 0) {
        avisar(QStringLiteral("No se pudo guardar el subconcepto: ya no existe en el catálogo. "
                              "Otro usuario o programa lo borró mientras se editaba."),
            windowTitle(), QMessageBox::Warning);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Lists

void frmEditarSubconceptoSellos::obtener_alicuotas()
{
    QSqlError error;
    // On a read error the grid keeps its previous rows.
    if (!SubconceptosBD::LeerLista(adoAlicuotas, Lista::Alicuotas, id_subconcepto, error)) {
        avisar(ErroresBD::Mensaje(error), QString(), QMessageBox::NoIcon);
        return;
    }
    // Only the listed columns stay visible, and they take these headings in order.
    formatearGrilla(ui->grillaAlicuotas, { { 2, 900 }, { 4, 1000 }, { 5, 900 }, { 8, 1000 } },
        { QStringLiteral("Desde"), QStringLiteral("Hasta"), QStringLiteral("Alicuota"),
            QStringLiteral("Expresión") });
    // The rules run again with the new row count.
    habilitar_controles();
}

void frmEditarSubconceptoSellos::obtener_modulos()
{
    QSqlError error;
    if (!SubconceptosBD::LeerLista(adoModulos, Lista::Modulos, id_subconcepto, error)) {
        avisar(ErroresBD::Mensaje(error), QString(), QMessageBox::NoIcon);
        return;
    }
    formatearGrilla(ui->grillaModulos, { { 3, 1400 }, { 5, 1400 }, { 7, 1400 } },
        { QStringLiteral("Desde"), QStringLiteral("Hasta"), QStringLiteral("Monto Impuesto") });
}

void frmEditarSubconceptoSellos::obtener_roles()
{
    QSqlError error;
    // A failed read says nothing and leaves rolesLeidos as it was.
    if (!SubconceptosBD::LeerLista(adoRoles, Lista::Roles, id_subconcepto, error))
        return;
    rolesLeidos = true;
    formatearGrilla(ui->grillaRoles,
        { { 0, 800 }, { 2, 2500 }, { 4, 1000 }, { 6, 800 }, { 7, 1000 }, { 8, 1000 }, { 9, 1000 },
            { 10, 1100 }, { 11, 1100 } },
        { QStringLiteral("Id"), QStringLiteral("Descripción"), QStringLiteral("Interviene"),
            QStringLiteral("Obligado"), QStringLiteral("Requrido SM"), QStringLiteral("Depende de"),
            QStringLiteral("Con valor de"), QStringLiteral("de la Tabla"),
            QStringLiteral("CuitEnTramite") });
}

void frmEditarSubconceptoSellos::formatearGrilla(
    QTableView *grilla, const QList<QPair<int, int>> &visibles, const QStringList &titulos)
{
    QAbstractItemModel *modelo = grilla->model();
    // -1 is the width entry of a hidden column. {2, 900}, for example, shows column 2 with width
    // 900 and the first heading.
    QList<int> anchos(modelo->columnCount(), -1);
    for (int columna = 0; columna < modelo->columnCount(); ++columna)
        grilla->setColumnHidden(columna, true);
    for (int i = 0; i < visibles.size(); ++i) {
        const auto [columna, ancho] = visibles.at(i);
        grilla->setColumnHidden(columna, false);
        // titulos pairs with visibles by position, so both lists must be the same length.
        modelo->setHeaderData(columna, Qt::Horizontal, titulos.at(i));
        anchos[columna] = ancho;
    }
    // Wider where a heading or a value needs it, and as the user left a column.
    modUtiles::AnchosDeColumnas(grilla, anchos);
    // The first row is made current at the first visible column, so borrar and modificar have a
    // row right after a read.
    if (modelo->rowCount() > 0)
        grilla->setCurrentIndex(modelo->index(0, visibles.first().first));
}

void frmEditarSubconceptoSellos::borrar(
    Lista lista, QTableView *grilla, int columnaClave, const QString &titulo)
{
    const int fila = grilla->currentIndex().row();
    // With no current row, nothing is deleted and nothing is said.
    if (fila < 0)
        return;
    // The key is read from column columnaClave of the current row, whether or not that column is
    // hidden.
    const QVariant clave = grilla->model()->index(fila, columnaClave).data();
    int filas = 0;
    QSqlError error;
    if (!SubconceptosBD::Borrar(lista, clave.toInt(), filas, error) && filas == 0)
        avisar(ErroresBD::Texto(error), titulo, QMessageBox::Information);
}

void frmEditarSubconceptoSellos::cargar_alicuota_seleccionada()
{
    const QModelIndex actual = ui->grillaAlicuotas->currentIndex();
    if (!actual.isValid())
        return;
    // The range is copied into a new object for the editor.
    const QSqlRecord fila = adoAlicuotas->record(actual.row());
    auto alicuota = std::make_shared<clsAlicuotaSellos>();
    alicuota->setIdAlicuota(fila.value(QStringLiteral("SALI_ID")).toInt());
    alicuota->setValorDesde(fila.value(QStringLiteral("SALI_DESDEVALOR")).toDouble());
    alicuota->setValorHasta(fila.value(QStringLiteral("SALI_HASTAVALOR")).toDouble());
    alicuota->setValorAlicuota(fila.value(QStringLiteral("SALI_ALICUOTA")).toDouble());
    alicuota->setDivisor(fila.value(QStringLiteral("SALI_DIVISOR")).toDouble());
    alicuota->setDividendo(fila.value(QStringLiteral("SALI_DIVIDENDO")).toDouble());
    alicuota_seleccionada = alicuota;
}

void frmEditarSubconceptoSellos::cargar_modulo_seleccionado(qint32 op)
{
    // A new range, or a change with no current row, hands the editor an empty clsModuloSellos.
    auto modulo = std::make_shared<clsModuloSellos>();
    const QModelIndex actual = ui->grillaModulos->currentIndex();
    if (op == Modificar && actual.isValid()) {
        const QSqlRecord fila = adoModulos->record(actual.row());
        modulo->setIdModulo(fila.value(QStringLiteral("SMOD_ID")).toInt());
        modulo->setValorDesde(fila.value(QStringLiteral("SMOD_DESDEVALOR")).toDouble());
        modulo->setValorHasta(fila.value(QStringLiteral("SMOD_HASTAVALOR")).toDouble());
        modulo->setCantModulos(fila.value(QStringLiteral("SMOD_MODULOS")).toDouble());
    }
    modulo_seleccionado = modulo;
}

void frmEditarSubconceptoSellos::ctlTipoCalculo_ItemClick(QTreeWidgetItem *Item)
{
    const QString elegido = ui->ctlTipoCalculo->Value();
    const bool aFijo
        = elegido == QLatin1String("FIJO PROPORCIONAL") || elegido == QLatin1String("FIJO");
    QString rechazo;
    // The change is refused when the list shown would not fit the new type: VARIABLE while module
    // ranges exist, or FIJO or FIJO PROPORCIONAL while rates exist. The combo then goes back to
    // tagTipoCalculo.
    if (!ui->fraModulos->isHidden() && elegido == QLatin1String("VARIABLE")
        && adoModulos->rowCount() > 0)
        rechazo = QStringLiteral(
            "No puede cambiar el tipo de calculo a VARIABLE ya que tiene rangos con impusto fijo. "
            "Para cambiar el tipo de cálculo elimine primero los rangos con impuesto fijo.");
    else if (!ui->fraAlicuotas->isHidden() && aFijo && adoAlicuotas->rowCount() > 0)
        rechazo = QStringLiteral(
            "No puede cambiar el tipo de calculo a FIJO ya que tiene alícuotas asignadas. Para "
            "cambiar el tipo de cálculo elimine primero las alícuotas asignadas.");
    if (!rechazo.isEmpty()) {
        avisar(rechazo, windowTitle(), QMessageBox::Warning);
        ui->ctlTipoCalculo->SeleccionarItem(tagTipoCalculo, false);
        return;
    }
    // The item's key, minus its first character, is the type id saved as STIC_ID.
    tagTipoCalculo = ctlCombo::Clave(Item).mid(1);
    // Any other type, such as FIJO ESCALA, keeps the tab as it was.
    if (Item && Item->text(0) == QLatin1String("VARIABLE"))
        mostrarRango(true);
    else if (Item
        && (Item->text(0) == QLatin1String("FIJO PROPORCIONAL")
            || Item->text(0) == QLatin1String("FIJO")))
        mostrarRango(false);
}

void frmEditarSubconceptoSellos::mostrarRango(bool alicuotas)
{
    ui->SSTab1->setTabText(
        TabRangos, alicuotas ? QStringLiteral("Alícuotas") : QStringLiteral("Módulos"));
    ui->fraAlicuotas->setVisible(alicuotas);
    ui->fraModulos->setVisible(!alicuotas);
    // The list now shown is read at once.
    if (alicuotas)
        obtener_alicuotas();
    else
        obtener_modulos();
}

void frmEditarSubconceptoSellos::tlbAlicuotas_ButtonClick(QAction *boton)
{
    const QString clave = boton->objectName();
    if (clave == QLatin1String("alta") || clave == QLatin1String("modificar")) {
        const qint32 op = clave == QLatin1String("alta") ? Nuevo : Modificar;
        if (op == Modificar)
            cargar_alicuota_seleccionada();
        frmEditarAlicuota *editor = Ventanas::Instancia<frmEditarAlicuota>();
        editor->setLlamador(this);
        // The editor gets the subconcept's code from the code box.
        editor->Operacion(op, Codigo(), alicuota_seleccionada);
        Ventanas::Mostrar(editor);
    } else if (clave == QLatin1String("borrar")) {
        if (!Dialogos::preguntar(
                QStringLiteral("¿Está seguro que desea borrar la alicuota seleccionada?"),
                QStringLiteral("Borrar alicuota de sellos"), QMessageBox::Yes, this))
            return;
        borrar(
            Lista::Alicuotas, ui->grillaAlicuotas, 1, QStringLiteral("Borrar alicuota de sellos"));
        // The list is read again and the rules run whether or not the delete succeeded.
        obtener_alicuotas();
        habilitar_controles();
    }
}

void frmEditarSubconceptoSellos::tlbModulos_ButtonClick(QAction *boton)
{
    const QString clave = boton->objectName();
    if (clave == QLatin1String("alta") || clave == QLatin1String("modificar")) {
        const qint32 op = clave == QLatin1String("alta") ? Nuevo : Modificar;
        // The selection is taken for alta too, where it yields an empty range.
        cargar_modulo_seleccionado(op);
        frmEditarModulo *editor = Ventanas::Instancia<frmEditarModulo>();
        editor->setLlamador(this);
        editor->Operacion(op, id_subconcepto, modulo_seleccionado);
        Ventanas::Mostrar(editor);
    } else if (clave == QLatin1String("borrar")) {
        if (!Dialogos::preguntar(
                QStringLiteral("¿Está seguro que desea borrar el rango seleccionado?"),
                QStringLiteral("Borrar rango de módulos de sellos"), QMessageBox::Yes, this))
            return;
        borrar(Lista::Modulos, ui->grillaModulos, 1,
            QStringLiteral("Borrar rango de módulos de sellos"));
        obtener_modulos();
        habilitar_controles();
    }
}

void frmEditarSubconceptoSellos::tlbRoles_ButtonClick(QAction *boton)
{
    const QString clave = boton->objectName();
    if (clave == QLatin1String("alta")) {
        frmEditarRol *editor = Ventanas::Instancia<frmEditarRol>();
        // Must come before Operacion(Nuevo), which derives the law from it.
        editor->setIdSubconcepto(Codigo());
        editor->Operacion(frmEditarRol::Nuevo);
        editor->setLlamador(this);
        Ventanas::Mostrar(editor);
    } else if (clave == QLatin1String("editar")) {
        const QModelIndex actual = ui->grillaRoles->currentIndex();
        if (actual.isValid()) {
            const QSqlRecord fila = adoRoles->record(actual.row());
            const auto texto = [&fila](const char *columna) {
                return fila.isNull(QLatin1String(columna))
                    ? QString()
                    : fila.value(QLatin1String(columna)).toString();
            };
            const auto marca = [&fila](const char *columna) {
                return fila.value(QLatin1String(columna)).toInt() != 0;
            };
            frmEditarRol::Rol rol;
            rol.descripcion = texto("SROL_DESCRIPCION");
            rol.requerido = marca("SROL_REQUERIDO");
            rol.participaImpuesto = marca("SROL_PARTICIPA_IMPUESTO");
            // These two columns arrive as text and count as yes only when they read "Si"; the
            // other marks are numbers, where non-zero means yes.
            rol.cargaObligSM = texto("EXP_SM_CARGA_OBLIG") == QLatin1String("Si");
            if (!fila.isNull(QStringLiteral("SROL_SSUB_ATRIBUTO")))
                rol.atributo = texto("SROL_SSUB_ATRIBUTO");
            rol.valor = texto("SROL_SSUB_ATRIBUTO_VALOR");
            rol.tabla = texto("SROL_SSUB_ATRIBUTO_TABLA");
            rol.permiteCuitEnTramite = texto("SROL_PERMITE_CUIT_EN_TRAMITE") == QLatin1String("Si");

            frmEditarRol *editor = Ventanas::Instancia<frmEditarRol>();
            // For a change, Operacion runs first; the subconcept is set afterwards because the
            // change does not need it until saving.
            editor->Operacion(
                frmEditarRol::Modificar, fila.value(QStringLiteral("SROL_ID")).toInt());
            editor->setIdSubconcepto(Codigo());
            editor->MostrarRol(rol);
            editor->setLlamador(this);
            Ventanas::Mostrar(editor);
        }
    } else if (clave == QLatin1String("borrar")) {
        if (Dialogos::preguntar(
                QStringLiteral("¿Está seguro que desea borrar la parte seleccionada?"),
                QStringLiteral("Borrar parte"), QMessageBox::Yes, this)) {
            borrar(Lista::Roles, ui->grillaRoles, 0, QStringLiteral("Borrar rol"));
            obtener_roles();
        }
    }
    // The rules run after every action of this bar, including a cancelled delete.
    habilitar_controles();
}

void frmEditarSubconceptoSellos::cmdElegirTCBI_Click()
{
    frmTiposCalculoBI *selector = Ventanas::Instancia<frmTiposCalculoBI>();
    selector->setLlamador(this);
    Ventanas::Mostrar(selector);
}

void frmEditarSubconceptoSellos::abrirMascara(QLineEdit *caja, const QString &tabla,
    const QString &clave, const QString &descripcion, const QString &titulo)
{
    frmCrearMascara *mascara = Ventanas::Instancia<frmCrearMascara>();
    // The rows are loaded before mostrar_mascara, which can only tick rows that are already
    // listed.
    mascara->cargar_elementos(tabla, clave, descripcion);
    mascara->volcar_en(caja);
    mascara->setWindowTitle(titulo);
    // An empty box opens with mask 0, and text that is not a number also gives 0 through toInt.
    mascara->mostrar_mascara(caja->text().isEmpty() ? 0 : caja->text().toInt());
    Ventanas::Mostrar(mascara);
}
