/*
 * Edits one party of a deed row, new or existing, checks it and stores it. Operacion sets the mode
 * and, for an existing party, loads it through MostrarParte; the search window can later call
 * CopiarPersona to fill the same controls. The control handlers keep the document type, number
 * box, passport box, in-process tick, country list and exemption consistent with one another. On
 * accept, LeerControles turns the controls into a ValidacionParte::DatosParte that goes through
 * Validar, then the duplicate question, then InsertarParte or ActualizarParte. The window closes
 * only when the store succeeded.
 */
#include "frmDJ_detalle_parte.h"
#include "ui_frmDJ_detalle_parte.h"

#include "CajasProvinciaLocalidad.h"
#include "ConsultasPartes.h"
#include "Dialogos.h"
#include "ErroresBD.h"
#include "ListasReferencia.h"
#include "ValidacionAlSalir.h"
#include "Ventanas.h"
#include "frmDJ_buscar_parte.h"
#include "modABM_dj.h"
#include "modUtiles.h"

#include <QKeyEvent>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <algorithm>

using ListasReferencia::Lista;
using ValidacionParte::Campo;

namespace {

// The widths of the province and locality names the boxes take.
constexpr int LargoProvincia = 50;
constexpr int LargoLocalidad = 50;

// The remarks, as their column in the export file takes them.
constexpr int LargoObservaciones = 30;

// Keeps the remarks box to what its column takes: upper case as it is typed (the caret kept),
// no line break, since the remarks fill one fixed-width field of a line of the export file,
// and at most 30 characters; what goes beyond is cut from what was just typed or pasted, or
// from the end of a text written into the box.
void AjustarObservaciones(QPlainTextEdit *caja)
{
    const QString actual = caja->toPlainText();
    // Upper-cased with the system locale; the comparison with actual below tells whether anything
    // changed at all.
    QString texto = QLocale::system().toUpper(actual);
    for (QChar &c : texto) {
        // Line and paragraph breaks, including pasted ones, become spaces.
        if (c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = u' ';
    }
    int caret = caja->textCursor().position();
    const int exceso = int(texto.size()) - LargoObservaciones;
    // Example: 32 characters with the caret at 20 after a paste gives an exceso of 2, so
    // characters 18 and 19 (the last typed) are removed and the caret moves to 18. With the caret
    // at 1, the text is cut to its first 30 instead.
    if (exceso > 0) {
        if (caret >= exceso) {
            texto.remove(caret - exceso, exceso);
            caret -= exceso;
        } else {
            texto.truncate(LargoObservaciones);
        }
    }
    // Returning when nothing changed ends the repetition: setPlainText fires textChanged again,
    // which calls this once more and then finds the text unchanged.
    if (texto == actual)
        return;
    caja->setPlainText(texto);
    QTextCursor cursor = caja->textCursor();
    // After a truncation the old caret may lie past the end, so it is clamped to the text's
    // length.
    cursor.setPosition(std::min(caret, int(texto.size())));
    caja->setTextCursor(cursor);
}

// Enter in the remarks box adds no line break.
class SinSaltosDeLinea : public QObject
{
public:
    using QObject::QObject;

protected:
    // Swallowing the key keeps Enter away from the box; breaks that arrive by pasting are turned
    // into spaces by AjustarObservaciones.
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent *>(evento)->key();
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter)
                return true;
        }
        return QObject::eventFilter(objeto, evento);
    }
};

