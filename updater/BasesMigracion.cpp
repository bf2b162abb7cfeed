#include "BasesMigracion.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

namespace BasesMigracion {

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
        *error = QStringLiteral("No se puede abrir la base de datos %1: %2")
                     .arg(ruta, bd.lastError().text());
        bd = QSqlDatabase();
        Cerrar(conexion);
        return QSqlDatabase();
    }
    QSqlQuery consulta(bd);
    // A file that is no database fails at its first read, not at its opening.
    if (!consulta.exec(QStringLiteral("select count(*) from sqlite_master"))
        || !consulta.exec(QStringLiteral("PRAGMA foreign_keys = ON"))) {
        *error = QStringLiteral("No se puede abrir la base de datos %1: %2")
                     .arg(ruta, consulta.lastError().text());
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
