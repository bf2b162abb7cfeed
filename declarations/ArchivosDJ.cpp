#include "ArchivosDJ.h"

#include "CarpetaPrograma.h"
#include "CarpetaTrabajo.h"
#include "ErroresArchivo.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ArchivosDJ {

const char Testimonios[] = "testimonios";

namespace {

int AbrirCarpeta(int dentroDe, const QByteArray &nombre, bool seguir = false)
{
    return ::openat(dentroDe, nombre.constData(),
        O_RDONLY | O_DIRECTORY | O_CLOEXEC | (seguir ? 0 : O_NOFOLLOW));
}

// The folder `nombre` of `dentroDe`, made when missing and `crear`; -1 with errno otherwise.
// Unless `seguir`, a link of that name is refused (ELOOP or ENOTDIR), never followed.
int AbrirOCrear(int dentroDe, const QByteArray &nombre, bool crear, bool seguir = false)
{
    const int carpeta = AbrirCarpeta(dentroDe, nombre, seguir);
    if (carpeta >= 0 || errno != ENOENT || !crear)
        return carpeta;
    if (::mkdirat(dentroDe, nombre.constData(), 0777) != 0 && errno != EEXIST)
        return -1;
    return AbrirCarpeta(dentroDe, nombre, seguir);
}

// Whether the entry `nombre` of `carpeta` is a symbolic link.
bool EsEnlace(int carpeta, const QByteArray &nombre)
{
    struct stat entrada;
    return ::fstatat(carpeta, nombre.constData(), &entrada, AT_SYMLINK_NOFOLLOW) == 0
        && S_ISLNK(entrada.st_mode);
}

int Fallar(int numero, const QString &ruta, QString *error)
{
    if (error)
        *error = numero == ELOOP
            ? QStringLiteral("No se puede usar la carpeta %1: %2 Quite el enlace e intente "
                             "nuevamente.")
                  .arg(QDir::toNativeSeparators(ruta), ErroresArchivo::Causa(ELOOP))
            : ErroresArchivo::NoSePudoCrearCarpeta(numero, ruta);
    errno = numero;
    return -1;
}

} // namespace

QString CarpetaDJ(const QString &nro)
{
    return QDir(CarpetaPrograma::Ruta()).filePath(QStringLiteral("data/") + nro);
}

QString CarpetaTestimonios(const QString &nro)
{
    return QDir(CarpetaDJ(nro)).filePath(QString::fromLatin1(Testimonios));
}

int AbrirCarpetaDJ(const QString &nro, bool crear, QString *error)
{
    const QString datos = CarpetaPrograma::Archivo(QStringLiteral("data"));
    // The program's folder and "data" are where the office put them, links on the way included.
    const int programa = ::open(
        QFile::encodeName(CarpetaPrograma::Ruta()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (programa < 0)
        return Fallar(errno, datos, error);
    const int carpetaDatos = AbrirOCrear(programa, QByteArrayLiteral("data"), crear, true);
    const int numeroDatos = errno;
    ::close(programa);
    if (carpetaDatos < 0)
        return Fallar(numeroDatos, datos, error);
    const QByteArray nombre = QFile::encodeName(nro);
    const int carpeta = AbrirOCrear(carpetaDatos, nombre, crear);
    int numero = errno;
    if (carpeta < 0 && (numero == ELOOP || numero == ENOTDIR) && EsEnlace(carpetaDatos, nombre))
        numero = ELOOP;
    ::close(carpetaDatos);
    if (carpeta < 0)
        return Fallar(numero, CarpetaDJ(nro), error);
    return carpeta;
}

int AbrirTestimonios(int carpetaDJ, bool crear)
{
    const int carpeta = AbrirOCrear(carpetaDJ, Testimonios, crear);
    if (carpeta >= 0 || (errno != ELOOP && errno != ENOTDIR))
        return carpeta;
    // Something else under that name: a link goes as a name, and a folder of the declaration's
    // own takes its place; a file is refused by the removal as a folder would be.
    if (!EsEnlace(carpetaDJ, Testimonios)) {
        errno = ENOTDIR;
        return -1;
    }
    if (::unlinkat(carpetaDJ, Testimonios, 0) != 0 && errno != ENOENT)
        return -1;
    return AbrirOCrear(carpetaDJ, Testimonios, true);
}

bool SinUnPaso(int numero)
{
    return numero == EINVAL || numero == ENOSYS || numero == EOPNOTSUPP;
}

Puesta Poner(int carpeta, const char *nombre, int desde, const char *nuevo)
{
    // An entry made or removed there meanwhile only takes another turn.
    for (int vuelta = 0; vuelta < 3; ++vuelta) {
        if (Intercambiar(carpeta, nombre, desde, nuevo))
            return Puesta::Intercambiada;
        if (errno != ENOENT)
            return Puesta::Fallida;
        if (::renameat2(desde, nuevo, carpeta, nombre, RENAME_NOREPLACE) == 0)
            return Puesta::Sola;
        if (errno != EEXIST)
            return Puesta::Fallida;
    }
    return Puesta::Fallida;
}

bool Intercambiar(int carpeta, const char *nombre, int desde, const char *otro)
{
    // A rename takes the entries themselves: a link is moved as a name, never followed.
    return ::renameat2(desde, otro, carpeta, nombre, RENAME_EXCHANGE) == 0;
}

bool MoverSinReemplazar(int desde, const char *nombre, int hacia, const char *nuevo)
{
    if (::renameat2(desde, nombre, hacia, nuevo, RENAME_NOREPLACE) == 0)
        return true;
    if (!SinUnPaso(errno))
        return false;
    // A second name is refused where one exists; a folder, which takes none, is moved after a
    // look.
    if (::linkat(desde, nombre, hacia, nuevo, 0) == 0)
        return ::unlinkat(desde, nombre, 0) == 0 || errno == ENOENT;
    if (errno == EEXIST)
        return false;
    struct stat presente;
    if (::fstatat(hacia, nuevo, &presente, AT_SYMLINK_NOFOLLOW) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::renameat(desde, nombre, hacia, nuevo) == 0;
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
