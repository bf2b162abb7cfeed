// Times `rar a -y` on 200 MiB of files against `cp` of the same files.
// The store method should run at disk speed: within twice the time of cp.
// rar makes its archive durable before renaming it over the old one, so cp is
// timed both alone and followed by a sync of the copies.
//
// Usage: bench_rar [FOLDER]   (the files are made in a temporary folder inside
// FOLDER, by default the system's temporary folder)

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

namespace {

constexpr int kFiles = 20;
constexpr qint64 kFileSize = 10 * 1024 * 1024;
constexpr int kRounds = 3;

bool runProgram(const QString &program, const QStringList &arguments)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(program, arguments);
    p.waitForFinished(-1);
    p.readAllStandardOutput();
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Best of a few rounds, in seconds; -1 when the program failed.
double best(const std::function<void()> &prepare, const std::function<bool()> &work)
{
    double bestSeconds = -1;
    for (int round = 0; round < kRounds; ++round) {
        prepare();
        QElapsedTimer timer;
        timer.start();
        if (!work())
            return -1;
        const double seconds = timer.nsecsElapsed() / 1e9;
        if (bestSeconds < 0 || seconds < bestSeconds)
            bestSeconds = seconds;
    }
    return bestSeconds;
}

void report(const char *what, double seconds)
{
    const double mib = double(kFiles) * kFileSize / (1024 * 1024);
    if (seconds < 0)
        std::printf("%-22s failed\n", what);
    else
        std::printf("%-22s %7.3f s  %8.1f MiB/s\n", what, seconds, mib / seconds);
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir dir(argc > 1 ? QDir(QString::fromLocal8Bit(argv[1])).filePath("bench_rar-XXXXXX")
                               : QDir::tempPath() + "/bench_rar-XXXXXX");
    if (!dir.isValid()) {
        std::fprintf(stderr, "No se pudo crear la carpeta temporal.\n");
        return 1;
    }
    QDir(dir.path()).mkdir("src");
    QDir(dir.path()).mkdir("copia");

    QStringList files;
    QByteArray chunk(kFileSize, Qt::Uninitialized);
    for (int i = 0; i < kFiles; ++i) {
        QRandomGenerator(i).fillRange(reinterpret_cast<quint32 *>(chunk.data()), chunk.size() / 4);
        const QString name
            = dir.filePath(QStringLiteral("src/archivo%1.pdf").arg(i, 2, 10, QChar('0')));
        QFile f(name);
        if (!f.open(QIODevice::WriteOnly) || f.write(chunk) != chunk.size()) {
            std::fprintf(stderr, "No se pudo escribir %s.\n", qPrintable(name));
            return 1;
        }
        files << name;
    }
    runProgram("sync", {});

    const QString archive = dir.filePath("out.rar");
    const QString copies = dir.filePath("copia");
    QStringList copied;
    for (const QString &f : files)
        copied << copies + '/' + QFileInfo(f).fileName();

    auto removeArchive = [&] { QFile::remove(archive); };
    auto removeCopies = [&] {
        for (const QString &f : copied)
            QFile::remove(f);
    };

    std::printf("%d files of %lld MiB, best of %d rounds\n", kFiles, kFileSize >> 20, kRounds);
    report("rar a -y", best(removeArchive, [&] {
        return runProgram(RAR_EXE, QStringList { "a", "-y", archive } + files);
    }));
    report(
        "cp", best(removeCopies, [&] { return runProgram("cp", files + QStringList { copies }); }));
    report("cp + sync of copies", best(removeCopies, [&] {
        return runProgram("cp", files + QStringList { copies }) && runProgram("sync", copied);
    }));
    return 0;
}
