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
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>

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

// Removes the staging folder when the procedure leaves.
struct BorradoTemporal {
    QString carpeta;
    ~BorradoTemporal() { Actualizacion::BorrarCarpetaTemporal(carpeta); }
};

QString enUso(const QString &ruta)
{
    if (Actualizacion::ProcesosConArchivo(ruta).isEmpty())
        return QString();
    return QStringLiteral("La base de datos %1 está abierta por TAVON_UXA (u otro programa). "
                          "Ciérrelo y vuelva a ejecutar la actualización: no se actualizó nada.")
        .arg(ruta);
}

// A database reached through a symbolic link is refused before anything changes: its backup
// would be the link alone, and the new database would take the link's place instead of the
// data's.
QString enlazada(const QString &ruta)
{
    const QFileInfo base(ruta);
    if (!base.isSymLink())
        return QString();
    return QStringLiteral("La base de datos %1 es un enlace a %2: la actualización no puede "
                          "hacer la copia de seguridad de los datos ni reemplazarlos a través de "
                          "un enlace. Ponga el archivo de la base de datos en lugar del enlace y "
                          "vuelva a ejecutar la actualización: no se actualizó nada.")
        .arg(ruta, base.symLinkTarget());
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
    // The log keeps its last line in sight also when the window lays itself out again (the
    // "Aceptar" button appears under it at the end).
    QScrollBar *barra = ui->txtAvance->verticalScrollBar();
    connect(barra, &QScrollBar::rangeChanged, this,
        [barra](int, int maximo) { barra->setValue(maximo); });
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
    AlFinal();
}

void FrmMain::AlFinal()
{
    // The last line is the one that says how the update went.
    ui->txtAvance->moveCursor(QTextCursor::End);
    ui->txtAvance->ensureCursorVisible();
    QScrollBar *barra = ui->txtAvance->verticalScrollBar();
    barra->setValue(barra->maximum());
}

FrmMain::ProgramasPreparados::~ProgramasPreparados()
{
    Descartar();
}

