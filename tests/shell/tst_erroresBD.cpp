// Database errors as a clerk reads them: the common causes and every refusal of a row in
// Spanish with the engine's number kept, every other error in the engine's words, and a busy
// file waited for.

#include "ErroresBD.h"
#include "InstalacionPrueba.h"
#include "ManijaSQLite.h"

#include <QCursor>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSemaphore>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QThread>

#include <csignal>
#include <sys/resource.h>

namespace {

// Each value names one cause of error that Provocar forces on a fresh installation;
// causasComunes_data pairs each value with the engine's primary code and the text ErroresBD must
// give for it.
enum class Caso {
    ClaveRepetida,
    ClaveCompuesta,
    SoloLectura,
    NoSeAbre,
    EnUso,
    DiscoLleno,
    FalloDeDisco,
    ArchivoDanado,
    OtroError,
    Disparador,
    DatoFaltante,
    Condicion,
    SinRegistroDelQueDepende,
    RegistroEnUso,
    ClaveNoEntera,
    DemasiadoGrande,
    TipoEstricto
};

// Only the first two columns are bound, so ClaveRepetida can insert {7, 7} and then {7, 8}: only
// the first bound value repeats, so the clash comes from the column it fills.
const QString InsertarAgente = QStringLiteral(
    "insert into SEL_TB_UXA_PADRON (SUXA_NRO, SUXA_NRO_REGNOTARIAL, SUXA_TITULAR_NOMBRE,"
    " SUXA_TITULAR_CUIT, SUXA_DOMICILIO, SUXA_CODPOSTAL, GLOC_ID)"
    " values (?, ?, 'PEREZ JUAN', 20123456786, 'CALLE 1', '5000', 1)");

// Prepares, binds the values in order and executes. A failed prepare returns its own error without
// running anything. Success returns a QSqlError of type NoError whose text is "sin error", so a
// caller can tell success apart by type or by that text.
QSqlError Ejecutar(QSqlDatabase bd, const QString &sql, const QVariantList &valores = {})
{
    QSqlQuery consulta(bd);
    if (!consulta.prepare(sql))
        return consulta.lastError();
    for (const QVariant &valor : valores)
        consulta.addBindValue(valor);
    if (consulta.exec())
        return QSqlError(QStringLiteral("sin error"));
    return consulta.lastError();
}

// A second connection on a file, as another program (or another copy of this one) has it.
class OtraConexion
{
public:
    OtraConexion(const QString &ruta, const QString &opciones = {})
    {
        // The connection name is fixed, so at most one OtraConexion can be live at a time; a
        // failed open is not checked here, and its error stays readable through bd().lastError(),
        // which NoSeAbre relies on.
        QSqlDatabase bd = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), Nombre);
        bd.setConnectOptions(opciones);
        bd.setDatabaseName(ruta);
        bd.open();
    }
    // Removing the named connection when the object goes out of scope ends any lock it still holds
    // before the next test case.
    ~OtraConexion() { QSqlDatabase::removeDatabase(Nombre); }
    QSqlDatabase bd() const { return QSqlDatabase::database(Nombre); }

private:
    static inline const QString Nombre = QStringLiteral("otroPrograma");
};

