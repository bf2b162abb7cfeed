#pragma once

#include <QString>

// Where the files of a declaration's export lie: the folder "data" of the program's folder,
// a folder per declaration number, and its "testimonios" with the testimony copies.
namespace ArchivosDJ {

QString CarpetaDJ(const QString &nro);
QString CarpetaTestimonios(const QString &nro);

// Deletes every file of a folder, read-only ones too; the folder stays. True when nothing is
// left (a missing folder counts as empty).
bool VaciarCarpeta(const QString &carpeta);

} // namespace ArchivosDJ
