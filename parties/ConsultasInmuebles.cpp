/*
 * Reads and rewrites one real-estate item of a deed row in SEL_TB_UXA_INS_INMUEBLES, keyed by
 * declaration, deed row and item. LeerInmueble fills an Inmueble from the selected row: the
 * partida is kept as text, the location type as an optional id, and each non-null free-text column
 * under its own name. ActualizarInmueble walks the column list and picks each bound value by
 * column name, so the list alone decides the statement's column order.
 */
#include "ConsultasInmuebles.h"

#include "ConsultasDJ.h"
#include "SentenciasEscritura.h"
#include "deUXA.h"
#include "modABM_dj.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace ConsultasInmuebles {
namespace {

const QString Partida = QStringLiteral("SEII_PARTIDA");
const QString ValFiscal = QStringLiteral("SEII_VAL_FISCAL");
const QString TipoUbicacion = QStringLiteral("GTUB_ID");

} // namespace

// Location type is an id, not free text, so it is kept in gtubId rather than in textos.
QStringList ColumnasTexto()
{
    // After the keys, the partida and the valuation; every column but the location type.
    QStringList columnas = modABM_dj::ColumnasInmueble.mid(5);
    columnas.removeAll(TipoUbicacion);
    return columnas;
}

bool LeerInmueble(const QString &sedjNro, qint32 seddId, qint32 seiiId,
    std::optional<Inmueble> &inmueble, QSqlError &error)
{
    inmueble.reset();
    QSqlQuery consulta(deUXA::cnUxa());
    consulta.setForwardOnly(true);
    if (!ConsultasDJ::Ejecutar(consulta,
            QStringLiteral("select * from SEL_TB_UXA_INS_INMUEBLES"
                           " where SEDJ_NRO=? and SEDD_ID=? and SEII_ID=?"),
            { sedjNro, seddId, seiiId }, error))
        return false;
    if (consulta.next()) {
        const QSqlRecord r = consulta.record();
        Inmueble i;
        i.sedjNro = sedjNro;
        i.seddId = seddId;
        i.seiiId = seiiId;
        // A null partida becomes an empty text; a null valuation below reads as 0.
        i.partida = r.value(Partida).isNull() ? QString() : r.value(Partida).toString();
        i.valFiscal = r.value(ValFiscal).toDouble();
        if (!r.value(TipoUbicacion).isNull())
            i.gtubId = r.value(TipoUbicacion).toInt();
        // Only non-null text columns enter the map, so an absent key means the column was null.
        for (const QString &columna : ColumnasTexto()) {
            if (!r.value(columna).isNull())
                i.textos.insert(columna, r.value(columna).toString());
        }
        inmueble = i;
    }
    // Even after a row was found, the result is what LecturaCompleta reports on the finished
    // query.
    return ConsultasDJ::LecturaCompleta(consulta, error);
}

bool ActualizarInmueble(const Inmueble &i, int &filas, QSqlError &error)
{
    const QStringList columnas = modABM_dj::ColumnasInmueble.mid(3);
    QVariantList valores;
    for (const QString &columna : columnas) {
        // A text column missing from the map gives an empty text, which NuloSiVacio binds as null.
        if (columna == Partida)
            valores << i.partida;
        else if (columna == ValFiscal)
            valores << i.valFiscal;
        else if (columna == TipoUbicacion)
            valores << (i.gtubId ? QVariant(*i.gtubId) : QVariant());
        else
            valores << SentenciasEscritura::NuloSiVacio(i.textos.value(columna));
    }
    return SentenciasEscritura::ActualizarFila(QStringLiteral("SEL_TB_UXA_INS_INMUEBLES"), columnas,
        valores, QStringLiteral("SEII_ID"), i.sedjNro, i.seddId, i.seiiId, filas, error);
}

} // namespace ConsultasInmuebles
