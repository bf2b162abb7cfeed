#pragma once

#include <QString>
#include <QStringList>

#include <optional>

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

} // namespace rar
