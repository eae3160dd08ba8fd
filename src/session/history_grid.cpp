// SPDX-License-Identifier: GPL-3.0-or-later
#include "history_grid.h"

#include "platform/core/text_utils.h"

namespace quorlin {

namespace {

// The header and column layout of a grid about to show draws of `balls` numbers and `extras`
// extra ones ("B" heads a same-drum bonus, "E1", "E2" those of a second drum), the hit counts
// in `hitsColumn`.
void resetLayout(GridState& grid, int balls, int extras, bool bonus, int hitsColumn) {
    grid.setRowCount(2);
    grid.setFixedColor(clSilver);
    // The hits column's width must not stay on a column that is a number's now.
    if (grid.ColCount() > hitsColumn + 1)
        grid.setColWidth(grid.ColCount() - 1, grid.DefaultColWidth());
    grid.setColCount(hitsColumn + 1);
    grid.setColWidth(1, 20);
    grid.setCell(1, 0, "");
    grid.setCell(kDrawNumberColumn, 0, kNumeroSign);
    grid.setColWidth(kDrawNumberColumn, kDrawNumberColumnWidth);
    for (int c = kFirstNumberColumn + balls + extras; c <= hitsColumn; ++c)
        grid.setCell(c, 0, "");
    for (int k = 0; k < balls; ++k)
        grid.setCell(kFirstNumberColumn + k, 0, std::string("A").append(IntToStr(k + 1)));
    for (int k = 0; k < extras; ++k) {
        const int c = kFirstNumberColumn + balls + k;
        grid.setCell(c, 0, bonus ? std::string("B") : std::string("E").append(IntToStr(k + 1)));
        grid.setColWidth(c, grid.DefaultColWidth());
    }
    grid.setColWidth(hitsColumn, kHitsColumnWidth);
}

} // namespace

void HistoryGrid::show(GridState& grid) const {
    const DrawTable& draws = history_.draws();
    const int columns = columnCount();
    resetLayout(grid, draws.width(), draws.extraWidth(), history_.loadedGame().sameDrumBonus(),
                hitsColumn());
    for (int c = 0; c < kMaxGridColumns; ++c)
        grid.bindColumn(c, c < columns ? &columns_[static_cast<size_t>(c)] : nullptr);
    const int m = drawCount();
    if (m == 0) {
        // Nothing is bound to row 1 then: it must show nothing of an earlier grid.
        for (int c = 0; c < columns; ++c)
            grid.setCell(c, 1, "");
        return;
    }
    grid.setRowCount(m + 1);
}

bool HistoryGrid::countsOutOfDate(const std::vector<std::string>& cleanedBox) const {
    return history_.poolSize().has_value() && cleanedBox != history_.tickets();
}

void HistoryGrid::showCountsOutOfDate(GridState& grid, bool outOfDate) const {
    grid.setCell(hitsColumn(), 0, outOfDate ? kCountsOutOfDate : "");
}

void HistoryGrid::appendCellText(std::string& out, int col, int row) const {
    const int draw = drawAt(row);
    if (draw < 0)
        return;
    if (col == kDrawNumberColumn)
        history_.appendDrawNumber(out, draw);
    else if (col == hitsColumn())
        history_.appendHitsText(out, draw);
    else if (const int k = numberAt(col); k >= 0)
        history_.appendNumber(out, draw, k);
    else if (const int e = extraAt(col); e >= 0)
        history_.appendExtraNumber(out, draw, e);
}

std::string HistoryGrid::cellText(int col, int row) const {
    std::string out;
    appendCellText(out, col, row);
    return out;
}

void HistoryGrid::beginPaint(int selectedRow) {
    // Any row may be selected, even one past the draws: it is filled, though it holds none.
    paint_ = makePaintContext(selectedRow - 1, history_.draws());
    colourRow_ = -1;
}

CellLook HistoryGrid::cellLook(int col, int row) {
    if (row <= 0)
        return {};
    if (row != colourRow_) {
        rowColour_ = hitColour(history_.hits(), drawAt(row));
        colourRow_ = row;
    }
    if (extraAt(col) >= 0)
        return extraCellLook(paint_, row - 1, rowColour_);
    return drawCellLook(paint_, row - 1, numberAt(col), rowColour_);
}

} // namespace quorlin
