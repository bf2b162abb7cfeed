#include "Actualizacion.h"

#include "CarpetaPrograma.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Actualizacion {

namespace {

// What the build writes into TAVON_UXA ahead of its file version.
const QByteArray MarcaVersion = QByteArrayLiteral("TAVON_UXA-VERSION-ARCHIVO:");

QString textoErrno()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

bool lanzarDesatendido(const QString &programa, const QString &carpeta)
{
    return QProcess::startDetached(programa, {}, carpeta);
}

Lanzador &lanzadorActual()
{
    static Lanzador lanzador = lanzarDesatendido;
    return lanzador;
}

// Whole numbers separated by points, or nothing.
std::optional<QList<qint64>> numerosConPuntos(const QString &texto)
{
    static const QRegularExpression forma(QStringLiteral("^[0-9]{1,9}(\\.[0-9]{1,9})*$"));
    if (!forma.match(texto).hasMatch())
        return std::nullopt;
    QList<qint64> partes;
    for (const QString &parte : texto.split(QLatin1Char('.')))
        partes.append(parte.toLongLong());
    return partes;
}

// Makes a file durable before it is renamed into place.
bool sincronizar(const QString &ruta, QString *error)
{
    const int fd = ::open(QFile::encodeName(ruta).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) {
        *error = QStringLiteral("No se puede guardar %1: %2").arg(ruta, textoErrno());
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    ::close(fd);
    return true;
}

bool renombrar(const QString &origen, const QString &destino, QString *error)
{
    if (::rename(QFile::encodeName(origen).constData(), QFile::encodeName(destino).constData())
        == 0)
        return true;
    *error = QStringLiteral("No se puede reemplazar %1: %2").arg(destino, textoErrno());
    return false;
}

} // namespace

QString CarpetaInstalacionPredeterminada()
{
    const QSettings ajustes(
        CarpetaPrograma::Archivo(QStringLiteral("kelpa.ini")), QSettings::IniFormat);
    return ajustes
        .value(QStringLiteral("CarpetaInstalacion"), QStringLiteral(KELPA_CARPETA_INSTALACION))
        .toString();
}

QString PrepararCarpetaTemporal(QString *error)
{
    const QString ruta = QDir(QDir::tempPath()).filePath(QStringLiteral("tavon_uxa"));
    const QByteArray nativa = QFile::encodeName(ruta);
    struct stat datos {
    };
    if (::lstat(nativa.constData(), &datos) != 0) {
        if (errno != ENOENT || ::mkdir(nativa.constData(), 0700) != 0) {
            *error = QStringLiteral("No se puede crear la carpeta temporal %1: %2")
                         .arg(ruta, textoErrno());
            return QString();
        }
    }
    // Checked on what is there now, so that nothing is copied into a folder another
    // user prepared or a link pointing elsewhere.
    if (::lstat(nativa.constData(), &datos) != 0 || !S_ISDIR(datos.st_mode)
        || datos.st_uid != ::getuid()) {
        *error = QStringLiteral("La carpeta temporal %1 no es una carpeta propia del usuario: "
                                "bórrela y vuelva a ejecutar la actualización.")
                     .arg(ruta);
        return QString();
    }
    if ((datos.st_mode & 077) != 0 && ::chmod(nativa.constData(), 0700) != 0) {
        *error = QStringLiteral("No se puede cerrar la carpeta temporal %1: %2")
                     .arg(ruta, textoErrno());
        return QString();
    }
    const QDir carpeta(ruta);
    const QStringList archivos = carpeta.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &nombre : archivos) {
        if (!QFile::remove(carpeta.filePath(nombre))) {
            *error = QStringLiteral("No se puede borrar %1 de la carpeta temporal.")
                         .arg(carpeta.filePath(nombre));
            return QString();
        }
    }
    return ruta;
}

