/*
 * An open folder's descriptor, together with the path it was opened by, is owned here: it can be
 * moved but not copied, and it is closed on destruction, so that the *at calls resolve names
 * inside the folder as it was opened. Reemplazo puts the entry `aparte` of `desde` in place of
 * `nombre` in `hacia`. It prefers a one-step exchange that leaves the displaced entry under
 * `aparte`, and devolver undoes that. Reemplazo keeps only the folders' descriptors, so both
 * Carpeta objects must outlive it.
 */
#include "Carpeta.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

Carpeta::Carpeta(int descriptor, const QString &ruta)
    : descriptor_(descriptor)
    , ruta_(ruta)
{
}

Carpeta::~Carpeta()
{
    // A failed open, or a moved-from object, holds -1 and closes nothing.
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

// The moved-from object is left with -1, so its destructor closes nothing.
Carpeta::Carpeta(Carpeta &&otra) noexcept
    : descriptor_(std::exchange(otra.descriptor_, -1))
    , ruta_(std::move(otra.ruta_))
{
}

Carpeta &Carpeta::operator=(Carpeta &&otra) noexcept
{
    if (this != &otra) {
        if (descriptor_ >= 0)
            ::close(descriptor_);
        descriptor_ = std::exchange(otra.descriptor_, -1);
        ruta_ = std::move(otra.ruta_);
    }
    return *this;
}

int Carpeta::AbrirEn(int dentroDe, const char *nombre, Enlace enlace)
{
    // O_DIRECTORY makes the open fail on anything that is not a folder; without Seguir, a link as
    // the last name also fails.
    return ::openat(dentroDe, nombre,
        O_RDONLY | O_DIRECTORY | O_CLOEXEC | (enlace == Enlace::Seguir ? 0 : O_NOFOLLOW));
}

Carpeta Carpeta::Abrir(const QString &ruta, Enlace enlace)
{
    // A relative path resolves against the current folder. A failed open still yields a Carpeta
    // that holds -1 and the path, with errno as openat left it.
    return Carpeta(AbrirEn(AT_FDCWD, QFile::encodeName(ruta).constData(), enlace), ruta);
}

Carpeta Carpeta::abrir(const QString &nombre, bool crear, Enlace enlace, unsigned modo) const
{
    const QByteArray nativo = QFile::encodeName(nombre);
    int abierta = AbrirEn(descriptor_, nativo.constData(), enlace);
    // The folder is created only when it is missing; EEXIST means another process created it
    // meanwhile, and it is opened all the same.
    if (abierta < 0 && errno == ENOENT && crear) {
        if (::mkdirat(descriptor_, nativo.constData(), modo) == 0 || errno == EEXIST)
            abierta = AbrirEn(descriptor_, nativo.constData(), enlace);
    }
    return Carpeta(abierta, ruta(nombre));
}

Carpeta Carpeta::copia() const
{
    // The copy has its own descriptor, close-on-exec, on the same open folder; a copy of an
    // invalid folder is invalid too.
    return Carpeta(descriptor_ >= 0 ? ::fcntl(descriptor_, F_DUPFD_CLOEXEC, 0) : -1, ruta_);
}

QString Carpeta::ruta(const QString &nombre) const
{
    // For example, ruta_ "/datos" and nombre "a.txt" give "/datos/a.txt".
    return QDir::toNativeSeparators(QDir(ruta_).filePath(nombre));
}

bool Carpeta::esEnlace(const char *nombre) const
{
    struct stat entrada;
    // The last name is not followed, and a missing name answers false.
    return ::fstatat(descriptor_, nombre, &entrada, AT_SYMLINK_NOFOLLOW) == 0
        && S_ISLNK(entrada.st_mode);
}

Reemplazo::Reemplazo(
    const Carpeta &hacia, const QByteArray &nombre, const Carpeta &desde, const QByteArray &aparte)
    : hacia_(hacia.descriptor())
    , nombre_(nombre)
    , desde_(desde.descriptor())
    , aparte_(aparte)
{
}

bool Reemplazo::SinUnPaso(int numero)
{
    // These errors mean the drive or the system cannot rename in one step, so the fallback below
    // is tried.
    return numero == EINVAL || numero == ENOSYS || numero == EOPNOTSUPP;
}

bool Reemplazo::poner()
{
    const Puesta puesta = intercambiar();
    if (puesta == Puesta::Fallida)
        return false;
    puesto_ = true;
    // desplazo_ records that an earlier entry now waits under the `aparte` name.
    desplazo_ = puesta == Puesta::Intercambiada;
    return true;
}

bool Reemplazo::devolver()
{
    // Nothing was put in place (or it was already given back): nothing to undo.
    if (!puesto_)
        return true;
    if (desplazo_) {
        // A second exchange swaps back: the earlier entry returns to `nombre` and the new one to
        // `aparte`. Without one, the new entry is renamed back, and ENOENT (it is already gone)
        // counts as done.
        if (intercambiar() == Puesta::Fallida)
            return false;
    } else if (::renameat(hacia_, nombre_.constData(), desde_, aparte_.constData()) != 0
        && errno != ENOENT) {
        return false;
    }
    puesto_ = false;
    desplazo_ = false;
    return true;
}

Reemplazo::Puesta Reemplazo::intercambiar()
{
    const char *nombre = nombre_.constData();
    const char *aparte = aparte_.constData();
    // A rename takes the entries themselves: a link is moved as a name, never followed. An
    // entry made or removed in the place meanwhile only takes another turn.
    for (int vuelta = 0; vuelta < 3; ++vuelta) {
        // The exchange needs both names to exist; ENOENT sends the call to a rename that refuses
        // to overwrite, and EEXIST from that one means an entry appeared meanwhile.
        if (::renameat2(desde_, aparte, hacia_, nombre, RENAME_EXCHANGE) == 0)
            return Puesta::Intercambiada;
        if (errno == ENOENT) {
            if (::renameat2(desde_, aparte, hacia_, nombre, RENAME_NOREPLACE) == 0)
                return Puesta::Sola;
            if (errno == EEXIST)
                continue;
        }
        if (!SinUnPaso(errno))
            return Puesta::Fallida;
        break;
    }
    // Reached by the break, or after three turns, when errno is still EEXIST and the call fails.
    if (!SinUnPaso(errno))
        return Puesta::Fallida;

    // A drive that cannot do it in one step: the entry in place gets a second name beside the
    // new one (a folder, or a file on a drive without second names, is moved there) right
    // before the new one takes its place, and then the new one's name.
    const QByteArray segundo = aparte_ + ".desplazado";
    // The link keeps the entry in place under a second name; ENOENT from it means there is nothing
    // in place.
    bool enlazado = ::linkat(hacia_, nombre, desde_, segundo.constData(), 0) == 0;
    bool movido = false;
    if (!enlazado && errno != ENOENT) {
        movido = ::renameat(hacia_, nombre, desde_, segundo.constData()) == 0;
        if (!movido && errno != ENOENT)
            return Puesta::Fallida;
    }
    // This rename replaces `nombre` in one step; on failure the entry in place is given its name
    // back, or its second name is removed.
    if (::renameat(desde_, aparte, hacia_, nombre) != 0) {
        const int numero = errno;
        if (movido)
            ::renameat(desde_, segundo.constData(), hacia_, nombre);
        else if (enlazado)
            ::unlinkat(desde_, segundo.constData(), 0);
        errno = numero;
        return Puesta::Fallida;
    }
    // Nothing was in place, so nothing was displaced.
    if (!enlazado && !movido)
        return Puesta::Sola;
    ::renameat(desde_, segundo.constData(), desde_, aparte);
    return Puesta::Intercambiada;
}
