#pragma once

#include "Carpeta.h"

#include <QString>

// Where the files of a declaration's export lie: the folder "data" of the program's folder,
// a folder per declaration number, and its "testimonios" with the testimony copies.
//
// The program's folder and "data" are followed where links put them: the office chose where
// they are. Below "data" nothing is written, emptied or removed through a link: names are
// taken relative to the opened folders, and a link is removed as a name, or refused, but what
// it points to stays as it was.
namespace ArchivosDJ {

QString CarpetaDJ(const QString &nro);
QString CarpetaTestimonios(const QString &nro);

// Opens data/<nro> below the program's folder; with `crear`, "data" and the declaration's
// folder are made where missing. An invalid folder, with the system's error in errno and, with
// `error`, what the user reads, when it cannot. A link in the place of the declaration's folder
// is refused (ELOOP), never followed.
Carpeta AbrirCarpetaDJ(const QString &nro, bool crear = false, QString *error = nullptr);

// The testimony folder's name in the declaration's folder.
extern const char Testimonios[];

// Empties the testimony folder of declaration `nro` as CarpetaTrabajo::BorrarArchivos does; the
// folder stays (a link in its place becomes an empty folder). True when nothing is left; a
// missing folder counts as empty.
bool VaciarTestimonios(const QString &nro);

} // namespace ArchivosDJ
