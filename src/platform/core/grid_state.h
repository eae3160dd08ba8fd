// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cell_table.h"
#include "colour.h"

#include <functional>
#include <optional>
#include <vector>

namespace quorlin {

// How the owner wants a cell drawn; an unset colour keeps the grid's own for that cell.
struct CellLook {
    std::optional<TColor> background;
    std::optional<TColor> text;
    bool operator==(const CellLook&) const = default;
};

// The model behind a string grid: its text and layout, with no widget. The view listens for
// layout changes; the text is read on demand while painting.
class GridState {
public:
    GridState();

    std::string cell(int col, int row) const { return cells_.get(col, row); }
    void setCell(int col, int row, std::string_view text);
    // Reads of the rows source covers come from it until it is unbound (nullptr).
    void bindColumn(int col, const ColumnSource* source) { cells_.bindColumn(col, source); }

    int RowCount() const { return rowCount_; }
    void setRowCount(int n);
    int ColCount() const { return colCount_; }
    void setColCount(int n);
    int FixedRows() const { return 1; }

    int DefaultColWidth() const { return defaultColWidth_; }
    void setDefaultColWidth(int w);
    int DefaultRowHeight() const { return defaultRowHeight_; }
    void setDefaultRowHeight(int h);
    int ColWidth(int col) const;
    void setColWidth(int col, int width);

    TColor FixedColor() const { return fixedColor_; }
    void setFixedColor(TColor c);
    TColor Color() const { return clWindow; }

    // The current cell; Row is never a fixed row. Moving it here raises no click.
    int Row() const { return row_; }
    int Col() const { return col_; }
    void setCurrent(int col, int row);

    // Writes to cells do not notify: the owner refreshes the view after a batch of writes.
    std::function<void()> onLayoutChanged;

private:
    void layoutChanged();

    CellTable cells_;

    int rowCount_ = 5;
    int colCount_ = 5;
    int defaultColWidth_ = 64;
    int defaultRowHeight_ = 24;
    std::vector<int> colWidths_;
    TColor fixedColor_ = clBtnFace;
    int row_ = 1;
    int col_ = 0;
};

} // namespace quorlin
