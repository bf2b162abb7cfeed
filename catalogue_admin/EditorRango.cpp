/*
 * Shared range editing for subconcept rate and module editors. prepararRango wires the toolbar and
 * the open-top tick box; abrirRango sets the mode and, for a stored range, shows and locks its
 * bounds. Accept runs the bound checks around the subclass's own check. A new range then gets an
 * overlap test and a code from its law's block before being inserted; a stored range only has the
 * subclass's columns updated. A successful save or a cancel unloads the editor, which hands
 * control back to the subconcept editor when that was its caller.
 */
#include "EditorRango.h"

#include "Dialogos.h"
#include "ErroresBD.h"
#include "ReglasCatalogo.h"
#include "ctlNumero.h"
#include "frmEditarSubconceptoSellos.h"
#include "modUtiles.h"

#include <QCheckBox>
#include <QToolBar>

void EditorRango::prepararRango(const Controles &controles)
{
    c = controles;
    connect(c.toolbar, &QToolBar::actionTriggered, this, &EditorRango::toolbar_ButtonClick);
    connect(c.chkValorHasta, &QCheckBox::clicked, this, &EditorRango::chkValorHasta_Click);
    // Both bounds start at zero with two decimals; abrirRango uses these controls, so
    // prepararRango must run before it.
    for (ctlNumero *caja : { c.nroDesde, c.nroHasta }) {
        caja->setCantidadDecimales(2);
        caja->setValue(0);
    }
}

void EditorRango::abrirRango(qint32 op, qint32 id_sub, qint32 id, double desde, double hasta)
{
    modo = op;
    idSubconcepto = id_sub;
    idRango = id;
    // A new range starts open above, so the upper box stays disabled until the tick is set.
    if (op == Nuevo) {
        c.chkValorHasta->setChecked(false);
        c.nroHasta->setEnabled(false);
    } else if (op == Modificar) {
        c.nroDesde->setValue(desde);
        // -1 is the stored mark of an open upper bound; the upper box then keeps the zero set in
        // prepararRango.
        c.chkValorHasta->setChecked(hasta != -1);
        if (hasta != -1)
            c.nroHasta->setValue(hasta);
        // A stored range's bounds are locked because modificar writes only valoresPropios, never
        // the bounds.
        c.nroDesde->setEnabled(false);
        c.nroHasta->setEnabled(false);
        c.lblValorDesde->setEnabled(false);
        c.chkValorHasta->setEnabled(false);
    }
}

void EditorRango::showEvent(QShowEvent *evento)
{
    // Placed once, centred, when it first appears: the small editor sits where the eye is,
    // over the subconcept editor it stands in for.
    if (!colocada) {
        colocada = true;
        modUtiles::CentrarFormulario(this, false);
    }
    VentanaSinCierre::showEvent(evento);
}

void EditorRango::AlDescargar()
{
    if (DeshabilitaLlamador())
        VolverAlLlamador(Llamador());
}

bool EditorRango::DeshabilitaLlamador() const
{
    return qobject_cast<frmEditarSubconceptoSellos *>(Llamador()) != nullptr;
}

QVariant EditorRango::Numero(const ctlNumero *caja)
{
    const QString sql = caja->toSQL();
    // An empty box gives a null value; otherwise the box's SQL text is read back as a double.
    return sql.isEmpty() ? QVariant() : QVariant(sql.toDouble());
}

void EditorRango::chkValorHasta_Click()
{
    const bool conTope = c.chkValorHasta->isChecked();
    c.nroHasta->setEnabled(conTope);
    // Unticking clears the upper value, so a later tick starts from an empty box.
    if (conTope)
        c.nroHasta->setFocus();
    else
        c.nroHasta->ClearText();
}

