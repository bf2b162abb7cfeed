// Text compared as an office reads it: accented capitals and "ñ" fold like any letter.

#include "InstalacionPrueba.h"

#include <QSqlQuery>
#include <QTest>

class tst_funcionesTexto : public QObject
{
    Q_OBJECT

private slots:
    void parecido_data();
    void parecido();
    void mayusculas();
};

void tst_funcionesTexto::parecido_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("patron");
    QTest::addColumn<QVariant>("resultado");
    // The pattern is lowercase and accented, so a match shows that LIKE folds accented capitals as
    // well as plain letters.
    QTest::newRow("acentos sin distinguir caja") << "CESIÓN DE DERECHOS" << "%cesión%" << QVariant(1);
    QTest::newRow("eñe") << "COMPAÑÍA" << "compañía" << QVariant(1);
    // Unaccented O and Ó do not fold into each other, so this pattern does not match.
    QTest::newRow("otra letra") << "CESION" << "%cesión%" << QVariant(0);
    QTest::newRow("un carácter") << "ART 16" << "ART 1_" << QVariant(1);
    QTest::newRow("comodín al medio") << "LEY 4183 - ART 16º - INC a)" << "LEY 4183%INC A)" << QVariant(1);
    QTest::newRow("comodín sin resto") << "ABC" << "A%D" << QVariant(0);
    QTest::newRow("vacío con comodín") << "" << "%" << QVariant(1);
    QTest::newRow("vacío") << "" << "_" << QVariant(0);
    // A null text gives a null result, not 0.
    QTest::newRow("nulo") << QString() << "%" << QVariant();
    // The text holds no "b", so the thirty wildcard groups can never match and the result must be
    // 0.
    QTest::newRow("muchos comodines no demoran")
        << QString(200, QLatin1Char('a')) << QString("%a").repeated(30) + "b" << QVariant(0);
}

void tst_funcionesTexto::parecido()
{
    QFETCH(QString, texto);
    QFETCH(QString, patron);
    QFETCH(QVariant, resultado);
    InstalacionPrueba inst;
    QVERIFY(inst.conectar());
    QSqlQuery q(InstalacionPrueba::bd());
    QVERIFY(q.prepare(QStringLiteral("select ? like ?")));
    // A null QString is bound as a null QVariant so that the engine receives NULL rather than an
    // empty string.
    q.addBindValue(texto.isNull() ? QVariant() : QVariant(texto));
    q.addBindValue(patron);
    QVERIFY(q.exec() && q.next());
    // Nullness is compared first; the number is compared only when a result is expected.
    QCOMPARE(q.value(0).isNull(), resultado.isNull());
    if (!resultado.isNull())
        QCOMPARE(q.value(0).toInt(), resultado.toInt());
}

void tst_funcionesTexto::mayusculas()
{
    InstalacionPrueba inst;
    QVERIFY(inst.conectar());
    QSqlQuery q(InstalacionPrueba::bd());
    QVERIFY(q.exec(QStringLiteral("select upper('ñandú de núñez'), lower('CESIÓN'), upper(null)")));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("ÑANDÚ DE NÚÑEZ"));
    QCOMPARE(q.value(1).toString(), QStringLiteral("cesión"));
    QVERIFY(q.value(2).isNull());
}

QTEST_MAIN(tst_funcionesTexto)
#include "tst_funcionesTexto.moc"
