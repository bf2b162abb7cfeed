#include "frmDetalleSSUB.h"
#include "ui_frmDetalleSSUB.h"

#include "Ventanas.h"
#include "clsSubconcepto.h"

#include <QKeyEvent>

#include <cmath>

frmDetalleSSUB::frmDetalleSSUB(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::frmDetalleSSUB>())
{
    ui->setupUi(this);

    // Locked boxes wear the tooltip colour, so they read as information, not as input.
    QPalette paleta = palette();
    paleta.setColor(QPalette::Base, paleta.color(QPalette::ToolTipBase));
    paleta.setColor(QPalette::Text, paleta.color(QPalette::ToolTipText));
    for (QWidget *caja :
        { static_cast<QWidget *>(ui->txtCodS), static_cast<QWidget *>(ui->txtDescripcion),
            static_cast<QWidget *>(ui->txtLey), static_cast<QWidget *>(ui->txtObservaciones),
            static_cast<QWidget *>(ui->txtExencion) })
        caja->setPalette(paleta);

    // The window sees every key before its boxes do, so Esc closes it from any of them.
    installEventFilter(this);
    for (QWidget *hijo : findChildren<QWidget *>())
        hijo->installEventFilter(this);
}

frmDetalleSSUB::~frmDetalleSSUB() = default;

void frmDetalleSSUB::Mostrar(const clsSubconcepto &subconcepto)
{
    ui->txtCodS->setText(TextoCodigo(subconcepto.IdSubconcepto()));
    ui->txtDescripcion->setPlainText(subconcepto.Descripcion());
    ui->txtLey->setText(subconcepto.LeyVigencia());
    ui->txtObservaciones->setPlainText(subconcepto.Observaciones());
    ui->txtExencion->setText(TextoExencion(subconcepto.Exencion(), subconcepto.ExencionPorc()));
}

QString frmDetalleSSUB::TextoExencion(bool exencion, double porcentaje)
{
    if (!exencion)
        return QString();
    // A whole number, halves away from zero.
    return QString::number(static_cast<qint64>(std::round(porcentaje))) + QStringLiteral(" %");
}

QString frmDetalleSSUB::TextoCodigo(qint32 idSubconcepto)
{
    // The three digits after the four of the law, read as a number: code 1 shows "1".
    return QString::number(idSubconcepto % 1000);
}

bool frmDetalleSSUB::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(evento)->key() == Qt::Key_Escape) {
        Ventanas::Cerrar(this);
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}
