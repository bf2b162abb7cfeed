#include "ErroresBD.h"

#include "ManijaSQLite.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QHash>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QThread>
#include <QTimer>

#include <sqlite3.h>

namespace ErroresBD {

namespace {

// What the user knows a key column by. A key of several columns, or one not named here, is
// told by its table and columns.
const QHash<QString, QString> &NombresDeClaves()
{
    static const QHash<QString, QString> nombres {
        { QStringLiteral("SUXA_NRO"), QStringLiteral("Nº de Registro Notarial") },
        { QStringLiteral("SEDJ_NRO"), QStringLiteral("número de declaración jurada") },
        { QStringLiteral("SCRT_NRO"), QStringLiteral("número de certificado") },
        { QStringLiteral("SSUB_ID"), QStringLiteral("código de subconcepto") },
    };
    return nombres;
}

// What follows the colon of the engine's "... constraint failed: DETAIL".
QString Detalle(const QString &textoMotor)
{
    const qsizetype dosPuntos = textoMotor.indexOf(QLatin1Char(':'));
    return dosPuntos < 0 ? QString() : textoMotor.mid(dosPuntos + 1).trimmed();
}

// The columns of "UNIQUE constraint failed: TABLE.COLUMN, TABLE.COLUMN".
QStringList ColumnasRepetidas(const QString &texto)
{
    QStringList columnas;
    for (const QString &parte : Detalle(texto).split(QLatin1Char(','))) {
        const QString columna = parte.trimmed();
        if (!columna.isEmpty())
            columnas << columna;
    }
    return columnas;
}

QString ClaveRepetida(const QString &textoMotor)
{
    const QStringList columnas = ColumnasRepetidas(textoMotor);
    if (columnas.size() == 1) {
        const QString columna = columnas.first().section(QLatin1Char('.'), -1);
        const QString nombre = NombresDeClaves().value(columna);
        if (!nombre.isEmpty())
            return QStringLiteral("Ya existe un registro con ese %1.").arg(nombre);
    }
    if (columnas.isEmpty())
        return QStringLiteral("Ya existe un registro con esos datos.");
    return QStringLiteral("Ya existe un registro con esos datos (%1).")
        .arg(columnas.join(QStringLiteral(", ")));
}

// "TABLE.COLUMN" as the user reads it.
QString ColumnaDeTabla(const QString &tablaYColumna)
{
    const qsizetype punto = tablaYColumna.lastIndexOf(QLatin1Char('.'));
    if (punto < 0)
        return QStringLiteral("la columna %1").arg(tablaYColumna);
    return QStringLiteral("la columna %1 de la tabla %2")
        .arg(tablaYColumna.mid(punto + 1), tablaYColumna.left(punto));
}

// "NOT NULL constraint failed: TABLE.COLUMN".
QString DatoFaltante(const QString &textoMotor)
{
    const QString columna = Detalle(textoMotor);
    if (columna.isEmpty())
        return QStringLiteral("Falta un dato obligatorio.");
    return QStringLiteral("Falta un dato obligatorio: %1 está vacía.").arg(ColumnaDeTabla(columna));
}

// "CHECK constraint failed: NAME", the constraint's name or its condition.
QString CondicionNoCumplida(const QString &textoMotor)
{
    const QString condicion = Detalle(textoMotor);
    if (condicion.isEmpty())
        return QStringLiteral("Un valor no cumple una condición de la base de datos.");
    return QStringLiteral("Un valor no cumple una condición de la base de datos: %1.")
        .arg(condicion);
}

// "cannot store TYPE value in TYPE column TABLE.COLUMN", from a table of strict types.
QString TipoNoAdmitido(const QString &textoMotor)
{
    static const QRegularExpression forma(
        QStringLiteral("^cannot store (\\S+) value in (\\S+) column (\\S+)$"));
    const QRegularExpressionMatch partes = forma.match(textoMotor);
    if (!partes.hasMatch())
        return QStringLiteral("Un valor no es del tipo que admite su columna.");
    return QStringLiteral("Un valor de tipo %1 no se puede guardar en %2, que es de tipo %3.")
        .arg(partes.captured(1), ColumnaDeTabla(partes.captured(3)), partes.captured(2));
}

// SQLite's primary result codes (the low byte of an extended one) that have a Spanish text.
enum CodigoSQLite : int {
    Ocupada = SQLITE_BUSY,
    Bloqueada = SQLITE_LOCKED,
    SoloLectura = SQLITE_READONLY,
    NoSeAbre = SQLITE_CANTOPEN,
    Danada = SQLITE_CORRUPT,
    Llena = SQLITE_FULL,
    Restriccion = SQLITE_CONSTRAINT,
    NoEsBase = SQLITE_NOTADB,
    Disco = SQLITE_IOERR,
    DemasiadoGrande = SQLITE_TOOBIG,
    TipoDistinto = SQLITE_MISMATCH,
};

QString TextoDelMotor(const QSqlError &error)
{
    const QString texto = error.databaseText();
    return texto.isEmpty() ? error.driverText() : texto;
}

QString TextoEnEspanol(const QSqlError &error)
{
    bool esNumero = false;
    const int codigo = error.nativeErrorCode().toInt(&esNumero);
    if (!esNumero)
        return {};
    const QString motor = TextoDelMotor(error);
    switch (codigo & 0xff) {
    case Ocupada:
    case Bloqueada:
        return QStringLiteral("La base de datos está siendo usada por otro programa. Espere a "
                              "que termine e intente nuevamente.");
    case SoloLectura:
        return QStringLiteral("La base de datos es de sólo lectura: no se pueden guardar los "
                              "cambios. Verifique los permisos del archivo y de su carpeta.");
    case NoSeAbre:
        return QStringLiteral("No se pudo abrir el archivo de la base de datos. Verifique que "
                              "exista y que tenga permiso para leerlo y escribirlo, a él y a su "
                              "carpeta.");
    case Danada:
    case NoEsBase:
        return QStringLiteral("El archivo de la base de datos está dañado. Recupere una copia "
                              "de seguridad.");
    case Disco:
        return QStringLiteral("No se pudo leer o escribir el archivo de la base de datos en el "
                              "disco. Verifique que el disco tenga espacio libre y funcione, e "
                              "intente nuevamente.");
    case Llena:
        return QStringLiteral("El disco está lleno: no se pudieron guardar los cambios. Libere "
                              "espacio e intente nuevamente.");
    case Restriccion:
        // Only the engine's own refusals: a message raised by a trigger is already the
        // database's wording.
        if (codigo == SQLITE_CONSTRAINT_UNIQUE || codigo == SQLITE_CONSTRAINT_PRIMARYKEY
            || motor.startsWith(QLatin1String("UNIQUE constraint failed")))
            return ClaveRepetida(motor);
        // The engine does not say which way the link broke: a row whose parent is missing,
        // or a parent that other rows still use.
        if (codigo == SQLITE_CONSTRAINT_FOREIGNKEY
            || motor.startsWith(QLatin1String("FOREIGN KEY constraint failed")))
            return QStringLiteral("El registro está vinculado con otros datos: no se puede "
                                  "guardar si falta el registro del que depende, ni borrar o "
                                  "cambiar mientras otros registros lo usen.");
        if (codigo == SQLITE_CONSTRAINT_NOTNULL
            || motor.startsWith(QLatin1String("NOT NULL constraint failed")))
            return DatoFaltante(motor);
        if (codigo == SQLITE_CONSTRAINT_CHECK
            || motor.startsWith(QLatin1String("CHECK constraint failed")))
            return CondicionNoCumplida(motor);
        if (codigo == SQLITE_CONSTRAINT_DATATYPE
            || motor.startsWith(QLatin1String("cannot store ")))
            return TipoNoAdmitido(motor);
        return {};
    case DemasiadoGrande:
        return QStringLiteral("Un valor es demasiado grande para guardarlo en la base de datos.");
    case TipoDistinto:
        // The one column whose type the engine enforces: a row's whole-number key.
        return QStringLiteral("La clave del registro debe ser un número entero: la base de "
                              "datos no admite otro valor en ella.");
    default:
        return {};
    }
}

// The wait runs inside the statement, so the cursor is put back once the program gets
// back to its event loop.
void CursorOcupado()
{
    static bool puesto = false;
    auto *aplicacion = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (puesto || !aplicacion || QThread::currentThread() != aplicacion->thread())
        return;
    puesto = true;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QTimer::singleShot(0, aplicacion, [] {
        QGuiApplication::restoreOverrideCursor();
        puesto = false;
    });
}

constexpr int PausaMs = 50;

// SQLite's busy handler: `espera` carries the milliseconds to wait in all.
int Esperar(void *espera, int intentos)
{
    const auto milisegundos = static_cast<int>(reinterpret_cast<quintptr>(espera));
    if (intentos * PausaMs >= milisegundos)
        return 0;
    if (intentos == 0)
        CursorOcupado();
    sqlite3_sleep(PausaMs);
    return 1;
}

} // namespace

QString Numero(const QSqlError &error)
{
    const QString codigo = error.nativeErrorCode();
    return codigo.isEmpty() ? QString::number(static_cast<int>(error.type())) : codigo;
}

QString Texto(const QSqlError &error)
{
    const QString espanol = TextoEnEspanol(error);
    return espanol.isEmpty() ? TextoDelMotor(error) : espanol;
}

QString Mensaje(const QSqlError &error)
{
    return QStringLiteral("Error ") + NumeroYTexto(error);
}

QString NumeroYTexto(const QSqlError &error)
{
    return Numero(error) + QStringLiteral(": ") + Texto(error);
}

QSqlError UltimoError(sqlite3 *conexion)
{
    if (!conexion)
        return {};
    return QSqlError(QString(), QString::fromUtf8(sqlite3_errmsg(conexion)),
        QSqlError::StatementError, QString::number(sqlite3_extended_errcode(conexion)));
}

void EsperarSiOcupada(const QSqlDatabase &bd, int milisegundos)
{
    sqlite3 *conexion = ManijaSQLite(bd);
    if (!conexion)
        return;
    sqlite3_busy_handler(
        conexion, Esperar, reinterpret_cast<void *>(quintptr(qMax(0, milisegundos))));
}

} // namespace ErroresBD
