#pragma once

#include <QString>

class QWidget;

// Issuing a sworn declaration: the completeness check, the export file with its integrity
// code, the archive the agent hands in, and the chain of the three that the declaration
// list's "emitir" runs. Messages go through Dialogos, with `padre` as their parent.
namespace ExportacionDJ {

// What the export gives back: the integrity code (empty when the export failed) and the
// file's full path.
struct ArchivoDJ {
    QString codigo;
    QString ruta;
};

// Whether declaration `nro` may be issued: no gaps in its deed numbers, an operation on every
// reached deed that passed, and the testimony file of every passed deed that needs one. When
// it answers false it has told the user why; an error while checking also answers false.
bool VerificarDJCompleta(const QString &nro, QWidget *padre = nullptr);

// Writes data/<nro>/SUXA<nro>.txt under the program's folder and stores the integrity code in
// the declaration's header. A failed export leaves the previous file as it was and gives an
// empty code; a value that has no form in the file is reported, naming record, deed and field.
// The hidden temporary files an export killed half way left in data/<nro>/ go.
ArchivoDJ GenerarArchivoDJ(const QString &nro, QWidget *padre = nullptr);

// Copies the testimony files as <nro>-SSSS.ext, packs the export file and the copies into the
// archive with the program's `rar`, keeps a copy as data/<nro>/dj.rar, leaves the copies in
// data/<nro>/testimonios and saves the archive as SUXA<nro>.rar in the folder the user chooses.
// The copies and the archive are made in a working folder of this call's own, so that what is
// saved is the archive this call built, whatever other copies of the program do meanwhile;
// none waits for another. False when it stopped; it has told the user why.
bool ComprimirDJ(const QString &nro, QWidget *padre = nullptr);

// The "emitir" action on declaration `nro`: check, export, archive, printed declaration.
// Answers the integrity code, or an empty text when the chain stopped.
QString EmitirDJ(const QString &nro, QWidget *padre = nullptr);

// Shows the printed declaration with its integrity code (in the report viewer).
void MostrarDJImpresa(const QString &nro, const QString &codigo, QWidget *padre);

} // namespace ExportacionDJ
