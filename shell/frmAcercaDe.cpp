/*
 * Builds the About box: the designer form is set up first, a toolbar with a single "Cerrar" action
 * is then put above the form's contents, and the labels are filled from the compiled version
 * constants. The toolbar button and the Escape key both act through that one action, so both close
 * the box by the same Ventanas::Cerrar call. TextoVersion is static, so the version text can be
 * formed and checked without building a window.
 */
#include "frmAcercaDe.h"
#include "ui_frmAcercaDe.h"

#include "IconoPrograma.h"
#include "Ventanas.h"

#include <version.h>

#include <QAction>
#include <QToolBar>
#include <QVBoxLayout>

frmAcercaDe::frmAcercaDe(QWidget *parent)
    : VentanaLlamada(parent)
    , ui(std::make_unique<Ui::frmAcercaDe>())
{
    ui->setupUi(this);
    setWindowIcon(IconoPrograma());

    auto *tlb = new QToolBar(this);
    tlb->setObjectName(QStringLiteral("tlb"));
    tlb->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QAction *cerrar = tlb->addAction(QStringLiteral("&Cerrar"));
    cerrar->setObjectName(QStringLiteral("cerrar"));
    cerrar->setToolTip(QStringLiteral("Aceptar"));
    // Index 0 places the toolbar above everything the form's main layout already holds;
    // layoutPrincipal exists only after setupUi has run, so this must come after it.
    ui->layoutPrincipal->insertWidget(0, tlb);
    connect(cerrar, &QAction::triggered, this, [this] { Ventanas::Cerrar(this); });
    // Escape closes it as a dialog's does. With no control to take the keys, the box takes
    // them itself rather than leaving them to its frame.
    setFocusPolicy(Qt::StrongFocus);
    Ventanas::CerrarConEscape(this, cerrar);

    ui->Image1->setPixmap(IconoPrograma().pixmap(48, 48));
    ui->lblVersion->setText(
        TextoVersion(VersionPrograma::Mayor, VersionPrograma::Menor, VersionPrograma::Revision));
    ui->lblTitulo->setText(QString::fromUtf8(VersionPrograma::Producto));
    ui->lblComentarios->setText(QString::fromUtf8(VersionPrograma::Comentarios));
    ui->lblOrganismo->setText(QString::fromUtf8(VersionPrograma::Empresa));
}

frmAcercaDe::~frmAcercaDe() = default;

QString frmAcercaDe::TextoVersion(int mayor, int menor, int revision)
{
    // For (4, 2, 0) this gives "Versión: 4.2.0"; arg of an int writes plain decimal, so 10 stays
    // "10" and 0 stays "0".
    return QStringLiteral("Versión: %1.%2.%3").arg(mayor).arg(menor).arg(revision);
}
