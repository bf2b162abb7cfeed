/*
 * Edits one real-estate item of a deed row. The constructor pairs each plain text box with its
 * stored column in cajas, sets up the province and locality boxes, and loads the location types.
 * Operacion then either titles the window for a new item or loads item idInmueble through
 * ConsultasInmuebles. On accept, ValidarDatos trims and checks the partida, the location type and
 * the fiscal value, and the stored mode picks InsertarInmueble or ActualizarInmueble; the window
 * closes only when saving succeeds. LeerControles is the one path from controls to an Inmueble, so
 * cajas, the two column constants and the insert's argument list must name the same columns.
 */
#include "frmDJ_editar_inmueble.h"
#include "ui_frmDJ_editar_inmueble.h"

#include "CajasProvinciaLocalidad.h"
#include "ConsultasInmuebles.h"
#include "Dialogos.h"
#include "ErroresBD.h"
#include "ListasReferencia.h"
#include "modABM_dj.h"
#include "modUtiles.h"

#include <QRegularExpressionValidator>

using ValidacionInmueble::Campo;

namespace {

// Columns filled from the two combo boxes instead of from cajas, so CargarInmueble and
// LeerControles handle them apart from the text boxes.
const QString Ciudad = QStringLiteral("SEII_UBIC_CIUDAD");
const QString ProvinciaColumna = QStringLiteral("SEII_UBIC_PROVINCIA");

// Selects the entry named `nombre`. A name stored before the box was limited to its column
// may have been cut to the column's width: then the first entry that begins with it counts.
void SeleccionarNombre(QComboBox *combo, const QString &nombre, int largo)
{
    // Clearing first means that a name found neither whole nor as a prefix leaves no entry
    // selected, instead of whatever was selected before.
    combo->setCurrentIndex(-1);
    modUtiles::SeleccionarTextoCombo(combo, nombre);
    // A name shorter than the column width cannot have been cut, so the prefix search runs only
    // when the stored name is at least largo long; for example, with largo 3 a stored "Cór"
    // selects "Córdoba".
    if (combo->currentIndex() >= 0 || nombre.size() < largo)
        return;
    for (int i = 0; i < combo->count(); ++i) {
        // Each entry is cut to the column width before comparing, and the first entry whose first
        // largo characters equal the stored name is chosen.
        if (combo->itemText(i).left(largo) == nombre) {
            combo->setCurrentIndex(i);
            return;
        }
    }
}

} // namespace

frmDJ_editar_inmueble::frmDJ_editar_inmueble(QWidget *parent)
    : EditorDeEscritura(parent)
    , ui(std::make_unique<Ui::frmDJ_editar_inmueble>())
{
    ui->setupUi(this);
    // The name the program knows the box by carries its accent.
    ui->txtNC_Circunscripcion->setObjectName(QStringLiteral("txtNC_Circunscripción"));
    // CargarInmueble fills each box from its column and LeerControles reads it back into textos,
    // but InsertarInmueble names every column by hand, so a new pair must also be added to that
    // call.
    cajas = {
        { ui->txtINMObs, QStringLiteral("SEII_OBSERVACIONES") },
        { ui->txtU_Lote, QStringLiteral("SEII_UBIC_LOTE") },
        { ui->txtU_Manzana, QStringLiteral("SEII_UBIC_MANZANA") },
        { ui->txtU_UnidadFuncional, QStringLiteral("SEII_UBIC_UFUNCIONAL") },
        { ui->txtU_circulacion, QStringLiteral("SEII_UBIC_CIRCULACION") },
        { ui->txtU_piso, QStringLiteral("SEII_UBIC_PISO") },
        { ui->txtU_dpto, QStringLiteral("SEII_UBIC_DPTO") },
        { ui->txtU_calle, QStringLiteral("SEII_UBIC_CALLE") },
        { ui->txtU_Nro, QStringLiteral("SEII_UBIC_NRO") },
        { ui->txtU_Barrio, QStringLiteral("SEII_UBIC_BARRIO") },
        { ui->txtU_Departamento, QStringLiteral("SEII_UBIC_DEPARTAMENTO") },
        { ui->txtNC_Seccion, QStringLiteral("SEII_NCAT_SECCION") },
        { ui->txtNC_Fraccion, QStringLiteral("SEII_NCAT_FRACCION") },
        { ui->txtNC_Lote, QStringLiteral("SEII_NCAT_LOTE") },
        { ui->txtNC_Ejido, QStringLiteral("SEII_NCAT_EJIDO") },
        { ui->txtNC_Circunscripcion, QStringLiteral("SEII_NCAT_CIRCUNSCRIPCION") },
        { ui->txtNC_Sector, QStringLiteral("SEII_NCAT_SECTOR") },
        { ui->txtNC_Manzana, QStringLiteral("SEII_NCAT_MANZANA") },
        { ui->txtNC_parcela, QStringLiteral("SEII_NCAT_PARCELA") },
    };
    // The province and locality widths given here are the same ones that bound the prefix search
    // in SeleccionarNombre.
    ubicacion = new CajasProvinciaLocalidad(ui->cboProv, ui->cboLoc,
        ValidacionInmueble::LargoProvincia, ValidacionInmueble::LargoLocalidad, this);
    // These boxes, read back through txtDJ_nro() and txtRenglonDJ(), hold the deed number and row
    // that key every read and write of the item.
    FijarCajasClave(ui->txtDJ_nro, ui->txtRenglonDJ);
    // Only digits reach the partida.
    ui->txtINM_partida->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));

    connect(ui->tlb, &QToolBar::actionTriggered, this, &frmDJ_editar_inmueble::tlb_ButtonClick);
    connect(ui->cboU_caracter, &QComboBox::activated, this,
        &frmDJ_editar_inmueble::cboU_caracter_Click);

    // Load: the built-in location types stand until the table's rows replace them.
    for (const char *tipo : { "Urbano", "Interurbano", "Fuera de Jurisdicción" })
        ui->cboU_caracter->addItem(QString::fromUtf8(tipo), 0);
    // With no type selected, ValidarDatos reports that no location type was chosen until the user
    // picks one.
    ui->cboU_caracter->setCurrentIndex(-1);
    CargarTiposUbicacion();
    CargarProvincias();
}

