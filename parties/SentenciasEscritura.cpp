/*
 * Builds and runs the single-row update that the deed's party and real-estate statements share,
 * and converts empty texts to null for them.
 */
#include "SentenciasEscritura.h"

#include "ConsultasDJ.h"
#include "deUXA.h"

#include <QSqlQuery>

namespace SentenciasEscritura {

QVariant NuloSiVacio(const QString &texto)
{
    return texto.isEmpty() ? QVariant() : QVariant(texto);
}

bool ActualizarFila(const QString &tabla, const QStringList &columnas, QVariantList valores,
    const QString &clave, const QString &sedjNro, qint32 seddId, qint32 id, int &filas,
    QSqlError &error)
{
    filas = 0;
    QStringList asignaciones;
    for (const QString &columna : columnas)
        asignaciones << columna + QStringLiteral("=?");
    // The key values follow the assignments to match the placeholders' order. For columns A and B,
    // "update T set A=?, B=? where SEDJ_NRO=? and SEDD_ID=? and K=?" is bound as a, b, sedjNro,
    // seddId, id.
    valores << sedjNro << seddId << id;
    QSqlQuery consulta(deUXA::cnUxa());
    if (!ConsultasDJ::Ejecutar(consulta,
            QStringLiteral("update %1 set %2 where SEDJ_NRO=? and SEDD_ID=? and %3=?")
                .arg(tabla, asignaciones.join(QStringLiteral(", ")), clave),
            valores, error))
        return false;
    filas = consulta.numRowsAffected();
    return true;
}

} // namespace SentenciasEscritura
