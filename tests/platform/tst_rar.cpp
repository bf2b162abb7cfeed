// The `rar` program, run as the export runs it, with 7-Zip as the judge of the
// archives it writes.

#include "RarWriter.h"

#include <QDataStream>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

namespace {

struct Run {
    int exitCode;
    QByteArray out;
    QByteArray err;
};

// A program that has not finished within `timeout` milliseconds is taken as hung and
// killed (-2).
Run run(const QString &program, const QStringList &arguments, QProcess *process = nullptr,
    int timeout = 60'000)
{
    QProcess own;
    QProcess &p = process ? *process : own;
    p.start(program, arguments);
    if (!p.waitForFinished(timeout)) {
        p.kill();
        p.waitForFinished();
        return { -2, p.readAllStandardOutput(), p.readAllStandardError() };
    }
    const int code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return { code, p.readAllStandardOutput(), p.readAllStandardError() };
}

Run runRar(const QStringList &arguments)
{
    return run(QStringLiteral(RAR_EXE), arguments);
}

// Runs rar where no file may grow beyond maxFileSize bytes, as on a disk with only that
// much room left: writing past it fails with "file too large". Unless the signal that
// comes with it is ignored here, rar must ignore it itself.
Run runRarWithRoomFor(qint64 maxFileSize, const QStringList &arguments, bool signalIgnored = true)
{
    QProcess limited;
    limited.setChildProcessModifier([maxFileSize, signalIgnored] {
        if (signalIgnored)
            std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit { rlim_t(maxFileSize), rlim_t(maxFileSize) };
        setrlimit(RLIMIT_FSIZE, &limit);
    });
    return run(QStringLiteral(RAR_EXE), arguments, &limited);
}

// Runs rar where it must end within seconds and no file may grow past 1 MiB: an archiver
// that never ends fails the test instead of hanging it or filling the disk.
Run runRarBriefly(const QStringList &arguments)
{
    QProcess limited;
    limited.setChildProcessModifier([] {
        const rlimit limit { 1 << 20, 1 << 20 };
        setrlimit(RLIMIT_FSIZE, &limit);
    });
    return run(QStringLiteral(RAR_EXE), arguments, &limited, 5'000);
}

quint32 crc32Of(const QByteArray &bytes)
{
    return quint32(
        crc32(0, reinterpret_cast<const Bytef *>(bytes.constData()), uInt(bytes.size())));
}

Run sevenZip(const QStringList &arguments)
{
    return run(QStringLiteral("7z"), arguments);
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
    QCOMPARE(f.write(bytes), bytes.size());
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray randomBytes(qsizetype size, quint32 seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator(seed).fillRange(reinterpret_cast<quint32 *>(bytes.data()), size / 4);
    for (qsizetype i = size / 4 * 4; i < size; ++i)
        bytes[i] = char(i);
    return bytes;
}

// Member names as 7-Zip lists them, in archive order.
QStringList members(const QString &archive)
{
    QStringList names;
    const Run listing = sevenZip({ "l", "-ba", "-slt", archive });
    for (const QByteArray &line : listing.out.split('\n'))
        if (line.startsWith("Path = "))
            names << QString::fromUtf8(line.mid(7)).trimmed();
    return names;
}

// 7-Zip tests the archive (header and data CRCs), then extracts it into a fresh
// folder, where exactly the expected files must appear with the same bytes.
void verifyExtracts(const QString &archive, const QMap<QString, QByteArray> &expected)
{
    const Run test = sevenZip({ "t", archive });
    QVERIFY2(test.exitCode == 0, test.out + test.err);
    QTemporaryDir target;
    const Run extract = sevenZip({ "x", "-y", "-o" + target.path(), archive });
    QVERIFY2(extract.exitCode == 0, extract.out + extract.err);
    QMap<QString, QByteArray> extracted;
    QDirIterator it(target.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        extracted.insert(QDir(target.path()).relativeFilePath(path), readFile(path));
    }
    QCOMPARE(extracted.keys(), expected.keys());
    for (auto e = expected.begin(); e != expected.end(); ++e)
        QVERIFY2(extracted.value(e.key()) == e.value(), qPrintable(e.key() + " differs"));
}

QStringList entries(const QString &dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// A RAR 4.x block laid out by hand: CRC, type, flags, size, then the rest of
// the header.
QByteArray rarBlock(quint8 type, quint16 flags, const QByteArray &rest)
{
    QByteArray header;
    QDataStream s(&header, QIODevice::WriteOnly);
    s.setByteOrder(QDataStream::LittleEndian);
    s << type << flags << quint16(7 + rest.size());
    header += rest;
    QByteArray crc;
    QDataStream c(&crc, QIODevice::WriteOnly);
    c.setByteOrder(QDataStream::LittleEndian);
    c << quint16(crc32Of(header) & 0xFFFF);
    return crc + header;
}

// The part of a file header or service header after the common fields, for
// stored data from a Unix host, as rar 3.x and 4.x write it.
QByteArray storedHeaderRest(const QByteArray &name, const QByteArray &data)
{
    QByteArray rest;
    QDataStream s(&rest, QIODevice::WriteOnly);
    s.setByteOrder(QDataStream::LittleEndian);
    s << quint32(data.size()) << quint32(data.size()) << quint8(3) << quint32(crc32Of(data))
      << quint32(0x5A8C6000) << quint8(29) << quint8(0x30) << quint16(name.size())
      << quint32(0100644);
    return rest + name;
}

// A member's header (type 0x74) or service header (0x7A) laid out by hand with the sizes
// and name size given, whatever the bytes that follow. With the large flag (0x100), the high
// words of the packed and unpacked sizes follow the common fields, before the name.
QByteArray sizedBlock(quint8 type, quint16 flags, quint64 packedSize, quint64 size,
    const QByteArray &name, int nameSize = -1)
{
    QByteArray rest;
    QDataStream s(&rest, QIODevice::WriteOnly);
    s.setByteOrder(QDataStream::LittleEndian);
    s << quint32(packedSize) << quint32(size) << quint8(3) << quint32(0) << quint32(0x5A8C6000)
      << quint8(29) << quint8(0x30) << quint16(nameSize < 0 ? name.size() : nameSize)
      << quint32(0100644);
    if (flags & 0x100)
        s << quint32(packedSize >> 32) << quint32(size >> 32);
    return rarBlock(type, flags, rest + name);
}

} // namespace

class tst_rar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void archiveOpensInSevenZip_data();
    void archiveOpensInSevenZip();
    void memberCarriesModificationTime();
    void addingKeepsEarlierMembers();
    void keepsMembersOfArchiveMadeElsewhere();
    void sameNameReplacesMember_data();
    void sameNameReplacesMember();
    void failureLeavesEarlierArchive_data();
    void failureLeavesEarlierArchive();
    void fullDiskLeavesEarlierArchive();
    void fullDiskInTheLastBytes_data();
    void fullDiskInTheLastBytes();
    void missingFolderMakesNoArchive();
    void readingBack_data();
    void readingBack();
    void craftedHeadersRefused_data();
    void craftedHeadersRefused();
    void pipeInPlaceOfArchiveRefused();
};

void tst_rar::initTestCase()
{
    QVERIFY2(!QStandardPaths::findExecutable("7z").isEmpty(),
        "7-Zip (p7zip-full) is needed to check the archives");
}

void tst_rar::archiveOpensInSevenZip_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QByteArrayList>("contents");

    QTest::newRow("one file") << QStringList { "SUXA123.txt" }
                              << QByteArrayList { "1|SUXA|0000123|01\r\n2|fin\r\n" };
    QTest::newRow("several files")
        << QStringList { "a.txt", "b.pdf", "123-0012.doc" }
        << QByteArrayList { "texto\r\n", randomBytes(70'001, 1), randomBytes(3, 2) };
    QTest::newRow("empty file") << QStringList { "vacio.txt" } << QByteArrayList { QByteArray() };
    QByteArray everyByte;
    for (int i = 0; i < 4096; ++i)
        everyByte += char(i % 256);
    QTest::newRow("binary file") << QStringList { "binario.bin" }
                                 << QByteArrayList { everyByte + randomBytes(99'999, 3) };
    QTest::newRow("file over 64 MiB")
        << QStringList { "grande.pdf" }
        << QByteArrayList { randomBytes(64 * 1024 * 1024 + 12'345, 4) };
}

void tst_rar::archiveOpensInSevenZip()
{
    QFETCH(QStringList, names);
    QFETCH(QByteArrayList, contents);
    QTemporaryDir sources;
    QTemporaryDir work;
    const QString archive = work.filePath("out.rar");
    QStringList arguments { "a", "-y", archive };
    QMap<QString, QByteArray> expected;
    for (qsizetype i = 0; i < names.size(); ++i) {
        writeFile(sources.filePath(names[i]), contents[i]);
        arguments << sources.filePath(names[i]);
        expected.insert(names[i], contents[i]);
    }

    const Run r = runRar(arguments);
    QVERIFY2(r.exitCode == 0, r.err);
    QCOMPARE(members(archive), names);
    verifyExtracts(archive, expected);
}

void tst_rar::memberCarriesModificationTime()
{
    QTemporaryDir sources;
    const QString file = sources.filePath("SUXA7.txt");
    writeFile(file, "x");
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(
        QDateTime(QDate(2021, 3, 4), QTime(5, 6, 8)), QFileDevice::FileModificationTime));
    f.close();

    const QString archive = sources.filePath("time.rar");
    QCOMPARE(runRar({ "a", "-y", archive, file }).exitCode, 0);
    const Run listing = sevenZip({ "l", "-ba", "-slt", archive });
    QVERIFY2(listing.out.contains("Modified = 2021-03-04 05:06:08"), listing.out);
}

// The export runs the program once per file, always on the same archive.
void tst_rar::addingKeepsEarlierMembers()
{
    QTemporaryDir sources;
    const QString archive = sources.filePath("dj.rar");
    const QStringList names { "SUXA55.txt", "55-0001.pdf", "55-0002.doc" };
    QMap<QString, QByteArray> expected;
    for (const QString &name : names) {
        const QByteArray bytes = randomBytes(10'000 + expected.size(), quint32(expected.size()));
        writeFile(sources.filePath(name), bytes);
        expected.insert(name, bytes);
        const Run r = runRar({ "a", "-y", archive, sources.filePath(name) });
        QVERIFY2(r.exitCode == 0, r.err);
    }
    QCOMPARE(members(archive), names);
    verifyExtracts(archive, expected);
}

// An archive with an archive comment and a member whose header has flags that
// this program never sets: the member is kept when a file is added.
void tst_rar::keepsMembersOfArchiveMadeElsewhere()
{
    QTemporaryDir work;
    const QString archive = work.filePath("otro.rar");
    const QByteArray comment = "comentario del archivo";
    const QByteArray old = "contenido anterior\n";
    constexpr quint16 kLongBlock = 0x8000;
    constexpr quint16 kDictionary256K = 0x0040;
    writeFile(archive,
        QByteArray("Rar!\x1A\x07\x00", 7) + rarBlock(0x73, 0, QByteArray(6, '\0'))
            + rarBlock(0x7A, kLongBlock, storedHeaderRest("CMT", comment)) + comment
            + rarBlock(0x74, kLongBlock | kDictionary256K, storedHeaderRest("viejo.txt", old)) + old
            + rarBlock(0x7B, 0x4000, {}));
    QVERIFY2(sevenZip({ "t", archive }).exitCode == 0, "the archive made by hand is not valid");
    writeFile(work.filePath("nuevo.txt"), "nuevo");

    const Run r = runRar({ "a", "-y", archive, work.filePath("nuevo.txt") });
    QVERIFY2(r.exitCode == 0, r.err);

    QCOMPARE(members(archive), QStringList({ "viejo.txt", "nuevo.txt" }));
    const QMap<QString, QByteArray> expected { { "viejo.txt", old }, { "nuevo.txt", "nuevo" } };
    verifyExtracts(archive, expected);
}

void tst_rar::sameNameReplacesMember_data()
{
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QStringList>("expectedNames");

    QTest::newRow("same name") << "a.txt" << QStringList { "a.txt", "b.txt" };
    // Windows, where the archive is opened, would see two names for one file.
    QTest::newRow("same name in other case") << "A.TXT" << QStringList { "A.TXT", "b.txt" };
}

void tst_rar::sameNameReplacesMember()
{
    QFETCH(QString, replacement);
    QFETCH(QStringList, expectedNames);
    QTemporaryDir first;
    QTemporaryDir second;
    const QString archive = first.filePath("replace.rar");
    writeFile(first.filePath("a.txt"), "primera version, mas larga que la segunda");
    writeFile(first.filePath("b.txt"), "se queda");
    writeFile(second.filePath(replacement), "segunda");

    QCOMPARE(
        runRar({ "a", "-y", archive, first.filePath("a.txt"), first.filePath("b.txt") }).exitCode,
        0);
    const Run r = runRar({ "a", "-y", archive, second.filePath(replacement) });
    QVERIFY2(r.exitCode == 0, r.err);

    QCOMPARE(members(archive), expectedNames);
    const QMap<QString, QByteArray> expected { { expectedNames[0], "segunda" },
        { "b.txt", "se queda" } };
    verifyExtracts(archive, expected);
}

void tst_rar::failureLeavesEarlierArchive_data()
{
    // In the arguments, ARCHIVE stands for the earlier archive and DIR for a
    // folder holding ok.txt, año.txt and the folder carpeta.
    QTest::addColumn<QString>("earlier");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("showsUsage");

    const QString valid = "valid";
    QTest::newRow("missing file") << valid << QStringList { "a", "-y", "ARCHIVE", "DIR/falta.txt" }
                                  << false;
    QTest::newRow("missing file after a good one")
        << valid << QStringList { "a", "-y", "ARCHIVE", "DIR/ok.txt", "DIR/falta.txt" } << false;
    QTest::newRow("name outside ASCII")
        << valid << QStringList { "a", "-y", "ARCHIVE", "DIR/año.txt" } << false;
    QTest::newRow("folder instead of file")
        << valid << QStringList { "a", "-y", "ARCHIVE", "DIR/carpeta" } << false;
    QTest::newRow("unknown command")
        << valid << QStringList { "x", "-y", "ARCHIVE", "DIR/ok.txt" } << true;
    QTest::newRow("unknown switch")
        << valid << QStringList { "a", "-r", "ARCHIVE", "DIR/ok.txt" } << true;
    QTest::newRow("no files") << valid << QStringList { "a", "-y", "ARCHIVE" } << true;
    QTest::newRow("no arguments") << valid << QStringList {} << true;
    QTest::newRow("earlier file is not an archive")
        << "text" << QStringList { "a", "-y", "ARCHIVE", "DIR/ok.txt" } << false;
    QTest::newRow("earlier archive cut short")
        << "truncated" << QStringList { "a", "-y", "ARCHIVE", "DIR/ok.txt" } << false;
    // A header whose type was changed no longer matches its CRC: its member must not be
    // dropped from the new archive as a block of unknown kind.
    QTest::newRow("earlier member header of another type")
        << "member header retyped" << QStringList { "a", "-y", "ARCHIVE", "DIR/ok.txt" } << false;
    QTest::newRow("earlier end block of another type")
        << "end block retyped" << QStringList { "a", "-y", "ARCHIVE", "DIR/ok.txt" } << false;
    // Reading a pipe would wait for a writer forever, a device could fill the disk.
    QTest::newRow("pipe among the files")
        << valid << QStringList { "a", "-y", "ARCHIVE", "DIR/ok.txt", "DIR/tuberia" } << false;
    QTest::newRow("device among the files")
        << valid << QStringList { "a", "-y", "ARCHIVE", "/dev/null", "DIR/ok.txt" } << false;
    // Both would be the member OK.TXT: one would silently replace the other.
    QTest::newRow("two files with the same name")
        << valid << QStringList { "a", "-y", "ARCHIVE", "DIR/ok.txt", "DIR/carpeta/OK.TXT" }
        << false;
}

void tst_rar::failureLeavesEarlierArchive()
{
    QFETCH(QString, earlier);
    QFETCH(QStringList, arguments);
    QFETCH(bool, showsUsage);

    QTemporaryDir work;
    QTemporaryDir inputs;
    writeFile(inputs.filePath("ok.txt"), "bien");
    writeFile(inputs.filePath("año.txt"), "eñe");
    QVERIFY(QDir(inputs.path()).mkdir("carpeta"));
    writeFile(inputs.filePath("carpeta/OK.TXT"), "otro");
    QCOMPARE(mkfifo(QFile::encodeName(inputs.filePath("tuberia")).constData(), 0600), 0);
    const QString archive = work.filePath("dj.rar");
    writeFile(work.filePath("antes.txt"), randomBytes(5000, 9));
    QCOMPARE(runRar({ "a", "-y", archive, work.filePath("antes.txt") }).exitCode, 0);
    // The archive holds the marker (7 bytes), the archive header (13), then the member's
    // header; it ends with the 7-byte end block. A block's type is its third byte.
    QByteArray bytes = readFile(archive);
    if (earlier == "text")
        writeFile(archive, "esto no es un archivo comprimido\r\n");
    else if (earlier == "truncated")
        writeFile(archive, bytes.chopped(100));
    else if (earlier == "member header retyped")
        writeFile(archive, bytes.replace(20 + 2, 1, "\x7A"));
    else if (earlier == "end block retyped")
        writeFile(archive, bytes.replace(bytes.size() - 7 + 2, 1, "\x7C"));
    const QByteArray before = readFile(archive);
    const QStringList folderBefore = entries(work.path());

    arguments.replaceInStrings("ARCHIVE", archive).replaceInStrings("DIR", inputs.path());
    const Run r = runRar(arguments);

    QVERIFY(r.exitCode != 0);
    QVERIFY(!r.err.trimmed().isEmpty());
    QCOMPARE(r.err.contains("Uso: rar a"), showsUsage);
    QVERIFY(readFile(archive) == before);
    QCOMPARE(entries(work.path()), folderBefore);
}

// A file size limit makes writing fail part way, as a full disk does; the message says so in
// Spanish, never in the system's English.
void tst_rar::fullDiskLeavesEarlierArchive()
{
    QTemporaryDir work;
    const QString archive = work.filePath("dj.rar");
    writeFile(work.filePath("SUXA1.txt"), "declaracion");
    writeFile(work.filePath("grande.pdf"), randomBytes(1 << 20, 5));
    QCOMPARE(runRar({ "a", "-y", archive, work.filePath("SUXA1.txt") }).exitCode, 0);
    const QByteArray before = readFile(archive);
    const QStringList folderBefore = entries(work.path());

    // The limit also signals the program, which would end it with its file half written.
    const Run r
        = runRarWithRoomFor(64 * 1024, { "a", "-y", archive, work.filePath("grande.pdf") }, false);

    QVERIFY(r.exitCode != 0);
    QCOMPARE(QString::fromUtf8(r.err).trimmed(),
        "No se pudo escribir el archivo comprimido " + archive
            + ": el disco está lleno. Libere espacio e intente nuevamente. El archivo comprimido "
              "anterior, si lo había, queda sin cambios.");
    QVERIFY(readFile(archive) == before);
    QCOMPARE(entries(work.path()), folderBefore);
}

void tst_rar::fullDiskInTheLastBytes_data()
{
    QTest::addColumn<int>("shortBy");
    QTest::addColumn<bool>("earlier");

    // The end block is the last 7 bytes: it may still sit in the write buffer.
    for (const int shortBy : { 1, 3, 6, 7 }) {
        QTest::addRow("new archive, %d bytes short", shortBy) << shortBy << false;
        QTest::addRow("earlier archive, %d bytes short", shortBy) << shortBy << true;
    }
}

void tst_rar::fullDiskInTheLastBytes()
{
    QFETCH(int, shortBy);
    QFETCH(bool, earlier);
    QTemporaryDir sources;
    QTemporaryDir rehearsal;
    QTemporaryDir work;
    writeFile(sources.filePath("antes.txt"), randomBytes(3000, 11));
    writeFile(sources.filePath("SUXA9.txt"), randomBytes(20'000, 12));
    const QString archive = work.filePath("dj.rar");
    const QString rehearsed = rehearsal.filePath("dj.rar");
    if (earlier) {
        QCOMPARE(runRar({ "a", "-y", archive, sources.filePath("antes.txt") }).exitCode, 0);
        QVERIFY(QFile::copy(archive, rehearsed));
    }
    // The same addition, with room, gives the finished archive's size.
    QCOMPARE(runRar({ "a", "-y", rehearsed, sources.filePath("SUXA9.txt") }).exitCode, 0);
    const qint64 finished = QFileInfo(rehearsed).size();
    const QByteArray before = readFile(archive);
    const QStringList folderBefore = entries(work.path());

    const Run r = runRarWithRoomFor(
        finished - shortBy, { "a", "-y", archive, sources.filePath("SUXA9.txt") });

    QCOMPARE(r.exitCode, 5);
    QCOMPARE(QString::fromUtf8(r.err).trimmed(),
        "No se pudo escribir el archivo comprimido " + archive
            + ": el disco está lleno. Libere espacio e intente nuevamente. El archivo comprimido "
              "anterior, si lo había, queda sin cambios.");
    QCOMPARE(QFile::exists(archive), earlier);
    QVERIFY(readFile(archive) == before);
    QCOMPARE(entries(work.path()), folderBefore);
}

void tst_rar::missingFolderMakesNoArchive()
{
    QTemporaryDir work;
    writeFile(work.filePath("SUXA2.txt"), "declaracion");
    const QString archive = work.filePath("no-existe/dj.rar");
    const Run r = runRar({ "a", "-y", archive, work.filePath("SUXA2.txt") });
    QVERIFY(r.exitCode != 0);
    QCOMPARE(QString::fromUtf8(r.err).trimmed(),
        "No se puede crear el archivo comprimido " + archive + ": la carpeta no existe.");
    QVERIFY(!QFile::exists(archive));
}

void tst_rar::readingBack_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<bool>("whole");
    QTest::addColumn<bool>("dataAsPacked");

    QTest::newRow("as written") << QString() << true << true;
    QTest::newRow("cut short in the last member") << "cut 20" << false << false;
    QTest::newRow("without its end block") << "cut 7" << false << false;
    // The headers still match: only the stored bytes tell.
    QTest::newRow("a stored byte changed") << "byte" << true << false;
}

// What the export reads back before it delivers an archive: its members with the sizes and
// CRC-32s their headers give and of the bytes stored, or a failure when it is not whole.
void tst_rar::readingBack()
{
    QFETCH(QString, damage);
    QFETCH(bool, whole);
    QFETCH(bool, dataAsPacked);
    QTemporaryDir work;
    const QString archive = work.filePath("dj.rar");
    const QList<QPair<QString, QByteArray>> files { { "SUXA1.txt", "declaracion\r\n" },
        { "1-0001.pdf", randomBytes(5000, 13) } };
    QStringList arguments { "a", "-y", archive };
    for (const auto &[name, bytes] : files) {
        writeFile(work.filePath(name), bytes);
        arguments << work.filePath(name);
    }
    QCOMPARE(runRar(arguments).exitCode, 0);
    QByteArray bytes = readFile(archive);
    if (damage.startsWith("cut"))
        bytes.chop(damage.mid(4).toInt());
    else if (damage == "byte")
        bytes[bytes.size() - 7 - 100] = char(bytes[bytes.size() - 7 - 100] ^ 0x55);
    writeFile(archive, bytes);

    QFile in(archive);
    QVERIFY(in.open(QIODevice::ReadOnly));
    std::vector<rar::ArchiveMember> read;
    const auto failure = rar::readArchive(in, archive, read);
    QVERIFY2(!failure == whole, failure ? qPrintable(failure->message) : "whole");
    if (!whole) {
        QVERIFY(failure->message.startsWith("El archivo comprimido " + archive + " está dañado"));
        return;
    }
    QCOMPARE(read.size(), size_t(files.size()));
    for (size_t i = 0; i < read.size(); ++i) {
        const QByteArray &packed = files[qsizetype(i)].second;
        QCOMPARE(read[i].name, files[qsizetype(i)].first.toLatin1());
        QCOMPARE(read[i].size, packed.size());
        QCOMPARE(read[i].storedSize, packed.size());
        QCOMPARE(read[i].crc, crc32Of(packed));
        QCOMPARE(read[i].storedCrc == crc32Of(packed), dataAsPacked || i == 0);
    }
}

void tst_rar::craftedHeadersRefused_data()
{
    QTest::addColumn<QByteArray>("archive");
    QTest::addColumn<QString>("cause");

    constexpr quint16 kLongBlock = 0x8000;
    constexpr quint16 kLarge = 0x100;
    const QByteArray start
        = QByteArray("Rar!\x1A\x07\x00", 7) + rarBlock(0x73, 0, QByteArray(6, '\0'));
    const QByteArray endBlock = rarBlock(0x7B, 0x4000, {});
    // The packed size whose high word 0xFFFFFFFF, with its low word, sums the length of a
    // block whose header is `headSize` bytes long to `length` (64-bit arithmetic wraps round).
    // A large member's header with a one-byte name is 41 bytes long, with "CMT" 43.
    const auto summingTo = [](int headSize, int length) {
        return 0xFFFFFFFF'00000000ULL | (0x1'00000000ULL - quint64(headSize - length));
    };

    QTest::newRow("61 bytes, member length summed to zero by its high size word")
        << start + sizedBlock(0x74, kLongBlock | kLarge, summingTo(41, 0), 0, "a")
        << "tamaño de bloque imposible";
    QTest::newRow("member length below its header's size")
        << start + sizedBlock(0x74, kLongBlock | kLarge, summingTo(41, 31), 0, "a") + endBlock
        << "tamaño de bloque imposible";
    QTest::newRow("service block length summed to zero by its high size word")
        << start + sizedBlock(0x7A, kLongBlock | kLarge, summingTo(43, 0), 0, "CMT") + endBlock
        << "tamaño de bloque imposible";
    QTest::newRow("high size word past the file") << start
            + sizedBlock(0x74, kLongBlock | kLarge, 0x1'00000005ULL, 5, "a") + "datos"
            + endBlock << "termina antes de tiempo";
    QTest::newRow("unpacked size made negative by its high word")
        << start + sizedBlock(0x74, kLongBlock | kLarge, 0, 0xFFFFFFFF'00000000ULL, "a") + endBlock
        << "tamaño de miembro imposible";
    // Without the long-block flag the block ends with its header: the member's data, here an
    // end block, would be read as the archive's next block.
    QTest::newRow("packed size disagreeing with the block's length")
        << start + sizedBlock(0x74, 0, endBlock.size(), endBlock.size(), "a") + endBlock + endBlock
        << "el tamaño empaquetado no coincide con el del bloque";
    QTest::newRow("service block's packed size disagreeing with its length")
        << start + sizedBlock(0x7A, 0, endBlock.size(), 0, "CMT") + endBlock + endBlock
        << "el tamaño empaquetado no coincide con el del bloque";
    QTest::newRow("packed size's high word outside the block's length")
        << start + sizedBlock(0x74, kLarge, 0x1'00000000ULL, 0, "a") + endBlock
        << "el tamaño empaquetado no coincide con el del bloque";
    QTest::newRow("name size past the header")
        << start + sizedBlock(0x74, kLongBlock, 0, 0, "a", 50) + endBlock
        << "nombre de miembro fuera del encabezado";
    QTest::newRow("member header shorter than its fields")
        << start + rarBlock(0x74, kLongBlock, QByteArray(4, '\0')) + endBlock
        << "encabezado de tamaño imposible";
    QTest::newRow("header cut short")
        << start + sizedBlock(0x74, kLongBlock, 0, 0, "SUXA1.txt").left(20)
        << "encabezado incompleto";
    QTest::newRow("marker block of size zero")
        << start + QByteArray("\0\0\x72\0\0\0\0", 7) + endBlock << "encabezado de tamaño imposible";
}

// An archive whose headers, each with its CRC right, give lengths and sizes that no archive
// has: the archiver asked to add a file to it, and the reading back, refuse it as damaged at
// once, and the archive stays as it was.
void tst_rar::craftedHeadersRefused()
{
    QFETCH(QByteArray, archive);
    QFETCH(QString, cause);
    QTemporaryDir work;
    const QString path = work.filePath("dj.rar");
    writeFile(path, archive);
    writeFile(work.filePath("SUXA1.txt"), "declaracion");
    const QStringList folderBefore = entries(work.path());
    const QString damaged = "El archivo comprimido " + path
        + " está dañado o no es un archivo RAR válido (" + cause + ")";

    const Run r = runRarBriefly({ "a", "-y", path, work.filePath("SUXA1.txt") });

    QCOMPARE(r.exitCode, int(rar::DamagedArchive));
    QCOMPARE(QString::fromUtf8(r.err).trimmed(), damaged + "; no se modifica.");
    QVERIFY(readFile(path) == archive);
    QCOMPARE(entries(work.path()), folderBefore);

    QFile in(path);
    QVERIFY(in.open(QIODevice::ReadOnly));
    std::vector<rar::ArchiveMember> read;
    // A reading that never ends ends the test program instead.
    alarm(10);
    const auto failure = rar::readArchive(in, path, read);
    alarm(0);
    QVERIFY(failure);
    QCOMPARE(failure->code, rar::DamagedArchive);
    QCOMPARE(failure->message, damaged + ".");
}

// A pipe where the earlier archive should be would hold the archiver for a writer forever.
void tst_rar::pipeInPlaceOfArchiveRefused()
{
    QTemporaryDir work;
    const QString archive = work.filePath("dj.rar");
    QCOMPARE(mkfifo(QFile::encodeName(archive).constData(), 0600), 0);
    writeFile(work.filePath("SUXA1.txt"), "declaracion");
    const QStringList folderBefore = entries(work.path());

    const Run r = runRarBriefly({ "a", "-y", archive, work.filePath("SUXA1.txt") });

    QCOMPARE(r.exitCode, int(rar::OpenError));
    QCOMPARE(QString::fromUtf8(r.err).trimmed(),
        archive
            + " no es un archivo común (es una tubería, un dispositivo u otro archivo especial); "
              "no se modifica.");
    struct stat left;
    QCOMPARE(stat(QFile::encodeName(archive).constData(), &left), 0);
    QVERIFY(S_ISFIFO(left.st_mode));
    QCOMPARE(entries(work.path()), folderBefore);
}

QTEST_GUILESS_MAIN(tst_rar)
#include "tst_rar.moc"
