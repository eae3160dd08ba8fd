// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "draws/game.h"
#include "history/loaded_history.h"
#include "history/paint_rules.h"
#include "platform/core/cell_table.h"
#include "platform/core/grid_state.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quorlin {

// The draw grid's columns: the draw number, an empty column, one column per number of the
// widest game, and the hit counts. A game with an extra part shows its extra numbers in columns
// of their own right after the main ones; when they do not fit before the hits column, the
// hits column moves right for that game alone (HistoryGrid::hitsColumn()).
constexpr int kDrawNumberColumn = 0;
constexpr int kFirstNumberColumn = 2;
constexpr int kHitsColumn = kFirstNumberColumn + Game::kMaxBalls;
constexpr int kGridColumns = kHitsColumn + 1;
constexpr int kMaxGridColumns = kGridColumns + Game::kMaxExtras;
// The draw-number column is widened past this when the draw numbers need it.
constexpr int kDrawNumberColumnWidth = 30;
constexpr int kHitsColumnWidth = 5250;
// "№", the numero sign, as UTF-8.
inline constexpr const char* kNumeroSign = "\xE2\x84\x96";
// The hits column's header while its counts are not those of the box's tickets.
inline constexpr const char* kCountsOutOfDate = "out of date";

// Shows a loaded history in a grid, as a view is given a model: which column and row hold
// which draw's text, and each cell's look. The grid stores no text for a draw: its data columns
// read the history through this adapter in place, and whichever of the grid and the adapter
// goes first ends the binding. Data row r (from 1) shows draw r - 1, the newest first.
class HistoryGrid {
public:
    explicit HistoryGrid(const LoadedHistory& history)
        : history_(history), columns_(makeColumns(std::make_index_sequence<kMaxGridColumns>())) {}
    HistoryGrid(const HistoryGrid&) = delete;
    HistoryGrid& operator=(const HistoryGrid&) = delete;

    const LoadedHistory& history() const { return history_; }

    // Whether the hit counts are of other tickets than the box holds now, cleaned: typed since
    // the last count. No count is never out of date.
    bool countsOutOfDate(const std::vector<std::string>& cleanedBox) const;
    // Marks the hits column's header while the counts are out of date, and clears it after.
    void showCountsOutOfDate(GridState& grid, bool outOfDate) const;

    // Lays the grid out for the history's draws and binds its data columns to them.
    void show(GridState& grid) const;

    // The draw a row shows; -1 for the header and rows past the draws.
    int drawAt(int row) const { return row >= 1 && row <= drawCount() ? row - 1 : -1; }
    // Which of a draw's numbers a column shows; -1 for the columns that show none.
    int numberAt(int col) const {
        const int k = col - kFirstNumberColumn;
        return k >= 0 && k < history_.draws().width() ? k : -1;
    }
    // Which of a draw's extra numbers a column shows; -1 for the columns that show none.
    int extraAt(int col) const {
        const int k = col - kFirstNumberColumn - history_.draws().width();
        return k >= 0 && k < history_.draws().extraWidth() ? k : -1;
    }
    // The hit counts' column: kHitsColumn unless the main and extra numbers need more room.
    int hitsColumn() const {
        const DrawTable& draws = history_.draws();
        return std::max(kHitsColumn, kFirstNumberColumn + draws.width() + draws.extraWidth());
    }
    int columnCount() const { return hitsColumn() + 1; }

    void appendCellText(std::string& out, int col, int row) const;
    std::string cellText(int col, int row) const;

    // Takes what every cell of one repaint needs: the selected row's numbers.
    void beginPaint(int selectedRow);
    // A cell's look in the repaint begun last; header rows keep the grid's own.
    CellLook cellLook(int col, int row);

private:
    class Column : public ColumnSource {
    public:
        Column(const HistoryGrid* grid, int col) : grid_(grid), col_(col) {}
        bool covers(int row) const override { return grid_->drawAt(row) >= 0; }
        std::string text(int row) const override { return grid_->cellText(col_, row); }

    private:
        const HistoryGrid* grid_;
        int col_;
    };
    template <size_t... I>
    std::array<Column, sizeof...(I)> makeColumns(std::index_sequence<I...>) const {
        return {Column(this, static_cast<int>(I))...};
    }
    int drawCount() const { return history_.draws().size(); }

    const LoadedHistory& history_;
    std::array<Column, kMaxGridColumns> columns_;
    PaintContext paint_;
    // The row last painted and the colour its hit counts earn, taken once for its cells.
    int colourRow_ = -1;
    std::optional<TColor> rowColour_;
};

} // namespace quorlin
