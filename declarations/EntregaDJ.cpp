#include "EntregaDJ.h"

#include "ArchivosDJ.h"
#include "CarpetaPrograma.h"
#include "ErroresArchivo.h"
#include "ErroresBD.h"
#include "RarWriter.h"
#include "SentenciasBD.h"
#include "deUXA.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString SqlTestimoniosEscrituras
    = QStringLiteral("select SEDD_ID, SEDD_ESCRITURA_NRO, SEDD_FNAME_TESTIMONIO"
                     " from SEL_TB_UXA_DETDJ where SEDJ_NRO=? order by SEDD_ID");

// In the declaration's folder, and in the working folder: the archive kept there. In the
// working folder, this copy of it until it takes dj.rar's place, and from then on the
// dj.rar it displaced.
const char ArchivoGuardado[] = "dj.rar";
const char ArchivoAparte[] = "dj.rar.aparte";

const QString NoSeGuardo = QStringLiteral("No se pudo guardar la copia del archivo comprimido: ");

// Opens a file to read through the system's call, so that the reason of a failure is known.
// With `carpeta`, the file `ruta` names in that open folder, never through a link.
bool AbrirParaLeer(QFile &archivo, const QString &ruta, QString *error, const Carpeta *carpeta)
{
    const int descriptor = !carpeta
        ? ::open(QFile::encodeName(ruta).constData(), O_RDONLY | O_CLOEXEC)
        : ::openat(carpeta->descriptor(), QFile::encodeName(QFileInfo(ruta).fileName()).constData(),
            O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor >= 0
        && archivo.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return true;
    *error = ErroresArchivo::NoSePudoLeer(descriptor < 0 ? errno : EIO, ruta);
    if (descriptor >= 0)
        ::close(descriptor);
    return false;
}

// What the archive must hold of one file: its size and its CRC-32, of the bytes written.
struct Huella {
    qint64 tamano = 0;
    quint32 crc = 0;

    void agregar(const char *datos, qint64 largo)
    {
        crc = rar::memberCrc(crc, datos, largo);
        tamano += largo;
    }
};

// Writes through `salida` a copy of what `entrada` (the file `origen`) holds, from where it
// stands, so that the target is either the old file or the whole new one; with `huella`, what
// was written. With `conservarAnterior`, the file it replaces is kept aside until `salida`
// confirms or restores.
bool Copiar(QFile &entrada, const QString &origen, ArchivoCompleto &salida, QString *error,
    Huella *huella = nullptr, bool conservarAnterior = false)
{
    if (!salida.abrir()) {
        *error = salida.error();
        return false;
    }
    char bloque[1 << 16];
    for (;;) {
        errno = 0;
        const qint64 leidos = entrada.read(bloque, sizeof bloque);
        if (leidos < 0) {
            *error = ErroresArchivo::NoSePudoLeer(errno != 0 ? errno : EIO, origen);
            return false;
        }
        if (leidos == 0)
            break;
        if (!salida.escribir(QByteArray::fromRawData(bloque, leidos))) {
            *error = salida.error();
            return false;
        }
        if (huella)
            huella->agregar(bloque, leidos);
    }
    if (!salida.terminar() || !salida.reemplazar(conservarAnterior)) {
        *error = salida.error();
        return false;
    }
    return true;
}

// The whole archive open in `armado` (built at `ruta`), from its start, through `salida`.
bool CopiarArmado(QFile &armado, const QString &ruta, ArchivoCompleto &salida, QString *error,
    bool conservarAnterior = false)
{
    if (armado.seek(0))
        return Copiar(armado, ruta, salida, error, nullptr, conservarAnterior);
    *error = ErroresArchivo::NoSePudoLeer(EIO, ruta);
    return false;
}

// Adds the file `miembro` of the working folder `trabajo` to its archive `archivo` with the
// program's `rar`, started inside that folder as it was opened: both are given by their names
// there, so nothing the archiver writes goes through a link. Its exit code decides, and its own
// words (in Spanish) say why it failed.
bool Archivar(
    const Carpeta &trabajo, const QString &archivo, const QString &miembro, QString *error)
{
    const QString rar = CarpetaPrograma::Archivo(QStringLiteral("rar"));
    const int carpeta = trabajo.descriptor();
    QProcess proceso;
    proceso.setChildProcessModifier([carpeta] {
        if (::fchdir(carpeta) != 0)
            ::_exit(126);
    });
    proceso.start(rar, { QStringLiteral("a"), QStringLiteral("-y"), archivo, miembro });
    if (!proceso.waitForStarted(-1)) {
        const QFileInfo programa(rar);
        *error = QStringLiteral("No se pudo ejecutar el compresor %1: %2")
                     .arg(QDir::toNativeSeparators(rar),
                         !programa.exists() ? QStringLiteral("el archivo no existe.")
                             : !programa.isExecutable()
                             ? QStringLiteral("no tiene permiso para ejecutarlo.")
                             : QStringLiteral("el sistema no pudo iniciarlo."));
        return false;
    }
    proceso.waitForFinished(-1);
    if (proceso.exitStatus() != QProcess::NormalExit || proceso.exitCode() != 0) {
        const QString salida
            = QString::fromUtf8(proceso.readAllStandardError() + proceso.readAllStandardOutput())
                  .trimmed();
        *error = QStringLiteral("El compresor no pudo agregar %1 al archivo comprimido")
                     .arg(trabajo.ruta(miembro))
            + (proceso.exitStatus() == QProcess::NormalExit
                    ? QStringLiteral(" (código %1)").arg(proceso.exitCode())
                    : QString())
            + (salida.isEmpty() ? QStringLiteral(".") : QStringLiteral(":\n") + salida);
        return false;
    }
    return true;
}

// A deed's testimony as the packaging reads it.
struct Testimonio {
    QString renglon;
    QString escritura;
    QVariant ruta;
};

// The testimonies of every deed of the declaration, read whole before any file is copied, so
// that the database is not held while the copies take.
bool LeerTestimonios(const QString &nro, QList<Testimonio> *lista, QString *error)
{
    QSqlQuery consulta(deUXA::cnUxa());
    consulta.setForwardOnly(true);
    QSqlError falla;
    if (!SentenciasBD::Ejecutar(consulta, SqlTestimoniosEscrituras, { nro }, falla)) {
        *error = ErroresBD::Mensaje(falla);
        return false;
    }
    while (consulta.next())
        lista->append({ consulta.value(QStringLiteral("SEDD_ID")).toString(),
            consulta.value(QStringLiteral("SEDD_ESCRITURA_NRO")).toString(),
            consulta.value(QStringLiteral("SEDD_FNAME_TESTIMONIO")) });
    if (!SentenciasBD::LecturaCompleta(consulta, falla)) {
        *error = ErroresBD::Mensaje(falla);
        return false;
    }
    return true;
}

// A file packed into the archive: its name in the working folder (a testimony copy's inside
// its testimony folder), how the user reads it, and what was written there.
struct Miembro {
    QString nombre;
    QString ruta;
    Huella huella;
};

// Reads back the archive open in `armado` (built at `ruta`): it must hold the `miembros`, in
// their order, each under its bare name with the size and CRC-32 of the bytes packed, in its
// header and in its data, and nothing else.
bool ComprobarArmado(
    QFile &armado, const QString &ruta, const QList<Miembro> &miembros, QString *error)
{
    std::vector<rar::ArchiveMember> leidos;
    QString falla;
    const QString archivo = QDir::toNativeSeparators(ruta);
    if (const auto fallo = rar::readArchive(armado, ruta, leidos))
        falla = fallo->message;
    for (qsizetype i = 0; falla.isEmpty() && i < miembros.size(); ++i) {
        const QByteArray nombre = QFileInfo(miembros[i].nombre).fileName().toLatin1();
        const Huella &huella = miembros[i].huella;
        if (size_t(i) >= leidos.size() || leidos[size_t(i)].name != nombre) {
            falla = QStringLiteral("Al archivo comprimido %1 le falta el miembro %2.")
                        .arg(archivo, QString::fromLatin1(nombre));
        } else if (const rar::ArchiveMember &leido = leidos[size_t(i)]; leido.size != huella.tamano
                   || leido.storedSize != huella.tamano || leido.crc != huella.crc
                   || leido.storedCrc != huella.crc) {
            falla = QStringLiteral("En el archivo comprimido %1, el miembro %2 no tiene los datos "
                                   "que se empaquetaron.")
                        .arg(archivo, QString::fromLatin1(nombre));
        }
    }
    if (falla.isEmpty() && leidos.size() > size_t(miembros.size()))
        falla = QStringLiteral("El archivo comprimido %1 tiene un miembro que no se empaquetó: %2.")
                    .arg(archivo, QString::fromLatin1(leidos[size_t(miembros.size())].name));
    if (falla.isEmpty())
        return true;
    *error = falla + QStringLiteral(" No se entregó nada: emita la DJ nuevamente.");
    return false;
}

} // namespace

