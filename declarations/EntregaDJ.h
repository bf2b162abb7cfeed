#pragma once

#include "ArchivoCompleto.h"
#include "Carpeta.h"
#include "CarpetaTrabajo.h"
#include "ExportacionDJ.h"

#include <QFile>
#include <QString>

#include <memory>
#include <optional>

// What one issue of a declaration delivers, and its take-back: the archive packed from the
// export file and the testimony copies, data/<nro>/dj.rar and data/<nro>/testimonios put in
// place, and the archive saved in the folder the user chose.
//
// Everything is made in a working folder of the issue's own inside data/<nro> (the export file
// as the export wrote it, the copies, the archive), read back, and only then put in place, each
// entry in one step where the drive allows it, what it displaces kept aside in the working
// folder (or, for the saved archive, beside it) until the issue is done or taken back. The
// caller holds the declaration (BloqueoDJ), so no other issue of it runs meanwhile: a take-back
// puts back exactly what this issue displaced. Where locks do not reach, the working files are
// still this issue's own and the archive read back is the one delivered.
class EntregaDJ
{
public:
    explicit EntregaDJ(const QString &nro);
    // What was delivered stays, as confirmar() leaves it.
    ~EntregaDJ();

    EntregaDJ(const EntregaDJ &) = delete;
    EntregaDJ &operator=(const EntregaDJ &) = delete;

    // Copies the testimony files as <nro>-SSSS.ext, packs them with the bytes of `exportado`
    // with the program's `rar`, reads the archive back and, while the declaration is still the
    // one exported, puts it in place as dj.rar and the copies as testimonios. False, with what
    // the user reads in `error`, when it stopped.
    bool armar(const ExportacionDJ::ArchivoDJ &exportado, QString *error);

    // Saves the archive built as SUXA<nro>.rar in `carpeta`; an archive of that name there is
    // kept aside until the issue is done. False, with the reason in `error`, when it could not.
    bool guardar(const QString &carpeta, QString *error);

    // Takes back what it delivered, the latest first, putting back what it displaced, and
    // answers what the user reads of it: what went, and each file that could not go, which must
    // not be handed in, with where what it had displaced waits. Empty when nothing was
    // delivered.
    QString retirar();

    // What was delivered stays for good; what it displaced goes.
    void confirmar();

private:
    bool ponerCopias(QString *error);

    QString nro_;
    Carpeta carpetaDJ_;
    std::unique_ptr<CarpetaTrabajo> trabajo_;
    // The archive built, open from its reading back on: what is delivered is what was read.
    QFile armado_;
    std::optional<Reemplazo> archivo_;
    std::optional<Reemplazo> testimonios_;
    Carpeta elegida_;
    std::unique_ptr<ArchivoCompleto> guardado_;
};
