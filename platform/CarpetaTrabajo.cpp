#include "CarpetaTrabajo.h"

#include "Bloqueos.h"
#include "ErroresArchivo.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString Prefijo = QStringLiteral(".trabajo.");
const QString SufijoCarpeta = QStringLiteral(".d");

// The mark's name: the prefix and the six characters Bloqueos::CrearEnUso adds. The folder is the
// mark's name and the suffix.
const QRegularExpression &FormaMarca()
{
    static const QRegularExpression forma(QStringLiteral("^\\.trabajo\\.[A-Za-z0-9]{6}$"));
    return forma;
}

// Removes the files of the open folder `carpeta`, and its subfolders Apartada and Desplazada
// with their files, then the folder, by its `nombre` in `dentroDe`; true when it is gone. Any
// other subfolder is never entered: it stays, and so does the folder.
bool VaciarYBorrar(int dentroDe, int carpeta, const QByteArray &nombre)
{
    CarpetaTrabajo::BorrarArchivos(carpeta);
    // A link of those names went above, as a name.
    for (const char *subcarpeta : { CarpetaTrabajo::Apartada, CarpetaTrabajo::Desplazada }) {
        const int apartada = Carpeta::AbrirEn(carpeta, subcarpeta);
        if (apartada < 0)
            continue;
        CarpetaTrabajo::BorrarArchivos(apartada);
        ::close(apartada);
        ::unlinkat(carpeta, subcarpeta, AT_REMOVEDIR);
    }
    return ::unlinkat(dentroDe, nombre.constData(), AT_REMOVEDIR) == 0 || errno == ENOENT;
}

// The working folder `nombre` of `dentroDe`, when it is a folder and not a link to one.
bool BorrarCarpeta(int dentroDe, const QByteArray &nombre)
{
    const int carpeta = Carpeta::AbrirEn(dentroDe, nombre.constData());
    if (carpeta < 0)
        return errno == ENOENT;
    const bool borrada = VaciarYBorrar(dentroDe, carpeta, nombre);
    ::close(carpeta);
    return borrada;
}

} // namespace

const char CarpetaTrabajo::Apartada[] = "apartada";
const char CarpetaTrabajo::Desplazada[] = "desplazada";

CarpetaTrabajo::~CarpetaTrabajo()
{
    if (propia_.valida() && !conservar_) {
        const QByteArray nombre = QFile::encodeName(QDir(propia_.ruta()).dirName());
        if (VaciarYBorrar(dentroDe_.descriptor(), propia_.descriptor(), nombre))
            ::unlinkat(
                dentroDe_.descriptor(), QFile::encodeName(QDir(marca_).dirName()).constData(), 0);
    }
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

bool CarpetaTrabajo::crear(const QString &dentroDe)
{
    const Carpeta carpeta = Carpeta::Abrir(dentroDe, Carpeta::Enlace::Rechazar);
    if (!carpeta.valida()) {
        error_ = ErroresArchivo::NoSePudoEscribir(
            errno, QDir(dentroDe).filePath(Prefijo + QStringLiteral("XXXXXX")));
        return false;
    }
    return crear(carpeta);
}

bool CarpetaTrabajo::crear(const Carpeta &dentroDe)
{
    const QString plantilla = dentroDe.ruta(Prefijo + QStringLiteral("XXXXXX"));
    dentroDe_ = dentroDe.copia();
    // Marked in use before the folder exists.
    QString nombreMarca;
    descriptor_ = dentroDe_.valida()
        ? Bloqueos::CrearEnUso(dentroDe_.descriptor(), Prefijo, &nombreMarca)
        : -1;
    if (descriptor_ < 0) {
        error_ = ErroresArchivo::NoSePudoEscribir(errno, plantilla);
        return false;
    }
    marca_ = dentroDe.ruta(nombreMarca);
    const QByteArray nombre = QFile::encodeName(nombreMarca + SufijoCarpeta);
    const bool hecha = ::mkdirat(dentroDe_.descriptor(), nombre.constData(), 0700) == 0;
    if (hecha)
        propia_ = dentroDe_.abrir(nombreMarca + SufijoCarpeta);
    if (!propia_.valida()) {
        error_ = ErroresArchivo::NoSePudoCrearCarpeta(errno, marca_ + SufijoCarpeta);
        if (hecha)
            ::unlinkat(dentroDe_.descriptor(), nombre.constData(), AT_REMOVEDIR);
        ::unlinkat(dentroDe_.descriptor(), QFile::encodeName(nombreMarca).constData(), 0);
        return false;
    }
    return true;
}

void CarpetaTrabajo::BorrarAbandonadas(const QString &carpeta)
{
    const Carpeta dentroDe = Carpeta::Abrir(carpeta, Carpeta::Enlace::Rechazar);
    if (dentroDe.valida())
        BorrarAbandonadas(dentroDe.descriptor());
}

void CarpetaTrabajo::BorrarAbandonadas(int dentroDe)
{
    for (const QString &nombre : Bloqueos::Nombres(dentroDe).value_or(QStringList())) {
        const QByteArray nombreCarpeta = QFile::encodeName(nombre + SufijoCarpeta);
        if (FormaMarca().match(nombre).hasMatch()) {
            // The mark goes through the opened folder as well: whatever the folder's name
            // stands for by then, nothing outside it is removed.
            Bloqueos::BorrarSiAbandonado(
                dentroDe, nombre, [&] { return BorrarCarpeta(dentroDe, nombreCarpeta); });
        } else if (nombre.endsWith(SufijoCarpeta)
            && FormaMarca().match(nombre.chopped(SufijoCarpeta.size())).hasMatch()) {
            // A run makes its mark before its folder and removes it after: a folder without
            // its mark is a leftover whose removal was cut short.
            struct stat marca;
            const QByteArray nombreMarca = QFile::encodeName(nombre.chopped(SufijoCarpeta.size()));
            if (::fstatat(dentroDe, nombreMarca.constData(), &marca, AT_SYMLINK_NOFOLLOW) != 0
                && errno == ENOENT)
                BorrarCarpeta(dentroDe, QFile::encodeName(nombre));
        }
    }
}

bool CarpetaTrabajo::BorrarArchivos(int carpeta)
{
    const std::optional<QStringList> entradas = Bloqueos::Nombres(carpeta);
    if (!entradas)
        return false;
    bool todo = true;
    for (const QString &entrada : *entradas) {
        const QByteArray nombre = QFile::encodeName(entrada);
        // Without AT_REMOVEDIR a folder is refused, whatever it became meanwhile, and stays;
        // one that another program removed meanwhile is gone all the same. Removing a
        // read-only file takes only the folder's permission: no file's permissions change.
        if (::unlinkat(carpeta, nombre.constData(), 0) == 0 || errno == ENOENT)
            continue;
        struct stat resto;
        if ((errno == EISDIR || errno == EPERM)
            && ::fstatat(carpeta, nombre.constData(), &resto, AT_SYMLINK_NOFOLLOW) == 0
            && S_ISDIR(resto.st_mode))
            continue;
        todo = false;
    }
    return todo;
}
