#include "platform/core/cell_table.h"
#include "platform/core/grid_state.h"

#include <gtest/gtest.h>

using namespace quorlin;

TEST(CellTable, KeepsShortAndLongTextAndOverwrites) {
    CellTable t;
    EXPECT_EQ(t.get(3, 1000000), "");
    t.set(2, 5, "35");
    t.set(9, 5, std::string(300, 'x'));
    EXPECT_EQ(t.get(2, 5), "35");
    EXPECT_EQ(t.get(9, 5), std::string(300, 'x'));
    t.set(9, 5, "1234567");
    EXPECT_EQ(t.get(9, 5), "1234567");
    t.set(9, 5, "");
    EXPECT_TRUE(t.isEmpty(9, 5));
    EXPECT_EQ(t.get(-1, 0), "");
}

TEST(GridState, SizesNeverEraseTextAndShrinkMovesTheCurrentRow) {
    GridState g;
    g.setRowCount(100);
    g.setCell(1, 90, "kept");
    g.setCurrent(1, 90);
    g.setRowCount(2);
    EXPECT_EQ(g.Row(), 1);
    g.setRowCount(100);
    EXPECT_EQ(g.cell(1, 90), "kept");
}
