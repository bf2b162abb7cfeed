// Start-up: the configuration file, the connection, the settings and the law in force.

#include "Arranque.h"
#include "DialogosGuionados.h"
#include "InstalacionPrueba.h"
#include "deUXA.h"
#include "modGlobales.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

using namespace modGlobales;

class tst_arranque : public QObject
{
    Q_OBJECT

private slots:
    void primeraLineaTalComoSeLee();
    void sinConexionNoHayVentana_data();
    void sinConexionNoHayVentana();
    void parametros_data();
    void parametros();
    void leyVigente_data();
    void leyVigente();
    void valorModuloConservaElAnterior();
};

void tst_arranque::primeraLineaTalComoSeLee()
{
    InstalacionPrueba inst;
    QVERIFY(inst.valida());
    DialogosGuionados dialogos;

    // Only the first line counts, without its line end.
    inst.escribirConfiguracion(inst.rutaBD().toUtf8() + "\r\n/otra/ruta.mdb\r\n");
    QVERIFY(inst.conectar());
    QCOMPARE(gRutaBD, inst.rutaBD());
    QVERIFY(deUXA::estaAbierta());
    QVERIFY(dialogos.mensajes.isEmpty());
    deUXA::cerrar();

    // Trailing blanks are part of the path: that file does not exist, and is not created.
    inst.escribirConfiguracion(inst.rutaBD().toUtf8() + "  \n");
    QVERIFY(!inst.conectar());
    QCOMPARE(gRutaBD, inst.rutaBD() + QStringLiteral("  "));
    QVERIFY(!QFile::exists(gRutaBD));
    QCOMPARE(dialogos.ultimo().titulo, TituloErrorAcceso);
}

void tst_arranque::sinConexionNoHayVentana_data()
{
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("textoEsperado");
    QTest::newRow("sin archivo de configuración") << "sin cfg" << "tavon_uxa.cfg";
    QTest::newRow("primera línea vacía") << "vacio" << "no indica la ruta";
    QTest::newRow("ruta a ningún archivo") << "inexistente" << "No se encuentra el archivo";
    QTest::newRow("archivo que no es una base") << "texto" << "no es una base de datos del sistema";
    QTest::newRow("base de otro programa") << "otra base" << "no es una base de datos del sistema";
}

void tst_arranque::sinConexionNoHayVentana()
{
    QFETCH(QString, caso);
    QFETCH(QString, textoEsperado);
    InstalacionPrueba inst;
    QVERIFY(inst.valida());
    DialogosGuionados dialogos;
    const QString otro = inst.archivo(QStringLiteral("otro.mdb"));

    if (caso == "sin cfg") {
        QVERIFY(QFile::remove(inst.archivo(ArchivoConfiguracion)));
    } else if (caso == "vacio") {
        inst.escribirConfiguracion("\r\n" + inst.rutaBD().toUtf8());
    } else if (caso == "inexistente") {
        inst.escribirConfiguracion(otro.toUtf8());
    } else if (caso == "texto") {
        QFile archivo(otro);
        QVERIFY(archivo.open(QIODevice::WriteOnly));
        archivo.write("esto no es una base de datos\n");
        archivo.close();
        inst.escribirConfiguracion(otro.toUtf8());
    } else if (caso == "otra base") {
        {
            QSqlDatabase bd = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("otra"));
            bd.setDatabaseName(otro);
            QVERIFY(bd.open());
            QSqlQuery(bd).exec(QStringLiteral("create table T (A integer)"));
            bd.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("otra"));
        inst.escribirConfiguracion(otro.toUtf8());
    }

    QVERIFY(!inst.conectar());
    QVERIFY(!deUXA::estaAbierta());
    QCOMPARE(dialogos.mensajes.size(), 1);
    QCOMPARE(dialogos.ultimo().titulo, TituloErrorAcceso);
    QVERIFY2(dialogos.ultimo().texto.contains(textoEsperado), qPrintable(dialogos.ultimo().texto));
    if (caso == "inexistente")
        QVERIFY(!QFile::exists(otro));
}

void tst_arranque::parametros_data()
{
    QTest::addColumn<QStringList>("filas"); // name=value, in table order
    QTest::addColumn<int>("minimo");
    QTest::addColumn<int>("fijo");
    QTest::addColumn<int>("mensajes");
    QTest::newRow("tabla vacía") << QStringList{} << 0 << 0 << 0;
    QTest::newRow("ambos modos") << QStringList{"PRSE_MODO_IMPORTE_MINIMO=1", "PRSE_MODO_IMPORTE_FIJO=3"}
                                 << 1 << 3 << 0;
    QTest::newRow("repetido: gana el último")
        << QStringList{"PRSE_MODO_IMPORTE_MINIMO=5", "PRSE_MODO_IMPORTE_MINIMO=7"} << 7 << 0 << 0;
    QTest::newRow("otra caja se ignora") << QStringList{"prse_modo_importe_minimo=4"} << 0 << 0 << 0;
    QTest::newRow("no es un número") << QStringList{"PRSE_MODO_IMPORTE_FIJO=abc"} << 0 << 0 << 1;
    QTest::newRow("nulo") << QStringList{"PRSE_MODO_IMPORTE_MINIMO"} << 0 << 0 << 1;
}

