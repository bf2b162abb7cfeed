#pragma once

#include <QDate>
#include <QList>
#include <QSqlError>
#include <QString>

#include <optional>

class QSqlQuery;

// The statements on the deposit slips of a declaration (SEL_TB_UXA_BOLDEP). Every value
// reaches the database as a bound parameter and every text is stored as typed. Each function
// returns false on a database error, which it leaves in `error` for the window to word.
namespace BoletasDeposito {

struct ChequeBoleta {
    // Null when the box was empty.
    std::optional<QString> nro;
    std::optional<QString> banco;
    double monto = 0;
};

// One slip as generation writes it. The fine, the forms of payment and the slip type are
// always 0 and the annulled mark null.
struct Boleta {
    QString nroBoleta;
    QDate emision;
    QDate vencimiento;
    // The agent's registry number, stored as the bare number it is.
    qint64 uxaNro = 0;
    QString uxaNombre;
    QString nroDJ;
    QString posicion;
    qint32 bancoId = 0;
    QString bancoDescripcion;
    QString cuenta;
    double importe = 0;
    double interes = 0;
    double total = 0;
    std::optional<QString> filialBanco;
    double efectivo = 0;
    ChequeBoleta cheque1;
    ChequeBoleta cheque2;
    QString codigoBarras;
};

// One line of a declaration's list of slips.
struct FilaBoleta {
    QString nroBoleta;
    double total = 0;
};

// The greatest number among the declaration's slips of a declaration (slip type 0), compared
// as text; empty when it has none.
bool LeerMayorNroBoleta(const QString &nroDJ, QString &mayor, QSqlError &error);

// Inserts the slip, its barcode included, in one statement.
bool InsertarBoleta(const Boleta &boleta, QSqlError &error);

// The declaration's slips in the order they were generated. On an error `filas` keeps the
// rows read so far.
bool LeerBoletas(const QString &nroDJ, QList<FilaBoleta> &filas, QSqlError &error);

// Deletes the slips with that number; `filas` is how many went.
bool BorrarBoleta(const QString &nroBoleta, int &filas, QSqlError &error);

// Runs the query the slip report prints from: the slip with that number joined with its
// declaration, with the columns the report reads, in its order. The query is left before its
// first row.
bool AbrirBoletaParaImprimir(QSqlQuery &consulta, const QString &nroBoleta, QSqlError &error);

} // namespace BoletasDeposito
