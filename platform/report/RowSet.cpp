/*
 * Reads query results into row sets held in memory and looks values up in them. fromQuery takes
 * the column names from the query's record, then every value of each row the query yields. value
 * finds a cell by column name, ignoring case, and gives a null variant for a row outside the set
 * or a column it lacks.
 */
#include "RowSet.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace report {

RowSet::RowSet(const QStringList &columns, const QList<QVariantList> &rows)
    : columns_(columns)
    , rows_(rows)
{
}

RowSet RowSet::fromQuery(QSqlQuery &query)
{
    RowSet set;
    const QSqlRecord record = query.record();
    for (int i = 0; i < record.count(); ++i)
        set.columns_.append(record.fieldName(i));
    // A query already standing on a row gives that row and the ones after it.
    bool more = query.isValid() || query.next();
    while (more) {
        QVariantList values;
        values.reserve(record.count());
        for (int i = 0; i < record.count(); ++i)
            values.append(query.value(i));
        set.rows_.append(values);
        more = query.next();
    }
    return set;
}

bool RowSet::hasColumn(const QString &column) const
{
    return columns_.contains(column, Qt::CaseInsensitive);
}

QVariant RowSet::value(int row, const QString &column) const
{
    if (row < 0 || row >= rows_.size())
        return {};
    // Bounding by the row's own length keeps a row shorter than the column list from being read
    // past its end; its missing columns read as null.
    for (int i = 0; i < columns_.size() && i < rows_[row].size(); ++i) {
        if (columns_[i].compare(column, Qt::CaseInsensitive) == 0)
            return rows_[row][i];
    }
    return {};
}

} // namespace report