frmDJ_editar_inmueble::~frmDJ_editar_inmueble() = default;

// The mode is kept for tlb_ButtonClick. Any op other than Nuevo stores the id and loads the item,
// but accept saves only in mode Nuevo or Modificar.
void frmDJ_editar_inmueble::Operacion(int op, int id_inm)
{
    modo = op;
    if (op == Nuevo) {
        setWindowTitle(QStringLiteral("Alta de inmueble"));
        return;
    }
    setWindowTitle(QStringLiteral("Modificar inmueble"));
    idInmueble = id_inm;
    CargarInmueble();
}

void frmDJ_editar_inmueble::CargarTiposUbicacion()
{
    ListasReferencia::CargarOAvisar(ui->cboU_caracter, ListasReferencia::Lista::TiposUbicacion);
}

void frmDJ_editar_inmueble::CargarProvincias()
{
    ubicacion->CargarProvincias();
}

void frmDJ_editar_inmueble::CargarLocalidades()
{
    ubicacion->CargarLocalidades();
}

void frmDJ_editar_inmueble::CargarInmueble()
{
    std::optional<Inmueble> inmueble;
    QSqlError error;
    // A failed read is reported and leaves the boxes as they were; a read that finds no item
    // leaves them as they were without a message.
    if (!ConsultasInmuebles::LeerInmueble(
            txtDJ_nro(), txtRenglonDJ().toInt(), idInmueble, inmueble, error)) {
        Avisar(ErroresBD::Texto(error));
        return;
    }
    if (!inmueble)
        return;
    // Items inserted before texts were stored as typed hold their apostrophes doubled.
    auto texto = [&](const QString &columna) {
        return modUtiles::QuitarComillasDobles(inmueble->textos.value(columna));
    };
    ui->txtINM_partida->setText(inmueble->partida);
    ui->nroValFiscal->setValue(inmueble->valFiscal);
    for (const auto &[caja, columna] : std::as_const(cajas))
        caja->setText(texto(columna));
    // An item with no location type is looked up with -1.
    modUtiles::SeleccionarItemData(ui->cboU_caracter, inmueble->gtubId.value_or(-1));
    SeleccionarNombre(ui->cboProv, texto(ProvinciaColumna), ValidacionInmueble::LargoProvincia);
    // Localities are loaded only after the province is selected and before the city is sought, so
    // the city is looked for in the list built for that province.
    CargarLocalidades();
    SeleccionarNombre(ui->cboLoc, texto(Ciudad), ValidacionInmueble::LargoLocalidad);
}

void frmDJ_editar_inmueble::cboU_caracter_Click()
{
    using ValidacionInmueble::Provincia;
    // From the chosen location type and the current province, this decides whether to set the
    // program's own province, clear the province, or leave it as it is.
    switch (ValidacionInmueble::ProvinciaSegunUbicacion(
        ui->cboU_caracter->currentText(), ui->cboProv->currentText())) {
    case Provincia::Propia:
        // If the own province is not in the list, findText returns -1, the same index that the
        // Vaciar case passes.
        ubicacion->FijarProvincia(ui->cboProv->findText(
            ValidacionInmueble::ProvinciaPropia, Qt::MatchExactly | Qt::MatchCaseSensitive));
        break;
    case Provincia::Vaciar:
        ubicacion->FijarProvincia(-1);
        break;
    case Provincia::Dejar:
        break;
    }
}

