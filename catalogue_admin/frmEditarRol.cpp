/*
 * Edits one row of SEL_TB_ROLES for the subconcept set through setIdSubconcepto. Operacion picks
 * the mode; for a new role it proposes the next free code in the law block of that subconcept.
 * MostrarRol fills the boxes for a change. On aceptar, validar trims and checks the input, then
 * alta_rol inserts or modificar_rol updates with the columns of ValoresDelRol, and the window
 * closes only when that succeeds. Closing it brings back a subconcept editor that opened it.
 */
#include "frmEditarRol.h"
#include "ui_frmEditarRol.h"

#include "Dialogos.h"
#include "ErroresBD.h"
#include "FilasCatalogoBD.h"
#include "ReglasCatalogo.h"
#include "Reloj.h"
#include "frmEditarSubconceptoSellos.h"
#include "modUtiles.h"

namespace {

const QString TablaRoles = QStringLiteral("SEL_TB_ROLES");

// The columns the insert and the update share.
FilasCatalogoBD::Valores ValoresDelRol(const Ui::frmEditarRol &ui, qint32 idSubconcepto)
{
    // Yes/No columns take -1 for yes and 0 for no.
    const auto marca = [](bool valor) { return QVariant(valor ? -1 : 0); };
    const auto textoONulo
        = [](const QString &texto) { return texto.isEmpty() ? QVariant() : QVariant(texto); };
    // A dependency is stored only when an attribute is chosen in the list; with index -1 the
    // attribute column is null.
    const bool depende = ui.cboSSUBAtributos->currentIndex() >= 0;
    // SROL_ID is not among these columns: alta_rol prepends it for an insert, and the update uses
    // it to find the row instead of writing it.
    return {
        { QStringLiteral("SROL_DESCRIPCION"), ui.txtDescripcion->text() },
        { QStringLiteral("SROL_REQUERIDO"), marca(ui.optRequerido->isChecked()) },
        { QStringLiteral("SSUB_ID"), idSubconcepto },
        { QStringLiteral("SROL_PARTICIPA_IMPUESTO"), marca(ui.chkParticipaImpuesto->isChecked()) },
        { QStringLiteral("SROL_SM_CARGA_OBLIG"), marca(ui.chkCargaObligSM->isChecked()) },
        { QStringLiteral("SROL_SSUB_ATRIBUTO"),
            depende ? QVariant(ui.cboSSUBAtributos->currentText()) : QVariant() },
        { QStringLiteral("SROL_SSUB_ATRIBUTO_VALOR"), textoONulo(ui.txtSSUBAtributoValor->text()) },
        { QStringLiteral("SROL_SSUB_ATRIBUTO_TABLA"), textoONulo(ui.txtSSUBAtributoTabla->text()) },
        { QStringLiteral("SROL_PERMITE_CUIT_EN_TRAMITE"),
            marca(ui.chkPermite_CuitEnTramite->isChecked()) },
        { QStringLiteral("AUSU_ID"), QStringLiteral("QZ") },
        { QStringLiteral("SROL_FULTMOD"), Reloj::Hoy().toString(Qt::ISODate) },
    };
}

} // namespace

frmEditarRol::frmEditarRol(QWidget *parent)
    : VentanaSinCierre(parent)
    , ui(std::make_unique<Ui::frmEditarRol>())
{
    ui->setupUi(this);
    connect(ui->toolbar, &QToolBar::actionTriggered, this, &frmEditarRol::toolbar_ButtonClick);
    connect(ui->optEsporadico, &QRadioButton::clicked, this,
        [this] { ui->fraSSUBAtributo->setVisible(true); });
    connect(ui->optRequerido, &QRadioButton::clicked, this,
        [this] { ui->fraSSUBAtributo->setVisible(false); });
    connect(ui->chkSSUBAtributo, &QCheckBox::clicked, this, &frmEditarRol::chkSSUBAtributo_Click);
    // Each of these boxes is forced to upper case on every change, whether typed or set by code.
    for (QLineEdit *caja :
        { ui->txtDescripcion, ui->txtSSUBAtributoValor, ui->txtSSUBAtributoTabla })
        connect(caja, &QLineEdit::textChanged, this, [this, caja] { mayusculas(caja); });
    // Only these three controls feed keys to TeclaDeBarra.
    for (QWidget *control : std::initializer_list<QWidget *> {
             ui->txtDescripcion, ui->optRequerido, ui->optEsporadico })
        control->installEventFilter(this);

    ui->nroCodigo->setEnabled(true);
    ui->nroCodigo->setCantidadDecimales(0);
    ui->nroCodigo->setUseSepMiles(false);
    // The attribute list starts with nothing chosen, and the dependency boxes start off and
    // hidden; Form_Activate and MostrarRol later set them from the role.
    cargar_atributos();
    ui->cboSSUBAtributos->setCurrentIndex(-1);
    ui->cboSSUBAtributos->setEnabled(false);
    ui->txtSSUBAtributoValor->clear();
    modUtiles::HabilitarTexto(ui->txtSSUBAtributoValor, false);
    modUtiles::HabilitarTexto(ui->txtSSUBAtributoTabla, false);
    ui->fraSSUBAtributo->setVisible(false);
}

