// SPDX-License-Identifier: GPL-3.0-or-later
#include "grid_state.h"

#include <algorithm>
#include <cassert>

namespace quorlin {

GridState::GridState() = default;

void GridState::setCell(int col, int row, std::string_view text) {
    cells_.set(col, row, text);
}

void GridState::setRowCount(int n) {
    rowCount_ = std::max(n, FixedRows() + 1);
    // Shrinking moves the current cell up without a click, as the grid has always done.
    row_ = std::clamp(row_, FixedRows(), rowCount_ - 1);
    layoutChanged();
}

void GridState::setColCount(int n) {
    colCount_ = std::max(n, 1);
    col_ = std::clamp(col_, 0, colCount_ - 1);
    layoutChanged();
}

void GridState::setDefaultColWidth(int w) {
    defaultColWidth_ = std::max(w, 0);
    layoutChanged();
}

void GridState::setDefaultRowHeight(int h) {
    defaultRowHeight_ = std::max(h, 1);
    layoutChanged();
}

int GridState::ColWidth(int col) const {
    if (col >= 0 && static_cast<size_t>(col) < colWidths_.size() && colWidths_[col] >= 0)
        return colWidths_[col];
    return defaultColWidth_;
}

void GridState::setColWidth(int col, int width) {
    assert(col >= 0 && "column out of range");
    if (col < 0)
        return;
    if (static_cast<size_t>(col) >= colWidths_.size())
        colWidths_.resize(static_cast<size_t>(col) + 1, -1);
    colWidths_[col] = std::max(width, 0);
    layoutChanged();
}

void GridState::setFixedColor(TColor c) {
    fixedColor_ = c;
    layoutChanged();
}

void GridState::setCurrent(int col, int row) {
    col_ = std::clamp(col, 0, colCount_ - 1);
    row_ = std::clamp(row, FixedRows(), rowCount_ - 1);
    layoutChanged();
}

void GridState::layoutChanged() {
    if (onLayoutChanged)
        onLayoutChanged();
}

} // namespace quorlin
