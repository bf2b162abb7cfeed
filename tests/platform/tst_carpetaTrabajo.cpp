// The working folder of one run: its own while the run lives, gone when it ends, and removed
// by a later run only when the run that made it is gone. And what a run puts in the place of an
// entry, which it takes back putting back exactly what it displaced.

#include "Bloqueos.h"
#include "Carpeta.h"
#include "CarpetaTrabajo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <optional>
#include <sys/stat.h>

namespace {

bool Escribir(const QString &ruta)
{
    QFile archivo(ruta);
    return archivo.open(QIODevice::WriteOnly) && archivo.write("copia") == 5;
}

// The inode of the entry at `ruta`, itself and not what a link points to; 0 where there is none.
ino_t Nodo(const QString &ruta)
{
    struct stat entrada;
    return ::lstat(QFile::encodeName(ruta).constData(), &entrada) == 0 ? entrada.st_ino : 0;
}

QStringList Entradas(const QString &carpeta)
{
    return QDir(carpeta).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

class tst_carpetaTrabajo : public QObject
{
    Q_OBJECT

private slots:
    // A run's folder, with a testimony copy in it (read-only, as a source may be) and a folder
    // it set aside, stays while the run lives, whatever other runs remove, and goes with its mark
    // when the run ends.
    void propiaMientrasViveLaEjecucion()
    {
        QTemporaryDir declaracion;
        QString ruta;
        {
            CarpetaTrabajo trabajo;
            QVERIFY2(trabajo.crear(declaracion.path()), qPrintable(trabajo.error()));
            ruta = trabajo.ruta();
            QVERIFY(QFileInfo(ruta).isDir());
            QVERIFY(Escribir(ruta + "/copia.pdf"));
            QVERIFY(QFile::setPermissions(ruta + "/copia.pdf", QFile::ReadOwner));
            QVERIFY(QDir(ruta).mkdir(CarpetaTrabajo::Apartada));
            QVERIFY(Escribir(ruta + "/" + CarpetaTrabajo::Apartada + "/copia.pdf"));

            CarpetaTrabajo::BorrarAbandonadas(declaracion.path());
            QCOMPARE(Entradas(declaracion.path()).size(), 2);
            QVERIFY(QFile::exists(ruta + "/copia.pdf"));
            QVERIFY(QFile::exists(ruta + "/" + CarpetaTrabajo::Apartada + "/copia.pdf"));
        }
        QCOMPARE(Entradas(declaracion.path()), QStringList());
    }

    // The folder a killed run set aside goes with its leftover, a link in its place as a name
    // (what it points to stays whole); a subfolder inside it, or any other subfolder, is nothing
    // a run makes: it stays, and the leftover with it.
    void abandonadaConCarpetaApartada_data()
    {
        QTest::addColumn<QStringList>("carpetas"); // inside the leftover, each with a file
        QTest::addColumn<bool>("enlace"); // Apartada is a link to another folder
        QTest::addColumn<bool>("queda");
        const QString apartada = CarpetaTrabajo::Apartada;
        QTest::newRow("apartada") << QStringList { apartada } << false << false;
        QTest::newRow("apartada, un enlace a otra carpeta") << QStringList() << true << false;
        QTest::newRow("una subcarpeta en la apartada")
            << QStringList { apartada, apartada + "/subcarpeta" } << false << true;
        QTest::newRow("otra subcarpeta") << QStringList { "otra" } << false << true;
    }
    void abandonadaConCarpetaApartada()
    {
        QFETCH(QStringList, carpetas);
        QFETCH(bool, enlace);
        QFETCH(bool, queda);
        QTemporaryDir declaracion;
        QTemporaryDir otra;
        QVERIFY(Escribir(otra.filePath("del usuario.pdf")));
        const QDir dir(declaracion.path());
        const QString carpeta = dir.filePath(".trabajo.Ab12Cd.d");
        QVERIFY(dir.mkdir(carpeta));
        QVERIFY(Escribir(dir.filePath(".trabajo.Ab12Cd")));
        QVERIFY(Escribir(carpeta + "/dj.rar"));
        for (const QString &subcarpeta : carpetas) {
            QVERIFY(dir.mkpath(carpeta + "/" + subcarpeta));
            QVERIFY(Escribir(carpeta + "/" + subcarpeta + "/copia.pdf"));
            QVERIFY(
                QFile::setPermissions(carpeta + "/" + subcarpeta + "/copia.pdf", QFile::ReadOwner));
        }
        if (enlace)
            QVERIFY(QFile::link(otra.path(), carpeta + "/" + CarpetaTrabajo::Apartada));

        CarpetaTrabajo::BorrarAbandonadas(declaracion.path());
        QCOMPARE(QFileInfo::exists(carpeta), queda);
        QCOMPARE(Entradas(otra.path()), QStringList { "del usuario.pdf" });
        if (queda)
            QVERIFY(QFile::exists(carpeta + "/" + carpetas.last() + "/copia.pdf"));
    }

    void crearDondeNoSePuede()
    {
        QTemporaryDir declaracion;
        CarpetaTrabajo trabajo;
        QVERIFY(!trabajo.crear(declaracion.filePath("no-existe")));
        QVERIFY2(trabajo.error().startsWith("No se pudo escribir el archivo " + declaracion.path()
                     + "/no-existe/.trabajo.")
                && trabajo.error().endsWith(": la carpeta no existe."),
            qPrintable(trabajo.error()));
    }

    // What killed runs left goes; what a running one marks, the user's files that only look
    // alike, and a link to another folder stay.
    void borrarAbandonadas_data()
    {
        QTest::addColumn<QStringList>("archivos");
        QTest::addColumn<QStringList>("carpetas");
        QTest::addColumn<QString>("enUso");
        QTest::addColumn<QStringList>("quedan");

        const QString marca = ".trabajo.Ab12Cd";
        const QString carpeta = marca + ".d";
        QTest::newRow("de una emisión que murió")
            << QStringList { marca } << QStringList { carpeta } << QString() << QStringList();
        QTest::newRow("de una emisión en curso") << QStringList { marca } << QStringList { carpeta }
                                                 << marca << QStringList { marca, carpeta };
        QTest::newRow("carpeta cuya marca ya se borró")
            << QStringList() << QStringList { carpeta } << QString() << QStringList();
        QTest::newRow("marca sin carpeta")
            << QStringList { marca } << QStringList() << QString() << QStringList();
        const QStringList parecidos { ".trabajo.Ab12C", "trabajo.Ab12Cd", ".trabajo.Ab12Cd.txt" };
        const QStringList carpetasParecidas { ".trabajo.Ab12C.d", "trabajo.Ab12Cd.d",
            ".trabajo.Ab-2Cd.d", ".trabajo.Ab12Cd.dd" };
        QTest::newRow("del usuario, parecidos")
            << parecidos << carpetasParecidas << QString()
            << QStringList { ".trabajo.Ab-2Cd.d", ".trabajo.Ab12C", ".trabajo.Ab12C.d",
                   ".trabajo.Ab12Cd.dd", ".trabajo.Ab12Cd.txt", "trabajo.Ab12Cd",
                   "trabajo.Ab12Cd.d" };
    }
    void borrarAbandonadas()
    {
        QFETCH(QStringList, archivos);
        QFETCH(QStringList, carpetas);
        QFETCH(QString, enUso);
        QFETCH(QStringList, quedan);
        QTemporaryDir declaracion;
        const QDir dir(declaracion.path());
        for (const QString &nombre : archivos)
            QVERIFY(Escribir(dir.filePath(nombre)));
        for (const QString &nombre : carpetas) {
            QVERIFY(dir.mkdir(nombre));
            QVERIFY(Escribir(dir.filePath(nombre + "/copia.pdf")));
        }
        std::optional<QFile> marcada;
        if (!enUso.isEmpty()) {
            marcada.emplace(dir.filePath(enUso));
            QVERIFY(marcada->open(QIODevice::ReadOnly));
            QVERIFY(Bloqueos::MarcarEnUso(marcada->handle()));
        }

        CarpetaTrabajo::BorrarAbandonadas(declaracion.path());
        QCOMPARE(Entradas(declaracion.path()), quedan);
    }

    // A folder of that name that is a link to another folder is not followed.
    void enlaceAOtraCarpeta()
    {
        QTemporaryDir declaracion;
        QTemporaryDir otra;
        QVERIFY(Escribir(otra.filePath("del usuario.pdf")));
        QVERIFY(QFile::link(otra.path(), declaracion.filePath(".trabajo.Ab12Cd.d")));
        CarpetaTrabajo::BorrarAbandonadas(declaracion.path());
        QVERIFY(QFile::exists(otra.filePath("del usuario.pdf")));
    }

    // Anyone who can write to the shared folder swaps a subfolder of a leftover for a link to
    // another folder just as the removal reaches it (the preloaded library does it at that
    // instant): the other folder stays whole, what is not the leftover's own files stays, and
    // the leftover stays with it.
    void subcarpetaCambiadaPorEnlace_data()
    {
        QTest::addColumn<bool>("conMarca");
        QTest::newRow("de una emisión que murió") << true;
        QTest::newRow("cuya marca ya se borró") << false;
    }
    void subcarpetaCambiadaPorEnlace()
    {
        QFETCH(bool, conMarca);
        QTemporaryDir declaracion;
        QTemporaryDir otra;
        QVERIFY(Escribir(otra.filePath("del usuario.pdf")));
        const QDir dir(declaracion.path());
        const QString carpeta = dir.filePath(".trabajo.Ab12Cd.d");
        QVERIFY(dir.mkpath(carpeta + "/subcarpeta"));
        QVERIFY(Escribir(carpeta + "/dj.rar"));
        QVERIFY(Escribir(carpeta + "/subcarpeta/copia.pdf"));
        if (conMarca)
            QVERIFY(Escribir(dir.filePath(".trabajo.Ab12Cd")));

        QProcess copia;
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert("LD_PRELOAD", INTERCEPTAR_ARCHIVOS);
        entorno.insert("ASAN_OPTIONS",
            entorno.value("ASAN_OPTIONS") + QStringLiteral(":verify_asan_link_order=0"));
        entorno.insert("TAVON_ENLAZAR", "subcarpeta");
        entorno.insert("TAVON_ENLAZAR_A", otra.path());
        copia.setProcessEnvironment(entorno);
        copia.start(QCoreApplication::applicationFilePath(),
            { "--borrar-abandonadas", declaracion.path() });
        QVERIFY(copia.waitForFinished(60000));
        QCOMPARE(copia.exitStatus(), QProcess::NormalExit);
        QCOMPARE(copia.exitCode(), 0);

        QCOMPARE(Entradas(otra.path()), QStringList { "del usuario.pdf" });
        // The swap was made while the leftover was being removed.
        QVERIFY(QFile::exists(carpeta + "/subcarpeta.aparte/copia.pdf"));
        QCOMPARE(QFile::exists(dir.filePath(".trabajo.Ab12Cd")), conMarca);
    }

    // A new file or folder put in the place of what stood there (a file, a folder, a link to
    // another folder, or nothing), and taken back: the very entry displaced is back, the link
    // as a link, and what it pointed to was never touched.
    void reemplazoDevuelveLoDesplazado_data()
    {
        QTest::addColumn<QString>("habia"); // what stood in the place
        QTest::addColumn<bool>("carpetas"); // the new entry is a folder
        QTest::newRow("un archivo por otro") << "archivo" << false;
        QTest::newRow("una carpeta por otra") << "carpeta" << true;
        QTest::newRow("un enlace a otra carpeta") << "enlace" << true;
        QTest::newRow("nada") << QString() << false;
    }
    void reemplazoDevuelveLoDesplazado()
    {
        QFETCH(QString, habia);
        QFETCH(bool, carpetas);
        QTemporaryDir dir;
        QTemporaryDir otra;
        QVERIFY(Escribir(otra.filePath("del usuario.pdf")));
        const QString lugar = dir.filePath("puesto");
        const QString nuevo = dir.filePath("trabajo/nuevo");
        QVERIFY(QDir(dir.path()).mkdir("trabajo"));
        if (habia == "archivo")
            QVERIFY(Escribir(lugar));
        else if (habia == "carpeta")
            QVERIFY(QDir(dir.path()).mkdir("puesto") && Escribir(lugar + "/anterior.pdf"));
        else if (habia == "enlace")
            QVERIFY(QFile::link(otra.path(), lugar));
        if (carpetas)
            QVERIFY(QDir(dir.path()).mkpath("trabajo/nuevo") && Escribir(nuevo + "/copia.pdf"));
        else
            QVERIFY(Escribir(nuevo));
        const ino_t desplazado = Nodo(lugar);
        const ino_t propio = Nodo(nuevo);

        const Carpeta carpeta = Carpeta::Abrir(dir.path());
        const Carpeta trabajo = carpeta.abrir("trabajo");
        QVERIFY(carpeta.valida() && trabajo.valida());
        Reemplazo reemplazo(carpeta, "puesto", trabajo, "nuevo");
        QVERIFY(reemplazo.poner());
        QCOMPARE(reemplazo.desplazo(), !habia.isEmpty());
        QCOMPARE(Nodo(lugar), propio);
        QCOMPARE(Nodo(nuevo), desplazado);

        QVERIFY(reemplazo.devolver());
        QCOMPARE(Nodo(lugar), desplazado);
        QCOMPARE(Nodo(nuevo), propio);
        if (habia == "enlace")
            QCOMPARE(QFileInfo(lugar).symLinkTarget(), otra.path());
        QCOMPARE(Entradas(otra.path()), QStringList { "del usuario.pdf" });
    }
};

int main(int argc, char *argv[])
{
    // Run again by a test, with the library that stands for another user preloaded: removes
    // the leftovers of one folder, as a packaging does before it starts.
    if (argc == 3 && qstrcmp(argv[1], "--borrar-abandonadas") == 0) {
        CarpetaTrabajo::BorrarAbandonadas(QFile::decodeName(argv[2]));
        return 0;
    }
    QCoreApplication aplicacion(argc, argv);
    tst_carpetaTrabajo prueba;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&prueba, argc, argv);
}
#include "tst_carpetaTrabajo.moc"
