#pragma once

#include "Arranque.h"
#include "InstalacionPrueba.h"
#include "modGlobales.h"

#include <QString>
#include <QVariant>

// A declaration of October 2006 with one deed row (day 15) of the example catalogue's
// database, with the program's connection open and the settings loaded as start-up leaves
// them.
namespace OperacionPrueba {

inline const QString NroDJ = QStringLiteral("20061000001");
constexpr qint32 Renglon = 1;

inline bool Preparar(InstalacionPrueba &inst)
{
    if (!inst.valida() || !inst.conectar())
        return false;
    CargarParametros();
    modGlobales::gValorModulo = 0;
    return InstalacionPrueba::ejecutar(
               QStringLiteral("insert into SEL_TB_UXA_CABDJ (SEDJ_NRO, SEDJ_ANIO, SEDJ_MES,"
                              " SEDJ_SECUENCIA, SEDJ_ESTADO, SEDJ_TOTAL_RETENIDO, SUXA_NRO)"
                              " values (?, 2006, 10, 0, 1, 0, 1)"),
               { NroDJ })
        && InstalacionPrueba::ejecutar(
            QStringLiteral("insert into SEL_TB_UXA_DETDJ (SEDJ_NRO, SEDD_ID, SEDD_DIA,"
                           " SEDD_ESCRITURA_NRO, SEDD_FOLIO, SEDD_TOTAL_IMPUESTO, SEDD_ESTADO,"
                           " SEDD_ALCANZADO) values (?, ?, 15, 100, 200, 0, 'N', 'S')"),
            { NroDJ, Renglon });
}

inline bool InsertarInmueble(qint32 id, const QString &partida, double valuacion)
{
    return InstalacionPrueba::ejecutar(
        QStringLiteral("insert into SEL_TB_UXA_INS_INMUEBLES (SEDJ_NRO, SEDD_ID, SEII_ID,"
                       " SEII_PARTIDA, SEII_VAL_FISCAL) values (?, ?, ?, ?, ?)"),
        { NroDJ, Renglon, id, partida, valuacion });
}

} // namespace OperacionPrueba
