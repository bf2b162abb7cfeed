#pragma once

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
// folder are made where missing. Answers the descriptor, or -1 with the system's error in
// errno and, with `error`, what the user reads. A link in the place of the declaration's folder
// is refused (ELOOP), never followed.
int AbrirCarpetaDJ(const QString &nro, bool crear = false, QString *error = nullptr);

// The testimony folder's name in the declaration's folder.
extern const char Testimonios[];

// Opens the testimony folder of the open declaration folder `carpetaDJ`. A link in its place is
// removed and a folder of the declaration's own made instead; a missing one is made only with
// `crear`. Answers the descriptor, or -1 with errno (ENOENT: missing, and not made).
int AbrirTestimonios(int carpetaDJ, bool crear);

// How Poner went.
enum class Puesta {
    Intercambiada, // the entry that was there took the place of the one put
    Sola, // there was none
    Fallida, // errno tells why
};

// Whether the error of a renameat2 says that the drive cannot exchange or refuse to replace in
// one step (some network shares).
bool SinUnPaso(int numero);

// Puts the entry `nuevo` of the open folder `desde` in the place of `nombre` of the open folder
// `carpeta` in one step, neither through a link: the entry that was there (another issue's, or a
// link) takes its place as `nuevo` in `desde`. Fails with SinUnPaso() on a drive that cannot.
Puesta Poner(int carpeta, const char *nombre, int desde, const char *nuevo);

// Exchanges, in one step, the entry `nombre` of `carpeta` and the entry `otro` of `desde`.
bool Intercambiar(int carpeta, const char *nombre, int desde, const char *otro);

// Moves `nombre` of `desde` to `nuevo` of `hacia` unless something already has that name there;
// on a drive that cannot refuse in one step, a second name is made and the first removed.
bool MoverSinReemplazar(int desde, const char *nombre, int hacia, const char *nuevo);

// Empties the testimony folder of declaration `nro` as CarpetaTrabajo::BorrarArchivos does; the
// folder stays (a link in its place becomes an empty folder). True when nothing is left; a
// missing folder counts as empty.
bool VaciarTestimonios(const QString &nro);

} // namespace ArchivosDJ
