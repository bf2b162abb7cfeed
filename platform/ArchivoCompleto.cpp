#include "ArchivoCompleto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray Nativo(const QString &ruta)
{
    return QFile::encodeName(ruta);
}

// Another name in the same folder, hidden, that no other run of the program takes: the
// process number tells whether the run that took it is still going.
QString NombreAparte(const QString &destino, const char *que)
{
    static std::atomic<int> cuenta = 0;
    const QFileInfo info(destino);
    return info.absoluteDir().filePath(QStringLiteral(".%1.%2.%3.%4")
                                           .arg(info.fileName(), QLatin1String(que))
                                           .arg(::getpid())
                                           .arg(++cuenta));
}

// The names NombreAparte gives a new file (with the six characters mkostemp adds) and an
// earlier one set aside; the process number is the first or the second capture.
const QRegularExpression &FormaNombreAparte()
{
    static const QRegularExpression forma(
        QStringLiteral("^\\..+\\.(?:nuevo\\.([0-9]{1,10})\\.[0-9]+\\.[A-Za-z0-9]{6}"
                       "|anterior\\.([0-9]{1,10})\\.[0-9]+)$"));
    return forma;
}

// Only a process the system says is gone: not this one, not one that still runs, nor one it
// will not tell about.
bool ProcesoTerminado(qint64 proceso)
{
    if (proceso <= 0 || proceso > std::numeric_limits<pid_t>::max() || proceso == ::getpid())
        return false;
    return ::kill(static_cast<pid_t>(proceso), 0) != 0 && errno == ESRCH;
}

void SincronizarCarpeta(const QString &archivo)
{
    const int carpeta
        = ::open(Nativo(QFileInfo(archivo).absolutePath()).constData(), O_RDONLY | O_CLOEXEC);
    if (carpeta < 0)
        return;
    ::fsync(carpeta);
    ::close(carpeta);
}

} // namespace

// Writes through the system's own calls, so that the reason of a failure (a full disk) is
// known, holding what it is given in blocks.
class ArchivoCompleto::Salida : public QIODevice
{
public:
    explicit Salida(int descriptor)
        : descriptor_(descriptor)
    {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    ~Salida() override { cerrar(); }

    int numeroError() const { return numeroError_; }

    bool vaciar()
    {
        qsizetype hecho = 0;
        while (numeroError_ == 0 && hecho < bloque_.size()) {
            const ssize_t n
                = ::write(descriptor_, bloque_.constData() + hecho, size_t(bloque_.size() - hecho));
            if (n > 0)
                hecho += n;
            else if (n < 0 && errno == EINTR)
                continue;
            else
                numeroError_ = n < 0 ? errno : ENOSPC;
        }
        bloque_.clear();
        return numeroError_ == 0;
    }

    bool terminar()
    {
        if (!vaciar())
            return false;
        if (::fsync(descriptor_) != 0 && errno != EINVAL)
            numeroError_ = errno;
        return cerrar() && numeroError_ == 0;
    }

    bool cerrar()
    {
        if (descriptor_ < 0)
            return true;
        QIODevice::close();
        const int resultado = ::close(descriptor_);
        descriptor_ = -1;
        if (resultado != 0 && numeroError_ == 0 && errno != EINTR)
            numeroError_ = errno;
        return numeroError_ == 0;
    }

    bool seek(qint64 posicion) override { return posicion == pos(); }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *datos, qint64 largo) override
    {
        if (numeroError_ != 0 || descriptor_ < 0)
            return -1;
        bloque_.append(datos, largo);
        if (bloque_.size() >= (1 << 16) && !vaciar())
            return -1;
        return largo;
    }

private:
    int descriptor_;
    int numeroError_ = 0;
    QByteArray bloque_;
};

ArchivoCompleto::ArchivoCompleto(const QString &destino)
    : destino_(QFileInfo(destino).absoluteFilePath())
{
}

ArchivoCompleto::~ArchivoCompleto()
{
    descartar();
    confirmar();
}

bool ArchivoCompleto::abrir()
{
    descartar();
    error_.clear();
    QByteArray plantilla = Nativo(NombreAparte(destino_, "nuevo") + QStringLiteral(".XXXXXX"));
    const int descriptor = ::mkostemp(plantilla.data(), O_CLOEXEC);
    if (descriptor < 0)
        return fallar(errno);
    temporal_ = QFile::decodeName(plantilla);
    // The file gets the earlier one's permissions, or those a new file of the user gets.
    struct stat anterior;
    mode_t modo = 0;
    if (::stat(Nativo(destino_).constData(), &anterior) == 0) {
        modo = anterior.st_mode & 07777;
    } else {
        const mode_t mascara = ::umask(0);
        ::umask(mascara);
        modo = 0666 & ~mascara;
    }
    ::fchmod(descriptor, modo);
    salida_ = std::make_unique<Salida>(descriptor);
    return true;
}