void FrmMain::ProgramasPreparados::Descartar()
{
    for (const auto &archivo : std::as_const(archivos))
        QFile::remove(archivo.first);
    archivos.clear();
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
    // What a killed run staged is of no use to anyone.
    Actualizacion::BorrarTemporalesAbandonadas();
    carpetaTemporal = Actualizacion::PrepararCarpetaTemporal(&error);
    if (carpetaTemporal.isEmpty())
        return Detener(error);
    // The staging folder is this run's alone: nothing of it is of use once the run ends.
    const BorradoTemporal borrado { carpetaTemporal };
    // Every file of the package is read whole into the staging folder before the installation
    // is looked at, and the update installs those copies: a file that cannot be read, or an
    // entry that is no regular file (a pipe, a device), stops it here, when nothing of the
    // installation has changed.
    const QString paquete = CarpetaPrograma::Archivo(Actualizacion::CarpetaPaquete);
    if (!Actualizacion::CopiarPaquete(paquete, carpetaTemporal, &error))
        return Detener(error + QStringLiteral("\nLa instalación no se modificó."));

    const QString carpetaInstalacion = LocalizarInstalacion(&error);
    if (carpetaInstalacion.isEmpty())
        return Detener(error);
    // Held until the run ends, whatever way it ends.
    Actualizacion::BloqueoInstalacion bloqueo;
    if (!bloqueo.Tomar(carpetaInstalacion, &error))
        return Detener(error);
    rutaBaseInstalada = QDir(carpetaInstalacion).filePath(Actualizacion::BaseDatos);
    error = enlazada(rutaBaseInstalada);
    if (!error.isEmpty())
        return Detener(error);
    const QStringList restos = Actualizacion::BorrarRestos(carpetaInstalacion, &error);
    if (!error.isEmpty())
        return Detener(error);
    const QString lineaRestos = restos.isEmpty()
        ? QString()
        : QStringLiteral("Se borraron los archivos que dejó una actualización interrumpida: ")
            + restos.join(QStringLiteral(", "));
    // Nothing is changed while TAVON_UXA has the database open; once it is free the log starts.
    const auto empezar = [&]() -> QString {
        QString enUsoError = enUso(rutaBaseInstalada);
        if (!enUsoError.isEmpty())
            return enUsoError;
        ui->txtAvance->setPlainText(QStringLiteral("Se esta actualizando el Aplicativo...."));
        if (!lineaRestos.isEmpty())
            Avance(lineaRestos);
        return QString();
    };

    CierreConexiones cierre;
    QSqlDatabase instalada
        = BasesMigracion::Abrir(ConexionInstalada, rutaBaseInstalada, true, &error);
    if (!instalada.isOpen())
        return Detener(error);
    const std::optional<QString> version = Actualizacion::LeerVersion(instalada, &error);
    if (!error.isEmpty())
        return Detener(error);
    versionAntigua = version.value_or(QStringLiteral("1.0.0"));
    ProgramasPreparados programas;
    switch (Actualizacion::ClasificarVersion(versionAntigua)) {
    case Actualizacion::EstadoVersion::Actual:
        instalada = QSqlDatabase();
        BasesMigracion::Cerrar(ConexionInstalada);
        if (!ProgramaPendiente(carpetaInstalacion)) {
            Dialogos::mensaje(QStringLiteral("El aplicativo ya esta actualizado a la version ")
                    + Actualizacion::VersionActual,
                QStringLiteral("Aplicativo actualizado"), QMessageBox::NoIcon, QMessageBox::Ok,
                QMessageBox::NoButton, this);
            close();
            return;
        }
        // An earlier run replaced the database and stopped before the program: this one
        // finishes it.
        error = empezar();
        if (!error.isEmpty())
            return Detener(error);
        Avance(QStringLiteral("La base de datos ya está actualizada a la versión %1: se "
                              "reemplaza el programa, que es anterior al de esta actualización.")
                   .arg(Actualizacion::VersionActual));
        if (!PrepararProgramas(carpetaInstalacion, programas, &error)) {
            programas.Descartar();
            return Detener(QStringLiteral("No se pudo reemplazar el programa: %1\nLa instalación "
                                          "no se modificó.")
                               .arg(error));
        }
        if (!InstalarProgramas(programas, &error))
            return Detener(QStringLiteral("No se pudo reemplazar el programa: %1").arg(error));
        return Terminar(carpetaInstalacion, false, false, QString());
    case Actualizacion::EstadoVersion::MasNueva:
        return Detener(QStringLiteral("La base de datos instalada es de la versión %1, posterior "
                                      "a la %2 que trae esta actualización: no se actualizó "
                                      "nada.")
                           .arg(versionAntigua, Actualizacion::VersionActual));
    case Actualizacion::EstadoVersion::Antigua:
        break;
    }
    error = empezar();
    if (!error.isEmpty())
        return Detener(error);

    const QString plantilla = QDir(carpetaTemporal).filePath(Actualizacion::BaseDatos);
    QSqlDatabase nueva = BasesMigracion::Abrir(ConexionNueva, plantilla, false, &error);
    if (!nueva.isOpen())
        return Detener(error + QStringLiteral("\nLa instalación no se modificó."));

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
            (resultado.rechazados.size() == 1 ? QStringLiteral("No se pudo importar ")
                                              : QStringLiteral("No se pudieron importar "))
                + Migracion::Registros(resultado.rechazados.size())
                + QStringLiteral(" de la base de datos instalada (el detalle está en la lista "
                                 "de avance).\n\n¿Desea reemplazar la base de datos de todos "
                                 "modos? Los registros no importados quedarán solamente en la "
                                 "copia de seguridad."),
            TituloPrograma, QMessageBox::No, this);
        if (!reemplazar)
            return Detener(QStringLiteral("No se reemplazó la base de datos instalada: la "
                                          "instalación no se modificó."));
    }
    // What replaces the installed database is the file checked here, in this run's own folder.
    const std::optional<Actualizacion::BaseComprobada> migrada
        = Actualizacion::ComprobarBase(plantilla, &error);
    if (!migrada)
        return Detener(QStringLiteral("No se pudo actualizar: %1\nLa instalación no se "
                                      "modificó.")
                           .arg(error));

    error = enUso(rutaBaseInstalada);
    if (!error.isEmpty())
        return Detener(error);
    // Every new file is complete beside the one it replaces before the first is replaced, so
    // that a full disk leaves the installation as it was.
    if (!PrepararProgramas(carpetaInstalacion, programas, &error)) {
        programas.Descartar();
        return Detener(QStringLiteral("No se pudo preparar el reemplazo del programa: %1\nLa "
                                      "instalación no se modificó.")
                           .arg(error));
    }
    const QString respaldo = Actualizacion::ReemplazarBase(rutaBaseInstalada, *migrada,
        QDir(carpetaInstalacion).filePath(QStringLiteral("bkp")), Reloj::Hoy(), &error);
    if (respaldo.isEmpty()) {
        programas.Descartar();
        return Detener(error + QStringLiteral("\nLa instalación no se modificó."));
    }
    Avance(QStringLiteral("Copia de seguridad de la base de datos anterior: ") + respaldo);

    if (!InstalarProgramas(programas, &error))
        return Detener(QStringLiteral("La base de datos se actualizó, pero no se pudo reemplazar "
                                      "el programa: %1")
                           .arg(error));
    Terminar(carpetaInstalacion, !resultado.rechazados.isEmpty(),
        !resultado.huerfanos.isEmpty() || !resultado.avisos.isEmpty(), respaldo,
        resultado.rechazados.size());
}

