// Times the migration of a 100,000-row installation against a bare SQLite copy of the same
// rows (INSERT ... SELECT from the attached old database, one transaction). Goal: the
// migration within three times the bare copy.
//
// Usage: bench_migracion

#include "BasesAntiguas.h"
#include "BasesMigracion.h"
#include "EscenarioMigracion.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <cstdio>

using BasesAntiguas::BaseAntigua;
using BasesAntiguas::Esquema;

namespace {

// Each round builds fresh files; the best time of the rounds is kept for each side.
constexpr int kRondas = 3;

// Rows per table; 100,000 in all.
struct Tamanio {
    const char *tabla;
    int filas;
};
// Header and deed-row counts must equal kCabeceras and kRenglones. The sum is 100 + 1,900 + 15,000
// + 8,000 + 22,000 + 3 × 15,000 + 2,000 + 6,000 = 100,000.
const Tamanio kTamanios[] = {
    { "SEL_TB_UXA_PADRON", 100 },
    { "SEL_TB_UXA_CABDJ", 1900 },
    { "SEL_TB_UXA_DETDJ", 15000 },
    { "SEL_TB_UXA_INS_INMUEBLES", 8000 },
    { "SEL_TB_UXA_INS_PARTES", 22000 },
    { "SEL_TB_UXA_INS_OPERACIONES", 15000 },
    { "SEL_TB_UXA_INS_VC", 15000 },
    { "SEL_TB_UXA_INS_ROLES", 15000 },
    { "SEL_TB_UXA_BOLDEP", 2000 },
    { "SEL_TB_UXA_COMP_RET", 6000 },
};

// With 1,900 headers and 15,000 deed rows, each header gets about eight deed rows, and every
// dependent row finds an existing deed row.
constexpr int kCabeceras = 1900;
constexpr int kRenglones = 15000;

// The value of a column in row i of a table, as an SQL expression over i. Deed row i belongs
// to header i % kCabeceras; row i of a table that hangs from the deed rows belongs to deed
// row i % kRenglones and is numbered i / kRenglones + 1 within it.
QString valorDe(const QString &tabla, const QString &columna)
{
    // In the header table the row itself is the header, so `i` stands in directly.
    const bool esCabecera = tabla == QLatin1String("SEL_TB_UXA_CABDJ");
    const QString renglon = QStringLiteral("(i % %1)").arg(kRenglones);
    const QString cabecera = esCabecera ? QStringLiteral("i")
                                        : QStringLiteral("(%1 % %2)").arg(renglon).arg(kCabeceras);
    // Header h is numbered by year 2000 + h / 12 and month 1 + h % 12, so each header has its own
    // number; h = 77 gives '00101-2006-06-001'.
    if (columna == QLatin1String("SEDJ_NRO"))
        return QStringLiteral("printf('00101-%04d-%02d-001', 2000 + %1 / 12, 1 + %1 % 12)")
            .arg(cabecera);
    // These use `i` directly, which equals `cabecera` in the header table, so the period agrees
    // with SEDJ_NRO there.
    if (columna == QLatin1String("SEDJ_ANIO"))
        return QStringLiteral("2000 + i / 12");
    if (columna == QLatin1String("SEDJ_MES"))
        return QStringLiteral("1 + i % 12");
    // Deed row r gets id r / 1900 + 1 under header r % 1900, so each (header, id) pair is
    // distinct; r = 3805 is id 3 of header 5.
    if (columna == QLatin1String("SEDD_ID"))
        return QStringLiteral("(%1 / %2 + 1)").arg(renglon).arg(kCabeceras);
    // Row i of a child table is child number i / 15000 + 1 of deed row i % 15000; rows 15,000 to
    // 21,999 of the 22,000 parts are the second part of deed rows 0 to 6,999.
    if (columna == QLatin1String("SEDO_ID") || columna == QLatin1String("SPIN_ID")
        || columna == QLatin1String("SEII_ID") || columna == QLatin1String("SVCI_ID"))
        return QStringLiteral("(i / %1 + 1)").arg(kRenglones);
    // `i` stays below 6,000, so five digits keep every certificate number distinct.
    if (columna == QLatin1String("SCRT_NRO"))
        return QStringLiteral("printf('02-00101-2006-%05d', i)");
    if (columna == QLatin1String("SBDI_NROBOLETA"))
        return QStringLiteral("printf('202%019d', i)");
    if (columna == QLatin1String("SUXA_NRO"))
        return QStringLiteral("i");
    // One code for every row of these columns.
    if (columna == QLatin1String("SROL_ID") || columna == QLatin1String("SSUB_ID"))
        return QStringLiteral("4183001");
    // Lower case, so the migration's upper-casing rule runs on every deed row.
    if (columna == QLatin1String("SEDD_ESTADO"))
        return QStringLiteral("'p'");
    // The SQL literal stores TEXTO D''ANGELO with two quote marks, so the doubled-quote rule has
    // work on every text column it covers.
    if (columna.contains(QLatin1String("NOMBRE")) || columna.contains(QLatin1String("OBS"))
        || columna.contains(QLatin1String("DOMICILIO")))
        return QStringLiteral("'TEXTO D''''ANGELO ' || i");
    // Every other column gets a small number from 0 to 96.
    return QStringLiteral("i % 97");
}

bool poblar(BaseAntigua &vieja)
{
    // One transaction for all tables. Once a step fails, `ok` stays false and the `&&` skips later
    // inserts, but the commit is skipped too.
    bool ok = vieja.ejecutar(QStringLiteral("begin"));
    for (const Tamanio &t : kTamanios) {
        const QString tabla = QString::fromLatin1(t.tabla);
        const QStringList columnas = BasesAntiguas::Columnas(tabla, Esquema::Actual);
        QStringList valores;
        for (const QString &columna : columnas)
            valores.append(valorDe(tabla, columna));
        // The recursive CTE yields i = 0 … filas − 1, one generated row per value, e.g. 0 to 99
        // for the 100 agents.
        ok = ok
            && vieja.ejecutar(QStringLiteral("insert into %1 (%2) with recursive n(i) as "
                                             "(select 0 union all select i + 1 from n where "
                                             "i < %3) select %4 from n")
                                  .arg(tabla, columnas.join(QStringLiteral(", ")))
                                  .arg(t.filas - 1)
                                  .arg(valores.join(QStringLiteral(", "))));
    }
    return ok && vieja.ejecutar(QStringLiteral("commit"));
}

// The same rows copied by SQLite alone, into a fresh copy of the template.
double copiaDesnuda(const EscenarioMigracion &escenario)
{
    // Opening the file and attaching the old one happen before the timer starts, so only the copy
    // itself is timed.
    QString error;
    QSqlDatabase bd
        = BasesMigracion::Abrir(QStringLiteral("bench"), escenario.nueva(), false, &error);
    QSqlQuery q(bd);
    // The result is not checked; if the attach fails, the inserts fail and -1 is returned.
    q.exec(QStringLiteral("attach database '%1' as vieja").arg(escenario.vieja()));
    QElapsedTimer reloj;
    reloj.start();
    bool ok = bd.transaction();
    for (const Tamanio &t : kTamanios) {
        const QString tabla = QString::fromLatin1(t.tabla);
        QStringList comunes;
        const QSqlRecord destino = bd.record(tabla);
        const QStringList origen = BasesAntiguas::Columnas(tabla, Esquema::Actual);
        // Only columns present both in the new table and in the old schema are copied, and SBDI_ID
        // is always left out, so the new table fills it as it does for any omitted column.
        for (int i = 0; i < destino.count(); ++i)
            if (origen.contains(destino.fieldName(i)) && destino.fieldName(i) != "SBDI_ID")
                comunes.append(destino.fieldName(i));
        const QString lista = comunes.join(QStringLiteral(", "));
        ok = ok
            && q.exec(QStringLiteral("insert into main.%1 (%2) select %2 from vieja.%1")
                          .arg(tabla, lista));
    }
    ok = ok && bd.commit();
    const double segundos = reloj.nsecsElapsed() / 1e9;
    if (!ok)
        std::fprintf(stderr, "copia: %s\n", qPrintable(q.lastError().text()));
    // The query and the handle are dropped before Cerrar releases the connection name.
    q = QSqlQuery();
    bd = QSqlDatabase();
    BasesMigracion::Cerrar(QStringLiteral("bench"));
    // -1 stands for a failed copy.
    return ok ? segundos : -1;
}

} // namespace

