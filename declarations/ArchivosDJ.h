#pragma once

#include <QString>

// Where the files of a declaration's export lie: the folder "data" of the program's folder,
// a folder per declaration number, and its "testimonios" with the testimony copies.
//
// What the program removes there it removes relative to the opened folders and never through
// a link: a link is removed as a name, and what it points to stays as it was.
namespace ArchivosDJ {

QString CarpetaDJ(const QString &nro);
QString CarpetaTestimonios(const QString &nro);

// Opens data/<nro> below the program's folder, neither "data" nor the declaration's folder
// through a link. Answers the descriptor, or -1 with the system's error in errno.
int AbrirCarpetaDJ(const QString &nro);

// Opens the testimony folder of the open declaration folder `carpetaDJ`. A link in its place is
// removed and a folder of the declaration's own made instead; a missing one is made only with
// `crear`. Answers the descriptor, or -1 with errno (ENOENT: missing, and not made).
int AbrirTestimonios(int carpetaDJ, bool crear);

// How PonerTestimonios went.
enum class Puesta {
    Intercambiada, // the entry that was there took the folder's place
    Sola, // there was none
    Fallida, // errno tells why
};

// Puts the folder `nombre` of the open folder `desde` in the place of the testimony folder of the
// open declaration folder `carpetaDJ` in one step, neither through a link: the entry that was
// there (another issue's folder, or a link) takes its place as `nombre` in `desde`. EINVAL,
// ENOSYS or EOPNOTSUPP: the drive cannot do it in one step (some network shares).
Puesta PonerTestimonios(int carpetaDJ, int desde, const char *nombre);

// Exchanges, in one step, the testimony folder of `carpetaDJ` and the entry `nombre` of `desde`.
bool IntercambiarTestimonios(int carpetaDJ, int desde, const char *nombre);

// Empties the testimony folder of declaration `nro` as CarpetaTrabajo::BorrarArchivos does; the
// folder stays
// (a link in its place becomes an empty folder). True when nothing is left; a missing folder
// counts as empty.
bool VaciarTestimonios(const QString &nro);

} // namespace ArchivosDJ
