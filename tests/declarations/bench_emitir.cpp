// Times emitting 2,000 deeds (each with an operation, two parties with their roles and a
// piece of real estate): the whole chain of "Emitir DJ" up to the printed declaration, which is
// left out: the completeness check, the export file with its code, the archive with the checks
// that the declaration is still the one exported before it is kept and before it is saved, and
// the check before the printing. The file numbers a deed row with three digits, so one
// declaration holds at most 999 rows: the deeds are spread evenly over as many declarations as
// they need. Beside it, in the same run, the baseline: the same bytes written with one plain
// write per declaration and packed by the same archiver. Goal: under 1 s, and within 3.5x of the
// baseline.
//
// Usage: bench_emitir [DEEDS]   (built on demand: cmake --build build --target bench_emitir)

#include "BloqueoDJ.h"
#include "DJPrueba.h"
#include "ExportacionDJ.h"
#include "TransaccionBD.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int MaximoPorDeclaracion = 999;
constexpr int Rondas = 7;

// Answers the save dialog with a fixed folder and counts the messages.
class Destino : public Dialogos::Proveedor
{
public:
    explicit Destino(const QString &ruta)
        : ruta_(ruta)
    {
    }
    QMessageBox::StandardButton mostrar(QWidget *, const Dialogos::Mensaje &m) override
    {
        std::fprintf(stderr, "mensaje: %s\n", qPrintable(m.texto));
        ++mensajes;
        return QMessageBox::Ok;
    }
    QString abrirArchivo(QWidget *, const Dialogos::DialogoArchivo &) override { return {}; }
    QString guardarArchivo(QWidget *, const Dialogos::DialogoArchivo &) override { return ruta_; }
    int mensajes = 0;

private:
    QString ruta_;
};

// Declaration `nro` with `escrituras` deeds numbered from `primera`.
void CargarDeclaracion(const QString &nro, int primera, int escrituras)
{
    using namespace DJPrueba;
    const QVariantHash de { { "SEDJ_NRO", nro } };
    const auto con = [&](QVariantHash valores) {
        valores.insert(de);
        return valores;
    };
    Cabecera({ { "SEDJ_OBSERVACIONES", "DECLARACION DE PRUEBA" } }, nro);
    for (int d = 1; d <= escrituras; ++d) {
        Escritura(d, primera + d - 1,
            con({ { "SEDD_ALCANZADO", "S" }, { "SEDD_TOTAL_IMPUESTO", 150.25 },
                { "SEDD_OBSERVACIONES", "COMPRAVENTA" } }));
        Operacion(d, 1,
            con({ { "SINS_BASEIMPONIBLE", 100000.5 }, { "SINS_ALICUOTA", 1.5 },
                { "SINS_MONTO_FINAL", 150.25 }, { "SINS_OBS", "OPERACION" } }));
        for (int p = 1; p <= 2; ++p) {
            Parte(d, p,
                con({ { "SPIN_NRODOC", QString::number(20000000 + d * 2 + p) },
                    { "SPIN_RSOCIAL", QStringLiteral("PARTE NÚMERO %1").arg(p) },
                    { "SPIN_DOMICILIO", "AV. SIEMPRE VIVA 742" }, { "GLOC_ID", 1 },
                    { "GTSO_ID", 1 }, { "CPAI_CODIGO", "54" } }));
            Rol(d, 1, p, con({ { "SROL_ID", p } }));
        }
        Inmueble(d, 1,
            con({ { "SEII_VAL_FISCAL", 80000 }, { "SEII_UBIC_CALLE", "SAN MARTIN" },
                { "SEII_NCAT_PARCELA", "12" } }));
    }
}

