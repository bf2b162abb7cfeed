/*
 * Fills a checkable list from a lookup table and keeps the mask box equal to
 * ReglasCatalogo::Mascara of the ticked keys. On aceptar it copies that text into the box given to
 * volcar_en. Rows must be loaded with cargar_elementos before mostrar_mascara can tick them, and
 * each change of a tick rewrites the box through itemChanged.
 */
#include "frmCrearMascara.h"
#include "ui_frmCrearMascara.h"

#include "Dialogos.h"
#include "ErroresBD.h"
#include "FilasCatalogoBD.h"
#include "ReglasCatalogo.h"
#include "Ventanas.h"

frmCrearMascara::frmCrearMascara(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::frmCrearMascara>())
{
    ui->setupUi(this);
    connect(ui->tlb, &QToolBar::actionTriggered, this, &frmCrearMascara::tlb_ButtonClick);
    connect(ui->lstElem, &QListWidget::itemChanged, this, &frmCrearMascara::actualizarMascara);
    Ventanas::CerrarConEscape(this, ui->cancelar);
}

frmCrearMascara::~frmCrearMascara() = default;

void frmCrearMascara::cargar_elementos(
    const QString &tabla, const QString &clave, const QString &Descripcion)
{
    QList<QPair<qint32, QString>> filas;
    QSqlError error;
    // On a read error the list keeps its previous rows.
    if (!FilasCatalogoBD::FilasDeConsulta(tabla, clave, Descripcion, filas, error)) {
        Dialogos::mensaje(ErroresBD::Texto(error), windowTitle(), QMessageBox::Information,
            QMessageBox::Ok, QMessageBox::NoButton, this);
        return;
    }
    // Blocked so that building the rows does not recompute the mask once per row.
    const QSignalBlocker bloqueo(ui->lstElem);
    ui->lstElem->clear();
    for (const auto &[id, descripcion] : filas) {
        auto *item = new QListWidgetItem(descripcion, ui->lstElem);
        // The key lives in UserRole, where both mostrar_mascara and actualizarMascara read it.
        item->setData(Qt::UserRole, id);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    // The box shows nothing until a row is ticked or unticked.
    ui->txtMascara->clear();
}

void frmCrearMascara::volcar_en(QLineEdit *txt)
{
    destino = txt;
}

void frmCrearMascara::mostrar_mascara(qint32 mascara)
{
    for (int i = 0; i < ui->lstElem->count(); ++i) {
        QListWidgetItem *item = ui->lstElem->item(i);
        // Signals are not blocked here, so each tick that changes state refreshes the mask box.
        item->setCheckState(ReglasCatalogo::EnMascara(mascara, item->data(Qt::UserRole).toInt())
                ? Qt::Checked
                : Qt::Unchecked);
    }
}

void frmCrearMascara::actualizarMascara()
{
    QList<qint32> claves;
    for (int i = 0; i < ui->lstElem->count(); ++i) {
        const QListWidgetItem *item = ui->lstElem->item(i);
        if (item->checkState() == Qt::Checked)
            claves << item->data(Qt::UserRole).toInt();
    }
    ui->txtMascara->setText(QString::number(ReglasCatalogo::Mascara(claves)));
}

void frmCrearMascara::tlb_ButtonClick(QAction *boton)
{
    const QString clave = boton->objectName();
    if (clave == QLatin1String("aceptar")) {
        // destino is a QPointer: if the target box has been destroyed nothing is written, and the
        // picker closes anyway.
        if (destino)
            destino->setText(ui->txtMascara->text());
        Ventanas::Cerrar(this);
    } else if (clave == QLatin1String("cancelar")) {
        Ventanas::Cerrar(this);
    }
}
