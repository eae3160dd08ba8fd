/*
 * Checks that resetGridLayout rebuilds a GridState for a ball count whatever layout it held: after
 * a 7-ball layout grown to 50 rows with the current cell moved, each reset must leave two rows
 * with the current row at 1, a silver fixed colour, set column widths, and a header of
 * kNumeroSign, a blank, then "A1" to "An" and blanks up to kGridColumns, so a 3-ball reset clears
 * the former "A4" to "A7".
 */
#include "draws/draw_file.h"
#include "draws/draw_grid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace quorlin;

namespace {

std::vector<std::string> rowText(const GridState& g, int row) {
    std::vector<std::string> cells;
    for (int c = 0; c < kGridColumns; ++c)
        cells.push_back(g.cell(c, row));
    return cells;
}

} // namespace

TEST(ResetGridLayout, HeadersAndWidthsForTheBallCount) {
    struct Case {
        int balls;
        std::vector<std::string> header;
    };
    const Case cases[] = {
        {5, {kNumeroSign, "", "A1", "A2", "A3", "A4", "A5", "", "", ""}},
        {7, {kNumeroSign, "", "A1", "A2", "A3", "A4", "A5", "A6", "A7", ""}},
        {3, {kNumeroSign, "", "A1", "A2", "A3", "", "", "", "", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.balls);
        GridState g;
        // Headers of a game with more balls must not survive.
        resetGridLayout(g, 7);
        g.setRowCount(50);
        g.setCurrent(4, 40);
        resetGridLayout(g, c.balls);
        EXPECT_EQ(rowText(g, 0), c.header);
        EXPECT_EQ(g.RowCount(), 2);
        EXPECT_EQ(g.ColCount(), kGridColumns);
        EXPECT_EQ(g.Row(), 1);
        EXPECT_EQ(g.FixedColor(), clSilver);
        EXPECT_EQ(g.ColWidth(0), 30);
        EXPECT_EQ(g.ColWidth(1), 20);
        EXPECT_EQ(g.ColWidth(kHitsColumn), 5250);
    }
}
