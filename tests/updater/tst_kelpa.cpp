// kelpa's procedure on a temporary tree: a package built by the test, an installation with
// an old database, the staging folder under a temporary folder of the test's own.

#include "Actualizacion.h"
#include "BasesAntiguas.h"
#include "BasesMigracion.h"
#include "CarpetaPrograma.h"
#include "DialogosGuionados.h"
#include "ErroresArchivo.h"
#include "FrmMain.h"
#include "InstalacionPrueba.h"
#include "Reloj.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTest>

#include <QDataStream>
#include <QDirIterator>
#include <QElapsedTimer>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using BasesAntiguas::BaseAntigua;
using BasesAntiguas::Esquema;

Q_DECLARE_METATYPE(Esquema)

namespace {

const QDate Hoy(2026, 12, 13);

QByteArray contenido(const QString &ruta)
{
    QFile archivo(ruta);
    return archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray();
}

QByteArray huella(const QString &ruta)
{
    return QCryptographicHash::hash(contenido(ruta), QCryptographicHash::Sha256);
}

bool escribir(const QString &ruta, const QByteArray &bytes)
{
    QFile archivo(ruta);
    return archivo.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && archivo.write(bytes) == bytes.size();
}

// A program file with the file version the build writes into TAVON_UXA ("" = none).
QByteArray programa(const QString &version, const QByteArray &relleno = "programa")
{
    QByteArray bytes = "#!/bin/sh\nexit 0\n" + relleno + '\0';
    if (!version.isEmpty())
        bytes += "TAVON_UXA-VERSION-ARCHIVO:" + version.toLatin1() + '\0';
    return bytes + "fin";
}

// While it lives no file this process writes may grow past `bytes`, as on a disk with only
// that much room left: a write past it fails ("file too large") instead of raising a signal.
class EspacioLimitado
{
public:
    explicit EspacioLimitado(qint64 bytes)
    {
        getrlimit(RLIMIT_FSIZE, &anterior);
        senal = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limite { rlim_t(bytes), anterior.rlim_max };
        puesto = setrlimit(RLIMIT_FSIZE, &limite) == 0;
    }
    ~EspacioLimitado()
    {
        setrlimit(RLIMIT_FSIZE, &anterior);
        std::signal(SIGXFSZ, senal);
    }
    bool puesto = false;

private:
    rlimit anterior {};
    void (*senal)(int) = SIG_DFL;
};

// What the system says when a file may not grow any more, as kelpa words it.
const QString SinEspacio
    = QStringLiteral("el disco está lleno. Libere espacio e intente nuevamente.");

// A sound database of about `bytes` bytes.
bool crearBase(const QString &ruta, qint64 bytes)
{
    bool ok = false;
    {
        QSqlDatabase bd = QSqlDatabase::addDatabase("QSQLITE", "tst_crear");
        bd.setDatabaseName(ruta);
        QSqlQuery q(bd);
        ok = bd.open() && q.exec("create table datos (x blob)")
            && q.exec(QStringLiteral("insert into datos values (randomblob(%1))").arg(bytes));
    }
    QSqlDatabase::removeDatabase("tst_crear");
    return ok;
}

// The files and folders directly in a folder, by name.
QStringList entradas(const QString &carpeta)
{
    QStringList nombres = QDir(carpeta).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    nombres.sort();
    return nombres;
}

// The folder and every file and folder under it, hidden ones too.
QStringList todoBajo(const QString &carpeta)
{
    QDirIterator recorrido(carpeta,
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
        QDirIterator::Subdirectories);
    QStringList rutas { carpeta };
    while (recorrido.hasNext())
        rutas.append(recorrido.next());
    return rutas;
}

// Everything under a folder as it stands: for each path, its kind, permissions, size, time of
// change, file number and the digest of its bytes. Two equal pictures mean nothing was
// written, created, removed or put in place there, not even for a moment.
QMap<QString, QString> retrato(const QString &carpeta)
{
    QMap<QString, QString> partes;
    for (const QString &ruta : todoBajo(carpeta)) {
        struct stat datos {
        };
        if (::lstat(QFile::encodeName(ruta).constData(), &datos) != 0) {
            partes.insert(ruta, QStringLiteral("(no se pudo ver)"));
            continue;
        }
        partes.insert(ruta,
            QStringLiteral("%1 %2 %3 %4.%5 %6 %7")
                .arg(datos.st_mode, 0, 8)
                .arg(datos.st_uid)
                .arg(qint64(datos.st_size))
                .arg(qint64(datos.st_mtim.tv_sec))
                .arg(qint64(datos.st_mtim.tv_nsec))
                .arg(quint64(datos.st_ino))
                .arg(QString::fromLatin1(
                    S_ISREG(datos.st_mode) ? huella(ruta).toHex() : QByteArray())));
    }
    return partes;
}

// The tests run as root, who reads every file whatever its permissions: a file of another
// user is met by running kelpa as an ordinary one, nobody, in a child process.
constexpr int SinOtroUsuario = 77;

struct OtroUsuario {
    uid_t uid = 0;
    gid_t gid = 0;
    bool hayQueCambiar = false; // running as root
    QString porQueNo; // empty when it can be set up
};

OtroUsuario otroUsuario()
{
    OtroUsuario otro;
    otro.hayQueCambiar = ::geteuid() == 0;
    if (!otro.hayQueCambiar)
        return otro;
    const passwd *nadie = ::getpwnam("nobody");
    if (!nadie) {
        otro.porQueNo
            = QStringLiteral("No existe el usuario nobody para probar como otro usuario.");
        return otro;
    }
    otro.uid = nadie->pw_uid;
    otro.gid = nadie->pw_gid;
    return otro;
}

// Hands every file and folder under `carpeta`, and the folder itself, to that user.
bool ceder(const OtroUsuario &otro, const QString &carpeta)
{
    if (!otro.hayQueCambiar)
        return true;
    for (const QString &ruta : todoBajo(carpeta))
        if (::lchown(QFile::encodeName(ruta).constData(), otro.uid, otro.gid) != 0)
            return false;
    return true;
}

// A file or folder that becomes another user's own (root's) with the permissions `modo`,
// and the access (R_OK or W_OK) it then refuses to everyone else. Where the tests do not run
// as root, its owner gets what the others get.
struct Ajeno {
    QString ruta;
    mode_t modo;
    int acceso;
};

bool hacerAjeno(const OtroUsuario &otro, const Ajeno &ajeno)
{
    const QByteArray nativa = QFile::encodeName(ajeno.ruta);
    if (!otro.hayQueCambiar)
        return ::chmod(nativa.constData(), (ajeno.modo & 07) * 0111) == 0;
    return ::chown(nativa.constData(), 0, 0) == 0 && ::chmod(nativa.constData(), ajeno.modo) == 0;
}

// Opens a pipe for writing once `espera` has passed, and again every little while until it is
// dropped: a run that waits on the pipe for a writer is then let go, so that the test fails
// instead of hanging. Whether it ever had to step in is the test's to ask.
class VigiaTuberia
{
public:
    VigiaTuberia(const QString &ruta, std::chrono::milliseconds espera)
        : hilo([this, nativa = QFile::encodeName(ruta), espera] {
            const auto plazo = std::chrono::steady_clock::now() + espera;
            while (!terminar) {
                // Without waiting itself: the open succeeds only while a reader holds the pipe.
                if (std::chrono::steady_clock::now() >= plazo) {
                    const int fd = ::open(nativa.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                    if (fd >= 0) {
                        intervino_ = true;
                        ::close(fd);
                    }
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        })
    {
    }
    ~VigiaTuberia()
    {
        terminar = true;
        hilo.join();
    }
    VigiaTuberia(const VigiaTuberia &) = delete;
    VigiaTuberia &operator=(const VigiaTuberia &) = delete;

    bool intervino() const { return intervino_; }

private:
    std::atomic<bool> terminar { false };
    std::atomic<bool> intervino_ { false };
    // Last, so that it starts once the flags it reads are there.
    std::thread hilo;
};

// What a run of kelpa showed: its messages, its log, whether "Aceptar" stayed in sight, and
// the programs it started.
struct Corrida {
    int codigo = -1; // 0: the run took place; SinOtroUsuario: it could not as the other user
    QStringList textos;
    QString avance;
    bool aceptarVisible = false;
    QStringList iniciados;
};

// An installed database and a migrated one that passed the engine's check, side by side in a
// folder of their own.
struct DosBases {
    DosBases()
    {
        if (!carpeta.isValid() || !crearBase(instalada, 1000) || !crearBase(migrada, 2000)) {
            error = QStringLiteral("No se pudieron crear las bases de prueba.");
            return;
        }
        antes = contenido(instalada);
        comprobada = Actualizacion::ComprobarBase(migrada, &error);
    }
    bool valido() const { return comprobada.has_value(); }

    QTemporaryDir carpeta;
    const QDir dir { carpeta.path() };
    const QString instalada = dir.filePath("tavon_uxa.mdb");
    const QString migrada = dir.filePath("migrada.mdb");
    QByteArray antes;
    std::optional<Actualizacion::BaseComprobada> comprobada;
    QString error;
};

// The package beside kelpa, an installation with an old database, and the seams pointed
// at them; everything goes back when it ends.
class Escenario
{
public:
    Escenario(Esquema esquema = Esquema::V2x,
        const std::optional<QVariant> &version = QVariant(QStringLiteral("2.1.0")))
    {
        QDir raiz(carpeta.path());
        raiz.mkpath(QStringLiteral("paquete/archivos"));
        raiz.mkpath(QStringLiteral("instalacion"));
        raiz.mkpath(QStringLiteral("tmp"));
        listo = QFile::copy(InstalacionPrueba::plantilla(), paquete("tavon_uxa.mdb"))
            && escribir(paquete("TAVON_UXA"), programa("3.0.0.2", "nuevo"))
            && escribir(paquete("rar"), "rar nuevo")
            && escribir(instalacion("TAVON_UXA"), programa("3.0.0.1", "viejo"))
            && escribir(instalacion("rar"), "rar viejo");
        {
            BaseAntigua vieja(instalacion("tavon_uxa.mdb"), esquema, version);
            listo = listo && vieja.valida() && vieja.poblar();
        }
        fijarCarpetaInstalacion(instalacion(QString()));
        CarpetaPrograma::Fijar(raiz.filePath(QStringLiteral("paquete")));
        conTemporal = qEnvironmentVariableIsSet("TMPDIR");
        temporalAnterior = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(raiz.filePath(QStringLiteral("tmp"))));
        Reloj::FijarHoy(Hoy);
        Actualizacion::FijarLanzador([this](const QString &ruta, const QString &) {
            iniciados.append(ruta);
            return true;
        });
    }
    ~Escenario()
    {
        Actualizacion::FijarLanzador({});
        Reloj::FijarHoy(QDate());
        CarpetaPrograma::Fijar(QString());
        if (conTemporal)
            qputenv("TMPDIR", temporalAnterior);
        else
            qunsetenv("TMPDIR");
    }

    QString paquete(const QString &nombre) const
    {
        return QDir(carpeta.path()).filePath(QStringLiteral("paquete/archivos/") + nombre);
    }
    QString instalacion(const QString &nombre) const
    {
        return QDir(carpeta.path()).filePath(QStringLiteral("instalacion/") + nombre);
    }
    QString temporal() const
    {
        return QDir(carpeta.path()).filePath(QStringLiteral("tmp/tavon_uxa"));
    }
    // The folder that holds the whole scene.
    QString raiz() const { return carpeta.path(); }
    // The user's temporary folder, where each run stages the package.
    QString tmp() const { return QDir(carpeta.path()).filePath(QStringLiteral("tmp")); }
    // The files the installation holds, by name.
    QStringList archivosInstalacion() const { return entradas(instalacion(QString())); }
    QString respaldo(int n) const
    {
        return instalacion(QStringLiteral("bkp/bkp261213%1.mdb").arg(n, 2, 10, QLatin1Char('0')));
    }
    void fijarCarpetaInstalacion(const QString &ruta) const
    {
        escribir(QDir(carpeta.path()).filePath(QStringLiteral("paquete/kelpa.ini")),
            "[General]\nCarpetaInstalacion=" + ruta.toUtf8() + "\n");
    }

    // Runs the update as the program does when its window is activated.
    QString ejecutar()
    {
        FrmMain ventana;
        ventana.Form_Activate();
        aceptarVisible = !ventana.findChild<QPushButton *>(QStringLiteral("Command1"))->isHidden();
        return ventana.findChild<QPlainTextEdit *>(QStringLiteral("txtAvance"))->toPlainText();
    }
    // The same where no file may grow past `bytes`.
    QString ejecutarConEspacio(qint64 bytes)
    {
        EspacioLimitado limite(bytes);
        if (!limite.puesto)
            return QStringLiteral("(no se pudo limitar el tamaño de los archivos)");
        return ejecutar();
    }

    // The schema version of the installed database, as the updater reads it.
    QString versionInstalada() const
    {
        QString error;
        QString version;
        {
            QSqlDatabase bd = BasesMigracion::Abrir(
                QStringLiteral("tst_kelpa"), instalacion("tavon_uxa.mdb"), true, &error);
            version = Actualizacion::LeerVersion(bd, &error).value_or(QStringLiteral("(sin fila)"));
        }
        BasesMigracion::Cerrar(QStringLiteral("tst_kelpa"));
        return version;
    }

    // Hands the scene to the other user and makes `ajenos` another's own.
    bool cederA(const OtroUsuario &otro, const QList<Ajeno> &ajenos)
    {
        if (!ceder(otro, raiz()))
            return false;
        for (const Ajeno &ajeno : ajenos)
            if (!hacerAjeno(otro, ajeno))
                return false;
        return true;
    }
    // Runs the update as the other user in a child process. The child checks first that each
    // of `ajenos` refuses it its access, and runs no update otherwise.
    Corrida ejecutarComo(const OtroUsuario &otro, const QList<Ajeno> &ajenos)
    {
        Corrida corrida;
        int tubo[2];
        if (::pipe(tubo) != 0)
            return corrida;
        const pid_t hijo = ::fork();
        if (hijo == 0) {
            ::close(tubo[0]);
            if (otro.hayQueCambiar
                && (::setgroups(0, nullptr) != 0 || ::setgid(otro.gid) != 0
                    || ::setuid(otro.uid) != 0))
                ::_exit(SinOtroUsuario);
            if (::access(QFile::encodeName(raiz()).constData(), R_OK | W_OK | X_OK) != 0)
                ::_exit(SinOtroUsuario);
            for (const Ajeno &ajeno : ajenos)
                if (::access(QFile::encodeName(ajeno.ruta).constData(), ajeno.acceso) == 0)
                    ::_exit(SinOtroUsuario);
            const QString avance = ejecutar();
            QByteArray bytes;
            QDataStream salida(&bytes, QIODevice::WriteOnly);
            salida << dialogos.textos() << avance << aceptarVisible << iniciados;
            for (qsizetype hecho = 0; hecho < bytes.size();) {
                const ssize_t n
                    = ::write(tubo[1], bytes.constData() + hecho, size_t(bytes.size() - hecho));
                if (n <= 0)
                    ::_exit(1);
                hecho += n;
            }
            ::_exit(0);
        }
        ::close(tubo[1]);
        QByteArray leido;
        char bloque[4096];
        for (ssize_t n; (n = ::read(tubo[0], bloque, sizeof bloque)) > 0;)
            leido.append(bloque, n);
        ::close(tubo[0]);
        int estado = 0;
        if (hijo < 0 || ::waitpid(hijo, &estado, 0) != hijo || !WIFEXITED(estado))
            return corrida;
        corrida.codigo = WEXITSTATUS(estado);
        QDataStream entrada(leido);
        entrada >> corrida.textos >> corrida.avance >> corrida.aceptarVisible >> corrida.iniciados;
        return corrida;
    }

    bool valido() const { return carpeta.isValid() && listo; }
    QStringList iniciados;
    bool aceptarVisible = false;
    DialogosGuionados dialogos;

private:
    QTemporaryDir carpeta;
    QByteArray temporalAnterior;
    bool conTemporal = false;
    bool listo = false;
};

// What stands in a file's place in the package, or keeps it from being staged.
enum class Ilegible {
    DeOtroUsuario, // the entry, or the package folder itself, is closed to the user
    SinLugar, // the disk has no room for its copy
    Tuberia, // a pipe that nobody writes
    EnlaceATuberia,
    EnlaceADispositivo, // to /dev/zero, which never ends
    EnlaceACarpeta,
    EnlaceRoto,
};

} // namespace

Q_DECLARE_METATYPE(Ilegible)

class tst_kelpa : public QObject
{
    Q_OBJECT

private slots:
    void versionInstalada_data();
    void versionInstalada();
    void unaSolaVez();
    void botonesEnCastellano();

