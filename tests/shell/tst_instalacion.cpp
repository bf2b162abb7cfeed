// The installation folder that run.sh lays out: the office's data stays, and the folder,
// the database and the configuration are for their owner only, also when they were not.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// Writes the bytes over any earlier content, then sets the mode with chmod so that the file ends
// up with exactly `modo`, whatever the umask left at creation.
void escribir(const QString &ruta, const QByteArray &bytes, mode_t modo)
{
    QFile archivo(ruta);
    QVERIFY2(archivo.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(ruta));
    QCOMPARE(archivo.write(bytes), bytes.size());
    archivo.close();
    QCOMPARE(chmod(QFile::encodeName(ruta).constData(), modo), 0);
}

// Gives an empty array when the file cannot be opened, so a missing file fails the comparison with
// the expected content instead of stopping the test here.
QByteArray leer(const QString &ruta)
{
    QFile archivo(ruta);
    return archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray();
}

// Masking st_mode with 07777 keeps the permission, setuid, setgid and sticky bits and drops the
// file-type bits, so a directory with rwx for its owner compares as 0700 and not as 040700; -1
// when stat fails, which matches no expected mode.
int modo(const QString &ruta)
{
    struct stat datos {
    };
    return stat(QFile::encodeName(ruta).constData(), &datos) == 0 ? int(datos.st_mode & 07777) : -1;
}

} // namespace

class tst_instalacion : public QObject
{
    Q_OBJECT

private slots:
    void soloParaElDueno_data();
    void soloParaElDueno();
};

void tst_instalacion::soloParaElDueno_data()
{
    QTest::addColumn<bool>("existente");
    // Here the destination does not exist yet, so the script has to create the folder and its
    // files.
    QTest::newRow("instalación nueva") << false;
    // The folder, the database and the configuration are left open (0755 and 0644), so the checks
    // below show that the script narrows modes it did not set.
    QTest::newRow("instalación existente abierta a todos") << true;
}

void tst_instalacion::soloParaElDueno()
{
    QFETCH(bool, existente);
    // A build as the script finds it.
    QTemporaryDir compilacion;
    // The build tree as the script reads it: the program under shell, the archiver under
    // platform/archiver and the sample database under database.
    QVERIFY(QDir(compilacion.path()).mkpath("shell"));
    QVERIFY(QDir(compilacion.path()).mkpath("database"));
    QVERIFY(QDir(compilacion.path()).mkpath("platform/archiver"));
    escribir(compilacion.filePath("shell/TAVON_UXA"), "programa nuevo", 0755);
    escribir(compilacion.filePath("platform/archiver/rar"), "archivador", 0755);
    escribir(compilacion.filePath("database/tavon_uxa.mdb"), "base de ejemplo", 0644);

    QTemporaryDir raiz;
    const QString destino = raiz.filePath("tavon_uxa");
    const QByteArray datos = "datos de la oficina";
    // Ends in CRLF, as the configuration the script writes for a new installation does (checked at
    // the end).
    const QByteArray configuracion = "/srv/oficina/tavon_uxa.mdb\r\n";
    if (existente) {
        QVERIFY(QDir(destino).mkpath("data"));
        QCOMPARE(chmod(QFile::encodeName(destino).constData(), 0755), 0);
        escribir(destino + "/TAVON_UXA", "programa anterior", 0755);
        escribir(destino + "/tavon_uxa.mdb", datos, 0644);
        escribir(destino + "/tavon_uxa.cfg", configuracion, 0644);
    }

    QProcess instalar;
    // Runs the script through bash with the build folder and the destination as its two arguments;
    // TAVON_FUENTES must be defined at compile time as the source folder.
    instalar.start(QStringLiteral("bash"),
        { QStringLiteral(TAVON_FUENTES "/scripts/instalar.sh"), compilacion.path(), destino });
    QVERIFY(instalar.waitForFinished(60'000));
    // A non-zero exit shows the script's standard error as the failure message.
    QVERIFY2(instalar.exitStatus() == QProcess::NormalExit && instalar.exitCode() == 0,
        instalar.readAllStandardError().constData());

    // Both rows expect the same modes: 0700 for the folder and the executables, 0600 for the
    // database and the configuration.
    QCOMPARE(modo(destino), 0700);
    QCOMPARE(modo(destino + "/tavon_uxa.mdb"), 0600);
    QCOMPARE(modo(destino + "/tavon_uxa.cfg"), 0600);
    QCOMPARE(modo(destino + "/TAVON_UXA"), 0700);
    QCOMPARE(modo(destino + "/rar"), 0700);
    QVERIFY(QFileInfo(destino + "/data").isDir());
    // The program itself is always replaced by the new build's.
    QCOMPARE(leer(destino + "/TAVON_UXA"), QByteArray("programa nuevo"));
    // The office's database and its configuration stay as they were.
    QCOMPARE(leer(destino + "/tavon_uxa.mdb"), existente ? datos : QByteArray("base de ejemplo"));
    // A new installation's configuration holds the path of the installed database followed by
    // CRLF.
    QCOMPARE(leer(destino + "/tavon_uxa.cfg"),
        existente ? configuracion : (destino + "/tavon_uxa.mdb\r\n").toUtf8());
}

QTEST_GUILESS_MAIN(tst_instalacion)
#include "tst_instalacion.moc"
