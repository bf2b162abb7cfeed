// kelpa's procedure on a temporary tree: a package built by the test, an installation with
// an old database, the staging folder under a temporary folder of the test's own.

#include "Actualizacion.h"
#include "BasesAntiguas.h"
#include "BasesMigracion.h"
#include "CarpetaPrograma.h"
#include "DialogosGuionados.h"
#include "FrmMain.h"
#include "InstalacionPrueba.h"
#include "Reloj.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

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

} // namespace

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
    void instalacionElegida();
    void instalacionNoElegida();
    void baseFaltante();
    void baseEnUso();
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
    const QByteArray antes = huella(escenario.instalacion("tavon_uxa.mdb"));

    const QString avance = escenario.ejecutar();
    // The package is staged whatever the version.
    QVERIFY(QFile::exists(QDir(escenario.temporal()).filePath("tavon_uxa.mdb")));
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
                              "Padron Agentes de Retención: se importaron 1 registros\n"));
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
    QTemporaryDir carpeta;
    const QDir dir(carpeta.path());
    const QString instalada = dir.filePath("tavon_uxa.mdb");
    const QString migrada = dir.filePath("migrada.mdb");
    QVERIFY(escribir(instalada, "base instalada"));
    QVERIFY(escribir(migrada, "base migrada"));
    QString error;
    const QString respaldo = Actualizacion::ReemplazarBase(instalada, migrada, dir.filePath("bkp"),
        Hoy, &error, [](const QString &, const QString &destino, QString *motivo) {
            escribir(destino, "base mig");
            *motivo = QStringLiteral("No queda espacio en el disco");
            return false;
        });
    QVERIFY(respaldo.isEmpty());
    QCOMPARE(error, QStringLiteral("No queda espacio en el disco"));
    QCOMPARE(contenido(instalada), QByteArray("base instalada"));
    QCOMPARE(QDir(carpeta.path()).entryList(QDir::Files),
        QStringList({ "migrada.mdb", "tavon_uxa.mdb" }));

    // The same with a working copy replaces it and keeps the old one.
    const QString hecho
        = Actualizacion::ReemplazarBase(instalada, migrada, dir.filePath("bkp"), Hoy, &error);
    QCOMPARE(hecho, dir.filePath("bkp/bkp26121301.mdb"));
    QCOMPARE(contenido(instalada), QByteArray("base migrada"));
    QCOMPARE(contenido(hecho), QByteArray("base instalada"));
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

// Files an earlier update left in the staging folder never reach this one; the folder is
// closed to other users.
void tst_kelpa::carpetaTemporalVaciada()
{
    Escenario escenario;
    QVERIFY(escenario.valido());
    const QDir temporal(escenario.temporal());
    QVERIFY(temporal.mkpath("subcarpeta"));
    QVERIFY(QFile::setPermissions(temporal.path(),
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
            | QFile::ExeOther));
    QVERIFY(escribir(temporal.filePath("anterior.mdb"), "de otra actualización"));
    QVERIFY(QFile::setPermissions(temporal.filePath("anterior.mdb"), QFile::ReadOwner));
    escenario.ejecutar();
    QStringList archivos = temporal.entryList(QDir::Files);
    archivos.sort();
    QCOMPARE(archivos, QStringList({ "TAVON_UXA", "rar", "tavon_uxa.mdb" }));
    QVERIFY(temporal.exists("subcarpeta"));
    QCOMPARE(QFile::permissions(temporal.path()) & 0x0077, QFileDevice::Permissions());
}

void tst_kelpa::carpetaTemporalAjena_data()
{
    QTest::addColumn<bool>("enlace");
    QTest::newRow("un enlace") << true;
    QTest::newRow("un archivo") << false;
}

// Nothing is copied into a staging folder that is not the user's own folder.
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
    const QByteArray antes = huella(escenario.instalacion("tavon_uxa.mdb"));
    escenario.ejecutar();
    QCOMPARE(escenario.dialogos.textos().size(), 1);
    QVERIFY(escenario.dialogos.textos().at(0).contains("no es una carpeta propia del usuario"));
    QVERIFY(QDir(otra.path()).isEmpty());
    QCOMPARE(huella(escenario.instalacion("tavon_uxa.mdb")), antes);
    QVERIFY(escenario.iniciados.isEmpty());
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

// A missing database is reported, never created.
void tst_kelpa::baseFaltante()
{
    Escenario escenario;
    QVERIFY(escenario.valido());
    QVERIFY(QFile::remove(escenario.instalacion("tavon_uxa.mdb")));
    escenario.ejecutar();
    QCOMPARE(escenario.dialogos.textos(),
        QStringList { QStringLiteral("No se encuentra la base de datos %1.")
                          .arg(escenario.instalacion("tavon_uxa.mdb")) });
    QVERIFY(!QFile::exists(escenario.instalacion("tavon_uxa.mdb")));
    QVERIFY(escenario.iniciados.isEmpty());
}

// A running TAVON_UXA holds its database open: replacing it under the program is refused.
void tst_kelpa::baseEnUso()
{
    Escenario escenario;
    QVERIFY(escenario.valido());
    QProcess abierto;
    abierto.setStandardInputFile(escenario.instalacion("tavon_uxa.mdb"));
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
        "No se pudieron importar 1 registros de la base de datos instalada"));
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
    QVERIFY(avance.contains("La actualizacion se realizo, pero no se importaron 1 registros"));
    QCOMPARE(escenario.iniciados.size(), 1);
}

QTEST_MAIN(tst_kelpa)
#include "tst_kelpa.moc"