    void respaldos();
    void sinNombreDeRespaldo();
    void falloAlCopiar();

    void versionesDeArchivo_data();
    void versionesDeArchivo();
    void versionDelProgramaConstruido();
    void reemplazoDelPrograma_data();
    void reemplazoDelPrograma();
    void paqueteSinPrograma();

    void carpetaTemporalVaciada();
    void carpetaTemporalAjena_data();
    void carpetaTemporalAjena();

    void copiaCorta_data();
    void copiaCorta();
    void erroresDeArchivo_data();
    void erroresDeArchivo();
    void causasDeArchivo_data();
    void causasDeArchivo();
    void programaSinPreparar();
    void paqueteIlegible_data();
    void paqueteIlegible();
    void paqueteConEnlaces();
    void discoLlenoEnLaMigracion();
    void otraBaseEnLaCopia();
    void dosActualizaciones();
    void actualizacionInterrumpida_data();
    void actualizacionInterrumpida();
    void mensajesDelMotor_data();
    void mensajesDelMotor();
    void avanceHastaLaUltimaLinea();
    void instalacionElegida();
    void instalacionNoElegida();
    void baseQueNoSeAbre_data();
    void baseQueNoSeAbre();
    void baseEnUso_data();
    void baseEnUso();
    void baseEnlazada_data();
    void baseEnlazada();
    void migracionFallida();
    void huerfanosEnElAvance();
    void registrosRechazados_data();
    void registrosRechazados();
};

void tst_kelpa::versionInstalada_data()
{
    QTest::addColumn<Esquema>("esquema");
    QTest::addColumn<bool>("conFila");
    QTest::addColumn<QVariant>("valor");
    QTest::addColumn<QString>("mensaje"); // empty: the update runs

    QTest::newRow("3.0.1") << Esquema::Actual << true << QVariant("3.0.1")
                           << "El aplicativo ya esta actualizado a la version 3.0.1";
    QTest::newRow("sin fila: 1.0.0") << Esquema::V100 << false << QVariant() << "";
    QTest::newRow("nula: la más nueva") << Esquema::Actual << true << QVariant() << "";
    QTest::newRow("3.0.1 con un blanco") << Esquema::Actual << true << QVariant("3.0.1 ") << "";
    QTest::newRow("3.0.2: más nueva")
        << Esquema::Actual << true << QVariant("3.0.2")
        << "La base de datos instalada es de la versión 3.0.2, posterior a la 3.0.1 que trae "
           "esta actualización: no se actualizó nada.";
}

void tst_kelpa::versionInstalada()
{
    QFETCH(Esquema, esquema);
    QFETCH(bool, conFila);
    QFETCH(QVariant, valor);
    QFETCH(QString, mensaje);
    Escenario escenario(esquema, conFila ? std::optional<QVariant>(valor) : std::nullopt);
    QVERIFY(escenario.valido());
    // A finished update: the installed program is the package's.
    if (!mensaje.isEmpty())
        QVERIFY(escribir(
            escenario.instalacion("TAVON_UXA"), contenido(escenario.paquete("TAVON_UXA"))));
    const QByteArray antes = huella(escenario.instalacion("tavon_uxa.mdb"));

    const QString avance = escenario.ejecutar();
    // The run's own staging folder goes with it, whatever the version.
    QCOMPARE(entradas(escenario.tmp()), QStringList());
    if (!mensaje.isEmpty()) {
        QCOMPARE(escenario.dialogos.textos(), QStringList { mensaje });
        QCOMPARE(huella(escenario.instalacion("tavon_uxa.mdb")), antes);
        QVERIFY(!QDir(escenario.instalacion("bkp")).exists());
        QVERIFY(escenario.iniciados.isEmpty());
        return;
    }
    QVERIFY2(
        escenario.dialogos.textos().isEmpty(), qPrintable(escenario.dialogos.textos().join('\n')));
    QCOMPARE(huella(escenario.respaldo(1)), antes);
    QCOMPARE(escenario.versionInstalada(), QStringLiteral("3.0.1"));
    QVERIFY(avance.startsWith("Se esta actualizando el Aplicativo....\n"
                              "Padron Agentes de Retención: se importó 1 registro\n"));
    QVERIFY(avance.endsWith("\nSe reemplazó el programa por la versión 3.0.0.2\n\n"
                            "La actualizacion se realizo con exito"));
    QCOMPARE(escenario.iniciados, QStringList { escenario.instalacion("TAVON_UXA") });
}

// However often the window is activated, the update runs once.
void tst_kelpa::unaSolaVez()
{
    Escenario escenario;
    QVERIFY(escenario.valido());
    FrmMain ventana;
    ventana.Form_Activate();
    ventana.Form_Activate();
    QVERIFY(QFile::exists(escenario.respaldo(1)));
    QVERIFY(!QFile::exists(escenario.respaldo(2)));
    QCOMPARE(escenario.iniciados.size(), 1);
}

void tst_kelpa::botonesEnCastellano()
{
    // kelpa's messages are read by the same office: their buttons in Spanish.
    FrmMain ventana;
    QMessageBox aviso(QMessageBox::NoIcon, QStringLiteral("Aplicativo actualizado"),
        QStringLiteral("El aplicativo ya esta actualizado"), QMessageBox::Ok | QMessageBox::Cancel);
    QCOMPARE(
        aviso.button(QMessageBox::Ok)->text().remove(QLatin1Char('&')), QStringLiteral("Aceptar"));
    QCOMPARE(aviso.button(QMessageBox::Cancel)->text().remove(QLatin1Char('&')),
        QStringLiteral("Cancelar"));
}

void tst_kelpa::respaldos()
{
    QTemporaryDir carpeta;
    const QDir bkp(carpeta.path());
    QCOMPARE(Actualizacion::NombreRespaldo(bkp.path(), Hoy), bkp.filePath("bkp26121301.mdb"));
    QVERIFY(escribir(bkp.filePath("bkp26121301.mdb"), "1"));
    QCOMPARE(Actualizacion::NombreRespaldo(bkp.path(), Hoy), bkp.filePath("bkp26121302.mdb"));
    QCOMPARE(
        Actualizacion::NombreRespaldo(bkp.path(), Hoy.addDays(1)), bkp.filePath("bkp26121401.mdb"));

    // Two updates of one day keep both old databases.
    Escenario escenario;
    QVERIFY(escenario.valido());
    escenario.ejecutar();
    const QByteArray migrada = huella(escenario.instalacion("tavon_uxa.mdb"));
    FrmMain otra;
    otra.Form_Activate(); // already current: nothing to do
    QVERIFY(!QFile::exists(escenario.respaldo(2)));
    QCOMPARE(huella(escenario.instalacion("tavon_uxa.mdb")), migrada);
}

// When the day's 99 backup names are taken nothing is replaced.
void tst_kelpa::sinNombreDeRespaldo()
{
    Escenario escenario;
    QVERIFY(escenario.valido());
    QDir().mkpath(escenario.instalacion("bkp"));
    for (int n = 1; n <= 99; ++n)
        QVERIFY(escribir(escenario.respaldo(n), "anterior"));
    const QByteArray antes = huella(escenario.instalacion("tavon_uxa.mdb"));
    escenario.ejecutar();
    QCOMPARE(escenario.dialogos.textos().size(), 1);
    QVERIFY(escenario.dialogos.textos().at(0).startsWith("Ya existen las 99 copias de seguridad"));
    QCOMPARE(huella(escenario.instalacion("tavon_uxa.mdb")), antes);
    QCOMPARE(contenido(escenario.respaldo(99)), QByteArray("anterior"));
    QVERIFY(escenario.iniciados.isEmpty());
    QVERIFY(escenario.aceptarVisible);
}

// A copy that fails half way leaves the installed database where it was, and no debris.
void tst_kelpa::falloAlCopiar()
{
    DosBases bases;
    QVERIFY2(bases.valido(), qPrintable(bases.error));
    const QDir &dir = bases.dir;
    const QString &instalada = bases.instalada;
    const QString &migrada = bases.migrada;
    const QByteArray &antes = bases.antes;
    const auto &comprobada = bases.comprobada;
    QString &error = bases.error;
    const QString respaldo
        = Actualizacion::ReemplazarBase(instalada, *comprobada, dir.filePath("bkp"), Hoy, &error,
            [](const QString &, const QString &destino, QString *motivo) {
                escribir(destino, "base mig");
                *motivo = QStringLiteral("No queda espacio en el disco");
                return false;
            });
    QVERIFY(respaldo.isEmpty());
    QCOMPARE(error, QStringLiteral("No queda espacio en el disco"));
    QCOMPARE(contenido(instalada), antes);
    QCOMPARE(dir.entryList(QDir::Files), QStringList({ "migrada.mdb", "tavon_uxa.mdb" }));

    // The same with a working copy replaces it and keeps the old one.
    const QString hecho
        = Actualizacion::ReemplazarBase(instalada, *comprobada, dir.filePath("bkp"), Hoy, &error);
    QCOMPARE(hecho, dir.filePath("bkp/bkp26121301.mdb"));
    QCOMPARE(contenido(instalada), contenido(migrada));
    QCOMPARE(contenido(hecho), antes);
    QCOMPARE(QFile::permissions(instalada) & 0x0077, QFileDevice::Permissions());
}

void tst_kelpa::versionesDeArchivo_data()
{
    QTest::addColumn<QString>("nueva");
    QTest::addColumn<QString>("instalada");
    QTest::addColumn<bool>("masNueva");
    QTest::newRow("3.0.0.10 sobre 3.0.0.9") << "3.0.0.10"
                                            << "3.0.0.9" << true;
    QTest::newRow("3.0.0.9 sobre 3.0.0.10") << "3.0.0.9"
                                            << "3.0.0.10" << false;
    QTest::newRow("iguales") << "3.0.0.1"
                             << "3.0.0.1" << false;
    QTest::newRow("3.1.0.0 sobre 3.0.0.1") << "3.1.0.0"
                                           << "3.0.0.1" << true;
    QTest::newRow("2.9.0.0 sobre 3.0.0.1") << "2.9.0.0"
                                           << "3.0.0.1" << false;
    QTest::newRow("partes de más de 16 bits") << "3.0.0.40000"
                                              << "3.0.0.32767" << true;
}

void tst_kelpa::versionesDeArchivo()
{
    QFETCH(QString, nueva);
    QFETCH(QString, instalada);
    QTemporaryDir carpeta;
    const QString a = QDir(carpeta.path()).filePath("nuevo");
    const QString b = QDir(carpeta.path()).filePath("instalado");
    QVERIFY(escribir(a, programa(nueva)));
    QVERIFY(escribir(b, programa(instalada)));
    const auto versionNueva = Actualizacion::VersionArchivo(a);
    const auto versionInstalada = Actualizacion::VersionArchivo(b);
    QVERIFY(versionNueva && versionInstalada);
    QTEST(Actualizacion::EsMasNueva(*versionNueva, *versionInstalada), "masNueva");
}

// The build writes the program's version where kelpa reads it.
void tst_kelpa::versionDelProgramaConstruido()
{
    const auto version = Actualizacion::VersionArchivo(QStringLiteral(TAVON_UXA_EXE));
    QVERIFY(version);
    QCOMPARE(*version, QList<qint64>({ 3, 0, 0, 1 }));
    QVERIFY(!Actualizacion::VersionArchivo(QStringLiteral(TAVON_PLANTILLA_BD_KELPA)));
}

void tst_kelpa::reemplazoDelPrograma_data()
{
    QTest::addColumn<QString>("nueva");
    QTest::addColumn<QString>("instalada");
    QTest::addColumn<bool>("reemplaza");
    QTest::newRow("más nueva") << "3.0.0.10"
                               << "3.0.0.9" << true;
    QTest::newRow("igual") << "3.0.0.1"
                           << "3.0.0.1" << false;
    QTest::newRow("más vieja") << "2.9.0.0"
                               << "3.0.0.1" << false;
    QTest::newRow("la del paquete sin versión") << ""
                                                << "3.0.0.1" << false;
    QTest::newRow("la instalada sin versión") << "3.0.0.1"
                                              << "" << true;
}

void tst_kelpa::reemplazoDelPrograma()
{
    QFETCH(QString, nueva);
    QFETCH(QString, instalada);
    QFETCH(bool, reemplaza);
    Escenario escenario;
    QVERIFY(escenario.valido());
    QVERIFY(escribir(escenario.paquete("TAVON_UXA"), programa(nueva, "nuevo")));
    QVERIFY(escribir(escenario.instalacion("TAVON_UXA"), programa(instalada, "viejo")));
    const QByteArray vieja = contenido(escenario.instalacion("TAVON_UXA"));
    escenario.ejecutar();
    QVERIFY2(
        escenario.dialogos.textos().isEmpty(), qPrintable(escenario.dialogos.textos().join('\n')));
    QCOMPARE(contenido(escenario.instalacion("TAVON_UXA")),
        reemplaza ? contenido(escenario.paquete("TAVON_UXA")) : vieja);
    QCOMPARE(
        contenido(escenario.instalacion("rar")), QByteArray(reemplaza ? "rar nuevo" : "rar viejo"));
    if (reemplaza)
        QVERIFY(QFileInfo(escenario.instalacion("TAVON_UXA")).isExecutable());
    QVERIFY(!QFile::exists(escenario.instalacion("TAVON_UXA.kelpa-nuevo")));
    QCOMPARE(escenario.iniciados, QStringList { escenario.instalacion("TAVON_UXA") });
}

// A package with neither program nor archiver still updates the data and starts the
// installed program.
void tst_kelpa::paqueteSinPrograma()
{
    Escenario escenario;
    QVERIFY(escenario.valido());
    QVERIFY(QFile::remove(escenario.paquete("TAVON_UXA")));
    QVERIFY(QFile::remove(escenario.paquete("rar")));
    const QByteArray programaViejo = contenido(escenario.instalacion("TAVON_UXA"));
    escenario.ejecutar();
    QVERIFY2(
        escenario.dialogos.textos().isEmpty(), qPrintable(escenario.dialogos.textos().join('\n')));
    QCOMPARE(escenario.versionInstalada(), QStringLiteral("3.0.1"));
    QCOMPARE(contenido(escenario.instalacion("TAVON_UXA")), programaViejo);
    QCOMPARE(contenido(escenario.instalacion("rar")), QByteArray("rar viejo"));
    QCOMPARE(escenario.iniciados, QStringList { escenario.instalacion("TAVON_UXA") });
}

// Each run stages the package in a new folder of its own, closed to other users: files an
// earlier update left, or another run's staging, never reach it, and it goes when the run ends.
void tst_kelpa::carpetaTemporalVaciada()
{
    Escenario escenario;
    QVERIFY(escenario.valido());
    const QDir temporal(escenario.temporal());
    QVERIFY(temporal.mkpath("subcarpeta"));
    QVERIFY(escribir(temporal.filePath("tavon_uxa.mdb"), "de otra actualización"));

    QString error;
    const QString primera = Actualizacion::PrepararCarpetaTemporal(&error);
    const QString segunda = Actualizacion::PrepararCarpetaTemporal(&error);
    QVERIFY2(!primera.isEmpty() && !segunda.isEmpty(), qPrintable(error));
    QVERIFY(primera != segunda);
    QCOMPARE(QFileInfo(primera).absolutePath(), escenario.tmp());
    for (const QString &carpeta : { primera, segunda }) {
        QVERIFY(entradas(carpeta).isEmpty());
        QCOMPARE(QFile::permissions(carpeta) & 0x0077, QFileDevice::Permissions());
    }
    Actualizacion::BorrarCarpetaTemporal(primera);
    Actualizacion::BorrarCarpetaTemporal(segunda);

    // A killed run's staging folder goes; one of a run still going stays.
    QProcess terminado;
    terminado.start(QStringLiteral("true"));
    QVERIFY(terminado.waitForStarted());
    const qint64 muerto = terminado.processId();
    QVERIFY(terminado.waitForFinished());
    const QString abandonada = QStringLiteral("tavon_uxa-%1-abcdef").arg(muerto);
    const QString enCurso = QStringLiteral("tavon_uxa-%1-ghijkl").arg(::getppid());
    for (const QString &carpeta : { abandonada, enCurso }) {
        QVERIFY(QDir(escenario.tmp()).mkpath(carpeta));
        QVERIFY(escribir(QDir(escenario.tmp()).filePath(carpeta + "/tavon_uxa.mdb"), "49 MB"));
    }

    escenario.ejecutar();
    QVERIFY2(
        escenario.dialogos.textos().isEmpty(), qPrintable(escenario.dialogos.textos().join('\n')));
    QCOMPARE(escenario.versionInstalada(), QStringLiteral("3.0.1"));
    // The old shared folder is neither used nor touched; the run's own is gone.
    QCOMPARE(contenido(temporal.filePath("tavon_uxa.mdb")), QByteArray("de otra actualización"));
    QCOMPARE(entradas(escenario.tmp()), QStringList({ "tavon_uxa", enCurso }));
}

void tst_kelpa::carpetaTemporalAjena_data()
{
    QTest::addColumn<bool>("enlace");
    QTest::newRow("un enlace") << true;
    QTest::newRow("un archivo") << false;
}

// A link or a file where the old shared staging folder was is no obstacle and no target:
// nothing is copied through it.
void tst_kelpa::carpetaTemporalAjena()
{
    QFETCH(bool, enlace);
    Escenario escenario;
    QVERIFY(escenario.valido());
    QTemporaryDir otra;
    if (enlace)
        QVERIFY(QFile::link(otra.path(), escenario.temporal()));
    else
        QVERIFY(escribir(escenario.temporal(), "archivo"));
    escenario.ejecutar();
    QVERIFY2(
        escenario.dialogos.textos().isEmpty(), qPrintable(escenario.dialogos.textos().join('\n')));
    QVERIFY(QDir(otra.path()).isEmpty());
    QCOMPARE(escenario.versionInstalada(), QStringLiteral("3.0.1"));
    QCOMPARE(escenario.iniciados.size(), 1);
}

void tst_kelpa::copiaCorta_data()
{
    QTest::addColumn<QString>("copia");
    QTest::newRow("un archivo") << "archivo";
    QTest::newRow("el programa") << "programa";
    QTest::newRow("la base de datos") << "base";
}

// On a nearly full disk a copy stops short: it is never taken as complete, and whatever it
// was to replace stays as it was.
void tst_kelpa::copiaCorta()
{
    QFETCH(QString, copia);
    QTemporaryDir carpeta;
    const QDir dir(carpeta.path());
    const QString origen = dir.filePath("origen");
    const QString destino = dir.filePath(copia == "base" ? "tavon_uxa.mdb" : "TAVON_UXA");
    // Room for a little more than a megabyte: the first write block fits, the second is cut.
    const qint64 espacio = 1000 * 1000 + 4321;
    std::optional<Actualizacion::BaseComprobada> comprobada;
    QString error;
    if (copia == "base") {
        QVERIFY(crearBase(origen, 3 * 1000 * 1000));
        QVERIFY(crearBase(destino, 1000));
        comprobada = Actualizacion::ComprobarBase(origen, &error);
        QVERIFY2(comprobada, qPrintable(error));
    } else {
        QVERIFY(escribir(origen, programa("3.0.0.2", QByteArray(3 * 1000 * 1000, 'n'))));
        if (copia == "programa")
            QVERIFY(escribir(destino, programa("3.0.0.1", "viejo")));
    }
    const QByteArray antes = contenido(destino);
    const QStringList archivos = entradas(dir.path());

    bool hecho = true;
    {
        EspacioLimitado limite(espacio);
        QVERIFY(limite.puesto);
        if (copia == "archivo")
            hecho = Actualizacion::CopiarArchivo(origen, destino, &error);
        else if (copia == "programa")
            hecho = Actualizacion::ReemplazarPrograma(origen, destino, &error);
        else
            hecho = !Actualizacion::ReemplazarBase(
                destino, *comprobada, dir.filePath("bkp"), Hoy, &error)
                         .isEmpty();
    }
    QVERIFY(!hecho);
    QVERIFY2(error.contains(SinEspacio), qPrintable(error));
    QCOMPARE(contenido(destino), antes);
    // No piece of the copy is left behind; the backup folder may stay, empty.
    QStringList despues = entradas(dir.path());
    despues.removeAll("bkp");
    QCOMPARE(despues, archivos);
    QVERIFY(entradas(dir.filePath("bkp")).isEmpty());
}

// The file errors kelpa meets are told in the program's own Spanish words, never the system's
// English ones.
void tst_kelpa::erroresDeArchivo_data()
{
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("mensaje"); // %1: the folder of the case
    QTest::newRow("copia de un archivo que no existe")
        << "origen"
        << "No se puede leer %1/no-existe: el archivo no existe.";
    QTest::newRow("copia sobre una carpeta")
        << "destino"
        << "No se puede escribir %1/carpeta: ya existe un archivo o carpeta con ese nombre.";
    QTest::newRow("instalación que es un archivo")
        << "instalacion"
        << "No se puede abrir la carpeta de instalación %1/archivo: la ruta tiene un archivo "
           "donde debería haber una carpeta.";
    QTest::newRow("copia de un archivo dentro de un archivo")
        << "bajo un archivo"
        << "No se puede leer %1/archivo/no-existe: la ruta tiene un archivo donde debería "
           "haber una carpeta.";
    QTest::newRow("copia preparada que otro programa borró")
        << "desaparecida"
        << "No se puede reemplazar %1/archivo: el archivo fue borrado o movido mientras se "
           "escribía.";
    QTest::newRow("instalación en una carpeta que no existe")
        << "sin carpeta"
        << "No se puede abrir la carpeta de instalación %1/no-existe/instalacion: la carpeta no "
           "existe.";
}

void tst_kelpa::erroresDeArchivo()
{
    QFETCH(QString, caso);
    QFETCH(QString, mensaje);
    QTemporaryDir carpeta;
    const QDir dir(carpeta.path());
    QVERIFY(escribir(dir.filePath("archivo"), "datos"));
    QVERIFY(dir.mkdir("carpeta"));
    QString error;
    if (caso == "origen") {
        QVERIFY(!Actualizacion::CopiarArchivo(
            dir.filePath("no-existe"), dir.filePath("copia"), &error));
    } else if (caso == "destino") {
        QVERIFY(!Actualizacion::CopiarArchivo(
            dir.filePath("archivo"), dir.filePath("carpeta"), &error));
    } else if (caso == "bajo un archivo") {
        QVERIFY(!Actualizacion::CopiarArchivo(
            dir.filePath("archivo/no-existe"), dir.filePath("copia"), &error));
    } else if (caso == "desaparecida") {
        const QString preparado = Actualizacion::PrepararPrograma(
            dir.filePath("archivo"), dir.filePath("archivo"), &error);
        QVERIFY2(!preparado.isEmpty(), qPrintable(error));
        QVERIFY(QFile::remove(preparado));
        QVERIFY(!Actualizacion::Instalar(preparado, dir.filePath("archivo"), &error));
        QCOMPARE(contenido(dir.filePath("archivo")), QByteArray("datos"));
    } else {
        Actualizacion::BloqueoInstalacion bloqueo;
        QVERIFY(!bloqueo.Tomar(
            dir.filePath(caso == "sin carpeta" ? "no-existe/instalacion" : "archivo"), &error));
    }
    QCOMPARE(error, mensaje.arg(carpeta.path()));
}

void tst_kelpa::causasDeArchivo_data()
{
    QTest::addColumn<int>("numero");
    QTest::addColumn<bool>("leer"); // else writing
    QTest::addColumn<QString>("archivo"); // in a folder that holds only "archivo"
    QTest::addColumn<QString>("mensaje"); // %1: that folder
    // A position before the start of a file, which damaged data may ask for; writing, the
    // same number is mostly a name the disk does not take.
    QTest::newRow("lectura en una posición negativa")
        << EINVAL << true << "archivo"
        << "No se pudo leer el archivo %1/archivo: se pidió leer en una posición que no existe "
           "en el archivo.";
    QTest::newRow("escritura que el disco no admite")
        << EINVAL << false << "archivo"
        << "No se pudo escribir el archivo %1/archivo: el disco no admite ese nombre o esa "
           "operación.";
    QTest::newRow("lectura de un archivo que no existe")
        << ENOENT << true << "no-existe"
        << "No se pudo leer el archivo %1/no-existe: el archivo no existe.";
    QTest::newRow("escritura de un archivo borrado mientras se escribía")
        << ENOENT << false << "no-existe"
        << "No se pudo escribir el archivo %1/no-existe: el archivo fue borrado o movido mientras "
           "se escribía.";
    QTest::newRow("escritura en una carpeta que no existe")
        << ENOENT << false << "no-existe/archivo"
        << "No se pudo escribir el archivo %1/no-existe/archivo: la carpeta no existe.";
    QTest::newRow("lectura sin permiso")
        << EACCES << true << "archivo"
        << "No se pudo leer el archivo %1/archivo: no tiene permiso para leerlo.";
    QTest::newRow("escritura sin permiso")
        << EACCES << false << "archivo"
        << "No se pudo escribir el archivo %1/archivo: no tiene permiso para escribir en esa "
           "carpeta.";
    QTest::newRow("un número sin palabras propias")
        << ENOTTY << true << "archivo"
        << "No se pudo leer el archivo %1/archivo: error del sistema número 25.";
}

// The same number of the system means one thing when a file is read and another when it is
// written, and a missing file, written, depends on whether its folder is there: the words
// kelpa, the program and its archiver share tell each case apart.
void tst_kelpa::causasDeArchivo()
{
    QFETCH(int, numero);
    QFETCH(bool, leer);
    QFETCH(QString, archivo);
    QFETCH(QString, mensaje);
    QTemporaryDir carpeta;
    const QDir dir(carpeta.path());
    QVERIFY(escribir(dir.filePath("archivo"), "datos"));
    const QString ruta = dir.filePath(archivo);
    QCOMPARE(leer ? ErroresArchivo::NoSePudoLeer(numero, ruta)
                  : ErroresArchivo::NoSePudoEscribir(numero, ruta),
        mensaje.arg(carpeta.path()));
}

// The installation folder refuses the new program (the other user may not write there): the
// update stops after the migration and before anything is replaced, and says why.
void tst_kelpa::programaSinPreparar()
{
    const OtroUsuario otro = otroUsuario();
    if (!otro.porQueNo.isEmpty())
        QSKIP(qPrintable(otro.porQueNo));
    Escenario escenario;
    QVERIFY(escenario.valido());
    const QList<Ajeno> ajenos { { escenario.instalacion(QString()), 0755, W_OK } };
    QVERIFY(escenario.cederA(otro, ajenos));
    const auto antes = retrato(escenario.instalacion(QString()));

    const Corrida corrida = escenario.ejecutarComo(otro, ajenos);
    if (corrida.codigo == SinOtroUsuario)
        QSKIP("No se pudo ejecutar la actualización como el usuario nobody.");
    QCOMPARE(corrida.codigo, 0);
    QCOMPARE(corrida.textos,
        QStringList { QStringLiteral("No se pudo preparar el reemplazo del programa: No se puede "
                                     "escribir %1: no tiene permiso para escribir en esa "
                                     "carpeta.\nLa instalación no se modificó.")
                          .arg(escenario.instalacion("rar.kelpa-nuevo")) });
    QVERIFY2(corrida.avance.contains("Padron Agentes de Retención: se importó 1 registro"),
        qPrintable(corrida.avance));
    QCOMPARE(retrato(escenario.instalacion(QString())), antes);
    QVERIFY(!corrida.avance.contains("con exito"));
    QVERIFY(corrida.iniciados.isEmpty());
    QVERIFY(corrida.aceptarVisible);
    QCOMPARE(entradas(escenario.tmp()), QStringList());
}

void tst_kelpa::paqueteIlegible_data()
{
    QTest::addColumn<Ilegible>("caso");
    QTest::addColumn<QString>("archivo"); // in the package folder; "" = the folder itself
    // %1: the file, %2: the folder of the scene; "…" stands for the run's own staging folder.
    QTest::addColumn<QString>("mensaje");
    const QString sinPermiso = QStringLiteral("No se puede leer %1: no tiene permiso para leerlo.");
    const QString tuberia
        = QStringLiteral("No se puede leer %1: no es un archivo común (es una tubería).");
    QTest::newRow("el programa, de otro usuario")
        << Ilegible::DeOtroUsuario << "TAVON_UXA" << sinPermiso;
    QTest::newRow("el archivador, de otro usuario")
        << Ilegible::DeOtroUsuario << "rar" << sinPermiso;
    QTest::newRow("la base de datos nueva, de otro usuario")
        << Ilegible::DeOtroUsuario << "tavon_uxa.mdb" << sinPermiso;
    QTest::newRow("la carpeta del paquete, de otro usuario")
        << Ilegible::DeOtroUsuario << ""
        << "No se puede leer el contenido de la carpeta del paquete de actualización %1: no "
           "tiene permiso para leerlo.";
    QTest::newRow("sin lugar para copiar el programa")
        << Ilegible::SinLugar << "TAVON_UXA"
        << "No se puede copiar %1 en …/TAVON_UXA: el disco está lleno. Libere espacio e intente "
           "nuevamente.";
    QTest::newRow("el programa, un enlace a una tubería que nadie escribe")
        << Ilegible::EnlaceATuberia << "TAVON_UXA" << tuberia;
    QTest::newRow("el archivador, una tubería que nadie escribe")
        << Ilegible::Tuberia << "rar" << tuberia;
    QTest::newRow("la base de datos nueva, un enlace a /dev/zero")
        << Ilegible::EnlaceADispositivo << "tavon_uxa.mdb"
        << "No se puede leer %1: no es un archivo común (es un dispositivo).";
    QTest::newRow("el programa, un enlace a una carpeta")
        << Ilegible::EnlaceACarpeta << "TAVON_UXA"
        << "No se puede leer %1: no es un archivo común (es una carpeta).";
    QTest::newRow("el archivador, un enlace a nada")
        << Ilegible::EnlaceRoto << "rar"
        << "No se puede leer %1: es un enlace a %2/no-existe, que no existe.";
}

// A file of the package that cannot be read, or copied whole into the run's own folder, or
// that is no regular file at all, stops the update before anything of the installation
// changes, and says which file and why: nothing is migrated, replaced or started, and the
// update never says it succeeded. A pipe or a device in a file's place does not hold the run,
// nor fill the disk.
void tst_kelpa::paqueteIlegible()
{
    QFETCH(Ilegible, caso);
    QFETCH(QString, archivo);
    QFETCH(QString, mensaje);
    const OtroUsuario otro = otroUsuario();
    if (caso == Ilegible::DeOtroUsuario && !otro.porQueNo.isEmpty())
        QSKIP(qPrintable(otro.porQueNo));
    Escenario escenario;
    QVERIFY(escenario.valido());
    // What a finished earlier update and the program's own setup leave in the installation.
    QVERIFY(QDir().mkpath(escenario.instalacion("bkp")));
    QVERIFY(escribir(escenario.respaldo(1), "copia de seguridad anterior"));
    QVERIFY(escribir(escenario.instalacion("tavon_uxa.cfg"),
        QFile::encodeName(escenario.instalacion("tavon_uxa.mdb")) + "\r\n"));
    const QString ruta = QDir::cleanPath(escenario.paquete(archivo));
    const QDir raiz(escenario.raiz());
    // The pipe a run may wait on, if there is one.
    QString tuberia;
    // Where the entry leads, for the cases that put a link in the file's place.
    QString destino;
    switch (caso) {
    case Ilegible::DeOtroUsuario:
        break;
    case Ilegible::SinLugar:
        QVERIFY(escribir(ruta, programa("3.0.0.2", QByteArray(2 * 1000 * 1000, 'n'))));
        break;
    case Ilegible::Tuberia:
        tuberia = ruta;
        break;
    case Ilegible::EnlaceATuberia:
        tuberia = destino = raiz.filePath("tubería");
        break;
    case Ilegible::EnlaceADispositivo:
        destino = QStringLiteral("/dev/zero");
        break;
    case Ilegible::EnlaceACarpeta:
        destino = raiz.filePath("carpeta");
        QVERIFY(raiz.mkdir("carpeta"));
        break;
    case Ilegible::EnlaceRoto:
        destino = raiz.filePath("no-existe");
        break;
    }
    if (!tuberia.isEmpty() || !destino.isEmpty())
        QVERIFY(QFile::remove(ruta));
    if (!tuberia.isEmpty())
        QCOMPARE(::mkfifo(QFile::encodeName(tuberia).constData(), 0600), 0);
    if (!destino.isEmpty())
        QVERIFY(QFile::link(destino, ruta));

    Corrida corrida;
    QMap<QString, QString> antes;
    if (caso == Ilegible::DeOtroUsuario) {
        const QList<Ajeno> ajenos { { ruta, mode_t(archivo.isEmpty() ? 0700 : 0600), R_OK } };
        QVERIFY(escenario.cederA(otro, ajenos));
        antes = retrato(escenario.instalacion(QString()));
        corrida = escenario.ejecutarComo(otro, ajenos);
        if (corrida.codigo == SinOtroUsuario)
            QSKIP("No se pudo ejecutar la actualización como el usuario nobody.");
    } else {
        antes = retrato(escenario.instalacion(QString()));
        // A run that waits on the pipe is let go after a while, and one that copies a device
        // meets a disk that fills: either fails the test instead of hanging it or filling the
        // test's disk.
        const std::chrono::milliseconds espera(10 * 1000);
        std::optional<VigiaTuberia> vigia;
        if (!tuberia.isEmpty())
            vigia.emplace(tuberia, espera);
        QElapsedTimer reloj;
        reloj.start();
        corrida.avance = escenario.ejecutarConEspacio(
            caso == Ilegible::SinLugar ? 1000 * 1000 : 64 * 1000 * 1000);
        const qint64 duracion = reloj.elapsed();
        const bool liberada = vigia && vigia->intervino();
        vigia.reset();
        QVERIFY2(!liberada && duracion < espera.count(),
            qPrintable(QStringLiteral("La actualización tardó %1 ms%2.")
                           .arg(duracion)
                           .arg(liberada ? " y esperó a quien escribiera en la tubería" : "")));
        corrida.codigo = 0;
        corrida.textos = escenario.dialogos.textos();
        corrida.aceptarVisible = escenario.aceptarVisible;
        corrida.iniciados = escenario.iniciados;
    }
    QCOMPARE(corrida.codigo, 0);
    QCOMPARE(corrida.textos.size(), 1);
    const QString esperado
        = mensaje.contains("%2") ? mensaje.arg(ruta, escenario.raiz()) : mensaje.arg(ruta);
    QStringList partes = (esperado + "\nLa instalación no se modificó.").split(u'…');
    for (QString &parte : partes)
        parte = QRegularExpression::escape(parte);
    QVERIFY2(QRegularExpression(QRegularExpression::anchoredPattern(partes.join("[^\n]+")))
                 .match(corrida.textos.at(0))
                 .hasMatch(),
        qPrintable(corrida.textos.at(0)));
    QCOMPARE(retrato(escenario.instalacion(QString())), antes);
    QVERIFY2(!corrida.avance.contains("se import"), qPrintable(corrida.avance));
    QVERIFY(!corrida.avance.contains("con exito"));
    QVERIFY(corrida.iniciados.isEmpty());
    QVERIFY(corrida.aceptarVisible);
    QCOMPARE(entradas(escenario.tmp()), QStringList());
}

// The package's files may be links, absolute or relative, to regular files: they are staged
// and installed as the files they lead to. A subfolder of the package is none of its files
// and is left out.
void tst_kelpa::paqueteConEnlaces()
{
    Escenario escenario;
    QVERIFY(escenario.valido());
    const QDir raiz(escenario.raiz());
    const QString programaNuevo = raiz.filePath("TAVON_UXA de la versión nueva");
    QVERIFY(QFile::rename(escenario.paquete("TAVON_UXA"), programaNuevo));
    QVERIFY(QFile::link(programaNuevo, escenario.paquete("TAVON_UXA")));
    QVERIFY(QFile::rename(escenario.paquete("rar"), escenario.paquete("rar-5")));
    QCOMPARE(::symlink("rar-5", QFile::encodeName(escenario.paquete("rar")).constData()), 0);
    QVERIFY(QDir().mkpath(escenario.paquete("documentos")));
    QVERIFY(escribir(escenario.paquete("documentos/manual.txt"), "manual"));
    const QByteArray nuevo = contenido(programaNuevo);

    escenario.ejecutar();
    QVERIFY2(
        escenario.dialogos.textos().isEmpty(), qPrintable(escenario.dialogos.textos().join('\n')));
    QCOMPARE(escenario.versionInstalada(), QStringLiteral("3.0.1"));
    QCOMPARE(contenido(escenario.instalacion("TAVON_UXA")), nuevo);
    QCOMPARE(contenido(escenario.instalacion("rar")), QByteArray("rar nuevo"));
    for (const QString &nombre : { "TAVON_UXA", "rar" })
        QVERIFY2(!QFileInfo(escenario.instalacion(nombre)).isSymLink(), qPrintable(nombre));
    QVERIFY(!QFileInfo::exists(escenario.instalacion("documentos")));
    QCOMPARE(escenario.iniciados, QStringList { escenario.instalacion("TAVON_UXA") });
    QCOMPARE(entradas(escenario.tmp()), QStringList());
}

// The disk fills while the data is migrated: the engine's failure reaches the user in the
// program's Spanish, with its number, and nothing of the installation changes.
void tst_kelpa::discoLlenoEnLaMigracion()
{
    Escenario escenario;
    QVERIFY(escenario.valido());
    {
        QSqlDatabase bd = QSqlDatabase::addDatabase("QSQLITE", "tst_agentes");
        bd.setDatabaseName(escenario.instalacion("tavon_uxa.mdb"));
        QVERIFY(bd.open());
        QVERIFY(QSqlQuery(bd).exec(
            "insert into SEL_TB_UXA_PADRON (SUXA_NRO, SUXA_TITULAR_NOMBRE, SUXA_DOMICILIO, "
            "GLOC_ID) with recursive n(i) as (select 1000 union all select i + 1 from n where "
            "i < 6000) select i, printf('AGENTE %040d', i), printf('CALLE %080d', i), 7 from n"));
    }
    QSqlDatabase::removeDatabase("tst_agentes");
    const QByteArray antes = huella(escenario.instalacion("tavon_uxa.mdb"));
    const QStringList archivos = escenario.archivosInstalacion();

    const QString avance = escenario.ejecutarConEspacio(
        QFileInfo(InstalacionPrueba::plantilla()).size() + 64 * 1024);
    const QStringList textos = escenario.dialogos.textos();
    QCOMPARE(textos.size(), 1);
    QVERIFY2(textos.at(0).startsWith("No se pudo actualizar: ")
            && textos.at(0).contains(QRegularExpression(
                "Error [0-9]+: No se pudo leer o escribir el archivo de la base de datos en el "
                "disco\\."))
            && !textos.at(0).contains("disk I/O error"),
        qPrintable(textos.at(0)));
    QVERIFY(textos.at(0).endsWith("\nLa instalación no se modificó."));
    QCOMPARE(huella(escenario.instalacion("tavon_uxa.mdb")), antes);
    QCOMPARE(escenario.archivosInstalacion(), archivos);
    QVERIFY(escenario.iniciados.isEmpty());
    QVERIFY(!avance.contains("con exito"));
}

// What replaces the installed database is the very file the run migrated and checked: a
// copy with other bytes (another run's staging, the package's empty template) is refused.
void tst_kelpa::otraBaseEnLaCopia()
{
    DosBases bases;
    QVERIFY2(bases.valido(), qPrintable(bases.error));
    const QDir &dir = bases.dir;
    const QString &instalada = bases.instalada;
    const QString &migrada = bases.migrada;
    const QByteArray &antes = bases.antes;
    const auto &comprobada = bases.comprobada;
    QString &error = bases.error;
    const QString respaldo = Actualizacion::ReemplazarBase(instalada, *comprobada,
        dir.filePath("bkp"), Hoy, &error,
        [](const QString &, const QString &destino, QString *motivo) {
            return Actualizacion::CopiarArchivo(InstalacionPrueba::plantilla(), destino, motivo);
        });
    QVERIFY(respaldo.isEmpty());
    QCOMPARE(error,
        QStringLiteral("La copia %1.kelpa-nueva no es la base de datos que se actualizó y "
                       "comprobó.")
            .arg(instalada));
    QCOMPARE(contenido(instalada), antes);
    QCOMPARE(dir.entryList(QDir::Files), QStringList({ "migrada.mdb", "tavon_uxa.mdb" }));

    // A staged database that does not pass the engine's check never goes further.
    QVERIFY(escribir(migrada, QByteArray(8192, 'x')));
    QVERIFY(!Actualizacion::ComprobarBase(migrada, &error));
    QCOMPARE(error,
        QStringLiteral("No se puede abrir la base de datos %1: el archivo no es una base de datos, "
                       "o está dañado. Recupere una copia de seguridad. (Error 26)")
            .arg(migrada));
}

// While one kelpa updates an installation, a second one is refused and changes nothing:
// not the installation, not the first one's staging.
void tst_kelpa::dosActualizaciones()
{
    const QString flock = QStandardPaths::findExecutable(QStringLiteral("flock"));
    if (flock.isEmpty())
        QSKIP("No está el programa flock para tomar la instalación desde otro proceso.");
    Escenario escenario;
    QVERIFY(escenario.valido());
    const QByteArray antes = huella(escenario.instalacion("tavon_uxa.mdb"));
    const QStringList archivos = escenario.archivosInstalacion();

    // The first run, in another process, holds the installation.
    QProcess primera;
    primera.start(flock, { escenario.instalacion(QString()), QStringLiteral("cat") });
    QVERIFY(primera.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            Actualizacion::BloqueoInstalacion prueba;
            QString error;
            return !prueba.Tomar(escenario.instalacion(QString()), &error);
        }(),
        10000);
    escenario.ejecutar();
    primera.closeWriteChannel();
    QVERIFY(primera.waitForFinished());

