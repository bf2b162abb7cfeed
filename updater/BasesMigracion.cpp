#include "BasesMigracion.h"

#include "ErroresBD.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

#include <sqlite3.h>

namespace BasesMigracion {

namespace {

QString explicar(const QString &ruta, const QSqlError &error)
{
    // A program that stopped while it saved leaves its journal beside the database: only a
    // connection that may write can undo the half-made save, and the updater only reads.
    if (error.nativeErrorCode().toInt() == SQLITE_READONLY_ROLLBACK)
        return QStringLiteral("La base de datos %1 tiene un guardado interrumpido: TAVON_UXA se "
                              "cerró mientras guardaba cambios. Abra TAVON_UXA una vez para que "
                              "recupere el guardado interrumpido, ciérrelo y vuelva a ejecutar "
                              "la actualización: no se actualizó nada. (Error %2)")
            .arg(ruta, ErroresBD::Numero(error));
    return QStringLiteral("No se puede abrir la base de datos %1. %2")
        .arg(ruta, ErroresBD::Mensaje(error));
}

} // namespace

QSqlDatabase Abrir(const QString &conexion, const QString &ruta, bool soloLectura, QString *error)
{
    Cerrar(conexion);
    const QFileInfo archivo(ruta);
    if (!archivo.isFile()) {
        *error = QStringLiteral("No se encuentra la base de datos %1.").arg(ruta);
        return QSqlDatabase();
    }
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
