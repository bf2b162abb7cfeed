/*
 * Issues a deed's withholding certificate. The next number comes from the later of two sources:
 * the highest number in the certificate table and the last number kept as a setting. Mayor and
 * SiguienteNumero work on the text alone, comparing numbers by the year and sequence found at
 * fixed positions. Emitir reads both sources, voids the deed row's certificates, inserts the new
 * one and stores its number in the setting, all inside one transaction. EmitirEImprimir shows
 * Emitir's error, or opens the committed certificate in the report viewer.
 */
#include "ComprobanteRetencion.h"

#include "Dialogos.h"
#include "ErroresBD.h"
#include "NumeracionComprobantes.h"
#include "Reloj.h"
#include "SentenciasBD.h"
#include "TransaccionBD.h"
#include "deUXA.h"
#include "frmReportes.h"

#include <QSqlQuery>

#include <cmath>
#include <utility>

namespace ComprobanteRetencion {
namespace {

using SentenciasBD::Ejecutar;

// Top of the five-digit sequence: once the latest number of the year reaches it, SiguienteNumero
// yields nothing.
constexpr int SecuenciaMaxima = 99999;

// Year and sequence of a number "02-NNNNN-YYYY-SSSSS"; what is not a number counts as 0.
std::pair<int, int> Clave(const QString &nro)
{
    // Characters 9–12 are the year and 14–18 the sequence; a year field "0007" with sequence
    // "00042" gives {7, 42}. Pairs compare year first, then sequence.
    return { nro.mid(9, 4).toInt(), nro.mid(14, 5).toInt() };
}

using NumeracionComprobantes::SqlMayorTabla;

// A name may repeat among the settings: the last row wins.
const QString SqlLeerParametro = QStringLiteral(
    "select SPRM_VALOR from SEL_TB_PARAMETROS where SPRM_NOMBRE = ? order by rowid desc limit 1");
// The caller runs this first and inserts only when it touched no row, so the setting exists after
// the first issue.
const QString SqlActualizarParametro
    = QStringLiteral("update SEL_TB_PARAMETROS set SPRM_VALOR = ? where SPRM_NOMBRE = ?");
const QString SqlInsertarParametro
    = QStringLiteral("insert into SEL_TB_PARAMETROS (SPRM_NOMBRE, SPRM_VALOR) values (?, ?)");

// Runs before the insert so that only the earlier certificates are voided; the new row is stored
// with 'N'.
const QString SqlAnular = QStringLiteral(
    "update SEL_TB_UXA_COMP_RET set SCRT_ANULADO = 'S' where SEDJ_NRO = ? and SEDD_ID = ?");
const QString SqlInsertar = QStringLiteral(
    "insert into SEL_TB_UXA_COMP_RET (SCRT_NRO, SEDJ_NRO, SEDD_ID, SCRT_ANULADO,"
    " SCRT_MONTO_RETENIDO, SCRT_FECHA_RETENCION, SCRT_FECHA_ESCRITURA, SCRT_UXA_NOMBRE)"
    " values (?, ?, ?, 'N', ?, ?, ?, ?)");

// The first value the statement gives, as text ("" when it gives no row or a null).
bool LeerTexto(const QString &sql, const QVariantList &valores, QString &texto, QSqlError &error)
{
    QSqlQuery q(deUXA::cnUxa());
    if (!Ejecutar(q, sql, valores, error))
        return false;
    // A missing row and a null value both give an empty text, which Mayor and SiguienteNumero read
    // as "no number".
    texto = q.next() ? q.value(0).toString().trimmed() : QString();
    return true;
}

// The deed's date as stored: the deed's day in the month and year of the declaration's period.
QString FechaEscritura(const Datos &d)
{
    // The slash of "YYYY/MM" is skipped by mid(5, 2), and the day is padded to two digits: day 5
    // gives "YYYY-MM-05".
    return QStringLiteral("%1-%2-%3")
        .arg(d.posicion.left(4))
        .arg(d.posicion.mid(5, 2))
        .arg(d.dia, 2, 10, QLatin1Char('0'));
}

} // namespace

QString Mayor(const QString &a, const QString &b)
{
    // When both are empty the result is b, which is empty as well.
    if (a.isEmpty())
        return b;
    if (b.isEmpty())
        return a;
    // On equal year and sequence, a is kept.
    return Clave(b) > Clave(a) ? b : a;
}

std::optional<QString> SiguienteNumero(const QString &mayor, const QString &nroDJ, int anio)
{
    const auto [anioMayor, secuencia] = Clave(mayor);
    // An empty text parses as {0, 0}. A fresh series starts with the first five characters of the
    // declaration number. If the latest year is ahead of `anio`, that year's sequence continues.
    if (mayor.isEmpty() || anioMayor < anio)
        return QStringLiteral("02-%1-%2-00001")
            .arg(nroDJ.left(5))
            .arg(anio, 4, 10, QLatin1Char('0'));
    if (secuencia >= SecuenciaMaxima)
        return std::nullopt;
    // The first thirteen characters ("02-NNNNN-YYYY") come from the latest number, not from nroDJ;
    // sequence 41 gives "-00042".
    return mayor.left(13) + QStringLiteral("-%1").arg(secuencia + 1, 5, 10, QLatin1Char('0'));
}

bool Emitir(const Datos &datos, QString &nroNuevo, QString &error)
{
    TransaccionBD transaccion;
    if (!transaccion.iniciada()) {
        error = ErroresBD::Mensaje(transaccion.ultimoError());
        return false;
    }
    QSqlError fallo;
    QString mayorTabla;
    QString ultimo;
    // Both reads run inside the transaction, before anything is written.
    if (!LeerTexto(SqlMayorTabla, QVariantList(), mayorTabla, fallo)
        || !LeerTexto(SqlLeerParametro, { ParametroUltimo }, ultimo, fallo)) {
        error = ErroresBD::Mensaje(fallo);
        return false;
    }
    const QString mayor = Mayor(mayorTabla, ultimo);
    const std::optional<QString> siguiente
        = SiguienteNumero(mayor, datos.nroDJ, Reloj::Hoy().year());
    if (!siguiente) {
        error = QStringLiteral("Se agotó la numeración de comprobantes de retención del año %1: "
                               "el último emitido es %2.")
                    .arg(Clave(mayor).first)
                    .arg(mayor);
        return false;
    }

    QSqlQuery q(deUXA::cnUxa());
    // Rounds to cents: 7.125 becomes 712.5, rounds to 713 and is stored as 7.13.
    const double monto = std::round(datos.totalImpuesto * 100.0) / 100.0;
    // The steps run in order and each one only if the previous one succeeded; `fallo` holds the
    // error of the step that failed.
    const bool guardado = Ejecutar(q, SqlAnular, { datos.nroDJ, datos.renglon }, fallo)
        && Ejecutar(q, SqlInsertar,
            { *siguiente, datos.nroDJ, datos.renglon, monto, Reloj::Hoy().toString(Qt::ISODate),
                FechaEscritura(datos), datos.agente },
            fallo)
        && Ejecutar(q, SqlActualizarParametro, { *siguiente, ParametroUltimo }, fallo)
        && (q.numRowsAffected() > 0
            || Ejecutar(q, SqlInsertarParametro, { ParametroUltimo, *siguiente }, fallo));
    if (!guardado) {
        error = ErroresBD::Mensaje(fallo);
        return false;
    }
    if (!transaccion.confirmar()) {
        error = ErroresBD::Mensaje(transaccion.ultimoError());
        return false;
    }
    // The number is handed out only after a successful commit.
    nroNuevo = *siguiente;
    return true;
}

std::optional<QString> EmitirEImprimir(const Datos &datos, const QString &titulo)
{
    QString nro;
    QString error;
    if (!Emitir(datos, nro, error)) {
        Dialogos::mensaje(error, titulo, QMessageBox::Critical);
        return std::nullopt;
    }
    // Runs only after the certificate is committed, so the report can find it by declaration, row
    // and number.
    frmReportes::ImprimirComprobante(datos.nroDJ, datos.renglon, nro);
    return nro;
}

} // namespace ComprobanteRetencion
