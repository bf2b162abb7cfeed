#include "deUXA.h"

#include "ColacionEspanol.h"
#include "ErroresBD.h"
#include "FuncionesTexto.h"
#include "modGlobales.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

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
    bd.setDatabaseName(QUrl::fromLocalFile(QFileInfo(ruta).absoluteFilePath())
                           .toString(QUrl::FullyEncoded)
                       + QStringLiteral("?mode=rw"));
    if (!bd.open()) {
        *error = QStringLiteral("No se puede abrir la base de datos %1:\n%2")
                     .arg(ruta, bd.lastError().text());
        return false;
    }

    QSqlQuery consulta(bd);
    const bool esDelSistema =
        consulta.exec(QStringLiteral(
            "select 1 from sqlite_master where type = 'table' and name = 'SEL_TB_PARAMETROS'"))
        && consulta.next();
    if (!esDelSistema) {
        consulta = QSqlQuery();
        bd.close();
        *error = QStringLiteral("El archivo %1 no es una base de datos del sistema.").arg(ruta);
        return false;
    }
    consulta.exec(QStringLiteral("PRAGMA foreign_keys = ON"));
    ErroresBD::EsperarSiOcupada(bd);
    RegistrarFuncionesTexto(bd);
    RegistrarColacionEspanol(bd);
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
            bd.close();
        }
        QSqlDatabase::removeDatabase(NombreConexion);
    }
}
