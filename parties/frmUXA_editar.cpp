/*
 * The agent editor's window: it fills the locality box from the registry when built, then
 * Operacion either loads an agent into the boxes or clears them. On accept, ValidarDatos
 * normalizes and checks what the boxes hold, and the mode Operacion recorded decides whether
 * PadronAgentes inserts or updates the agent. The window is unloaded on cancel, or on accept only
 * once that save succeeds. LeerControles and MostrarAgente convert between the boxes and an
 * Agente, and every failure is told through Avisar.
 */
#include "frmUXA_editar.h"
#include "ui_frmUXA_editar.h"

#include "Dialogos.h"
#include "ErroresBD.h"
#include "PadronAgentes.h"
#include "modUtiles.h"

#include <QRegularExpressionValidator>

using ValidacionAgente::Campo;

frmUXA_editar::frmUXA_editar(QWidget *parent)
    : VentanaLlamada(parent)
    , ui(std::make_unique<Ui::frmUXA_editar>())
{
    ui->setupUi(this);
    connect(ui->toolbar, &QToolBar::actionTriggered, this, &frmUXA_editar::toolbar_ButtonClick);

    // Names, addresses and postal codes are kept in upper case, whoever writes them.
    for (QLineEdit *caja : { ui->txtTitular, ui->txtDomicilio, ui->txtCodPostal,
             ui->txtAdscripto1_nombre, ui->txtAdscripto2_nombre })
        connect(
            caja, &QLineEdit::textChanged, this, [caja] { modUtiles::ConvertirMayusculas(caja); });
    // The pattern accepts any text without an apostrophe, so an email can never hold one.
    ui->txtEmail->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^']*")), this));

    // The localities must be listed before MostrarAgente can select the agent's one by its id.
    CargarLocalidades();
    // The registry number is a whole number, shown without thousands separators.
    ui->nroRegNotarial->setCantidadDecimales(0);
    ui->nroRegNotarial->setUseSepMiles(false);
}

frmUXA_editar::~frmUXA_editar() = default;

void frmUXA_editar::Operacion(int op, int vSuxaNro)
{
    // The toolbar reads this mode on accept; any op other than Modificar (such as op 1) clears the
    // boxes.
    modo = op;
    if (op == Modificar) {
        CargarAgente(vSuxaNro);
        ui->nroRegNotarial->setEnabled(false);
    } else {
        // The window may still show the agent it was last opened for: a new agent starts blank.
        Limpiar();
    }
}

void frmUXA_editar::CargarLocalidades()
{
    QList<PadronAgentes::Localidad> localidades;
    QSqlError error;
    const bool leidas = PadronAgentes::LeerLocalidades(localidades, error);
    ui->cboLocalidad->clear();
    for (const PadronAgentes::Localidad &localidad : localidades)
        ui->cboLocalidad->addItem(localidad.descripcion, localidad.id);
    // The box lists whatever the list holds, even after a failed read, and starts with no
    // selection.
    ui->cboLocalidad->setCurrentIndex(-1);
    if (!leidas)
        Avisar(QStringLiteral("Error al cargar las localidades\n") + ErroresBD::Texto(error));
}

bool frmUXA_editar::CargarAgente(int nro)
{
    std::optional<Agente> agente;
    QSqlError error;
    if (!PadronAgentes::LeerAgente(nro, agente, error)) {
        Avisar(ErroresBD::Texto(error));
        return false;
    }
    // An agent that is not in the registry is no error: the boxes are left as they are.
    if (!agente)
        return true;

    // Rows written before texts were stored as typed hold their apostrophes doubled.
    Agente a = *agente;
    // The email and the CUIT are shown as they are stored.
    for (QString *texto : { &a.titular, &a.domicilio, &a.codPostal, &a.telefono,
             &a.adscripto1Nombre, &a.adscripto2Nombre })
        *texto = modUtiles::QuitarComillasDobles(*texto);
    MostrarAgente(a);
    return true;
}

bool frmUXA_editar::ValidarDatos()
{
    // InsertarAgente and ActualizarAgente read the boxes again, so what they save is the
    // normalized text written back here.
    Agente agente = LeerControles();
    ValidacionAgente::Normalizar(agente);
    // The trimmed texts and the moved adscripto stay in the boxes, whatever the checks say.
    MostrarTexto(ui->txtTitular, agente.titular);
    MostrarTexto(ui->txtDomicilio, agente.domicilio);
    MostrarTexto(ui->txtEmail, agente.email);
    MostrarTexto(ui->txtAdscripto1_nombre, agente.adscripto1Nombre);
    MostrarTexto(ui->txtAdscripto1_cuit, agente.adscripto1Cuit);
    MostrarTexto(ui->txtAdscripto2_nombre, agente.adscripto2Nombre);
    MostrarTexto(ui->txtAdscripto2_cuit, agente.adscripto2Cuit);

    const std::optional<ValidacionAgente::Fallo> fallo = ValidacionAgente::Validar(agente);
    if (!fallo)
        return true;
    Avisar(fallo->mensaje);
    // The focus moves to the box of the field that failed, so the user can correct it at once.
    Control(fallo->campo)->setFocus();
    return false;
}

