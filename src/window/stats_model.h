// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "statistics/stats_table.h"

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>

#include <memory>

namespace quorlin {

// A statistics table for a view: every cell's text is the table's own, the one an export writes.
// The cell's number is under SortRole, so a view sorts counts as numbers, not as text.
class StatsModel : public QAbstractTableModel {
public:
    static constexpr int SortRole = Qt::UserRole;

    explicit StatsModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    void setTable(std::unique_ptr<StatsTable> table);
    const StatsTable* table() const { return table_.get(); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::unique_ptr<StatsTable> table_;
};

// Sorts by the cells' numbers. Empty cells (no p-value, never drawn) come after every number
// in ascending order, and rows that tie keep the table's order.
class StatsSortModel : public QSortFilterProxyModel {
public:
    explicit StatsSortModel(QObject* parent = nullptr);

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};

} // namespace quorlin
