#include "deUXA.h"

#include "ColacionEspanol.h"
#include "ErroresBD.h"
#include "FuncionesTexto.h"
#include "ManijaSQLite.h"
#include "modGlobales.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

namespace {

// The rows written through the connections closed so far, and one for each closing, so that
// the count of a connection opened again never falls back to one seen before.
qint64 cambiosAnteriores = 0;

QString ErrorDelMotor(const QSqlError &error)
{
    return QStringLiteral("El motor de la base de datos informa: ") + ErroresBD::Mensaje(error);
}

// Whether the file is this system's database: a file the engine cannot read (in use by
// another program, damaged) says so with the engine's own words, so that nobody takes a
// good database for a foreign file. Empty when it is ours.
QString ComprobarQueEsDelSistema(const QSqlDatabase &bd, const QString &ruta)
{
    QSqlQuery consulta(bd);
    consulta.setForwardOnly(true);
    if (!consulta.exec(QStringLiteral("select 1 from sqlite_master"
                                      " where type = 'table' and name = 'SEL_TB_PARAMETROS'")))
        return QStringLiteral("No se puede leer la base de datos %1.\n%2")
            .arg(ruta, ErrorDelMotor(consulta.lastError()));
    if (!consulta.next())
        return QStringLiteral("El archivo %1 no es una base de datos del sistema.").arg(ruta);
    return QString();
}

// Whether changes can be saved: a read-only file, a folder where the engine cannot keep
// its journal or a lock held by another program would otherwise only show when a clerk
// saves a whole declaration. A change to the database header, undone at once, tells.
QString ComprobarQueAdmiteCambios(const QSqlDatabase &bd, const QString &ruta)
{
    QSqlQuery consulta(bd);
    int version = 0;
    if (consulta.exec(QStringLiteral("PRAGMA user_version")) && consulta.next())
        version = consulta.value(0).toInt();
    consulta.finish();
    QSqlError error;
    if (!consulta.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        error = consulta.lastError();
    } else {
        if (!consulta.exec(QStringLiteral("PRAGMA user_version = %1").arg(version)))
            error = consulta.lastError();
        consulta.exec(QStringLiteral("ROLLBACK"));
    }
    if (!error.isValid())
        return QString();
    return QStringLiteral("La base de datos %1 se puede leer pero no modificar: no se podría "
                          "guardar ningún cambio. Verifique que el archivo y su carpeta admitan "
                          "escritura y que ningún otro programa la tenga en uso.\n%2")
        .arg(ruta, ErrorDelMotor(error));
}

// What every connection needs before the program uses it: foreign keys, so that rows
// that depend on a deleted one go with it, and the text functions that fold Spanish
// letters. Empty when the connection is ready.
QString PrepararConexion(const QSqlDatabase &bd, const QString &ruta)
{
    ErroresBD::EsperarSiOcupada(bd);
    QString motivo = ComprobarQueEsDelSistema(bd, ruta);
    if (!motivo.isEmpty())
        return motivo;
    QSqlQuery consulta(bd);
    const bool conClaves = consulta.exec(QStringLiteral("PRAGMA foreign_keys = ON"))
        && consulta.exec(QStringLiteral("PRAGMA foreign_keys")) && consulta.next()
        && consulta.value(0).toInt() == 1;
    if (!conClaves)
        return QStringLiteral(
            "No se pueden activar las claves foráneas en la base de datos %1.\n%2")
            .arg(ruta, ErrorDelMotor(consulta.lastError()));
    consulta.finish();
    if (!RegistrarFuncionesTexto(bd) || !RegistrarColacionEspanol(bd))
        return QStringLiteral("No se pueden registrar en la conexión a la base de datos %1 las "
                              "funciones que comparan y ordenan textos con acentos y eñes.")
            .arg(ruta);
    if (!RegistrarColacionEspanol(bd))
        return QStringLiteral("No se puede registrar en la conexión a la base de datos %1 el "
                              "orden alfabético español.")
            .arg(ruta);
    return ComprobarQueAdmiteCambios(bd, ruta);
}

} // namespace

QSqlDatabase deUXA::cnUxa()
{
    if (!QSqlDatabase::contains(NombreConexion))
        return QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), NombreConexion);
    return QSqlDatabase::database(NombreConexion, false);
}

bool deUXA::estaAbierta()
{
    return QSqlDatabase::contains(NombreConexion) && cnUxa().isOpen();
}

bool deUXA::abrir(const QString &ruta, QString *error)
{
    if (estaAbierta())
        return true;
    if (ruta.isEmpty() || !QFileInfo(ruta).isFile()) {
        *error = QStringLiteral("No se encuentra el archivo de la base de datos:\n%1").arg(ruta);
        return false;
    }

    QSqlDatabase bd = cnUxa();
    // Opened through a URI in read-write mode, SQLite refuses to create a missing file.
    bd.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI"));
    bd.setDatabaseName(
        QUrl::fromLocalFile(QFileInfo(ruta).absoluteFilePath()).toString(QUrl::FullyEncoded)
        + QStringLiteral("?mode=rw"));
    if (!bd.open()) {
        *error = QStringLiteral("No se puede abrir la base de datos %1:\n%2")
                     .arg(ruta, bd.lastError().text());
        return false;
    }

    const QString motivo = PrepararConexion(bd, ruta);
    if (!motivo.isEmpty()) {
        bd.close();
        *error = motivo;
        return false;
    }
    return true;
}

bool deUXA::asegurarAbierta()
{
    QString error;
    return abrir(modGlobales::gConexion, &error);
}

void deUXA::cerrar()
{
    if (QSqlDatabase::contains(NombreConexion)) {
        {
            QSqlDatabase bd = QSqlDatabase::database(NombreConexion, false);
            if (bd.isOpen())
                cambiosAnteriores = cambiosPropios() + 1;
            bd.close();
        }
        QSqlDatabase::removeDatabase(NombreConexion);
    }
}

qint64 deUXA::cambiosPropios()
{
    sqlite3 *conexion = estaAbierta() ? ManijaSQLite(cnUxa()) : nullptr;
    return cambiosAnteriores + (conexion ? sqlite3_total_changes64(conexion) : 0);
}