// Forces the error of each case on a fresh installation.
QSqlError Provocar(Caso caso, InstalacionPrueba &inst)
{
    const QSqlDatabase programa = InstalacionPrueba::bd();
    switch (caso) {
    case Caso::ClaveRepetida:
        Ejecutar(programa, InsertarAgente, { 7, 7 });
        return Ejecutar(programa, InsertarAgente, { 7, 8 });
    // The header row goes in first so that the detail row has the record it depends on; the same
    // detail row is then inserted twice, and the second insert fails on the two-column key named
    // in the expected text.
    case Caso::ClaveCompuesta: {
        const QString nro = QStringLiteral("20123456786060100");
        Ejecutar(programa, "insert into SEL_TB_UXA_CABDJ (SEDJ_NRO) values (?)", { nro });
        const QString detalle
            = QStringLiteral("insert into SEL_TB_UXA_DETDJ (SEDJ_NRO, SEDD_ID) values (?, 1)");
        Ejecutar(programa, detalle, { nro });
        return Ejecutar(programa, detalle, { nro });
    }
    case Caso::SoloLectura: {
        // Opened read-only by the engine, which holds whoever runs the test: a file whose
        // permissions forbid writing is no obstacle to root.
        OtraConexion otra(inst.rutaBD(), QStringLiteral("QSQLITE_OPEN_READONLY"));
        return Ejecutar(otra.bd(), InsertarAgente, { 1, 1 });
    }
    case Caso::NoSeAbre:
        // The engine answers in English that it is "unable to open database file".
        return OtraConexion(inst.archivo(QStringLiteral("no existe/base.mdb"))).bd().lastError();
    // The other connection holds an exclusive lock until its rollback, which runs only after the
    // insert has returned, so the 100 given to EsperarSiOcupada can never be enough and the insert
    // must fail as busy (5). The rollback also frees the file before OtraConexion is destroyed.
    case Caso::EnUso: {
        OtraConexion otra(inst.rutaBD());
        Ejecutar(otra.bd(), QStringLiteral("begin exclusive"));
        ErroresBD::EsperarSiOcupada(programa, 100);
        const QSqlError error = Ejecutar(programa, InsertarAgente, { 1, 1 });
        Ejecutar(otra.bd(), QStringLiteral("rollback"));
        return error;
    }
    // max_page_count is set to the current page count, so the 200000-character value, which needs
    // new pages, is refused with the engine's full-disk code (13).
    case Caso::DiscoLleno: {
        // The file may not grow by a single page: as a full disk leaves it.
        QSqlQuery paginas(programa);
        paginas.exec(QStringLiteral("pragma page_count"));
        paginas.next();
        Ejecutar(
            programa, QStringLiteral("pragma max_page_count = %1").arg(paginas.value(0).toInt()));
        return Ejecutar(programa, QStringLiteral("update SEL_TB_PARAMETROS set SPRM_VALOR = ?"),
            { QString(200000, QLatin1Char('X')) });
    }
    case Caso::FalloDeDisco: {
        // The system refuses to let the file grow ("file too large"): the engine reports it
        // as a failed write to the disk.
        rlimit anterior {};
        // The file-size limit is set to the file's current size. SIGXFSZ is ignored so that the
        // write fails with an error instead of ending the test process. Both the limit and the
        // signal handler are restored before returning, so later cases can write again.
        getrlimit(RLIMIT_FSIZE, &anterior);
        const auto senal = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limite { rlim_t(QFileInfo(inst.rutaBD()).size()), anterior.rlim_max };
        setrlimit(RLIMIT_FSIZE, &limite);
        const QSqlError error
            = Ejecutar(programa, QStringLiteral("update SEL_TB_PARAMETROS set SPRM_VALOR = ?"),
                { QString(200000, QLatin1Char('X')) });
        setrlimit(RLIMIT_FSIZE, &anterior);
        std::signal(SIGXFSZ, senal);
        return error;
    }
    // Eight kilobytes of 'x' carry no database header, so the engine reports the file as not a
    // database (26) on the first query.
    case Caso::ArchivoDanado: {
        const QString ruta = inst.archivo(QStringLiteral("danada.mdb"));
        QFile archivo(ruta);
        archivo.open(QIODevice::WriteOnly);
        archivo.write(QByteArray(8192, 'x'));
        archivo.close();
        OtraConexion otra(ruta);
        return Ejecutar(otra.bd(), QStringLiteral("select * from SEL_TB_UXA_PADRON"));
    }
    case Caso::OtroError:
        return Ejecutar(programa, QStringLiteral("select * from SEL_TB_NO_EXISTE"));
    // raise(abort, ...) in a trigger fails the delete with code 19 and the trigger's own text,
    // which must reach the clerk unchanged.
    case Caso::Disparador:
        Ejecutar(programa, InsertarAgente, { 1, 1 });
        Ejecutar(programa,
            QStringLiteral("create trigger proteger before delete on SEL_TB_UXA_PADRON"
                           " begin select raise(abort, 'El agente tiene declaraciones'); end"));
        return Ejecutar(programa, QStringLiteral("delete from SEL_TB_UXA_PADRON"));
    // SEDJ_NRO is left out of the insert, so the expected text reports that column as empty.
    case Caso::DatoFaltante:
        return Ejecutar(programa,
            QStringLiteral("insert into SEL_TB_UXA_INS_PARTES (SEDD_ID, SPIN_ID) values (1, 1)"));
    case Caso::Condicion:
        // The kinds of guarantee are powers of two.
        return Ejecutar(
            programa, QStringLiteral("insert into GLB_TB_TIPOS_GARANTIA_CUMPL values (3, 'TRES')"));
    // The detail row names a header number that was never inserted, so the engine refuses it
    // because the record it depends on is missing.
    case Caso::SinRegistroDelQueDepende:
        return Ejecutar(programa,
            QStringLiteral("insert into SEL_TB_UXA_DETDJ (SEDJ_NRO, SEDD_ID) values (?, 1)"),
            { QStringLiteral("20123456786060100") });
    // Once a detail row depends on the header, changing the header's key is refused; the same
    // Spanish text as the missing-record case is expected.
    case Caso::RegistroEnUso: {
        const QString nro = QStringLiteral("20123456786060100");
        Ejecutar(programa, "insert into SEL_TB_UXA_CABDJ (SEDJ_NRO) values (?)", { nro });
        Ejecutar(
            programa, "insert into SEL_TB_UXA_DETDJ (SEDJ_NRO, SEDD_ID) values (?, 1)", { nro });
        return Ejecutar(
            programa, "update SEL_TB_UXA_CABDJ set SEDJ_NRO = ? where SEDJ_NRO = ?", { "X", nro });
    }
    // Code 20 is the engine's type-mismatch code; the expected text says the key accepts only
    // whole numbers.
    case Caso::ClaveNoEntera:
        return Ejecutar(
            programa, QStringLiteral("insert into SEL_TB_UXA_PADRON (SUXA_NRO) values ('A12')"));
    // sqlite3_limit returns the previous length limit, which is put back afterwards. With a
    // 1000-byte limit, randomblob(2000) is refused as too big (18).
    case Caso::DemasiadoGrande: {
        sqlite3 *conexion = ManijaSQLite(programa);
        const int anterior = sqlite3_limit(conexion, SQLITE_LIMIT_LENGTH, 1000);
        const QSqlError error = Ejecutar(programa,
            QStringLiteral("insert into SEL_TB_PARAMETROS (SPRM_NOMBRE, SPRM_VALOR) "
                           "values ('PRUEBA', randomblob(2000))"));
        sqlite3_limit(conexion, SQLITE_LIMIT_LENGTH, anterior);
        return error;
    }
    // In a strict table the text 'doce' cannot be stored in an INTEGER column, and the expected
    // text names the column, its table and both types.
    case Caso::TipoEstricto:
        Ejecutar(programa, QStringLiteral("create table SEL_TB_ESTRICTA (N integer) strict"));
        return Ejecutar(programa, QStringLiteral("insert into SEL_TB_ESTRICTA values ('doce')"));
    }
    // Reached only for a value that no case handles; the default QSqlError has type NoError, which
    // causasComunes rejects.
    return {};
}

} // namespace

