#include "ExportacionDJ.h"

#include "ArchivoCompleto.h"
#include "ArchivosDJ.h"
#include "Bloqueos.h"
#include "CMD5.h"
#include "CarpetaPrograma.h"
#include "CarpetaTrabajo.h"
#include "CursorEspera.h"
#include "Dialogos.h"
#include "ErroresArchivo.h"
#include "ErroresBD.h"
#include "RarWriter.h"
#include "RegistrosExportacion.h"
#include "TransaccionBD.h"
#include "Windows1252.h"
#include "deUXA.h"
#include "frmReportes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace ExportacionDJ {
namespace {

using RegistrosExportacion::Fila;
using RegistrosExportacion::Registro;

const QString TituloIncompleta = QStringLiteral("Declaraciones Juradas - DJ incompleta");
const QString TituloVerificar = QStringLiteral("Verificar DJ completa");
const QString Incompleta = QStringLiteral("La declaración jurada está incompleta.");

QString TituloEmitir(const QString &nro)
{
    return QStringLiteral("Emitir DJ ") + nro;
}

// A read-only query on the program's connection with the declaration's number bound to
// every placeholder.
bool Consultar(QSqlQuery &consulta, const QString &sql, const QString &nro)
{
    consulta.setForwardOnly(true);
    if (!consulta.prepare(sql))
        return false;
    for (int i = 0; i < sql.count(u'?'); ++i)
        consulta.addBindValue(nro);
    return consulta.exec();
}

// ---------------------------------------------------------------------------------------------
// Completeness check

const QString SqlNumerosEscrituras
    = QStringLiteral(" select SEDD_ESCRITURA_NRO from SEL_TB_UXA_DETDJ "
                     " where SEDJ_NRO=? "
                     " and SEDD_ESTADO<>'E' "
                     " order by SEDD_ESCRITURA_NRO");

const QString SqlAlcanzadasSinOperacion
    = QStringLiteral(" select * from SEL_TB_UXA_DETDJ as D "
                     " where  SEDJ_NRO=? "
                     " and SEDD_ALCANZADO='S' and SEDD_ESTADO='P' "
                     " and not exists ( select * from SEL_TB_UXA_INS_OPERACIONES as O "
                     " where D.SEDJ_NRO=O.SEDJ_NRO and D.SEDD_ID=O.SEDD_ID) ");

const QString SqlTestimonios = QStringLiteral(
    " select SEDD_ID, SEDD_ESCRITURA_NRO, SEDD_FNAME_TESTIMONIO, REQUIERE_TESTIMONIO"
    " from SEL_VW_DJ_DETALLE "
    "  where SEDJ_NRO=?  and  SEDD_ESTADO='P' "
    "  order by SEDD_ESCRITURA_NRO ");

// Each check leaves in *falta the message that says what is missing (empty when nothing is),
// and answers false when it could not run.

bool VerificarNumeracion(const QString &nro, QSqlQuery &consulta, QString *falta)
{
    if (!Consultar(consulta, SqlNumerosEscrituras, nro))
        return false;
    QStringList lista;
    bool primero = true;
    qint64 anterior = 0;
    while (consulta.next()) {
        const QVariant valor = consulta.value(0);
        if (valor.isNull())
            continue;
        const qint64 actual = valor.toLongLong();
        if (!primero)
            for (qint64 n = anterior + 1; n < actual; ++n)
                lista << QString::number(n);
        primero = false;
        anterior = actual;
    }
    if (!lista.isEmpty())
        *falta = Incompleta + QStringLiteral("\nFaltan declarar las escrituras Nº: ")
            + lista.join(QStringLiteral(", "));
    return !consulta.lastError().isValid();
}

bool VerificarOperaciones(const QString &nro, QSqlQuery &consulta, QString *falta)
{
    if (!Consultar(consulta, SqlAlcanzadasSinOperacion, nro))
        return false;
    if (consulta.next())
        *falta = Incompleta
            + QStringLiteral("\nHay escrituras alcanzadas no anuladas a las cuales les falta "
                             "cargar la operación.");
    return !consulta.lastError().isValid();
}

bool VerificarTestimonios(const QString &nro, QSqlQuery &consulta, QString *falta)
{
    if (!Consultar(consulta, SqlTestimonios, nro))
        return false;
    QStringList sinArchivo;
    QStringList inexistentes;
    while (consulta.next()) {
        const QVariant requiere = consulta.value(QStringLiteral("REQUIERE_TESTIMONIO"));
        if (requiere.isNull() || requiere.toDouble() == 0)
            continue;
        const QString escritura = consulta.value(QStringLiteral("SEDD_ESCRITURA_NRO")).toString();
        // The path as the deed editor stored it, as packaging reads it: what passes here is
        // what gets packed. Apostrophes doubled by older versions were undone by the update.
        const QString ruta = consulta.value(QStringLiteral("SEDD_FNAME_TESTIMONIO")).toString();
        if (ruta.trimmed().isEmpty())
            sinArchivo << escritura;
        else if (!QFileInfo(ruta).isFile())
            inexistentes << escritura;
    }
    if (!sinArchivo.isEmpty() || !inexistentes.isEmpty()) {
        *falta = QStringLiteral("La declaración jurada está incompleta. Faltan testimonios\n\n");
        if (!sinArchivo.isEmpty())
            *falta += QStringLiteral("Escrituras que no tienen archivo: ")
                + sinArchivo.join(QStringLiteral(", ")) + QStringLiteral("\n\n");
        if (!inexistentes.isEmpty())
            *falta += QStringLiteral("Escrituras cuyo archivo no existe: ")
                + inexistentes.join(QStringLiteral(", "));
    }
    return !consulta.lastError().isValid();
}

void AvisarIncompleta(const QString &texto, QWidget *padre)
{
    Dialogos::mensaje(texto, TituloIncompleta, QMessageBox::Information, QMessageBox::Ok,
        QMessageBox::NoButton, padre);
}

// ---------------------------------------------------------------------------------------------
// Export file

const QString SqlCabecera = QStringLiteral("select * from SEL_TB_UXA_CABDJ where SEDJ_NRO=?");

const QString SqlEscrituras = QStringLiteral(
    "select D1.*, CASE WHEN NOA.SNAD_DESCRIPCION='Otro' THEN D1.SNAD_DESC_OTRO"
    " ELSE NOA.SNAD_DESCRIPCION END as NOA_DESC "
    " from (select d.*, m.MAX_SCRT_NRO from SEL_TB_UXA_DETDJ d left join SEL_VW_MAX_COMPROB m"
    " on d.SEDJ_NRO=m.SEDJ_NRO AND d.SEDD_ID=m.SEDD_ID where d.SEDJ_NRO=?) as D1"
    " left join SEL_TB_NO_ALCANZADOS_DESC as NOA"
    " on D1.SNAD_ID=NOA.SNAD_ID"
    " order by D1.SEDD_ID");

// Rows that share the sort key follow their own key, so that the file is the same every time.
struct TipoDetalle {
    const char *sql;
    Registro (*construir)(const Fila &);
    bool finDeLineaEnDigesto;
};

const TipoDetalle Detalles[] = {
    { "select * from SEL_TB_UXA_INS_PARTES where SEDJ_NRO=? order by SEDD_ID, SPIN_ID",
        RegistrosExportacion::Participante, false },
    { "select * from SEL_TB_UXA_INS_INMUEBLES where SEDJ_NRO=? order by SEDD_ID, SEII_ID",
        RegistrosExportacion::Inmueble, true },
    { "select * from SEL_TB_UXA_INS_OPERACIONES where SEDJ_NRO=? order by SEDD_ID, SEDO_ID",
        RegistrosExportacion::Operacion, false },
    { "select * from SEL_TB_UXA_INS_ROLES where SEDJ_NRO=? order by SEDD_ID, SEDO_ID, SPIN_ID",
        RegistrosExportacion::Rol, false },
    { "select * from SEL_TB_UXA_INS_VC where SEDJ_NRO=? order by SEDD_ID, SEDO_ID, SVCI_ID",
        RegistrosExportacion::ValorContractual, false },
    { "select * from SEL_TB_UXA_DJ_TESTIMONIOS where SEDJ_NRO=? order by SEDD_ID, rowid",
        RegistrosExportacion::Testimonio, false },
};

const QString FinDeLinea = QStringLiteral("\r\n");

// The rows of a query by column name, the names read once per query.
class Filas
{
public:
    explicit Filas(QSqlQuery &consulta)
        : consulta_(consulta)
    {
        const QSqlRecord registro = consulta.record();
        for (int i = 0; i < registro.count(); ++i)
            nombres_ << registro.fieldName(i);
    }