    QCOMPARE(escenario.dialogos.textos(),
        QStringList { QStringLiteral("Ya se está actualizando la instalación %1 (otra ventana de "
                                     "actualización está abierta). Espere a que termine: esta "
                                     "actualización no modificó nada.")
                          .arg(escenario.instalacion(QString())) });
    QCOMPARE(huella(escenario.instalacion("tavon_uxa.mdb")), antes);
    QCOMPARE(escenario.archivosInstalacion(), archivos);
    QVERIFY(escenario.iniciados.isEmpty());
    QCOMPARE(entradas(escenario.tmp()), QStringList());

    // Once the first run has ended the installation is free again.
    escenario.dialogos.limpiar();
    escenario.ejecutar();
    QVERIFY2(
        escenario.dialogos.textos().isEmpty(), qPrintable(escenario.dialogos.textos().join('\n')));
    QCOMPARE(escenario.versionInstalada(), QStringLiteral("3.0.1"));
}

void tst_kelpa::actualizacionInterrumpida_data()
{
    QTest::addColumn<QString>("programaInstalado"); // its version
    QTest::addColumn<QByteArray>("rarInstalado");
    QTest::addColumn<bool>("completa"); // the program and archiver are replaced

    QTest::newRow("muerta tras la base de datos") << "3.0.0.1" << QByteArray("rar viejo") << true;
    QTest::newRow("muerta tras el archivador") << "3.0.0.1" << QByteArray("rar nuevo") << true;
    QTest::newRow("muerta tras el programa: nada que completar")
        << "3.0.0.2" << QByteArray("rar nuevo") << false;
}

// A run killed after the database was replaced is finished by the next one, which replaces
// the older program and archiver and removes what the killed run left in the installation.
void tst_kelpa::actualizacionInterrumpida()
{
    QFETCH(QString, programaInstalado);
    QFETCH(QByteArray, rarInstalado);
    QFETCH(bool, completa);
    Escenario escenario(Esquema::Actual, QVariant(QStringLiteral("3.0.1")));
    QVERIFY(escenario.valido());
    QVERIFY(escribir(escenario.instalacion("TAVON_UXA"),
        programa(programaInstalado, programaInstalado == "3.0.0.2" ? "nuevo" : "viejo")));
    QVERIFY(escribir(escenario.instalacion("rar"), rarInstalado));
    // The killed run's copies, one of them cut short.
    QVERIFY(escribir(escenario.instalacion("TAVON_UXA.kelpa-nuevo"), "#!/bin/sh\nexit 0\npro"));
    QVERIFY(escribir(escenario.instalacion("tavon_uxa.mdb.kelpa-nueva"), "SQLite format 3"));
    QVERIFY(escribir(escenario.instalacion("rar.kelpa-nuevo"), "rar nu"));
    const QByteArray base = huella(escenario.instalacion("tavon_uxa.mdb"));

    const QString avance = escenario.ejecutar();
    QCOMPARE(escenario.archivosInstalacion(), QStringList({ "TAVON_UXA", "rar", "tavon_uxa.mdb" }));
    QCOMPARE(huella(escenario.instalacion("tavon_uxa.mdb")), base);
    QCOMPARE(contenido(escenario.instalacion("rar")), QByteArray("rar nuevo"));
    QCOMPARE(
        contenido(escenario.instalacion("TAVON_UXA")), contenido(escenario.paquete("TAVON_UXA")));
    if (!completa) {
        QCOMPARE(escenario.dialogos.textos(),
            QStringList { "El aplicativo ya esta actualizado a la version 3.0.1" });
        QVERIFY(escenario.iniciados.isEmpty());
        return;
    }
    QVERIFY2(
        escenario.dialogos.textos().isEmpty(), qPrintable(escenario.dialogos.textos().join('\n')));
    QVERIFY(QFileInfo(escenario.instalacion("TAVON_UXA")).isExecutable());
    QVERIFY2(avance.contains("Se borraron los archivos que dejó una actualización interrumpida: "
                             "tavon_uxa.mdb.kelpa-nueva, TAVON_UXA.kelpa-nuevo, rar.kelpa-nuevo"),
        qPrintable(avance));
    QVERIFY(avance.endsWith("\nSe reemplazó el programa por la versión 3.0.0.2\n\n"
                            "La actualizacion se realizo con exito"));
    QCOMPARE(escenario.iniciados, QStringList { escenario.instalacion("TAVON_UXA") });
}

void tst_kelpa::mensajesDelMotor_data()
{
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("mensaje"); // %1: the installed database's path
    QTest::addColumn<QString>("motor"); // the engine's own text, never shown

    QTest::newRow("archivo vacío")
        << "vacio"
        << "El archivo %1 no es una base de datos de TAVON_UXA: no se actualizó nada."
        << "Parameter count mismatch";
    QTest::newRow("archivo dañado")
        << "danado"
        << "No se puede abrir la base de datos %1. Error 11: El archivo de la base de datos está "
           "dañado. Recupere una copia de seguridad."
        << "malformed";
    QTest::newRow("guardado interrumpido")
        << "diario"
        << "La base de datos %1 tiene un guardado interrumpido: TAVON_UXA se cerró mientras "
           "guardaba cambios. Abra TAVON_UXA una vez para que recupere el guardado "
           "interrumpido, ciérrelo y vuelva a ejecutar la actualización: no se actualizó nada. "
           "(Error 776)"
        << "readonly";
}

// The engine's failures on the installed database reach the user in Spanish, and nothing is
// changed.
void tst_kelpa::mensajesDelMotor()
{
    QFETCH(QString, caso);
    QFETCH(QString, mensaje);
    QFETCH(QString, motor);
    Escenario escenario;
    QVERIFY(escenario.valido());
    const QString ruta = escenario.instalacion("tavon_uxa.mdb");
    if (caso == "vacio") {
        QVERIFY(escribir(ruta, QByteArray()));
    } else if (caso == "danado") {
        // The schema's page overwritten, as a failing disk leaves it.
        QFile archivo(ruta);
        QVERIFY(archivo.open(QIODevice::ReadWrite));
        QVERIFY(archivo.seek(100));
        QVERIFY(archivo.write(QByteArray(3000, '\x5a')) == 3000);
    } else {
        // A program stopped in the middle of a save: the database and its journal as it left
        // them, with part of the save already written into the database.
        const QString copia = escenario.instalacion("en_curso.mdb");
        QVERIFY(QFile::copy(ruta, copia));
        {
            QSqlDatabase bd = QSqlDatabase::addDatabase("QSQLITE", "tst_guardado");
            bd.setDatabaseName(copia);
            QVERIFY(bd.open());
            QSqlQuery q(bd);
            QVERIFY(q.exec("pragma cache_size = 2"));
            QVERIFY(q.exec("begin"));
            QVERIFY(q.exec("create table relleno (x blob)"));
            QVERIFY(q.exec("insert into relleno select randomblob(900) from "
                           "(with recursive n(i) as (select 1 union all select i + 1 from n "
                           "where i < 200) select i from n)"));
            QVERIFY(QFileInfo(copia + "-journal").size() > 0);
            QVERIFY(QFile::remove(ruta));
            QVERIFY(QFile::copy(copia, ruta));
            QVERIFY(QFile::copy(copia + "-journal", ruta + "-journal"));
            QVERIFY(q.exec("rollback"));
        }
        QSqlDatabase::removeDatabase("tst_guardado");
        QVERIFY(QFile::remove(copia));
    }
    const QByteArray antes = huella(ruta);
    const QStringList archivos = escenario.archivosInstalacion();

    escenario.ejecutar();
    QCOMPARE(escenario.dialogos.textos(), QStringList { mensaje.arg(ruta) });
    QVERIFY(!escenario.dialogos.textos().at(0).contains(motor));
    QCOMPARE(huella(ruta), antes);
    QCOMPARE(escenario.archivosInstalacion(), archivos);
    QVERIFY(escenario.iniciados.isEmpty());
    QVERIFY(escenario.aceptarVisible);
}

// The log follows its last line, so that the closing line is seen without scrolling.
void tst_kelpa::avanceHastaLaUltimaLinea()
{
    Escenario escenario;
    QVERIFY(escenario.valido());
    {
        // Rows the old program orphaned keep the window open on its log.
        QSqlDatabase bd = QSqlDatabase::addDatabase("QSQLITE", "tst_avance");
        bd.setDatabaseName(escenario.instalacion("tavon_uxa.mdb"));
        QVERIFY(bd.open());
        QSqlQuery q(bd);
        for (int i = 1; i <= 30; ++i)
            QVERIFY(q.exec(QStringLiteral("insert into SEL_TB_UXA_COMP_RET (SCRT_NRO, SEDJ_NRO, "
                                          "SEDD_ID) values ('02-00101-2006-%1', "
                                          "'00101-2006-09-001', 9)")
                               .arg(i + 10, 5, 10, QLatin1Char('0'))));
    }
    QSqlDatabase::removeDatabase("tst_avance");
    FrmMain ventana;
    ventana.resize(400, 250);
    ventana.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ventana));
    ventana.Form_Activate();
    auto *avance = ventana.findChild<QPlainTextEdit *>(QStringLiteral("txtAvance"));
    QVERIFY(avance->toPlainText().endsWith("La actualizacion se realizo con exito"));
    QVERIFY(!ventana.findChild<QPushButton *>(QStringLiteral("Command1"))->isHidden());
    QApplication::processEvents();
    const QScrollBar *barra = avance->verticalScrollBar();
    QVERIFY(barra->maximum() > 0);
    QCOMPARE(barra->value(), barra->maximum());
}

