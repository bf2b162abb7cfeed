/*
 * Answers the program's folder: the override set by Fijar, or the executable's folder while that
 * override is empty.
 */
#include "CarpetaPrograma.h"

#include <QCoreApplication>
#include <QDir>

namespace CarpetaPrograma {
namespace {
QString rutaFija;
}

QString Ruta()
{
    return rutaFija.isEmpty() ? QCoreApplication::applicationDirPath() : rutaFija;
}

QString Archivo(const QString &nombre)
{
    return QDir(Ruta()).filePath(nombre);
}

void Fijar(const QString &ruta)
{
    rutaFija = ruta;
}

} // namespace CarpetaPrograma
