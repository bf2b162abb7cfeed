// Multi-row changes: all or nothing, and a nested change is decided by the outer one.

#include "InstalacionPrueba.h"
#include "OtraConexion.h"
#include "TransaccionBD.h"
#include "deUXA.h"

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

QTEST_MAIN(tst_transaccion)
#include "tst_transaccion.moc"