bool frmDJ_editar_inmueble::ValidarDatos()
{
    // The trimmed texts are written back into the boxes, so what is validated is also what
    // LeerControles later stores.
    ui->txtINM_partida->setText(ui->txtINM_partida->text().trimmed());
    ui->txtINMObs->setText(ui->txtINMObs->text().trimmed());
    const std::optional<ValidacionInmueble::Fallo> fallo
        = ValidacionInmueble::Validar(ui->txtINM_partida->text(),
            ui->cboU_caracter->currentIndex() >= 0, ui->nroValFiscal->Value());
    if (!fallo)
        return true;
    Avisar(fallo->mensaje);
    // Control falls back to the partida box for any field it does not list.
    Control(fallo->campo)->setFocus();
    return false;
}

Inmueble frmDJ_editar_inmueble::LeerControles() const
{
    Inmueble i;
    i.sedjNro = txtDJ_nro();
    i.seddId = txtRenglonDJ().toInt();
    i.seiiId = idInmueble;
    i.partida = ui->txtINM_partida->text();
    i.valFiscal = ui->nroValFiscal->Value();
    // gtubId stays empty when no type is selected, and InsertarInmueble then passes an empty
    // string for it.
    if (ui->cboU_caracter->currentIndex() >= 0)
        i.gtubId = ui->cboU_caracter->currentData().toInt();
    for (const auto &[caja, columna] : std::as_const(cajas))
        i.textos.insert(columna, caja->text());
    // City and province are stored as the combo texts shown, which may be empty when nothing is
    // selected.
    i.textos.insert(Ciudad, ui->cboLoc->currentText());
    i.textos.insert(ProvinciaColumna, ui->cboProv->currentText());
    return i;
}

bool frmDJ_editar_inmueble::InsertarInmueble()
{
    const Inmueble i = LeerControles();
    // Each name passed to t must match a key that LeerControles inserted.
    auto t = [&](const char *columna) { return i.textos.value(QLatin1String(columna)); };
    qint32 id = 0;
    const bool hecho = modABM_dj::AltaInmueble(i.sedjNro, i.seddId, id, i.partida, i.valFiscal,
        t("SEII_OBSERVACIONES"), t("SEII_UBIC_LOTE"), t("SEII_UBIC_MANZANA"),
        t("SEII_UBIC_UFUNCIONAL"), t("SEII_UBIC_CIRCULACION"), t("SEII_UBIC_PISO"),
        t("SEII_UBIC_DPTO"), t("SEII_UBIC_CALLE"), t("SEII_UBIC_NRO"), t("SEII_UBIC_BARRIO"),
        t("SEII_UBIC_CIUDAD"), t("SEII_UBIC_DEPARTAMENTO"), t("SEII_UBIC_PROVINCIA"),
        i.gtubId ? QString::number(*i.gtubId) : QString(), t("SEII_NCAT_SECCION"),
        t("SEII_NCAT_FRACCION"), t("SEII_NCAT_LOTE"), t("SEII_NCAT_EJIDO"),
        t("SEII_NCAT_CIRCUNSCRIPCION"), t("SEII_NCAT_SECTOR"), t("SEII_NCAT_MANZANA"),
        t("SEII_NCAT_PARCELA"), true);
    // idInmueble takes the new id only when AltaInmueble reports success, so a failed insert
    // leaves it unchanged.
    if (hecho)
        idInmueble = id;
    return hecho;
}

bool frmDJ_editar_inmueble::ActualizarInmueble()
{
    int filas = 0;
    QSqlError error;
    if (!ConsultasInmuebles::ActualizarInmueble(LeerControles(), filas, error)) {
        Avisar(ErroresBD::Texto(error));
        return false;
    }
    // An item removed meanwhile matches no row; there is nothing left to keep the window for.
    return true;
}

void frmDJ_editar_inmueble::tlb_ButtonClick(QAction *boton)
{
    const QString clave = boton->objectName();
    if (clave == QLatin1String("aceptar")) {
        if (!ValidarDatos())
            return;
        // A mode other than Nuevo or Modificar saves nothing and keeps the window open.
        const bool guardado = modo == Nuevo ? InsertarInmueble()
            : modo == Modificar             ? ActualizarInmueble()
                                            : false;
        if (guardado)
            Descargar();
    } else if (clave == QLatin1String("cancelar")) {
        // Cancel closes the window without asking and without saving.
        Descargar();
    }
}

QWidget *frmDJ_editar_inmueble::Control(Campo campo) const
{
    switch (campo) {
    case Campo::txtINM_partida:
        return ui->txtINM_partida;
    case Campo::cboU_caracter:
        return ui->cboU_caracter;
    case Campo::nroValFiscal:
        return ui->nroValFiscal;
    }
    // Reached only for a Campo value outside the three cases.
    return ui->txtINM_partida;
}

void frmDJ_editar_inmueble::Avisar(const QString &texto)
{
    // Messages carry the window title, which Operacion sets from the mode.
    Dialogos::mensaje(texto, windowTitle(), QMessageBox::Information, QMessageBox::Ok,
        QMessageBox::NoButton, this);
}
