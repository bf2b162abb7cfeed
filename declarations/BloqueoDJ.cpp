#include "BloqueoDJ.h"

#include "Dialogos.h"
#include "ErroresArchivo.h"
#include "deUXA.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The byte of the file that stands for declaration `nro`: its number itself, where it is a
// number of up to 18 digits written plainly (as the program makes them), else a place of its own
// far above any such number. Two declarations never share a byte but by a hash's chance.
off_t Posicion(const QString &nro)
{
    bool numero = false;
    const qulonglong valor = nro.toULongLong(&numero);
    if (numero && nro.size() <= 18 && QString::number(valor) == nro)
        return off_t(valor);
    // FNV-1a over the number's bytes.
    quint64 hash = 14695981039346656037ULL;
    for (const char c : nro.toUtf8()) {
        hash ^= quint8(c);
        hash *= 1099511628211ULL;
    }
    return off_t((quint64(1) << 61) | (hash & ((quint64(1) << 60) - 1)));
}

// Whether the error of a lock asked for says that the system keeps no such locks there.
bool Rechazado(int numero)
{
    return numero == ENOLCK || numero == EINVAL || numero == EOPNOTSUPP || numero == ENOSYS;
}

} // namespace

BloqueoDJ::~BloqueoDJ()
{
    soltar();
}

QString BloqueoDJ::Archivo()
{
    // The database file as the engine opened it (the connection may name it as a URI).
    QSqlQuery consulta(deUXA::cnUxa());
    consulta.setForwardOnly(true);
    QString base;
    if (consulta.exec(QStringLiteral("PRAGMA database_list")))
        while (base.isEmpty() && consulta.next())
            if (consulta.value(QStringLiteral("name")).toString() == QLatin1String("main"))
                base = consulta.value(QStringLiteral("file")).toString();
    return base.isEmpty() ? QString() : base + QStringLiteral(".emisiones");
}

bool BloqueoDJ::tomar(const QString &nro, QWidget *padre)
{
    soltar();
    const auto avisar = [&](const QString &texto) {
        Dialogos::mensaje(texto, QStringLiteral("Emitir DJ ") + nro, QMessageBox::Information,
            QMessageBox::Ok, QMessageBox::NoButton, padre);
        return false;
    };
    const QString archivo = Archivo();
    if (archivo.isEmpty())
        return avisar(QStringLiteral("No se puede emitir la DJ %1: no se pudo leer dónde está la "
                                     "base de datos.")
                          .arg(nro));
    const int descriptor = ::open(
        QFile::encodeName(archivo).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor < 0)
        return avisar(ErroresArchivo::NoSePudoEscribir(errno, archivo)
            + QStringLiteral(" No se puede emitir la DJ %1.").arg(nro));
    struct flock cerrojo {
    };
    cerrojo.l_type = F_WRLCK;
    cerrojo.l_whence = SEEK_SET;
    cerrojo.l_start = Posicion(nro);
    cerrojo.l_len = 1;
    if (::fcntl(descriptor, F_OFD_SETLK, &cerrojo) == 0) {
        descriptor_ = descriptor;
        tomado_ = true;
        return true;
    }
    const int numero = errno;
    if (Rechazado(numero)) {
        // Issuing goes on as it did before there were holds: each archive its own.
        descriptor_ = descriptor;
        return true;
    }
    ::close(descriptor);
    if (numero == EAGAIN || numero == EACCES)
        return avisar(QStringLiteral("La DJ %1 se está emitiendo en otra ventana o en otra copia "
                                     "del programa. Emítala cuando esa emisión termine: esta "
                                     "emisión no modificó nada.")
                          .arg(nro));
    return avisar(
        QStringLiteral("No se pudo reservar el archivo %1: %2 No se puede emitir la DJ %3.")
            .arg(QDir::toNativeSeparators(archivo), ErroresArchivo::Causa(numero), nro));
}

void BloqueoDJ::soltar()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
    descriptor_ = -1;
    tomado_ = false;
}
