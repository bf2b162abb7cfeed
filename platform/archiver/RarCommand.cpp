/*
 * Parses a rar-style command line that accepts only the a command and the -y switch. It checks the
 * operands and hands the archive name and files to addFiles. Problems go to err and a confirmation
 * goes to out. Each path returns an exit code: UsageError for malformed arguments, the failure's
 * own code, or Success.
 */
#include "RarCommand.h"

#include "RarWriter.h"

#include <QTextStream>

namespace rar {
namespace {

const char *const kUsage
    = "Uso: rar a [-y] ARCHIVO.rar ARCHIVO...\n"
      "  a    agrega los archivos al archivo comprimido, sin comprimirlos y con su nombre\n"
      "       sin carpetas; crea el archivo comprimido si no existe y reemplaza los\n"
      "       miembros del mismo nombre\n"
      "  -y   responde que sí a todas las preguntas (este programa no hace ninguna)\n";

int usage(QTextStream &err, const QString &problem)
{
    err << problem << '\n' << kUsage;
    err.flush();
    return UsageError;
}

} // namespace

int runCommand(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    if (arguments.isEmpty())
        return usage(err, QStringLiteral("Falta el comando."));
    // rar takes its commands and switches in either case.
    if (arguments.first().compare(QLatin1String("a"), Qt::CaseInsensitive) != 0)
        return usage(err, QStringLiteral("Comando desconocido: \"%1\".").arg(arguments.first()));

    qsizetype i = 1;
    // Switches end at the first argument that does not start with '-', so whatever follows them is
    // the archive name.
    for (; i < arguments.size() && arguments[i].startsWith(u'-'); ++i) {
        if (arguments[i].compare(QLatin1String("-y"), Qt::CaseInsensitive) != 0)
            return usage(err, QStringLiteral("Opción desconocida: \"%1\".").arg(arguments[i]));
    }
    if (i >= arguments.size())
        return usage(err, QStringLiteral("Falta el nombre del archivo comprimido."));
    // With "a -y out.rar x.txt", i stops at 2, the archive is out.rar and the files are just
    // x.txt.
    const QString archive = arguments[i++];
    const QStringList files = arguments.mid(i);
    if (files.isEmpty())
        return usage(err, QStringLiteral("Faltan los archivos que se agregan."));

    // addFiles answers nothing on success, or a failure carrying a message and an exit code.
    if (const auto failure = addFiles(archive, files)) {
        err << failure->message << '\n';
        err.flush();
        return failure->code;
    }
    out << "Listo: " << archive << '\n';
    out.flush();
    return Success;
}

} // namespace rar
