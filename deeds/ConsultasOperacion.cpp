#include "ConsultasOperacion.h"

#include "deUXA.h"

#include <QSqlQuery>
#include <QVariant>

namespace ConsultasOperacion {

namespace {

// Prepares, binds and runs a read; false with the engine's error.
bool Leer(
    QSqlQuery &consulta, const QString &sentencia, const QVariantList &valores, QSqlError &error)
{
    consulta.setForwardOnly(true);
    if (!consulta.prepare(sentencia)) {
        error = consulta.lastError();
        return false;
    }
    for (const QVariant &valor : valores)
        consulta.addBindValue(valor);
    if (!consulta.exec()) {
        error = consulta.lastError();
        return false;
    }
    return true;
}

// After the rows were walked: false when the walk stopped on an error.
bool SinError(const QSqlQuery &consulta, QSqlError &error)
{
    if (consulta.lastError().isValid()) {
        error = consulta.lastError();
        return false;
    }
    return true;
}

} // namespace

bool LeyAplicada(const QDate &fecha, std::optional<qint16> &ley, QSqlError &error)
{
    ley.reset();
    QSqlQuery consulta(deUXA::cnUxa());
    const QString dia = fecha.toString(Qt::ISODate);
    if (!Leer(consulta,
            QStringLiteral("select GLEY_NRO, GLEY_VIGENCIA_DESDE from GLB_TB_LEYES"
                           " where ? >= GLEY_VIGENCIA_DESDE"
                           " and (? <= GLEY_VIGENCIA_HASTA or GLEY_VIGENCIA_HASTA is null)"
                           " order by GLEY_NRO"),
            { dia, dia }, error))
        return false;
    if (consulta.next())
        ley = static_cast<qint16>(consulta.value(QStringLiteral("GLEY_NRO")).toInt());
    return SinError(consulta, error);
}

bool Subconcepto(qint32 idConLey, std::optional<QSqlRecord> &fila, QSqlError &error)
{
    fila.reset();
    QSqlQuery consulta(deUXA::cnUxa());
    if (!Leer(consulta,
            QStringLiteral("select * from SEL_VW_SUBCONCEPTOS where SSUB_ID_CONLEY = ?"),
            { idConLey }, error))
        return false;
    if (consulta.next())
        fila = consulta.record();
    return SinError(consulta, error);
}

bool ItemsDeTabla(const QString &tabla, const QString &columnaId, const QString &columnaDescripcion,
    QList<Item> &items, QSqlError &error)
{
    items.clear();
    QSqlQuery consulta(deUXA::cnUxa());
    if (!Leer(consulta,
            QStringLiteral("select %2, %3 from %1 order by %2")
                .arg(tabla, columnaId, columnaDescripcion),
            {}, error))
        return false;
    while (consulta.next())
        items << Item { consulta.value(0).toInt(), consulta.value(1).toString() };
    return SinError(consulta, error);
}

bool InmueblesDeRenglon(
    const QString &djNro, qint32 renglon, QList<Inmueble> &inmuebles, QSqlError &error)
{
    inmuebles.clear();
    QSqlQuery consulta(deUXA::cnUxa());
    if (!Leer(consulta,
            QStringLiteral("select SEII_ID, SEII_PARTIDA, SEII_VAL_FISCAL"
                           " from SEL_VW_UXA_DJ_INMUEBLES"
                           " where SEDJ_NRO = ? and SEDD_ID = ? order by SEII_ID"),
            { djNro, renglon }, error))
        return false;
    while (consulta.next())
        inmuebles << Inmueble { consulta.value(QStringLiteral("SEII_ID")).toInt(),
            consulta.value(QStringLiteral("SEII_PARTIDA")).toString(),
            consulta.value(QStringLiteral("SEII_VAL_FISCAL")).toDouble() };
    return SinError(consulta, error);
}

} // namespace ConsultasOperacion