EntregaDJ::EntregaDJ(const QString &nro)
    : nro_(nro)
{
}

EntregaDJ::~EntregaDJ()
{
    confirmar();
}

bool EntregaDJ::armar(const ExportacionDJ::ArchivoDJ &exportado, QString *error)
{
    // Everything below goes through the declaration's folder as opened now.
    carpetaDJ_ = ArchivosDJ::AbrirCarpetaDJ(nro_, true, error);
    if (!carpetaDJ_.valida())
        return false;
    // What issues killed half way left goes; what running ones use stays.
    CarpetaTrabajo::BorrarAbandonadas(carpetaDJ_.descriptor());
    QList<Testimonio> lista;
    if (!LeerTestimonios(nro_, &lista, error))
        return false;
    trabajo_ = std::make_unique<CarpetaTrabajo>();
    if (!trabajo_->crear(carpetaDJ_)) {
        *error = trabajo_->error();
        return false;
    }
    const Carpeta &trabajo = trabajo_->carpeta();

    // The export file as this issue wrote it, never the shared one, which another copy may have
    // written over where the locks do not reach.
    const QString nombreArchivoDJ = QStringLiteral("SUXA") + nro_ + QStringLiteral(".txt");
    QList<Miembro> miembros { { nombreArchivoDJ, trabajo.ruta(nombreArchivoDJ), {} } };
    {
        ArchivoCompleto salida(trabajo, nombreArchivoDJ);
        if (!salida.abrir() || !salida.escribir(exportado.bytes) || !salida.terminar()
            || !salida.reemplazar()) {
            *error = salida.error();
            return false;
        }
    }
    miembros.first().huella.agregar(exportado.bytes.constData(), exportado.bytes.size());

    // The copies go straight into the testimony folder of this issue, made whole here before it
    // is put in place.
    const QString apartada = QString::fromLatin1(CarpetaTrabajo::Apartada);
    const Carpeta testimonios = trabajo.abrir(apartada, true, Carpeta::Enlace::Rechazar, 0700);
    if (!testimonios.valida()) {
        *error = ErroresArchivo::NoSePudoCrearCarpeta(errno, trabajo.ruta(apartada));
        return false;
    }
    for (const Testimonio &testimonio : std::as_const(lista)) {
        if (testimonio.ruta.isNull())
            continue;
        const QString origen = testimonio.ruta.toString();
        if (origen.isEmpty())
            continue;
        if (!QFileInfo(origen).isFile()) {
            *error = QStringLiteral("Error en la escritura Nº ") + testimonio.escritura
                + QStringLiteral(",  no existe el archivo del testimonio \n") + origen
                + QStringLiteral("\n\nComplete la declaracion jurada e intente mas tarde.");
            return false;
        }
        const QString extension = QFileInfo(origen).suffix().toLower();
        const QString nombre = nro_ + u'-' + testimonio.renglon.rightJustified(4, u'0')
            + (extension.isEmpty() ? QString() : u'.' + extension);
        Miembro copia { apartada + u'/' + nombre, testimonios.ruta(nombre), {} };
        QFile entrada;
        ArchivoCompleto salida(testimonios, nombre);
        QString causa;
        if (!AbrirParaLeer(entrada, origen, &causa, nullptr)
            || !Copiar(entrada, origen, salida, &causa, &copia.huella)) {
            *error = QStringLiteral("No se pudo copiar el testimonio %1: %2")
                         .arg(QDir::toNativeSeparators(origen), causa);
            return false;
        }
        miembros << copia;
    }

    const QString archivo = QString::fromLatin1(ArchivoGuardado);
    const QString rutaArchivo = trabajo.ruta(archivo);
    for (const Miembro &miembro : std::as_const(miembros))
        if (!Archivar(trabajo, archivo, miembro.nombre, error))
            return false;
    QString causa;
    if (!AbrirParaLeer(armado_, rutaArchivo, &causa, &trabajo)) {
        *error = NoSeGuardo + causa;
        return false;
    }
    if (!ComprobarArmado(armado_, rutaArchivo, miembros, error))
        return false;
    *error = ExportacionDJ::CambioDesdeLaExportacion(nro_, exportado);
    if (!error->isEmpty())
        return false;
    return ponerCopias(error);
}

