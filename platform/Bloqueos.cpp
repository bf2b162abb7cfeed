#include "Bloqueos.h"

#include <QFile>

#include <cerrno>
#include <cstdlib>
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

// Whether this disk's locks lock: while this program holds the file, another open of it must
// see the hold. A disk that grants every lock asked for cannot tell a file in use from a
// leftover.
bool LosBloqueosBloquean(const QByteArray &ruta)
{
    const int otro = ::open(ruta.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (otro < 0)
        return false;
    struct flock consulta = TodoElArchivo(F_WRLCK);
    const bool bloquean = ::fcntl(otro, F_OFD_GETLK, &consulta) == 0 && consulta.l_type != F_UNLCK;
    ::close(otro);
    return bloquean;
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

int CrearEnUso(const QString &plantilla, QString *ruta)
{
    for (int intento = 1;; ++intento) {
        QByteArray nombre = QFile::encodeName(plantilla);
        const int creado = ::mkostemp(nombre.data(), O_CLOEXEC);
        if (creado < 0)
            return -1;
        if (MarcarEnUso(creado, QFile::decodeName(nombre))) {
            *ruta = QFile::decodeName(nombre);
            return creado;
        }
        ::close(creado);
        if (intento == 10) {
            errno = EAGAIN;
            return -1;
        }
    }
}

bool BorrarSiAbandonado(const QString &ruta, const std::function<bool()> &antes)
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
    // Held until it is gone: exclusively, so that a program that marks it in that instant is
    // told so and makes itself another file. A file its owner cannot write was marked before
    // it took that mode: nobody holding it is enough, and a shared hold keeps it so.
    struct flock cerrojo = TodoElArchivo(escribible ? F_WRLCK : F_RDLCK);
    struct flock consulta = TodoElArchivo(F_WRLCK);
    bool libre
        = (escribible
              || (::fcntl(descriptor, F_OFD_GETLK, &consulta) == 0 && consulta.l_type == F_UNLCK))
        && ::fcntl(descriptor, F_OFD_SETLK, &cerrojo) == 0 && LosBloqueosBloquean(nativa);
    struct stat abierto;
    libre = libre && ::fstat(descriptor, &abierto) == 0 && MismoArchivo(abierto, nombre)
        && (!antes || antes()) && ::unlink(nativa.constData()) == 0;
    ::close(descriptor);
    return libre;
}

} // namespace Bloqueos
