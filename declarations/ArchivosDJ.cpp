/*
 * Finds and opens a declaration's folder, named by its number under the program's "data" folder,
 * and its "testimonios" subfolder as Carpeta handles. On failure Fallar writes the user's error
 * text and leaves the cause in errno, so callers such as VaciarTestimonios can tell a missing
 * folder from other causes. VaciarTestimonios empties the testimonies folder, or puts a new one
 * where a link stood.
 */
#include "ArchivosDJ.h"

#include "CarpetaPrograma.h"
#include "CarpetaTrabajo.h"
#include "ErroresArchivo.h"

#include <QDir>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace ArchivosDJ {

const char Testimonios[] = "testimonios";

namespace {

Carpeta Fallar(int numero, const QString &ruta, QString *error)
{
    if (error)
        *error = numero == ELOOP
            ? QStringLiteral("No se puede usar la carpeta %1: %2 Quite el enlace e intente "
                             "nuevamente.")
                  .arg(QDir::toNativeSeparators(ruta), ErroresArchivo::Causa(ELOOP))
            : ErroresArchivo::NoSePudoCrearCarpeta(numero, ruta);
    // Set last, so the caller reads numero whatever building the text did to errno.
    errno = numero;
    return Carpeta();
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

Carpeta AbrirCarpetaDJ(const QString &nro, bool crear, QString *error)
{
    // The program's folder and "data" are where the office put them, links on the way included.
    const Carpeta programa = Carpeta::Abrir(CarpetaPrograma::Ruta());
    const Carpeta datos = programa.valida()
        ? programa.abrir(QStringLiteral("data"), crear, Carpeta::Enlace::Seguir)
        : Carpeta();
    if (!datos.valida())
        return Fallar(errno, CarpetaPrograma::Archivo(QStringLiteral("data")), error);
    Carpeta carpeta = datos.abrir(nro, crear);
    if (carpeta.valida())
        return carpeta;
    int numero = errno;
    // A link named nro makes the opening fail with ELOOP or ENOTDIR; both are reported as a link
    // with the ELOOP text.
    if ((numero == ELOOP || numero == ENOTDIR) && datos.esEnlace(QFile::encodeName(nro)))
        numero = ELOOP;
    return Fallar(numero, CarpetaDJ(nro), error);
}

bool VaciarTestimonios(const QString &nro)
{
    const Carpeta carpetaDJ = AbrirCarpetaDJ(nro);
    // A declaration with no folder has no testimonies to empty, which counts as success.
    if (!carpetaDJ.valida())
        return errno == ENOENT;
    const Carpeta testimonios = carpetaDJ.abrir(QString::fromLatin1(Testimonios));
    if (testimonios.valida())
        return CarpetaTrabajo::BorrarArchivos(testimonios.descriptor());
    // No testimonies folder: already empty.
    if (errno == ENOENT)
        return true;
    // A link in its place goes as a name, and an empty folder of the declaration's own takes
    // its place; a file there stays.
    if (!carpetaDJ.esEnlace(Testimonios)
        || (::unlinkat(carpetaDJ.descriptor(), Testimonios, 0) != 0 && errno != ENOENT))
        return false;
    return carpetaDJ.abrir(QString::fromLatin1(Testimonios), true).valida();
}

} // namespace ArchivosDJ
