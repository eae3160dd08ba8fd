// The loaded history: one owner of the draws, their counts and the tickets, read in place by
// the grid and the export through one formatter.
#include "analysis/history_export.h"
#include "analysis/loaded_history.h"
#include "draws/draw_file.h"
#include "draws/draw_grid.h"
#include "support/grid_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace quorlin;
using quorlin::test::exportedBytes;

namespace {

std::vector<std::string> hitsColumn(const LoadedHistory& h) {
    std::vector<std::string> out;
    for (int r = 1; r <= h.rowCount(); ++r)
        out.push_back(h.cellText(kHitsColumn, r));
    return out;
}

TEST(LoadedHistory, RecountsOnlyWhenDrawsTicketsOrPoolChangeAndEveryChangeIsANewRevision) {
    LoadedHistory history;
    struct Step {
        bool reload;
        std::vector<std::string> tickets;
        int poolSize;
        bool counts;
        std::vector<std::string> hits;
    };
    const Step steps[] = {
        {true, {"1 4"}, 35, true, {" 01", " 01"}},
        {false, {"1 4"}, 35, false, {" 01", " 01"}},
        {false, {"1 4", "2 3"}, 35, true, {" 01 02", " 01 00"}},
        {false, {"1 4", "2 3"}, 1, true, {" 01 01", " 00 00"}},
        {false, {"1 4", "2 3"}, 1, false, {" 01 01", " 00 00"}},
        // The same draws loaded again are counted again: a load forgets the counts.
        {true, {"1 4", "2 3"}, 1, true, {" 01 01", " 00 00"}},
        {false, {}, 1, true, {"", ""}},
    };
    uint64_t revision = history.revision();
    int i = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(testing::Message() << "step " << i++);
        if (s.reload) {
            history.load(parseDrawFile("1 2 3\n4 5 6\n", 3).draws);
            EXPECT_NE(history.revision(), revision);
            EXPECT_EQ(hitsColumn(history), (std::vector<std::string>{"", ""}));
            EXPECT_TRUE(history.tickets().empty());
            revision = history.revision();
        }
        EXPECT_EQ(history.count(s.tickets, s.poolSize), s.counts);
        EXPECT_EQ(history.revision() != revision, s.counts);
        revision = history.revision();
        EXPECT_EQ(hitsColumn(history), s.hits);
        EXPECT_EQ(history.tickets(), s.tickets);
        EXPECT_EQ(history.ticketSets().size(), s.tickets.size());
    }
}

TEST(LoadedHistory, TheGridReadsTheDrawsInPlaceAndStoresNoTextForThem) {
    LoadedHistory history;
    history.load(parseDrawFile("7 7 12 20 21 30 31\n1 2 3 4 5 6 7\n", 7).draws);
    history.count({"7", "1 2 3"}, 35);
    GridState grid;
    showInGrid(grid, history);
    EXPECT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(grid.cell(0, 0), kNumeroSign);
    EXPECT_EQ(grid.cell(2, 0), "A1");
    const std::vector<std::string> row1 = {"2",  "",   "7",  "7",  "12",
                                           "20", "21", "30", "31", " 02 00"};
    for (int c = 0; c < kGridColumns; ++c)
        EXPECT_EQ(grid.cell(c, 1), row1[static_cast<size_t>(c)]) << "column " << c;
    EXPECT_EQ(grid.cell(0, 2), "1");
    EXPECT_EQ(grid.cell(kHitsColumn, 2), " 01 03");
    // Beyond the draws the grid shows nothing, and a five-number load leaves no sixth number.
    EXPECT_EQ(grid.cell(2, 3), "");
    history.load(parseDrawFile("1 2 3 4 5\n", 5).draws);
    showInGrid(grid, history);
    EXPECT_EQ(grid.cell(6, 1), "5");
    EXPECT_EQ(grid.cell(7, 1), "");
    EXPECT_EQ(grid.cell(0, 1), "1");
}

TEST(ShowInGrid, TheBindingEndsWithWhicheverGoesFirst) {
    GridState grid;
    std::optional<GridState> copy;
    {
        LoadedHistory history;
        history.load(parseDrawFile("1 2 3 4 5 6 7\n8 9 10 11 12 13 14\n", 7).draws);
        showInGrid(grid, history);
        copy.emplace(grid);
        {
            // A grid that goes first leaves the history nothing to unbind.
            GridState shortLived;
            showInGrid(shortLived, history);
            EXPECT_EQ(shortLived.cell(2, 2), "8");
        }
        EXPECT_EQ(grid.cell(2, 2), "8");
        EXPECT_EQ(copy->cell(0, 1), "2");
        history.load(parseDrawFile("1 2 3 4 5 6 7\n", 7).draws);
        EXPECT_EQ(copy->cell(0, 1), "1") << "a copy reads the history in place too";
    }
    // With the history gone the grid and its copy read only what they store themselves.
    EXPECT_EQ(grid.cell(2, 2), "");
    EXPECT_EQ(copy->cell(0, 1), "");
    EXPECT_EQ(grid.cell(2, 0), "A1");
}

