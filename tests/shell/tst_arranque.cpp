// Start-up: the configuration file, the connection, the settings and the law in force.

#include "Arranque.h"
#include "DialogosGuionados.h"
#include "InstalacionPrueba.h"
#include "OtraConexion.h"
#include "deUXA.h"
#include "modGlobales.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QtEndian>

#include <functional>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace modGlobales;

namespace {

bool escribirEn(const QString &ruta, qint64 posicion, const QByteArray &bytes)
{
    QFile archivo(ruta);
    return archivo.open(QIODevice::ReadWrite) && archivo.seek(posicion)
        && archivo.write(bytes) == bytes.size();
}

// What a child process answered: its exit code and the text it wrote back.
struct Respuesta {
    int codigo = -1;
    QString texto;
};

constexpr int SinUsuarioComun = 77;

// Runs trabajo in a child process as an ordinary user, so that file permissions bind it
// even when the tests run as root (who may write any file). The installation folder is
// handed to that user first. The child writes its text back through a pipe.
Respuesta comoUsuarioComun(const QString &carpeta, const std::function<int(QString *)> &trabajo)
{
    constexpr uid_t nadie = 65534;
    const bool root = geteuid() == 0;
    if (root) {
        const QByteArray raiz = QFile::encodeName(carpeta);
        if (chown(raiz.constData(), nadie, nadie) != 0)
            return { SinUsuarioComun, QStringLiteral("chown") };
        for (const QString &nombre :
            QDir(carpeta).entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
            if (chown(QFile::encodeName(carpeta + '/' + nombre).constData(), nadie, nadie) != 0)
                return { SinUsuarioComun, QStringLiteral("chown") };
    }
    int tubo[2];
    if (pipe(tubo) != 0)
        return {};
    const pid_t hijo = fork();
    if (hijo == 0) {
        close(tubo[0]);
        if (root && (setgroups(0, nullptr) != 0 || setgid(nadie) != 0 || setuid(nadie) != 0))
            _exit(SinUsuarioComun);
        if (access(QFile::encodeName(carpeta).constData(), R_OK | X_OK) != 0)
            _exit(SinUsuarioComun);
        QString texto;
        const int codigo = trabajo(&texto);
        const QByteArray bytes = texto.toUtf8();
        if (write(tubo[1], bytes.constData(), size_t(bytes.size())) < 0)
            _exit(SinUsuarioComun);
        _exit(codigo);
    }
    close(tubo[1]);
    QByteArray leido;
    char bloque[4096];
    for (ssize_t n; (n = read(tubo[0], bloque, sizeof bloque)) > 0;)
        leido.append(bloque, n);
    close(tubo[0]);
    int estado = 0;
    if (hijo < 0 || waitpid(hijo, &estado, 0) != hijo || !WIFEXITED(estado))
        return {};
    return { WEXITSTATUS(estado), QString::fromUtf8(leido) };
}

} // namespace

class tst_arranque : public QObject
{
    Q_OBJECT

private slots:
    void primeraLineaTalComoSeLee();
    void sinConexionNoHayVentana_data();
    void sinConexionNoHayVentana();
    void soloLectura_data();
    void soloLectura();
    void parametros_data();
    void parametros();
    void parametrosIlegibles();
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
    // Only a file the engine reads, without the system's tables, is a foreign one; a file it
    // cannot read is reported with the engine's words, so that a good database in use or
    // a damaged one is not taken for a foreign file and replaced.
    QTest::newRow("archivo que no es una base") << "texto" << "No se puede leer";
    QTest::newRow("base de otro programa") << "otra base" << "no es una base de datos del sistema";
    QTest::newRow("base bloqueada por otro programa") << "bloqueada" << "No se puede leer";
    QTest::newRow("base dañada") << "dañada" << "No se puede leer";
}

void tst_arranque::sinConexionNoHayVentana()
{
    QFETCH(QString, caso);
    QFETCH(QString, textoEsperado);
    InstalacionPrueba inst;
    QVERIFY(inst.valida());
    DialogosGuionados dialogos;
    const QString otro = inst.archivo(QStringLiteral("otro.mdb"));
    OtraConexion otroPrograma(inst.rutaBD());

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
    } else if (caso == "bloqueada") {
        QVERIFY(otroPrograma.bloquear());
    } else if (caso == "dañada") {
        // The first page's tree header names a page type that does not exist.
        QVERIFY(escribirEn(inst.rutaBD(), 100, QByteArray(1, '\0')));
    }

