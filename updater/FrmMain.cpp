#include "FrmMain.h"
#include "ui_FrmMain.h"

#include "Actualizacion.h"
#include "BasesMigracion.h"
#include "CarpetaPrograma.h"
#include "Dialogos.h"
#include "ImportarDatos.h"
#include "Reloj.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QPushButton>

namespace {

const QString TituloPrograma = QStringLiteral("Actualizar TAVON_UXA");
const QString ConexionInstalada = QStringLiteral("kelpa_instalada");
const QString ConexionNueva = QStringLiteral("kelpa_nueva");

// Closes both databases when the procedure leaves, whatever way it leaves.
struct CierreConexiones {
    ~CierreConexiones()
    {
        BasesMigracion::Cerrar(ConexionInstalada);
        BasesMigracion::Cerrar(ConexionNueva);
    }
};

QString enUso(const QString &ruta)
{
    if (Actualizacion::ProcesosConArchivo(ruta).isEmpty())
        return QString();
    return QStringLiteral("La base de datos %1 está abierta por TAVON_UXA (u otro programa). "
                          "Ciérrelo y vuelva a ejecutar la actualización: no se actualizó nada.")
        .arg(ruta);
}

} // namespace

FrmMain::FrmMain(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::FrmMain>())
{
    // The office reads kelpa's messages in Spanish too.
    Dialogos::CargarTraduccionQt();
    ui->setupUi(this);
    ui->Command1->hide();
    connect(ui->Command1, &QPushButton::clicked, this, &FrmMain::Command1_Click);
}

FrmMain::~FrmMain() = default;