// Selects the entry whose text is exactly `texto`; none when there is no such entry.
void SeleccionarExacto(QComboBox *combo, const QString &texto)
{
    // findText gives -1 when nothing matches, which clears the selection.
    combo->setCurrentIndex(combo->findText(texto, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

// Selects the first entry that contains `texto`; none when no entry does.
void SeleccionarQueContenga(QComboBox *combo, const QString &texto)
{
    modUtiles::BuscarEnCombo(combo, texto, 1, 1, int(texto.size()), QString());
}

} // namespace

frmDJ_detalle_parte::frmDJ_detalle_parte(QWidget *parent)
    : EditorDeEscritura(parent)
    , ui(std::make_unique<Ui::frmDJ_detalle_parte>())
{
    ui->setupUi(this);
    // The province and locality boxes are loaded and selected as a pair by
    // CajasProvinciaLocalidad.
    ubicacion = new CajasProvinciaLocalidad(
        ui->cboProv, ui->cboLoc, LargoProvincia, LargoLocalidad, this);
    FijarCajasClave(ui->txtDJ_nro, ui->txtRenglonDJ);

    connect(ui->tlb, &QToolBar::actionTriggered, this, &frmDJ_detalle_parte::tlb_ButtonClick);
    connect(ui->cboTipoDoc, &QComboBox::activated, this, &frmDJ_detalle_parte::cboTipoDoc_Click);
    connect(
        ui->cboCodigoPais, &QComboBox::activated, this, &frmDJ_detalle_parte::cboCodigoPais_Click);
    // The Argentina button reacts to every toggle, including those made by setChecked in
    // MostrarParte, while the Extranjera button reacts only to clicks.
    connect(
        ui->optArgentina, &QRadioButton::toggled, this, &frmDJ_detalle_parte::optArgentina_Click);
    connect(
        ui->optExtranjera, &QRadioButton::clicked, this, &frmDJ_detalle_parte::optExtranjera_Click);
    connect(ui->chkExento, &QCheckBox::clicked, this, &frmDJ_detalle_parte::chkExento_Click);
    // The number box's Validate only ever enables the exemption box, never disables it, and the
    // bool is left untouched.
    connect(ui->nroDoc, &ctlNumero::Validate, this, [this](bool &) { nroDoc_Validate(); });
    auto *salidaSociedad = new ValidacionAlSalir(ui->cboTipoSociedad);
    connect(salidaSociedad, &ValidacionAlSalir::Validate, this,
        [this](bool &) { cboTipoSociedad_Validate(); });
    for (QLineEdit *caja : { ui->txtRazonSocial, ui->txtDomicilio, ui->txtPasaporte })
        connect(
            caja, &QLineEdit::textChanged, this, [caja] { modUtiles::ConvertirMayusculas(caja); });
    PrepararObservaciones();

    // Load: the lists, the number boxes, and no permission for a CUIT being processed.
    mPermitir_CUIT_enTramite = false;
    // The lists load before any party is shown, since MostrarParte selects entries by their data.
    CargarTiposDoc();
    CargarTiposSociedad();
    CargarCodigosPais();
    CargarProvincias();
    // Hidden until a type, a nationality or a loaded party shows them.
    ui->cboCodigoPais->setVisible(false);
    ui->chkCUIT_enTramite->setVisible(false);
    ui->nroDoc->setVisible(false);
    ui->txtPasaporte->setVisible(false);
    // Whole numbers of up to 11 characters with no thousands separators, so a CUIT fits and its
    // shown text can be measured and prefixed by Validar.
    ui->nroDoc->setCantidadDecimales(0);
    ui->nroDoc->setUseSepMiles(false);
    ui->nroDoc->setMaxLength(11);
    ui->nroDoc->setValue(0);
    ui->nroExencionPorc->setValue(0);
    ui->nroExencionPorc->setEnabled(false);
}

frmDJ_detalle_parte::~frmDJ_detalle_parte() = default;

void frmDJ_detalle_parte::Operacion(int op, int id_parte)
{
    modo = op;
    // Only Nuevo and Modificar are handled; any other op leaves the window untouched, and
    // accepting then stores nothing.
    if (op == Nuevo) {
        setWindowTitle(QStringLiteral("Alta de parte"));
    } else if (op == Modificar) {
        setWindowTitle(QStringLiteral("Modificar parte"));
        // idParte is set before CargarParte reads it.
        idParte = id_parte;
        CargarParte();
    }
}

void frmDJ_detalle_parte::CargarTiposDoc()
{
    ListasReferencia::CargarOAvisar(ui->cboTipoDoc, Lista::TiposDoc);
}

void frmDJ_detalle_parte::CargarTiposSociedad()
{
    ListasReferencia::CargarOAvisar(ui->cboTipoSociedad, Lista::TiposSociedad);
}

void frmDJ_detalle_parte::CargarCodigosPais()
{
    ListasReferencia::CargarOAvisar(ui->cboCodigoPais, Lista::CodigosPais);
}

void frmDJ_detalle_parte::CargarProvincias()
{
    ubicacion->CargarProvincias();
}

void frmDJ_detalle_parte::CargarLocalidades()
{
    ubicacion->CargarLocalidades();
}

void frmDJ_detalle_parte::CargarParte()
{
    // Both number boxes are hidden first; MostrarParte shows the one matching the loaded type, and
    // a failed or empty read leaves both hidden.
    ui->nroDoc->setVisible(false);
    ui->txtPasaporte->setVisible(false);
    std::optional<Parte> parte;
    QSqlError error;
    if (!ConsultasPartes::LeerParte(txtDJ_nro(), txtRenglonDJ().toInt(), idParte, parte, error)) {
        Avisar(ErroresBD::Texto(error));
        return;
    }
    // With no row the controls stay as they are and nothing is reported.
    if (parte)
        MostrarParte(*parte, false);
}

void frmDJ_detalle_parte::MostrarParte(const Parte &p, bool copia)
{
    // The type is selected first because every step below reads it through TipoDoc.
    modUtiles::SeleccionarItemData(ui->cboTipoDoc, p.gtdcId.isEmpty() ? -1 : p.gtdcId.toInt());
    const QString tipo = TipoDoc();
    if (copia) {
        // The tick of a copied party counts only where this window may offer the box.
        ui->chkCUIT_enTramite->setChecked(p.cuitEnTramite);
        MostrarEnTramite(mPermitir_CUIT_enTramite && tipo == ValidacionParte::CUIT);
    } else {
        // For a stored party the tick is shown only when the party was saved in process and still
        // has no CUIT, whatever the window's permission.
        const bool enTramite = p.cuitEnTramite && !p.cuit;
        ui->chkCUIT_enTramite->setChecked(enTramite);
        MostrarEnTramite(enTramite);
    }

    const bool pasaporte = tipo == ValidacionParte::PASAPORTE;
    if (pasaporte)
        ui->txtPasaporte->setText(p.nroDoc);
    else if (ValidacionParte::EsCuitOCuil(tipo)) {
        // A stored party without its CUIT leaves the box as it is; a copied person without
        // one starts from 0, not from the number of whoever was shown before.
        if (p.cuit)
            ui->nroDoc->setValue(double(*p.cuit));
        else if (copia)
            ui->nroDoc->setValue(0);
    } else
        ui->nroDoc->setValue(p.nroDoc.toDouble());
    // Exactly one of the two number boxes is shown, even for a party with no type.
    ui->txtPasaporte->setVisible(pasaporte);
    ui->nroDoc->setVisible(!pasaporte);

    ui->txtRazonSocial->setText(p.rsocial);
    modUtiles::SeleccionarItemData(ui->cboTipoSociedad, p.gtsoId.value_or(-1));
    ui->txtDomicilio->setText(p.domicilio);
    ui->txtCP->setText(p.codPostal);
    ui->txtObs->setPlainText(p.obs);
    // A copied person without a province or locality keeps what the user already chose.
    if (copia)
        ubicacion->Completar(p.gproId, p.glocId);
    else
        ubicacion->Seleccionar(p.gproId, p.glocId);

    // Any other nacionalidad leaves both buttons as they were.
    if (p.nacionalidad == QLatin1String("A"))
        ui->optArgentina->setChecked(true);
    else if (p.nacionalidad == QLatin1String("E"))
        ui->optExtranjera->setChecked(true);
    // Set here directly because setChecked on optExtranjera emits no clicked signal, so
    // optExtranjera_Click does not run.
    ui->cboCodigoPais->setVisible(ui->optExtranjera->isChecked());
    // An unknown code gives -1 from findData and clears the country selection.
    if (!p.cpaiCodigo.isEmpty())
        ui->cboCodigoPais->setCurrentIndex(ui->cboCodigoPais->findData(p.cpaiCodigo));

    // Whether the exemption may be chosen depends on this party's CUIT, not on a copied
    // person: the copy only ticks or clears the box, and the percentage follows the box as it
    // does when the user ticks it.
    if (!copia)
        ui->chkExento->setEnabled(p.porcExento.has_value());
    ui->chkExento->setChecked(p.porcExento.has_value());
    // The percentage is editable only when the box is both ticked and enabled. A copied exemption
    // can tick a box that stays disabled, so its percentage is shown but cannot be changed.
    ui->nroExencionPorc->setEnabled(ui->chkExento->isChecked() && ui->chkExento->isEnabled());
    ui->nroExencionPorc->setValue(p.porcExento.value_or(0));
}

void frmDJ_detalle_parte::CopiarPersona(const Parte &persona)
{
    MostrarParte(persona, true);
}

void frmDJ_detalle_parte::tlb_ButtonClick(QAction *boton)
{
    const QString clave = boton->objectName();
    if (clave == QLatin1String("aceptar")) {
        // Validation runs first and the duplicate question second; if either fails, the window
        // stays open with the focus on the control concerned.
        if (!ValidarDatos() || !VerificarDuplicados())
            return;
        // A mode other than Nuevo or Modificar stores nothing and keeps the window open.
        const bool guardada = modo == Modificar ? ActualizarParte()
            : modo == Nuevo                     ? InsertarParte()
                                                : false;
        if (guardada)
            Descargar();
    } else if (clave == QLatin1String("cancelar")) {
        Descargar();
    } else if (clave == QLatin1String("buscar")) {
        // The search is given this deed so its parties are left out, and this window as caller so
        // that closing the search comes back here.
        frmDJ_buscar_parte *busqueda = Ventanas::Instancia<frmDJ_buscar_parte>();
        busqueda->mSEDJ_NRO = txtDJ_nro();
        busqueda->mSEDD_ID = txtRenglonDJ().toInt();
        busqueda->setLlamador(this);
        Ventanas::Mostrar(busqueda);
    }
}

bool frmDJ_detalle_parte::InsertarParte()
{
    const Parte p = ValidacionParte::ParteAGuardar(LeerControles());
    // Unset ids are passed as empty text.
    auto texto = [](const std::optional<int> &valor) {
        return valor ? QString::number(*valor) : QString();
    };
    qint32 id = idParte;
    // A missing CUIT is passed as empty text and a missing exemption as 0.
    const bool hecho = modABM_dj::AltaParte(txtDJ_nro(), txtRenglonDJ(), id, p.gtdcId, p.nroDoc,
        p.cuit ? QString::number(*p.cuit) : QString(), p.cuitEnTramite, p.rsocial,
        p.porcExento.value_or(0), p.obs, texto(p.gtsoId), p.domicilio, p.codPostal, texto(p.glocId),
        texto(p.gproId), p.nacionalidad, p.cpaiCodigo, true);
    // idParte takes the id only when the insert succeeded, so a failed insert keeps the old value.
    if (hecho)
        idParte = id;
    return hecho;
}

bool frmDJ_detalle_parte::ActualizarParte()
{
    Parte p = ValidacionParte::ParteAGuardar(LeerControles());
    // The key comes from the window, since ParteAGuardar leaves it to the caller.
    p.spinId = idParte;
    int filas = 0;
    QSqlError error;
    if (!ConsultasPartes::ActualizarParte(p, filas, error)) {
        Avisar(ErroresBD::Texto(error));
        return false;
    }
    // No row: the party was removed meanwhile; the window stays open.
    return filas == 1;
}

bool frmDJ_detalle_parte::ValidarDatos()
{
    // Trimmed in the controls themselves before they are read, since Validar expects trimmed
    // texts.
    ui->txtRazonSocial->setText(ui->txtRazonSocial->text().trimmed());
    ui->txtPasaporte->setText(ui->txtPasaporte->text().trimmed());
    // The place texts are trimmed too, so a box holding only blanks becomes empty and passes the
    // place check instead of failing it.
    for (QComboBox *combo : { ui->cboProv, ui->cboLoc }) {
        const QString recortado = combo->currentText().trimmed();
        if (recortado != combo->currentText())
            combo->setEditText(recortado);
    }
    const std::optional<ValidacionParte::Fallo> fallo = ValidacionParte::Validar(LeerControles());
    if (!fallo)
        return true;
    QWidget *control = Control(fallo->campo);
    // The CUIT or CUIL rule may point at a hidden number box, so the box is shown first to let
    // Enfocar reach it.
    if (fallo->mostrarCampo)
        control->setVisible(true);
    Avisar(fallo->mensaje, fallo->advertencia ? QMessageBox::Warning : QMessageBox::Information);
    Enfocar(control);
    return false;
}

bool frmDJ_detalle_parte::VerificarDuplicados()
{
    // A CUIT being processed has no number to match, so no search is made.
    if (ui->chkCUIT_enTramite->isVisibleTo(this) && ui->chkCUIT_enTramite->isChecked())
        return true;
    const ValidacionParte::DatosParte datos = LeerControles();
    std::optional<QSqlRecord> fila;
    QSqlError error;
    // Only Modificar passes the party's own id; a new party has none yet.
    if (!ConsultasPartes::BuscarDuplicado(datos,
            modo == Modificar ? std::optional<qint32>(idParte) : std::nullopt, fila, error)) {
        Avisar(ErroresBD::Texto(error));
        return false;
    }
    // No matching row: the save goes on without a question.
    if (!fila)
        return true;

    using ValidacionParte::Pregunta;
    const Pregunta pregunta = ValidacionParte::PreguntaDuplicado(datos,
        fila->value(QStringLiteral("SPIN_CUIT")), fila->value(QStringLiteral("SPIN_NRODOC")));
    const QString titulo
        = pregunta == Pregunta::Colision ? ValidacionParte::TituloColision : windowTitle();
    // Yes lets the save go on; any other answer moves the focus to the control holding the matched
    // identity.
    if (Dialogos::preguntar(ValidacionParte::TextoPregunta(pregunta, datos.tipoDoc), titulo,
            QMessageBox::Yes, this))
        return true;
    switch (pregunta) {
    case Pregunta::MismoPasaporte:
        Enfocar(ui->txtPasaporte);
        break;
    case Pregunta::Colision:
        // Both calls run: the focus ends on the number box when it is visible and enabled, and
        // otherwise stays on the type list.
        Enfocar(ui->cboTipoDoc);
        Enfocar(ui->nroDoc);
        break;
    default:
        Enfocar(ui->nroDoc);
        break;
    }
    return false;
}

void frmDJ_detalle_parte::cboTipoDoc_Click()
{
    const QString tipo = TipoDoc();
    const bool pasaporte = tipo == ValidacionParte::PASAPORTE;
    ui->nroDoc->setVisible(!pasaporte);
    ui->txtPasaporte->setVisible(pasaporte);
    MostrarEnTramite(mPermitir_CUIT_enTramite && tipo == ValidacionParte::CUIT);
    // The exemption box is enabled only for a CUIT whose current number, rounded, passes
    // ValidarCUIT. Unlike nroDoc_Validate, this can also disable it, though a tick stays as it
    // was.
    ui->chkExento->setEnabled(tipo == ValidacionParte::CUIT
        && modUtiles::ValidarCUIT(QString::number(qRound64(ui->nroDoc->Value()))));
    if (!pasaporte)
        Enfocar(ui->nroDoc);
    else
        Enfocar(ui->txtPasaporte);
}

void frmDJ_detalle_parte::nroDoc_Validate()
{
    if (TipoDoc() == ValidacionParte::CUIT
        && modUtiles::ValidarCUIT(QString::number(qRound64(ui->nroDoc->Value()))))
        ui->chkExento->setEnabled(true);
}

void frmDJ_detalle_parte::cboTipoSociedad_Validate()
{
    // Any company type but UNIPERSONAL forces the CUIT type and the number box, in line with
    // Validar's type rule. An empty selection also gives a text other than UNIPERSONAL, so it
    // forces CUIT as well.
    if (DescripcionSociedad() != ValidacionParte::UNIPERSONAL) {
        SeleccionarExacto(ui->cboTipoDoc, ValidacionParte::CUIT);
        ui->nroDoc->setVisible(true);
        ui->txtPasaporte->setVisible(false);
    }
    // The in-process box follows whatever type results.
    MostrarEnTramite(TipoDoc() == ValidacionParte::CUIT && mPermitir_CUIT_enTramite);
}

void frmDJ_detalle_parte::cboCodigoPais_Click()
{
    // An entry containing Física picks passport and sole trader, and a CUIT tick is cleared and
    // hidden.
    if (ui->cboCodigoPais->currentText().contains(ValidacionParte::Fisica)) {
        ElegirPasaporteSiFisica();
        ui->nroDoc->setVisible(false);
        ui->txtPasaporte->setVisible(true);
        Enfocar(ui->txtPasaporte);
        ui->chkCUIT_enTramite->setChecked(false);
        MostrarEnTramite(false);
    } else {
        // Any other entry clears the document type and picks the first company type containing
        // DESCONOCIDA.
        ui->cboTipoDoc->setCurrentIndex(-1);
        SeleccionarQueContenga(ui->cboTipoSociedad, ValidacionParte::DESCONOCIDA);
    }
}

void frmDJ_detalle_parte::optArgentina_Click()
{
    ui->cboCodigoPais->setVisible(ui->optExtranjera->isChecked());
}

void frmDJ_detalle_parte::optExtranjera_Click()
{
    ui->cboCodigoPais->setVisible(ui->optExtranjera->isChecked());
    ElegirPasaporteSiFisica();
}

void frmDJ_detalle_parte::ElegirPasaporteSiFisica()
{
    // Nothing changes when no country is chosen or when the chosen entry does not contain Física.
    if (ui->cboCodigoPais->currentIndex() < 0
        || !ui->cboCodigoPais->currentText().contains(ValidacionParte::Fisica))
        return;
    SeleccionarExacto(ui->cboTipoDoc, ValidacionParte::PASAPORTE);
    SeleccionarQueContenga(ui->cboTipoSociedad, ValidacionParte::UNIPERSONAL);
}

void frmDJ_detalle_parte::PrepararObservaciones()
{
    QPlainTextEdit *caja = ui->txtObs;
    // Wrapping anywhere lets a 30-character run without blanks still fit in the two lines.
    caja->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // The filter is parented to the box, so Qt deletes it together with the box.
    caja->installEventFilter(new SinSaltosDeLinea(caja));
    connect(caja, &QPlainTextEdit::textChanged, this, [caja] { AjustarObservaciones(caja); });
    // Two lines: the 30 characters wrap at most once at the box's width.
    const int margen = 2 * (caja->frameWidth() + int(caja->document()->documentMargin()));
    // Example: a line spacing of 16 with a frame of 1 and a document margin of 4 gives 2 * 16 + 10
    // = 42 pixels.
    caja->setFixedHeight(2 * caja->fontMetrics().lineSpacing() + margen);
}

void frmDJ_detalle_parte::chkExento_Click()
{
    const bool habilitar = ui->chkExento->isChecked() && ui->chkExento->isEnabled();
    ui->nroExencionPorc->setEnabled(habilitar);
    if (habilitar) {
        // Ticking proposes 100 percent. Unticking, or a tick on a disabled box, resets the value
        // to 0, which ParteAGuardar stores as no exemption.
        ui->nroExencionPorc->setValue(100);
        Enfocar(ui->nroExencionPorc);
    } else {
        ui->nroExencionPorc->setValue(0);
    }
}

ValidacionParte::DatosParte frmDJ_detalle_parte::LeerControles() const
{
    ValidacionParte::DatosParte d;
    d.sedjNro = txtDJ_nro();
    d.seddId = txtRenglonDJ();
    d.argentina = ui->optArgentina->isChecked();
    d.extranjera = ui->optExtranjera->isChecked();
    d.tipoDoc = TipoDoc();
    // -1 when no type is chosen; with no company type, tipoSociedad and digitoRequerido stay
    // unset.
    d.tipoDocId = ui->cboTipoDoc->currentIndex() < 0 ? -1 : ui->cboTipoDoc->currentData().toInt();
    if (ui->cboTipoSociedad->currentIndex() >= 0) {
        d.tipoSociedad = ui->cboTipoSociedad->currentData().toInt();
        d.digitoRequerido
            = ui->cboTipoSociedad->currentData(ListasReferencia::RolDigito).toString();
    }
    d.sociedad = DescripcionSociedad();
    d.nroMostrado = ui->nroDoc->toString();
    d.nro = ui->nroDoc->Value();
    d.nroSQL = ui->nroDoc->toSQL();
    d.pasaporte = ui->txtPasaporte->text();
    // isVisibleTo rather than isVisible, so the box counts as shown relative to this window
    // whether or not the window itself is on screen.
    d.enTramiteVisible = ui->chkCUIT_enTramite->isVisibleTo(this);
    d.enTramiteTildado = ui->chkCUIT_enTramite->isChecked();
    d.razonSocial = ui->txtRazonSocial->text();
    d.codigoPais = CodigoPais();
    d.textoProvincia = ui->cboProv->currentText();
    d.provincia = CajasProvinciaLocalidad::Elegida(ui->cboProv);
    d.textoLocalidad = ui->cboLoc->currentText();
    d.localidad = CajasProvinciaLocalidad::Elegida(ui->cboLoc);
    d.exento = ui->chkExento->isChecked();
    d.exentoHabilitado = ui->chkExento->isEnabled();
    d.porcentaje = ui->nroExencionPorc->Value();
    d.obs = ui->txtObs->toPlainText();
    d.domicilio = ui->txtDomicilio->text();
    d.codPostal = ui->txtCP->text();
    return d;
}

QString frmDJ_detalle_parte::TipoDoc() const
{
    return ui->cboTipoDoc->currentIndex() < 0 ? QString() : ui->cboTipoDoc->currentText();
}

QString frmDJ_detalle_parte::DescripcionSociedad() const
{
    // At most the first 50 characters, trimmed; the UNIPERSONAL comparisons use this text.
    return ui->cboTipoSociedad->currentIndex() < 0
        ? QString()
        : ui->cboTipoSociedad->currentText().left(50).trimmed();
}

QString frmDJ_detalle_parte::CodigoPais() const
{
    return ui->cboCodigoPais->currentIndex() < 0 ? QString()
                                                 : ui->cboCodigoPais->currentData().toString();
}

void frmDJ_detalle_parte::MostrarEnTramite(bool mostrar)
{
    ui->chkCUIT_enTramite->setVisible(mostrar);
}

void frmDJ_detalle_parte::Enfocar(QWidget *control)
{
    // Hidden or disabled controls are left without focus, so a caller may try several in turn and
    // the last reachable one wins.
    if (control->isVisibleTo(this) && control->isEnabled())
        control->setFocus();
}

QWidget *frmDJ_detalle_parte::Control(Campo campo) const
{
    switch (campo) {
    case Campo::optArgentina:
        return ui->optArgentina;
    case Campo::cboTipoSociedad:
        return ui->cboTipoSociedad;
    case Campo::cboTipoDoc:
        return ui->cboTipoDoc;
    case Campo::nroDoc:
        return ui->nroDoc;
    case Campo::txtPasaporte:
        return ui->txtPasaporte;
    case Campo::cboCodigoPais:
        return ui->cboCodigoPais;
    case Campo::txtRazonSocial:
        return ui->txtRazonSocial;
    case Campo::cboProv:
        return ui->cboProv;
    case Campo::cboLoc:
        return ui->cboLoc;
    case Campo::nroExencionPorc:
        return ui->nroExencionPorc;
    }
    // Reached only for a value outside the enum.
    return ui->optArgentina;
}

void frmDJ_detalle_parte::Avisar(const QString &texto, QMessageBox::Icon icono)
{
    // Every message uses the window title as caption, with Ok as its only button.
    Dialogos::mensaje(texto, windowTitle(), icono, QMessageBox::Ok, QMessageBox::NoButton, this);
}
