#pragma once

#include <QByteArray>
#include <QString>

class QWidget;

// Issuing a sworn declaration: the completeness check, the export file with its integrity
// code, the archive the agent hands in, and the chain of the three that the declaration
// list's "emitir" runs. Messages go through Dialogos, with `padre` as their parent.
namespace ExportacionDJ {

// Where the database stood, for the program's connection, when an export read a declaration
// and stored its code: the commits of other connections it had seen (SQLite's data_version) and
// the count of what the program wrote itself (deUXA::cambiosPropios). Not known when something
// was written between the reading and the storing: then every check exports again.
struct EstadoBD {
    bool conocido = false;
    qint64 version = 0;
    qint64 cambios = 0;

    bool operator==(const EstadoBD &) const = default;
};

// What the export gives back: the integrity code (empty when the export failed), the file's
// full path, the bytes this export wrote there, which its archive packs whatever another
// export writes over the file meanwhile, and where the database stood when it was made.
struct ArchivoDJ {
    QString codigo;
    QString ruta;
    QByteArray bytes;
    EstadoBD estado;
};

// Whether declaration `nro` may be issued: no gaps in its deed numbers, an operation on every
// reached deed that passed, and the testimony file of every passed deed that needs one. When
// it answers false it has told the user why; an error while checking also answers false.
bool VerificarDJCompleta(const QString &nro, QWidget *padre = nullptr);

// Writes data/<nro>/SUXA<nro>.txt under the program's folder and stores the integrity code in
// the declaration's header. A failed export leaves the previous file as it was, gives an
// empty code and tells the user why: the folder or file it could not make, with the cause, or
// a value that has no form in the file, naming record, deed and field.
// The hidden temporary files an export killed half way left in data/<nro>/ go.
ArchivoDJ GenerarArchivoDJ(const QString &nro, QWidget *padre = nullptr);

// Whether declaration `nro` still is the one `exportado` exported: its rows export to the same
// bytes and code now, and that code is the one stored with it. When nothing at all was written
// to the database since the export, that is known without exporting again. When another window
// or copy of the program changed or issued it meanwhile, it tells the user and answers false.
bool ExportacionVigente(const QString &nro, const ArchivoDJ &exportado, QWidget *padre = nullptr);
// The same without showing anything: empty while it still is, else what the user reads (also
// when the database could not be read).
QString CambioDesdeLaExportacion(const QString &nro, const ArchivoDJ &exportado);

// Copies the testimony files as <nro>-SSSS.ext, packs the bytes of `exportado` and the copies
// into the archive with the program's `rar`, reads the archive back, keeps a copy as
// data/<nro>/dj.rar, leaves the copies in data/<nro>/testimonios and saves the archive as
// SUXA<nro>.rar in the folder the user chooses. The copies and the archive are made in a
// working folder of this call's own, and nothing is delivered unless the archive holds exactly
// what was packed and the declaration is still the one exported (checked again right before
// the archive is saved). False when it stopped; it has told the user why.
// When it stops after it put dj.rar or the copies in place, it takes them back, putting back
// what they displaced, unless they still are the declaration's as stored (the save given up or
// failed), and says so; what it cannot take back, it names. The delivery is EntregaDJ's; the
// caller holds the declaration (BloqueoDJ).
bool ComprimirDJ(const QString &nro, const ArchivoDJ &exportado, QWidget *padre = nullptr);

// ComprimirDJ, then the check that the declaration is still the one exported, right before it
// is printed. When the check fails, the saved archive, dj.rar and the copies this call
// delivered are taken back, and the user reads what went and what could not. True when the
// declaration may be printed with the code of `exportado`.
bool EntregarDJ(const QString &nro, const ArchivoDJ &exportado, QWidget *padre = nullptr);

// The "emitir" action on declaration `nro`: check, export, archive (EntregarDJ), printed
// declaration, holding the declaration (BloqueoDJ) from the start until it is done or taken
// back: while another window or copy issues it, the user is told so and nothing is touched.
// Answers the integrity code, or an empty text when the chain stopped.
QString EmitirDJ(const QString &nro, QWidget *padre = nullptr);

// Shows the printed declaration with its integrity code (in the report viewer).
void MostrarDJImpresa(const QString &nro, const QString &codigo, QWidget *padre);

} // namespace ExportacionDJ
