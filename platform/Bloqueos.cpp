#include "Bloqueos.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Bloqueos {

namespace {

// Open file description locks over the whole file: they belong to the open file, so they
// also set two opens of one program apart, and the system drops them when it is closed.
struct flock TodoElArchivo(short tipo)
{
    struct flock cerrojo {
    };
    cerrojo.l_type = tipo;
    cerrojo.l_whence = SEEK_SET;
    return cerrojo;
}

bool MismoArchivo(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether this disk's locks lock: while this program holds the file `nombre` of `carpeta`,
// another open of it must see the hold. A disk that grants every lock asked for cannot tell a
// file in use from a leftover.
bool LosBloqueosBloquean(int carpeta, const QByteArray &nombre)
{
    const int otro
        = ::openat(carpeta, nombre.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (otro < 0)
        return false;
    struct flock consulta = TodoElArchivo(F_WRLCK);
    const bool bloquean = ::fcntl(otro, F_OFD_GETLK, &consulta) == 0 && consulta.l_type != F_UNLCK;
    ::close(otro);
    return bloquean;
}

// Whether the open file is still the one `nombre` of `carpeta` names.
bool EsElNombrado(int descriptor, int carpeta, const QByteArray &nombre)
{
    struct stat abierto;
    struct stat nombrado;
    return ::fstat(descriptor, &abierto) == 0
        && ::fstatat(carpeta, nombre.constData(), &nombrado, AT_SYMLINK_NOFOLLOW) == 0
        && MismoArchivo(abierto, nombrado);
}

// Marks the file just created as `nombre` of `carpeta`: false when another program took it for
// a leftover in the instant before it was marked (the name is gone, or going).
bool MarcarCreado(int descriptor, int carpeta, const QByteArray &nombre)
{
    return MarcarEnUso(descriptor) && EsElNombrado(descriptor, carpeta, nombre);
}

} // namespace

std::optional<QStringList> Nombres(int carpeta)
{
    const int lista = ::dup(carpeta);
    DIR *entradas = lista >= 0 ? ::fdopendir(lista) : nullptr;
    if (!entradas) {
        const int numero = errno;
        if (lista >= 0)
            ::close(lista);
        errno = numero;
        return std::nullopt;
    }
    QStringList nombres;
    while (const dirent *entrada = ::readdir(entradas))
        if (qstrcmp(entrada->d_name, ".") != 0 && qstrcmp(entrada->d_name, "..") != 0)
            nombres << QFile::decodeName(entrada->d_name);
    ::closedir(entradas);
    return nombres;
}

QString SeisAlAzar()
{
    static const char letras[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString texto;
    for (int i = 0; i < 6; ++i)
        texto += QLatin1Char(letras[QRandomGenerator::global()->bounded(62)]);
    return texto;
}

bool MarcarEnUso(int descriptor)
{
    struct flock cerrojo = TodoElArchivo(F_RDLCK);
    int resultado;
    while ((resultado = ::fcntl(descriptor, F_OFD_SETLK, &cerrojo)) != 0 && errno == EINTR) { }
    return resultado == 0 || (errno != EAGAIN && errno != EACCES);
}

int CrearEnUso(int carpeta, const QString &prefijo, QString *nombre)
{
    int tomados = 0;
    for (int intento = 1;; ++intento) {
        const QString elegido = prefijo + SeisAlAzar();
        const QByteArray nativo = QFile::encodeName(elegido);
        const int creado = ::openat(
            carpeta, nativo.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (creado < 0) {
            if (errno == EEXIST && intento < 100)
                continue;
            return -1;
        }
        if (MarcarCreado(creado, carpeta, nativo)) {
            *nombre = elegido;
            return creado;
        }
        ::close(creado);
        if (++tomados == 10) {
            errno = EAGAIN;
            return -1;
        }
    }
}

bool BorrarSiAbandonado(int carpeta, const QString &nombre, const std::function<bool()> &antes)
{
    const QByteArray nativo = QFile::encodeName(nombre);
    struct stat nombrado;
    if (::fstatat(carpeta, nativo.constData(), &nombrado, AT_SYMLINK_NOFOLLOW) != 0
        || !S_ISREG(nombrado.st_mode))
        return false;
    const int banderas = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    int descriptor = ::openat(carpeta, nativo.constData(), O_RDWR | banderas);
    const bool escribible = descriptor >= 0;
    if (!escribible && errno == EACCES)
        descriptor = ::openat(carpeta, nativo.constData(), O_RDONLY | banderas);
    if (descriptor < 0)
        return false;
    // Held until it is gone: exclusively, so that a program that marks it in that instant is
    // told so and makes itself another file. A file its owner cannot write was marked before
    // it took that mode: nobody holding it is enough, and a shared hold keeps it so.
    struct flock cerrojo = TodoElArchivo(escribible ? F_WRLCK : F_RDLCK);
    struct flock consulta = TodoElArchivo(F_WRLCK);
    bool libre
        = (escribible
              || (::fcntl(descriptor, F_OFD_GETLK, &consulta) == 0 && consulta.l_type == F_UNLCK))
        && ::fcntl(descriptor, F_OFD_SETLK, &cerrojo) == 0 && LosBloqueosBloquean(carpeta, nativo);
    struct stat abierto;
    libre = libre && ::fstat(descriptor, &abierto) == 0 && MismoArchivo(abierto, nombrado)
        && (!antes || antes()) && ::unlinkat(carpeta, nativo.constData(), 0) == 0;
    ::close(descriptor);
    return libre;
}

} // namespace Bloqueos
