#pragma once

#include "Carpeta.h"

#include <QString>

// A hidden folder of one run's own, inside another folder, for working files that no other
// run of the program touches, on this computer or on another that shares the folder: its name
// is unique, and a file beside it with the same name, marked in use while the run lives, tells
// a running owner from one that was killed. The folder goes when this ends; what killed runs
// left goes with BorrarAbandonadas.
//
// Removing never follows a link and never leaves the folder it was given: names are taken
// relative to the opened folders, and a working folder is emptied of its files and of two
// subfolders, Apartada and Desplazada, with files only (folders a run set aside). Any other
// subfolder, or one inside those, stays, and with it the folder.
class CarpetaTrabajo
{
public:
    // The subfolders a working folder may hold, removed with it: a folder a run makes and puts
    // in place, or one it displaced there; and the folder of displaced files that an earlier
    // version of the program made, which its killed runs may have left.
    static const char Apartada[];
    static const char Desplazada[];

    CarpetaTrabajo() = default;
    // Removes the folder with its files, then its mark.
    ~CarpetaTrabajo();

    CarpetaTrabajo(const CarpetaTrabajo &) = delete;
    CarpetaTrabajo &operator=(const CarpetaTrabajo &) = delete;

    // Makes the folder inside `dentroDe`; false, with error(), when that folder does not allow
    // it.
    bool crear(const QString &dentroDe);
    // The same inside the open folder `dentroDe` (held a second time): whatever its path stands
    // for later.
    bool crear(const Carpeta &dentroDe);

    // The folder, held open while this lives: names in it are taken relative to it.
    const Carpeta &carpeta() const { return propia_; }
    QString ruta() const { return propia_.ruta(); }
    int descriptor() const { return propia_.descriptor(); }
    // What went wrong, in Spanish, naming the folder.
    QString error() const { return error_; }

    // The folder stays when this goes, with what it holds: it keeps something that could not be
    // put back where it was.
    void conservar() { conservar_ = true; }

    // Removes from `carpeta` the working folders of runs that are gone (killed, or their
    // computer went down): only those that no program, here or on another computer, still
    // marks in use. Where the disk cannot tell, they stay.
    static void BorrarAbandonadas(const QString &carpeta);
    static void BorrarAbandonadas(int carpeta);

    // Removes every entry of the open folder `carpeta` but its subfolders: its files, read-only
    // ones too, and its links as names, never what they point to. A subfolder is never
    // entered. True when nothing but subfolders is left.
    static bool BorrarArchivos(int carpeta);

private:
    QString marca_;
    int descriptor_ = -1;
    // The folder it was made in, and its own, held open from the start: the removal works on
    // these, whatever names point elsewhere by then.
    Carpeta dentroDe_;
    Carpeta propia_;
    QString error_;
    bool conservar_ = false;
};
