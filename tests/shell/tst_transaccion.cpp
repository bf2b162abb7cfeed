// Multi-row changes: all or nothing, and a nested change is decided by the outer one.

#include "DiscoLleno.h"
#include "ErroresBD.h"
#include "InstalacionPrueba.h"
#include "OtraConexion.h"
#include "TransaccionBD.h"
#include "deUXA.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

namespace {
const QString ContarFilas
    = QStringLiteral("select count(*) from SEL_TB_PARAMETROS where SPRM_NOMBRE = 'PRUEBA'");

int filas()
{
    QSqlQuery q(InstalacionPrueba::bd());
    q.exec(ContarFilas);
    q.next();
    return q.value(0).toInt();
}

bool insertar()
{
    return InstalacionPrueba::ejecutar(QStringLiteral(
        "insert into SEL_TB_PARAMETROS (SPRM_NOMBRE, SPRM_VALOR) values ('PRUEBA', 'x')"));
}

// Writes far more than the engine keeps in memory for the row, so it must reach the file.
bool agrandar()
{
    QSqlQuery q(InstalacionPrueba::bd());
    q.prepare(
        QStringLiteral("update SEL_TB_PARAMETROS set SPRM_VALOR = ? where SPRM_NOMBRE = 'PRUEBA'"));
    q.addBindValue(QString(400000, QLatin1Char('X')));
    return q.exec();
}

// Rows of the test as another program sees them in the file.
int filasEnElArchivo(const QString &ruta)
{
    const QVariant filas = OtraConexion(ruta).valor(ContarFilas);
    return filas.isValid() ? filas.toInt() : -1;
}

// One change, saved: a row, and a second one in a nested level when asked.
bool cambiar(bool anidada)
{
    TransaccionBD externa;
    if (!externa.iniciada() || !insertar())
        return false;
    if (anidada) {
        TransaccionBD interna;
        if (!interna.iniciada() || !insertar() || !interna.confirmar())
            return false;
    }
    return externa.confirmar();
}
} // namespace

class tst_transaccion : public QObject
{
    Q_OBJECT

private slots:
    void anidadas_data();
    void anidadas();
    void conUnLector_data();
    void conUnLector();
    void causaDelMotor_data();
    void causaDelMotor();
};

void tst_transaccion::anidadas_data()
{
    QTest::addColumn<bool>("confirmaInterna");
    QTest::addColumn<bool>("confirmaExterna");
    QTest::addColumn<int>("quedan");
    QTest::newRow("ambas confirman") << true << true << 2;
    QTest::newRow("la externa no confirma") << true << false << 0;
    QTest::newRow("la interna se deshace") << false << true << 1;
    QTest::newRow("ninguna confirma") << false << false << 0;
}

void tst_transaccion::anidadas()
{
    QFETCH(bool, confirmaInterna);
    QFETCH(bool, confirmaExterna);
    QFETCH(int, quedan);
    InstalacionPrueba inst;
    QVERIFY(inst.conectar());
    {
        TransaccionBD externa;
        QVERIFY(externa.iniciada());
        QVERIFY(insertar());
        {
            TransaccionBD interna;
            QVERIFY(interna.iniciada());
            QVERIFY(insertar());
            if (confirmaInterna)
                QVERIFY(interna.confirmar());
        }
        if (confirmaExterna)
            QVERIFY(externa.confirmar());
    }
    QCOMPARE(filas(), quedan);
    // The next change starts afresh.
    {
        TransaccionBD otra;
        QVERIFY(insertar());
        QVERIFY(otra.confirmar());
    }
    QCOMPARE(filas(), quedan + 1);
}

void tst_transaccion::conUnLector_data()
{
    QTest::addColumn<bool>("confirma");
    QTest::addColumn<bool>("anidada");
    QTest::newRow("la confirmación encuentra un lector") << true << false;
    QTest::newRow("deshacer encuentra un lector") << false << false;
    QTest::newRow("niveles anidados tras una confirmación fallida") << true << true;
    QTest::newRow("niveles anidados deshechos ante un lector") << false << true;
}

// A change that could not be saved is undone whole and said so; the changes after it are
// really saved in the file, not kept in a transaction that nobody ends.
void tst_transaccion::conUnLector()
{
    QFETCH(bool, confirma);
    QFETCH(bool, anidada);
    InstalacionPrueba inst;
    QVERIFY(inst.conectar());
    // The program waits a little for the file, not the seconds a clerk would.
    QVERIFY(inst.ejecutar(QStringLiteral("PRAGMA busy_timeout = 50")));
    {
        // Another program reads the file while the change is confirmed or undone.
        OtraConexion lector(inst.rutaBD());
        QVERIFY(lector.leer());
        TransaccionBD externa;
        QVERIFY(externa.iniciada());
        QVERIFY(insertar());
        if (anidada) {
            TransaccionBD interna;
            QVERIFY(insertar());
            QVERIFY(interna.confirmar());
        }
        if (confirma) {
            QVERIFY(!externa.confirmar());
            QVERIFY2(externa.mensaje().contains(QStringLiteral("No se guardó ningún cambio")),
                qPrintable(externa.mensaje()));
        }
    }
    QCOMPARE(filasEnElArchivo(inst.rutaBD()), 0);

    QVERIFY(cambiar(anidada));
    const int guardadas = anidada ? 2 : 1;
    QCOMPARE(filasEnElArchivo(inst.rutaBD()), guardadas);
    // Closing the program keeps it too.
    QVERIFY(cambiar(anidada));
    deUXA::cerrar();
    QCOMPARE(filasEnElArchivo(inst.rutaBD()), 2 * guardadas);
}

