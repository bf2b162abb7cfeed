/*
 * Builds a migration test scene and reads back its result. The constructor copies the template
 * into the temporary folder as the new database, and `migrar` opens the old and new files under
 * fixed connection names, runs Migracion::ImportarDatos, collects its log lines and closes both
 * again. Each query helper opens the new database afresh through a Lectura guard, so no connection
 * stays open between calls and a test can change or inspect the file before and after a migration.
 */
#include "EscenarioMigracion.h"

#include "BasesMigracion.h"
#include "InstalacionPrueba.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtDebug>

namespace {

// Fixed names: every function closes its connections before returning, so the same names serve the
// next call and the next scene.
const QString ConexionOrigen = QStringLiteral("escenario_origen");
const QString ConexionDestino = QStringLiteral("escenario_destino");
const QString ConexionLectura = QStringLiteral("escenario_lectura");

// Opens the new database for checking while the object lives.
class Lectura
{
public:
    explicit Lectura(const QString &ruta)
    {
        QString error;
        bd = BasesMigracion::Abrir(ConexionLectura, ruta, false, &error);
        if (!error.isEmpty())
            qWarning() << error;
    }
    ~Lectura()
    {
        // The handle is dropped first so that no copy of the connection is still alive when Cerrar
        // releases the name.
        bd = QSqlDatabase();
        BasesMigracion::Cerrar(ConexionLectura);
    }
    QSqlDatabase bd;
};

} // namespace

EscenarioMigracion::EscenarioMigracion()
{
    // True only if the folder exists, the copy succeeded and the owner can read and write the
    // copy; QFile::copy refuses an existing target, so this works on a fresh folder only.
    listo = carpeta.isValid() && QFile::copy(InstalacionPrueba::plantilla(), nueva())
        && QFile::setPermissions(nueva(), QFile::ReadOwner | QFile::WriteOwner);
}

Migracion::Resultado EscenarioMigracion::migrar(const QString &version)
{
    // Log lines of an earlier run are discarded.
    lineas.clear();
    Migracion::Resultado resultado;
    {
        QString error;
        QSqlDatabase origen = BasesMigracion::Abrir(ConexionOrigen, vieja(), true, &error);
        QSqlDatabase destino = BasesMigracion::Abrir(ConexionDestino, nueva(), false, &error);
        // If either file failed to open, nothing is imported and the result carries only the error
        // text.
        if (origen.isOpen() && destino.isOpen())
            resultado = Migracion::ImportarDatos(
                origen, destino, version, [this](const QString &linea) { lineas.append(linea); });
        else
            resultado.error = error;
    }
    BasesMigracion::Cerrar(ConexionOrigen);
    BasesMigracion::Cerrar(ConexionDestino);
    return resultado;
}

QStringList EscenarioMigracion::volcar(const QString &tabla, const QString &orden) const
{
    QStringList citadas;
    {
        Lectura lectura(nueva());
        // An unknown table gives an empty record, hence "select  from …", which fails in `lista`
        // with a warning and an empty list.
        const QSqlRecord columnas = lectura.bd.record(tabla);
        for (int i = 0; i < columnas.count(); ++i)
            citadas.append(QStringLiteral("quote(%1)").arg(columnas.fieldName(i)));
    }
    // For columns A and B this runs "select quote(A) || '|' || quote(B) from T order by …";
    // quote(NULL) yields the text NULL, so a null value does not turn the whole row to null.
    return lista(QStringLiteral("select %1 from %2 order by %3")
                     .arg(citadas.join(QStringLiteral(" || '|' || ")), tabla, orden));
}

QStringList EscenarioMigracion::lista(const QString &sql) const
{
    Lectura lectura(nueva());
    QSqlQuery consulta(lectura.bd);
    QStringList filas;
    // A failed query and a query with no rows both give an empty list; only the warning tells them
    // apart.
    if (!consulta.exec(sql)) {
        qWarning() << sql << consulta.lastError().text();
        return filas;
    }
    while (consulta.next())
        filas.append(consulta.value(0).toString());
    return filas;
}

QVariant EscenarioMigracion::valor(const QString &sql) const
{
    Lectura lectura(nueva());
    QSqlQuery consulta(lectura.bd);
    // Failure and no row both give an invalid QVariant, just as a first value that is NULL does.
    if (!consulta.exec(sql) || !consulta.next()) {
        qWarning() << sql << consulta.lastError().text();
        return QVariant();
    }
    return consulta.value(0);
}

bool EscenarioMigracion::ejecutar(const QString &sql) const
{
    Lectura lectura(nueva());
    QSqlQuery consulta(lectura.bd);
    if (consulta.exec(sql))
        return true;
    qWarning() << sql << consulta.lastError().text();
    return false;
}
