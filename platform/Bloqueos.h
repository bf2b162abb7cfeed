#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The system's record locks, which tell whether a program still works on a file, on this
// computer or on another one that shares the folder (where the shared drive passes locks on,
// as the database needs too). A lock ends with the process that holds it, also when that
// process is killed or its computer goes down: a working file that nobody holds was left by a
// program that is gone. Process numbers cannot tell that, as those of another computer mean
// nothing here. Locks only tell which working files may go: what a program writes never
// depends on them. On a drive whose locks stay on each computer (an SMB share mounted with
// nobrl, NFS with nolock) another computer's working file looks like a leftover and may be
// removed while its program still works on it: that program then fails and says so; it never
// delivers a wrong file for it, as it reads back what it delivers.
namespace Bloqueos {

// Six letters or digits drawn at random, as mkostemp adds them to a name: a process number and
// a count alone may repeat on another computer that works in the same folder.
QString SeisAlAzar();

// The names in the open folder `carpeta`, but "." and "..": where leftovers are looked for.
// None when the folder cannot be listed, with the system's error in errno.
std::optional<QStringList> Nombres(int carpeta);

// Marks the open file as in use while `descriptor`, or a copy of it, stays open; several
// programs may mark one file. Where the disk keeps no locks nothing is marked, and nothing is
// ever taken for a leftover either.
bool MarcarEnUso(int descriptor);

// Creates in the open folder `carpeta` a new file named `prefijo` and six characters of its
// own, and marks it in use as soon as it exists: should another program take it for a leftover
// in that instant, another name. Answers the open descriptor, with the file's name in `nombre`,
// or -1 with the system's error in errno.
int CrearEnUso(int carpeta, const QString &prefijo, QString *nombre);

// Removes the file `nombre` of the open folder `carpeta` when it is a regular file (a link is
// never followed) that nobody marks in use; true when it went. `antes` runs first, while the
// file is held so that nobody marks it: the removal of what the file stands for (a folder
// beside it); when it answers false the file stays, to be tried again. Where the disk cannot
// tell (it keeps no locks, or grants every lock asked for) the file stays.
bool BorrarSiAbandonado(
    int carpeta, const QString &nombre, const std::function<bool()> &antes = {});

} // namespace Bloqueos