QIODevice *ArchivoCompleto::dispositivo()
{
    return salida_.get();
}

bool ArchivoCompleto::escribir(const QByteArray &bytes)
{
    if (!salida_)
        return false;
    if (salida_->write(bytes) == bytes.size())
        return true;
    return fallar(salida_->numeroError());
}

bool ArchivoCompleto::terminar()
{
    if (!salida_)
        return false;
    if (!salida_->terminar())
        return fallar(salida_->numeroError());
    return true;
}

bool ArchivoCompleto::reemplazar(bool conservarAnterior)
{
    if (temporal_.isEmpty() || (salida_ && salida_->isOpen() && !terminar()))
        return false;
    const QByteArray destino = Nativo(destino_);
    habiaAnterior_ = QFileInfo::exists(destino_);
    anterior_.clear();
    bool apartado = false;
    if (conservarAnterior && habiaAnterior_) {
        anterior_ = NombreAparte(destino_, "anterior");
        // A second name for the earlier file keeps it whole and in place until the rename;
        // where the file system has no such names, it is moved aside.
        if (::link(destino.constData(), Nativo(anterior_).constData()) != 0) {
            if (::rename(destino.constData(), Nativo(anterior_).constData()) != 0) {
                const int numero = errno;
                anterior_.clear();
                return fallar(numero);
            }
            apartado = true;
        }
    }
    if (::rename(Nativo(temporal_).constData(), destino.constData()) != 0) {
        const int numero = errno;
        if (apartado)
            ::rename(Nativo(anterior_).constData(), destino.constData());
        else if (!anterior_.isEmpty())
            ::unlink(Nativo(anterior_).constData());
        anterior_.clear();
        return fallar(numero);
    }
    temporal_.clear();
    SincronizarCarpeta(destino_);
    return true;
}

void ArchivoCompleto::confirmar()
{
    if (!anterior_.isEmpty())
        ::unlink(Nativo(anterior_).constData());
    anterior_.clear();
}

bool ArchivoCompleto::restaurar()
{
    const QByteArray destino = Nativo(destino_);
    bool hecho = true;
    if (!anterior_.isEmpty())
        hecho = ::rename(Nativo(anterior_).constData(), destino.constData()) == 0;
    else if (!habiaAnterior_)
        hecho = ::unlink(destino.constData()) == 0 || errno == ENOENT;
    if (!hecho)
        return fallar(errno);
    anterior_.clear();
    SincronizarCarpeta(destino_);
    return true;
}

void ArchivoCompleto::BorrarAbandonados(const QString &carpeta)
{
    const QDir dir(carpeta);
    const QStringList nombres = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &nombre : nombres) {
        const QRegularExpressionMatch partes = FormaNombreAparte().match(nombre);
        if (!partes.hasMatch())
            continue;
        const QString proceso
            = partes.captured(1).isEmpty() ? partes.captured(2) : partes.captured(1);
        const QByteArray ruta = Nativo(dir.filePath(nombre));
        struct stat datos;
        if (!ProcesoTerminado(proceso.toLongLong()) || ::lstat(ruta.constData(), &datos) != 0
            || !S_ISREG(datos.st_mode))
            continue;
        ::unlink(ruta.constData());
    }
}

void ArchivoCompleto::descartar()
{
    salida_.reset();
    if (!temporal_.isEmpty())
        ::unlink(Nativo(temporal_).constData());
    temporal_.clear();
}

bool ArchivoCompleto::fallar(int numero)
{
    error_ = TextoError(numero, destino_);
    return false;
}

QString ArchivoCompleto::TextoError(int numero, const QString &ruta)
{
    QString causa;
    switch (numero) {
    case ENOSPC:
    case EDQUOT:
    // Past the size a file may reach there, which the user meets as a disk without room.
    case EFBIG:
        causa = QStringLiteral("el disco está lleno. Libere espacio e intente nuevamente.");
        break;
    case EACCES:
    case EPERM:
        causa = QStringLiteral("no tiene permiso para escribir en esa carpeta.");
        break;
    case EROFS:
        causa = QStringLiteral("el disco es de sólo lectura.");
        break;
    case ENOENT:
    case ENOTDIR:
        causa = QStringLiteral("la carpeta no existe.");
        break;
    case EIO:
        causa = QStringLiteral("error de lectura o escritura del disco.");
        break;
    default:
        causa = QStringLiteral("error del sistema %1 (%2).")
                    .arg(numero)
                    .arg(QString::fromLocal8Bit(std::strerror(numero)));
    }
    return QStringLiteral("No se pudo escribir el archivo %1: %2")
        .arg(QDir::toNativeSeparators(ruta), causa);
}
