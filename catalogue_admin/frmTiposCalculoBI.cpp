/*
 * Lists the taxable-base calculation types in a grid, keeps the row last picked in idElegido with
 * its texts in the two boxes, and on select hands the id and description to the caller if it is a
 * ReceptorTCBI, then closes. A click, a user move of the current row or setIdTCBI picks; a double
 * click picks and selects at once. The list is read once, in the constructor, so rows exist before
 * setIdTCBI looks for one.
 */
#include "frmTiposCalculoBI.h"
#include "ui_frmTiposCalculoBI.h"

#include "Dialogos.h"
#include "ErroresBD.h"
#include "ReceptorTCBI.h"
#include "VentanaSinCierre.h"
#include "Ventanas.h"
#include "deUXA.h"
#include "modUtiles.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>

namespace {
// Positions in the select * result; every column past ColObservaciones is hidden.
enum Columna { ColId = 0, ColDescripcion = 1, ColObservaciones = 2 };
}

frmTiposCalculoBI::frmTiposCalculoBI(QWidget *parent)
    : VentanaLlamada(parent)
    , ui(std::make_unique<Ui::frmTiposCalculoBI>())
{
    ui->setupUi(this);
    adoTCBI = new QSqlQueryModel(this);
    ui->grillaTCBI->setModel(adoTCBI);
    connect(ui->tlbTCBI, &QToolBar::actionTriggered, this, &frmTiposCalculoBI::tlbTCBI_ButtonClick);
    Ventanas::CerrarConEscape(this, ui->salir);
    connect(ui->grillaTCBI->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
        [this](const QModelIndex &actual, const QModelIndex &anterior) {
            // Only the user's moves choose: the first row put current by the load or by the
            // grid taking the focus does not.
            if (ui->grillaTCBI->hasFocus() && actual.isValid() && anterior.isValid())
                elegirFila(actual.row());
        });
    connect(ui->grillaTCBI, &QTableView::clicked, this, [this](const QModelIndex &indice) {
        if (indice.isValid())
            elegirFila(indice.row());
    });
    // A double click both picks the row and hands it back, closing the window.
    connect(ui->grillaTCBI, &QTableView::doubleClicked, this, [this](const QModelIndex &indice) {
        if (!indice.isValid())
            return;
        elegirFila(indice.row());
        seleccionar();
    });
    cargar_tipos();
}

frmTiposCalculoBI::~frmTiposCalculoBI() = default;

void frmTiposCalculoBI::AlDescargar()
{
    // Control goes back only to a caller that DeshabilitaLlamador reports, that is a ReceptorTCBI.
    if (DeshabilitaLlamador())
        VentanaSinCierre::VolverAlLlamador(Llamador());
}

bool frmTiposCalculoBI::DeshabilitaLlamador() const
{
    return dynamic_cast<ReceptorTCBI *>(Llamador()) != nullptr;
}

void frmTiposCalculoBI::cargar_tipos()
{
    QSqlQuery consulta(deUXA::cnUxa());
    // On failure the grid stays empty and nothing can be picked, so seleccionar keeps refusing
    // until an id is offered.
    if (!consulta.exec(QStringLiteral("select * from SEL_TB_TIPOS_CALCULO_BI order by SCBI_ID"))) {
        Dialogos::mensaje(ErroresBD::Texto(consulta.lastError()), windowTitle(),
            QMessageBox::NoIcon, QMessageBox::Ok, QMessageBox::NoButton, this);
        return;
    }
    adoTCBI->setQuery(std::move(consulta));
    // Read whole, so that no statement keeps the file from other programs while it is shown.
    while (adoTCBI->canFetchMore())
        adoTCBI->fetchMore();
    formatear_grilla();
}

void frmTiposCalculoBI::formatear_grilla()
{
    const QList<std::tuple<int, QString, int>> visibles = {
        { ColId, QStringLiteral("ID"), 500 },
        { ColDescripcion, QStringLiteral("Descripción"), 4300 },
        { ColObservaciones, QStringLiteral("Observaciones"), 1300 },
    };
    // With five columns, 3 and 4 are hidden and 0 to 2 shown.
    for (int columna = 0; columna < adoTCBI->columnCount(); ++columna)
        ui->grillaTCBI->setColumnHidden(columna, columna > ColObservaciones);
    for (const auto &[columna, titulo, ancho] : visibles) {
        adoTCBI->setHeaderData(columna, Qt::Horizontal, titulo);
        ui->grillaTCBI->setColumnWidth(columna, modUtiles::Pixeles(ancho));
    }
}

void frmTiposCalculoBI::elegirFila(int fila)
{
    const QSqlRecord registro = adoTCBI->record(fila);
    // Read by field name, so the texts do not depend on the column order.
    idElegido = registro.value(QStringLiteral("SCBI_ID")).toInt();
    ui->txtDescripcion->setText(registro.value(QStringLiteral("SCBI_DESCRIPCION")).toString());
    ui->txtObservaciones->setText(registro.value(QStringLiteral("SCBI_OBSERVACIONES")).toString());
}

void frmTiposCalculoBI::setIdTCBI(qint32 id)
{
    // An id no row carries still counts as chosen, with the description box left as it was.
    idElegido = id;
    for (int fila = 0; fila < adoTCBI->rowCount(); ++fila) {
        if (adoTCBI->record(fila).value(QStringLiteral("SCBI_ID")).toInt() == id) {
            elegirFila(fila);
            return;
        }
    }
}

void frmTiposCalculoBI::tlbTCBI_ButtonClick(QAction *boton)
{
    const QString clave = boton->objectName();
    if (clave == QLatin1String("seleccionar"))
        seleccionar();
    else if (clave == QLatin1String("salir"))
        Descargar();
}

void frmTiposCalculoBI::seleccionar()
{
    // Without a choice nothing is handed back: the subconcept would take a type nobody chose.
    if (!idElegido) {
        Dialogos::mensaje(QStringLiteral("Seleccione el tipo de cálculo de la base imponible"),
            windowTitle(), QMessageBox::Information, QMessageBox::Ok, QMessageBox::NoButton, this);
        return;
    }
    // A caller that is not a ReceptorTCBI gets nothing, yet the window still closes; an id of 0
    // read from a row passes the check above, since only an empty optional is refused.
    if (auto *receptor = dynamic_cast<ReceptorTCBI *>(Llamador())) {
        // The caller is enabled again before its TCBI runs.
        Llamador()->setEnabled(true);
        receptor->TCBI(*idElegido, ui->txtDescripcion->text());
    }
    Descargar();
}
