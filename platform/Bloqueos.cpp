#include "Bloqueos.h"

#include <QFile>

#include <cerrno>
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

} // namespace

bool MarcarEnUso(int descriptor, const QString &ruta)
{
    struct flock cerrojo = TodoElArchivo(F_RDLCK);
    int resultado;
    while ((resultado = ::fcntl(descriptor, F_OFD_SETLK, &cerrojo)) != 0 && errno == EINTR) { }
    if (resultado != 0 && (errno == EAGAIN || errno == EACCES))
        return false;
    if (ruta.isEmpty())
        return true;
    struct stat abierto;
    struct stat nombre;
    return ::fstat(descriptor, &abierto) == 0
        && ::stat(QFile::encodeName(ruta).constData(), &nombre) == 0
        && MismoArchivo(abierto, nombre);
}

bool BorrarSiAbandonado(const QString &ruta)
{
    const QByteArray nativa = QFile::encodeName(ruta);
    struct stat nombre;
    if (::lstat(nativa.constData(), &nombre) != 0 || !S_ISREG(nombre.st_mode))
        return false;
    const int banderas = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    int descriptor = ::open(nativa.constData(), O_RDWR | banderas);
    const bool escribible = descriptor >= 0;
    if (!escribible && errno == EACCES)
        descriptor = ::open(nativa.constData(), O_RDONLY | banderas);
    if (descriptor < 0)
        return false;
    struct flock cerrojo = TodoElArchivo(F_WRLCK);
    // Held exclusively until it is gone: a program that marks it in that instant is told so,
    // and makes itself another file. A file its owner cannot write was marked before it took
    // that mode: asking whether anybody marks it is enough.
    bool libre = escribible
        ? ::fcntl(descriptor, F_OFD_SETLK, &cerrojo) == 0
        : ::fcntl(descriptor, F_OFD_GETLK, &cerrojo) == 0 && cerrojo.l_type == F_UNLCK;
    struct stat abierto;
    libre = libre && ::fstat(descriptor, &abierto) == 0 && MismoArchivo(abierto, nombre)
        && ::unlink(nativa.constData()) == 0;
    ::close(descriptor);
    return libre;
}

Exclusivo::Exclusivo(const QString &ruta)
    : ruta_(ruta)
{
}

Exclusivo::~Exclusivo()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

bool Exclusivo::tomar(int *numeroError)
{
    if (descriptor_ >= 0)
        return true;
    const int descriptor
        = ::open(QFile::encodeName(ruta_).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        *numeroError = errno;
        return false;
    }
    struct flock cerrojo = TodoElArchivo(F_WRLCK);
    int resultado;
    while ((resultado = ::fcntl(descriptor, F_OFD_SETLKW, &cerrojo)) != 0 && errno == EINTR) { }
    // Where the disk keeps no locks, the program works as it would alone.
    if (resultado != 0 && errno != ENOLCK && errno != EINVAL && errno != EOPNOTSUPP) {
        *numeroError = errno;
        ::close(descriptor);
        return false;
    }
    descriptor_ = descriptor;
    return true;
}

} // namespace Bloqueos
