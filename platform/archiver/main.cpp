// rar: writes the RAR archive of an export (see RarCommand.h for the command line).

#include "RarCommand.h"

#include <QFile>
#include <QStringList>
#include <QTextStream>

#include <cstdio>

int main(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QFile::decodeName(argv[i]);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return rar::runCommand(arguments, out, err);
}
