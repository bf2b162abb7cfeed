#pragma once

#include <QString>

// The folder the program runs from: its configuration file, its "data" folder and
// the archiver live there. Tests point it at a temporary installation.
namespace CarpetaPrograma {

QString Ruta();

// Joins a name to the program's folder.
QString Archivo(const QString &nombre);

// Overrides the folder; an empty text goes back to the executable's folder.
void Fijar(const QString &ruta);

} // namespace CarpetaPrograma