std::vector<std::string> rowText(const GridState& g, int row) {
    std::vector<std::string> cells;
    for (int c = 0; c < kGridColumns; ++c)
        cells.push_back(g.cell(c, row));
    return cells;
}

TEST(ShowInGrid, NumbersRowsSoTheLastDrawIsOneAndShowsSortedNumbers) {
    LoadedHistory history;
    history.load(parseDrawFile("34 5 17 23 30 31 12\n1 2 3 4 5 6 7\n07 007 7 1 2 3 4\n", 7).draws);
    GridState g;
    showInGrid(g, history);
    EXPECT_EQ(g.RowCount(), 4);
    using V = std::vector<std::string>;
    EXPECT_EQ(rowText(g, 1), (V{"3", "", "5", "12", "17", "23", "30", "31", "34", ""}));
    EXPECT_EQ(rowText(g, 2), (V{"2", "", "1", "2", "3", "4", "5", "6", "7", ""}));
    EXPECT_EQ(rowText(g, 3), (V{"1", "", "1", "2", "3", "4", "7", "7", "7", ""}));
}

TEST(ShowInGrid, ALoadWithNoDrawsBlanksTheSingleDataRow) {
    for (const char* bytes : {"", "x\ny\n"}) {
        SCOPED_TRACE(bytes);
        LoadedHistory history;
        history.load(parseDrawFile("1 2 3 4 5 6 7\n8 9 10 11 12 13 14\n", 7).draws);
        history.count({"1"}, 35);
        GridState g;
        showInGrid(g, history);
        history.load(parseDrawFile(bytes, 7).draws);
        showInGrid(g, history);
        EXPECT_EQ(g.RowCount(), 2);
        EXPECT_EQ(rowText(g, 1), std::vector<std::string>(kGridColumns, ""));
    }
}

TEST(HistoryExport, WritesEveryColumnOrOnlyTheHitsWithCrLf) {
    LoadedHistory history;
    history.load(parseDrawFile("7 7 12 20 21 30 31\n1 2 3 4 5 6 7\n", 7).draws);
    history.count({"7", "1 2 3"}, 35);
    EXPECT_EQ(exportedBytes(history, true),
              "2;7;7;12;20;21;30;31;02;00;\r\n1;1;2;3;4;5;6;7;01;03;\r\n");
    EXPECT_EQ(exportedBytes(history, false), "02;00;\r\n01;03;\r\n");

    history.load(parseDrawFile("1 2 3\n", 3).draws);
    EXPECT_EQ(exportedBytes(history, true), "1;1;2;3;;\r\n");
    EXPECT_EQ(exportedBytes(history, false), ";\r\n");
    history.load(parseDrawFile("", 3).draws);
    EXPECT_EQ(exportedBytes(history, true), ";\r\n");
}

TEST(HistoryExport, HandsLongExportsOverInBlocksThatJoinToTheWhole) {
    std::string file;
    for (int i = 0; i < 20000; ++i)
        file += "1 2 3 4 5 6 7\n";
    LoadedHistory history;
    history.load(parseDrawFile(file, 7).draws);
    history.count({"1 2", "3"}, 35);
    std::string joined;
    int blocks = 0;
    exportHistory(history, true, [&](std::string_view block) {
        joined += block;
        ++blocks;
    });
    EXPECT_GT(blocks, 1);
    EXPECT_EQ(joined, exportedBytes(history, true));
    EXPECT_EQ(joined.substr(0, 28), "20000;1;2;3;4;5;6;7;02;01;\r\n");
}

} // namespace

namespace {

TEST(LoadedHistory, TellsItsListenersOfEveryChangeOnceAndOnlyOfChanges) {
    LoadedHistory history;
    std::vector<uint64_t> told;
    Subscription listening = history.subscribe([&] { told.push_back(history.revision()); });
    const Game game{6, 49};
    history.load(parseDrawFile("1 2 3 4 5 6\n", 6).draws, game); // one change for both
    EXPECT_EQ(history.game(), game);
    EXPECT_EQ(history.loadedGame(), game);
    history.setGame(game); // the same game: nothing to tell
    history.count({"1 2"}, 49);
    history.count({"1 2"}, 49); // the same count: nothing to tell
    history.setGame({6, 45});
    EXPECT_EQ(history.loadedGame(), game) << "the draws keep the game they were loaded as";
    ASSERT_EQ(told.size(), 3u);
    EXPECT_LT(told[0], told[1]);
    EXPECT_LT(told[1], told[2]);
    EXPECT_EQ(told.back(), history.revision());
    listening.reset();
    history.setGame(game);
    EXPECT_EQ(told.size(), 3u);
}

} // namespace