bool CopiarPaquete(const QString &origen, const QString &destino,
    const std::function<void(const QString &)> &fallo, QString *error)
{
    const QDir paquete(origen);
    if (!paquete.exists()) {
        *error = QStringLiteral("No se encuentra la carpeta del paquete de actualización %1.")
                     .arg(origen);
        return false;
    }
    const QStringList archivos = paquete.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString &nombre : archivos) {
        QString motivo;
        if (!CopiarArchivo(paquete.filePath(nombre), QDir(destino).filePath(nombre), &motivo))
            fallo(motivo);
    }
    return true;
}

std::optional<QString> LeerVersion(QSqlDatabase bd, QString *error)
{
    QSqlQuery consulta(bd);
    consulta.prepare(QStringLiteral("select SPRM_VALOR from SEL_TB_PARAMETROS "
                                    "where SPRM_NOMBRE = ? order by rowid"));
    consulta.addBindValue(QStringLiteral("PRSE_VERSION"));
    if (!consulta.exec()) {
        *error = QStringLiteral("No se puede leer la versión de la base de datos instalada: %1")
                     .arg(consulta.lastError().text());
        return std::nullopt;
    }
    if (!consulta.next())
        return std::nullopt;
    return consulta.value(0).isNull() ? QString(QLatin1String("")) : consulta.value(0).toString();
}

EstadoVersion ClasificarVersion(const QString &version)
{
    if (version == VersionActual)
        return EstadoVersion::Actual;
    const auto partes = numerosConPuntos(version);
    if (partes && EsMasNueva(*partes, *numerosConPuntos(VersionActual)))
        return EstadoVersion::MasNueva;
    return EstadoVersion::Antigua;
}

std::optional<QList<qint64>> VersionArchivo(const QString &ruta)
{
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray contenido = archivo.readAll();
    const qsizetype inicio = contenido.indexOf(MarcaVersion);
    if (inicio < 0)
        return std::nullopt;
    const qsizetype desde = inicio + MarcaVersion.size();
    const qsizetype fin = contenido.indexOf('\0', desde);
    if (fin < 0 || fin - desde > 64)
        return std::nullopt;
    const auto partes = numerosConPuntos(QString::fromLatin1(contenido.mid(desde, fin - desde)));
    if (!partes || partes->size() != 4)
        return std::nullopt;
    return partes;
}

bool EsMasNueva(const QList<qint64> &nueva, const QList<qint64> &instalada)
{
    const qsizetype partes = std::max(nueva.size(), instalada.size());
    for (qsizetype i = 0; i < partes; ++i) {
        const qint64 a = nueva.value(i);
        const qint64 b = instalada.value(i);
        if (a != b)
            return a > b;
    }
    return false;
}

QString NombreRespaldo(const QString &carpetaRespaldos, const QDate &dia)
{
    const QDir carpeta(carpetaRespaldos);
    for (int n = 1; n <= 99; ++n) {
        const QString nombre = carpeta.filePath(QStringLiteral("bkp%1%2.mdb")
                                                    .arg(dia.toString(QStringLiteral("yyMMdd")))
                                                    .arg(n, 2, 10, QLatin1Char('0')));
        if (!QFileInfo::exists(nombre) && !QFileInfo(nombre).isSymLink())
            return nombre;
    }
    return QString();
}

bool CopiarArchivo(const QString &origen, const QString &destino, QString *error)
{
    QFile entrada(origen);
    QFile salida(destino);
    if (!entrada.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("No se puede leer %1: %2").arg(origen, entrada.errorString());
        return false;
    }
    QFile::remove(destino);
    if (!salida.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        *error = QStringLiteral("No se puede escribir %1: %2").arg(destino, salida.errorString());
        return false;
    }
    salida.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    while (!entrada.atEnd()) {
        const QByteArray bloque = entrada.read(1 << 20);
        if (bloque.isEmpty() && entrada.error() != QFile::NoError)
            break;
        if (salida.write(bloque) != bloque.size())
            break;
    }
    if (entrada.error() != QFile::NoError || salida.error() != QFile::NoError || !salida.flush()) {
        *error = QStringLiteral("No se puede copiar %1 en %2: %3")
                     .arg(origen, destino,
                         salida.error() != QFile::NoError ? salida.errorString()
                                                          : entrada.errorString());
        salida.close();
        QFile::remove(destino);
        return false;
    }
    return true;
}

