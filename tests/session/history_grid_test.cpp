// SPDX-License-Identifier: GPL-3.0-or-later
// The draw grid's adapter: the column layout, the history read in place, and each cell's look.
#include "draws/draw_file.h"
#include "session/history_grid.h"
#include "support/colour_name.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace quorlin;

using quorlin::test::colourName;

namespace {

std::vector<std::string> rowText(const GridState& g, int row) {
    std::vector<std::string> cells;
    for (int c = 0; c < kGridColumns; ++c)
        cells.push_back(g.cell(c, row));
    return cells;
}

TEST(HistoryGrid, HeadersAndWidthsForTheBallCount) {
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
        LoadedHistory history;
        HistoryGrid view(history);
        GridState g;
        // Headers of a game with more balls must not survive.
        history.load(DrawTable(7));
        view.show(g);
        g.setRowCount(50);
        g.setCurrent(4, 40);
        history.load(DrawTable(c.balls));
        view.show(g);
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

TEST(HistoryGrid, TheGridReadsTheDrawsInPlaceAndStoresNoTextForThem) {
    LoadedHistory history;
    HistoryGrid view(history);
    history.load(parseDrawFile("7 7 12 20 21 30 31\n1 2 3 4 5 6 7\n", 7).draws);
    history.count({"7", "1 2 3"}, 35);
    GridState grid;
    view.show(grid);
    EXPECT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(grid.cell(0, 0), kNumeroSign);
    EXPECT_EQ(grid.cell(2, 0), "A1");
    const std::vector<std::string> row1 = {"2",  "",   "7",  "7",  "12",
                                           "20", "21", "30", "31", " 02 00"};
    EXPECT_EQ(rowText(grid, 1), row1);
    EXPECT_EQ(grid.cell(0, 2), "1");
    EXPECT_EQ(grid.cell(kHitsColumn, 2), " 01 03");
    // Beyond the draws the grid shows nothing, and a five-number load leaves no sixth number.
    EXPECT_EQ(grid.cell(2, 3), "");
    history.load(parseDrawFile("1 2 3 4 5\n", 5).draws);
    view.show(grid);
    EXPECT_EQ(grid.cell(6, 1), "5");
    EXPECT_EQ(grid.cell(7, 1), "");
    EXPECT_EQ(grid.cell(0, 1), "1");
    EXPECT_EQ(grid.cell(kHitsColumn, 1), "") << "a load forgets the counts";
}

TEST(HistoryGrid, MapsRowsToDrawsAndColumnsToNumbers) {
    LoadedHistory history;
    HistoryGrid view(history);
    history.load(parseDrawFile("1 2 3 4 5\n6 7 8 9 10\n", 5).draws);
    const std::pair<int, int> rows[] = {{0, -1}, {1, 0}, {2, 1}, {3, -1}, {-1, -1}};
    for (const auto& [row, draw] : rows)
        EXPECT_EQ(view.drawAt(row), draw) << "row " << row;
    const std::pair<int, int> cols[] = {{0, -1}, {1, -1}, {2, 0}, {6, 4}, {7, -1}, {9, -1}};
    for (const auto& [col, number] : cols)
        EXPECT_EQ(view.numberAt(col), number) << "column " << col;
}

TEST(HistoryGrid, TheBindingEndsWithWhicheverGoesFirst) {
    GridState grid;
    std::optional<GridState> copy;
    LoadedHistory history;
    {
        HistoryGrid view(history);
        history.load(parseDrawFile("1 2 3 4 5 6 7\n8 9 10 11 12 13 14\n", 7).draws);
        view.show(grid);
        copy.emplace(grid);
        {
            // A grid that goes first leaves the adapter nothing to unbind.
            GridState shortLived;
            view.show(shortLived);
            EXPECT_EQ(shortLived.cell(2, 2), "8");
        }
        EXPECT_EQ(grid.cell(2, 2), "8");
        EXPECT_EQ(copy->cell(0, 1), "2");
        history.load(parseDrawFile("1 2 3 4 5 6 7\n", 7).draws);
        EXPECT_EQ(copy->cell(0, 1), "1") << "a copy reads the history in place too";
    }
    // With the adapter gone the grid and its copy read only what they store themselves.
    EXPECT_EQ(grid.cell(2, 2), "");
    EXPECT_EQ(copy->cell(0, 1), "");
    EXPECT_EQ(grid.cell(2, 0), "A1");
}

TEST(HistoryGrid, NumbersRowsSoTheLastDrawIsOneAndShowsSortedNumbers) {
    LoadedHistory history;
    HistoryGrid view(history);
    history.load(parseDrawFile("34 5 17 23 30 31 12\n1 2 3 4 5 6 7\n07 007 7 1 2 3 4\n", 7).draws);
    GridState g;
    view.show(g);
    EXPECT_EQ(g.RowCount(), 4);
    using V = std::vector<std::string>;
    EXPECT_EQ(rowText(g, 1), (V{"3", "", "5", "12", "17", "23", "30", "31", "34", ""}));
    EXPECT_EQ(rowText(g, 2), (V{"2", "", "1", "2", "3", "4", "5", "6", "7", ""}));
    EXPECT_EQ(rowText(g, 3), (V{"1", "", "1", "2", "3", "4", "7", "7", "7", ""}));
}

TEST(HistoryGrid, ALoadWithNoDrawsBlanksTheSingleDataRow) {
    for (const char* bytes : {"", "x\ny\n"}) {
        SCOPED_TRACE(bytes);
        LoadedHistory history;
        HistoryGrid view(history);
        history.load(parseDrawFile("1 2 3 4 5 6 7\n8 9 10 11 12 13 14\n", 7).draws);
        history.count({"1"}, 35);
        GridState g;
        view.show(g);
        history.load(parseDrawFile(bytes, 7).draws);
        view.show(g);
        EXPECT_EQ(g.RowCount(), 2);
        EXPECT_EQ(rowText(g, 1), std::vector<std::string>(kGridColumns, ""));
    }
}

// The adapter's looks are the paint rules' at its rows and columns, with the row's colour from
// the hit table; the rules themselves are tested on their own.
TEST(HistoryGrid, EachCellsLookComesFromItsDrawItsNumberAndTheHitTable) {
    LoadedHistory history;
    HistoryGrid view(history);
    history.load(parseDrawFile("34 5 17 23 30 31 12\n1 5 9 12 20 21 34\n0 2 3 4 6 7 8\n", 7).draws);
    // Draw 0 holds a 3 (blue), draw 1 a 5 and a 4 (red), draw 2 nothing.
    history.count({"5 12 34", "1 5 9 12 20", "1 5 9 12"}, 35);
    ASSERT_EQ(history.hitsText(0), " 03 02 02");
    ASSERT_EQ(history.hitsText(1), " 03 05 04");
    ASSERT_EQ(history.hitsText(2), " 00 00 00");
    struct Case {
        int selectedRow, col, row;
        std::optional<TColor> background, text;
    };
    const std::optional<TColor> none;
    const Case cases[] = {
        {1, 3, 0, none, none},                        // the header keeps the grid's look
        {1, 0, 1, kSelectedRowFill, clBlue},          // the selected row
        {1, 3, 2, kSharedNumberFill, clBlue},         // 5 is shared
        {1, 4, 2, none, clRed},                       // 9 is not; the row has a 5
        {1, kHitsColumn, 3, none, none},              // nothing above 2
        {2, 2, 1, none, clBlue},                      // above the selection: only the colour
        {2, kHitsColumn, 2, kSelectedRowFill, clRed}, // the selected row
        {4, 2, 4, kSelectedRowFill, clBlue},          // a row past the draws, selected
        {1, 2, 4, none, none},                        // a row past the draws
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "selected " << c.selectedRow << ", column " << c.col
                                        << " of row " << c.row);
        view.beginPaint(c.selectedRow);
        const CellLook got = view.cellLook(c.col, c.row);
        EXPECT_EQ(colourName(got.background), colourName(c.background));
        EXPECT_EQ(colourName(got.text), colourName(c.text));
    }
}

} // namespace