// Puts this archive in place as dj.rar, then its testimony folder as testimonios, each
// in one step where the drive allows it; what stood there waits in the working folder. A link
// in either place is moved there as a name, never followed.
bool EntregaDJ::ponerCopias(QString *error)
{
    // A file in the testimony folder's place is not the declaration's to displace.
    struct stat presente;
    if (::fstatat(carpetaDJ_.descriptor(), ArchivosDJ::Testimonios, &presente, AT_SYMLINK_NOFOLLOW)
            == 0
        && !S_ISDIR(presente.st_mode) && !S_ISLNK(presente.st_mode)) {
        *error = ErroresArchivo::NoSePudoCrearCarpeta(
            ENOTDIR, carpetaDJ_.ruta(QString::fromLatin1(ArchivosDJ::Testimonios)));
        return false;
    }
    const Carpeta &trabajo = trabajo_->carpeta();
    {
        ArchivoCompleto copia(trabajo, QString::fromLatin1(ArchivoAparte));
        QString causa;
        if (!CopiarArmado(
                armado_, trabajo.ruta(QString::fromLatin1(ArchivoGuardado)), copia, &causa)) {
            *error = NoSeGuardo + causa;
            return false;
        }
    }
    archivo_.emplace(carpetaDJ_, ArchivoGuardado, trabajo, ArchivoAparte);
    if (!archivo_->poner()) {
        *error = NoSeGuardo
            + ErroresArchivo::NoSePudoEscribir(
                errno, carpetaDJ_.ruta(QString::fromLatin1(ArchivoGuardado)));
        archivo_.reset();
        return false;
    }
    testimonios_.emplace(carpetaDJ_, ArchivosDJ::Testimonios, trabajo, CarpetaTrabajo::Apartada);
    if (!testimonios_->poner()) {
        *error = ErroresArchivo::NoSePudoEscribir(
            errno, carpetaDJ_.ruta(QString::fromLatin1(ArchivosDJ::Testimonios)));
        testimonios_.reset();
        return false;
    }
    ::fsync(carpetaDJ_.descriptor());
    return true;
}