void FrmMain::changeEvent(QEvent *evento)
{
    QWidget::changeEvent(evento);
    if (evento->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
}

void FrmMain::Form_Activate()
{
    if (ejecutado)
        return;
    ejecutado = true;
    Actualizar();
}

void FrmMain::Command1_Click()
{
    close();
}

void FrmMain::Avance(const QString &linea)
{
    ui->txtAvance->appendPlainText(linea);
}

void FrmMain::Detener(const QString &texto)
{
    Avance(texto);
    Dialogos::mensaje(
        texto, TituloPrograma, QMessageBox::NoIcon, QMessageBox::Ok, QMessageBox::NoButton, this);
    ui->Command1->show();
}

QString FrmMain::LocalizarInstalacion(QString *error)
{
    const QString predeterminada = Actualizacion::CarpetaInstalacionPredeterminada();
    if (QFileInfo(QDir(predeterminada).filePath(Actualizacion::Programa)).isFile())
        return predeterminada;
    Dialogos::mensaje(QStringLiteral("No se encuentra la carpeta de instalación del Aplicativo "
                                     "Domiciliario TAVON_UXA\n\nPor favor, indique la ubicación "
                                     "de la instalación"),
        windowTitle(), QMessageBox::Information, QMessageBox::Ok, QMessageBox::NoButton, this);
    const QString elegido = Dialogos::abrirArchivo(
        QString(), QDir::homePath(), QStringLiteral("Aplicativo TAVON-UXA (TAVON_UXA)"), this);
    ui->Command1->show();
    if (elegido.isEmpty()) {
        *error = QStringLiteral("No se indicó la ubicación de la instalación: no se actualizó "
                                "nada.");
        return QString();
    }
    return QFileInfo(elegido).absolutePath();
}

void FrmMain::Actualizar()
{
    rutaBaseInstalada.clear();
    carpetaTemporal.clear();
    QString error;
    carpetaTemporal = Actualizacion::PrepararCarpetaTemporal(&error);
    if (carpetaTemporal.isEmpty())
        return Detener(error);
    const QString paquete = CarpetaPrograma::Archivo(Actualizacion::CarpetaPaquete);
    const bool copiado = Actualizacion::CopiarPaquete(
        paquete, carpetaTemporal,
        [this](const QString &motivo) {
            Dialogos::mensaje(motivo, TituloPrograma, QMessageBox::NoIcon, QMessageBox::Ok,
                QMessageBox::NoButton, this);
        },
        &error);
    if (!copiado)
        return Detener(error);

    const QString carpetaInstalacion = LocalizarInstalacion(&error);
    if (carpetaInstalacion.isEmpty())
        return Detener(error);
    rutaBaseInstalada = QDir(carpetaInstalacion).filePath(Actualizacion::BaseDatos);

    CierreConexiones cierre;
    QSqlDatabase instalada
        = BasesMigracion::Abrir(ConexionInstalada, rutaBaseInstalada, true, &error);
    if (!instalada.isOpen())
        return Detener(error);
    const std::optional<QString> version = Actualizacion::LeerVersion(instalada, &error);
    if (!error.isEmpty())
        return Detener(error);
    versionAntigua = version.value_or(QStringLiteral("1.0.0"));
    switch (Actualizacion::ClasificarVersion(versionAntigua)) {
    case Actualizacion::EstadoVersion::Actual:
        Dialogos::mensaje(QStringLiteral("El aplicativo ya esta actualizado a la version ")
                + Actualizacion::VersionActual,
            QStringLiteral("Aplicativo actualizado"), QMessageBox::NoIcon, QMessageBox::Ok,
            QMessageBox::NoButton, this);
        close();
        return;
    case Actualizacion::EstadoVersion::MasNueva:
        return Detener(QStringLiteral("La base de datos instalada es de la versión %1, posterior "
                                      "a la %2 que trae esta actualización: no se actualizó "
                                      "nada.")
                           .arg(versionAntigua, Actualizacion::VersionActual));
    case Actualizacion::EstadoVersion::Antigua:
        break;
    }
    error = enUso(rutaBaseInstalada);
    if (!error.isEmpty())
        return Detener(error);

    ui->txtAvance->setPlainText(QStringLiteral("Se esta actualizando el Aplicativo...."));
    const QString plantilla = QDir(carpetaTemporal).filePath(Actualizacion::BaseDatos);
    QSqlDatabase nueva = BasesMigracion::Abrir(ConexionNueva, plantilla, false, &error);
    if (!nueva.isOpen())
        return Detener(error);

    const Migracion::Resultado resultado = Migracion::ImportarDatos(
        instalada, nueva, versionAntigua, [this](const QString &linea) { Avance(linea); });
    instalada = QSqlDatabase();
    nueva = QSqlDatabase();
    BasesMigracion::Cerrar(ConexionInstalada);
    BasesMigracion::Cerrar(ConexionNueva);
    if (!resultado.completa)
        return Detener(QStringLiteral("No se pudo actualizar: %1\nLa instalación no se "
                                      "modificó.")
                           .arg(resultado.error));
    if (!resultado.rechazados.isEmpty()) {
        const bool reemplazar = Dialogos::preguntar(
            QStringLiteral("No se pudieron importar %1 registros de la base de datos "
                           "instalada (el detalle está en la lista de avance).\n\n"
                           "¿Desea reemplazar la base de datos de todos modos? Los registros "
                           "no importados quedarán solamente en la copia de seguridad.")
                .arg(resultado.rechazados.size()),
            TituloPrograma, QMessageBox::No, this);
        if (!reemplazar)
            return Detener(QStringLiteral("No se reemplazó la base de datos instalada: la "
                                          "instalación no se modificó."));
    }

    error = enUso(rutaBaseInstalada);
    if (!error.isEmpty())
        return Detener(error);
    const QString respaldo = Actualizacion::ReemplazarBase(rutaBaseInstalada, plantilla,
        QDir(carpetaInstalacion).filePath(QStringLiteral("bkp")), Reloj::Hoy(), &error);
    if (respaldo.isEmpty())
        return Detener(error + QStringLiteral("\nLa instalación no se modificó."));
    Avance(QStringLiteral("Copia de seguridad de la base de datos anterior: ") + respaldo);

    if (!ReemplazarPrograma(carpetaInstalacion, &error))
        return Detener(QStringLiteral("La base de datos se actualizó, pero no se pudo reemplazar "
                                      "el programa: %1")
                           .arg(error));
    const QString programa = QDir(carpetaInstalacion).filePath(Actualizacion::Programa);
    if (!Actualizacion::Lanzar(programa, carpetaInstalacion))
        return Detener(QStringLiteral("La base de datos se actualizó, pero no se pudo iniciar %1.")
                           .arg(programa));

    if (!resultado.rechazados.isEmpty()) {
        Avance(QStringLiteral("\nLa actualizacion se realizo, pero no se importaron %1 "
                              "registros de la base de datos anterior: quedan en la copia de "
                              "seguridad %2")
                   .arg(resultado.rechazados.size())
                   .arg(respaldo));
        ui->Command1->show();
        return;
    }
    Avance(QStringLiteral("\nLa actualizacion se realizo con exito"));
    // Rows listed in the log stay on screen until the user has read them.
    if (!resultado.huerfanos.isEmpty() || !resultado.avisos.isEmpty()) {
        ui->Command1->show();
        return;
    }
    close();
}

bool FrmMain::ReemplazarPrograma(const QString &carpetaInstalacion, QString *error)
{
    const QDir paquete(CarpetaPrograma::Archivo(Actualizacion::CarpetaPaquete));
    const QDir instalacion(carpetaInstalacion);
    const QString nuevo = paquete.filePath(Actualizacion::Programa);
    const QString instalado = instalacion.filePath(Actualizacion::Programa);
    if (!QFileInfo(nuevo).isFile() || !QFileInfo(instalado).isFile())
        return true;
    const auto versionNueva = Actualizacion::VersionArchivo(nuevo);
    const auto versionInstalada = Actualizacion::VersionArchivo(instalado);
    // A package program without a version is never put over the installed one; an
    // installed program without one is older than any that has it.
    if (!versionNueva
        || (versionInstalada && !Actualizacion::EsMasNueva(*versionNueva, *versionInstalada)))
        return true;
    if (!Actualizacion::ReemplazarPrograma(nuevo, instalado, error))
        return false;
    const QString archivador = paquete.filePath(Actualizacion::Archivador);
    if (QFileInfo(archivador).isFile()
        && !Actualizacion::ReemplazarPrograma(
            archivador, instalacion.filePath(Actualizacion::Archivador), error))
        return false;
    Avance(QStringLiteral("Se reemplazó el programa por la versión ")
        + QStringList(
            { QString::number(versionNueva->at(0)), QString::number(versionNueva->at(1)),
                QString::number(versionNueva->at(2)), QString::number(versionNueva->at(3)) })
              .join(QLatin1Char('.')));
    return true;
}
