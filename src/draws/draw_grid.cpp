#include "draw_grid.h"

#include "platform/core/text_utils.h"

namespace quorlin {

void resetGridLayout(GridState& grid, int balls) {
    grid.setRowCount(2);
    grid.setFixedColor(clSilver);
    grid.setColCount(kGridColumns);
    grid.setColWidth(1, 20);
    grid.setCell(1, 0, "");
    grid.setCell(0, 0, kNumeroSign);
    grid.setColWidth(0, kDrawNumberColumnWidth);
    for (int c = kFirstNumberColumn + balls; c <= kHitsColumn; ++c)
        grid.setCell(c, 0, "");
    for (int k = 0; k < balls; ++k)
        grid.setCell(kFirstNumberColumn + k, 0, std::string("A").append(IntToStr(k + 1)));
    grid.setColWidth(kHitsColumn, 5250);
}

} // namespace quorlin