    // The same row object is filled again for every row: its slots are found once.
    bool siguiente(Fila *fila)
    {
        if (!consulta_.next())
            return false;
        if (fila != fila_) {
            fila_ = fila;
            *fila = Fila();
            fila->reserve(nombres_.size());
            valores_.clear();
            for (const QString &nombre : std::as_const(nombres_))
                valores_ << &(*fila)[nombre];
        }
        for (int i = 0; i < valores_.size(); ++i)
            *valores_[i] = consulta_.value(i);
        return true;
    }

private:
    QSqlQuery &consulta_;
    QStringList nombres_;
    Fila *fila_ = nullptr;
    QList<QVariant *> valores_;
};

// The file's text and the digest text, record by record; stops at the first failure, which it
// words for the user without showing it.
class Exportacion
{
public:
    explicit Exportacion(const QString &nro)
        : nro_(nro)
    {
    }

    // False when the export cannot go on: a failure, told by error(), or no declaration.
    bool leer()
    {
        const bool leida = leerRegistros();
        unir();
        return leida;
    }

    const QString &texto() const { return texto_; }
    // The integrity code: the MD5 of the digest text, in capitals.
    QString codigo() const { return CMD5().MD5(digesto_).toUpper(); }
    // Why leer() stopped, in Spanish; empty when the declaration is not there.
    const QString &error() const { return error_; }
    // Whether it stopped because the database could not be read.
    bool errorDeLaBase() const { return deLaBase_; }

private:
    bool leerRegistros()
    {
        QSqlQuery consulta(deUXA::cnUxa());
        if (!Consultar(consulta, SqlCabecera, nro_))
            return errorBD(consulta.lastError());
        Fila fila;
        if (!Filas(consulta).siguiente(&fila))
            return false;
        if (!agregar(RegistrosExportacion::Cabecera(fila), QVariant(), false))
            return false;
        consulta.finish();

        if (!Consultar(consulta, SqlEscrituras, nro_))
            return errorBD(consulta.lastError());
        bool hayEscrituras = false;
        for (Filas escrituras(consulta); escrituras.siguiente(&fila);) {
            hayEscrituras = true;
            const QVariant renglon = fila.value(QStringLiteral("SEDD_ID"));
            escrituras_.insert(
                renglon.toLongLong(), fila.value(QStringLiteral("SEDD_ESCRITURA_NRO")).toString());
            if (!agregar(RegistrosExportacion::Escritura(fila), renglon, false))
                return false;
        }
        if (consulta.lastError().isValid())
            return errorBD(consulta.lastError());
        consulta.finish();
        // A declaration without deeds has no records below them, whatever rows carry its number.
        if (!hayEscrituras)
            return true;

        for (const TipoDetalle &tipo : Detalles) {
            if (!Consultar(consulta, QLatin1String(tipo.sql), nro_))
                return errorBD(consulta.lastError());
            for (Filas filas(consulta); filas.siguiente(&fila);) {
                if (!agregar(tipo.construir(fila), fila.value(QStringLiteral("SEDD_ID")),
                        tipo.finDeLineaEnDigesto))
                    return false;
            }
            if (consulta.lastError().isValid())
                return errorBD(consulta.lastError());
            consulta.finish();
        }
        return true;
    }

    bool agregar(const Registro &registro, const QVariant &renglon, bool finDeLineaEnDigesto)
    {
        if (registro.error) {
            QString escritura;
            if (!renglon.isNull()) {
                const QString numero = escrituras_.value(renglon.toLongLong());
                escritura = numero.isEmpty()
                    ? QStringLiteral(" del renglón %1").arg(renglon.toString())
                    : QStringLiteral(" de la escritura Nº %1").arg(numero);
            }
            error_ = QStringLiteral("No se puede generar el archivo de la DJ %1: en el registro de "
                                    "%2%3, el campo %4 %5.")
                         .arg(nro_, registro.error->registro, escritura, registro.error->campo,
                             registro.error->motivo);
            return false;
        }
        largoTexto_ += registro.texto.size() + FinDeLinea.size();
        registros_.append({ registro.texto, finDeLineaEnDigesto });
        return true;
    }

    // The file's text and the digest's, from the records read: each made at its whole size at
    // once, so that a large declaration is not copied over and over as it grows.
    void unir()
    {
        texto_.reserve(largoTexto_);
        digesto_.reserve(largoTexto_);
        for (const auto &[texto, finDeLineaEnDigesto] : std::as_const(registros_)) {
            texto_ += texto;
            texto_ += FinDeLinea;
            digesto_ += texto;
            if (finDeLineaEnDigesto)
                digesto_ += FinDeLinea;
        }
        registros_.clear();
    }

    bool errorBD(const QSqlError &error)
    {
        error_ = ErroresBD::Mensaje(error);
        deLaBase_ = true;
        return false;
    }

