/*
 * Copies one declaration under a new number inside a single TransaccionBD: the header first, then
 * six child tables, each read in key order and written row by row through a modABM_dj insert.
 * CopiarFilas runs one select per table and hands each row to that table's copier, stopping at the
 * first refusal. Copiar turns how the header step ended into a Resultado, then chains the child
 * tables so that the first failing one ends the copy. The transaction is confirmed only after
 * every table has been copied; any earlier return skips the confirmation.
 */
#include "RectificacionDJ.h"

#include "ConsultasDJ.h"
#include "TransaccionBD.h"
#include "deUXA.h"
#include "modABM_dj.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <functional>

namespace RectificacionDJ {
namespace {

// Reads every row of a table under the source number, in the order of its keys, and hands
// each to `copiar`; stops at the first row that cannot be copied.
bool CopiarFilas(const QString &tabla, const QString &orden, const QString &origen,
    const std::function<bool(const QSqlRecord &)> &copiar, QSqlError &error)
{
    // Forward-only, since each table is read in one pass and its rows need not be kept.
    QSqlQuery consulta(deUXA::cnUxa());
    consulta.setForwardOnly(true);
    // Only the source number is bound; the table and the order are pasted into the SQL text, so
    // they must stay fixed names written in this file, as every caller here passes.
    if (!ConsultasDJ::Ejecutar(consulta,
            QStringLiteral("select * from %1 where SEDJ_NRO=? order by %2").arg(tabla, orden),
            { origen }, error))
        return false;
    // A copier returning false stops the table at once and leaves `error` as it is, since the
    // insert reports its own failure.
    while (consulta.next()) {
        if (!copiar(consulta.record()))
            return false;
    }
    // When every row was handed over, ConsultasDJ::LecturaCompleta decides the result, with
    // `error` given to it.
    return ConsultasDJ::LecturaCompleta(consulta, error);
}

// A column missing from the record gives an invalid QVariant, so its text is empty.
QString Texto(const QSqlRecord &fila, const char *columna)
{
    return fila.value(QLatin1String(columna)).toString();
}

// The raw value, so that a Null reaches the inserts that take a QVariant.
QVariant Valor(const QSqlRecord &fila, const char *columna)
{
    return fila.value(QLatin1String(columna));
}

// The new header is the source's with its sequence raised by one, so a source in sequence 2 gives
// 3. Numbers are narrowed to qint16, CUITs pass through ConsultasDJ::Digitos, and only the first
// ten characters of the due date are parsed as ISO, so a stored value with a time part still
// yields the date.
bool CopiarCabecera(const QSqlRecord &c, const QString &nuevo)
{
    const int secuencia = Valor(c, "SEDJ_SECUENCIA").toInt() + 1;
    return modABM_dj::AltaCabeceraDJ(nuevo, qint16(Valor(c, "SEDJ_ANIO").toInt()),
        qint16(Valor(c, "SEDJ_MES").toInt()), qint16(secuencia),
        qint16(Valor(c, "SEDJ_ESTADO").toInt()), Valor(c, "SEDJ_OBSERVACIONES"),
        Valor(c, "SEDJ_TOTAL_RETENIDO").toDouble(), Valor(c, "SUXA_NRO").toInt(),
        Texto(c, "SEDJ_TITULAR_NOMBRE"), ConsultasDJ::Digitos(Valor(c, "SEDJ_TITULAR_CUIT")),
        Valor(c, "SEDJ_DOMICILIO"), Valor(c, "SEDJ_CODPOSTAL"), Valor(c, "SEDJ_TELEFONO"),
        Valor(c, "GLOC_ID"), Valor(c, "SEDJ_ADSCRIPTO1_NOMBRE"),
        ConsultasDJ::Digitos(Valor(c, "SEDJ_ADSCRIPTO1_CUIT")), Valor(c, "SEDJ_ADSCRIPTO2_NOMBRE"),
        ConsultasDJ::Digitos(Valor(c, "SEDJ_ADSCRIPTO2_CUIT")), Valor(c, "SEDJ_EMAIL"),
        Valor(c, "SEDJ_ACRED_MONTO").toDouble(), Texto(c, "SEDJ_ACRED_RESOLUCION"),
        QDate::fromString(Texto(c, "SEDJ_FVENCIMIENTO").left(10), Qt::ISODate));
}

// The deed row keeps its own SEDD_ID, which the real estate, party, operation, value and role rows
// copied later refer to.
bool CopiarRenglon(const QSqlRecord &d, const QString &nuevo)
{
    qint32 id = Valor(d, "SEDD_ID").toInt();
    return modABM_dj::AltaDetalleDJ(nuevo, id, qint16(Valor(d, "SEDD_DIA").toInt()),
        Valor(d, "SEDD_ESCRITURA_NRO").toInt(), Valor(d, "SEDD_FOLIO").toInt(),
        Valor(d, "SEDD_TOTAL_IMPUESTO").toDouble(), Texto(d, "SEDD_OBSERVACIONES"),
        Texto(d, "SEDD_ESTADO"), Texto(d, "SEDD_ALCANZADO"), Valor(d, "SNAD_ID").toInt(),
        Texto(d, "SNAD_DESC_OTRO"), Texto(d, "SEDD_FNAME_TESTIMONIO"), false);
}

bool CopiarInmueble(const QSqlRecord &i, const QString &nuevo)
{
    qint32 id = Valor(i, "SEII_ID").toInt();
    return modABM_dj::AltaInmueble(nuevo, Valor(i, "SEDD_ID").toInt(), id, Texto(i, "SEII_PARTIDA"),
        Valor(i, "SEII_VAL_FISCAL").toDouble(), Texto(i, "SEII_OBSERVACIONES"),
        Texto(i, "SEII_UBIC_LOTE"), Texto(i, "SEII_UBIC_MANZANA"), Texto(i, "SEII_UBIC_UFUNCIONAL"),
        Texto(i, "SEII_UBIC_CIRCULACION"), Texto(i, "SEII_UBIC_PISO"), Texto(i, "SEII_UBIC_DPTO"),
        Texto(i, "SEII_UBIC_CALLE"), Texto(i, "SEII_UBIC_NRO"), Texto(i, "SEII_UBIC_BARRIO"),
        Texto(i, "SEII_UBIC_CIUDAD"), Texto(i, "SEII_UBIC_DEPARTAMENTO"),
        Texto(i, "SEII_UBIC_PROVINCIA"), ConsultasDJ::Digitos(Valor(i, "GTUB_ID")),
        Texto(i, "SEII_NCAT_SECCION"), Texto(i, "SEII_NCAT_FRACCION"), Texto(i, "SEII_NCAT_LOTE"),
        Texto(i, "SEII_NCAT_EJIDO"), Texto(i, "SEII_NCAT_CIRCUNSCRIPCION"),
        Texto(i, "SEII_NCAT_SECTOR"), Texto(i, "SEII_NCAT_MANZANA"), Texto(i, "SEII_NCAT_PARCELA"),
        false);
}

bool CopiarParte(const QSqlRecord &p, const QString &nuevo)
{
    qint32 id = Valor(p, "SPIN_ID").toInt();
    return modABM_dj::AltaParte(nuevo, ConsultasDJ::Digitos(Valor(p, "SEDD_ID")), id,
        Texto(p, "GTDC_ID"), Texto(p, "SPIN_NRODOC"), ConsultasDJ::Digitos(Valor(p, "SPIN_CUIT")),
        Valor(p, "SPIN_CUIT_EN_TRAMITE").toInt() != 0, Texto(p, "SPIN_RSOCIAL"),
        Valor(p, "SPIN_PORCEXENTO").toDouble(), Texto(p, "SPIN_OBS"),
        ConsultasDJ::Digitos(Valor(p, "GTSO_ID")), Texto(p, "SPIN_DOMICILIO"),
        Texto(p, "SPIN_CODPOSTAL"), ConsultasDJ::Digitos(Valor(p, "GLOC_ID")),
        ConsultasDJ::Digitos(Valor(p, "GPRO_ID")), Texto(p, "SPIN_NACIONALIDAD"),
        Texto(p, "CPAI_CODIGO"), false);
}

bool CopiarOperacion(const QSqlRecord &o, const QString &nuevo)
{
    qint32 id = Valor(o, "SEDO_ID").toInt();
    return modABM_dj::AltaOperacion(nuevo, Valor(o, "SEDD_ID").toInt(), id,
        Valor(o, "SSUB_ID").toInt(), Valor(o, "SINS_BASEIMPONIBLE"),
        Valor(o, "SINS_VALUACION_FISCAL"), Valor(o, "SINS_MODULOS"), Valor(o, "SINS_ALICUOTA"),
        Valor(o, "SINS_IMPUESTO_CALCULADO"), Valor(o, "SINS_PORC_EXENTO"),
        Valor(o, "SINS_MONTO_EXENTO"), Valor(o, "SINS_MONTO_INICIAL"), Valor(o, "SINS_MONTO_FINAL"),
        Valor(o, "SINS_NRO"), Valor(o, "SINS_ADICIONALES"), Valor(o, "SINS_OBLIG_ACCESORIA_FOP"),
        Valor(o, "SINS_OBLIG_ACCESORIA_VALOR"), Valor(o, "SINS_OBLIG_ACCESORIA_MODO"),
        Valor(o, "SINS_OBLIG_ACCESORIA_POLIZA"), Valor(o, "SINS_PAGO_CTA_MONTO"),
        Valor(o, "SINS_HIPOTECA"), Valor(o, "SINS_LEY_APLIC_IMPUESTO"), Valor(o, "SINS_OBS"),
        false);
}

bool CopiarValor(const QSqlRecord &v, const QString &nuevo)
{
    qint32 id = Valor(v, "SVCI_ID").toInt();
    return modABM_dj::AltaValorContractual(nuevo, Valor(v, "SEDD_ID").toInt(),
        Valor(v, "SEDO_ID").toInt(), id, Valor(v, "SVCI_VALOR_CONTRACTUAL").toDouble(),
        Valor(v, "SVCI_PORC_IVA").toDouble(), Texto(v, "GMON_ID"),
        Valor(v, "SVCI_VALORCAMBIO").toDouble(), Valor(v, "SVCI_TOTAL").toDouble(), false);
}

bool CopiarRol(const QSqlRecord &r, const QString &nuevo)
{
    return modABM_dj::AltaRol(nuevo, Valor(r, "SEDD_ID").toInt(), Valor(r, "SEDO_ID").toInt(),
        Valor(r, "SPIN_ID").toInt(), Valor(r, "SROL_ID").toInt(), Texto(r, "SEDR_OBS"));
}

} // namespace

Resultado Copiar(const QString &origen, const QString &nuevo, QSqlError &error)
{
    TransaccionBD transaccion;
    if (!transaccion.iniciada()) {
        error = transaccion.ultimoError();
        return Resultado::Fallida;
    }
    bool hayOrigen = false;
    bool cabeceraCopiada = false;
    // A header row was seen (hayOrigen), its insert was refused (cabeceraCopiada false) and no
    // read error was set: CabeceraRechazada. A read failure, or a refusal together with an error,
    // gives Fallida.
    if (!CopiarFilas(
            QStringLiteral("SEL_TB_UXA_CABDJ"), QStringLiteral("SEDJ_NRO"), origen,
            [&](const QSqlRecord &fila) {
                hayOrigen = true;
                cabeceraCopiada = CopiarCabecera(fila, nuevo);
                return cabeceraCopiada;
            },
            error))
        return hayOrigen && !cabeceraCopiada && !error.isValid() ? Resultado::CabeceraRechazada
                                                                 : Resultado::Fallida;
    // No header row under the source number: nothing was inserted, and the child tables are not
    // read.
    if (!hayOrigen)
        return Resultado::SinOrigen;

    // Every row after the rows it points to.
    const auto copiar = [&](const char *tabla, const char *orden,
                            bool (*copia)(const QSqlRecord &, const QString &)) {
        // The inner lambda captures by reference; `copia` is a plain function pointer to one of
        // the row copiers above.
        return CopiarFilas(
            QLatin1String(tabla), QLatin1String(orden), origen,
            [&](const QSqlRecord &fila) { return copia(fila, nuevo); }, error);
    };
    // Deed rows go first, then the rows that point to them, each ordered by its keys; `&&` stops
    // at the first table that fails and leaves the rest unread.
    const bool copiada = copiar("SEL_TB_UXA_DETDJ", "SEDD_ID", CopiarRenglon)
        && copiar("SEL_TB_UXA_INS_INMUEBLES", "SEDD_ID, SEII_ID", CopiarInmueble)
        && copiar("SEL_TB_UXA_INS_PARTES", "SEDD_ID, SPIN_ID", CopiarParte)
        && copiar("SEL_TB_UXA_INS_OPERACIONES", "SEDD_ID, SEDO_ID", CopiarOperacion)
        && copiar("SEL_TB_UXA_INS_VC", "SEDD_ID, SEDO_ID, SVCI_ID", CopiarValor)
        && copiar("SEL_TB_UXA_INS_ROLES", "SEDD_ID, SEDO_ID, SPIN_ID", CopiarRol);
    // Returns without confirming, leaving the copy unconfirmed.
    if (!copiada)
        return Resultado::Fallida;
    // Confirmation is the only step that makes the copy stand; its failure is reported with the
    // transaction's own error.
    if (!transaccion.confirmar()) {
        error = transaccion.ultimoError();
        return Resultado::Fallida;
    }
    return Resultado::Copiada;
}

} // namespace RectificacionDJ