void tst_kelpa::instalacionElegida()
{
    Escenario escenario;
    QVERIFY(escenario.valido());
    escenario.fijarCarpetaInstalacion(escenario.instalacion("no-existe"));
    escenario.dialogos.elegirArchivo(escenario.instalacion("TAVON_UXA"));
    escenario.ejecutar();
    QCOMPARE(escenario.dialogos.textos(),
        QStringList { "No se encuentra la carpeta de instalación del Aplicativo Domiciliario "
                      "TAVON_UXA\n\nPor favor, indique la ubicación de la instalación" });
    QCOMPARE(escenario.dialogos.ultimo().icono, QMessageBox::Information);
    QCOMPARE(escenario.dialogos.dialogosArchivo.size(), 1);
    QCOMPARE(escenario.dialogos.dialogosArchivo.at(0).filtro,
        QStringLiteral("Aplicativo TAVON-UXA (TAVON_UXA)"));
    QCOMPARE(escenario.versionInstalada(), QStringLiteral("3.0.1"));
    QCOMPARE(escenario.iniciados, QStringList { escenario.instalacion("TAVON_UXA") });
}

void tst_kelpa::instalacionNoElegida()
{
    Escenario escenario;
    QVERIFY(escenario.valido());
    escenario.fijarCarpetaInstalacion(escenario.instalacion("no-existe"));
    escenario.dialogos.elegirArchivo(QString());
    const QByteArray antes = huella(escenario.instalacion("tavon_uxa.mdb"));
    escenario.ejecutar();
    QCOMPARE(escenario.dialogos.textos().size(), 2);
    QCOMPARE(escenario.dialogos.textos().at(1),
        QStringLiteral("No se indicó la ubicación de la instalación: no se actualizó nada."));
    QCOMPARE(huella(escenario.instalacion("tavon_uxa.mdb")), antes);
    QVERIFY(escenario.aceptarVisible);
    QVERIFY(escenario.iniciados.isEmpty());
}