enum class Fallo {
    LectorAlConfirmar,
    DiscoLlenoAlConfirmar,
    DiscoLlenoEnNivel,
    NivelConfirmado,
    NivelTrasElFallo
};
Q_DECLARE_METATYPE(Fallo)

void tst_transaccion::causaDelMotor_data()
{
    const QString enUso = QStringLiteral("La base de datos está siendo usada por otro programa. "
                                         "Espere a que termine e intente nuevamente.");
    const QString disco = QStringLiteral(
        "No se pudo leer o escribir el archivo de la base de datos en el disco. Verifique que "
        "el disco tenga espacio libre y funcione, e intente nuevamente.");
    QTest::addColumn<Fallo>("fallo");
    QTest::addColumn<int>("codigo"); // the engine's primary code
    QTest::addColumn<QString>("texto");
    QTest::newRow("otro programa lee el archivo al confirmar")
        << Fallo::LectorAlConfirmar << 5 << enUso;
    QTest::newRow("el disco se llena al confirmar") << Fallo::DiscoLlenoAlConfirmar << 10 << disco;
    // The engine ends the whole transaction on its own: the savepoint is gone.
    QTest::newRow("el disco se llena en un nivel anidado, que se deshace")
        << Fallo::DiscoLlenoEnNivel << 10 << disco;
    QTest::newRow("el disco se llena en un nivel anidado, que se confirma igual")
        << Fallo::NivelConfirmado << 10 << disco;
    // A savepoint outside a transaction would begin one of its own, saved on its release.
    QTest::newRow("un nivel anidado comienza tras llenarse el disco")
        << Fallo::NivelTrasElFallo << 10 << disco;
}

// Whatever step of the change fails, the clerk reads the engine's number and the Spanish
// explanation, as for any statement; and nothing of the change reaches the file.
void tst_transaccion::causaDelMotor()
{
    QFETCH(Fallo, fallo);
    QFETCH(int, codigo);
    QFETCH(QString, texto);
    InstalacionPrueba inst;
    QVERIFY(inst.conectar());
    QVERIFY(inst.ejecutar(QStringLiteral("PRAGMA busy_timeout = 50")));
    // Few pages in memory: a big row is written to the file while the statement runs.
    QVERIFY(inst.ejecutar(QStringLiteral("PRAGMA cache_size = 5")));
    const qint64 tamano = QFileInfo(inst.rutaBD()).size();
    QString mensaje;
    QSqlError error;
    {
        OtraConexion lector(inst.rutaBD());
        TransaccionBD externa;
        QVERIFY(externa.iniciada());
        QVERIFY(insertar());
        if (fallo == Fallo::LectorAlConfirmar) {
            QVERIFY(lector.leer());
        } else if (fallo == Fallo::DiscoLlenoAlConfirmar) {
            QVERIFY(inst.ejecutar(QStringLiteral("PRAGMA cache_size = 2000")));
            QVERIFY(agrandar());
        } else if (fallo == Fallo::NivelTrasElFallo) {
            {
                DiscoLleno lleno(tamano);
                QVERIFY(lleno.listo());
                QVERIFY(!agrandar());
            }
            TransaccionBD interna;
            QVERIFY(!interna.iniciada());
            QCOMPARE(interna.ultimoError().nativeErrorCode().toInt() & 0xff, codigo);
            QVERIFY(!interna.confirmar());
        } else {
            TransaccionBD interna;
            QVERIFY(interna.iniciada());
            DiscoLleno lleno(tamano);
            QVERIFY(lleno.listo());
            QVERIFY(!agrandar());
            if (fallo == Fallo::NivelConfirmado) {
                QVERIFY(!interna.confirmar());
                QCOMPARE(interna.ultimoError().nativeErrorCode().toInt() & 0xff, codigo);
            }
        }
        {
            DiscoLleno lleno(tamano);
            QVERIFY(lleno.listo());
            QVERIFY(!externa.confirmar());
        }
        mensaje = externa.mensaje();
        error = externa.ultimoError();
    }
    const QString numero = error.nativeErrorCode();
    QCOMPARE(numero.toInt() & 0xff, codigo);
    QCOMPARE(
        mensaje, QStringLiteral("No se guardó ningún cambio.\nError %1: %2").arg(numero, texto));
    QCOMPARE(ErroresBD::Mensaje(error), QStringLiteral("Error %1: %2").arg(numero, texto));
    QCOMPARE(filasEnElArchivo(inst.rutaBD()), 0);
    // The connection is free for the next change.
    QVERIFY(cambiar(true));
    QCOMPARE(filasEnElArchivo(inst.rutaBD()), 2);
}

QTEST_MAIN(tst_transaccion)
#include "tst_transaccion.moc"
