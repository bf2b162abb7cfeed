// Two copies of the program issuing declarations at once over one installation, as two clerks
// do with the program's folder on a shared drive: each archive saved holds its own declaration,
// whatever the other copy does meanwhile, and no copy removes what the other is writing.

#include "DJPrueba.h"
#include "ExportacionDJ.h"
#include "OtraConexion.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>

using namespace DJPrueba;

namespace {

const QString A = Nro;
const QString B = QStringLiteral("20123456786260700");

QByteArray Testimonio(const QString &nro)
{
    // Large enough that packing it takes a while, so that two copies' work overlaps.
    return QByteArray(1 << 20, 'x') + nro.toLatin1();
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

    // `antes`: a program, with its arguments, that the copy runs under.
    void iniciar(const QString &carpeta, const QString &nro, const QStringList &antes = {})
    {
        const QStringList argumentos { QStringLiteral(COPIA_EMISION), carpeta, nro,
            QStringLiteral("--esperar-bd") };
        const QStringList todo = antes + argumentos;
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

    // The exit code, once the copy ended on its own; -1 when it did not.
    int terminar()
    {
        const bool terminada = proceso.waitForFinished(120000);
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

// The command that starts a program in a process namespace of its own, where its process
// number is `numero`: a process of "another computer", whose number means nothing here.
// Empty where this machine does not let the test make one.
QStringList EnOtroEspacioDeProcesos(qint64 numero)
{
    const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
    if (unshare.isEmpty())
        return {};
    // Processes that end at once take the numbers before it; a job in the background would
    // read nothing, so the program gets the standard input through another descriptor.
    const QString guion
        = QStringLiteral("exec 3<&0; n=$1; shift; "
                         "while :; do true & p=$!; wait $p; [ $p -ge $((n - 1)) ] && break; done; "
                         "\"$@\" 0<&3 3<&- & wait $!");
    const QList<QStringList> formas { { "--pid", "--fork" },
        { "--user", "--map-root-user", "--pid", "--fork" } };
    for (const QStringList &opciones : formas) {
        QProcess prueba;
        prueba.start(unshare, opciones + QStringList { "true" });
        if (prueba.waitForFinished() && prueba.exitStatus() == QProcess::NormalExit
            && prueba.exitCode() == 0)
            return QStringList { unshare } + opciones
                + QStringList { "sh", "-c", guion, "sh", QString::number(numero) };
    }
    return {};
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
            const QString testimonio = testimonios.filePath(nro + ".pdf");
            QVERIFY(Escribir(testimonio, Testimonio(nro)));
            Escritura(1, 100, { { "SEDJ_NRO", nro }, { "SEDD_FNAME_TESTIMONIO", testimonio } });
            const ExportacionDJ::ArchivoDJ archivo = ExportacionDJ::GenerarArchivoDJ(nro);
            QVERIFY(!archivo.codigo.isEmpty());
            exportacion[nro] = Leer(archivo.ruta);
        }
    }
    void cleanup() { escenario.reset(); }

    // Copy 1 sits in its save dialog while copy 2 issues the same declaration and then another:
    // copy 1 still saves the archive it built, and each kept copy is its declaration's.
    void guardarMientrasOtraCopiaEmite()
    {
        Copia primera;
        primera.iniciar(escenario->instalacion.ruta(), A);
        QVERIFY(primera.esperar("CONECTADA"));
        primera.responder(QString());
        QVERIFY(primera.esperar("GUARDAR"));

        QTemporaryDir destino;
        for (const QString &nro : { A, B }) {
            const QString guardado = destino.filePath("segunda-" + nro);
            QVERIFY(QDir().mkdir(guardado));
            Emitir(nro, guardado);
            ComprobarArchivo(guardado + "/SUXA" + nro + ".rar", nro);
            if (QTest::currentTestFailed())
                return;
        }

        primera.responder(destino.filePath("SUXA" + A + ".rar"));
        QVERIFY2(primera.terminar() == 0, qPrintable(primera.informe()));
        ComprobarArchivo(destino.filePath("SUXA" + A + ".rar"), A);
        for (const QString &nro : { A, B })
            ComprobarArchivo(escenario->carpetaDJ(nro) + "/dj.rar", nro);
    }

    // Two copies issue at the same moment, round after round.
    void dosCopiasALaVez_data()
    {
        QTest::addColumn<QString>("otra");
        QTest::newRow("dos declaraciones") << B;
        QTest::newRow("la misma declaración") << A;
    }
    void dosCopiasALaVez()
    {
        QFETCH(QString, otra);
        QTemporaryDir destino;
        for (int vuelta = 1; vuelta <= 4; ++vuelta) {
            const QStringList nros { A, otra };
            Copia copias[2];
            for (int i = 0; i < 2; ++i) {
                copias[i].iniciar(escenario->instalacion.ruta(), nros[i]);
                QVERIFY(copias[i].esperar("CONECTADA"));
            }
            for (Copia &copia : copias)
                copia.responder(QString());
            for (int i = 0; i < 2; ++i) {
                const QString carpeta
                    = destino.filePath(QStringLiteral("%1-%2").arg(vuelta).arg(i));
                QVERIFY(QDir().mkdir(carpeta));
                QVERIFY2(copias[i].esperar("GUARDAR"), qPrintable(copias[i].informe()));
                copias[i].responder(carpeta + "/SUXA" + nros[i] + ".rar");
            }
            for (int i = 0; i < 2; ++i) {
                QVERIFY2(copias[i].terminar() == 0, qPrintable(copias[i].informe()));
                ComprobarArchivo(
                    destino.filePath(
                        QStringLiteral("%1-%2/SUXA%3.rar").arg(vuelta).arg(i).arg(nros[i])),
                    nros[i]);
                if (QTest::currentTestFailed())
                    return;
            }
        }
    }

    // A copy on another computer writes its export file while this copy exports the same
    // declaration: this copy's removal of leftovers leaves that file alone, and both exports
    // end well. The other computer is a process namespace of its own, where the process number
    // in the file's name means nothing here.
    void exportacionEnCursoEnOtraComputadora()
    {
        qint64 numero = 100;
        while (QFileInfo::exists(QStringLiteral("/proc/%1").arg(numero)))
            ++numero;
        const QStringList otroEspacio = EnOtroEspacioDeProcesos(numero);
        if (otroEspacio.isEmpty())
            QSKIP("Esta máquina no deja crear otro espacio de procesos (unshare --pid).");
        const QString carpeta = escenario->carpetaDJ(A);

        Copia lejana;
        Copia local;
        lejana.iniciar(escenario->instalacion.ruta(), A, otroEspacio);
        local.iniciar(escenario->instalacion.ruta(), A);
        QVERIFY(lejana.esperar("CONECTADA"));
        QVERIFY(local.esperar("CONECTADA"));
        {
            // Both copies stop at their first read of the declaration, with their new files
            // begun.
            OtraConexion otroPrograma(escenario->instalacion.rutaBD());
            QVERIFY(otroPrograma.bloquear());
            lejana.responder(QString());
            QVERIFY(EsperarTemporal(carpeta, A, numero));
            if (::kill(pid_t(numero), 0) == 0 || errno != ESRCH)
                QSKIP("Un proceso de esta máquina tomó el número de la copia lejana.");
            const QString enCurso = TemporalesDJ(carpeta, A).value(numero);
            local.responder(QString());
            QVERIFY(EsperarTemporal(carpeta, A, local.proceso.processId()));
            QVERIFY(QFile::exists(carpeta + u'/' + enCurso));
        }

        QTemporaryDir destino;
        for (Copia *copia : { &lejana, &local }) {
            QVERIFY2(copia->esperar("GUARDAR"), qPrintable(copia->informe()));
            const QString guardado = destino.filePath(copia == &local ? "local" : "lejana");
            QVERIFY(QDir().mkdir(guardado));
            copia->responder(guardado + "/SUXA" + A + ".rar");
        }
        QVERIFY2(lejana.terminar() == 0, qPrintable(lejana.informe()));
        QVERIFY2(local.terminar() == 0, qPrintable(local.informe()));
        for (const char *guardado : { "lejana", "local" })
            ComprobarArchivo(destino.filePath(guardado + QStringLiteral("/SUXA") + A + ".rar"), A);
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

private:
    // Another copy issues declaration `nro` from start to end and saves it in `carpeta`.
    void Emitir(const QString &nro, const QString &carpeta)
    {
        Copia copia;
        copia.iniciar(escenario->instalacion.ruta(), nro);
        QVERIFY(copia.esperar("CONECTADA"));
        copia.responder(QString());
        QVERIFY2(copia.esperar("GUARDAR"), qPrintable(copia.informe()));
        copia.responder(carpeta + "/SUXA" + nro + ".rar");
        QVERIFY2(copia.terminar() == 0, qPrintable(copia.informe()));
        QVERIFY(copia.lineas.contains(QStringLiteral("CODIGO ")
            + Valor("select SEDJ_MD5 from SEL_TB_UXA_CABDJ where SEDJ_NRO=?", { nro }).toString()));
    }

    // The archive holds declaration `nro`'s export file and testimony copy, whole, and nothing
    // else.
    void ComprobarArchivo(const QString &archivo, const QString &nro)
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
        QVERIFY2(Leer(extraido.filePath(txt)) == exportacion.value(nro), qPrintable(archivo));
        QVERIFY2(Leer(extraido.filePath(copia)) == Testimonio(nro), qPrintable(archivo));
    }

    std::unique_ptr<Escenario> escenario;
    QTemporaryDir testimonios;
    QHash<QString, QByteArray> exportacion;
};

QTEST_MAIN(tst_dosCopias)
#include "tst_dosCopias.moc"