void tst_kelpa::baseQueNoSeAbre_data()
{
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("mensaje"); // %1: the installed database
    QTest::newRow("de otro usuario")
        << "ajena"
        << "No se puede abrir la base de datos %1: no tiene permiso para leerlo.";
    QTest::newRow("que no existe") << "falta"
                                   << "No se encuentra la base de datos %1.";
    QTest::newRow("que no es una base de datos")
        << "texto"
        << "No se puede abrir la base de datos %1: el archivo no es una base de datos, o está "
           "dañado. Recupere una copia de seguridad. (Error 26)";
    QTest::newRow("que es una carpeta")
        << "carpeta"
        << "No se puede abrir la base de datos %1: es una carpeta, no un archivo.";
}

// An installed database that cannot be opened is told with its cause in Spanish, never in the
// engine's English; a missing one is never created, and nothing of the installation changes.
void tst_kelpa::baseQueNoSeAbre()
{
    QFETCH(QString, caso);
    QFETCH(QString, mensaje);
    const OtroUsuario otro = otroUsuario();
    if (caso == "ajena" && !otro.porQueNo.isEmpty())
        QSKIP(qPrintable(otro.porQueNo));
    Escenario escenario;
    QVERIFY(escenario.valido());
    const QString ruta = escenario.instalacion("tavon_uxa.mdb");
    if (caso != "ajena")
        QVERIFY(QFile::remove(ruta));
    if (caso == "texto")
        QVERIFY(escribir(ruta, QByteArray("Esto no es una base de datos.\n").repeated(200)));
    else if (caso == "carpeta")
        QVERIFY(QDir().mkdir(ruta));

    Corrida corrida;
    QMap<QString, QString> antes;
    if (caso == "ajena") {
        const QList<Ajeno> ajenos { { ruta, 0600, R_OK } };
        QVERIFY(escenario.cederA(otro, ajenos));
        antes = retrato(escenario.instalacion(QString()));
        corrida = escenario.ejecutarComo(otro, ajenos);
        if (corrida.codigo == SinOtroUsuario)
            QSKIP("No se pudo ejecutar la actualización como el usuario nobody.");
    } else {
        antes = retrato(escenario.instalacion(QString()));
        corrida.avance = escenario.ejecutar();
        corrida.codigo = 0;
        corrida.textos = escenario.dialogos.textos();
        corrida.aceptarVisible = escenario.aceptarVisible;
        corrida.iniciados = escenario.iniciados;
    }
    QCOMPARE(corrida.codigo, 0);
    QCOMPARE(corrida.textos, QStringList { mensaje.arg(ruta) });
    const QRegularExpression ingles(
        "unable|database|file|not a|such", QRegularExpression::CaseInsensitiveOption);
    QVERIFY2(!QString(corrida.textos.at(0)).remove(ruta).contains(ingles),
        qPrintable(corrida.textos.at(0)));
    QCOMPARE(retrato(escenario.instalacion(QString())), antes);
    QVERIFY(!corrida.avance.contains("se import"));
    QVERIFY(corrida.iniciados.isEmpty());
    QVERIFY(corrida.aceptarVisible);
}