frmEditarRol::~frmEditarRol() = default;

void frmEditarRol::AlDescargar()
{
    // Only a subconcept editor is brought back, so that it reads its role list again.
    if (DeshabilitaLlamador())
        VolverAlLlamador(Llamador());
}

bool frmEditarRol::DeshabilitaLlamador() const
{
    return qobject_cast<frmEditarSubconceptoSellos *>(Llamador()) != nullptr;
}

void frmEditarRol::cargar_atributos()
{
    // The attributes are the columns of the subconcept, in the table's order.
    ui->cboSSUBAtributos->clear();
    const QStringList columnas = FilasCatalogoBD::ColumnasDe(QStringLiteral("SEL_TB_SUBCONCEPTOS"));
    // Each item's data is the column's position in the subconcept table.
    for (int i = 0; i < columnas.size(); ++i)
        ui->cboSSUBAtributos->addItem(columnas.at(i), i);
}

void frmEditarRol::Operacion(qint32 op, qint32 id_rol)
{
    modo = op;
    idRol = 0;
    if (op == Nuevo) {
        // idSubconcepto must already be set, because the law is derived from it.
        const qint32 ley = ReglasCatalogo::Ley(idSubconcepto);
        QSet<qint32> usados;
        QSqlError error;
        // If the used codes cannot be read, the code box keeps what it showed and no message
        // appears.
        if (FilasCatalogoBD::CodigosDeLey(
                TablaRoles, QStringLiteral("SROL_ID"), ley, usados, error)) {
            // ProximoCodigo gives nothing when no code is free in the law's block; the box is then
            // emptied and the user warned.
            if (const std::optional<qint32> codigo = ReglasCatalogo::ProximoCodigo(ley, usados)) {
                ui->nroCodigo->setValue(*codigo);
            } else {
                ui->nroCodigo->ClearText();
                avisar(QStringLiteral("Los 1000 códigos de rol de la ley %1 están ocupados: no se "
                                      "pueden agregar más roles para esta ley")
                           .arg(ley),
                    windowTitle(), QMessageBox::Warning);
            }
        }
        // A new role's code may be typed over the proposal.
        ui->nroCodigo->setEnabled(true);
    } else if (op == Modificar) {
        idRol = id_rol;
        ui->nroCodigo->setValue(id_rol);
        // A changed role keeps its code, because the update finds its row by idRol.
        ui->nroCodigo->setEnabled(false);
    }
}

void frmEditarRol::MostrarRol(const Rol &rol)
{
    ui->txtDescripcion->setText(rol.descripcion);
    (rol.requerido ? ui->optRequerido : ui->optEsporadico)->setChecked(true);
    ui->chkParticipaImpuesto->setChecked(rol.participaImpuesto);
    ui->chkCargaObligSM->setChecked(rol.cargaObligSM);
    ui->chkSSUBAtributo->setChecked(rol.atributo.has_value());
    if (rol.atributo) {
        ui->cboSSUBAtributos->setCurrentIndex(-1);
        modUtiles::SeleccionarTextoCombo(ui->cboSSUBAtributos, *rol.atributo);
        ui->txtSSUBAtributoValor->setText(rol.valor);
        ui->txtSSUBAtributoTabla->setText(rol.tabla);
    }
    ui->chkPermite_CuitEnTramite->setChecked(rol.permiteCuitEnTramite);
}

void frmEditarRol::Form_Activate()
{
    // The attribute frame belongs to sporadic roles only, and the dependency boxes follow the tick
    // as MostrarRol left it.
    ui->fraSSUBAtributo->setVisible(ui->optEsporadico->isChecked());
    habilitarDependencia(ui->chkSSUBAtributo->isChecked());
}

void frmEditarRol::habilitarDependencia(bool habilitar)
{
    ui->cboSSUBAtributos->setEnabled(habilitar);
    modUtiles::HabilitarTexto(ui->txtSSUBAtributoValor, habilitar);
    modUtiles::HabilitarTexto(ui->txtSSUBAtributoTabla, habilitar);
}

