// SPDX-License-Identifier: GPL-3.0-or-later
#include "history_grid.h"

#include "platform/core/text_utils.h"

namespace quorlin {

namespace {

// The header and column layout of a grid about to show draws of `balls` numbers.
void resetLayout(GridState& grid, int balls) {
    grid.setRowCount(2);
    grid.setFixedColor(clSilver);
    grid.setColCount(kGridColumns);
    grid.setColWidth(1, 20);
    grid.setCell(1, 0, "");
    grid.setCell(kDrawNumberColumn, 0, kNumeroSign);
    grid.setColWidth(kDrawNumberColumn, kDrawNumberColumnWidth);
    for (int c = kFirstNumberColumn + balls; c <= kHitsColumn; ++c)
        grid.setCell(c, 0, "");
    for (int k = 0; k < balls; ++k)
        grid.setCell(kFirstNumberColumn + k, 0, std::string("A").append(IntToStr(k + 1)));
    grid.setColWidth(kHitsColumn, kHitsColumnWidth);
}

} // namespace

void HistoryGrid::show(GridState& grid) const {
    resetLayout(grid, history_.draws().width());
    for (int c = 0; c < kGridColumns; ++c)
        grid.bindColumn(c, &columns_[static_cast<size_t>(c)]);
    const int m = drawCount();
    if (m == 0) {
        // Nothing is bound to row 1 then: it must show nothing of an earlier grid.
        for (int c = 0; c < kGridColumns; ++c)
            grid.setCell(c, 1, "");
        return;
    }
    grid.setRowCount(m + 1);
}

bool HistoryGrid::countsOutOfDate(const std::vector<std::string>& cleanedBox) const {
    return history_.poolSize().has_value() && cleanedBox != history_.tickets();
}

void HistoryGrid::showCountsOutOfDate(GridState& grid, bool outOfDate) const {
    grid.setCell(kHitsColumn, 0, outOfDate ? kCountsOutOfDate : "");
}

void HistoryGrid::appendCellText(std::string& out, int col, int row) const {
    const int draw = drawAt(row);
    if (draw < 0)
        return;
    if (col == kDrawNumberColumn)
        history_.appendDrawNumber(out, draw);
    else if (col == kHitsColumn)
        history_.appendHitsText(out, draw);
    else if (const int k = numberAt(col); k >= 0)
        history_.appendNumber(out, draw, k);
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
    return drawCellLook(paint_, row - 1, numberAt(col), rowColour_);
}

} // namespace quorlin