// A running TAVON_UXA holds its database open: replacing it under the program is refused,
// also when the program reached the file through another name of it.
void tst_kelpa::baseEnUso_data()
{
    QTest::addColumn<bool>("otroNombre");
    QTest::newRow("abierta por su nombre") << false;
    QTest::newRow("abierta por un enlace duro") << true;
}

void tst_kelpa::baseEnUso()
{
    QFETCH(bool, otroNombre);
    Escenario escenario;
    QVERIFY(escenario.valido());
    QString abierta = escenario.instalacion("tavon_uxa.mdb");
    if (otroNombre) {
        const QString enlace = QDir(escenario.tmp()).filePath("otra.mdb");
        QCOMPARE(
            ::link(QFile::encodeName(abierta).constData(), QFile::encodeName(enlace).constData()),
            0);
        abierta = enlace;
    }
    QProcess abierto;
    abierto.setStandardInputFile(abierta);
    abierto.start(QStringLiteral("sleep"), { QStringLiteral("30") });
    QVERIFY(abierto.waitForStarted());
    const QByteArray antes = huella(escenario.instalacion("tavon_uxa.mdb"));
    escenario.ejecutar();
    abierto.kill();
    abierto.waitForFinished();
    QCOMPARE(escenario.dialogos.textos().size(), 1);
    QVERIFY(escenario.dialogos.textos().at(0).contains("está abierta por TAVON_UXA"));
    QCOMPARE(huella(escenario.instalacion("tavon_uxa.mdb")), antes);
    QVERIFY(escenario.iniciados.isEmpty());
}

