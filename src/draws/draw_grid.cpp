#include "draw_grid.h"

#include "platform/core/text_utils.h"

namespace quorlin {

namespace {
// A computed column owns the rows it covers.
bool isStored(const GridState& grid, int col, int row) {
    const ColumnSource* source = grid.Cells.boundColumn(col);
    return !source || !source->covers(row);
}
} // namespace

void resetGridLayout(GridState& grid, int balls) {
    grid.setRowCount(2);
    grid.setFixedColor(clSilver);
    grid.setColCount(kGridColumns);
    grid.setColWidth(1, 20);
    grid.setCell(1, 0, "");
    grid.setCell(0, 0, kNumeroSign);
    grid.setColWidth(0, kDrawNumberColumnWidth);
    for (int c = balls + 2; c <= kHitsColumn; ++c)
        grid.setCell(c, 0, "");
    for (int k = 0; k < balls; ++k)
        grid.setCell(kFirstNumberColumn + k, 0, "A" + IntToStr(k + 1));
    grid.setColWidth(kHitsColumn, 5250);
}

void fillGridRows(GridState& grid, const DrawTable& draws) {
    const int m = draws.size();
    const int width = draws.width();
    if (m == 0) {
        for (int c = 0; c < kGridColumns; ++c)
            if (isStored(grid, c, 1))
                grid.setCell(c, 1, "");
        return;
    }
    grid.setRowCount(m + 1);
    for (int i = 0; i < m; ++i) {
        const int r = i + 1;
        for (int c = width + 2; c < kHitsColumn; ++c)
            grid.setCell(c, r, "");
        if (isStored(grid, kHitsColumn, r))
            grid.setCell(kHitsColumn, r, "");
        grid.setCell(0, r, IntToStr(m - i));
        const uint8_t* numbers = draws.row(i);
        for (int k = 0; k < width; ++k)
            grid.setCell(kFirstNumberColumn + k, r, IntToStr(numbers[k]));
    }
}

} // namespace quorlin
