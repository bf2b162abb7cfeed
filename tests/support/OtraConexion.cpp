/*
 * Opens a second SQLite connection to the same file under a name of its own, so a test can hold a
 * read or an exclusive lock as another process would and see what the file holds. soltar ends
 * either; the destructor calls it before closing and removing the connection. SentenciasAbiertas
 * looks instead at the raw handle of the program's connection.
 */
#include "OtraConexion.h"

#include "InstalacionPrueba.h"
#include "ManijaSQLite.h"

#include <QSqlDatabase>

OtraConexion::OtraConexion(const QString &ruta)
{
    // Each instance gets a distinct name (otra1, otra2, ...), since connection names must be
    // unique.
    static int cantidad = 0;
    nombre = QStringLiteral("otra%1").arg(++cantidad);
    QSqlDatabase bd = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre);
    bd.setDatabaseName(ruta);
    // It gives up on a busy file at once: the tests ask what the file allows now.
    bd.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=50"));
    // A failed open is not reported; later calls then return false or an invalid QVariant.
    bd.open();
}

OtraConexion::~OtraConexion()
{
    // The open query and the transaction belong to this connection, so they are ended before it is
    // closed and removed.
    soltar();
    QSqlDatabase::database(nombre, false).close();
    QSqlDatabase::removeDatabase(nombre);
}

bool OtraConexion::leer()
{
    // The query stays in lectura with its statement unfinished; resetting it in soltar ends the
    // read.
    lectura = std::make_unique<QSqlQuery>(QSqlDatabase::database(nombre, false));
    lectura->setForwardOnly(true);
    // The settings table has more rows than the one fetched, so the read stays open.
    return lectura->exec(QStringLiteral("select SPRM_NOMBRE from SEL_TB_PARAMETROS"))
        && lectura->next();
}

bool OtraConexion::bloquear()
{
    // On success the transaction stays open until soltar rolls it back.
    bloqueada
        = QSqlQuery(QSqlDatabase::database(nombre, false)).exec(QStringLiteral("BEGIN EXCLUSIVE"));
    return bloqueada;
}

void OtraConexion::soltar()
{
    lectura.reset();
    if (bloqueada)
        QSqlQuery(QSqlDatabase::database(nombre, false)).exec(QStringLiteral("ROLLBACK"));
    bloqueada = false;
}

QVariant OtraConexion::valor(const QString &sql)
{
    QSqlQuery consulta(QSqlDatabase::database(nombre, false));
    if (consulta.exec(sql) && consulta.next())
        return consulta.value(0);
    return QVariant();
}

bool OtraConexion::ejecutar(const QString &sql, const QVariantList &valores)
{
    QSqlQuery consulta(QSqlDatabase::database(nombre, false));
    if (!consulta.prepare(sql))
        return false;
    for (const QVariant &valor : valores)
        consulta.addBindValue(valor);
    return consulta.exec();
}

int SentenciasAbiertas()
{
    sqlite3 *conexion = ManijaSQLite(InstalacionPrueba::bd());
    int abiertas = 0;
    // Walks every prepared statement of the connection and counts only those sqlite3_stmt_busy
    // reports as mid-step; with no handle the count is 0.
    for (sqlite3_stmt *s = conexion ? sqlite3_next_stmt(conexion, nullptr) : nullptr; s;
         s = sqlite3_next_stmt(conexion, s))
        abiertas += sqlite3_stmt_busy(s) ? 1 : 0;
    return abiertas;
}
