#pragma once

#include "Carpeta.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// What an update does with files and folders: the staging folder, the
// installation, the versions, the backup and the replacements.
namespace Actualizacion {

// The version of the schema this package brings.
inline const QString VersionActual = QStringLiteral("3.0.1");

// The files of an installation and of the package.
inline const QString Programa = QStringLiteral("TAVON_UXA");
inline const QString BaseDatos = QStringLiteral("tavon_uxa.mdb");
inline const QString Archivador = QStringLiteral("rar");
inline const QString CarpetaPaquete = QStringLiteral("archivos");

// The folder searched for the installation before the user is asked: the setting
// "CarpetaInstalacion" of kelpa.ini beside the updater, else the one the build lays out.
QString CarpetaInstalacionPredeterminada();

// A staging folder of this run's own under the user's temporary folder, new and closed to
// others ("tavon_uxa-", the process number, "-" and six random characters), so that no other
// run of kelpa can empty or re-stage it. Empty on failure.
QString PrepararCarpetaTemporal(QString *error);

// Removes a staging folder made by PrepararCarpetaTemporal and everything in it.
void BorrarCarpetaTemporal(const QString &ruta);

// Removes the user's staging folders whose run is no longer running (a kelpa that was
// killed); the folders removed.
QStringList BorrarTemporalesAbandonadas();

// One run at a time per installation: an exclusive lock on the installation folder, held
// while the object lives and dropped by the system if kelpa dies.
class BloqueoInstalacion
{
public:
    BloqueoInstalacion() = default;
    ~BloqueoInstalacion();
    BloqueoInstalacion(const BloqueoInstalacion &) = delete;
    BloqueoInstalacion &operator=(const BloqueoInstalacion &) = delete;

    // False with the reason in `error` when another run holds the installation or the
    // folder cannot be locked.
    bool Tomar(const QString &carpetaInstalacion, QString *error);

private:
    Carpeta carpeta;
};

// The files an interrupted run may have left in the installation folder, beside the ones
// they were to replace.
QStringList RestosInterrumpidos();
// Removes those of them that are in the folder; the names removed. Whatever cannot be
// removed is said in `error`.
QStringList BorrarRestos(const QString &carpetaInstalacion, QString *error);

// Copies every entry directly in `origen` but its subfolders into `destino`, each one whole.
// False with the reason in `error` when `origen` cannot be read or an entry of it cannot be
// read or copied (one that is not a regular file, such as a pipe, a device or a link to a
// folder, is never read): the copy stops at that entry.
bool CopiarPaquete(const QString &origen, const QString &destino, QString *error);

// The schema version a database's settings hold: nullopt without a PRSE_VERSION row, the
// empty text for a Null value. An error leaves `error` set.
std::optional<QString> LeerVersion(QSqlDatabase bd, QString *error);

enum class EstadoVersion { Antigua, Actual, MasNueva };
// "3.0.1" exactly is current; a dotted number above it is newer; anything else is an old
// schema to migrate.
EstadoVersion ClasificarVersion(const QString &version);

// The file version built into a program (four numbers), or nullopt when it has none.
std::optional<QList<qint64>> VersionArchivo(const QString &ruta);
// True when `nueva` is greater at the first number where the two differ.
bool EsMasNueva(const QList<qint64> &nueva, const QList<qint64> &instalada);

// The first free backup name of the day in the backup folder: "bkp", the date as YYMMDD, a
// two-digit counter and ".mdb". Empty when the 99 names of the day are taken.
QString NombreRespaldo(const QString &carpetaRespaldos, const QDate &dia);

// Writes a copy of a regular file: the bytes it held when it was opened, every one written,
// flushed to the disk, and the copy's size checked against what was read. Anything else in
// its place (a pipe, a device, a folder) is refused without being read or waited for. False
// with the reason in Spanish in `error` on failure, and then no copy is left.
using Copiador = std::function<bool(const QString &origen, const QString &destino, QString *error)>;
bool CopiarArchivo(const QString &origen, const QString &destino, QString *error);

// A database the run checked: where it is, and the digest of its bytes when it was checked.
struct BaseComprobada {
    QString ruta;
    QByteArray huella;
};

// Opens a database and runs the engine's quick integrity check on it; the digest of the
// file is taken after the check. Nothing, with the reason in `error`, when it fails.
std::optional<BaseComprobada> ComprobarBase(const QString &ruta, QString *error);

// Puts the checked database `migrada` in the place of `instalada`: the copy is made beside it
// and must hold the very bytes that were checked and pass the check itself; the installed
// file is kept under a new backup name, and the copy then replaces it in one rename. On any
// failure the installed database is left as it was. Returns the backup's path.
QString ReemplazarBase(const QString &instalada, const BaseComprobada &migrada,
    const QString &carpetaRespaldos, const QDate &dia, QString *error,
    const Copiador &copiar = CopiarArchivo);

// Writes the new program complete beside the installed one (its name and ".kelpa-nuevo"),
// ready to be renamed over it. The copy's path, or empty with the reason in `error`.
QString PrepararPrograma(const QString &nuevo, const QString &instalado, QString *error);

// Renames a prepared copy over the file it replaces.
bool Instalar(const QString &preparado, const QString &instalado, QString *error);

// Replaces a program file by writing the new one beside it and renaming it over the old one.
bool ReemplazarPrograma(const QString &nuevo, const QString &instalado, QString *error);

// The processes, other than this one, that hold the file open, under this name or another.
QList<qint64> ProcesosConArchivo(const QString &ruta);

// Starts a program without waiting for it; tests install their own (an empty one goes back
// to the real start).
using Lanzador = std::function<bool(const QString &programa, const QString &carpeta)>;
void FijarLanzador(const Lanzador &lanzador);
bool Lanzar(const QString &programa, const QString &carpeta);

} // namespace Actualizacion