QString ReemplazarBase(const QString &instalada, const QString &migrada,
    const QString &carpetaRespaldos, const QDate &dia, QString *error, const Copiador &copiar)
{
    // The new database is complete, and durable, beside the installed one before anything
    // is moved.
    const QString nueva = instalada + QStringLiteral(".kelpa-nueva");
    QFile::remove(nueva);
    if (!copiar(migrada, nueva, error) || !sincronizar(nueva, error)) {
        QFile::remove(nueva);
        return QString();
    }

    if (!QDir().mkpath(carpetaRespaldos)
        || !QFile::setPermissions(
            carpetaRespaldos, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
        *error = QStringLiteral("No se puede crear la carpeta de copias de seguridad %1.")
                     .arg(carpetaRespaldos);
        QFile::remove(nueva);
        return QString();
    }
    // A backup name is taken with a hard link, which never replaces a file that is there:
    // the installed database stays in its place until the rename below.
    QString respaldo;
    for (;;) {
        respaldo = NombreRespaldo(carpetaRespaldos, dia);
        if (respaldo.isEmpty()) {
            *error = QStringLiteral("Ya existen las 99 copias de seguridad de hoy en %1: no se "
                                    "reemplazó la base de datos.")
                         .arg(carpetaRespaldos);
            QFile::remove(nueva);
            return QString();
        }
        if (::link(
                QFile::encodeName(instalada).constData(), QFile::encodeName(respaldo).constData())
            == 0)
            break;
        if (errno == EEXIST)
            continue;
        // A file system without hard links: a copy serves as well.
        QString motivo;
        if (!QFileInfo::exists(respaldo) && copiar(instalada, respaldo, &motivo)
            && sincronizar(respaldo, &motivo))
            break;
        *error = QStringLiteral("No se puede hacer la copia de seguridad %1: %2")
                     .arg(respaldo, motivo);
        QFile::remove(nueva);
        return QString();
    }
    if (!renombrar(nueva, instalada, error)) {
        QFile::remove(nueva);
        return QString();
    }
    return respaldo;
}

bool ReemplazarPrograma(const QString &nuevo, const QString &instalado, QString *error)
{
    const QString temporal = instalado + QStringLiteral(".kelpa-nuevo");
    if (!CopiarArchivo(nuevo, temporal, error) || !sincronizar(temporal, error)
        || !QFile::setPermissions(temporal, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)
        || !renombrar(temporal, instalado, error)) {
        QFile::remove(temporal);
        if (error->isEmpty())
            *error = QStringLiteral("No se puede reemplazar %1.").arg(instalado);
        return false;
    }
    return true;
}

QList<qint64> ProcesosConArchivo(const QString &ruta)
{
    QList<qint64> procesos;
    const QString buscado = QFileInfo(ruta).canonicalFilePath();
    if (buscado.isEmpty())
        return procesos;
    const qint64 propio = QCoreApplication::applicationPid();
    const QDir proc(QStringLiteral("/proc"));
    const QStringList entradas = proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entrada : entradas) {
        bool esNumero = false;
        const qint64 pid = entrada.toLongLong(&esNumero);
        if (!esNumero || pid == propio)
            continue;
        // Only the user's own processes can be read, which are the ones that matter.
        const QDir descriptores(proc.filePath(entrada + QStringLiteral("/fd")));
        const QStringList fds
            = descriptores.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
        for (const QString &fd : fds) {
            if (QFileInfo(descriptores.filePath(fd)).symLinkTarget() == buscado) {
                procesos.append(pid);
                break;
            }
        }
    }
    return procesos;
}

void FijarLanzador(const Lanzador &lanzador)
{
    lanzadorActual() = lanzador ? lanzador : Lanzador(lanzarDesatendido);
}

bool Lanzar(const QString &programa, const QString &carpeta)
{
    return lanzadorActual()(programa, carpeta);
}

} // namespace Actualizacion
