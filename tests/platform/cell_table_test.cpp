// SPDX-License-Identifier: GPL-3.0-or-later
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
    EXPECT_EQ(t.get(9, 5), "");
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

namespace {
class Counts : public ColumnSource {
public:
    bool covers(int row) const override { return row >= 1 && row <= 3; }
    std::string text(int row) const override { return " 0" + std::to_string(row); }
};
} // namespace

TEST(CellTable, ABoundColumnReadsItsSourceForTheRowsItCovers) {
    CellTable t;
    t.set(9, 2, "stored");
    t.set(9, 4, "below");
    Counts counts;
    t.bindColumn(9, &counts);
    EXPECT_EQ(t.get(9, 2), " 02");
    EXPECT_EQ(t.get(9, 1), " 01");
    EXPECT_EQ(t.get(9, 4), "below");
    t.set(9, 0, "");
    t.bindColumn(9, nullptr);
    EXPECT_EQ(t.get(9, 2), "stored");
    EXPECT_EQ(t.get(9, 1), "");
}

// Only the calling code can get these wrong, so they are asserted; a release build, where the
// assert is gone, drops the write and the table reads as before.
TEST(CellTableDeathTest, AWriteToANegativeAddressOrAComputedCellIsAProgrammingFault) {
    CellTable t;
    Counts counts;
    t.bindColumn(9, &counts);
    EXPECT_DEBUG_DEATH(t.set(-1, 0, "x"), "cell address out of range");
    EXPECT_DEBUG_DEATH(t.set(2, -1, "x"), "cell address out of range");
    EXPECT_DEBUG_DEATH(t.set(9, 3, "x"), "write to a computed cell");
    EXPECT_EQ(t.get(9, 3), " 03");
    EXPECT_EQ(t.get(2, 0), "");
}
