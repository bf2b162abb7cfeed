#pragma once

#include <QStringList>

class QTextStream;

namespace rar {

// The command line of our `rar`: the part of rar's that the export uses,
//   rar a [-y] ARCHIVE FILE...
// Runs it and answers the exit code; messages go to out and err.
int runCommand(const QStringList &arguments, QTextStream &out, QTextStream &err);

} // namespace rar