    QString nro_;
    QString error_;
    bool deLaBase_ = false;
    QList<std::pair<QString, bool>> registros_;
    qsizetype largoTexto_ = 0;
    QString texto_;
    QString digesto_;
    QHash<qint64, QString> escrituras_;
};

const QString SqlCodigoGuardado
    = QStringLiteral("select SEDJ_MD5 from SEL_TB_UXA_CABDJ where SEDJ_NRO=?");

// Where the database stands now for the program's connection; not known when the engine does
// not say. Inside a transaction it is where the rows that transaction reads stand.
EstadoBD EstadoActual()
{
    EstadoBD estado;
    QSqlQuery consulta(deUXA::cnUxa());
    consulta.setForwardOnly(true);
    if (!consulta.exec(QStringLiteral("PRAGMA data_version")) || !consulta.next())
        return estado;
    estado.version = consulta.value(0).toLongLong();
    estado.cambios = deUXA::cambiosPropios();
    estado.conocido = true;
    return estado;
}

// Empty while declaration `nro` still exports to the bytes and code of `exportado`, and that code
// is the one stored with it; otherwise what the user reads. When nothing was written to the
// database since the export, by this program or another, that is all there is to know; else
// the export is made again in memory: nothing is written and nothing is shown.
QString CambioDesdeLaExportacion(const QString &nro, const ArchivoDJ &exportado)
{
    const QString cambiada
        = QStringLiteral("La DJ %1 fue modificada en otra ventana o en otra copia del programa "
                         "mientras se emitía: el archivo comprimido y la DJ impresa no "
                         "coincidirían. Emita la DJ nuevamente.")
              .arg(nro);
    // The code stored, where the database stands and the rows are read in one transaction, so
    // that they are of one state whatever other connections save meanwhile. It only reads: it
    // is let go unconfirmed.
    TransaccionBD lectura;
    if (!lectura.iniciada())
        return ErroresBD::Mensaje(lectura.ultimoError());
    QSqlQuery consulta(deUXA::cnUxa());
    if (!Consultar(consulta, SqlCodigoGuardado, nro))
        return ErroresBD::Mensaje(consulta.lastError());
    if (!consulta.next())
        return consulta.lastError().isValid() ? ErroresBD::Mensaje(consulta.lastError()) : cambiada;
    if (consulta.value(0).toString() != exportado.codigo)
        return cambiada;
    consulta.finish();
    if (exportado.estado.conocido && EstadoActual() == exportado.estado)
        return QString();
    Exportacion actual(nro);
    if (!actual.leer())
        return actual.errorDeLaBase() ? actual.error() : cambiada;
    const auto bytes = Windows1252::Codificar(actual.texto());
    return bytes && *bytes == exportado.bytes && actual.codigo() == exportado.codigo ? QString()
                                                                                     : cambiada;
}

// ---------------------------------------------------------------------------------------------
// Archive

const QString SqlTestimoniosEscrituras
    = QStringLiteral("select SEDD_ID, SEDD_ESCRITURA_NRO, SEDD_FNAME_TESTIMONIO"
                     " from SEL_TB_UXA_DETDJ where SEDJ_NRO=? order by SEDD_ID");

const QString Cancelada = QStringLiteral("Error: Se canceló la emisión de la declaracion jurada");

QString NombreArchivoDJ(const QString &nro)
{
    return QStringLiteral("SUXA") + nro + QStringLiteral(".txt");
}

// Opens a file to read through the system's call, so that the reason of a failure is known.
// With `carpeta`, the file of that name in that open folder, never through a link.
bool AbrirParaLeer(QFile &archivo, const QString &ruta, QString *error, int carpeta = -1)
{
    const int descriptor = carpeta < 0
        ? ::open(QFile::encodeName(ruta).constData(), O_RDONLY | O_CLOEXEC)
        : ::openat(carpeta, QFile::encodeName(QFileInfo(ruta).fileName()).constData(),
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

// A descriptor closed when it goes out of scope.
class Abierto
{
public:
    explicit Abierto(int descriptor)
        : descriptor_(descriptor)
    {
    }
    ~Abierto()
    {
        if (descriptor_ >= 0)
            ::close(descriptor_);
    }
    Abierto(const Abierto &) = delete;
    Abierto &operator=(const Abierto &) = delete;

    int descriptor() const { return descriptor_; }

private:
    int descriptor_;
};

// Writes `bytes` as `destino`, in the open folder `carpeta`, through a temporary name.
bool EscribirArchivo(int carpeta, const QString &destino, const QByteArray &bytes, QString *error)
{
    ArchivoCompleto salida(carpeta, destino);
    if (salida.abrir() && salida.escribir(bytes) && salida.terminar() && salida.reemplazar())
        return true;
    *error = salida.error();
    return false;
}

// A file or folder as the system tells them apart: a name may come to stand for another. One
// held open keeps its device and inode: no other file takes them meanwhile.
struct Identidad {
    dev_t dispositivo = 0;
    ino_t nodo = 0;

    static Identidad De(const struct stat &archivo)
    {
        Identidad identidad;
        identidad.dispositivo = archivo.st_dev;
        identidad.nodo = archivo.st_ino;
        return identidad;
    }

    // The file or folder open as `descriptor`; none, that no entry is, when it cannot be told.
    static Identidad DeAbierto(int descriptor)
    {
        struct stat abierto;
        return descriptor >= 0 && ::fstat(descriptor, &abierto) == 0 ? De(abierto) : Identidad();
    }

    static Identidad DeEscrito(const ArchivoCompleto &archivo)
    {
        Identidad identidad;
        identidad.dispositivo = archivo.dispositivoEscrito();
        identidad.nodo = archivo.nodoEscrito();
        return identidad;
    }

    bool es(const struct stat &archivo) const
    {
        return nodo != 0 && archivo.st_dev == dispositivo && archivo.st_ino == nodo;
    }
};

// Writes through `salida` a copy of what `entrada` (the file `origen`) holds, so that the target
// is either the old file or the whole new one; with `huella`, what was written. With
// `conservarAnterior`, the file it replaces is kept aside until `salida` confirms or restores.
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

// Copies the file `origen` as `destino`, in the open folder `carpeta`.
bool Copiar(
    const QString &origen, int carpeta, const QString &destino, QString *error, Huella *huella)
{
    QFile entrada;
    ArchivoCompleto salida(carpeta, destino);
    return AbrirParaLeer(entrada, origen, error) && Copiar(entrada, origen, salida, error, huella);
}

// Adds one file to the archive with the program's `rar`; its exit code decides, and its own
// words (in Spanish) say why it failed.
bool Archivar(const QString &archivo, const QString &miembro, QString *error)
{
    const QString rar = CarpetaPrograma::Archivo(QStringLiteral("rar"));
    QProcess proceso;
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
                     .arg(QDir::toNativeSeparators(miembro))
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
    if (!Consultar(consulta, SqlTestimoniosEscrituras, nro)) {
        *error = ErroresBD::Mensaje(consulta.lastError());
        return false;
    }
    while (consulta.next())
        lista->append({ consulta.value(QStringLiteral("SEDD_ID")).toString(),
            consulta.value(QStringLiteral("SEDD_ESCRITURA_NRO")).toString(),
            consulta.value(QStringLiteral("SEDD_FNAME_TESTIMONIO")) });
    if (consulta.lastError().isValid()) {
        *error = ErroresBD::Mensaje(consulta.lastError());
        return false;
    }
    return true;
}

const char ArchivoGuardado[] = "dj.rar";
// In the working folder: this copy of its archive until it takes dj.rar's place, and
// from then on the dj.rar it displaced.
const char ArchivoAparte[] = "dj.rar.aparte";

// Whether the entry `nombre` of the open folder `carpeta` is the file or folder `identidad`.
bool Sigue(int carpeta, const char *nombre, const Identidad &identidad)
{
    struct stat actual;
    return ::fstatat(carpeta, nombre, &actual, AT_SYMLINK_NOFOLLOW) == 0 && identidad.es(actual);
}

// An entry of the declaration's folder (dj.rar, testimonios) that an issue put in place: its
// own, held open, and whether the entry that stood there waits in its working folder.
struct Puesto {
    bool puesto = false;
    Identidad propio;
    bool desplazado = false;
};

// How a take-back went: done, nothing of the issue's own was there any more, or it failed
// (errno tells why).
enum class Retiro { Hecho, Ajeno, Fallido };

// Puts back what an issue displaced from the entry `nombre` of `carpetaDJ`, waiting as `aparte`
// in its working folder `trabajo`, or, where it displaced nothing, moves its own there, out of
// the way: only while its own (`puesto`) still stands there. What another issue put in place
// since stays.
Retiro Devolver(
    int carpetaDJ, const char *nombre, int trabajo, const char *aparte, const Puesto &puesto)
{
    if (!Sigue(carpetaDJ, nombre, puesto.propio))
        return Retiro::Ajeno;
    if (puesto.desplazado) {
        if (ArchivosDJ::Intercambiar(carpetaDJ, nombre, trabajo, aparte)) {
            if (Sigue(trabajo, aparte, puesto.propio))
                return Retiro::Hecho;
            // Another issue put its own in place between the look and the exchange: it goes back.
            ArchivosDJ::Intercambiar(carpetaDJ, nombre, trabajo, aparte);
            return Retiro::Ajeno;
        }
        // A drive that cannot exchange takes it over this issue's own, right after the look.
        return ArchivosDJ::SinUnPaso(errno) && ::renameat(trabajo, aparte, carpetaDJ, nombre) == 0
            ? Retiro::Hecho
            : Retiro::Fallido;
    }
    if (::renameat(carpetaDJ, nombre, trabajo, aparte) != 0)
        return errno == ENOENT ? Retiro::Ajeno : Retiro::Fallido;
    if (Sigue(trabajo, aparte, puesto.propio))
        return Retiro::Hecho;
    ArchivosDJ::MoverSinReemplazar(trabajo, aparte, carpetaDJ, nombre);
    return Retiro::Ajeno;
}

// What an issue delivered (the archive saved in the chosen folder, dj.rar and the testimony
// folder or copies in the declaration's folder) and what it displaced there, to take back should
// the issue stop: each by the folder it was put in, held open, and by the file or folder it was
// there, held open too, so that a name another issue has written over since is left alone. The
// issue's working folder, which holds what it displaced, stays until the issue is done or taken
// back.
class Entrega
{
public:
    Entrega() = default;
    ~Entrega() { olvidar(); }

    Entrega(const Entrega &) = delete;
    Entrega &operator=(const Entrega &) = delete;

    // The folder held at `carpeta`.
    int descriptor(int carpeta) const { return carpetas_[carpeta].descriptor; }

    // Holds the open folder `descriptor` (a copy of it), shown as `ruta`; answers its place, or
    // -1 with errno.
    int carpeta(int descriptor, const QString &ruta)
    {
        const int propio = ::fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
        if (propio < 0)
            return -1;
        carpetas_.append({ propio, ruta });
        return int(carpetas_.size() - 1);
    }

    void conservar(std::unique_ptr<CarpetaTrabajo> trabajo) { trabajo_ = std::move(trabajo); }
    int trabajo() const { return trabajo_->descriptor(); }

    // The declaration's folder, held at `carpeta`.
    void carpetaDJ(int carpeta) { carpetaDJ_ = carpeta; }

    // This dj.rar, written by `archivo`, went in place; with `desplazado`, the one that
    // stood there waits in the working folder as ArchivoAparte.
    void ponerArchivo(std::unique_ptr<ArchivoCompleto> archivo, bool desplazado)
    {
        archivo_ = { true, Identidad::DeEscrito(*archivo), desplazado };
        escritoArchivo_ = std::move(archivo);
    }

    // Whether this dj.rar still stands.
    bool archivoSigue() const
    {
        return archivo_.puesto && Sigue(descriptor(carpetaDJ_), ArchivoGuardado, archivo_.propio);
    }

    // This testimony folder, held at `propia`, went in place whole; with `desplazada`,
    // the folder that stood there waits in the working folder as CarpetaTrabajo::Apartada.
    void ponerTestimonios(int propia, bool desplazada)
    {
        testimonios_ = { true, Identidad::DeAbierto(descriptor(propia)), desplazada };
    }

    // On a drive that cannot put a folder in place in one step: this copies go one by
    // one from its own folder, held at `propia`, into the folder in place, held at
    // `testimonios`, and the copies that stood there wait in the folder held at `desplazadas`.
    void ponerCopias(int testimonios, int propia, int desplazadas)
    {
        copias_ = { testimonios, propia, desplazadas, {} };
    }
    // The copy `nombre`, open as `copia` (held from now on), went in.
    void ponerCopia(const QByteArray &nombre, int copia)
    {
        copias_.puestas.append({ nombre, Identidad::DeAbierto(copia) });
        retenidos_.append(copia);
    }

    // The archive saved as `nombre` in the folder held at `carpeta`, written by `archivo`, which
    // keeps the file it replaced until the issue is done.
    void guardar(int carpeta, const QString &nombre, std::unique_ptr<ArchivoCompleto> archivo)
    {
        guardado_ = { carpeta, QFile::encodeName(nombre), std::move(archivo) };
    }

    // Puts back the testimony folder or copies this issue displaced, while its own still stand
    // there, or takes its own out of the way where it displaced none.
    Retiro devolverTestimonios()
    {
        if (testimonios_.puesto) {
            testimonios_.puesto = false;
            return Devolver(descriptor(carpetaDJ_), ArchivosDJ::Testimonios, trabajo(),
                CarpetaTrabajo::Apartada, testimonios_);
        }
        if (copias_.testimonios < 0)
            return Retiro::Ajeno;
        const int testimonios = descriptor(copias_.testimonios);
        bool todas = true;
        bool alguna = false;
        int numero = 0;
        for (const auto &[nombre, identidad] : std::as_const(copias_.puestas)) {
            const char *nativo = nombre.constData();
            if (!Sigue(testimonios, nativo, identidad))
                todas = false;
            else if (::renameat(testimonios, nativo, descriptor(copias_.propia), nativo) == 0)
                alguna = true;
            else
                numero = errno;
        }
        // Those it displaced go back only where none of another issue's has come since.
        const int desplazadas = descriptor(copias_.desplazadas);
        if (todas && numero == 0)
            for (const QString &nombre : Bloqueos::Nombres(desplazadas).value_or(QStringList())) {
                const QByteArray nativo = QFile::encodeName(nombre);
                ArchivosDJ::MoverSinReemplazar(
                    desplazadas, nativo.constData(), testimonios, nativo.constData());
            }
        copias_ = {};
        errno = numero;
        return numero != 0 ? Retiro::Fallido : alguna ? Retiro::Hecho : Retiro::Ajeno;
    }

    // Takes back what is still this issue's own, the latest first, putting back what it
    // displaced, and answers what the user reads of it: what went, and each file that could not
    // go, which must not be handed in. Empty when there was nothing to take back.
    QString retirar()
    {
        QStringList retirados;
        QStringList fallas;
        const auto contar = [&](Retiro retiro, const QString &ruta, const QString &dicho) {
            if (retiro == Retiro::Hecho)
                retirados << dicho;
            else if (retiro == Retiro::Fallido)
                fallas << QStringLiteral("No se pudo retirar %1: %2 No debe entregarse.")
                              .arg(ruta, ErroresArchivo::Causa(errno));
        };
        if (guardado_.archivo) {
            const QString ruta
                = QDir::toNativeSeparators(QDir(carpetas_[guardado_.carpeta].ruta)
                                               .filePath(QFile::decodeName(guardado_.nombre)));
            const bool sigue = Sigue(descriptor(guardado_.carpeta), guardado_.nombre.constData(),
                Identidad::DeEscrito(*guardado_.archivo));
            contar(!sigue                            ? Retiro::Ajeno
                    : guardado_.archivo->restaurar() ? Retiro::Hecho
                                                     : Retiro::Fallido,
                ruta, ruta);
        }
        if (carpetaDJ_ >= 0) {
            const QDir carpeta(carpetas_[carpetaDJ_].ruta);
            const QString testimonios = QDir::toNativeSeparators(
                carpeta.filePath(QString::fromLatin1(ArchivosDJ::Testimonios)));
            contar(devolverTestimonios(), testimonios,
                QStringLiteral("las copias de los testimonios en %1").arg(testimonios));
            if (archivo_.puesto) {
                const QString ruta = QDir::toNativeSeparators(
                    carpeta.filePath(QString::fromLatin1(ArchivoGuardado)));
                contar(Devolver(descriptor(carpetaDJ_), ArchivoGuardado, trabajo(), ArchivoAparte,
                           archivo_),
                    ruta, ruta);
            }
        }
        olvidar();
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

    // What was delivered stays for good; what it displaced goes with the working folder.
    void olvidar()
    {
        if (guardado_.archivo)
            guardado_.archivo->confirmar();
        guardado_ = {};
        escritoArchivo_.reset();
        archivo_ = {};
        testimonios_ = {};
        copias_ = {};
        for (const int retenido : std::as_const(retenidos_))
            ::close(retenido);
        retenidos_.clear();
        for (const Carpeta &carpeta : std::as_const(carpetas_))
            ::close(carpeta.descriptor);
        carpetas_.clear();
        carpetaDJ_ = -1;
        trabajo_.reset();
    }

private:
    struct Carpeta {
        int descriptor;
        QString ruta;
    };
    struct Guardado {
        int carpeta = -1;
        QByteArray nombre;
        std::unique_ptr<ArchivoCompleto> archivo;
    };
    struct Copias {
        int testimonios = -1;
        int propia = -1;
        int desplazadas = -1;
        QList<std::pair<QByteArray, Identidad>> puestas;
    };
    QList<Carpeta> carpetas_;
    int carpetaDJ_ = -1;
    Guardado guardado_;
    Puesto archivo_;
    std::unique_ptr<ArchivoCompleto> escritoArchivo_;
    Puesto testimonios_;
    Copias copias_;
    QList<int> retenidos_;
    std::unique_ptr<CarpetaTrabajo> trabajo_;
};

// A message and, below it, what the stopped issue took back.
QString ConLoRetirado(const QString &texto, Entrega *entrega)
{
    const QString retirado = entrega->retirar();
    return retirado.isEmpty() ? texto : texto + QStringLiteral("\n\n") + retirado;
}

// After the message that stopped the issue: what it took back, in a message of its own.
// Answers false, as the stopped issue does.
bool RetirarEntrega(const QString &nro, Entrega *entrega, QWidget *padre)
{
    const QString retirado = entrega->retirar();
    if (!retirado.isEmpty())
        Dialogos::mensaje(retirado, TituloEmitir(nro), QMessageBox::Information, QMessageBox::Ok,
            QMessageBox::NoButton, padre);
    return false;
}

// A subfolder of the working folder `trabajo` (whose path is `ruta`), made and opened; -1 with
// the reason in `error`.
int CrearSubcarpeta(int trabajo, const QString &ruta, const char *nombre, QString *error)
{
    const QString subcarpeta = QDir(ruta).filePath(QString::fromLatin1(nombre));
    int carpeta = -1;
    if (::mkdirat(trabajo, nombre, 0700) == 0)
        carpeta = ::openat(trabajo, nombre, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (carpeta < 0)
        *error = ErroresArchivo::NoSePudoCrearCarpeta(errno, subcarpeta);
    return carpeta;
}

// Moves the testimony copies, made in the working folder `trabajo`, into its subfolder
// CarpetaTrabajo::Apartada: the testimony folder of this packaging, whole before it is put in
// place. Answers that folder, open, or -1.
int ArmarTestimonios(int trabajo, const QString &ruta, const QStringList &copias, QString *error)
{
    const int carpeta = CrearSubcarpeta(trabajo, ruta, CarpetaTrabajo::Apartada, error);
    if (carpeta < 0)
        return -1;
    for (const QString &copia : copias) {
        const QByteArray nombre = QFile::encodeName(QFileInfo(copia).fileName());
        if (::renameat(trabajo, nombre.constData(), carpeta, nombre.constData()) != 0) {
            *error = ErroresArchivo::NoSePudoEscribir(errno,
                QDir(ruta).filePath(QString::fromLatin1(CarpetaTrabajo::Apartada) + u'/'
                    + QFileInfo(copia).fileName()));
            ::close(carpeta);
            return -1;
        }
    }
    return carpeta;
}

// Puts this copy of its archive, written in the working folder `trabajo` as
// ArchivoAparte, in the place of dj.rar of `carpetaDJ` in one step: the dj.rar that stood there
// takes its place in the working folder. On a drive that cannot, the one that stood gets a second
// name in the working folder (or is moved there) right before.
ArchivosDJ::Puesta PonerArchivo(int carpetaDJ, int trabajo)
{
    const ArchivosDJ::Puesta puesta
        = ArchivosDJ::Poner(carpetaDJ, ArchivoGuardado, trabajo, ArchivoAparte);
    if (puesta != ArchivosDJ::Puesta::Fallida || !ArchivosDJ::SinUnPaso(errno))
        return puesta;
    const char anterior[] = "dj.rar.anterior";
    bool habia = ::linkat(carpetaDJ, ArchivoGuardado, trabajo, anterior, 0) == 0;
    if (!habia && errno != ENOENT) {
        // A drive without second names.
        habia = ::renameat(carpetaDJ, ArchivoGuardado, trabajo, anterior) == 0;
        if (!habia && errno != ENOENT)
            return ArchivosDJ::Puesta::Fallida;
    }
    if (::renameat(trabajo, ArchivoAparte, carpetaDJ, ArchivoGuardado) != 0) {
        const int numero = errno;
        if (habia)
            ArchivosDJ::MoverSinReemplazar(trabajo, anterior, carpetaDJ, ArchivoGuardado);
        errno = numero;
        return ArchivosDJ::Puesta::Fallida;
    }
    if (!habia)
        return ArchivosDJ::Puesta::Sola;
    ::renameat(trabajo, anterior, trabajo, ArchivoAparte);
    return ArchivosDJ::Puesta::Intercambiada;
}

// On a drive that cannot put a folder in place in one step: the copies that stood in the testimony
// folder in place, held in `entrega` at `enTestimonios`, are set aside in the working folder
// `trabajo` (whose path is `ruta`), and this issue's, held at `enPropia`, go into it one by one.
bool PonerCopiasUnaAUna(int trabajo, const QString &ruta, int enPropia, int enTestimonios,
    const QString &rutaTestimonios, const QStringList &copias, Entrega *entrega, QString *error)
{
    const int desplazadas = CrearSubcarpeta(trabajo, ruta, CarpetaTrabajo::Desplazada, error);
    if (desplazadas < 0)
        return false;
    const int enDesplazadas = entrega->carpeta(desplazadas, ruta);
    const int numero = errno;
    ::close(desplazadas);
    if (enDesplazadas < 0) {
        *error = ErroresArchivo::NoSePudoCrearCarpeta(
            numero, QDir(ruta).filePath(QString::fromLatin1(CarpetaTrabajo::Desplazada)));
        return false;
    }
    entrega->ponerCopias(enTestimonios, enPropia, enDesplazadas);
    const int testimonios = entrega->descriptor(enTestimonios);
    const int propia = entrega->descriptor(enPropia);
    const auto noSeApartaron = [&](int numero) {
        *error = QStringLiteral("No se pudieron apartar los testimonios de una emisión anterior "
                                "en %1: %2")
                     .arg(QDir::toNativeSeparators(rutaTestimonios), ErroresArchivo::Causa(numero));
        return false;
    };
    const std::optional<QStringList> anteriores = Bloqueos::Nombres(testimonios);
    if (!anteriores)
        return noSeApartaron(errno);
    for (const QString &nombre : *anteriores) {
        const QByteArray nativo = QFile::encodeName(nombre);
        struct stat entrada;
        // A folder inside stays, as an emptying leaves it.
        if (::fstatat(testimonios, nativo.constData(), &entrada, AT_SYMLINK_NOFOLLOW) != 0
            || S_ISDIR(entrada.st_mode))
            continue;
        if (::renameat(testimonios, nativo.constData(), entrega->descriptor(enDesplazadas),
                nativo.constData())
                != 0
            && errno != ENOENT)
            return noSeApartaron(errno);
    }
    for (const QString &copia : copias) {
        const QString nombre = QFileInfo(copia).fileName();
        const QByteArray nativo = QFile::encodeName(nombre);
        const int abierta = ::openat(propia, nativo.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (abierta < 0
            || ::renameat(propia, nativo.constData(), testimonios, nativo.constData()) != 0) {
            *error
                = ErroresArchivo::NoSePudoEscribir(errno, QDir(rutaTestimonios).filePath(nombre));
            if (abierta >= 0)
                ::close(abierta);
            return false;
        }
        entrega->ponerCopia(nativo, abierta);
    }
    return true;
}

// Puts the testimony folder built in the working folder `trabajo` (held in `entrega` at
// `enPropia`) in the place of the declaration's in one step: another issue's copies are never
// removed from where they stand, and the folder displaced stays in the working folder, to go
// back should this issue be taken back. On a drive that cannot, the copies go one by one into
// the folder in place (held at `enTestimonios`, or -1 while there is none). Right before, this
// issue's dj.rar was still in place; should another issue's stand by the time the copies are in,
// the pair is that issue's, and what this one displaced goes back at once.
bool DejarTestimonios(int carpetaDJ, int trabajo, const QString &ruta, int enPropia,
    int enTestimonios, const QString &rutaTestimonios, const QStringList &copias, Entrega *entrega,
    QString *error)
{
    const ArchivosDJ::Puesta puesta
        = ArchivosDJ::Poner(carpetaDJ, ArchivosDJ::Testimonios, trabajo, CarpetaTrabajo::Apartada);
    if (puesta != ArchivosDJ::Puesta::Fallida) {
        entrega->ponerTestimonios(enPropia, puesta == ArchivosDJ::Puesta::Intercambiada);
    } else if (!ArchivosDJ::SinUnPaso(errno)) {
        *error = ErroresArchivo::NoSePudoEscribir(errno, rutaTestimonios);
        return false;
    } else {
        if (enTestimonios < 0) {
            const int carpeta = ArchivosDJ::AbrirTestimonios(carpetaDJ, true);
            enTestimonios = carpeta >= 0 ? entrega->carpeta(carpeta, rutaTestimonios) : -1;
            const int numero = errno;
            if (carpeta >= 0)
                ::close(carpeta);
            if (enTestimonios < 0) {
                *error = ErroresArchivo::NoSePudoCrearCarpeta(numero, rutaTestimonios);
                return false;
            }
        }
        if (!PonerCopiasUnaAUna(
                trabajo, ruta, enPropia, enTestimonios, rutaTestimonios, copias, entrega, error))
            return false;
    }
    if (!entrega->archivoSigue())
        entrega->devolverTestimonios();
    return true;
}

// Puts this run's archive, open in `armado` (built at `archivo`), in place as dj.rar of the
// declaration's folder `carpetaDJ` and its testimony copies, made in the working folder
// `trabajo`, as its testimonios, noting both in `entrega` with what they displaced. Neither is
// reached through a link: a link in the testimony folder's place becomes a folder of the
// declaration's own.
bool DejarCopias(const QString &nro, QFile &armado, const QString &archivo, int carpetaDJ,
    int trabajo, const QStringList &copias, Entrega *entrega, QString *error)
{
    const QString carpeta = ArchivosDJ::CarpetaDJ(nro);
    const QString testimonios = ArchivosDJ::CarpetaTestimonios(nro);
    const QString guardado = QDir(carpeta).filePath(QString::fromLatin1(ArchivoGuardado));
    const QString ruta = QFileInfo(archivo).path();
    const QString noSeGuardo
        = QStringLiteral("No se pudo guardar la copia del archivo comprimido: ");
    const int propia = ArmarTestimonios(trabajo, ruta, copias, error);
    if (propia < 0)
        return false;
    const int enPropia = entrega->carpeta(propia, testimonios);
    const int numeroPropia = errno;
    ::close(propia);
    const int enCarpeta = enPropia >= 0 ? entrega->carpeta(carpetaDJ, carpeta) : -1;
    if (enCarpeta < 0) {
        *error = ErroresArchivo::NoSePudoCrearCarpeta(
            enPropia < 0 ? numeroPropia : errno, testimonios);
        return false;
    }
    entrega->carpetaDJ(enCarpeta);
    // A link in the testimony folder's place goes as a name before anything is put in place; a
    // missing folder is made only where the copies go in one by one.
    const int carpetaTestimonios = ArchivosDJ::AbrirTestimonios(carpetaDJ, false);
    const int enTestimonios
        = carpetaTestimonios >= 0 ? entrega->carpeta(carpetaTestimonios, testimonios) : -1;
    const int numero = errno;
    if (carpetaTestimonios >= 0)
        ::close(carpetaTestimonios);
    if (enTestimonios < 0 && numero != ENOENT) {
        *error = ErroresArchivo::NoSePudoCrearCarpeta(numero, testimonios);
        return false;
    }
    auto copia = std::make_unique<ArchivoCompleto>(
        trabajo, QDir(ruta).filePath(QString::fromLatin1(ArchivoAparte)));
    QString causa;
    if (!CopiarArmado(armado, archivo, *copia, &causa)) {
        *error = noSeGuardo + causa;
        return false;
    }
    const ArchivosDJ::Puesta puesta = PonerArchivo(carpetaDJ, trabajo);
    if (puesta == ArchivosDJ::Puesta::Fallida) {
        *error = noSeGuardo + ErroresArchivo::NoSePudoEscribir(errno, guardado);
        return false;
    }
    entrega->ponerArchivo(std::move(copia), puesta == ArchivosDJ::Puesta::Intercambiada);
    // Should another issue have put its dj.rar in place meanwhile, the testimony folder is that
    // issue's to fill: this one's copies would make a pair of two issues.
    return !entrega->archivoSigue()
        || DejarTestimonios(
            carpetaDJ, trabajo, ruta, enPropia, enTestimonios, testimonios, copias, entrega, error);
}

// A file packed into the archive: where the archiver took it from, and what it wrote there.
struct Miembro {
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
        const QByteArray nombre = QFileInfo(miembros[i].ruta).fileName().toLatin1();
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

// Builds the archive of declaration `nro` from the bytes `exportado` wrote and the testimony
// copies, reads it back and, while the declaration is still the one exported, keeps its copy
// as data/<nro>/dj.rar and leaves the copies in data/<nro>/testimonios, noting them in
// `entrega`. The export file, the testimony copies and the archive are made in a working
// folder of this run's own: no other packaging, of this copy of the program or another, on this
// computer or another, nor the archiver of a packaging that was killed, touches them, and no lock
// is needed for that. Where something did (a copy on a drive whose locks stay on each computer
// takes this folder for a leftover), the reading back tells, and nothing is delivered. `armado` is
// left open on the archive built, which has no name any more: whatever other packagings do, the
// archive this run saves is the one it read back. False, with the reason in `error`, when it
// stopped.
bool ArmarArchivo(
    const QString &nro, const ArchivoDJ &exportado, QFile *armado, Entrega *entrega, QString *error)
{
    const QString carpeta = ArchivosDJ::CarpetaDJ(nro);
    // Everything below goes through the declaration's folder as opened now.
    const Abierto carpetaDJ(ArchivosDJ::AbrirCarpetaDJ(nro, true, error));
    if (carpetaDJ.descriptor() < 0)
        return false;
    // What packagings killed half way left goes; what running ones use stays.
    CarpetaTrabajo::BorrarAbandonadas(carpetaDJ.descriptor());
    QList<Testimonio> lista;
    if (!LeerTestimonios(nro, &lista, error))
        return false;
    auto trabajo = std::make_unique<CarpetaTrabajo>();
    if (!trabajo->crear(carpetaDJ.descriptor(), carpeta)) {
        *error = trabajo->error();
        return false;
    }
    const QDir dirTrabajo(trabajo->ruta());

    // The export file as this run wrote it, never the shared one, which another export may
    // have replaced since.
    QList<Miembro> miembros { { dirTrabajo.filePath(NombreArchivoDJ(nro)), {} } };
    if (!EscribirArchivo(trabajo->descriptor(), miembros.first().ruta, exportado.bytes, error))
        return false;
    miembros.first().huella.agregar(exportado.bytes.constData(), exportado.bytes.size());

    QStringList copias;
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
        Miembro copia { dirTrabajo.filePath(nro + u'-' + testimonio.renglon.rightJustified(4, u'0')
                            + (extension.isEmpty() ? QString() : u'.' + extension)),
            {} };
        QString causa;
        if (!Copiar(origen, trabajo->descriptor(), copia.ruta, &causa, &copia.huella)) {
            *error = QStringLiteral("No se pudo copiar el testimonio %1: %2")
                         .arg(QDir::toNativeSeparators(origen), causa);
            return false;
        }
        copias << copia.ruta;
        miembros << copia;
    }

    const QString archivo = dirTrabajo.filePath(QStringLiteral("dj.rar"));
    for (const Miembro &miembro : std::as_const(miembros))
        if (!Archivar(archivo, miembro.ruta, error))
            return false;
    QString causa;
    if (!AbrirParaLeer(*armado, archivo, &causa, trabajo->descriptor())) {
        *error = QStringLiteral("No se pudo guardar la copia del archivo comprimido: ") + causa;
        return false;
    }
    if (!ComprobarArmado(*armado, archivo, miembros, error))
        return false;
    *error = CambioDesdeLaExportacion(nro, exportado);
    if (!error->isEmpty())
        return false;
    // The working folder stays with `entrega` until the issue is done or taken back: it keeps
    // what this one displaces. The archive stays this run's through `armado`, without a name
    // meanwhile, and so does the export file.
    const int descriptor = trabajo->descriptor();
    entrega->conservar(std::move(trabajo));
    const bool dejadas = DejarCopias(
        nro, *armado, archivo, carpetaDJ.descriptor(), descriptor, copias, entrega, error);
    for (const QString &miembro : { miembros.first().ruta, archivo })
        ::unlinkat(descriptor, QFile::encodeName(QFileInfo(miembro).fileName()).constData(), 0);
    return dejadas;
}

} // namespace

bool VerificarDJCompleta(const QString &nro, QWidget *padre)
{
    QSqlQuery consulta(deUXA::cnUxa());
    // In this order: the testimonies are asked for only once the operations are complete.
    for (const auto verificar :
        { VerificarNumeracion, VerificarOperaciones, VerificarTestimonios }) {
        QString falta;
        if (!verificar(nro, consulta, &falta)) {
            // A check that could not run never lets the declaration through.
            Dialogos::mensaje(ErroresBD::Texto(consulta.lastError()), TituloVerificar,
                QMessageBox::Information, QMessageBox::Ok, QMessageBox::NoButton, padre);
            return false;
        }
        if (!falta.isEmpty()) {
            AvisarIncompleta(falta, padre);
            return false;
        }
        consulta.finish();
    }
    return true;
}

ArchivoDJ GenerarArchivoDJ(const QString &nro, QWidget *padre)
{
    ArchivoDJ resultado;
    if (nro.isEmpty())
        return resultado;
    const auto avisar = [&](const QString &texto) {
        Dialogos::mensaje(texto, TituloEmitir(nro), QMessageBox::Warning, QMessageBox::Ok,
            QMessageBox::NoButton, padre);
        return resultado;
    };
    resultado.ruta = QDir(ArchivosDJ::CarpetaDJ(nro)).filePath(NombreArchivoDJ(nro));
    QString error;
    // The file goes through the declaration's folder as opened now, never through a link.
    const Abierto carpeta(ArchivosDJ::AbrirCarpetaDJ(nro, true, &error));
    if (carpeta.descriptor() < 0)
        return avisar(error);
    // What an export killed half way (a power cut) left hidden in the folder goes with this one.
    ArchivoCompleto::BorrarAbandonados(carpeta.descriptor());
    // The new file takes the earlier one's place only together with its code: until the code is
    // stored both stay as they were.
    ArchivoCompleto archivo(carpeta.descriptor(), resultado.ruta);
    if (!archivo.abrir())
        return avisar(archivo.error());

    // Where the database stands before the rows are read: when it still stands there as the
    // code is stored, the rows exported are those stored with the code, and the checks before
    // the archive is delivered and the paper printed need not export again while it stays.
    const EstadoBD antes = EstadoActual();
    Exportacion exportacion(nro);
    // Without its header there is no declaration to export: no code, and no file.
    if (!exportacion.leer())
        return exportacion.error().isEmpty() ? resultado : avisar(exportacion.error());
    const auto bytes = Windows1252::Codificar(exportacion.texto());
    if (!bytes)
        return avisar(QStringLiteral("No se pudo escribir el archivo %1: hay caracteres sin "
                                     "representación")
                          .arg(QDir::toNativeSeparators(resultado.ruta)));
    if (!archivo.escribir(*bytes) || !archivo.terminar())
        return avisar(archivo.error());

    const QString codigo = exportacion.codigo();
    TransaccionBD transaccion;
    QSqlQuery guardar(deUXA::cnUxa());
    if (!transaccion.iniciada()
        || !guardar.prepare(
            QStringLiteral("update SEL_TB_UXA_CABDJ  set SEDJ_MD5=?  where SEDJ_NRO=?")))
        return avisar(ErroresBD::Mensaje(
            transaccion.iniciada() ? guardar.lastError() : transaccion.ultimoError()));
    guardar.addBindValue(codigo);
    guardar.addBindValue(nro);
    const qint64 cambiosPrevios = deUXA::cambiosPropios();
    if (!guardar.exec())
        return avisar(ErroresBD::Mensaje(guardar.lastError()));
    // Read only now: a read before the update would make the transaction give up at once, instead
    // of waiting, when another connection is saving. Its count holds the update's own row and
    // nothing else (no row a trigger wrote); the commit changes neither count.
    const EstadoBD guardado = EstadoActual();
    const bool sinOtrosCambios = antes.conocido && guardado.version == antes.version
        && cambiosPrevios == antes.cambios
        && guardado.cambios == cambiosPrevios + guardar.numRowsAffected();
    if (!archivo.reemplazar(true))
        return avisar(archivo.error());
    if (!transaccion.confirmar()) {
        // The file on disk must match the code stored with the declaration.
        archivo.restaurar();
        return avisar(ErroresBD::Mensaje(transaccion.ultimoError()));
    }
    archivo.confirmar();
    resultado.codigo = codigo;
    resultado.bytes = *bytes;
    if (sinOtrosCambios)
        resultado.estado = guardado;
    return resultado;
}

bool ExportacionVigente(const QString &nro, const ArchivoDJ &exportado, QWidget *padre)
{
    const QString cambio = CambioDesdeLaExportacion(nro, exportado);
    if (cambio.isEmpty())
        return true;
    Dialogos::mensaje(cambio, TituloEmitir(nro), QMessageBox::Information, QMessageBox::Ok,
        QMessageBox::NoButton, padre);
    return false;
}

namespace {

// ComprimirDJ, noting in `entrega` what it delivered. When it stops it takes back what it
// delivered unless that is still the declaration's as stored: a save given up or failed
// leaves data/<nro>/dj.rar and testimonios/ for the next attempt.
bool Comprimir(const QString &nro, const ArchivoDJ &exportado, QWidget *padre, Entrega &entrega)
{
    const auto avisar = [&](const QString &texto) {
        Dialogos::mensaje(texto, TituloEmitir(nro), QMessageBox::Information, QMessageBox::Ok,
            QMessageBox::NoButton, padre);
        return false;
    };
    QFile armado;
    QString error;
    bool armadoListo;
    {
        // Copying large testimonies and packing them takes a while on a slow drive.
        CursorEspera espera;
        armadoListo = ArmarArchivo(nro, exportado, &armado, &entrega, &error);
    }
    if (!armadoListo)
        return avisar(ConLoRetirado(error, &entrega));

    const QString nombre = QStringLiteral("SUXA") + nro + QStringLiteral(".rar");
    const QString elegido = Dialogos::guardarArchivo(TituloEmitir(nro),
        QDir::home().filePath(nombre), QStringLiteral("Archivo comprimido (*.rar)"), padre);
    // Whatever name was typed, the archive keeps its own in the chosen folder.
    if (elegido.isEmpty()) {
        // Another copy may have changed or issued the declaration while the dialog was open, or
        // the check may not have been able to read the database: the user reads which.
        const QString cambio = CambioDesdeLaExportacion(nro, exportado);
        if (!cambio.isEmpty())
            return avisar(ConLoRetirado(Cancelada + u'\n' + cambio, &entrega));
        entrega.olvidar();
        return avisar(Cancelada);
    }
    // The dialog may have stayed open a long while.
    if (!ExportacionVigente(nro, exportado, padre))
        return RetirarEntrega(nro, &entrega, padre);
    // A copy that fails says why, so that the user can choose another place.
    const QString carpeta = QFileInfo(elegido).absolutePath();
    const int elegida
        = ::open(QFile::encodeName(carpeta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const int enElegida = elegida >= 0 ? entrega.carpeta(elegida, carpeta) : -1;
    if (elegida >= 0)
        ::close(elegida);
    if (enElegida < 0) {
        const QString causa = ErroresArchivo::NoSePudoEscribir(errno, carpeta);
        entrega.olvidar();
        return avisar(Cancelada + u'\n' + causa);
    }
    // An archive saved there before is kept aside until the issue is done: should it be taken
    // back, that one returns. What an issue killed meanwhile kept aside there goes now.
    ArchivoCompleto::BorrarAbandonados(entrega.descriptor(enElegida));
    auto salida = std::make_unique<ArchivoCompleto>(
        entrega.descriptor(enElegida), QDir(carpeta).filePath(nombre));
    bool guardado;
    {
        CursorEspera espera;
        guardado = CopiarArmado(
            armado, QStringLiteral("comprimido de la DJ ") + nro, *salida, &error, true);
    }
    if (!guardado) {
        entrega.olvidar();
        return avisar(Cancelada + u'\n' + error);
    }
    entrega.guardar(enElegida, nombre, std::move(salida));
    return true;
}

} // namespace

bool ComprimirDJ(const QString &nro, const ArchivoDJ &exportado, QWidget *padre)
{
    Entrega entrega;
    return Comprimir(nro, exportado, padre, entrega);
}

bool EntregarDJ(const QString &nro, const ArchivoDJ &exportado, QWidget *padre)
{
    Entrega entrega;
    if (!Comprimir(nro, exportado, padre, entrega))
        return false;
    // The paper shows the declaration as it is now: it must be the one in the archive.
    if (!ExportacionVigente(nro, exportado, padre))
        return RetirarEntrega(nro, &entrega, padre);
    entrega.olvidar();
    return true;
}

QString EmitirDJ(const QString &nro, QWidget *padre)
{
    if (nro.isEmpty() || !VerificarDJCompleta(nro, padre))
        return QString();
    const ArchivoDJ archivo = GenerarArchivoDJ(nro, padre);
    if (archivo.codigo.isEmpty()) {
        Dialogos::mensaje(QStringLiteral("No se puede emitir la DJ impresa sin generar el archivo "
                                         "previamente \ndebido a que se genera un código de "
                                         "verificación de la integridad entre el diskete y la DJ "
                                         "impresa"),
            QString(), QMessageBox::NoIcon, QMessageBox::Ok, QMessageBox::NoButton, padre);
        return QString();
    }
    if (!EntregarDJ(nro, archivo, padre))
        return QString();
    MostrarDJImpresa(nro, archivo.codigo, padre);
    return archivo.codigo;
}

void MostrarDJImpresa(const QString &nro, const QString &codigo, QWidget *padre)
{
    // The printed declaration carries the code as text and barcode; the viewer tells the user
    // itself when it cannot print.
    Q_UNUSED(padre);
    frmReportes::ImprimirDJ(nro, codigo);
}

} // namespace ExportacionDJ
