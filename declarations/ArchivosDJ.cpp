#include "ArchivosDJ.h"

#include "CarpetaPrograma.h"
#include "CarpetaTrabajo.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ArchivosDJ {

namespace {

const char Testimonios[] = "testimonios";

int AbrirCarpeta(int dentroDe, const QByteArray &nombre)
{
    return ::openat(dentroDe, nombre.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// The folder `nombre` of `dentroDe`, made when missing and `crear`; -1 with errno otherwise.
// A link of that name is refused (ELOOP or ENOTDIR), never followed.
int AbrirOCrear(int dentroDe, const QByteArray &nombre, bool crear)
{
    const int carpeta = AbrirCarpeta(dentroDe, nombre);
    if (carpeta >= 0 || errno != ENOENT || !crear)
        return carpeta;
    if (::mkdirat(dentroDe, nombre.constData(), 0777) != 0 && errno != EEXIST)
        return -1;
    return AbrirCarpeta(dentroDe, nombre);
}

} // namespace

QString CarpetaDJ(const QString &nro)
{
    return QDir(CarpetaPrograma::Ruta()).filePath(QStringLiteral("data/") + nro);
}

QString CarpetaTestimonios(const QString &nro)
{
    return QDir(CarpetaDJ(nro)).filePath(QStringLiteral("testimonios"));
}

int AbrirCarpetaDJ(const QString &nro)
{
    // The program's folder is where the user installed it, links on the way included.
    const int programa = ::open(
        QFile::encodeName(CarpetaPrograma::Ruta()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (programa < 0)
        return -1;
    const int datos = AbrirCarpeta(programa, QByteArrayLiteral("data"));
    ::close(programa);
    if (datos < 0)
        return -1;
    const int carpeta = AbrirCarpeta(datos, QFile::encodeName(nro));
    const int numero = errno;
    ::close(datos);
    errno = numero;
    return carpeta;
}

int AbrirTestimonios(int carpetaDJ, bool crear)
{
    const int carpeta = AbrirOCrear(carpetaDJ, Testimonios, crear);
    if (carpeta >= 0 || (errno != ELOOP && errno != ENOTDIR))
        return carpeta;
    // Something else under that name: a link goes as a name, and a folder of the declaration's
    // own takes its place; a file is refused by the removal as a folder would be.
    struct stat entrada;
    if (::fstatat(carpetaDJ, Testimonios, &entrada, AT_SYMLINK_NOFOLLOW) != 0)
        return -1;
    if (!S_ISLNK(entrada.st_mode)) {
        errno = ENOTDIR;
        return -1;
    }
    if (::unlinkat(carpetaDJ, Testimonios, 0) != 0 && errno != ENOENT)
        return -1;
    return AbrirOCrear(carpetaDJ, Testimonios, true);
}

Puesta PonerTestimonios(int carpetaDJ, int desde, const char *nombre)
{
    // A folder made or removed there meanwhile only takes another turn.
    for (int vuelta = 0; vuelta < 3; ++vuelta) {
        if (IntercambiarTestimonios(carpetaDJ, desde, nombre))
            return Puesta::Intercambiada;
        if (errno != ENOENT)
            return Puesta::Fallida;
        if (::renameat2(desde, nombre, carpetaDJ, Testimonios, RENAME_NOREPLACE) == 0)
            return Puesta::Sola;
        if (errno != EEXIST)
            return Puesta::Fallida;
    }
    return Puesta::Fallida;
}

bool IntercambiarTestimonios(int carpetaDJ, int desde, const char *nombre)
{
    // A rename takes the entries themselves: a link is moved as a name, never followed.
    return ::renameat2(desde, nombre, carpetaDJ, Testimonios, RENAME_EXCHANGE) == 0;
}

bool VaciarTestimonios(const QString &nro)
{
    const int carpetaDJ = AbrirCarpetaDJ(nro);
    if (carpetaDJ < 0)
        return errno == ENOENT;
    const int testimonios = AbrirTestimonios(carpetaDJ, false);
    const bool falta = testimonios < 0 && errno == ENOENT;
    ::close(carpetaDJ);
    if (testimonios < 0)
        return falta;
    const bool vacia = CarpetaTrabajo::BorrarArchivos(testimonios);
    ::close(testimonios);
    return vacia;
}

} // namespace ArchivosDJ
