// Times the declaration list on a large office: 10,000 declarations of 20 agents with
// 100,000 deed rows. Opening the list (query, model and first paint) and changing the agent
// filter should each take under 100 ms and within twice the bare query that reads every
// row of the same statement on the same database.
//
// Usage: bench_listaDJ   (runs offscreen; builds its database in a temporary folder)

#include "ConsultasDJ.h"
#include "DialogosGuionados.h"
#include "InstalacionPrueba.h"
#include "MDIPrincipal.h"
#include "Ventanas.h"
#include "frmDJ_buscar.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTableView>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// 20 agents of 500 declarations each make the 10,000 headers, and 10 rows each make the 100,000
// deed rows.
constexpr int Agentes = 20;
constexpr int DeclaracionesPorAgente = 500;
constexpr int RenglonesPorDeclaracion = 10;
// Each measurement is repeated this many times and only the fastest round is kept.
constexpr int Rondas = 7;

// Binds by position from 0, so `valores` must follow the order of the statement's placeholders.
bool Ejecutar(QSqlQuery &consulta, const QVariantList &valores)
{
    for (int i = 0; i < valores.size(); ++i)
        consulta.bindValue(i, valores.at(i));
    return consulta.exec();
}

bool LlenarBase()
{
    QSqlDatabase bd = InstalacionPrueba::bd();
    // All rows go in one transaction and are committed at the end. The function returns false at
    // the first insert that fails.
    bd.transaction();
    QSqlQuery agente(bd);
    agente.prepare("insert into SEL_TB_UXA_PADRON (SUXA_NRO, SUXA_TITULAR_NOMBRE,"
                   " SUXA_TITULAR_CUIT) values (?, ?, ?)");
    QSqlQuery cabecera(bd);
    cabecera.prepare("insert into SEL_TB_UXA_CABDJ (SEDJ_NRO, SEDJ_ANIO, SEDJ_MES,"
                     " SEDJ_SECUENCIA, SEDJ_ESTADO, SEDJ_OBSERVACIONES, SEDJ_TOTAL_RETENIDO,"
                     " SEDJ_FVENCIMIENTO, SUXA_NRO, SEDJ_TITULAR_NOMBRE, SEDJ_TITULAR_CUIT)"
                     " values (?, ?, ?, ?, 0, 'OBS', 100, '2010-01-15', ?, ?, ?)");
    QSqlQuery renglon(bd);
    renglon.prepare("insert into SEL_TB_UXA_DETDJ (SEDJ_NRO, SEDD_ID, SEDD_DIA,"
                    " SEDD_ESCRITURA_NRO, SEDD_FOLIO, SEDD_TOTAL_IMPUESTO, SEDD_ESTADO,"
                    " SEDD_ALCANZADO) values (?, ?, 1, ?, ?, 10, 'P', 'S')");
    for (int a = 1; a <= Agentes; ++a) {
        // Agent 3 gets CUIT 20000003000 and its titular is "ESCRIBANIA 3".
        const qlonglong cuit = 20000000000LL + a * 1000;
        const QString titular = QStringLiteral("ESCRIBANIA %1").arg(a);
        if (!Ejecutar(agente, { a, titular, cuit }))
            return false;
        // Four declarations a month (the original and three rectifications) from 2006/06.
        for (int d = 0; d < DeclaracionesPorAgente; ++d) {
            // For example, agent 1 with d = 0 gives year 2006, month 6, sequence 0, so nro is
            // 20000001000060600. d = 28 gives period 7, year 2007 and month 1.
            const int periodo = d / 4;
            const int anio = 2006 + (5 + periodo) / 12;
            const int mes = (5 + periodo) % 12 + 1;
            const int secuencia = d % 4;
            const QString nro = QStringLiteral("%1%2%3%4")
                                    .arg(cuit)
                                    .arg(anio % 100, 2, 10, QLatin1Char('0'))
                                    .arg(mes, 2, 10, QLatin1Char('0'))
                                    .arg(secuencia, 2, 10, QLatin1Char('0'));
            if (!Ejecutar(cabecera, { nro, anio, mes, secuencia, a, titular, cuit }))
                return false;
            for (int r = 1; r <= RenglonesPorDeclaracion; ++r)
                if (!Ejecutar(renglon, { nro, r, d * 100 + r, r }))
                    return false;
        }
    }
    return bd.commit();
}