void tst_kelpa::baseEnlazada_data()
{
    QTest::addColumn<bool>("relativo");
    QTest::newRow("enlace absoluto") << false;
    QTest::newRow("enlace relativo") << true;
}

// A database reached through a symbolic link is refused before anything changes: neither a
// backup of the link alone nor a new file in the link's place.
void tst_kelpa::baseEnlazada()
{
    QFETCH(bool, relativo);
    Escenario escenario;
    QVERIFY(escenario.valido());
    const QString enlace = escenario.instalacion("tavon_uxa.mdb");
    const QString datos = QDir::cleanPath(escenario.instalacion("../datos/tavon_uxa.mdb"));
    QVERIFY(QDir().mkpath(QFileInfo(datos).absolutePath()));
    QVERIFY(QFile::rename(enlace, datos));
    const QByteArray destino
        = QFile::encodeName(relativo ? QStringLiteral("../datos/tavon_uxa.mdb") : datos);
    QCOMPARE(::symlink(destino.constData(), QFile::encodeName(enlace).constData()), 0);
    const QByteArray antes = huella(datos);
    const QStringList archivos = escenario.archivosInstalacion();

    const QString avance = escenario.ejecutar();
    QCOMPARE(escenario.dialogos.textos(),
        QStringList { QStringLiteral("La base de datos %1 es un enlace a %2: la actualización no "
                                     "puede hacer la copia de seguridad de los datos ni "
                                     "reemplazarlos a través de un enlace. Ponga el archivo de la "
                                     "base de datos en lugar del enlace y vuelva a ejecutar la "
                                     "actualización: no se actualizó nada.")
                          .arg(enlace, datos) });
    QVERIFY(QFileInfo(enlace).isSymLink());
    QCOMPARE(QFileInfo(enlace).symLinkTarget(), datos);
    QCOMPARE(huella(datos), antes);
    QCOMPARE(escenario.archivosInstalacion(), archivos);
    QCOMPARE(contenido(escenario.instalacion("TAVON_UXA")), programa("3.0.0.1", "viejo"));
    QVERIFY(!avance.contains("con exito"));
    QVERIFY(escenario.iniciados.isEmpty());
    QVERIFY(escenario.aceptarVisible);
    QCOMPARE(entradas(escenario.tmp()), QStringList());
}