    QVERIFY(!inst.conectar());
    QVERIFY(!deUXA::estaAbierta());
    QCOMPARE(dialogos.mensajes.size(), 1);
    QCOMPARE(dialogos.ultimo().titulo, TituloErrorAcceso);
    QVERIFY2(dialogos.ultimo().texto.contains(textoEsperado), qPrintable(dialogos.ultimo().texto));
    if (caso == "inexistente")
        QVERIFY(!QFile::exists(otro));
}

void tst_arranque::soloLectura_data()
{
    QTest::addColumn<bool>("carpeta");
    QTest::newRow("archivo de solo lectura") << false;
    QTest::newRow("carpeta de solo lectura") << true;
}

// A database that can be read but not changed is said at start-up, before a clerk types a
// whole declaration that could not be saved.
void tst_arranque::soloLectura()
{
    QFETCH(bool, carpeta);
    InstalacionPrueba inst;
    QVERIFY(inst.valida());
    DialogosGuionados dialogos;
    const QString bloqueada = carpeta ? inst.ruta() : inst.rutaBD();
    const Respuesta r = comoUsuarioComun(inst.ruta(), [&](QString *texto) {
        if (!QFile::setPermissions(bloqueada, QFile::ReadOwner | QFile::ExeOwner))
            return SinUsuarioComun;
        const bool conecto = inst.conectar();
        *texto = dialogos.mensajes.isEmpty() ? QString() : dialogos.ultimo().texto;
        return conecto ? 0 : 1;
    });
    QFile::setPermissions(bloqueada, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (r.codigo == SinUsuarioComun)
        QSKIP("No se puede ejecutar la prueba como un usuario común; como root los permisos no "
              "impiden escribir.");
    QCOMPARE(r.codigo, 1);
    QVERIFY2(
        r.texto.contains(QStringLiteral("se puede leer pero no modificar")), qPrintable(r.texto));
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

// A settings table that cannot be read to its end may hide a later row of the same name:
// the error is shown and no mode is taken from it.
void tst_arranque::parametrosIlegibles()
{
    InstalacionPrueba inst;
    DialogosGuionados dialogos;
    QVERIFY(inst.conectar());
    for (int i = 0; i < 200; ++i)
        QVERIFY(
            inst.ejecutar(QStringLiteral("insert into SEL_TB_PARAMETROS (SPRM_NOMBRE, SPRM_VALOR) "
                                         "values (?, ?)"),
                { QStringLiteral("RELLENO %1").arg(i), QString(100, QLatin1Char('x')) }));
    QVERIFY(inst.ejecutar(QStringLiteral("insert into SEL_TB_PARAMETROS (SPRM_NOMBRE, SPRM_VALOR) "
                                         "values ('PRSE_MODO_IMPORTE_MINIMO', '4')")));
    // The table's root page lists its leaves; the last one, which holds the last row, is damaged.
    QSqlQuery q(InstalacionPrueba::bd());
    QVERIFY(q.exec(QStringLiteral("select rootpage, (select page_size from pragma_page_size()) "
                                  "from sqlite_master where name = 'SEL_TB_PARAMETROS'"))
        && q.next());
    const qint64 raiz = q.value(0).toLongLong();
    const qint64 pagina = q.value(1).toLongLong();
    q = QSqlQuery();
    deUXA::cerrar();
    QFile archivo(inst.rutaBD());
    QVERIFY(archivo.open(QIODevice::ReadOnly));
    const QByteArray cabecera = archivo.read((raiz - 1) * pagina + 12).right(12);
    archivo.close();
    QCOMPARE(quint8(cabecera.at(0)), quint8(0x05)); // an interior page: the table spans leaves
    const qint64 ultimaHoja = qFromBigEndian<quint32>(cabecera.constData() + 8);
    QVERIFY(escribirEn(inst.rutaBD(), (ultimaHoja - 1) * pagina, QByteArray(1, '\0')));
    QVERIFY(inst.conectar());
    gModoImporteMinimo = 99;

    CargarParametros();

    QCOMPARE(dialogos.mensajes.size(), 1);
    QVERIFY2(dialogos.ultimo().texto.startsWith(QStringLiteral("Error ")),
        qPrintable(dialogos.ultimo().texto));
    QCOMPARE(gModoImporteMinimo, 0);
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