// Best of the rounds, in milliseconds.
double Mejor(const std::function<void()> &preparar, const std::function<void()> &medir)
{
    double mejor = 1e9;
    for (int ronda = 0; ronda < Rondas; ++ronda) {
        preparar();
        // The timer starts after `preparar`, so only the work in `medir` is timed.
        QElapsedTimer reloj;
        reloj.start();
        medir();
        mejor = std::min(mejor, reloj.nsecsElapsed() / 1e6);
    }
    return mejor;
}

// The bare statement of the list: run forward only and every row read.
double ConsultaPura(const ConsultasDJ::Filtro &filtro)
{
    return Mejor([] {},
        [&] {
            QVariantList valores;
            // Builds the list's own statement and bind values for the filter, so the list and the
            // bare query run the same SQL.
            const QString sql = ConsultasDJ::SqlLista(filtro, valores);
            QSqlQuery consulta(InstalacionPrueba::bd());
            consulta.setForwardOnly(true);
            QSqlError error;
            ConsultasDJ::Ejecutar(consulta, sql, valores, error);
            int filas = 0;
            // Every row is stepped through, so the cost of reading rows is in the time and not
            // only the cost of running the query.
            while (consulta.next())
                ++filas;
            if (filas == 0)
                std::fprintf(stderr, "la consulta no devolvió filas\n");
        });
}

void Informar(const char *que, double ventana, double pura)
{
    // "bien" is printed only when the window takes under 100 ms and no more than twice the bare
    // query.
    std::printf("%-34s %8.2f ms   consulta pura %8.2f ms   razón %5.2f   %s\n", que, ventana, pura,
        ventana / pura, ventana < 100 && ventana <= 2 * pura ? "bien" : "FUERA DE LA META");
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstalacionPrueba instalacion;
    DialogosGuionados dialogos;
    MDIPrincipal principal;
    // The checks short-circuit: the database is filled only once the installation is valid and the
    // main window has loaded.
    if (!instalacion.valida() || !principal.Cargar() || !LlenarBase()) {
        std::fprintf(stderr, "no se pudo preparar la base de datos\n");
        return 1;
    }
    principal.resize(1200, 800);
    principal.show();
    QApplication::processEvents();

    const auto pintar = [](frmDJ_buscar *lista) {
        auto *grilla = lista->findChild<QTableView *>("flx");
        // repaint() paints at once rather than scheduling a paint, so the first paint falls inside
        // the timed work.
        grilla->viewport()->repaint();
    };
    const double abrir = Mejor(
        [] {
            // Closing any open list before each round makes every round open the list from scratch
            // through the menu action.
            if (frmDJ_buscar *lista = Ventanas::Abierta<frmDJ_buscar>())
                Ventanas::Cerrar(lista);
            QApplication::processEvents();
        },
        [&] {
            principal.findChild<QAction *>("ssmDJ")->trigger();
            QApplication::processEvents();
            pintar(Ventanas::Abierta<frmDJ_buscar>());
        });
    Informar("abrir la lista (10.000 DJ)", abrir, ConsultaPura({}));

    frmDJ_buscar *lista = Ventanas::Abierta<frmDJ_buscar>();
    auto *agentes = lista->findChild<QComboBox *>("cboUXA");
    int agente = 0;
    const double filtrar = Mejor([] {},
        [&] {
            // Cycles through indices 1 to 20 and wraps back to 1, so each round picks a different
            // agent from the one before. With 7 rounds that is indices 1 through 7.
            agente = agente % Agentes + 1;
            agentes->setCurrentIndex(agente);
            // Setting the index alone does not emit `activated`, so it is emitted by hand, as when
            // a user picks an item.
            emit agentes->activated(agente);
            pintar(lista);
        });
    ConsultasDJ::Filtro filtro;
    // The bare query is measured for the agent at index 1, which is one of the agents the filter
    // rounds cycle through.
    filtro.agente = agentes->itemData(1).toInt();
    Informar("cambiar el filtro de agente (500 DJ)", filtrar, ConsultaPura(filtro));
    return 0;
}
