#pragma once

#include <QList>
#include <QStringList>
#include <QVariant>

class QSqlQuery;

namespace report {

// The rows a report is fed with: named columns and their values, read once and kept, so that
// the report can be laid out again (zoom, print, PDF) after the query is gone.
class RowSet
{
public:
    RowSet() = default;
    RowSet(const QStringList &columns, const QList<QVariantList> &rows);

    // The rows of an executed query: the one it stands on, if any, and every row after it.
    static RowSet fromQuery(QSqlQuery &query);

    // `count` rows from row `first` (fewer at the end of the set), with the same columns.
    RowSet mid(int first, int count) const { return RowSet(columns_, rows_.mid(first, count)); }

    const QStringList &columns() const { return columns_; }
    int count() const { return int(rows_.size()); }
    bool isEmpty() const { return rows_.isEmpty(); }
    bool hasColumn(const QString &column) const;

    // The value in row `row` of the column, matched without regard to case; null for a
    // column the set does not have or a row outside it.
    QVariant value(int row, const QString &column) const;

private:
    QStringList columns_;
    QList<QVariantList> rows_;
};

// One row of a row set as a section sees it while it is formatted. A report without rows
// formats its headers and footers with an empty row, whose every value is null.
class Row
{
public:
    Row() = default;
    Row(const RowSet *set, int index)
        : set_(set)
        , index_(index)
    {
    }

    QVariant value(const QString &column) const
    {
        return set_ ? set_->value(index_, column) : QVariant();
    }
    int index() const { return index_; }

private:
    const RowSet *set_ = nullptr;
    int index_ = -1;
};

} // namespace report
