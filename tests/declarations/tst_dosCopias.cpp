// Two copies of the program issuing declarations at once over one installation, as two clerks
// do with the program's folder on a shared drive: a copy that issues a declaration another one
// is issuing is told so at once and touches nothing; each archive saved holds its own
// declaration, whatever the other copy does meanwhile (also when it is killed or stopped half
// way, or the drive's locks do not lock); no copy waits for another, and no copy removes what the
// other is writing.

#include "DJPrueba.h"
#include "ExportacionDJ.h"
#include "OtraConexion.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <QPair>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <sys/stat.h>

using namespace DJPrueba;

namespace {

const QString A = Nro;
const QString B = QStringLiteral("20123456786260700");

QByteArray Testimonio(const QString &nro)
{
    // Large enough that packing it takes a while, so that two copies' work overlaps.
    return QByteArray(1 << 20, 'x') + nro.toLatin1();
}

// How a copy runs: under another program, with its arguments (`antes`); with the variables of
// the preloaded library (interceptarArchivos.c); waiting up to a minute for a database another
// program holds, or only as long as the program itself does; the whole chain of "emitir", or
// the export file and its delivery only.
struct Modo {
    QStringList antes;
    QHash<QString, QString> variables;
    bool esperarBD = true;
    bool emitir = false;
};

const QString Cambiada = QStringLiteral(
    "MENSAJE La DJ %1 fue modificada en otra ventana o en otra copia del programa mientras se "
    "emitía: el archivo comprimido y la DJ impresa no coincidirían. Emita la DJ nuevamente.");

const QString SeEstaEmitiendo = QStringLiteral(
    "MENSAJE La DJ %1 se está emitiendo en otra ventana o en otra copia del programa. Emítala "
    "cuando esa emisión termine: esta emisión no modificó nada.");

// Every entry below `carpeta`, hidden ones too, with its inode and size: what a copy that
// changed nothing leaves as it found.
QStringList Foto(const QString &carpeta)
{
    QStringList foto;
    QDirIterator entradas(carpeta,
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
        QDirIterator::Subdirectories);
    while (entradas.hasNext()) {
        const QString ruta = entradas.next();
        struct stat entrada;
        if (::lstat(QFile::encodeName(ruta).constData(), &entrada) == 0)
            foto << QStringLiteral("%1 %2 %3")
                        .arg(QDir(carpeta).relativeFilePath(ruta))
                        .arg(entrada.st_ino)
                        .arg(entrada.st_size);
    }
    foto.sort();
    return foto;
}

// The drive's locks, as the preloaded library makes them: "concedidos" (granted without
// locking), "rechazados" (refused), or, empty, the system's own.
QHash<QString, QString> Cerrojos(const QString &cerrojos)
{
    if (cerrojos.isEmpty())
        return {};
    return { { QStringLiteral("TAVON_CERROJOS"), cerrojos } };
}

// A copy held by the preloaded library at its first opening of a file whose path ends in
// `fin`, as a frozen computer or a slow drive would hold it, until soltar().
class Retencion
{
public:
    explicit Retencion(const QString &fin)
        : fin_(fin)
    {
    }
    ~Retencion() { soltar(); }

    QHash<QString, QString> variables() const
    {
        return { { QStringLiteral("TAVON_RETENER"), fin_ },
            { QStringLiteral("TAVON_RETENIDO"), carpeta_.filePath(QStringLiteral("retenido")) },
            { QStringLiteral("TAVON_SOLTAR"), carpeta_.filePath(QStringLiteral("soltar")) } };
    }

    // The held process's number, once it is held; 0 when it did not get there.
    qint64 esperar() const
    {
        QDeadlineTimer plazo(120000);
        QFile aviso(carpeta_.filePath(QStringLiteral("retenido")));
        while (!aviso.open(QIODevice::ReadOnly)) {
            if (plazo.hasExpired())
                return 0;
            QTest::qWait(20);
        }
        return aviso.readAll().trimmed().toLongLong();
    }

    void soltar() { QFile(carpeta_.filePath(QStringLiteral("soltar"))).open(QIODevice::WriteOnly); }

private:
    QString fin_;
    QTemporaryDir carpeta_;
};

// Whether the process has ended (a zombie nobody reaped counts), within two minutes.
bool EsperarFin(qint64 proceso)
{
    QDeadlineTimer plazo(120000);
    for (;;) {
        QFile estado(QStringLiteral("/proc/%1/stat").arg(proceso));
        if (!estado.open(QIODevice::ReadOnly))
            return true;
        const QByteArray linea = estado.readAll();
        const qsizetype fin = linea.lastIndexOf(')');
        if (fin >= 0 && linea.mid(fin + 2, 1) == "Z")
            return true;
        if (plazo.hasExpired())
            return false;
        QTest::qWait(20);
    }
}

// The inode of each path (0 where there is nothing).
QList<ino_t> Nodos(const QStringList &rutas)
{
    QList<ino_t> nodos;
    for (const QString &ruta : rutas) {
        struct stat entrada;
        nodos << (::lstat(QFile::encodeName(ruta).constData(), &entrada) == 0 ? entrada.st_ino : 0);
    }
    return nodos;
}

// The working files of the packagings in a declaration's folder: each one's folder and mark.
QStringList Trabajos(const QString &carpeta)
{
    return QDir(carpeta).entryList(
        { QStringLiteral(".trabajo.*") }, QDir::AllEntries | QDir::Hidden, QDir::Name);
}

// A copy of the program (copiaEmision) issuing one declaration, its lines read as they come.
class Copia
{
public:
    ~Copia()
    {
        if (proceso.state() != QProcess::NotRunning) {
            proceso.kill();
            proceso.waitForFinished();
        }
    }

    void iniciar(const QString &carpeta, const QString &nro, const Modo &modo = {})
    {
        QStringList argumentos { QStringLiteral(COPIA_EMISION), carpeta, nro };
        if (modo.esperarBD)
            argumentos << QStringLiteral("--esperar-bd");
        if (modo.emitir)
            argumentos << QStringLiteral("--emitir");
        const QStringList todo = modo.antes + argumentos;
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        if (!modo.variables.isEmpty()) {
            for (auto it = modo.variables.cbegin(); it != modo.variables.cend(); ++it)
                entorno.insert(it.key(), it.value());
            entorno.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(INTERCEPTAR_ARCHIVOS));
            // Under the sanitizers, whose library would otherwise have to come first.
            entorno.insert(QStringLiteral("ASAN_OPTIONS"),
                entorno.value(QStringLiteral("ASAN_OPTIONS"))
                    + QStringLiteral(":verify_asan_link_order=0"));
        }
        proceso.setProcessEnvironment(entorno);
        // What it says on its error output comes among its lines, for the failure messages.
        proceso.setProcessChannelMode(QProcess::MergedChannels);
        proceso.start(todo.first(), todo.mid(1));
    }

