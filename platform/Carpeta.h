#pragma once

#include <QByteArray>
#include <QString>

// A folder held open, with the path it is shown to the user by. Names in it are taken
// relative to it: whatever its path stands for later (a folder renamed, a link put in its
// place), nothing is written, renamed or removed elsewhere. It closes when it goes.
class Carpeta
{
public:
    // Whether a link in the place of the folder opened is followed or refused (ELOOP or
    // ENOTDIR in errno).
    enum class Enlace { Seguir, Rechazar };

    Carpeta() = default;
    ~Carpeta();
    Carpeta(Carpeta &&otra) noexcept;
    Carpeta &operator=(Carpeta &&otra) noexcept;
    Carpeta(const Carpeta &) = delete;
    Carpeta &operator=(const Carpeta &) = delete;

    // The folder at `ruta`; an invalid one, with the system's error in errno, when it cannot be
    // opened.
    static Carpeta Abrir(const QString &ruta, Enlace enlace = Enlace::Seguir);

    // The folder `nombre` of this one, made first when it is missing and `crear` (with the
    // permissions `modo`, less the user's mask).
    Carpeta abrir(const QString &nombre, bool crear = false, Enlace enlace = Enlace::Rechazar,
        unsigned modo = 0777) const;

    // The folder `nombre` of the open folder `dentroDe` as a bare descriptor, for code that
    // works on descriptors; -1 with errno when it cannot be opened.
    static int AbrirEn(int dentroDe, const char *nombre, Enlace enlace = Enlace::Rechazar);

    // The same folder, held a second time: both stay valid however long the other lives.
    Carpeta copia() const;

    bool valida() const { return descriptor_ >= 0; }
    int descriptor() const { return descriptor_; }
    const QString &ruta() const { return ruta_; }
    // How the entry `nombre` of the folder is shown to the user.
    QString ruta(const QString &nombre) const;

    // Whether the entry `nombre` is a symbolic link.
    bool esEnlace(const char *nombre) const;

private:
    Carpeta(int descriptor, const QString &ruta);

    int descriptor_ = -1;
    QString ruta_;
};

// An entry put in the place of another, in one step where the drive allows it, keeping what
// it displaced aside until it is let go or taken back: the way every file and folder that
// takes another one's place is put there (an export file, an archive saved, dj.rar and the
// testimony folder of a declaration). Links are never followed: an entry is moved as a name.
//
// The new entry is `aparte` of `desde`, to go in the place of `nombre` of `hacia`. Once put,
// the entry it displaced is `aparte` of `desde`; taken back, the new one is there again and
// the displaced one in its place. Nothing is removed here: what is set aside stays until its
// owner removes it. Both folders must outlive it.
class Reemplazo
{
public:
    Reemplazo(const Carpeta &hacia, const QByteArray &nombre, const Carpeta &desde,
        const QByteArray &aparte);

    // Whether the error of a renameat2 says that the drive cannot exchange or refuse to replace
    // in one step (some network shares).
    static bool SinUnPaso(int numero);

    // Puts the new entry in place; false, with the system's error in errno, when it could not:
    // then both entries stay where they were.
    bool poner();
    // Whether an entry stood in the place and was set aside.
    bool desplazo() const { return desplazo_; }
    // The name in `desde` where the displaced entry waits once put, and the new one once taken
    // back.
    const QByteArray &apartado() const { return aparte_; }

    // Takes the new entry back out of the place, to `aparte` of `desde`, and puts back what it
    // displaced. False, with errno, when it could not: what was set aside stays set aside.
    bool devolver();

private:
    // Moves `aparte` into the place, the entry that stood there going to `aparte`: in one step,
    // or on a drive that cannot, through a second name in `desde`. Answers whether an entry
    // stood there; errno tells a failure.
    enum class Puesta { Intercambiada, Sola, Fallida };
    Puesta intercambiar();

    int hacia_;
    QByteArray nombre_;
    int desde_;
    QByteArray aparte_;
    bool puesto_ = false;
    bool desplazo_ = false;
};
