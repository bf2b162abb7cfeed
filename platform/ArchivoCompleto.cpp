#include "ArchivoCompleto.h"

#include "Bloqueos.h"
#include "ErroresArchivo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray Nativo(const QString &ruta)
{
    return QFile::encodeName(ruta);
}

// Another name in the same folder, hidden, that no other run of the program takes (the
// caller adds characters of its own).
QString NombreAparte(const QString &destino, const char *que)
{
    static std::atomic<int> cuenta = 0;
    return QStringLiteral(".%1.%2.%3.%4.")
        .arg(QFileInfo(destino).fileName(), QLatin1String(que))
        .arg(::getpid())
        .arg(++cuenta);
}

// The names NombreAparte gives a new file (with the six characters CrearEnUso adds) and an
// earlier one set aside (with six of its own, or none as an earlier version named it).
const QRegularExpression &FormaNombreAparte()
{
    static const QRegularExpression forma(
        QStringLiteral("^\\..+\\.(?:nuevo\\.[0-9]{1,10}\\.[0-9]+\\.[A-Za-z0-9]{6}"
                       "|anterior\\.[0-9]{1,10}\\.[0-9]+(?:\\.[A-Za-z0-9]{6})?)$"));
    return forma;
}

void Cerrar(int &descriptor)
{
    if (descriptor >= 0)
        ::close(descriptor);
    descriptor = -1;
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
        escribirTodo(bloque_.constData(), bloque_.size());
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
        // A large piece given whole (an export file) goes to the disk as it is, not through a
        // copy in the block.
        if (bloque_.isEmpty() && largo >= TamanoBloque)
            return escribirTodo(datos, largo) ? largo : -1;
        bloque_.append(datos, largo);
        if (bloque_.size() >= TamanoBloque && !vaciar())
            return -1;
        return largo;
    }

private:
    static constexpr qint64 TamanoBloque = 1 << 16;

    bool escribirTodo(const char *datos, qint64 largo)
    {
        qint64 hecho = 0;
        while (numeroError_ == 0 && hecho < largo) {
            const ssize_t n = ::write(descriptor_, datos + hecho, size_t(largo - hecho));
            if (n > 0)
                hecho += n;
            else if (n < 0 && errno == EINTR)
                continue;
            else
                numeroError_ = n < 0 ? errno : ENOSPC;
        }
        return numeroError_ == 0;
    }

    int descriptor_;
    int numeroError_ = 0;
    QByteArray bloque_;
};

ArchivoCompleto::ArchivoCompleto(const QString &destino)
    : destino_(QFileInfo(destino).absoluteFilePath())
    , nombre_(QFile::encodeName(QFileInfo(destino).fileName()))
{
}

ArchivoCompleto::ArchivoCompleto(const Carpeta &carpeta, const QString &nombre)
    : destino_(carpeta.ruta(nombre))
    , carpeta_(carpeta.copia())
    , nombre_(QFile::encodeName(nombre))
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
    // Every name below is taken in this folder, as opened now: whatever its path stands for
    // later, nothing is written, renamed or removed elsewhere.
    if (!carpeta_.valida())
        carpeta_ = Carpeta::Abrir(QFileInfo(destino_).absolutePath());
    if (!carpeta_.valida())
        return fallar(errno);
    const int descriptor
        = Bloqueos::CrearEnUso(carpeta_.descriptor(), NombreAparte(destino_, "nuevo"), &temporal_);
    if (descriptor < 0)
        return fallar(errno);
    marcaTemporal_ = ::fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
    // The file gets the earlier one's permissions, or those a new file of the user gets, when
    // it takes the target's place: until then its owner can write it, which a remover of
    // leftovers needs to tell it is in use.
    struct stat anterior;
    if (::fstatat(carpeta_.descriptor(), nombre_.constData(), &anterior, 0) == 0) {
        modo_ = anterior.st_mode & 07777;
    } else {
        const mode_t mascara = ::umask(0);
        ::umask(mascara);
        modo_ = 0666 & ~mascara;
    }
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
    const int carpeta = carpeta_.descriptor();
    const QByteArray temporal = Nativo(temporal_);
    // The mode goes to the open file; by name only where the disk wants it so, never through a
    // link.
    if (::fchmod(marcaTemporal_, modo_) != 0)
        ::fchmodat(carpeta, temporal.constData(), modo_, AT_SYMLINK_NOFOLLOW);
    if (conservarAnterior) {
        // The earlier file takes the temporary one's name: marked before, so that nobody takes
        // it for a leftover.
        marcaAnterior_ = ::openat(carpeta, nombre_.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (marcaAnterior_ >= 0)
            Bloqueos::MarcarEnUso(marcaAnterior_);
        reemplazo_.emplace(carpeta_, nombre_, carpeta_, temporal);
        if (!reemplazo_->poner()) {
            const int numero = errno;
            reemplazo_.reset();
            Cerrar(marcaAnterior_);
            return fallar(numero);
        }
        if (reemplazo_->desplazo())
            anterior_ = temporal_;
        else
            Cerrar(marcaAnterior_);
    } else if (::renameat(carpeta, temporal.constData(), carpeta, nombre_.constData()) != 0) {
        return fallar(errno);
    }
    temporal_.clear();
    // Its mark stays with it until this goes: the file is in place now, and no remover of
    // leftovers looks there.
    ::fsync(carpeta);
    return true;
}

void ArchivoCompleto::confirmar()
{
    // Once a put-back failed, the earlier file is no longer this one's to remove.
    if (reemplazo_ && !anterior_.isEmpty())
        ::unlinkat(carpeta_.descriptor(), Nativo(anterior_).constData(), 0);
    anterior_.clear();
    reemplazo_.reset();
    Cerrar(marcaAnterior_);
    Cerrar(marcaTemporal_);
}

bool ArchivoCompleto::restaurar()
{
    if (!reemplazo_)
        return true;
    if (!reemplazo_->devolver()) {
        const int numero = errno;
        fallar(numero);
        // What was set aside stays there, named for the user: this no longer removes it.
        reemplazo_.reset();
        errno = numero;
        return false;
    }
    // The new file is where the earlier one waited.
    ::unlinkat(carpeta_.descriptor(), reemplazo_->apartado().constData(), 0);
    anterior_.clear();
    reemplazo_.reset();
    Cerrar(marcaAnterior_);
    ::fsync(carpeta_.descriptor());
    return true;
}

QString ArchivoCompleto::apartado() const
{
    return anterior_.isEmpty() ? QString() : carpeta_.ruta(anterior_);
}

void ArchivoCompleto::BorrarAbandonados(const Carpeta &carpeta)
{
    for (const QString &nombre : Bloqueos::Nombres(carpeta.descriptor()).value_or(QStringList()))
        if (FormaNombreAparte().match(nombre).hasMatch())
            Bloqueos::BorrarSiAbandonado(carpeta.descriptor(), nombre);
}

void ArchivoCompleto::descartar()
{
    salida_.reset();
    if (!temporal_.isEmpty())
        ::unlinkat(carpeta_.descriptor(), Nativo(temporal_).constData(), 0);
    temporal_.clear();
    Cerrar(marcaTemporal_);
}

bool ArchivoCompleto::fallar(int numero)
{
    error_ = ErroresArchivo::NoSePudoEscribir(numero, destino_);
    return false;
}