// QTest::addColumn<Caso> and QFETCH need the enum registered as a metatype.
Q_DECLARE_METATYPE(Caso)

class tst_erroresBD : public QObject
{
    Q_OBJECT

private slots:
    void causasComunes_data();
    void causasComunes();
    void esperaAlArchivoEnUso();
};

void tst_erroresBD::causasComunes_data()
{
    QTest::addColumn<Caso>("caso");
    QTest::addColumn<int>("codigo"); // the engine's primary code
    QTest::addColumn<QString>("texto");
    QTest::newRow("clave repetida, con su nombre")
        << Caso::ClaveRepetida << 19 << "Ya existe un registro con ese Nº de Registro Notarial.";
    QTest::newRow("clave de dos columnas")
        << Caso::ClaveCompuesta << 19
        << "Ya existe un registro con esos datos (SEL_TB_UXA_DETDJ.SEDJ_NRO, "
           "SEL_TB_UXA_DETDJ.SEDD_ID).";
    QTest::newRow("archivo de sólo lectura")
        << Caso::SoloLectura << 8
        << "La base de datos es de sólo lectura: no se pueden guardar los cambios. Verifique "
           "los permisos del archivo y de su carpeta.";
    QTest::newRow("archivo que no se puede abrir")
        << Caso::NoSeAbre << 14
        << "No se pudo abrir el archivo de la base de datos. Verifique que exista y que tenga "
           "permiso para leerlo y escribirlo, a él y a su carpeta.";
    QTest::newRow("archivo en uso por otro programa")
        << Caso::EnUso << 5
        << "La base de datos está siendo usada por otro programa. Espere a que termine e "
           "intente nuevamente.";
    QTest::newRow("disco lleno")
        << Caso::DiscoLleno << 13
        << "El disco está lleno: no se pudieron guardar los cambios. Libere espacio e intente "
           "nuevamente.";
    QTest::newRow("fallo al escribir en el disco")
        << Caso::FalloDeDisco << 10
        << "No se pudo leer o escribir el archivo de la base de datos en el disco. Verifique "
           "que el disco tenga espacio libre y funcione, e intente nuevamente.";
    QTest::newRow("archivo dañado")
        << Caso::ArchivoDanado << 26
        << "El archivo de la base de datos está dañado. Recupere una copia de seguridad.";
    QTest::newRow("otro error: el texto del motor")
        << Caso::OtroError << 1 << "no such table: SEL_TB_NO_EXISTE";
    QTest::newRow("negativa de un disparador: su propio texto")
        << Caso::Disparador << 19 << "El agente tiene declaraciones";
    QTest::newRow("dato obligatorio vacío")
        << Caso::DatoFaltante << 19
        << "Falta un dato obligatorio: la columna SEDJ_NRO de la tabla SEL_TB_UXA_INS_PARTES "
           "está vacía.";
    QTest::newRow("condición de la tabla")
        << Caso::Condicion << 19
        << "Un valor no cumple una condición de la base de datos: GTGC_ID > 0 AND (GTGC_ID & "
           "(GTGC_ID - 1)) = 0.";
    const QString vinculado = QStringLiteral("El registro está vinculado con otros datos: no se "
                                             "puede guardar si falta el registro del que depende, "
                                             "ni borrar o cambiar mientras otros registros lo "
                                             "usen.");
    QTest::newRow("sin el registro del que depende")
        << Caso::SinRegistroDelQueDepende << 19 << vinculado;
    QTest::newRow("registro que otros usan") << Caso::RegistroEnUso << 19 << vinculado;
    QTest::newRow("clave que no es un número entero")
        << Caso::ClaveNoEntera << 20
        << "La clave del registro debe ser un número entero: la base de datos no admite otro "
           "valor en ella.";
    QTest::newRow("valor demasiado grande")
        << Caso::DemasiadoGrande << 18
        << "Un valor es demasiado grande para guardarlo en la base de datos.";
    QTest::newRow("tipo de una tabla estricta")
        << Caso::TipoEstricto << 19
        << "Un valor de tipo TEXT no se puede guardar en la columna N de la tabla "
           "SEL_TB_ESTRICTA, que es de tipo INTEGER.";
}

