#pragma once

#include <QString>

class QWidget;

// One issue of a declaration at a time, across the windows of one program, the copies of it
// and the computers that share an installation: an issue holds its declaration from its first
// write until it is done or taken back.
//
// The hold is a system record lock, as the database engine's are, on one byte of the file
// beside the database named as the database and ".emisiones", the byte that the declaration's
// number gives. It is an open file description lock (fcntl F_OFD_SETLK): it belongs to the open
// file, so two windows of one program exclude each other as two programs do, and it ends with
// the file's closing, or with the process however it ends. The database needs its drive to
// pass locks on, so the hold reaches wherever the database works.
//
// Where the system refuses such locks, issuing goes on without the hold; a drive whose locks
// stay on each computer grants it to every computer, as it does the database's.
class BloqueoDJ
{
public:
    BloqueoDJ() = default;
    // Lets go of the hold.
    ~BloqueoDJ();

    BloqueoDJ(const BloqueoDJ &) = delete;
    BloqueoDJ &operator=(const BloqueoDJ &) = delete;

    // Holds declaration `nro`. False when another issue of it holds it, or the file cannot be
    // opened: the user has read why, and nothing was written for the declaration.
    bool tomar(const QString &nro, QWidget *padre = nullptr);
    // Whether the hold was granted; false where the system refused the lock and issuing goes
    // on without it.
    bool tomado() const { return tomado_; }
    void soltar();

    // The file beside the database that holds the locks.
    static QString Archivo();

private:
    int descriptor_ = -1;
    bool tomado_ = false;
};
