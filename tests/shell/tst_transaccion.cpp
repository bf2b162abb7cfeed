// Multi-row changes: all or nothing, and a nested change is decided by the outer one.

#include "InstalacionPrueba.h"
#include "TransaccionBD.h"

#include <QSqlQuery>
#include <QTest>

namespace {
int filas()
{
    QSqlQuery q(InstalacionPrueba::bd());
    q.exec(QStringLiteral("select count(*) from SEL_TB_PARAMETROS where SPRM_NOMBRE = 'PRUEBA'"));
    q.next();
    return q.value(0).toInt();
}

bool insertar()
{
    return InstalacionPrueba::ejecutar(
        QStringLiteral("insert into SEL_TB_PARAMETROS (SPRM_NOMBRE, SPRM_VALOR) values ('PRUEBA', 'x')"));
}
} // namespace

class tst_transaccion : public QObject
{
    Q_OBJECT

private slots:
    void anidadas_data();
    void anidadas();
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

QTEST_MAIN(tst_transaccion)
#include "tst_transaccion.moc"