void tst_arranque::parametros()
{
    QFETCH(QStringList, filas);
    QFETCH(int, minimo);
    QFETCH(int, fijo);
    QFETCH(int, mensajes);
    InstalacionPrueba inst;
    DialogosGuionados dialogos;
    QVERIFY(inst.conectar());
    QVERIFY(inst.ejecutar(QStringLiteral("delete from SEL_TB_PARAMETROS")));
    for (const QString &fila : filas) {
        const QStringList partes = fila.split('=');
        QVERIFY(inst.ejecutar(
            QStringLiteral("insert into SEL_TB_PARAMETROS (SPRM_NOMBRE, SPRM_VALOR) values (?, ?)"),
            {partes[0], partes.size() > 1 ? QVariant(partes[1]) : QVariant()}));
    }
    gModoImporteMinimo = 99;
    gModoImporteFijo = 99;

    CargarParametros();

    QCOMPARE(gModoImporteMinimo, minimo);
    QCOMPARE(gModoImporteFijo, fijo);
    QCOMPARE(dialogos.mensajes.size(), mensajes);
    // The built-in constants are there whatever the table holds.
    QCOMPARE(gBancoDescripcion, QStringLiteral("DEL TALENA S.A."));
    QCOMPARE(gBancoId, 83);
    QCOMPARE(gBancoCuenta, 90000440);
    QCOMPARE(gCodigoEnte, 31057);
    QCOMPARE(gUsoSistema, 2);
}

void tst_arranque::leyVigente_data()
{
    QTest::addColumn<int>("leyesSinFin");
    QTest::addColumn<bool>("avisa");
    QTest::newRow("ninguna") << 0 << true;
    QTest::newRow("una") << 1 << false;
    QTest::newRow("varias") << 2 << false;
}

void tst_arranque::leyVigente()
{
    QFETCH(int, leyesSinFin);
    QFETCH(bool, avisa);
    InstalacionPrueba inst;
    DialogosGuionados dialogos;
    QVERIFY(inst.conectar());
    QVERIFY(inst.ejecutar(QStringLiteral("update GLB_TB_LEYES set GLEY_VIGENCIA_HASTA = '2000-01-01'")));
    for (int i = 0; i < leyesSinFin; ++i)
        QVERIFY(inst.ejecutar(QStringLiteral("insert into GLB_TB_LEYES (GLEY_NRO, GLEY_VIGENCIA_DESDE) "
                                             "values (?, '2030-01-01')"),
                              {9000 + i}));

    CargarLeyVigente(QStringLiteral("Título de la ventana"));

    QCOMPARE(dialogos.mensajes.size(), avisa ? 1 : 0);
    if (avisa) {
        QCOMPARE(dialogos.ultimo().texto, QStringLiteral("No se encuentra la ley vigente"));
        QCOMPARE(dialogos.ultimo().titulo, QStringLiteral("Título de la ventana"));
    }
}

void tst_arranque::valorModuloConservaElAnterior()
{
    InstalacionPrueba inst;
    DialogosGuionados dialogos;
    QVERIFY(inst.conectar());
    QVERIFY(inst.ejecutar(QStringLiteral("insert into GLB_TB_LEYES (GLEY_NRO, GLEY_VIGENCIA_DESDE, "
                                         "GLEY_VIGENCIA_HASTA) values (9001, '1990-01-01', '1995-01-01')")));
    QVERIFY(inst.ejecutar(QStringLiteral("insert into GLB_TB_VALORES_MODULO (GVMO_LEY_NRO, GVMO_CONCEPTO, "
                                         "GVMO_VALOR_MODULO) values (9001, 'SELLOS', 2.75)")));
    QVERIFY(inst.ejecutar(QStringLiteral("insert into GLB_TB_VALORES_MODULO (GVMO_LEY_NRO, GVMO_CONCEPTO, "
                                         "GVMO_VALOR_MODULO) values (9002, 'OTRO', 8)")));

    modComunes::CargarValorModulo(9001);
    QCOMPARE(gValorModulo, 2.75);
    // A law without a stamp-tax module value leaves the last one found.
    modComunes::CargarValorModulo(9002);
    QCOMPARE(gValorModulo, 2.75);
    QVERIFY(dialogos.mensajes.isEmpty());
}

QTEST_MAIN(tst_arranque)
#include "tst_arranque.moc"