void frmEditarRol::chkSSUBAtributo_Click()
{
    const bool depende = ui->chkSSUBAtributo->isChecked();
    habilitarDependencia(depende);
    // Any toggle clears the chosen attribute. Unticking also empties the value and the table, so
    // nothing of a dropped dependency is saved.
    ui->cboSSUBAtributos->setCurrentIndex(-1);
    if (!depende) {
        ui->txtSSUBAtributoValor->clear();
        ui->txtSSUBAtributoTabla->clear();
    } else {
        ui->cboSSUBAtributos->setFocus();
    }
}

void frmEditarRol::mayusculas(QLineEdit *caja)
{
    // setText only on a real change: it emits textChanged again, and on that second pass the text
    // is already upper case, so the recursion stops here.
    const QString mayuscula = caja->text().toUpper();
    if (mayuscula != caja->text())
        caja->setText(mayuscula);
    // Moves the cursor to the end after every change, even when the text was already upper case.
    caja->end(false);
}

bool frmEditarRol::eventFilter(QObject *objeto, QEvent *evento)
{
    // Enter saves and Escape cancels from the filtered controls; all other events go to the base
    // filter.
    if (TeclaDeBarra(evento, ui->aceptar, ui->cancelar))
        return true;
    return VentanaSinCierre::eventFilter(objeto, evento);
}

bool frmEditarRol::validar()
{
    // Surrounding spaces are removed from the boxes themselves, so the check and the save both see
    // the trimmed text.
    for (QLineEdit *caja :
        { ui->txtDescripcion, ui->txtSSUBAtributoTabla, ui->txtSSUBAtributoValor }) {
        if (caja->text() != caja->text().trimmed())
            caja->setText(caja->text().trimmed());
    }
    ReglasCatalogo::Rol rol;
    rol.codigo = ui->nroCodigo->toString();
    rol.descripcion = ui->txtDescripcion->text();
    rol.dependeDeAtributo = ui->chkSSUBAtributo->isChecked();
    // An empty attribute name means no column is chosen.
    rol.atributo = ui->cboSSUBAtributos->currentIndex() >= 0 ? ui->cboSSUBAtributos->currentText()
                                                             : QString();
    rol.valor = ui->txtSSUBAtributoValor->text();
    rol.tabla = ui->txtSSUBAtributoTabla->text();

    const std::optional<ReglasCatalogo::Fallo> fallo
        = ReglasCatalogo::ValidarRol(rol, FilasCatalogoBD::Tablas());
    if (!fallo)
        return true;
    // A failure without its own title uses the window's. Focus moves to the child whose object
    // name the failure gives, if the window has one.
    avisar(fallo->mensaje, fallo->titulo.isEmpty() ? windowTitle() : fallo->titulo,
        QMessageBox::Information);
    if (auto *foco = findChild<QWidget *>(fallo->foco))
        foco->setFocus();
    return false;
}

bool frmEditarRol::alta_rol()
{
    FilasCatalogoBD::Valores valores = ValoresDelRol(*ui, idSubconcepto);
    // The code goes first in the insert; qRound turns the box's double into the integer key, so
    // 1501.0 becomes 1501.
    valores.prepend({ QStringLiteral("SROL_ID"), qRound(ui->nroCodigo->Value()) });
    int filas = 0;
    QSqlError error;
    if (!FilasCatalogoBD::Insertar(TablaRoles, valores, filas, error)) {
        avisar(ErroresBD::Texto(error), windowTitle(), QMessageBox::Warning);
        return false;
    }
    // An insert that succeeds but changes no row counts as a failure.
    if (filas < 1) {
        avisar(QStringLiteral("No se pudo dar de alta la parte para el subconcepto especificado"),
            windowTitle(), QMessageBox::Warning);
        return false;
    }
    return true;
}

bool frmEditarRol::modificar_rol()
{
    int filas = 0;
    QSqlError error;
    if (!FilasCatalogoBD::Actualizar(TablaRoles, ValoresDelRol(*ui, idSubconcepto),
            QStringLiteral("SROL_ID"), idRol, filas, error)) {
        avisar(ErroresBD::Texto(error), windowTitle(), QMessageBox::Warning);
        return false;
    }
    // An update of no row returns false without a message, so the window stays open.
    return filas > 0;
}

void frmEditarRol::toolbar_ButtonClick(QAction *boton)
{
    const QString clave = boton->objectName();
    if (clave == QLatin1String("aceptar")) {
        if (!validar())
            return;
        // A mode other than Nuevo or Modificar saves nothing and keeps the window open.
        const bool guardado = modo == Nuevo ? alta_rol()
            : modo == Modificar             ? modificar_rol()
                                            : false;
        if (guardado)
            Descargar();
    } else if (clave == QLatin1String("cancelar")) {
        // Closes without saving, whatever was typed.
        Descargar();
    }
}
