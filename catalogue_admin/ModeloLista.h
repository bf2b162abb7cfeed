#pragma once

#include <QHash>
#include <QSqlQueryModel>
#include <QString>

#include <functional>

class QSqlRecord;

// A list over a query whose grid shows some columns as a text made from the whole row (an
// amount in the user's format, a rate's fraction), while the row itself keeps the stored
// values for whoever reads it by column name.
class ModeloLista : public QSqlQueryModel
{
    Q_OBJECT

public:
    using Texto = std::function<QString(const QSqlRecord &fila)>;

    using QSqlQueryModel::QSqlQueryModel;

    // The column named `columna` shows `texto` of its row.
    void Mostrar(const QString &columna, Texto texto);

    QVariant data(const QModelIndex &indice, int rol = Qt::DisplayRole) const override;

private:
    QHash<QString, Texto> textos;
};
