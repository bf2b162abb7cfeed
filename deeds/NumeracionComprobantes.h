#pragma once

#include <QString>

// The order of withholding-certificate numbers "02-NNNNN-YYYY-SSSSS": by year, then by
// sequence; the agent's part never decides which number is the later one. The program's
// numbering and the updater's carrying of the last number issued read it from here; the
// view SEL_VW_MAX_COMPROB, which gives the export each deed's latest number, orders the same
// way in the schema.
namespace NumeracionComprobantes {

// The latest number in the certificates table, by year and sequence (no row when the
// table is empty).
inline const QString SqlMayorTabla
    = QStringLiteral("select SCRT_NRO from SEL_TB_UXA_COMP_RET"
                     " order by cast(substr(SCRT_NRO, 10, 4) as integer) desc,"
                     " cast(substr(SCRT_NRO, 15, 5) as integer) desc, SCRT_NRO desc"
                     " limit 1");

} // namespace NumeracionComprobantes