bool EntregaDJ::guardar(const QString &carpeta, QString *error)
{
    const QString nombre = QStringLiteral("SUXA") + nro_ + QStringLiteral(".rar");
    // The folder the user chose is followed where links put it.
    elegida_ = Carpeta::Abrir(carpeta);
    if (!elegida_.valida()) {
        *error = ErroresArchivo::NoSePudoEscribir(errno, carpeta);
        return false;
    }
    // What an issue killed meanwhile kept aside there goes now.
    ArchivoCompleto::BorrarAbandonados(elegida_);
    auto salida = std::make_unique<ArchivoCompleto>(elegida_, nombre);
    if (!CopiarArmado(armado_, QStringLiteral("comprimido de la DJ ") + nro_, *salida, error, true))
        return false;
    guardado_ = std::move(salida);
    return true;
}

QString EntregaDJ::retirar()
{
    QStringList retirados;
    QStringList fallas;
    // `numero`: the system's error of a take-back that failed.
    const auto contar = [&](bool hecho, int numero, const QString &ruta, const QString &dicho,
                            const QString &apartado) {
        if (hecho) {
            retirados << dicho;
            return;
        }
        QString falla = QStringLiteral("No se pudo retirar %1: %2 No debe entregarse.")
                            .arg(ruta, ErroresArchivo::Causa(numero));
        if (!apartado.isEmpty())
            falla += QStringLiteral(" Lo que había antes quedó en %1.").arg(apartado);
        fallas << falla;
    };
    if (guardado_) {
        const QString ruta = elegida_.ruta(QStringLiteral("SUXA") + nro_ + QStringLiteral(".rar"));
        const bool hecho = guardado_->restaurar();
        const int numero = errno;
        contar(hecho, numero, ruta, ruta, guardado_->apartado());
        guardado_.reset();
    }
    // What it displaced in the declaration's folder waits in the working folder, which stays
    // where a put-back fails.
    const auto devolver
        = [&](std::optional<Reemplazo> &puesto, const char *nombre, const QString &dicho) {
              if (!puesto)
                  return;
              const QString ruta = carpetaDJ_.ruta(QString::fromLatin1(nombre));
              const QString apartado = puesto->desplazo()
                  ? trabajo_->carpeta().ruta(QFile::decodeName(puesto->apartado()))
                  : QString();
              const bool hecho = puesto->devolver();
              const int numero = errno;
              if (!hecho && !apartado.isEmpty())
                  trabajo_->conservar();
              contar(hecho, numero, ruta, dicho.isEmpty() ? ruta : dicho, apartado);
              puesto.reset();
          };
    devolver(testimonios_, ArchivosDJ::Testimonios,
        QStringLiteral("las copias de los testimonios en %1")
            .arg(carpetaDJ_.ruta(QString::fromLatin1(ArchivosDJ::Testimonios))));
    devolver(archivo_, ArchivoGuardado, QString());
    confirmar();
    // Told in the order they were delivered.
    std::reverse(retirados.begin(), retirados.end());
    QString texto;
    if (!retirados.isEmpty())
        texto = QStringLiteral("Se retiró lo que esta emisión ya había dejado: %1.")
                    .arg(retirados.join(QStringLiteral(", ")));
    if (!fallas.isEmpty())
        texto += (texto.isEmpty() ? QString() : QStringLiteral("\n")) + fallas.join(u'\n');
    return texto;
}

void EntregaDJ::confirmar()
{
    guardado_.reset();
    archivo_.reset();
    testimonios_.reset();
    armado_.close();
    trabajo_.reset();
}
