#include "Actualizacion.h"

#include "BasesMigracion.h"
#include "CarpetaPrograma.h"
#include "ErroresArchivo.h"
#include "ErroresBD.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Actualizacion {

namespace {

constexpr auto Leer = ErroresArchivo::Operacion::Leer;

// What the build writes into TAVON_UXA ahead of its file version.
const QByteArray MarcaVersion = QByteArrayLiteral("TAVON_UXA-VERSION-ARCHIVO:");

// The system's reason for the file operation that just failed, in the words the program uses
// too; `ruta`, the file it worked on, tells a file removed under the run from a missing folder.
QString textoErrno(ErroresArchivo::Operacion operacion = ErroresArchivo::Operacion::Escribir,
    const QString &ruta = QString())
{
    return ErroresArchivo::Causa(errno, operacion, ruta);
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
        *error = QStringLiteral("No se puede guardar %1: %2")
                     .arg(ruta, textoErrno(ErroresArchivo::Operacion::Escribir, ruta));
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    ::close(fd);
    return true;
}

// What stands where a file to copy was expected, when it is not a regular file: a pipe would
// hold the run for a writer that may never come, and a device such as /dev/zero never ends.
QString noEsComun(mode_t modo)
{
    const QString clase = S_ISDIR(modo)  ? QStringLiteral(" (es una carpeta)")
        : S_ISFIFO(modo)                 ? QStringLiteral(" (es una tubería)")
        : S_ISCHR(modo) || S_ISBLK(modo) ? QStringLiteral(" (es un dispositivo)")
        : S_ISSOCK(modo)                 ? QStringLiteral(" (es un socket)")
                                         : QString();
    return QStringLiteral("no es un archivo común%1.").arg(clase);
}

// Why a file to copy could not be opened. What stands in its place says more than the
// system's number: a socket cannot be opened at all, and a link may lead nowhere.
QString causaAlAbrir(const QString &ruta, int numero)
{
    const QByteArray nativa = QFile::encodeName(ruta);
    struct stat datos {
    };
    if (::stat(nativa.constData(), &datos) == 0 && !S_ISREG(datos.st_mode))
        return noEsComun(datos.st_mode);
    if (numero == ENOENT && ::lstat(nativa.constData(), &datos) == 0 && S_ISLNK(datos.st_mode))
        return QStringLiteral("es un enlace a %1, que no existe.")
            .arg(QFileInfo(ruta).symLinkTarget());
    return ErroresArchivo::Causa(numero, Leer);
}

bool renombrar(const QString &origen, const QString &destino, QString *error)
{
    if (::rename(QFile::encodeName(origen).constData(), QFile::encodeName(destino).constData())
        == 0)
        return true;
    *error = QStringLiteral("No se puede reemplazar %1: %2")
                 .arg(destino, textoErrno(ErroresArchivo::Operacion::Escribir, origen));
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
    // The run's process number in the name tells a later run whether the folder's owner is
    // still running. mkdtemp makes a new folder, closed to others, and never follows a link.
    QByteArray plantilla = QFile::encodeName(
        QDir(QDir::tempPath()).filePath(QStringLiteral("tavon_uxa-%1-XXXXXX").arg(::getpid())));
    if (!::mkdtemp(plantilla.data())) {
        *error = QStringLiteral("No se puede crear la carpeta temporal en %1: %2")
                     .arg(QDir::tempPath(), textoErrno());
        return QString();
    }
    return QFile::decodeName(plantilla);
}

void BorrarCarpetaTemporal(const QString &ruta)
{
    if (!ruta.isEmpty())
        QDir(ruta).removeRecursively();
}

QStringList BorrarTemporalesAbandonadas()
{
    static const QRegularExpression nombre(QStringLiteral("^tavon_uxa-([0-9]{1,10})-[^/]{6}$"));
    QStringList borradas;
    const QDir temporal(QDir::tempPath());
    const QStringList carpetas = temporal.entryList(
        { QStringLiteral("tavon_uxa-*") }, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString &carpeta : carpetas) {
        const QRegularExpressionMatch partes = nombre.match(carpeta);
        const QString ruta = temporal.filePath(carpeta);
        struct stat datos {
        };
        if (!partes.hasMatch() || ::lstat(QFile::encodeName(ruta).constData(), &datos) != 0
            || !S_ISDIR(datos.st_mode) || datos.st_uid != ::getuid())
            continue;
        const pid_t proceso = static_cast<pid_t>(partes.captured(1).toLongLong());
        if (proceso == ::getpid() || ::kill(proceso, 0) == 0 || errno != ESRCH)
            continue;
        if (QDir(ruta).removeRecursively())
            borradas.append(ruta);
    }
    return borradas;
}

BloqueoInstalacion::~BloqueoInstalacion() = default;

bool BloqueoInstalacion::Tomar(const QString &carpetaInstalacion, QString *error)
{
    if (carpeta.valida())
        return true;
    Carpeta abierta = Carpeta::Abrir(carpetaInstalacion);
    if (!abierta.valida()) {
        *error = QStringLiteral("No se puede abrir la carpeta de instalación %1: %2")
                     .arg(carpetaInstalacion, textoErrno());
        return false;
    }
    if (::flock(abierta.descriptor(), LOCK_EX | LOCK_NB) != 0) {
        const int numero = errno;
        *error = numero == EWOULDBLOCK
            ? QStringLiteral("Ya se está actualizando la instalación %1 (otra ventana de "
                             "actualización está abierta). Espere a que termine: esta "
                             "actualización no modificó nada.")
                  .arg(carpetaInstalacion)
            : QStringLiteral("No se puede reservar la carpeta de instalación %1: %2")
                  .arg(carpetaInstalacion, ErroresArchivo::Causa(numero));
        return false;
    }
    carpeta = std::move(abierta);
    return true;
}

QStringList RestosInterrumpidos()
{
    return { BaseDatos + QStringLiteral(".kelpa-nueva"), Programa + QStringLiteral(".kelpa-nuevo"),
        Archivador + QStringLiteral(".kelpa-nuevo") };
}

QStringList BorrarRestos(const QString &carpetaInstalacion, QString *error)
{
    QStringList borrados;
    const QDir carpeta(carpetaInstalacion);
    for (const QString &nombre : RestosInterrumpidos()) {
        const QFileInfo resto(carpeta.filePath(nombre));
        if (!resto.exists() && !resto.isSymLink())
            continue;
        if (::unlink(QFile::encodeName(resto.filePath()).constData()) == 0) {
            borrados.append(nombre);
        } else if (errno != ENOENT) {
            *error = QStringLiteral("No se puede borrar %1, que dejó una actualización "
                                    "interrumpida: %2")
                         .arg(resto.filePath(), textoErrno());
            return borrados;
        }
    }
    return borrados;
}

bool CopiarPaquete(const QString &origen, const QString &destino, QString *error)
{
    const QDir paquete(origen);
    if (!paquete.exists()) {
        *error = QStringLiteral("No se encuentra la carpeta del paquete de actualización %1.")
                     .arg(origen);
        return false;
    }
    // Listed through the system's calls: a folder that cannot be listed would look empty.
    DIR *carpeta = ::opendir(QFile::encodeName(origen).constData());
    const auto ilegible = [&](int numero) {
        *error = QStringLiteral("No se puede leer el contenido de la carpeta del paquete de "
                                "actualización %1: %2")
                     .arg(origen, ErroresArchivo::Causa(numero, Leer));
        return false;
    };
    if (!carpeta)
        return ilegible(errno);
    // Every entry but the subfolders is a file of the package, whatever stands under its name
    // (a pipe, a device, a link that leads to a folder or nowhere): the copy refuses what it
    // cannot stage, and the update stops, instead of leaving it out and installing the rest.
    QStringList archivos;
    for (;;) {
        errno = 0;
        const dirent *entrada = ::readdir(carpeta);
        if (!entrada)
            break;
        const QByteArray nombre(entrada->d_name);
        if (nombre == "." || nombre == "..")
            continue;
        struct stat datos {
        };
        if (::fstatat(::dirfd(carpeta), entrada->d_name, &datos, AT_SYMLINK_NOFOLLOW) == 0
            && S_ISDIR(datos.st_mode))
            continue;
        archivos.append(QFile::decodeName(nombre));
    }
    const int numero = errno;
    ::closedir(carpeta);
    if (numero != 0)
        return ilegible(numero);
    archivos.sort();
    for (const QString &nombre : std::as_const(archivos)) {
        if (!CopiarArchivo(paquete.filePath(nombre), QDir(destino).filePath(nombre), error))
            return false;
    }
    return true;
}

std::optional<QString> LeerVersion(QSqlDatabase bd, QString *error)
{
    // An empty file opens as a database without tables: it is no installation's database.
    if (!bd.tables().contains(QStringLiteral("SEL_TB_PARAMETROS"), Qt::CaseInsensitive)) {
        *error = QStringLiteral("El archivo %1 no es una base de datos de TAVON_UXA: no se "
                                "actualizó nada.")
                     .arg(QDir::toNativeSeparators(bd.databaseName()));
        return std::nullopt;
    }
    QSqlQuery consulta(bd);
    consulta.prepare(QStringLiteral("select SPRM_VALOR from SEL_TB_PARAMETROS "
                                    "where SPRM_NOMBRE = ? order by rowid"));
    consulta.addBindValue(QStringLiteral("PRSE_VERSION"));
    if (!consulta.exec()) {
        *error = QStringLiteral("No se puede leer la versión de la base de datos instalada. %1")
                     .arg(ErroresBD::Mensaje(consulta.lastError()));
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
    const QByteArray nativoOrigen = QFile::encodeName(origen);
    const QByteArray nativoDestino = QFile::encodeName(destino);
    // Opened without waiting, so that a pipe found in a file's place cannot hold the run, and
    // checked as opened: only a regular file is copied, and no further than the size it had
    // then, so that nothing the copy reads can go on for ever.
    const int entrada = ::open(nativoOrigen.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (entrada < 0) {
        *error = QStringLiteral("No se puede leer %1: %2").arg(origen, causaAlAbrir(origen, errno));
        return false;
    }
    struct stat abierto {
    };
    const bool visto = ::fstat(entrada, &abierto) == 0;
    if (!visto || !S_ISREG(abierto.st_mode)) {
        *error = QStringLiteral("No se puede leer %1: %2")
                     .arg(origen, visto ? noEsComun(abierto.st_mode) : textoErrno(Leer));
        ::close(entrada);
        return false;
    }
    // A regular file's reads never wait; the flag goes all the same, so that the file is read
    // as any other.
    if (const int banderas = ::fcntl(entrada, F_GETFL); banderas >= 0)
        ::fcntl(entrada, F_SETFL, banderas & ~O_NONBLOCK);
    const qint64 tamano = abierto.st_size;
    ::unlink(nativoDestino.constData());
    const int salida
        = ::open(nativoDestino.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (salida < 0) {
        *error = QStringLiteral("No se puede escribir %1: %2").arg(destino, textoErrno());
        ::close(entrada);
        return false;
    }
    // A short write is no error by itself: the loop goes on until every byte is written or
    // the system says why it cannot write them.
    auto fallar = [&](const QString &texto) {
        *error = texto;
        ::close(entrada);
        ::close(salida);
        ::unlink(nativoDestino.constData());
        return false;
    };
    const auto incompleta = [&](qint64 tiene, qint64 de) {
        return fallar(QStringLiteral("La copia %1 quedó incompleta: tiene %2 bytes de los %3 "
                                     "de %4.")
                          .arg(destino)
                          .arg(tiene)
                          .arg(de)
                          .arg(origen));
    };
    QByteArray bloque(1 << 20, Qt::Uninitialized);
    qint64 copiados = 0;
    while (copiados < tamano) {
        const ssize_t leidos = ::read(
            entrada, bloque.data(), size_t(std::min<qint64>(bloque.size(), tamano - copiados)));
        if (leidos < 0) {
            if (errno == EINTR)
                continue;
            return fallar(QStringLiteral("No se puede leer %1: %2").arg(origen, textoErrno(Leer)));
        }
        // The file was cut short while it was read: what was copied is not all of it.
        if (leidos == 0)
            return incompleta(copiados, tamano);
        for (ssize_t hecho = 0; hecho < leidos;) {
            const ssize_t escritos
                = ::write(salida, bloque.constData() + hecho, size_t(leidos - hecho));
            if (escritos < 0 && errno == EINTR)
                continue;
            if (escritos <= 0)
                return fallar(
                    QStringLiteral("No se puede copiar %1 en %2: %3")
                        .arg(origen, destino,
                            escritos < 0 ? textoErrno() : QStringLiteral("no se escribió nada.")));
            hecho += escritos;
        }
        copiados += leidos;
    }
    struct stat datos {
    };
    if (::fsync(salida) != 0)
        return fallar(
            QStringLiteral("No se puede guardar %1 en el disco: %2").arg(destino, textoErrno()));
    if (::fstat(salida, &datos) != 0 || datos.st_size != copiados)
        return incompleta(qint64(datos.st_size), copiados);
    ::close(entrada);
    if (::close(salida) != 0) {
        *error
            = QStringLiteral("No se puede guardar %1 en el disco: %2").arg(destino, textoErrno());
        ::unlink(nativoDestino.constData());
        return false;
    }
    return true;
}

std::optional<BaseComprobada> ComprobarBase(const QString &ruta, QString *error)
{
    const QString conexion = QStringLiteral("kelpa_comprobacion");
    QString resultado;
    {
        QSqlDatabase bd = BasesMigracion::Abrir(conexion, ruta, true, error);
        if (!bd.isOpen())
            return std::nullopt;
        QSqlQuery consulta(bd);
        if (!consulta.exec(QStringLiteral("PRAGMA quick_check"))) {
            *error = QStringLiteral("No se puede comprobar la base de datos %1. %2")
                         .arg(ruta, ErroresBD::Mensaje(consulta.lastError()));
        } else {
            QStringList problemas;
            while (consulta.next())
                problemas.append(consulta.value(0).toString());
            if (problemas != QStringList { QStringLiteral("ok") })
                *error = QStringLiteral("La base de datos %1 no pasó la comprobación de "
                                        "integridad: %2")
                             .arg(ruta, problemas.mid(0, 5).join(QStringLiteral("; ")));
            else
                resultado = QStringLiteral("ok");
        }
    }
    BasesMigracion::Cerrar(conexion);
    if (resultado.isEmpty())
        return std::nullopt;
    // Opened and read through the system's calls, so that the reason of a failure is known.
    QFile archivo;
    QCryptographicHash huella(QCryptographicHash::Sha256);
    const int descriptor = ::open(QFile::encodeName(ruta).constData(), O_RDONLY | O_CLOEXEC);
    const int errorAlAbrir = errno;
    errno = 0;
    if (descriptor < 0
        || !archivo.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)
        || !huella.addData(&archivo) || archivo.error() != QFile::NoError) {
        const int numero = descriptor < 0 ? errorAlAbrir : errno != 0 ? errno : EIO;
        *error = QStringLiteral("No se puede leer %1: %2")
                     .arg(ruta, ErroresArchivo::Causa(numero, Leer));
        if (descriptor >= 0 && !archivo.isOpen())
            ::close(descriptor);
        return std::nullopt;
    }
    return BaseComprobada { ruta, huella.result() };
}

QString ReemplazarBase(const QString &instalada, const BaseComprobada &migrada,
    const QString &carpetaRespaldos, const QDate &dia, QString *error, const Copiador &copiar)
{
    // The new database is complete, durable and sound beside the installed one before
    // anything is moved, and it is the very database this run migrated and checked.
    const QString nueva = instalada + QStringLiteral(".kelpa-nueva");
    QFile::remove(nueva);
    if (!copiar(migrada.ruta, nueva, error) || !sincronizar(nueva, error)) {
        QFile::remove(nueva);
        return QString();
    }
    const std::optional<BaseComprobada> copia = ComprobarBase(nueva, error);
    if (!copia || copia->huella != migrada.huella) {
        if (copia)
            *error = QStringLiteral("La copia %1 no es la base de datos que se actualizó y "
                                    "comprobó.")
                         .arg(nueva);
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

QString PrepararPrograma(const QString &nuevo, const QString &instalado, QString *error)
{
    const QString temporal = instalado + QStringLiteral(".kelpa-nuevo");
    if (!CopiarArchivo(nuevo, temporal, error)
        || !QFile::setPermissions(
            temporal, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
        QFile::remove(temporal);
        if (error->isEmpty())
            *error = QStringLiteral("No se puede preparar el reemplazo de %1.").arg(instalado);
        return QString();
    }
    return temporal;
}

bool Instalar(const QString &preparado, const QString &instalado, QString *error)
{
    if (renombrar(preparado, instalado, error))
        return true;
    QFile::remove(preparado);
    return false;
}

bool ReemplazarPrograma(const QString &nuevo, const QString &instalado, QString *error)
{
    const QString temporal = PrepararPrograma(nuevo, instalado, error);
    return !temporal.isEmpty() && Instalar(temporal, instalado, error);
}

QList<qint64> ProcesosConArchivo(const QString &ruta)
{
    QList<qint64> procesos;
    // The file itself, not its name: a process may hold it open through another name (a
    // second hard link, a path through a link to the folder).
    struct stat buscado;
    if (::stat(QFile::encodeName(ruta).constData(), &buscado) != 0)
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
            struct stat abierto;
            if (::stat(QFile::encodeName(descriptores.filePath(fd)).constData(), &abierto) == 0
                && abierto.st_dev == buscado.st_dev && abierto.st_ino == buscado.st_ino) {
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
