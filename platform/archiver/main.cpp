// rar: writes the RAR archive of an export (see RarCommand.h for the command line).

#include "RarCommand.h"

#include <QFile>
#include <QStringList>
#include <QTextStream>

#include <csignal>
#include <cstdio>

int main(int argc, char *argv[])
{
    // A file-size limit then fails the write, which is reported and cleaned up like a
    // full disk, instead of ending the program half way with its temporary file left.
    std::signal(SIGXFSZ, SIG_IGN);
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QFile::decodeName(argv[i]);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return rar::runCommand(arguments, out, err);
}