bool frmUXA_editar::InsertarAgente()
{
    QSqlError error;
    if (!PadronAgentes::InsertarAgente(LeerControles(), error)) {
        Avisar(ErroresBD::Texto(error));
        return false;
    }
    return true;
}

bool frmUXA_editar::ActualizarAgente()
{
    int filas = 0;
    QSqlError error;
    // `filas` receives the number of rows the update changed.
    if (!PadronAgentes::ActualizarAgente(LeerControles(), filas, error)) {
        Avisar(ErroresBD::Texto(error));
        return false;
    }
    // No row: the agent was deleted from the list meanwhile; the window stays as it is.
    return filas == 1;
}

void frmUXA_editar::toolbar_ButtonClick(QAction *boton)
{
    const QString clave = boton->objectName();
    if (clave == QLatin1String("aceptar")) {
        if (!ValidarDatos())
            return;
        // A mode that Operacion never set (0) saves nothing and keeps the window open.
        const bool guardado = modo == Nuevo ? InsertarAgente()
            : modo == Modificar             ? ActualizarAgente()
                                            : false;
        if (guardado)
            Descargar();
    } else if (clave == QLatin1String("cancelar")) {
        Descargar();
    }
}

Agente frmUXA_editar::LeerControles() const
{
    Agente a;
    // The number box holds a floating value: it is rounded, so 12.0 gives 12.
    a.nro = qRound(ui->nroRegNotarial->Value());
    a.titular = ui->txtTitular->text();
    a.cuit = ui->txtCUIT->text();
    a.domicilio = ui->txtDomicilio->text();
    // With no locality selected, the agent's locality stays empty.
    if (ui->cboLocalidad->currentIndex() >= 0)
        a.localidad = ui->cboLocalidad->currentData().toInt();
    a.codPostal = ui->txtCodPostal->text();
    a.telefono = ui->txtTelefono->text();
    a.email = ui->txtEmail->text();
    a.adscripto1Nombre = ui->txtAdscripto1_nombre->text();
    a.adscripto1Cuit = ui->txtAdscripto1_cuit->text();
    a.adscripto2Nombre = ui->txtAdscripto2_nombre->text();
    a.adscripto2Cuit = ui->txtAdscripto2_cuit->text();
    return a;
}

void frmUXA_editar::MostrarAgente(const Agente &a)
{
    ui->txtTitular->setText(a.titular);
    ui->txtCUIT->setText(a.cuit);
    ui->txtDomicilio->setText(a.domicilio);
    ui->txtCodPostal->setText(a.codPostal);
    ui->txtTelefono->setText(a.telefono);
    ui->txtEmail->setText(a.email);
    // A locality outside the list (or none) leaves the box without a selection.
    modUtiles::SeleccionarItemData(ui->cboLocalidad, a.localidad.value_or(-1));
    if (!a.localidad)
        ui->cboLocalidad->setCurrentIndex(-1);
    ui->txtAdscripto1_nombre->setText(a.adscripto1Nombre);
    ui->txtAdscripto1_cuit->setText(a.adscripto1Cuit);
    ui->txtAdscripto2_nombre->setText(a.adscripto2Nombre);
    ui->txtAdscripto2_cuit->setText(a.adscripto2Cuit);
    ui->nroRegNotarial->setValue(a.nro);
}

void frmUXA_editar::Limpiar()
{
    // A default Agente empties every box, and the number box, which Modificar disabled, can be
    // edited again.
    MostrarAgente(Agente {});
    ui->nroRegNotarial->setEnabled(true);
}

void frmUXA_editar::MostrarTexto(QLineEdit *caja, const QString &texto)
{
    // A box is written only when its text differs, so an unchanged box keeps its cursor where it
    // was.
    if (caja->text() != texto)
        caja->setText(texto);
}

QWidget *frmUXA_editar::Control(Campo campo) const
{
    switch (campo) {
    case Campo::nroRegNotarial:
        return ui->nroRegNotarial;
    case Campo::txtTitular:
        return ui->txtTitular;
    case Campo::txtCUIT:
        return ui->txtCUIT;
    case Campo::txtDomicilio:
        return ui->txtDomicilio;
    case Campo::cboLocalidad:
        return ui->cboLocalidad;
    case Campo::txtCodPostal:
        return ui->txtCodPostal;
    case Campo::txtAdscripto1_nombre:
        return ui->txtAdscripto1_nombre;
    case Campo::txtAdscripto1_cuit:
        return ui->txtAdscripto1_cuit;
    case Campo::txtAdscripto2_nombre:
        return ui->txtAdscripto2_nombre;
    case Campo::txtAdscripto2_cuit:
        return ui->txtAdscripto2_cuit;
    }
    // Reached only by a value outside the enum's cases.
    return ui->nroRegNotarial;
}

void frmUXA_editar::Avisar(const QString &texto)
{
    // An information box with only an OK button, titled like this window and owned by it.
    Dialogos::mensaje(texto, windowTitle(), QMessageBox::Information, QMessageBox::Ok,
        QMessageBox::NoButton, this);
}
