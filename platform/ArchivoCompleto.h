#pragma once

#include "Carpeta.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <memory>
#include <optional>

// A file that takes the place of its target only once it is whole: it is written under a
// temporary name in the target's folder, flushed to the disk and then renamed over the target.
// Until then the earlier file stays as it was; a write that fails (a full disk) leaves the
// earlier file and no stray one. Its errors are told in Spanish. Once opened, it works in the
// target's folder as it opened it: no name it renames or removes is reached through a link.
class ArchivoCompleto
{
public:
    explicit ArchivoCompleto(const QString &destino);
    // The file `nombre` of the open folder `carpeta` (held a second time): whatever the
    // folder's path stands for later.
    ArchivoCompleto(const Carpeta &carpeta, const QString &nombre);
    // Removes the temporary file, if it is still there.
    ~ArchivoCompleto();

    ArchivoCompleto(const ArchivoCompleto &) = delete;
    ArchivoCompleto &operator=(const ArchivoCompleto &) = delete;

    // Creates the temporary file; false when the folder does not allow it.
    bool abrir();

    // Where the content goes (for writers that take a device, such as a PDF writer).
    QIODevice *dispositivo();

    bool escribir(const QByteArray &bytes);

    // Writes what is still held, syncs it to the disk and closes it; false when any write
    // failed. Nothing has replaced the target yet.
    bool terminar();

    // Puts the finished file in the target's place in one step. When `conservarAnterior`, the
    // earlier file is kept aside (as a Reemplazo keeps it) until confirmar() drops it or
    // restaurar() puts it back.
    bool reemplazar(bool conservarAnterior = false);
    // Drops the earlier file kept aside.
    void confirmar();
    // Puts the earlier file back where it was and removes the new one (or only removes the new
    // one when there was none). False, with the system's error in errno and error(), when it
    // could not: then the earlier file stays where it was set aside, apartado() tells where,
    // and this no longer removes it.
    bool restaurar();
    // Where the earlier file is kept aside, as the user reads it; empty when none is.
    QString apartado() const;

    // Drops the temporary file: the target stays as it was.
    void descartar();

    // What went wrong, in Spanish, naming the file.
    QString error() const { return error_; }

    // Removes from `carpeta` the temporary and set-aside files of this class that a program
    // killed while it wrote (a power cut) left there: only those that no program, on this
    // computer or another, still marks in use, and no other file.
    static void BorrarAbandonados(const Carpeta &carpeta);

private:
    class Salida;

    bool fallar(int numero);

    QString destino_;
    // The target's folder, held open from abrir() on, and the names taken in it: the target's,
    // the temporary file's and, once it took the target's place, that of what it displaced.
    Carpeta carpeta_;
    QByteArray nombre_;
    QString temporal_;
    std::optional<Reemplazo> reemplazo_;
    QString anterior_;
    // Open while the temporary and the set-aside file live, to mark them in use.
    int marcaTemporal_ = -1;
    int marcaAnterior_ = -1;
    unsigned modo_ = 0;
    std::unique_ptr<Salida> salida_;
    QString error_;
};
