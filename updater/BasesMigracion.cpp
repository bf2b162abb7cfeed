#include "BasesMigracion.h"

#include "ErroresArchivo.h"
#include "ErroresBD.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

#include <cerrno>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace BasesMigracion {

namespace {

const QString NoSeAbre = QStringLiteral("No se puede abrir la base de datos %1: %2");

// Why the file itself cannot be opened, told from the system's answer when it is opened to be
// read; empty when it opens.
QString causaDelArchivo(const QString &ruta)
{
    const int descriptor = ::open(QFile::encodeName(ruta).constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return ErroresArchivo::Causa(errno, ErroresArchivo::Operacion::Leer);
    ::close(descriptor);
    return QString();
}

QString explicar(const QString &ruta, const QSqlError &error)
{
    const int codigo = error.nativeErrorCode().toInt();
    // A program that stopped while it saved leaves its journal beside the database: only a
    // connection that may write can undo the half-made save, and the updater only reads.
    if (codigo == SQLITE_READONLY_ROLLBACK)
        return QStringLiteral("La base de datos %1 tiene un guardado interrumpido: TAVON_UXA se "
                              "cerró mientras guardaba cambios. Abra TAVON_UXA una vez para que "
                              "recupere el guardado interrumpido, ciérrelo y vuelva a ejecutar "
                              "la actualización: no se actualizó nada. (Error %2)")
            .arg(ruta, ErroresBD::Numero(error));
    if ((codigo & 0xff) == SQLITE_NOTADB)
        return NoSeAbre.arg(ruta,
            QStringLiteral("el archivo no es una base de datos, o está dañado. Recupere una "
                           "copia de seguridad. (Error %1)")
                .arg(ErroresBD::Numero(error)));
    // The engine says only that it could not open the file, and in English: the system tells
    // why.
    const QString textoDelMotor
        = error.databaseText().isEmpty() ? error.driverText() : error.databaseText();
    if ((codigo & 0xff) == SQLITE_CANTOPEN || (codigo & 0xff) == SQLITE_PERM
        || ErroresBD::Texto(error) == textoDelMotor) {
        const QString causa = causaDelArchivo(ruta);
        return NoSeAbre.arg(ruta,
            causa.isEmpty()
                ? QStringLiteral("el motor de base de datos no pudo abrir el archivo. (Error %1)")
                      .arg(ErroresBD::Numero(error))
                : causa);
    }
    return QStringLiteral("No se puede abrir la base de datos %1. %2")
        .arg(ruta, ErroresBD::Mensaje(error));
}

} // namespace

QSqlDatabase Abrir(const QString &conexion, const QString &ruta, bool soloLectura, QString *error)
{
    Cerrar(conexion);
    struct stat datos {
    };
    if (::stat(QFile::encodeName(ruta).constData(), &datos) != 0) {
        *error = errno == ENOENT
            ? QStringLiteral("No se encuentra la base de datos %1.").arg(ruta)
            : NoSeAbre.arg(ruta, ErroresArchivo::Causa(errno, ErroresArchivo::Operacion::Leer));
        return QSqlDatabase();
    }
    if (!S_ISREG(datos.st_mode)) {
        *error = NoSeAbre.arg(ruta,
            S_ISDIR(datos.st_mode) ? ErroresArchivo::Causa(EISDIR, ErroresArchivo::Operacion::Leer)
                                   : QStringLiteral("no es un archivo."));
        return QSqlDatabase();
    }
    const QFileInfo archivo(ruta);
    QSqlDatabase bd = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conexion);
    bd.setDatabaseName(archivo.absoluteFilePath());
    // SQLite creates a missing file when it opens one for writing: the check above keeps
    // a wrong path from leaving an empty database behind.
    if (soloLectura)
        bd.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!bd.open()) {
        *error = explicar(ruta, bd.lastError());
        bd = QSqlDatabase();
        Cerrar(conexion);
        return QSqlDatabase();
    }
    QSqlQuery consulta(bd);
    // A file that is no database fails at its first read, not at its opening.
    if (!consulta.exec(QStringLiteral("select count(*) from sqlite_master"))
        || !consulta.exec(QStringLiteral("PRAGMA foreign_keys = ON"))) {
        *error = explicar(ruta, consulta.lastError());
        consulta = QSqlQuery();
        bd = QSqlDatabase();
        Cerrar(conexion);
        return QSqlDatabase();
    }
    return bd;
}

void Cerrar(const QString &conexion)
{
    if (!QSqlDatabase::contains(conexion))
        return;
    {
        QSqlDatabase bd = QSqlDatabase::database(conexion, false);
        bd.close();
    }
    QSqlDatabase::removeDatabase(conexion);
}

} // namespace BasesMigracion
