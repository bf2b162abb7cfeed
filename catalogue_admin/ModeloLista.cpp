/*
 * Displays chosen columns as text built from the whole row; other roles and columns fall through
 * to QSqlQueryModel.
 */
#include "ModeloLista.h"

#include <QSqlRecord>

void ModeloLista::Mostrar(const QString &columna, Texto texto)
{
    textos.insert(columna, std::move(texto));
}

QVariant ModeloLista::data(const QModelIndex &indice, int rol) const
{
    if (rol == Qt::DisplayRole && indice.isValid() && !textos.isEmpty()) {
        // Looked up by field name, not by position.
        const auto texto = textos.constFind(record().fieldName(indice.column()));
        if (texto != textos.cend())
            return (*texto)(record(indice.row()));
    }
    return QSqlQueryModel::data(indice, rol);
}