void tst_erroresBD::causasComunes()
{
    QFETCH(Caso, caso);
    QFETCH(int, codigo);
    QFETCH(QString, texto);
    InstalacionPrueba inst;
    QVERIFY(inst.conectar());

    const QSqlError error = Provocar(caso, inst);
    QVERIFY2(error.type() != QSqlError::NoError, qPrintable(error.text()));
    // Masking with 0xff keeps only the primary code: if the driver reports an extended code such
    // as 2067 for a repeated unique key, 2067 & 0xff gives 19.
    QCOMPARE(error.nativeErrorCode().toInt() & 0xff, codigo);
    QCOMPARE(ErroresBD::Texto(error), texto);
    // The number stays the engine's own.
    QCOMPARE(ErroresBD::Numero(error), error.nativeErrorCode());
    // The message joins the engine's unchanged number with the Spanish text, for example "Error
    // 2067: Ya existe un registro ...".
    QCOMPARE(ErroresBD::Mensaje(error),
        QStringLiteral("Error %1: %2").arg(error.nativeErrorCode(), texto));
}

void tst_erroresBD::esperaAlArchivoEnUso()
{
    InstalacionPrueba inst;
    QVERIFY(inst.conectar());
    // The 5000 given here is far above the 1000 ms the other thread keeps its lock, so the insert
    // is expected to succeed.
    ErroresBD::EsperarSiOcupada(InstalacionPrueba::bd(), 5000);

    // Another program writes for a moment: the program's statement waits for it, with the
    // busy cursor, instead of failing.
    QSemaphore bloqueada;
    const QString ruta = inst.rutaBD();
    // The thread opens its own connection because a connection may be used only from the thread
    // that created it. The inner block destroys bd before removeDatabase, and the semaphore makes
    // the test's insert start only after the exclusive lock has been taken.
    std::unique_ptr<QThread> otroPrograma(QThread::create([&bloqueada, ruta] {
        {
            QSqlDatabase bd = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "hilo");
            bd.setDatabaseName(ruta);
            bd.open();
            QSqlQuery(bd).exec(QStringLiteral("begin exclusive"));
            bloqueada.release();
            QThread::msleep(1000);
            QSqlQuery(bd).exec(QStringLiteral("commit"));
            bd.close();
        }
        QSqlDatabase::removeDatabase("hilo");
    }));
    otroPrograma->start();
    bloqueada.acquire();

    const QSqlError error = Ejecutar(InstalacionPrueba::bd(), InsertarAgente, { 1, 1 });
    QCOMPARE(error.text(), QStringLiteral("sin error"));
    // The wait cursor is still set when the statement returns and is restored only once events are
    // processed, which QTRY_VERIFY does while it polls.
    QVERIFY(QGuiApplication::overrideCursor());
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    otroPrograma->wait();

    // Back in the event loop the cursor is the usual one again.
    QTRY_VERIFY(!QGuiApplication::overrideCursor());
}

QTEST_MAIN(tst_erroresBD)
#include "tst_erroresBD.moc"
