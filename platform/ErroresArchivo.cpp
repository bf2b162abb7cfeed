#include "ErroresArchivo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>

namespace ErroresArchivo {

QString Causa(int numero, Operacion operacion)
{
    const bool leer = operacion == Operacion::Leer;
    switch (numero) {
    case ENOSPC:
    case EDQUOT:
    // Past the size a file may reach there, which the user meets as a disk without room.
    case EFBIG:
        return QStringLiteral("el disco está lleno. Libere espacio e intente nuevamente.");
    case EACCES:
    case EPERM:
        return leer ? QStringLiteral("no tiene permiso para leerlo.")
                    : QStringLiteral("no tiene permiso para escribir en esa carpeta.");
    case EROFS:
        return QStringLiteral("el disco es de sólo lectura.");
    case ENOENT:
        return leer ? QStringLiteral("el archivo no existe.")
                    : QStringLiteral("la carpeta no existe.");
    case ENOTDIR:
        // Something is there, but a name that should be a folder is a file.
        return QStringLiteral("la ruta tiene un archivo donde debería haber una carpeta.");
    case EINVAL:
        // Reading, a position before the start of the file (a length read from damaged
        // data); writing, mostly a name the disk does not take (a FAT stick, a share).
        return leer ? QStringLiteral("se pidió leer en una posición que no existe en el archivo.")
                    : QStringLiteral("el disco no admite ese nombre o esa operación.");
    case EISDIR:
        return QStringLiteral("es una carpeta, no un archivo.");
    case ELOOP:
        // Only asked of names the program must not follow.
        return QStringLiteral("es un enlace simbólico, y el programa no escribe ni borra a "
                              "través de enlaces en esa carpeta.");
    case EIO:
        return QStringLiteral("error de lectura o escritura del disco.");
    case EMFILE:
    case ENFILE:
        return QStringLiteral(
            "hay demasiados archivos abiertos. Cierre otros programas e intente nuevamente.");
    case ENAMETOOLONG:
        return QStringLiteral("el nombre es demasiado largo.");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("otro programa lo está usando.");
    case EEXIST:
        return QStringLiteral("ya existe un archivo o carpeta con ese nombre.");
    case ENOTEMPTY:
        return QStringLiteral("la carpeta no está vacía.");
    default:
        // The system's own text would be in English: its number is what support needs.
        return QStringLiteral("error del sistema número %1.").arg(numero);
    }
}

QString Causa(int numero, Operacion operacion, const QString &ruta)
{
    if (numero == ENOENT && operacion == Operacion::Escribir && !ruta.isEmpty()) {
        struct stat carpeta {
        };
        const QByteArray nativa = QFile::encodeName(QFileInfo(ruta).absolutePath());
        if (::stat(nativa.constData(), &carpeta) == 0 && S_ISDIR(carpeta.st_mode))
            return QStringLiteral("el archivo fue borrado o movido mientras se escribía.");
    }
    return Causa(numero, operacion);
}

QString NoSePudoEscribir(int numero, const QString &ruta)
{
    return QStringLiteral("No se pudo escribir el archivo %1: %2")
        .arg(QDir::toNativeSeparators(ruta), Causa(numero, Operacion::Escribir, ruta));
}

QString NoSePudoLeer(int numero, const QString &ruta)
{
    return QStringLiteral("No se pudo leer el archivo %1: %2")
        .arg(QDir::toNativeSeparators(ruta), Causa(numero, Operacion::Leer));
}

QString NoSePudoCrearCarpeta(int numero, const QString &ruta)
{
    return QStringLiteral("No se pudo crear la carpeta %1: %2")
        .arg(QDir::toNativeSeparators(ruta), Causa(numero, Operacion::Escribir));
}

} // namespace ErroresArchivo