    // Waits for a line that starts with `inicio`; false when the copy ended first.
    bool esperar(const QString &inicio)
    {
        QDeadlineTimer plazo(120000);
        for (;;) {
            while (proceso.canReadLine()) {
                const QString linea = QString::fromUtf8(proceso.readLine()).trimmed();
                lineas << linea;
                if (linea.startsWith(inicio))
                    return true;
            }
            if (plazo.hasExpired() || proceso.state() == QProcess::NotRunning)
                return false;
            proceso.waitForReadyRead(100);
        }
    }

    void responder(const QString &linea) { proceso.write(linea.toUtf8() + '\n'); }

    // Starts, lets the copy go on once connected, and waits for its save dialog; false when it
    // ended first.
    bool hastaGuardar(const QString &carpeta, const QString &nro, const Modo &modo = {})
    {
        iniciar(carpeta, nro, modo);
        if (!esperar("CONECTADA"))
            return false;
        responder(QString());
        return esperar("GUARDAR");
    }

    // The exit code, once the copy ended on its own; -1 when it did not.
    int terminar()
    {
        const bool terminada
            = proceso.state() == QProcess::NotRunning || proceso.waitForFinished(120000);
        while (proceso.canReadLine())
            lineas << QString::fromUtf8(proceso.readLine()).trimmed();
        return terminada && proceso.exitStatus() == QProcess::NormalExit ? proceso.exitCode() : -1;
    }

    QString informe() const { return lineas.join(u'\n'); }

    QProcess proceso;
    QStringList lineas;
};

// The hidden new export files of declaration `nro` in its folder, by the process number in
// their names.
QHash<qint64, QString> TemporalesDJ(const QString &carpeta, const QString &nro)
{
    const QRegularExpression forma(
        "^\\.SUXA" + nro + "\\.txt\\.nuevo\\.([0-9]+)\\.[0-9]+\\.[A-Za-z0-9]{6}$");
    QHash<qint64, QString> temporales;
    for (const QString &nombre : QDir(carpeta).entryList(QDir::Files | QDir::Hidden)) {
        const QRegularExpressionMatch partes = forma.match(nombre);
        if (partes.hasMatch())
            temporales.insert(partes.captured(1).toLongLong(), nombre);
    }
    return temporales;
}

bool EsperarTemporal(const QString &carpeta, const QString &nro, qint64 proceso)
{
    QDeadlineTimer plazo(120000);
    while (!TemporalesDJ(carpeta, nro).contains(proceso)) {
        if (plazo.hasExpired())
            return false;
        QTest::qWait(20);
    }
    return true;
}

// The command that runs a program as root of a mount namespace made for it: the shell script
// `guion`, with `argumentos`, mounts there what the test needs and ends with exec "$@", to which
// the program's command is added; it ends with 97 where it cannot mount. Empty where this
// machine does not let the test make such a namespace.
QStringList ConMontajesPropios(const QString &guion, const QStringList &argumentos)
{
    static const QStringList opciones = [] {
        const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
        QTemporaryDir prueba;
        if (unshare.isEmpty() || !prueba.isValid())
            return QStringList();
        const QList<QStringList> formas { { "--mount" },
            { "--user", "--map-root-user", "--mount" } };
        for (const QStringList &forma : formas) {
            QProcess montaje;
            montaje.start(unshare,
                forma
                    + QStringList { "sh", "-c", "mount -t tmpfs -o size=64k tmpfs \"$1\"", "sh",
                        prueba.path() });
            if (montaje.waitForFinished() && montaje.exitStatus() == QProcess::NormalExit
                && montaje.exitCode() == 0)
                return QStringList { unshare } + forma;
        }
        return QStringList();
    }();
    if (opciones.isEmpty())
        return {};
    return opciones + QStringList { "sh", "-c", guion, "sh" } + argumentos;
}

// The folder `datos` on a small disk of its own, of `tamano` bytes with `relleno` of them
// already taken: a tmpfs.
QStringList EnDiscoPequeno(const QString &datos, qint64 tamano, qint64 relleno)
{
    return ConMontajesPropios(
        QStringLiteral(
            "mount -t tmpfs -o size=\"$1\" tmpfs \"$2\" || exit 97; "
            "head -c \"$3\" /dev/zero > \"$2/relleno\" 2>/dev/null; shift 3; exec \"$@\""),
        { QString::number(tamano), datos, QString::number(relleno) });
}

// The folder `carpeta` on a read-only disk, as it stands: itself mounted there again, read-only.
QStringList EnSoloLectura(const QString &carpeta)
{
    return ConMontajesPropios(
        QStringLiteral("{ mount --bind \"$1\" \"$1\" && mount -o remount,bind,ro \"$1\"; } "
                       "|| exit 97; shift; exec \"$@\""),
        { carpeta });
}

} // namespace

