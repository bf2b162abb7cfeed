#pragma once

#include <QString>

// Process-wide settings: the database path, the deposit-slip constants, the usage bit
// of the catalogue, the calculation modes and the value of one module for the law
// last looked up. Numbers start at 0 and texts empty until start-up sets them.
namespace modGlobales {

inline QString gRutaBD;
inline QString gConexion;
inline QString gBancoDescripcion;
inline qint32 gBancoId = 0;
inline qint32 gBancoCuenta = 0;
inline qint32 gCodigoEnte = 0;
inline qint32 gUsoSistema = 0;
inline qint32 gModoImporteMinimo = 0;
inline qint32 gModoImporteFijo = 0;
inline double gValorModulo = 0;

} // namespace modGlobales