bool EditorRango::validar()
{
    const bool conTope = c.chkValorHasta->isChecked();
    const auto falla = [this](const QString &texto, QWidget *foco) {
        avisar(texto, windowTitle(), QMessageBox::Information);
        foco->setFocus();
        return false;
    };
    if (c.nroDesde->toString().isEmpty())
        return falla(QStringLiteral("Insgrese el Valor Desde"), c.nroDesde);
    // With the tick set, a zero upper bound counts as missing.
    if (conTope && c.nroHasta->Value() == 0)
        return falla(QStringLiteral("Insgrese el Valor Hasta"), c.nroHasta);
    if (!validarPropio())
        return false;
    // The upper bound must be strictly greater: desde 10 with hasta 10 is refused.
    if (conTope && !(c.nroHasta->Value() > c.nroDesde->Value()))
        return falla(
            QStringLiteral("El Valor Desde debe ser menor que el Valor Hasta"), c.nroHasta);
    return true;
}

bool EditorRango::alta()
{
    const FilasCatalogoBD::TablaRangos &tabla = Tabla();
    const double desde = c.nroDesde->Value();
    // -1 stands for an open upper bound, the same value written to the table below.
    const double hasta = c.chkValorHasta->isChecked() ? c.nroHasta->Value() : -1;

    QList<QPair<double, double>> rangos;
    QSqlError error;
    if (!FilasCatalogoBD::Rangos(tabla, idSubconcepto, rangos, error)) {
        avisar(ErroresBD::Numero(error) + QLatin1Char(' ') + ErroresBD::Texto(error), QString(),
            QMessageBox::NoIcon);
        return false;
    }
    // Any overlap with a stored range of the same subconcept refuses the whole insert.
    for (const auto &[desdeGuardado, hastaGuardado] : rangos) {
        if (ReglasCatalogo::Solapan(desdeGuardado, hastaGuardado, desde, hasta)) {
            avisar(
                QStringLiteral("El rango ingresado se solapa con otro rango ya ingresado para el "
                               "subconcepto"),
                windowTitle(), QMessageBox::Warning);
            return false;
        }
    }

    // CodigosDeLey reads the codes already used in the law's block, ley*1000 up to but not
    // including ley*1000+1000 (law 3: 3000 to 3999); ProximoCodigo picks the new key from what is
    // left.
    const qint32 ley = ReglasCatalogo::Ley(idSubconcepto);
    QSet<qint32> usados;
    FilasCatalogoBD::CodigosDeLey(tabla.tabla, tabla.clave, ley, usados, error);
    const std::optional<qint32> id = ReglasCatalogo::ProximoCodigo(ley, usados);
    if (!id) {
        avisar(QStringLiteral("Los 1000 códigos de rango de la ley %1 están ocupados: no se pueden "
                              "agregar más rangos para esta ley")
                   .arg(ley),
            windowTitle(), QMessageBox::Warning);
        return false;
    }

    FilasCatalogoBD::Valores valores = {
        { QStringLiteral("SSUB_ID"), idSubconcepto },
        { tabla.clave, *id },
        { tabla.desde, Numero(c.nroDesde) },
        { tabla.hasta, c.chkValorHasta->isChecked() ? Numero(c.nroHasta) : QVariant(-1.0) },
    };
    valores << valoresPropios();
    int filas = 0;
    if (!FilasCatalogoBD::Insertar(tabla.tabla, valores, filas, error)) {
        avisar(ErroresBD::Texto(error), windowTitle(), QMessageBox::Information);
        return false;
    }
    // Success needs at least one inserted row, not just a statement that ran.
    return filas > 0;
}

bool EditorRango::modificar()
{
    int filas = 0;
    QSqlError error;
    // Only the editor's own columns are written, over the row whose key is idRango.
    if (!FilasCatalogoBD::Actualizar(
            Tabla().tabla, valoresPropios(), Tabla().clave, idRango, filas, error)) {
        avisar(ErroresBD::Texto(error), windowTitle(), QMessageBox::Information);
        return false;
    }
    return filas > 0;
}

void EditorRango::toolbar_ButtonClick(QAction *boton)
{
    const QString clave = boton->objectName();
    if (clave == QLatin1String("aceptar")) {
        antesDeGuardar();
        if (!validar())
            return;
        antesDeGuardar();
        // Any mode other than 1 or 2 saves nothing and leaves the editor open.
        const bool guardado = modo == Nuevo ? alta() : modo == Modificar ? modificar() : false;
        if (guardado)
            Descargar();
    } else if (clave == QLatin1String("cancelar")) {
        Descargar();
    }
}
