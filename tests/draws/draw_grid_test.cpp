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

void load(GridState& g, const std::string& bytes, int balls) {
    DrawFileContents contents = parseDrawFile(bytes, balls);
    resetGridLayout(g, balls);
    fillGridRows(g, contents.draws);
}

class FixedText : public ColumnSource {
public:
    bool covers(int row) const override { return row >= 1 && row <= 2; }
    std::string text(int) const override { return " 01"; }
};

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

TEST(FillGridRows, NumbersRowsSoTheLastDrawIsOneAndShowsSortedNumbers) {
    GridState g;
    load(g, "34 5 17 23 30 31 12\n1 2 3 4 5 6 7\n07 007 7 1 2 3 4\n", 7);
    EXPECT_EQ(g.RowCount(), 4);
    using V = std::vector<std::string>;
    EXPECT_EQ(rowText(g, 1), (V{"3", "", "5", "12", "17", "23", "30", "31", "34", ""}));
    EXPECT_EQ(rowText(g, 2), (V{"2", "", "1", "2", "3", "4", "5", "6", "7", ""}));
    EXPECT_EQ(rowText(g, 3), (V{"1", "", "1", "2", "3", "4", "7", "7", "7", ""}));
}

TEST(FillGridRows, AFewerBallLoadLeavesNoStaleNumbersOrHits) {
    GridState g;
    load(g, "1 2 3 4 5 6 7\n8 9 10 11 12 13 14\n", 7);
    g.setCell(kHitsColumn, 1, " 03");
    load(g, "5 4 3 2 1\n", 5);
    using V = std::vector<std::string>;
    EXPECT_EQ(g.RowCount(), 2);
    EXPECT_EQ(rowText(g, 1), (V{"1", "", "1", "2", "3", "4", "5", "", "", ""}));
}

TEST(FillGridRows, ALoadWithNoDrawsBlanksTheSingleDataRow) {
    for (const char* bytes : {"", "x\ny\n"}) {
        SCOPED_TRACE(bytes);
        GridState g;
        load(g, "1 2 3 4 5 6 7\n8 9 10 11 12 13 14\n", 7);
        g.setCell(kHitsColumn, 1, " 03");
        load(g, bytes, 7);
        EXPECT_EQ(g.RowCount(), 2);
        EXPECT_EQ(rowText(g, 1), std::vector<std::string>(kGridColumns, ""));
    }
}

TEST(FillGridRows, LeavesAComputedHitsColumnToItsOwner) {
    GridState g;
    FixedText hits;
    g.Cells.bindColumn(kHitsColumn, &hits);
    DrawFileContents contents = parseDrawFile("1 2 3\n4 5 6\n7 8 9\n", 3);
    resetGridLayout(g, 3);
    ASSERT_NO_THROW(fillGridRows(g, contents.draws));
    EXPECT_EQ(g.cell(kHitsColumn, 1), " 01");
    EXPECT_EQ(g.cell(kHitsColumn, 3), "");
    EXPECT_EQ(g.cell(2, 3), "7");
}