// A migration that stops leaves the installation as it was and says why.
void tst_kelpa::migracionFallida()
{
    Escenario escenario(Esquema::V200, QVariant(QStringLiteral("2.1.0")));
    QVERIFY(escenario.valido());
    const QByteArray antes = huella(escenario.instalacion("tavon_uxa.mdb"));
    escenario.ejecutar();
    QCOMPARE(escenario.dialogos.textos(),
        QStringList { "No se pudo actualizar: La tabla SEL_TB_UXA_DETDJ de la base de datos "
                      "instalada no tiene la columna SNAD_ID.\nLa instalación no se "
                      "modificó." });
    QCOMPARE(huella(escenario.instalacion("tavon_uxa.mdb")), antes);
    QVERIFY(!QDir(escenario.instalacion("bkp")).exists());
    QCOMPARE(contenido(escenario.instalacion("TAVON_UXA")), programa("3.0.0.1", "viejo"));
    QVERIFY(escenario.iniciados.isEmpty());
}

// Rows the old program had already orphaned do not stop the update; the window stays open
// on the list of them.
void tst_kelpa::huerfanosEnElAvance()
{
    Escenario escenario;
    QVERIFY(escenario.valido());
    {
        QSqlDatabase bd = QSqlDatabase::addDatabase("QSQLITE", "tst_huerfano");
        bd.setDatabaseName(escenario.instalacion("tavon_uxa.mdb"));
        QVERIFY(bd.open());
        QVERIFY(QSqlQuery(bd).exec("insert into SEL_TB_UXA_COMP_RET (SCRT_NRO, SEDJ_NRO, SEDD_ID) "
                                   "values ('02-00101-2006-00009', '00101-2006-07-001', 9)"));
    }
    QSqlDatabase::removeDatabase("tst_huerfano");
    const QString avance = escenario.ejecutar();
    QVERIFY2(
        escenario.dialogos.textos().isEmpty(), qPrintable(escenario.dialogos.textos().join('\n')));
    QVERIFY(avance.contains("Comprobantes de retención: no se importó SCRT_NRO=02-00101-2006-00009 "
                            "porque ya no existe su renglón de declaración jurada"));
    QVERIFY(avance.endsWith("La actualizacion se realizo con exito"));
    QVERIFY(escenario.aceptarVisible);
    QCOMPARE(escenario.iniciados.size(), 1);
}

void tst_kelpa::registrosRechazados_data()
{
    QTest::addColumn<bool>("reemplazar");
    QTest::newRow("no") << false;
    QTest::newRow("sí") << true;
}

// Rows the new database refuses are never lost without the user's say.
void tst_kelpa::registrosRechazados()
{
    QFETCH(bool, reemplazar);
    Escenario escenario;
    QVERIFY(escenario.valido());
    {
        QSqlDatabase bd = QSqlDatabase::addDatabase("QSQLITE", "tst_rechazo");
        bd.setDatabaseName(escenario.instalacion("tavon_uxa.mdb"));
        QVERIFY(bd.open());
        QVERIFY(QSqlQuery(bd).exec("insert into SEL_TB_UXA_PADRON (SUXA_NRO) values (101)"));
    }
    QSqlDatabase::removeDatabase("tst_rechazo");
    const QByteArray antes = huella(escenario.instalacion("tavon_uxa.mdb"));
    escenario.dialogos.responder(reemplazar ? QMessageBox::Yes : QMessageBox::No);
    const QString avance = escenario.ejecutar();
    QVERIFY(escenario.dialogos.textos().at(0).startsWith(
        "No se pudo importar 1 registro de la base de datos instalada"));
    QVERIFY(avance.contains("Padron Agentes de Retención: NO SE PUDO IMPORTAR SUXA_NRO=101 ("));
    QVERIFY(!avance.contains("La actualizacion se realizo con exito"));
    QVERIFY(escenario.aceptarVisible);
    if (!reemplazar) {
        QCOMPARE(huella(escenario.instalacion("tavon_uxa.mdb")), antes);
        QVERIFY(escenario.iniciados.isEmpty());
        return;
    }
    QCOMPARE(huella(escenario.respaldo(1)), antes);
    QCOMPARE(escenario.versionInstalada(), QStringLiteral("3.0.1"));
    QVERIFY(avance.contains("La actualizacion se realizo, pero no se importó 1 registro"));
    QCOMPARE(escenario.iniciados.size(), 1);
}

QTEST_MAIN(tst_kelpa)
#include "tst_kelpa.moc"
