#include "CarpetaTrabajo.h"

#include "Bloqueos.h"
#include "ErroresArchivo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString Prefijo = QStringLiteral(".trabajo.");
const QString SufijoCarpeta = QStringLiteral(".d");

// The mark's name: the prefix and the six characters mkostemp adds. The folder is the mark's
// name and the suffix.
const QRegularExpression &FormaMarca()
{
    static const QRegularExpression forma(QStringLiteral("^\\.trabajo\\.[A-Za-z0-9]{6}$"));
    return forma;
}

// Removes the folder and what it holds; true when it is gone.
bool BorrarCarpeta(const QString &ruta)
{
    const QFileInfo info(ruta);
    if (!info.exists() && !info.isSymLink())
        return true;
    if (info.isSymLink() || !info.isDir())
        return false;
    QDir(ruta).removeRecursively();
    return !QFileInfo::exists(ruta);
}

} // namespace

CarpetaTrabajo::~CarpetaTrabajo()
{
    if (!ruta_.isEmpty() && BorrarCarpeta(ruta_))
        ::unlink(QFile::encodeName(marca_).constData());
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

bool CarpetaTrabajo::crear(const QString &dentroDe)
{
    const QString plantilla = QDir(dentroDe).filePath(Prefijo + QStringLiteral("XXXXXX"));
    // Marked in use before the folder exists.
    descriptor_ = Bloqueos::CrearEnUso(plantilla, &marca_);
    if (descriptor_ < 0) {
        error_ = ErroresArchivo::NoSePudoEscribir(errno, plantilla);
        return false;
    }
    const QString carpeta = marca_ + SufijoCarpeta;
    if (::mkdir(QFile::encodeName(carpeta).constData(), 0700) != 0) {
        error_ = ErroresArchivo::NoSePudoCrearCarpeta(errno, carpeta);
        ::unlink(QFile::encodeName(marca_).constData());
        return false;
    }
    ruta_ = carpeta;
    return true;
}

void CarpetaTrabajo::BorrarAbandonadas(const QString &carpeta)
{
    const QDir dir(carpeta);
    const QStringList nombres = dir.entryList(
        QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &nombre : nombres) {
        const QString ruta = dir.filePath(nombre);
        if (FormaMarca().match(nombre).hasMatch()) {
            Bloqueos::BorrarSiAbandonado(ruta, [&] { return BorrarCarpeta(ruta + SufijoCarpeta); });
        } else if (nombre.endsWith(SufijoCarpeta)
            && FormaMarca().match(nombre.chopped(SufijoCarpeta.size())).hasMatch()
            && !QFileInfo::exists(ruta.chopped(SufijoCarpeta.size()))) {
            // A run makes its mark before its folder and removes it after: a folder without
            // its mark is a leftover whose removal was cut short.
            BorrarCarpeta(ruta);
        }
    }
}