// Each round fills an old database of the newest old schema and times the migration into a fresh
// template copy. It then times a bare SQLite copy of the same old file into another fresh copy.
// The process exits with 1 if the old database cannot be built or if the migration is incomplete
// or rejects or orphans any row.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    double mejorMigracion = -1;
    double mejorCopia = -1;
    for (int ronda = 0; ronda < kRondas; ++ronda) {
        EscenarioMigracion escenario;
        {
            // The scope closes the old file before the migration opens it.
            BaseAntigua vieja(
                escenario.vieja(), Esquema::Actual, QVariant(QStringLiteral("2.4.0")));
            if (!vieja.valida() || !poblar(vieja))
                return 1;
        }
        QElapsedTimer reloj;
        reloj.start();
        const auto resultado = escenario.migrar(QStringLiteral("2.4.0"));
        const double migracion = reloj.nsecsElapsed() / 1e9;
        if (!resultado.completa || !resultado.rechazados.isEmpty()
            || !resultado.huerfanos.isEmpty()) {
            std::fprintf(stderr, "migración: %s (%lld rechazados, %lld huérfanos)\n",
                qPrintable(resultado.error), qlonglong(resultado.rechazados.size()),
                qlonglong(resultado.huerfanos.size()));
            return 1;
        }
        // Total of the per-table counts the migration reports, printed beside the times.
        qint64 filas = 0;
        for (qint64 n : resultado.importados)
            filas += n;

        // A second scene gives the bare copy its own untouched template copy; the remove is there
        // because QFile::copy will not overwrite a file.
        EscenarioMigracion otra;
        QFile::remove(otra.vieja());
        QFile::copy(escenario.vieja(), otra.vieja());
        const double copia = copiaDesnuda(otra);
        std::printf("ronda %d: %lld filas, migración %.3f s, copia de SQLite %.3f s\n", ronda + 1,
            qlonglong(filas), migracion, copia);
        if (mejorMigracion < 0 || migracion < mejorMigracion)
            mejorMigracion = migracion;
        // A failed copy (-1) never replaces a real best time; if every copy fails, mejorCopia
        // stays -1 and the printed ratio is negative.
        if (mejorCopia < 0 || (copia >= 0 && copia < mejorCopia))
            mejorCopia = copia;
    }
    std::printf("mejor: migración %.3f s, copia de SQLite %.3f s, razón %.2f (meta: 3 o menos)\n",
        mejorMigracion, mejorCopia, mejorMigracion / mejorCopia);
    return 0;
}
