#include "analysis/paint_rules.h"
#include "draws/draw_file.h"
#include "draws/draw_grid.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>

using namespace quorlin;

namespace {

struct Look {
    std::optional<TColor> background;
    std::optional<TColor> text;
};

std::string colourName(std::optional<TColor> c) {
    if (!c)
        return "default";
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%06X", *c);
    return buffer;
}

constexpr std::optional<TColor> none = std::nullopt;

// A loaded grid: draws 4 (top) down to 1.
class PaintRules : public testing::Test {
protected:
    void SetUp() override {
        contents = parseDrawFile("34 5 17 23 30 31 12\n"
                                 "1 5 9 12 20 21 34\n"
                                 "0 2 3 4 6 7 8\n"
                                 "43 5 0 40 41 42 5\n",
                                 7);
    }
    CellLook lookAt(int selectedRow, int col, int row, const std::string& hits = "") {
        return cellLookForRow(makePaintContext(selectedRow, contents.draws), col, row,
                              rowHitColour(hits));
    }

    DrawFileContents contents;
};

} // namespace

TEST_F(PaintRules, TheSelectedDrawsNumbersComeFromTheDraws) {
    EXPECT_EQ(makePaintContext(1, contents.draws).selected.size(), 7);
    // Row 4 holds 5 twice: one number fewer in the set.
    const PaintContext repeated = makePaintContext(4, contents.draws);
    EXPECT_EQ(repeated.selected.size(), 6);
    EXPECT_TRUE(repeated.selected.contains(0) && repeated.selected.contains(43));
    EXPECT_TRUE(makePaintContext(5, contents.draws).selected.empty());
    EXPECT_TRUE(makePaintContext(0, contents.draws).selected.empty());
}

TEST_F(PaintRules, EachCellGetsTheLookOfItsRowSelectionAndSharedNumbers) {
    struct Case {
        const char* what;
        int selectedRow, col, row;
        std::string hits;
        Look look;
    };
    const Case cases[] = {
        {"header", 1, 3, 0, " 05", {none, none}},
        {"selected row", 1, 0, 1, "", {kSelectedRowFill, clBlue}},
        {"selected row, hits column", 1, 9, 1, "", {kSelectedRowFill, clBlue}},
        {"selected row with a 5", 1, 4, 1, " 01 05", {kSelectedRowFill, clRed}},
        {"selected row with a 4", 1, 4, 1, " 04", {kSelectedRowFill, clLime}},
        {"shared 5 below", 1, 3, 2, "", {kSharedNumberFill, clBlue}},
        {"shared 12 below", 1, 5, 2, "", {kSharedNumberFill, clBlue}},
        {"shared 34 in the last number column", 1, 8, 2, "", {kSharedNumberFill, clBlue}},
        {"shared cell keeps blue in a red row", 1, 3, 2, " 05", {kSharedNumberFill, clBlue}},
        {"1 is not in the selected draw", 1, 2, 2, "", {none, none}},
        {"9 is not, in a lime row", 1, 4, 2, " 04 03", {none, clLime}},
        {"draw number column", 1, 0, 2, "", {none, none}},
        {"both of a repeated 5", 1, 3, 4, "", {kSharedNumberFill, clBlue}},
        {"both of a repeated 5, second", 1, 4, 4, "", {kSharedNumberFill, clBlue}},
        {"a drawn 0 that the selection lacks", 1, 2, 3, "", {none, none}},
        {"nothing above the selection", 2, 3, 1, "", {none, none}},
        {"row below selection 2", 2, 3, 4, "", {kSharedNumberFill, clBlue}},
        {"a drawn 0 the selection lacks, last row", 1, 2, 4, "", {none, none}},
        {"a selected 0 is shared", 3, 2, 4, "", {kSharedNumberFill, clBlue}},
        {"last row selected: nothing above", 4, 2, 1, "", {none, none}},
        {"last row selected: hit colour stays", 4, 2, 1, " 03", {none, clBlue}},
        {"a row past the draws", 1, 3, 5, "", {none, none}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CellLook got = lookAt(c.selectedRow, c.col, c.row, c.hits);
        EXPECT_EQ(colourName(got.background), colourName(c.look.background));
        EXPECT_EQ(colourName(got.text), colourName(c.look.text));
    }
}

TEST(RowHitColour, FiveOrSixBeatFourBeatsThree) {
    const std::pair<const char*, std::optional<TColor>> cases[] = {
        {"", none},         {" 00 01 02", none}, {" 07", none},        {" 03", clBlue},
        {" 04", clLime},    {" 05", clRed},      {" 06", clRed},       {" 03 05", clRed},
        {" 04 03", clLime}, {" 03 04", clLime},  {" 06 04 03", clRed}, {" 00 30", none},
    };
    for (const auto& [hits, colour] : cases)
        EXPECT_EQ(colourName(rowHitColour(hits)), colourName(colour)) << "hits \"" << hits << "\"";
}
