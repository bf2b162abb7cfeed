#include "RarWriter.h"

#include "ErroresArchivo.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <zlib.h>

namespace rar {
namespace {

// Block types and flags of the RAR 4.x format that this writer produces or has
// to understand when it reads an archive back.
constexpr uchar kMarkerBlock = 0x72;
constexpr uchar kArchiveHeader = 0x73;
constexpr uchar kFileHeader = 0x74;
constexpr uchar kSubBlock = 0x7A;
constexpr uchar kEndOfArchive = 0x7B;

constexpr quint16 kArchiveVolume = 0x0001;
constexpr quint16 kArchiveLocked = 0x0004;
constexpr quint16 kArchiveSolid = 0x0008;
constexpr quint16 kArchiveHeadersEncrypted = 0x0080;

constexpr quint16 kFileSplitBefore = 0x0001;
constexpr quint16 kFileSplitAfter = 0x0002;
constexpr quint16 kFileLarge = 0x0100;
constexpr quint16 kFileUnicodeName = 0x0200;

constexpr quint16 kSkipIfUnknown = 0x4000;
constexpr quint16 kLongBlock = 0x8000;

constexpr uchar kHostWin32 = 2;
constexpr uchar kVersionToExtract = 20; // store needs nothing newer than RAR 2.0
constexpr uchar kMethodStore = 0x30;
constexpr quint32 kAttributeReadOnly = 0x01;
constexpr quint32 kAttributeArchive = 0x20;

constexpr int kBaseHeaderSize = 7;
constexpr int kArchiveHeaderSize = 13;
constexpr int kFileHeaderSize = 32; // without the name
constexpr qint64 kMaxMemberSize = 0xFFFFFFFFLL;
constexpr qint64 kCopyBufferSize = 1 << 20;

const QByteArray kMarker("Rar!\x1A\x07\x00", 7);
const QByteArray kRar5Marker("Rar!\x1A\x07\x01\x00", 8);

// One member of the archive being written: either a block (header and data)
// copied from the old archive, or a file to add.
struct Member {
    QByteArray name;
    qint64 oldOffset = -1;
    qint64 oldLength = 0;
    QString sourcePath;
    // As the member's header gives them, for reading an archive back.
    int headSize = 0;
    qint64 packedSize = 0;
    qint64 size = 0;
    quint32 crc = 0;
};

quint16 get16(const QByteArray &b, int at)
{
    return quint16(uchar(b[at])) | quint16(uchar(b[at + 1])) << 8;
}

quint32 get32(const QByteArray &b, int at)
{
    return quint32(get16(b, at)) | quint32(get16(b, at + 2)) << 16;
}

void put16(QByteArray &b, int at, quint16 v)
{
    b[at] = char(v & 0xFF);
    b[at + 1] = char(v >> 8);
}

void put32(QByteArray &b, int at, quint32 v)
{
    put16(b, at, quint16(v & 0xFFFF));
    put16(b, at + 2, quint16(v >> 16));
}

// CRC-32 (the one zip and RAR use), continued from crc over the next length bytes.
quint32 crcOf(quint32 crc, const char *data, qint64 length)
{
    return quint32(crc32_z(crc, reinterpret_cast<const Bytef *>(data), size_t(length)));
}

// Every header carries the low half of the CRC-32 of its bytes after the CRC field.
quint16 headerCrc(const QByteArray &header)
{
    return quint16(crcOf(0, header.constData() + 2, header.size() - 2) & 0xFFFF);
}

QByteArray block(uchar type, quint16 flags, int size)
{
    QByteArray b(size, '\0');
    b[2] = char(type);
    put16(b, 3, flags);
    put16(b, 5, quint16(size));
    return b;
}

QByteArray sealed(QByteArray header)
{
    put16(header, 0, headerCrc(header));
    return header;
}

// DOS keeps local time in two-second steps from 1980 to 2107.
quint32 dosDateTime(QDateTime t)
{
    const QDateTime first(QDate(1980, 1, 1), QTime(0, 0));
    const QDateTime last(QDate(2107, 12, 31), QTime(23, 59, 58));
    t = qBound(first, t.toLocalTime(), last);
    const QDate d = t.date();
    const QTime h = t.time();
    return quint32(d.year() - 1980) << 25 | quint32(d.month()) << 21 | quint32(d.day()) << 16
        | quint32(h.hour()) << 11 | quint32(h.minute()) << 5 | quint32(h.second() / 2);
}

QByteArray fileHeader(const QByteArray &name, quint32 size, quint32 crc, const QFileInfo &info)
{
    QByteArray h = block(kFileHeader, kLongBlock, kFileHeaderSize + name.size());
    put32(h, 7, size); // packed size: stored, so the same
    put32(h, 11, size);
    h[15] = char(kHostWin32);
    put32(h, 16, crc);
    put32(h, 20, dosDateTime(info.lastModified()));
    h[24] = char(kVersionToExtract);
    h[25] = char(kMethodStore);
    put16(h, 26, quint16(name.size()));
    quint32 attributes = kAttributeArchive;
    if (!(info.permissions() & QFileDevice::WriteOwner))
        attributes |= kAttributeReadOnly;
    put32(h, 28, attributes);
    h.replace(kFileHeaderSize, name.size(), name);
    return sealed(h);
}

bool sameName(const QByteArray &a, const QByteArray &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The system's error number of the call that just failed; a failure that left none is taken
// for one of the disk.
int lastError()
{
    return errno != 0 ? errno : EIO;
}

// Opens a file to read through the system's call, so that the reason of a failure is known.
// It does not wait: a pipe found in a file's place reads as empty instead of holding the
// program for a writer that may never come.
bool openToRead(QFile &file, const QString &path, int *error)
{
    const int descriptor
        = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor >= 0 && file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return true;
    *error = descriptor < 0 ? lastError() : EIO;
    if (descriptor >= 0)
        ::close(descriptor);
    return false;
}

// The cause of a failed read, for the parentheses of a damaged archive's message.
QString readCause(int error)
{
    return ErroresArchivo::Causa(error, ErroresArchivo::Operacion::Leer).chopped(1);
}

Failure cannotRead(const QString &archivePath, int error)
{
    return { OpenError,
        QStringLiteral("No se puede leer el archivo comprimido %1: %2")
            .arg(QDir::toNativeSeparators(archivePath),
                ErroresArchivo::Causa(error, ErroresArchivo::Operacion::Leer)) };
}

// `modifying` when the archive was read to add files to it, which then stays as it was.
Failure damaged(const QString &archivePath, const QString &why, bool modifying = true)
{
    return { DamagedArchive,
        QStringLiteral("El archivo comprimido %1 está dañado o no es un archivo RAR válido (%2)%3")
            .arg(QDir::toNativeSeparators(archivePath), why,
                modifying ? QStringLiteral("; no se modifica.") : QStringLiteral(".")) };
}

// Reads the members of an open archive. Only file blocks are kept: comments,
// recovery records and other service blocks of an archive made elsewhere would
// no longer match the rewritten archive, so they are left out. `modifying` words
// the failures for an archive that files were to be added to; `ended` tells
// whether the end-of-archive block was there.
std::optional<Failure> readMembers(QFile &in, const QString &archivePath,
    std::vector<Member> &members, bool modifying, bool *ended = nullptr)
{
    const auto broken = [&](const QString &why) { return damaged(archivePath, why, modifying); };
    if (ended)
        *ended = false;
    errno = 0;
    if (!in.seek(0))
        return broken(readCause(lastError()));
    const QByteArray start = in.read(kRar5Marker.size());
    if (start == kRar5Marker)
        return Failure { FatalError,
            QStringLiteral(
                "El archivo comprimido %1 está en el formato de RAR 5, que este programa "
                "no modifica; bórrelo o elija otro nombre.")
                .arg(archivePath) };
    if (!start.startsWith(kMarker))
        return Failure { FatalError,
            QStringLiteral("%1 no es un archivo RAR; no se modifica.").arg(archivePath) };

    // Every block moves the position forward by at least its base header and ends within
    // the file, so the reading ends after at most one block per seven bytes, and nothing is
    // read or kept beyond what the file holds, whatever its headers say.
    const qint64 end = in.size();
    qint64 pos = kMarker.size();
    bool firstBlock = true;
    while (pos < end) {
        errno = 0;
        if (!in.seek(pos))
            return broken(readCause(lastError()));
        QByteArray h = in.read(kBaseHeaderSize);
        if (h.size() < kBaseHeaderSize)
            return broken(QStringLiteral("bloque incompleto al final"));
        const uchar type = uchar(h[2]);
        const quint16 flags = get16(h, 3);
        const quint16 headSize = get16(h, 5);
        if (headSize < kBaseHeaderSize)
            return broken(QStringLiteral("encabezado de tamaño imposible"));
        if (headSize > end - pos)
            return broken(QStringLiteral("encabezado incompleto"));
        h += in.read(headSize - kBaseHeaderSize);
        if (h.size() < headSize)
            return broken(QStringLiteral("encabezado incompleto"));

        if (firstBlock && type != kArchiveHeader)
            return broken(QStringLiteral("falta el encabezado del archivo comprimido"));
        // A header of any type that fails its CRC may be a member header damaged into
        // another type: copying the archive on would silently drop that member.
        if (headerCrc(h) != get16(h, 0))
            return broken(QStringLiteral("error de CRC en un encabezado"));

        // Member headers and service headers share their common fields; those of 4 GiB or
        // more carry the high words of their sizes after them.
        const bool memberLayout = type == kFileHeader || type == kSubBlock;
        const bool large = memberLayout && (flags & kFileLarge);
        const int nameAt = kFileHeaderSize + (large ? 8 : 0);
        if (memberLayout && headSize < nameAt)
            return broken(QStringLiteral("encabezado de tamaño imposible"));
        // The bytes that follow the header, kept unsigned so that no high word can turn the
        // block's length negative or wrap it round to the header alone.
        quint64 dataSize = 0;
        if (flags & kLongBlock) {
            if (headSize < kBaseHeaderSize + 4)
                return broken(QStringLiteral("encabezado de tamaño imposible"));
            dataSize = get32(h, 7) | (large ? quint64(get32(h, 32)) << 32 : 0);
        }
        if (dataSize > quint64(std::numeric_limits<qint64>::max()))
            return broken(QStringLiteral("tamaño de bloque imposible"));
        if (dataSize > quint64(end - pos - headSize))
            return broken(QStringLiteral("termina antes de tiempo"));
        const qint64 length = headSize + qint64(dataSize);
        // A member's data are read and copied, and a service block's skipped, as its packed
        // size gives them: they must be the block's own bytes, never the blocks after it.
        const quint64 packedSize
            = memberLayout ? get32(h, 7) | (large ? quint64(get32(h, 32)) << 32 : 0) : 0;
        if (packedSize != dataSize)
            return broken(QStringLiteral("el tamaño empaquetado no coincide con el del bloque"));

        if (type == kArchiveHeader) {
            if (flags & (kArchiveVolume | kArchiveSolid | kArchiveHeadersEncrypted))
                return Failure { FatalError,
                    QStringLiteral("El archivo comprimido %1 es de varios volúmenes, sólido o "
                                   "con encabezados cifrados; este programa no lo modifica.")
                        .arg(archivePath) };
            if (flags & kArchiveLocked)
                return Failure { LockedArchive,
                    QStringLiteral(
                        "El archivo comprimido %1 está bloqueado y no se puede modificar.")
                        .arg(archivePath) };
        } else if (type == kFileHeader) {
            if (flags & (kFileSplitBefore | kFileSplitAfter))
                return Failure { FatalError,
                    QStringLiteral("El archivo comprimido %1 es parte de un archivo de varios "
                                   "volúmenes; este programa no lo modifica.")
                        .arg(archivePath) };
            const quint64 size = get32(h, 11) | (large ? quint64(get32(h, 36)) << 32 : 0);
            if (size > quint64(std::numeric_limits<qint64>::max()))
                return broken(QStringLiteral("tamaño de miembro imposible"));
            const int nameSize = get16(h, 26);
            if (nameAt + nameSize > headSize)
                return broken(QStringLiteral("nombre de miembro fuera del encabezado"));
            QByteArray name = h.mid(nameAt, nameSize);
            if (flags & kFileUnicodeName)
                name.truncate(name.indexOf('\0') < 0 ? name.size() : name.indexOf('\0'));
            members.push_back({ name, pos, length, {}, headSize, qint64(packedSize), qint64(size),
                get32(h, 16) });
        } else if (type == kEndOfArchive) {
            if (ended)
                *ended = true;
            break;
        } else if (type == kMarkerBlock) {
            return broken(QStringLiteral("marca RAR repetida"));
        }
        firstBlock = false;
        pos += length;
    }
    if (firstBlock)
        return broken(QStringLiteral("falta el encabezado del archivo comprimido"));
    return std::nullopt;
}

// Refuses a name that the members of this archive cannot carry: the archives
// are read on Windows, where the name is taken as plain ASCII, and a backslash
// would turn into a folder.
std::optional<Failure> checkName(const QString &path, const QString &name)
{
    for (const QChar c : name) {
        if (c.unicode() > 0x7E)
            return Failure { FatalError,
                QStringLiteral(
                    "El nombre del archivo \"%1\" tiene caracteres que no son ASCII "
                    "(por ejemplo letras acentuadas o la eñe); el archivo comprimido solo "
                    "admite nombres en ASCII. Cambie el nombre del archivo.")
                    .arg(path) };
        if (c.unicode() < 0x20 || c == u'\\')
            return Failure { FatalError,
                QStringLiteral("El nombre del archivo \"%1\" tiene caracteres de control o "
                               "una barra invertida, que el archivo comprimido no admite.")
                    .arg(path) };
    }
    return std::nullopt;
}

std::optional<Failure> checkSource(const QString &path)
{
    const QFileInfo info(path);
    if (auto refused = checkName(path, info.fileName()))
        return refused;
    if (!info.exists())
        return Failure { OpenError, QStringLiteral("No existe el archivo %1.").arg(path) };
    if (info.isDir())
        return Failure { OpenError,
            QStringLiteral("%1 es una carpeta; solo se pueden agregar archivos.").arg(path) };
    // Reading a pipe waits for a writer, and a device may never end.
    if (!info.isFile())
        return Failure { OpenError,
            QStringLiteral("%1 no es un archivo común (es una tubería, un dispositivo u otro "
                           "archivo especial); solo se pueden agregar archivos.")
                .arg(path) };
    if (info.size() > kMaxMemberSize)
        return Failure { FatalError,
            QStringLiteral("El archivo %1 ocupa 4 GiB o más, más de lo que admite un miembro "
                           "de este archivo comprimido.")
                .arg(path) };
    return std::nullopt;
}

// The new archive: a temporary file beside the target, renamed over it only when whole, so
// that on any failure the earlier archive stays as it was and nothing is left beside it. It
// writes through the system's own calls and keeps the error number of a failure, which names
// its cause (a full disk, a read-only one) to the user.
class NewArchive
{
public:
    explicit NewArchive(const QString &target)
        : target_(target)
    {
    }
    ~NewArchive()
    {
        if (descriptor_ >= 0)
            ::close(descriptor_);
        if (!temporary_.isEmpty())
            ::unlink(temporary_.constData());
    }
    NewArchive(const NewArchive &) = delete;
    NewArchive &operator=(const NewArchive &) = delete;

    bool open()
    {
        QByteArray name = QFile::encodeName(target_) + ".XXXXXX";
        descriptor_ = ::mkostemp(name.data(), O_CLOEXEC);
        if (descriptor_ < 0)
            return fail();
        temporary_ = name;
        return true;
    }

    // A short write carries no error; writing the rest brings out the reason (disk full,
    // file too large).
    bool write(const char *data, qint64 size)
    {
        while (size > 0) {
            const ssize_t n = ::write(descriptor_, data, size_t(size));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return n < 0 ? fail() : fail(ENOSPC);
            data += n;
            size -= n;
            position_ += n;
        }
        return true;
    }

    qint64 pos() const { return position_; }

    bool seek(qint64 position)
    {
        if (::lseek(descriptor_, off_t(position), SEEK_SET) < 0)
            return fail();
        position_ = position;
        return true;
    }

    // Gives the archive the earlier one's permissions (or a new file's), puts it on the disk
    // and in the target's place. A network share may report a full disk only when the data
    // reach it, at the sync or the close.
    bool commit()
    {
        struct stat earlier;
        mode_t mode;
        if (::stat(QFile::encodeName(target_).constData(), &earlier) == 0) {
            mode = earlier.st_mode & 07777;
        } else {
            const mode_t mask = ::umask(0);
            ::umask(mask);
            mode = 0666 & ~mask;
        }
        // A disk that keeps no Unix permissions (a FAT stick, some network shares) refuses
        // to change them: the archive is whole all the same, as the program's own files are.
        if (::fchmod(descriptor_, mode) != 0)
            ::chmod(temporary_.constData(), mode);
        if (::fsync(descriptor_) != 0 && errno != EINVAL)
            return fail();
        const int closed = ::close(descriptor_);
        descriptor_ = -1;
        if ((closed != 0 && errno != EINTR)
            || ::rename(temporary_.constData(), QFile::encodeName(target_).constData()) != 0)
            return fail();
        temporary_.clear();
        return true;
    }

    int error() const { return error_; }

private:
    bool fail(int error = 0)
    {
        error_ = error != 0 ? error : lastError();
        return false;
    }

    QString target_;
    QByteArray temporary_;
    int descriptor_ = -1;
    qint64 position_ = 0;
    int error_ = 0;
};

Failure writeFailed(const QString &archivePath, const NewArchive &out)
{
    return { WriteError,
        QStringLiteral("No se pudo escribir el archivo comprimido %1: %2 "
                       "El archivo comprimido anterior, si lo había, queda sin cambios.")
            .arg(QDir::toNativeSeparators(archivePath),
                ErroresArchivo::Causa(
                    out.error(), ErroresArchivo::Operacion::Escribir, archivePath)) };
}

std::optional<Failure> copyOldMember(QFile &old, const Member &m, NewArchive &out,
    std::vector<char> &buffer, const QString &archivePath)
{
    errno = 0;
    if (!old.seek(m.oldOffset))
        return damaged(archivePath, readCause(lastError()));
    for (qint64 left = m.oldLength; left > 0;) {
        const qint64 n = old.read(buffer.data(), qMin<qint64>(left, qint64(buffer.size())));
        if (n <= 0)
            return damaged(archivePath, QStringLiteral("no se pudo leer un miembro"));
        if (!out.write(buffer.data(), n))
            return writeFailed(archivePath, out);
        left -= n;
    }
    return std::nullopt;
}

// Streams the file into the archive. Its CRC is only known at the end, so the
// header is written first with a blank CRC and filled in afterwards.
std::optional<Failure> addNewMember(
    const Member &m, NewArchive &out, std::vector<char> &buffer, const QString &archivePath)
{
    QFile in;
    int error = 0;
    if (!openToRead(in, m.sourcePath, &error))
        return Failure { OpenError, ErroresArchivo::NoSePudoLeer(error, m.sourcePath) };
    const QFileInfo info(m.sourcePath);
    const qint64 expected = in.size();
    const qint64 headerAt = out.pos();
    if (!out.write(fileHeader(m.name, 0, 0, info).constData(), kFileHeaderSize + m.name.size()))
        return writeFailed(archivePath, out);

    quint32 crc = 0;
    qint64 total = 0;
    for (;;) {
        errno = 0;
        const qint64 n = in.read(buffer.data(), qint64(buffer.size()));
        if (n < 0)
            return Failure { OpenError, ErroresArchivo::NoSePudoLeer(lastError(), m.sourcePath) };
        if (n == 0)
            break;
        crc = crcOf(crc, buffer.data(), n);
        total += n;
        if (!out.write(buffer.data(), n))
            return writeFailed(archivePath, out);
    }
    if (total != expected)
        return Failure { OpenError,
            QStringLiteral("El archivo %1 cambió mientras se agregaba; vuelva a intentarlo.")
                .arg(m.sourcePath) };

    const qint64 endAt = out.pos();
    const QByteArray header = fileHeader(m.name, quint32(total), crc, info);
    if (!out.seek(headerAt) || !out.write(header.constData(), header.size()) || !out.seek(endAt))
        return writeFailed(archivePath, out);
    return std::nullopt;
}

} // namespace

std::optional<Failure> addFiles(const QString &archivePath, const QStringList &files)
{
    const QFileInfo archiveInfo(archivePath);
    std::vector<Member> members;
    // The members kept are copied from the very file their blocks were found in.
    QFile old;
    if (archiveInfo.exists() && !archiveInfo.isDir()) {
        int error = 0;
        if (!openToRead(old, archivePath, &error))
            return cannotRead(archivePath, error);
        struct stat opened;
        if (::fstat(old.handle(), &opened) == 0 && !S_ISREG(opened.st_mode))
            return Failure { OpenError,
                QStringLiteral("%1 no es un archivo común (es una tubería, un dispositivo u otro "
                               "archivo especial); no se modifica.")
                    .arg(archivePath) };
        if (auto failure = readMembers(old, archivePath, members, true))
            return failure;
    }

    std::vector<const QString *> addedPaths;
    for (const QString &path : files) {
        if (auto refused = checkSource(path))
            return refused;
        // rar leaves the archive out when it is named among the files to add.
        if (archiveInfo.exists()
            && QFileInfo(path).canonicalFilePath() == archiveInfo.canonicalFilePath())
            continue;
        Member added { QFileInfo(path).fileName().toLatin1(), -1, 0, path };
        auto same = [&](const Member &m) { return sameName(m.name, added.name); };
        // Members go under their bare names: a second file of the same name would
        // silently take the place of the first.
        for (const QString *earlier : addedPaths) {
            if (sameName(QFileInfo(*earlier).fileName().toLatin1(), added.name))
                return Failure { UsageError,
                    QStringLiteral("Los archivos %1 y %2 tienen el mismo nombre y serían un "
                                   "solo miembro del archivo comprimido; agréguelos por separado "
                                   "o cambie el nombre de uno de ellos.")
                        .arg(*earlier, path) };
        }
        addedPaths.push_back(&path);
        auto first = std::find_if(members.begin(), members.end(), same);
        if (first == members.end()) {
            members.push_back(added);
        } else {
            *first = added;
            members.erase(std::remove_if(first + 1, members.end(), same), members.end());
        }
    }

    NewArchive out(archivePath);
    if (!out.open())
        return Failure { CreateError,
            QStringLiteral("No se puede crear el archivo comprimido %1: %2")
                .arg(QDir::toNativeSeparators(archivePath), ErroresArchivo::Causa(out.error())) };

    const QByteArray mainHeader = sealed(block(kArchiveHeader, 0, kArchiveHeaderSize));
    if (!out.write(kMarker.constData(), kMarker.size())
        || !out.write(mainHeader.constData(), mainHeader.size()))
        return writeFailed(archivePath, out);

    std::vector<char> buffer(kCopyBufferSize);
    for (const Member &m : members) {
        auto failure = m.oldOffset >= 0 ? copyOldMember(old, m, out, buffer, archivePath)
                                        : addNewMember(m, out, buffer, archivePath);
        if (failure)
            return failure;
    }

    const QByteArray endBlock = sealed(block(kEndOfArchive, kSkipIfUnknown, kBaseHeaderSize));
    if (!out.write(endBlock.constData(), endBlock.size()) || !out.commit())
        return writeFailed(archivePath, out);
    return std::nullopt;
}

quint32 memberCrc(quint32 crc, const char *data, qint64 length)
{
    return crcOf(crc, data, length);
}

std::optional<Failure> readArchive(
    QFile &archive, const QString &archivePath, std::vector<ArchiveMember> &members)
{
    std::vector<Member> found;
    bool ended = false;
    if (auto failure = readMembers(archive, archivePath, found, false, &ended))
        return failure;
    if (!ended)
        return damaged(archivePath, QStringLiteral("falta el bloque final"), false);
    // The blocks were found within the file: their data are read through once, in a buffer
    // no larger than the file.
    std::vector<char> buffer(size_t(qBound<qint64>(1, archive.size(), kCopyBufferSize)));
    for (const Member &m : found) {
        errno = 0;
        if (!archive.seek(m.oldOffset + m.headSize))
            return damaged(archivePath, readCause(lastError()), false);
        quint32 crc = 0;
        for (qint64 left = m.packedSize; left > 0;) {
            errno = 0;
            const qint64 n = archive.read(buffer.data(), qMin<qint64>(left, qint64(buffer.size())));
            if (n <= 0)
                return damaged(archivePath,
                    n < 0 ? readCause(lastError()) : QStringLiteral("termina antes de tiempo"),
                    false);
            crc = crcOf(crc, buffer.data(), n);
            left -= n;
        }
        members.push_back({ m.name, m.size, m.packedSize, m.crc, crc });
    }
    return std::nullopt;
}

} // namespace rar
