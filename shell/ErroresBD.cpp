#include "ErroresBD.h"

namespace ErroresBD {

QString Numero(const QSqlError &error)
{
    const QString codigo = error.nativeErrorCode();
    return codigo.isEmpty() ? QString::number(static_cast<int>(error.type())) : codigo;
}

QString Texto(const QSqlError &error)
{
    const QString texto = error.databaseText();
    return texto.isEmpty() ? error.driverText() : texto;
}

QString Mensaje(const QSqlError &error)
{
    return QStringLiteral("Error ") + NumeroYTexto(error);
}

QString NumeroYTexto(const QSqlError &error)
{
    return Numero(error) + QStringLiteral(": ") + Texto(error);
}

} // namespace ErroresBD
