#include "ArchivosDJ.h"

#include "CarpetaPrograma.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ArchivosDJ {

QString CarpetaDJ(const QString &nro)
{
    return QDir(CarpetaPrograma::Ruta()).filePath(QStringLiteral("data/") + nro);
}

QString CarpetaTestimonios(const QString &nro)
{
    return QDir(CarpetaDJ(nro)).filePath(QStringLiteral("testimonios"));
}

bool VaciarCarpeta(const QString &carpeta)
{
    QDir dir(carpeta);
    if (!dir.exists())
        return true;
    bool todo = true;
    const QStringList archivos = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &nombre : archivos) {
        const QString ruta = dir.filePath(nombre);
        QFile::setPermissions(ruta, QFile::permissions(ruta) | QFile::WriteOwner);
        // One that another program removed meanwhile is gone all the same.
        if (!QFile::remove(ruta) && QFileInfo::exists(ruta))
            todo = false;
    }
    return todo;
}

} // namespace ArchivosDJ
