// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "draws/draw_table.h"
#include "platform/core/grid_state.h"
#include "session/history_grid.h"

#include <string>

namespace quorlin::test {

// Where a grid disagrees with the draws it should show, in words; empty when it agrees. The
// header names the game's columns; data row r shows draw r - 1 (newest first) numbered down to
// 1, an empty second column, the numbers, and nothing in the columns the game does not use.
// With no draws there is one empty data row. The hits column follows the tickets, not the
// draws, so it is looked at only when `hitsEmpty` says it must be empty; so is its header,
// which may say the counts are out of date.
inline std::string gridDisagreement(const GridState& grid, const DrawTable& draws,
                                    bool hitsEmpty = false) {
    auto at = [](int c, int r) {
        return "column " + std::to_string(c) + " of row " + std::to_string(r) + ": ";
    };
    const int m = draws.size();
    const int balls = draws.width();
    const int rows = m == 0 ? 2 : m + 1;
    if (grid.RowCount() != rows)
        return std::to_string(grid.RowCount()) + " rows for " + std::to_string(m) + " draws";
    if (grid.ColCount() != kGridColumns)
        return std::to_string(grid.ColCount()) + " columns";
    for (int c = 0; c < kGridColumns; ++c) {
        const std::string want =
            c == 0   ? std::string(kNumeroSign)
            : c == 1 ? std::string()
            : c < kFirstNumberColumn + balls
                ? std::string("A").append(std::to_string(c - kFirstNumberColumn + 1))
                : std::string();
        if (c == kHitsColumn && !hitsEmpty && grid.cell(c, 0) == kCountsOutOfDate)
            continue;
        if (grid.cell(c, 0) != want)
            return at(c, 0) + "\"" + grid.cell(c, 0) + "\", not \"" + want + "\"";
    }
    for (int r = 1; r < rows; ++r) {
        const int draw = r - 1;
        for (int c = 0; c < kGridColumns; ++c) {
            if (c == kHitsColumn && !hitsEmpty && m > 0)
                continue;
            std::string want;
            if (m > 0 && c == 0)
                want = std::to_string(m - draw);
            else if (m > 0 && c >= kFirstNumberColumn && c < kFirstNumberColumn + balls)
                want = std::to_string(draws.row(draw)[c - kFirstNumberColumn]);
            const std::string got = grid.cell(c, r);
            if (got != want)
                return at(c, r) + "\"" + got + "\", not \"" + want + "\"";
        }
    }
    return {};
}

} // namespace quorlin::test
