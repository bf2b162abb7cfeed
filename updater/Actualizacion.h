#pragma once

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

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

// The staging folder under the user's temporary folder, made or checked (a folder of the
// user's own, not a link, closed to others) and emptied of its files. Empty on failure.
QString PrepararCarpetaTemporal(QString *error);

// Copies every file directly in `origen` into `destino`; each failure is reported through
// `fallo` (with the error's text) and the next file follows. False when `origen` cannot be read.
bool CopiarPaquete(const QString &origen, const QString &destino,
    const std::function<void(const QString &)> &fallo, QString *error);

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

// Writes a copy of a file; false with the reason in `error` on failure.
using Copiador = std::function<bool(const QString &origen, const QString &destino, QString *error)>;
bool CopiarArchivo(const QString &origen, const QString &destino, QString *error);

// Puts `migrada` in the place of `instalada`: the copy is made complete beside it first, the
// installed file is kept under a new backup name, and the copy then replaces it in one
// rename. On any failure the installed database is left as it was. Returns the backup's path.
QString ReemplazarBase(const QString &instalada, const QString &migrada,
    const QString &carpetaRespaldos, const QDate &dia, QString *error,
    const Copiador &copiar = CopiarArchivo);

// Replaces a program file by writing the new one beside it and renaming it over the old one.
bool ReemplazarPrograma(const QString &nuevo, const QString &instalado, QString *error);

// The processes, other than this one, that hold the file open.
QList<qint64> ProcesosConArchivo(const QString &ruta);

// Starts a program without waiting for it; tests install their own (an empty one goes back
// to the real start).
using Lanzador = std::function<bool(const QString &programa, const QString &carpeta)>;
void FijarLanzador(const Lanzador &lanzador);
bool Lanzar(const QString &programa, const QString &carpeta);

} // namespace Actualizacion
