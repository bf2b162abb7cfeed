#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class QFile;

namespace rar {

// Exit codes, with the values rar itself gives them, so that whoever already
// knows rar reads ours the same way.
enum ExitCode : int {
    Success = 0,
    FatalError = 2,
    DamagedArchive = 3,
    LockedArchive = 4,
    WriteError = 5,
    OpenError = 6,
    UsageError = 7,
    CreateError = 9,
};

// Why an archive was not written; the message is for the person who ran it.
struct Failure {
    ExitCode code;
    QString message;
};

// Adds the files to the RAR 4.x archive at archivePath, creating it when it does
// not exist. Members are stored uncompressed under the file's bare name, with
// its modification time; a member of the same name (compared without regard to
// case, as Windows compares names) is replaced in place, so one copy remains.
// The new archive is written beside the old one and renamed over it only when
// complete: on any failure the old archive, if any, is left as it was.
std::optional<Failure> addFiles(const QString &archivePath, const QStringList &files);

// The CRC-32 that RAR members carry, continued from `crc` over the next bytes.
quint32 memberCrc(quint32 crc, const char *data, qint64 length);

// A member as an archive holds it: its name, its size and the CRC-32 its header
// gives, and the CRC-32 of the bytes actually stored for it.
struct ArchiveMember {
    QByteArray name;
    qint64 size = 0;
    qint64 storedSize = 0;
    quint32 crc = 0;
    quint32 storedCrc = 0;
};

// Reads the RAR 4.x archive open in `archive` (archivePath names it in messages)
// from its start: its members in order, with the stored bytes of each read through.
// A failure when it is not a whole archive: damaged, cut short, or without its
// end-of-archive block.
std::optional<Failure> readArchive(
    QFile &archive, const QString &archivePath, std::vector<ArchiveMember> &members);

} // namespace rar
