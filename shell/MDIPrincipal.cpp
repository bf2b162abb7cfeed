#include "MDIPrincipal.h"
#include "ui_MDIPrincipal.h"

#include "Arranque.h"
#include "Dialogos.h"
#include "IconoPrograma.h"
#include "Ventanas.h"
#include "deUXA.h"
#include "frmAcercaDe.h"
#include "frmDJ_buscar.h"
#include "frmDJ_detalle.h"
#include "frmDJ_editar.h"
#include "frmSubconceptos.h"
#include "frmUXA_buscar.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMdiSubWindow>

MDIPrincipal::MDIPrincipal(QWidget *parent)
    : QMainWindow(parent)
    , ui(std::make_unique<Ui::MDIPrincipal>())
{
    ui->setupUi(this);
    setWindowIcon(IconoPrograma());
    setCentralWidget(ui->mdiArea);
    Ventanas::FijarArea(ui->mdiArea);

    // The backup and recovery branch is kept in the menu's definition but reaches no one.
    ui->sm_backup_recuperacion->menuAction()->setVisible(false);
    ui->sm_backup_recuperacion->menuAction()->setEnabled(false);

    // The declaration editor's deed grid opens the deed editor.
    frmDJ_editar::FijarAbridorDetalle(&frmDJ_detalle::Abrir);

    connect(ui->ssmUXA, &QAction::triggered, this,
            [] { Ventanas::Mostrar(Ventanas::Instancia<frmUXA_buscar>()); });
    connect(ui->ssmDJ, &QAction::triggered, this,
            [] { Ventanas::Mostrar(Ventanas::Instancia<frmDJ_buscar>()); });
    // Hidden and disabled in the menu's definition: the browser is reached from the operation editor.
    connect(ui->smSubconceptos, &QAction::triggered, this, [this] {
        frmSubconceptos *navegador = Ventanas::Instancia<frmSubconceptos>();
        navegador->setLlamador(this);
        Ventanas::Mostrar(navegador);
    });
    connect(ui->smAcercaDe, &QAction::triggered, this, &MDIPrincipal::AbrirAcercaDe);
    connect(ui->smSalir, &QAction::triggered, this, &QWidget::close);
}

MDIPrincipal::~MDIPrincipal()
{
    Ventanas::FijarArea(nullptr);
}

bool MDIPrincipal::Cargar()
{
    if (!Conectar())
        return false;
    CargarParametros();
    CargarLeyVigente(windowTitle());
    return true;
}

void MDIPrincipal::Hab_Deshab_Menu(bool habilitar)
{
    ui->smAcercaDe->setEnabled(habilitar);
}

void MDIPrincipal::AbrirAcercaDe()
{
    Ventanas::Mostrar(Ventanas::Instancia<frmAcercaDe>());
}

void MDIPrincipal::closeEvent(QCloseEvent *evento)
{
    if (!Dialogos::preguntar(QStringLiteral("¿Está seguro que desea salir del sistema?"),
                             QStringLiteral("TAVON-UXA"), QMessageBox::Yes, this)) {
        evento->ignore();
        return;
    }
    // A window whose own question was answered so as to keep it open cancels the exit,
    // so that nothing the user chose to keep is lost.
    if (!CerrarVentanas()) {
        evento->ignore();
        return;
    }
    deUXA::cerrar();
    evento->accept();
    QApplication::quit();
}

bool MDIPrincipal::CerrarVentanas()
{
    for (QMdiSubWindow *sub : ui->mdiArea->subWindowList()) {
        if (!sub->close())
            return false;
    }
    for (QWidget *ventana : QApplication::topLevelWidgets()) {
        if (ventana != this && ventana->isVisible() && !ventana->close())
            return false;
    }
    return true;
}