// Seconds that a piece of work takes; -1 when it failed.
double Medir(const std::function<bool()> &trabajo)
{
    QElapsedTimer reloj;
    reloj.start();
    return trabajo() ? reloj.nsecsElapsed() / 1e9 : -1;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    DJPrueba::Escenario escenario;
    if (!escenario.listo) {
        std::fprintf(stderr, "No se pudo preparar la instalación de prueba.\n");
        return 1;
    }
    const int escrituras = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 2000;
    const int declaraciones = (escrituras + MaximoPorDeclaracion - 1) / MaximoPorDeclaracion;
    QStringList numeros;
    {
        TransaccionBD transaccion;
        for (int i = 0, primera = 1; i < declaraciones; ++i) {
            const int cuantas = escrituras / declaraciones + (i < escrituras % declaraciones);
            // One period per declaration of the same agent: June, July, ...
            numeros << QStringLiteral("20123456786260%100").arg(6 + i);
            CargarDeclaracion(numeros.last(), primera, cuantas);
            primera += cuantas;
        }
        transaccion.confirmar();
    }
    QTemporaryDir salida;
    Destino destino(salida.filePath(QStringLiteral("SUXA.rar")));
    Dialogos::instalar(&destino);

    QStringList codigos;
    double tiempo[3] = {};
    const auto emitir = [&] {
        codigos.clear();
        QElapsedTimer reloj;
        for (const QString &nro : numeros) {
            reloj.start();
            // Held as "Emitir DJ" holds it, from the start until it is done.
            BloqueoDJ bloqueo;
            if (!bloqueo.tomar(nro) || !ExportacionDJ::VerificarDJCompleta(nro))
                return false;
            tiempo[0] += reloj.nsecsElapsed() / 1e9;
            reloj.start();
            const ExportacionDJ::ArchivoDJ archivo = ExportacionDJ::GenerarArchivoDJ(nro);
            codigos << archivo.codigo;
            tiempo[1] += reloj.nsecsElapsed() / 1e9;
            // The archive with its two checks, then the one right before the printed
            // declaration: what "Emitir DJ" runs between the export and the printing.
            reloj.start();
            if (codigos.last().isEmpty() || !ExportacionDJ::EntregarDJ(nro, archivo))
                return false;
            tiempo[2] += reloj.nsecsElapsed() / 1e9;
        }
        return true;
    };
    // A first issue makes the files that the baseline writes again.
    if (!emitir() || destino.mensajes > 0) {
        std::fprintf(stderr, "La emisión falló.\n");
        return 1;
    }

    // The baseline: the same bytes, one write and one run of the archiver per declaration.
    QList<QByteArray> contenidos;
    qint64 total = 0;
    for (const QString &nro : numeros) {
        contenidos << DJPrueba::Leer(escenario.archivoDJ(nro));
        total += contenidos.last().size();
    }
    const auto base = [&] {
        for (int i = 0; i < contenidos.size(); ++i) {
            const QString plano = salida.filePath(QStringLiteral("plano%1.txt").arg(i));
            const QString archivo = salida.filePath(QStringLiteral("plano%1.rar").arg(i));
            QFile::remove(archivo);
            QFile f(plano);
            if (!f.open(QIODevice::WriteOnly) || f.write(contenidos[i]) != contenidos[i].size())
                return false;
            f.close();
            QProcess rar;
            rar.start(escenario.instalacion.archivo(QStringLiteral("rar")),
                { QStringLiteral("a"), QStringLiteral("-y"), archivo, plano });
            if (!rar.waitForFinished(-1) || rar.exitCode() != 0)
                return false;
        }
        return true;
    };

    // Both in turn, so that whatever else the machine does weighs on both alike; the best of
    // each is kept.
    double mejorEmitir = 1e9;
    double mejorBase = 1e9;
    double fases[3] = { 1e9, 1e9, 1e9 };
    for (int ronda = 0; ronda < Rondas; ++ronda) {
        std::fill(std::begin(tiempo), std::end(tiempo), 0.0);
        const double e = Medir(emitir);
        const double b = Medir(base);
        if (e < 0 || b < 0 || destino.mensajes > 0) {
            std::fprintf(stderr, "La emisión o la referencia fallaron.\n");
            return 1;
        }
        mejorEmitir = std::min(mejorEmitir, e);
        mejorBase = std::min(mejorBase, b);
        for (int i = 0; i < 3; ++i)
            fases[i] = std::min(fases[i], tiempo[i]);
    }
    Dialogos::instalar(nullptr);

    std::printf("%d escrituras en %d declaraciones: %lld bytes, códigos %s\n", escrituras,
        int(numeros.size()), qlonglong(total), qPrintable(codigos.join(u' ')));
    std::printf("emitir hasta la impresión: %.3f s (objetivo: menos de 1 s)\n", mejorEmitir);
    std::printf("  verificar %.3f s, generar %.3f s, archivar y comprobar %.3f s\n", fases[0],
        fases[1], fases[2]);
    std::printf("una escritura plana + el compresor: %.3f s\n", mejorBase);
    std::printf("relación: %.2fx (objetivo: 3.5x o menos)\n", mejorEmitir / mejorBase);
    return mejorEmitir < 1 && mejorEmitir <= 3.5 * mejorBase ? 0 : 2;
}