void FrmMain::Terminar(const QString &carpetaInstalacion, bool conRechazados, bool conAvisos,
    const QString &respaldo, qsizetype rechazados)
{
    const QString programa = QDir(carpetaInstalacion).filePath(Actualizacion::Programa);
    if (!Actualizacion::Lanzar(programa, carpetaInstalacion))
        return Detener(QStringLiteral("La base de datos se actualizó, pero no se pudo iniciar %1.")
                           .arg(programa));

    if (conRechazados) {
        Avance(QStringLiteral("\nLa actualizacion se realizo, pero no se ")
            + (rechazados == 1 ? QStringLiteral("importó ") : QStringLiteral("importaron "))
            + Migracion::Registros(rechazados)
            + QStringLiteral(" de la base de datos anterior: quedan en la copia de seguridad ")
            + respaldo);
        ui->Command1->show();
        return;
    }
    Avance(QStringLiteral("\nLa actualizacion se realizo con exito"));
    // Rows listed in the log stay on screen until the user has read them.
    if (conAvisos) {
        ui->Command1->show();
        return;
    }
    close();
}

bool FrmMain::ProgramaPendiente(const QString &carpetaInstalacion) const
{
    const QString nuevo = QDir(carpetaTemporal).filePath(Actualizacion::Programa);
    const QString instalado = QDir(carpetaInstalacion).filePath(Actualizacion::Programa);
    if (!QFileInfo(nuevo).isFile() || !QFileInfo(instalado).isFile())
        return false;
    const auto versionNueva = Actualizacion::VersionArchivo(nuevo);
    const auto versionInstalada = Actualizacion::VersionArchivo(instalado);
    // A package program without a version is never put over the installed one; an
    // installed program without one is older than any that has it.
    return versionNueva
        && (!versionInstalada || Actualizacion::EsMasNueva(*versionNueva, *versionInstalada));
}

bool FrmMain::PrepararProgramas(
    const QString &carpetaInstalacion, ProgramasPreparados &programas, QString *error)
{
    if (!ProgramaPendiente(carpetaInstalacion))
        return true;
    const QDir paquete(carpetaTemporal);
    const QDir instalacion(carpetaInstalacion);
    // The archiver goes in before the program: a program at the package's version says that
    // its archiver is in place too, so an interrupted run is finished by the next one.
    QStringList nombres;
    if (QFileInfo(paquete.filePath(Actualizacion::Archivador)).isFile())
        nombres.append(Actualizacion::Archivador);
    nombres.append(Actualizacion::Programa);
    for (const QString &nombre : nombres) {
        const QString instalado = instalacion.filePath(nombre);
        const QString preparado
            = Actualizacion::PrepararPrograma(paquete.filePath(nombre), instalado, error);
        if (preparado.isEmpty())
            return false;
        programas.archivos.append({ preparado, instalado });
    }
    programas.version = *Actualizacion::VersionArchivo(paquete.filePath(Actualizacion::Programa));
    return true;
}

bool FrmMain::InstalarProgramas(ProgramasPreparados &programas, QString *error)
{
    if (programas.archivos.isEmpty())
        return true;
    for (const auto &[preparado, instalado] : std::as_const(programas.archivos)) {
        if (!Actualizacion::Instalar(preparado, instalado, error))
            return false;
    }
    const QList<qint64> &v = programas.version;
    Avance(QStringLiteral("Se reemplazó el programa por la versión %1.%2.%3.%4")
               .arg(v.value(0))
               .arg(v.value(1))
               .arg(v.value(2))
               .arg(v.value(3)));
    programas.archivos.clear();
    return true;
}
