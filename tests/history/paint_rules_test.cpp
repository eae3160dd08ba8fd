// SPDX-License-Identifier: GPL-3.0-or-later
#include "draws/draw_file.h"
#include "history/paint_rules.h"
#include "support/colour_name.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace quorlin;

using quorlin::test::colourName;

namespace {

struct Look {
    std::optional<TColor> background;
    std::optional<TColor> text;
};

constexpr std::optional<TColor> none = std::nullopt;

// Four draws, the newest (draw 0) first.
class PaintRules : public testing::Test {
protected:
    void SetUp() override {
        contents = parseDrawFile("34 5 17 23 30 31 12\n"
                                 "1 5 9 12 20 21 34\n"
                                 "0 2 3 4 6 7 8\n"
                                 "43 5 0 40 41 42 5\n",
                                 7);
    }
    CellLook lookAt(int selectedDraw, int number, int draw, std::optional<TColor> colour = {}) {
        return drawCellLook(makePaintContext(selectedDraw, contents.draws), draw, number, colour);
    }

    DrawFileContents contents;
};

} // namespace

TEST_F(PaintRules, TheSelectedDrawsNumbersComeFromTheDraws) {
    EXPECT_EQ(makePaintContext(0, contents.draws).selected.size(), 7);
    // Draw 3 holds 5 twice: one number fewer in the set.
    const PaintContext repeated = makePaintContext(3, contents.draws);
    EXPECT_EQ(repeated.selected.size(), 6);
    EXPECT_TRUE(repeated.selected.contains(0) && repeated.selected.contains(43));
    EXPECT_TRUE(makePaintContext(4, contents.draws).selected.empty());
    EXPECT_TRUE(makePaintContext(-1, contents.draws).selected.empty());
}

TEST_F(PaintRules, EachCellGetsTheLookOfItsDrawSelectionAndSharedNumbers) {
    struct Case {
        const char* what;
        int selectedDraw, number, draw;
        std::optional<TColor> colour;
        Look look;
    };
    const int noNumber = -1;
    const Case cases[] = {
        {"selected draw", 0, noNumber, 0, none, {kSelectedRowFill, clBlue}},
        {"selected draw with a 5", 0, 2, 0, clRed, {kSelectedRowFill, clRed}},
        {"selected draw with a 4", 0, 2, 0, clLime, {kSelectedRowFill, clLime}},
        {"shared 5 below", 0, 1, 1, none, {kSharedNumberFill, clBlue}},
        {"shared 12 below", 0, 3, 1, none, {kSharedNumberFill, clBlue}},
        {"shared 34 as the last number", 0, 6, 1, none, {kSharedNumberFill, clBlue}},
        {"shared cell keeps blue in a red row", 0, 1, 1, clRed, {kSharedNumberFill, clBlue}},
        {"1 is not in the selected draw", 0, 0, 1, none, {none, none}},
        {"9 is not, in a lime row", 0, 2, 1, clLime, {none, clLime}},
        {"a cell with no number", 0, noNumber, 1, none, {none, none}},
        {"a number past the draw's width", 0, 7, 1, none, {none, none}},
        {"both of a repeated 5", 0, 1, 3, none, {kSharedNumberFill, clBlue}},
        {"both of a repeated 5, second", 0, 2, 3, none, {kSharedNumberFill, clBlue}},
        {"a drawn 0 that the selection lacks", 0, 0, 2, none, {none, none}},
        {"nothing above the selection", 1, 1, 0, none, {none, none}},
        {"draw below selection 1", 1, 1, 3, none, {kSharedNumberFill, clBlue}},
        {"a drawn 0 the selection lacks, last draw", 0, 0, 3, none, {none, none}},
        {"a selected 0 is shared", 2, 0, 3, none, {kSharedNumberFill, clBlue}},
        {"last draw selected: nothing above", 3, 0, 0, none, {none, none}},
        {"last draw selected: hit colour stays", 3, 0, 0, clBlue, {none, clBlue}},
        {"a draw past the draws", 0, 1, 4, none, {none, none}},
        {"a selection past the draws is filled", 4, 1, 4, none, {kSelectedRowFill, clBlue}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CellLook got = lookAt(c.selectedDraw, c.number, c.draw, c.colour);
        EXPECT_EQ(colourName(got.background), colourName(c.look.background));
        EXPECT_EQ(colourName(got.text), colourName(c.look.text));
    }
}

TEST(HitColour, FiveOrSixBeatFourBeatsThree) {
    const std::pair<std::vector<uint8_t>, std::optional<TColor>> cases[] = {
        {{}, none},       {{0, 1, 2}, none}, {{7}, none},        {{3}, clBlue},
        {{4}, clLime},    {{5}, clRed},      {{6}, clRed},       {{3, 5}, clRed},
        {{4, 3}, clLime}, {{3, 4}, clLime},  {{6, 4, 3}, clRed}, {{0, 7, 7}, none},
    };
    for (const auto& [counts, colour] : cases) {
        // The counts sit in the second of two draws, so the first one's are not read.
        HitTable table(2, static_cast<int>(counts.size()));
        for (size_t t = 0; t < counts.size(); ++t) {
            table.rowCounts(0)[t] = 5;
            table.rowCounts(1)[t] = counts[t];
        }
        EXPECT_EQ(colourName(hitColour(table, 1)), colourName(colour))
            << ::testing::PrintToString(std::vector<int>(counts.begin(), counts.end()));
    }
    HitTable red(1, 1);
    red.rowCounts(0)[0] = 5;
    EXPECT_EQ(colourName(hitColour(red, -1)), "default") << "no draw";
    EXPECT_EQ(colourName(hitColour(red, 1)), "default") << "past the draws";
}
