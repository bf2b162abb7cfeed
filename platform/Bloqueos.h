#pragma once

#include <QString>

// The system's record locks, which tell whether a program still works on a file, on this
// computer or on another one that shares the folder. A lock ends with the process that holds
// it, also when that process is killed or its computer goes down: a working file that nobody
// holds was left by a program that is gone. Process numbers cannot tell that, as those of
// another computer mean nothing here.
namespace Bloqueos {

// Marks the open file as in use while `descriptor`, or a copy of it, stays open; several
// programs may mark one file. With `ruta`, the name the file was just created under: false
// when another program took it for a leftover in the instant before it was marked (the name
// is gone, or going), and the caller makes itself another. Where the disk keeps no locks
// nothing is marked, and nothing is ever taken for a leftover either.
bool MarcarEnUso(int descriptor, const QString &ruta = QString());

// Removes the file when it is a regular file that nobody marks in use; true when it went.
bool BorrarSiAbandonado(const QString &ruta);

// A lock file held exclusively while this lives: one program at a time goes past tomar(),
// the others wait there until it lets go.
class Exclusivo
{
public:
    explicit Exclusivo(const QString &ruta);
    ~Exclusivo();

    Exclusivo(const Exclusivo &) = delete;
    Exclusivo &operator=(const Exclusivo &) = delete;

    // Creates the lock file when it is missing and waits for it. False, with the system's
    // error number in `numeroError`, when it cannot be created or held; where the disk keeps
    // no locks it goes on without one.
    bool tomar(int *numeroError);

private:
    QString ruta_;
    int descriptor_ = -1;
};

} // namespace Bloqueos