class tst_dosCopias : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        escenario = std::make_unique<Escenario>();
        QVERIFY(escenario->listo);
        QVERIFY(testimonios.isValid());
        Cabecera({}, A);
        Cabecera({ { "SEDJ_MES", 7 } }, B);
        for (const QString &nro : { A, B }) {
            const QString testimonio = Fuente(nro);
            QVERIFY(Escribir(testimonio, Testimonio(nro)));
            Escritura(1, 100, { { "SEDJ_NRO", nro }, { "SEDD_FNAME_TESTIMONIO", testimonio } });
            const ExportacionDJ::ArchivoDJ archivo = ExportacionDJ::GenerarArchivoDJ(nro);
            QVERIFY(!archivo.codigo.isEmpty());
            exportacion[nro] = Leer(archivo.ruta);
        }
    }
    void cleanup() { escenario.reset(); }

    // Copy 1 sits in its save dialog, holding its declaration: a copy 2 that issues it is told at
    // once and changes nothing, in the files or the database; it issues another declaration
    // meanwhile, and copy 1 still saves the archive it built.
    void segundaCopiaAvisadaEnSeguida()
    {
        const QString carpeta = escenario->carpetaDJ(A);
        Copia primera;
        QVERIFY(primera.hastaGuardar(escenario->instalacion.ruta(), A, { {}, {}, true, true }));

        const QStringList antes = Foto(carpeta);
        const QVariant codigo
            = Valor("select SEDJ_MD5 from SEL_TB_UXA_CABDJ where SEDJ_NRO=?", { A });
        Rechazada(A, { {}, {}, false, true });
        QCOMPARE(Foto(carpeta), antes);
        QCOMPARE(Valor("select SEDJ_MD5 from SEL_TB_UXA_CABDJ where SEDJ_NRO=?", { A }), codigo);

        QTemporaryDir destino;
        const QString otra = destino.filePath("otra");
        QVERIFY(QDir().mkdir(otra));
        Emitir(B, otra);
        ComprobarArchivo(otra + "/SUXA" + B + ".rar", B);

        primera.responder(destino.filePath("SUXA" + A + ".rar"));
        QVERIFY2(primera.terminar() == 0, qPrintable(primera.informe()));
        ComprobarArchivo(destino.filePath("SUXA" + A + ".rar"), A);
        for (const QString &nro : { A, B })
            ComprobarArchivo(escenario->carpetaDJ(nro) + "/dj.rar", nro);
    }

    // A copy killed in its save dialog (the task manager, a crash) lets go of its declaration
    // with its process: the next issue starts at once, removes what the dead one left and
    // leaves a right pair.
    void muertaEnSuDialogo()
    {
        const QString carpeta = escenario->carpetaDJ(A);
        Copia muerta;
        QVERIFY(muerta.hastaGuardar(escenario->instalacion.ruta(), A, { {}, {}, true, true }));
        muerta.proceso.kill();
        QVERIFY(muerta.proceso.waitForFinished());
        QCOMPARE(Trabajos(carpeta).size(), 2);

        const QByteArray corregido = Testimonio(A) + " corregido";
        QVERIFY(Escribir(Fuente(A), corregido));
        QTemporaryDir destino;
        Emitir(A, destino.path(), { {}, {}, false, true });
        ComprobarArchivo(destino.filePath("SUXA" + A + ".rar"), A, corregido);
        ComprobarArchivo(carpeta + "/dj.rar", A, corregido);
        ComprobarTestimonios(carpeta, A, corregido);
        QCOMPARE(Trabajos(carpeta), QStringList());
    }

    // Two copies issue at the same moment, round after round, also where the drive's locks
    // do not lock (each computer is granted every lock it asks for) or are refused.
    void dosCopiasALaVez_data()
    {
        QTest::addColumn<QString>("otra");
        QTest::addColumn<QString>("cerrojos");
        QTest::addColumn<bool>("intercambia"); // the drive puts a folder in place in one step
        QTest::newRow("dos declaraciones") << B << QString() << true;
        QTest::newRow("la misma declaración") << A << QString() << true;
        QTest::newRow("la misma, cerrojos concedidos sin cerrar") << A << "concedidos" << true;
        QTest::newRow("la misma, cerrojos rechazados") << A << "rechazados" << true;
        QTest::newRow("la misma, la unidad no intercambia") << A << QString() << false;
    }
    void dosCopiasALaVez()
    {
        QFETCH(QString, otra);
        QFETCH(QString, cerrojos);
        QFETCH(bool, intercambia);
        QHash<QString, QString> variables = Cerrojos(cerrojos);
        if (!intercambia)
            variables.insert(QStringLiteral("TAVON_INTERCAMBIO"), QStringLiteral("rechazado"));
        QTemporaryDir destino;
        for (int vuelta = 1; vuelta <= 4; ++vuelta) {
            const QStringList nros { A, otra };
            Copia copias[2];
            for (int i = 0; i < 2; ++i) {
                copias[i].iniciar(escenario->instalacion.ruta(), nros[i], { {}, variables });
                QVERIFY(copias[i].esperar("CONECTADA"));
            }
            for (Copia &copia : copias)
                copia.responder(QString());
            const bool excluyen = otra == A && cerrojos.isEmpty();
            bool rechazada[2] = { false, false };
            for (int i = 0; i < 2; ++i) {
                const QString carpeta
                    = destino.filePath(QStringLiteral("%1-%2").arg(vuelta).arg(i));
                QVERIFY(QDir().mkdir(carpeta));
                if (!copias[i].esperar("GUARDAR")) {
                    rechazada[i] = excluyen && copias[i].terminar() == 1
                        && copias[i].lineas.filter(QRegularExpression("^MENSAJE "))
                            == QStringList { SeEstaEmitiendo.arg(A) };
                    QVERIFY2(rechazada[i], qPrintable(copias[i].informe()));
                    continue;
                }
                copias[i].responder(carpeta + "/SUXA" + nros[i] + ".rar");
            }
            QVERIFY(!rechazada[0] || !rechazada[1]);
            for (int i = 0; i < 2; ++i) {
                if (rechazada[i])
                    continue;
                QVERIFY2(copias[i].terminar() == 0, qPrintable(copias[i].informe()));
                ComprobarArchivo(
                    destino.filePath(
                        QStringLiteral("%1-%2/SUXA%3.rar").arg(vuelta).arg(i).arg(nros[i])),
                    nros[i]);
                if (QTest::currentTestFailed())
                    return;
            }
        }
        for (const QString &nro : { A, otra }) {
            const QString carpeta = escenario->carpetaDJ(nro);
            ComprobarArchivo(carpeta + "/dj.rar", nro);
            ComprobarTestimonios(carpeta, nro, Testimonio(nro));
            QCOMPARE(Trabajos(carpeta), QStringList());
        }
    }

    // A copy killed while its archiver runs (the task manager, a crash): the archiver lives on
    // and goes on writing while the next copy packs the same declaration. The next copy's
    // archive holds nothing of it, and what the dead copy left goes.
    void archivadorDeUnaCopiaMuerta()
    {
        const QString carpeta = escenario->carpetaDJ(A);
        Retencion archivadorMuerto(QStringLiteral("-0001.pdf"));
        Copia muerta;
        muerta.iniciar(escenario->instalacion.ruta(), A, { {}, archivadorMuerto.variables() });
        QVERIFY(muerta.esperar("CONECTADA"));
        muerta.responder(QString());
        const qint64 huerfano = archivadorMuerto.esperar();
        QVERIFY2(huerfano > 0, qPrintable(muerta.informe()));
        muerta.proceso.kill();
        QVERIFY(muerta.proceso.waitForFinished());
        QCOMPARE(Trabajos(carpeta).size(), 2);

        // The testimony is corrected meanwhile: the dead copy's copy of it is the old one.
        const QByteArray corregido = Testimonio(A) + " corregido";
        QVERIFY(Escribir(Fuente(A), corregido));
        Retencion archivador(QStringLiteral("-0001.pdf"));
        Copia siguiente;
        siguiente.iniciar(escenario->instalacion.ruta(), A, { {}, archivador.variables() });
        QVERIFY(siguiente.esperar("CONECTADA"));
        siguiente.responder(QString());
        QVERIFY2(archivador.esperar() > 0, qPrintable(siguiente.informe()));
        archivadorMuerto.soltar();
        QVERIFY(EsperarFin(huerfano));
        archivador.soltar();

        QTemporaryDir destino;
        QVERIFY2(siguiente.esperar("GUARDAR"), qPrintable(siguiente.informe()));
        siguiente.responder(destino.filePath("SUXA" + A + ".rar"));
        QVERIFY2(siguiente.terminar() == 0, qPrintable(siguiente.informe()));
        ComprobarArchivo(destino.filePath("SUXA" + A + ".rar"), A, corregido);
        ComprobarArchivo(carpeta + "/dj.rar", A, corregido);
        QCOMPARE(QDir(carpeta + "/testimonios").entryList(QDir::Files | QDir::Hidden),
            QStringList { A + "-0001.pdf" });
        QCOMPARE(Leer(carpeta + "/testimonios/" + A + "-0001.pdf"), corregido);
        QCOMPARE(Trabajos(carpeta), QStringList());
    }

    // A copy stopped inside its packaging (a frozen computer, a slow drive), in its archiver or
    // while it reads a testimony, and another copy issues the same declaration or another one,
    // whatever the drive's locks do. The other copy ends on its own, without waiting and
    // without the database held, and leaves the stopped copy's working files alone: told at
    // once that the declaration is being issued where the locks lock, or else done. The
    // testimony is corrected meanwhile: let go, the stopped copy saves what it had copied.
    void copiaDetenidaEnSuEmpaquetado_data()
    {
        QTest::addColumn<bool>("enElArchivador"); // or else reading the testimony
        QTest::addColumn<QString>("otra");
        QTest::addColumn<QString>("cerrojos");
        QTest::newRow("en su archivador, la misma declaración") << true << A << QString();
        QTest::newRow("en su archivador, cerrojos concedidos sin cerrar")
            << true << A << "concedidos";
        QTest::newRow("en su archivador, cerrojos rechazados") << true << A << "rechazados";
        QTest::newRow("leyendo un testimonio, la misma declaración") << false << A << QString();
        QTest::newRow("leyendo un testimonio, otra declaración") << false << B << QString();
    }
    void copiaDetenidaEnSuEmpaquetado()
    {
        QFETCH(bool, enElArchivador);
        QFETCH(QString, otra);
        QFETCH(QString, cerrojos);
        const QString carpeta = escenario->carpetaDJ(A);
        Retencion detencion(enElArchivador ? QStringLiteral("-0001.pdf") : Fuente(A));
        QHash<QString, QString> variables = detencion.variables();
        variables.insert(Cerrojos(cerrojos));
        Copia detenida;
        detenida.iniciar(escenario->instalacion.ruta(), A, { {}, variables });
        QVERIFY(detenida.esperar("CONECTADA"));
        detenida.responder(QString());
        QVERIFY2(detencion.esperar() > 0, qPrintable(detenida.informe()));
        const QStringList enCurso = Trabajos(carpeta);
        QCOMPARE(enCurso.size(), 2);

        const QByteArray corregido = Testimonio(A) + " corregido";
        QVERIFY(Escribir(Fuente(A), corregido));
        // Without waiting for the database longer than the program does by itself.
        QTemporaryDir destino;
        const QString guardado = destino.filePath("otra");
        QVERIFY(QDir().mkdir(guardado));
        if (otra == A && cerrojos.isEmpty()) {
            Rechazada(A, { {}, {}, false });
        } else {
            Emitir(otra, guardado, { {}, Cerrojos(cerrojos), false });
            ComprobarArchivo(
                guardado + "/SUXA" + otra + ".rar", otra, otra == A ? corregido : Testimonio(otra));
        }
        QCOMPARE(Trabajos(carpeta), enCurso);

        detencion.soltar();
        QVERIFY2(detenida.esperar("GUARDAR"), qPrintable(detenida.informe()));
        detenida.responder(destino.filePath("SUXA" + A + ".rar"));
        QVERIFY2(detenida.terminar() == 0, qPrintable(detenida.informe()));
        const QByteArray copiado = enElArchivador ? Testimonio(A) : corregido;
        ComprobarArchivo(destino.filePath("SUXA" + A + ".rar"), A, copiado);
        ComprobarArchivo(carpeta + "/dj.rar", A, copiado);
        QCOMPARE(Trabajos(carpeta), QStringList());
    }

    // A small disk that fills up at one step of the issue or another (the export file, the
    // testimony copy, the archive, its kept copy): the copy either saves its whole archive or
    // says, in the program's words, that the disk is full; never in the system's English.
    void discoPequenoLleno()
    {
        const QString datos = escenario->instalacion.archivo("data");
        const qint64 tamano = 4 << 20;
        if (EnDiscoPequeno(datos, tamano, 0).isEmpty())
            QSKIP("Esta máquina no deja montar un disco pequeño (unshare --mount).");
        const QList<QPair<QString, QString>> pasos {
            { "No se pudo escribir el archivo " + datos, "archivo de la DJ" },
            { "No se pudo copiar el testimonio", "copia del testimonio" },
            { "El compresor no pudo agregar", "archivo comprimido" },
            { "No se pudo guardar la copia del archivo comprimido", "copia del comprimido" },
        };
        QStringList vistos;
        for (qint64 relleno = 0; relleno <= tamano; relleno += 256 << 10) {
            QTemporaryDir destino;
            Copia copia;
            copia.iniciar(
                escenario->instalacion.ruta(), A, { EnDiscoPequeno(datos, tamano, relleno) });
            QVERIFY2(copia.esperar("CONECTADA"), qPrintable(copia.informe()));
            copia.responder(QString());
            if (copia.esperar("GUARDAR"))
                copia.responder(destino.filePath("SUXA" + A + ".rar"));
            const int fin = copia.terminar();
            const QStringList mensajes = copia.lineas.filter(QRegularExpression("^MENSAJE "));
            const QString informe = QStringLiteral("relleno %1:\n").arg(relleno) + copia.informe();
            if (fin == 0) {
                QVERIFY2(mensajes.isEmpty(), qPrintable(informe));
                ComprobarArchivo(destino.filePath("SUXA" + A + ".rar"), A);
                if (QTest::currentTestFailed())
                    return;
                vistos << "guardado";
                continue;
            }
            QVERIFY2(fin == 1 && mensajes.size() == 1, qPrintable(informe));
            QVERIFY2(mensajes.first().contains(
                         ": el disco está lleno. Libere espacio e intente nuevamente."),
                qPrintable(informe));
            for (const char *ingles : { "No space left", "File too large", "Disk quota" })
                QVERIFY2(!mensajes.first().contains(QLatin1String(ingles)), qPrintable(informe));
            for (const auto &[inicio, paso] : pasos)
                if (mensajes.first().startsWith("MENSAJE " + inicio))
                    vistos << paso;
        }
        vistos.removeDuplicates();
        QCOMPARE(vistos,
            (QStringList { "guardado", "copia del comprimido", "archivo comprimido",
                "copia del testimonio", "archivo de la DJ" }));
    }

    // What a copy killed while it exported (kill -9, a power cut) left goes at the next export
    // of the declaration.
    void restosDeUnaCopiaInterrumpida()
    {
        const QString carpeta = escenario->carpetaDJ(A);
        Copia interrumpida;
        interrumpida.iniciar(escenario->instalacion.ruta(), A);
        QVERIFY(interrumpida.esperar("CONECTADA"));
        {
            OtraConexion otroPrograma(escenario->instalacion.rutaBD());
            QVERIFY(otroPrograma.bloquear());
            interrumpida.responder(QString());
            QVERIFY(EsperarTemporal(carpeta, A, interrumpida.proceso.processId()));
            interrumpida.proceso.kill();
            QVERIFY(interrumpida.proceso.waitForFinished());
        }
        QCOMPARE(TemporalesDJ(carpeta, A).size(), 1);

        QTemporaryDir destino;
        Emitir(A, destino.path());
        QCOMPARE(TemporalesDJ(carpeta, A).size(), 0);
        QCOMPARE(QDir(carpeta).entryList(QDir::Files | QDir::Hidden, QDir::Name),
            (QStringList { "SUXA" + A + ".txt", "dj.rar" }));
    }

    // Another copy renames a party of the declaration while this copy copies its testimonies or
    // sits in its save dialog: this copy refuses with the message and saves nothing.
    void otraCopiaCambiaLaDeclaracion_data()
    {
        QTest::addColumn<bool>("copiandoTestimonio"); // or else in its save dialog
        QTest::newRow("copiando su testimonio") << true;
        QTest::newRow("en su diálogo de guardar") << false;
    }
    void otraCopiaCambiaLaDeclaracion()
    {
        QFETCH(bool, copiandoTestimonio);
        Parte(1, 1, { { "SPIN_RSOCIAL", "JUAN PEREZ" } });
        const QString carpeta = escenario->carpetaDJ(A);
        Retencion detencion(Fuente(A));
        Copia primera;
        primera.iniciar(escenario->instalacion.ruta(), A,
            { {}, copiandoTestimonio ? detencion.variables() : QHash<QString, QString>() });
        QVERIFY(primera.esperar("CONECTADA"));
        primera.responder(QString());
        if (copiandoTestimonio)
            QVERIFY2(detencion.esperar() > 0, qPrintable(primera.informe()));
        else
            QVERIFY2(primera.esperar("GUARDAR"), qPrintable(primera.informe()));

        InstalacionPrueba::ejecutar(
            "update SEL_TB_UXA_INS_PARTES set SPIN_RSOCIAL='JUAN PEREZ GARCIA' where SEDJ_NRO=?",
            { A });
        detencion.soltar();
        QTemporaryDir destino;
        const QString guardado = destino.filePath("SUXA" + A + ".rar");
        if (!copiandoTestimonio || primera.esperar("GUARDAR"))
            primera.responder(guardado);
        QCOMPARE(primera.terminar(), 1);
        QCOMPARE(primera.lineas.filter(QRegularExpression("^MENSAJE ")).value(0), Cambiada.arg(A));
        QVERIFY(!QFile::exists(guardado));
        QCOMPARE(Trabajos(carpeta), QStringList());
    }

    // The whole "emitir" chain in another copy, the declaration changed here once the archive
    // is saved and before it is printed: the copy prints nothing, takes back the saved archive,
    // dj.rar and the testimony copies, and says so. What an earlier issue, handed in, had left
    // there (its archive saved in the same place, its dj.rar and testimony copies) is back as it
    // was, also after two such refused issues, and on a drive that cannot exchange in one step.
    void cambiadaDespuesDeGuardar_data()
    {
        QTest::addColumn<bool>("anterior");
        QTest::addColumn<QString>("intercambio");
        QTest::newRow("la primera emisión") << false << QString();
        QTest::newRow("dos veces tras una emisión entregada") << true << QString();
        QTest::newRow("dos veces tras una emisión entregada, la unidad no intercambia")
            << true << "rechazado";
    }
    void cambiadaDespuesDeGuardar()
    {
        QFETCH(bool, anterior);
        QFETCH(QString, intercambio);
        QHash<QString, QString> unidad;
        if (!intercambio.isEmpty())
            unidad.insert(QStringLiteral("TAVON_INTERCAMBIO"), intercambio);
        Parte(1, 1, { { "SPIN_RSOCIAL", "JUAN PEREZ" } });
        const QString carpeta = escenario->carpetaDJ(A);
        QTemporaryDir destino;
        const QString guardado = destino.filePath("SUXA" + A + ".rar");
        QByteArray guardadoAntes;
        QByteArray archivoAntes;
        // The very files and folder the earlier issue left, which go back in place.
        const QStringList puestos { guardado, carpeta + "/dj.rar", carpeta + "/testimonios" };
        QList<ino_t> nodosAntes;
        if (anterior) {
            Emitir(A, destino.path(), { {}, unidad });
            guardadoAntes = Leer(guardado);
            archivoAntes = Leer(carpeta + "/dj.rar");
            QCOMPARE(archivoAntes, guardadoAntes);
            nodosAntes = Nodos(puestos);
        }
        for (int vuelta = 1; vuelta <= (anterior ? 2 : 1); ++vuelta) {
            QStringList mensajes;
            RechazadaTrasGuardar(A, destino.path(), unidad, vuelta, &mensajes);
            if (QTest::currentTestFailed())
                return;
            QCOMPARE(mensajes,
                (QStringList { Cambiada.arg(A),
                    "MENSAJE Se retiró lo que esta emisión ya había dejado: " + carpeta
                        + "/dj.rar, las copias de los testimonios en " + carpeta + "/testimonios, "
                        + guardado + "." }));
        }
        QCOMPARE(Trabajos(carpeta), QStringList());
        QCOMPARE(
            QDir(destino.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            anterior ? QStringList { "SUXA" + A + ".rar" } : QStringList());
        if (!anterior) {
            QCOMPARE(
                QDir(carpeta).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                QStringList { "SUXA" + A + ".txt" });
            return;
        }
        QCOMPARE(Nodos(puestos), nodosAntes);
        QCOMPARE(Leer(guardado), guardadoAntes);
        QCOMPARE(Leer(carpeta + "/dj.rar"), archivoAntes);
        ComprobarTestimonios(carpeta, A, Testimonio(A));
    }

private:
    // Another copy runs the whole "emitir" chain of declaration `nro`, saving in `carpeta`, with
    // the preloaded library's `entorno` (the drive); the declaration is changed (a party renamed,
    // each `vuelta` its own way) once the archive is saved: the copy is refused. `mensajes` gets
    // the messages it showed.
    void RechazadaTrasGuardar(const QString &nro, const QString &carpeta,
        const QHash<QString, QString> &entorno, int vuelta, QStringList *mensajes)
    {
        const QString carpetaDJ = escenario->carpetaDJ(nro);
        const QString guardado = carpeta + "/SUXA" + nro + ".rar";
        const bool habia = QFile::exists(guardado);
        const QStringList puestos { guardado, carpetaDJ + "/dj.rar", carpetaDJ + "/testimonios" };
        const QList<ino_t> nodosAntes = Nodos(puestos);
        // Held as soon as the saved archive has its name in the chosen folder.
        Retencion guardar("SUXA" + nro + ".rar");
        QHash<QString, QString> variables = guardar.variables();
        variables.insert(entorno);
        variables.insert(QStringLiteral("TAVON_RETENER_EN"), QStringLiteral("renombrar"));
        Copia copia;
        QVERIFY2(
            copia.hastaGuardar(escenario->instalacion.ruta(), nro, { {}, variables, true, true }),
            qPrintable(copia.informe()));
        copia.responder(guardado);
        QVERIFY2(guardar.esperar() > 0, qPrintable(copia.informe()));
        QVERIFY(QFile::exists(guardado));
        if (habia)
            for (const ino_t nodo : Nodos(puestos))
                QVERIFY(!nodosAntes.contains(nodo));

        InstalacionPrueba::ejecutar(
            "update SEL_TB_UXA_INS_PARTES set SPIN_RSOCIAL=? where SEDJ_NRO=?",
            { QStringLiteral("JUAN PEREZ GARCIA %1").arg(vuelta), nro });
        guardar.soltar();
        QCOMPARE(copia.terminar(), 1);
        QVERIFY(copia.lineas.contains("CODIGO"));
        *mensajes = copia.lineas.filter(QRegularExpression("^MENSAJE "));
    }

private slots:
    // The drive fails as a refused issue puts back what it displaced: the archive saved in the
    // chosen folder, or dj.rar. The user reads that the file must not be handed in and where what
    // it displaced waits, which is there whole; the rest is back as the earlier issue left it.
    void devolucionQueFalla_data()
    {
        QTest::addColumn<bool>("guardadoFalla"); // or else dj.rar's
        QTest::newRow("el archivo guardado") << true;
        QTest::newRow("dj.rar") << false;
    }
    void devolucionQueFalla()
    {
        QFETCH(bool, guardadoFalla);
        Parte(1, 1, { { "SPIN_RSOCIAL", "JUAN PEREZ" } });
        const QString carpeta = escenario->carpetaDJ(A);
        QTemporaryDir destino;
        const QString guardado = destino.filePath("SUXA" + A + ".rar");
        Emitir(A, destino.path());
        const QString fallido = guardadoFalla ? guardado : carpeta + "/dj.rar";
        const QByteArray fallidoAntes = Leer(fallido);
        const QStringList puestos { guardado, carpeta + "/dj.rar", carpeta + "/testimonios" };
        const QList<ino_t> nodosAntes = Nodos(puestos);

        QStringList mensajes;
        RechazadaTrasGuardar(A, destino.path(),
            { { QStringLiteral("TAVON_SIN_DEVOLVER"), QFileInfo(fallido).fileName() } }, 1,
            &mensajes);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(mensajes.size(), 2);
        QCOMPARE(mensajes.first(), Cambiada.arg(A));
        const QString testimonios = "las copias de los testimonios en " + carpeta + "/testimonios";
        const QString retirados
            = guardadoFalla ? carpeta + "/dj.rar, " + testimonios : testimonios + ", " + guardado;
        // Where what it displaced waits: beside the saved archive, or in the working folder.
        const QString donde = guardadoFalla
            ? destino.path() + "/\\.SUXA" + A + "\\.rar\\.[^/]+"
            : carpeta + "/\\.trabajo\\.[A-Za-z0-9]{6}\\.d/dj\\.rar\\.aparte";
        const QRegularExpressionMatch falla = QRegularExpression("^"
            + QRegularExpression::escape("MENSAJE Se retiró lo que esta emisión ya había dejado: "
                + retirados + ". No se pudo retirar " + fallido
                + ": error de lectura o escritura del disco. No debe entregarse. Lo que había "
                  "antes quedó en ")
            + "(" + donde + ")\\.$")
                                                  .match(mensajes.last());
        QVERIFY2(falla.hasMatch(), qPrintable(mensajes.last()));
        // The very file the earlier issue left, whole.
        const QString apartado = falla.captured(1);
        QCOMPARE(Nodos({ apartado }).first(), nodosAntes.at(puestos.indexOf(fallido)));
        QCOMPARE(Leer(apartado), fallidoAntes);
        QVERIFY(Nodos({ fallido }).first() != Nodos({ apartado }).first());
        for (const QString &puesto : puestos)
            if (puesto != fallido)
                QCOMPARE(Nodos({ puesto }).first(), nodosAntes.at(puestos.indexOf(puesto)));
        ComprobarTestimonios(carpeta, A, Testimonio(A));
        QCOMPARE(Trabajos(carpeta).size(), guardadoFalla ? 0 : 2);
    }

    // The declaration changed while the save dialog is open, or the database cannot be read when
    // the user cancels: what the issue kept may no longer be the declaration's as stored, and
    // goes with the cancellation, whose message says why.
    void canceladaTrasUnCambio_data()
    {
        QTest::addColumn<bool>("bloqueada"); // or else changed
        QTest::addColumn<QString>("causa");
        QTest::newRow("la declaración cambió")
            << false << Cambiada.mid(QStringLiteral("MENSAJE ").size()).arg(A);
        QTest::newRow("la base no se puede leer")
            << true
            << "Error 5: La base de datos está siendo usada por otro programa. Espere a que "
               "termine e intente nuevamente.";
    }
    void canceladaTrasUnCambio()
    {
        QFETCH(bool, bloqueada);
        QFETCH(QString, causa);
        Parte(1, 1, { { "SPIN_RSOCIAL", "JUAN PEREZ" } });
        const QString carpeta = escenario->carpetaDJ(A);
        Copia copia;
        // The lock is waited for as long as the program itself waits.
        QVERIFY2(copia.hastaGuardar(escenario->instalacion.ruta(), A, { {}, {}, !bloqueada }),
            qPrintable(copia.informe()));
        QVERIFY(QFile::exists(carpeta + "/dj.rar"));

        OtraConexion otroPrograma(escenario->instalacion.rutaBD());
        if (bloqueada)
            QVERIFY(otroPrograma.bloquear());
        else
            InstalacionPrueba::ejecutar("update SEL_TB_UXA_INS_PARTES set "
                                        "SPIN_RSOCIAL='JUAN PEREZ GARCIA' where SEDJ_NRO=?",
                { A });
        copia.responder(QString());
        QCOMPARE(copia.terminar(), 1);
        otroPrograma.soltar();
        QCOMPARE(copia.lineas.filter(QRegularExpression("^MENSAJE ")),
            QStringList { "MENSAJE Error: Se canceló la emisión de la declaracion jurada " + causa
                + "  Se retiró lo que esta emisión ya había dejado: " + carpeta
                + "/dj.rar, las copias de los testimonios en " + carpeta + "/testimonios." });
        // Nothing was there before this issue: nothing is left.
        QCOMPARE(QDir(carpeta).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList { "SUXA" + A + ".txt" });
    }

    // Each issue puts its testimony folder whole in the place of the earlier one, also on a
    // drive that cannot do it in one step (some network shares): it leaves its pair, and nothing
    // an earlier one left there stays.
    void testimoniosDeUnaEmisionAnterior_data()
    {
        QTest::addColumn<QString>("intercambio");
        QTest::newRow("en un paso") << QString();
        QTest::newRow("la unidad no intercambia") << "rechazado";
    }
    void testimoniosDeUnaEmisionAnterior()
    {
        QFETCH(QString, intercambio);
        const QString carpeta = escenario->carpetaDJ(A);
        QTemporaryDir destino;
        const Modo modo { {},
            intercambio.isEmpty()
                ? QHash<QString, QString>()
                : QHash<QString, QString> { { "TAVON_INTERCAMBIO", intercambio } } };
        Emitir(A, destino.path(), modo);
        QVERIFY(Escribir(carpeta + "/testimonios/" + A + "-0002.pdf", "de otra emisión"));
        struct stat anterior;
        QCOMPARE(::stat(QFile::encodeName(carpeta + "/testimonios").constData(), &anterior), 0);
        const QByteArray corregido = Testimonio(A) + " corregido";
        QVERIFY(Escribir(Fuente(A), corregido));
        Emitir(A, destino.path(), modo);
        if (QTest::currentTestFailed())
            return;
        ComprobarArchivo(carpeta + "/dj.rar", A, corregido);
        ComprobarTestimonios(carpeta, A, corregido);
        QCOMPARE(Trabajos(carpeta), QStringList());
        struct stat actual;
        QCOMPARE(::stat(QFile::encodeName(carpeta + "/testimonios").constData(), &actual), 0);
        QVERIFY(actual.st_ino != anterior.st_ino);
    }

    // The working archive is taken away before the last member is added (a copy on another
    // computer, whose locks stay there, took the live working folder for a leftover), cut
    // short once the archiver ended, given other bytes for the same member (same name and
    // size), or given a member this run never packed: the copy reads the archive back, tells
    // what it found, and delivers nothing.
    void archivoDeTrabajoTocado_data()
    {
        QTest::addColumn<bool>("conTestimonio");
        QTest::addColumn<QString>("tocado");
        QTest::addColumn<QString>("falla"); // %1 the working archive, %2 the declaration
        QTest::newRow("quitado antes del último miembro")
            << true << "quitado"
            << "Al archivo comprimido %1 le falta el miembro SUXA%2.txt.";
        QTest::newRow("recortado después del compresor")
            << false << "recortado"
            << "El archivo comprimido %1 está dañado o no es un archivo RAR válido (termina "
               "antes de tiempo).";
        // The member's header still matches: only its stored bytes tell.
        QTest::newRow("un byte de los datos cambiado")
            << true << "byte"
            << "En el archivo comprimido %1, el miembro SUXA%2.txt no tiene los datos que se "
               "empaquetaron.";
        QTest::newRow("un miembro de más")
            << false << "miembro de más"
            << "El archivo comprimido %1 tiene un miembro que no se empaquetó: ajeno.txt.";
    }
    void archivoDeTrabajoTocado()
    {
        QFETCH(bool, conTestimonio);
        QFETCH(QString, tocado);
        QFETCH(QString, falla);
        if (!conTestimonio)
            InstalacionPrueba::ejecutar("update SEL_TB_UXA_DETDJ set SEDD_FNAME_TESTIMONIO=NULL");
        const QString carpeta = escenario->carpetaDJ(A);
        // Held as soon as its first archiver has put the working archive in its place (it works
        // inside the working folder, and names the archive bare).
        Retencion archivador(QStringLiteral("dj.rar"));
        QHash<QString, QString> variables = archivador.variables();
        variables.insert(QStringLiteral("TAVON_RETENER_EN"), QStringLiteral("renombrar"));
        Copia copia;
        copia.iniciar(escenario->instalacion.ruta(), A, { {}, variables });
        QVERIFY(copia.esperar("CONECTADA"));
        copia.responder(QString());
        QVERIFY2(archivador.esperar() > 0, qPrintable(copia.informe()));
        const QStringList trabajo = QDir(carpeta).entryList(
            { QStringLiteral(".trabajo.*.d") }, QDir::Dirs | QDir::Hidden);
        QCOMPARE(trabajo.size(), 1);
        // It holds the export file alone, its last data byte just before the 7-byte end block.
        QFile armado(carpeta + u'/' + trabajo.first() + QStringLiteral("/dj.rar"));
        if (tocado == "recortado") {
            QVERIFY(armado.resize(armado.size() - 100));
        } else if (tocado == "quitado") {
            QVERIFY(armado.remove());
        } else if (tocado == "byte") {
            QVERIFY(armado.open(QIODevice::ReadWrite));
            QVERIFY(armado.seek(armado.size() - 8));
            char dato = 0;
            QVERIFY(armado.getChar(&dato));
            QVERIFY(armado.seek(armado.size() - 8));
            QVERIFY(armado.putChar(char(dato ^ 0x55)));
            armado.close();
        } else {
            QTemporaryDir ajenos;
            const QString ajeno = ajenos.filePath(QStringLiteral("ajeno.txt"));
            QFile archivo(ajeno);
            QVERIFY(archivo.open(QIODevice::WriteOnly) && archivo.write("ajeno") == 5);
            archivo.close();
            QProcess rar;
            rar.start(InstalacionPrueba::rar(),
                { QStringLiteral("a"), QStringLiteral("-y"), armado.fileName(), ajeno });
            QVERIFY(rar.waitForFinished());
            QCOMPARE(rar.exitCode(), 0);
        }
        archivador.soltar();

        QTemporaryDir destino;
        const QString guardado = destino.filePath("SUXA" + A + ".rar");
        if (copia.esperar("GUARDAR"))
            copia.responder(guardado);
        QCOMPARE(copia.terminar(), 1);
        const QStringList mensajes = copia.lineas.filter(QRegularExpression("^MENSAJE "));
        QCOMPARE(mensajes.size(), 1);
        QVERIFY2(mensajes.first().endsWith(" No se entregó nada: emita la DJ nuevamente."),
            qPrintable(copia.informe()));
        falla.replace(QStringLiteral("%1"), armado.fileName()).replace(QStringLiteral("%2"), A);
        QVERIFY2(mensajes.first().contains(falla), qPrintable(copia.informe()));
        QVERIFY(!QFile::exists(guardado));
        QCOMPARE(QDir(carpeta).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList { "SUXA" + A + ".txt" });
    }

    // data/ or the declaration's folder on a read-only disk: the copy names the folder or file
    // it could not make, and why.
    void datosDeSoloLectura_data()
    {
        QTest::addColumn<QString>("soloLectura"); // under the installation
        QTest::addColumn<QString>("mensaje"); // %1 the installation's data folder
        QTest::newRow("data, sin la carpeta de la declaración")
            << "data"
            << "No se pudo crear la carpeta %1/" + A + ": el disco es de sólo lectura.";
        QTest::newRow("la carpeta de la declaración") << "data/" + A
                                                      << "No se pudo escribir el archivo %1/" + A
                + "/SUXA" + A + ".txt: el disco es de sólo lectura.";
    }
    void datosDeSoloLectura()
    {
        QFETCH(QString, soloLectura);
        QFETCH(QString, mensaje);
        const QString datos = escenario->instalacion.archivo("data");
        if (soloLectura == "data")
            QVERIFY(QDir(escenario->carpetaDJ(A)).removeRecursively());
        const QStringList antes = EnSoloLectura(escenario->instalacion.archivo(soloLectura));
        if (antes.isEmpty())
            QSKIP("Esta máquina no deja montar una carpeta de sólo lectura (unshare --mount).");
        Copia copia;
        copia.iniciar(escenario->instalacion.ruta(), A, { antes });
        if (!copia.esperar("CONECTADA") && copia.terminar() == 97)
            QSKIP("Esta máquina no deja montar una carpeta de sólo lectura (mount --bind).");
        copia.responder(QString());
        QCOMPARE(copia.terminar(), 1);
        QCOMPARE(copia.lineas.filter(QRegularExpression("^MENSAJE ")),
            QStringList { "MENSAJE " + mensaje.arg(datos) });
    }

    // A disk that refuses to change Unix permissions (a FAT stick, some network shares): the
    // issue is done all the same, archiver included.
    void permisosRechazados()
    {
        QTemporaryDir destino;
        Emitir(A, destino.path(), { {}, { { "TAVON_PERMISOS", "rechazados" } } });
        ComprobarArchivo(destino.filePath("SUXA" + A + ".rar"), A);
        ComprobarArchivo(escenario->carpetaDJ(A) + "/dj.rar", A);
    }

private:
    // Another copy that issues declaration `nro` while it is being issued: it is told so at once,
    // never reaches its save dialog and ends refused.
    void Rechazada(const QString &nro, const Modo &modo)
    {
        Copia copia;
        copia.iniciar(escenario->instalacion.ruta(), nro, modo);
        QVERIFY(copia.esperar("CONECTADA"));
        copia.responder(QString());
        QCOMPARE(copia.terminar(), 1);
        QCOMPARE(copia.lineas.filter(QRegularExpression("^(MENSAJE|GUARDAR)")),
            QStringList { SeEstaEmitiendo.arg(nro) });
    }

    // Another copy issues declaration `nro` from start to end and saves it in `carpeta`.
    void Emitir(const QString &nro, const QString &carpeta, const Modo &modo = {})
    {
        Copia copia;
        QVERIFY2(copia.hastaGuardar(escenario->instalacion.ruta(), nro, modo),
            qPrintable(copia.informe()));
        copia.responder(carpeta + "/SUXA" + nro + ".rar");
        QVERIFY2(copia.terminar() == 0, qPrintable(copia.informe()));
        QVERIFY(copia.lineas.contains(QStringLiteral("CODIGO ")
            + Valor("select SEDJ_MD5 from SEL_TB_UXA_CABDJ where SEDJ_NRO=?", { nro }).toString()));
    }

    // The archive holds declaration `nro`'s export file and testimony copy, whole, and nothing
    // else.
    void ComprobarArchivo(const QString &archivo, const QString &nro)
    {
        ComprobarArchivo(archivo, nro, Testimonio(nro));
    }
    void ComprobarArchivo(const QString &archivo, const QString &nro, const QByteArray &testimonio)
    {
        ComprobarArchivo(archivo, nro, testimonio, exportacion.value(nro));
    }
    void ComprobarArchivo(const QString &archivo, const QString &nro, const QByteArray &testimonio,
        const QByteArray &exportado)
    {
        QTemporaryDir extraido;
        QProcess siete;
        siete.start(QStringLiteral("7z"), { "x", "-y", "-o" + extraido.path(), archivo });
        QVERIFY(siete.waitForFinished(-1));
        QVERIFY2(siete.exitCode() == 0, qPrintable(archivo + ": " + siete.readAll()));
        const QString txt = "SUXA" + nro + ".txt";
        const QString copia = nro + "-0001.pdf";
        QCOMPARE(
            QDir(extraido.path()).entryList(QDir::Files, QDir::Name), (QStringList { copia, txt }));
        QVERIFY2(Leer(extraido.filePath(txt)) == exportado, qPrintable(archivo));
        QVERIFY2(Leer(extraido.filePath(copia)) == testimonio, qPrintable(archivo));
    }

    // The testimony folder in the declaration's folder `carpeta` holds declaration `nro`'s one
    // copy, with `testimonio`, and nothing else.
    void ComprobarTestimonios(
        const QString &carpeta, const QString &nro, const QByteArray &testimonio)
    {
        QCOMPARE(
            QDir(carpeta + "/testimonios")
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList { nro + "-0001.pdf" });
        QCOMPARE(Leer(carpeta + "/testimonios/" + nro + "-0001.pdf"), testimonio);
    }

    // Where declaration `nro`'s deed keeps its testimony.
    QString Fuente(const QString &nro) const { return testimonios.filePath(nro + ".pdf"); }

    std::unique_ptr<Escenario> escenario;
    QTemporaryDir testimonios;
    QHash<QString, QByteArray> exportacion;
};

QTEST_MAIN(tst_dosCopias)
#include "tst_dosCopias.moc"
