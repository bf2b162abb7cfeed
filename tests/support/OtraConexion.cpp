#include "OtraConexion.h"

#include <QSqlDatabase>

OtraConexion::OtraConexion(const QString &ruta)
{
    static int cantidad = 0;
    nombre = QStringLiteral("otra%1").arg(++cantidad);
    QSqlDatabase bd = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre);
    bd.setDatabaseName(ruta);
    // It gives up on a busy file at once: the tests ask what the file allows now.
    bd.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=50"));
    bd.open();
}

OtraConexion::~OtraConexion()
{
    soltar();
    QSqlDatabase::database(nombre, false).close();
    QSqlDatabase::removeDatabase(nombre);
}

bool OtraConexion::leer()
{
    lectura = std::make_unique<QSqlQuery>(QSqlDatabase::database(nombre, false));
    lectura->setForwardOnly(true);
    // The settings table has more rows than the one fetched, so the read stays open.
    return lectura->exec(QStringLiteral("select SPRM_NOMBRE from SEL_TB_PARAMETROS"))
        && lectura->next();
}

bool OtraConexion::bloquear()
{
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
