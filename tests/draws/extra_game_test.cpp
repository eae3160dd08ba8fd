// SPDX-License-Identifier: GPL-3.0-or-later
// Games with an extra part: their names and files, and the draw lines that hold extra numbers
// after a "+", good and bad. A plain game's lines are the draw-file tests' own.
#include "draws/draws.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace quorlin;

namespace {

using Numbers = std::vector<int>;

// The names these produce, such as "5x69+1x26", read the four values as main balls, main pool,
// extra count and extra pool; an extra pool of 0 names a bonus, "6x59+b", drawn from the main
// pool, whose extraPoolSize is then the main pool's 59.
constexpr Game kPowerLike{5, 69, 1, 26};
constexpr Game kTwoExtras{5, 50, 2, 12};
constexpr Game kBonus{6, 59, 1, 0};

// mainOf and extraOf copy row i's main numbers or its extra numbers, width() and extraWidth()
// values long respectively, for vector comparison.
Numbers mainOf(const DrawTable& t, int i) {
    return Numbers(t.row(i), t.row(i) + t.width());
}
Numbers extraOf(const DrawTable& t, int i) {
    return Numbers(t.extraRow(i), t.extraRow(i) + t.extraWidth());
}

} // namespace

// A game without extras is named by its balls and pool alone, and each draw file name adds ".txt"
// to the game's name.
TEST(ExtraGame, NamesTheWholeGameAndItsFile) {
    struct Case {
        Game game;
        const char* name;
    };
    for (const Case& c : {Case{{6, 49}, "6x49"}, Case{kPowerLike, "5x69+1x26"},
                          Case{kTwoExtras, "5x50+2x12"}, Case{kBonus, "6x59+b"}}) {
        EXPECT_EQ(c.game.name(), c.name);
        EXPECT_EQ(c.game.drawFileName(), std::string(c.name) + ".txt");
        EXPECT_TRUE(c.game.isPlayable()) << c.name;
    }
    EXPECT_EQ(kBonus.extraPoolSize(), 59);
    EXPECT_EQ(kPowerLike.extraPoolSize(), 26);
    EXPECT_FALSE(kPowerLike.sameDrumBonus());
    EXPECT_TRUE(kBonus.sameDrumBonus());
    EXPECT_FALSE((Game{6, 49}).hasExtra());
}

// Refused: three extras, two same-drum bonuses, extra pools of 1 and 81, two extras from a pool of
// 2, and an extra pool with no extra count.
TEST(ExtraGame, RefusesExtraPartsOutsideTheRanges) {
    for (const Game& g : {Game{5, 69, 3, 26}, Game{5, 69, 2, 0}, Game{5, 69, 1, 1},
                          Game{5, 69, 2, 2}, Game{5, 69, 1, 81}, Game{5, 69, 0, 26}})
        EXPECT_FALSE(g.isPlayable()) << g.name();
}

// The "+" may stand with or without blanks around it, and blanks may lead or trail the line; main
// numbers are sorted on load, so "68 8 50 35 27" is kept as 8 27 35 50 68.
TEST(ExtraGame, ReadsTheExtraNumbersBesideTheMainOnes) {
    const DrawFileContents c =
        parseDrawFile("68 8 50 35 27 + 20\n1 2 3 4 5+26\n  9 10 11 12 13 +1 \n", kPowerLike);
    ASSERT_TRUE(c.incorrectLines.empty()) << incorrectLinesDetails(c);
    ASSERT_EQ(c.draws.size(), 3);
    EXPECT_EQ(c.draws.width(), 5);
    EXPECT_EQ(c.draws.extraWidth(), 1);
    EXPECT_EQ(mainOf(c.draws, 0), (Numbers{8, 27, 35, 50, 68}));
    EXPECT_EQ(extraOf(c.draws, 0), (Numbers{20}));
    EXPECT_EQ(extraOf(c.draws, 1), (Numbers{26}));
    EXPECT_EQ(mainOf(c.draws, 2), (Numbers{9, 10, 11, 12, 13}));

    const DrawFileContents two = parseDrawFile("1 2 3 4 5 + 12 3\n", kTwoExtras);
    ASSERT_EQ(two.draws.size(), 1);
    EXPECT_EQ(extraOf(two.draws, 0), (Numbers{3, 12})) << "the extra numbers are sorted too";

    // A same-drum bonus may take the top main-pool value, 59, as long as it is not also one of the
    // draw's main numbers.
    const DrawFileContents bonus = parseDrawFile("1 2 3 4 5 6 + 59\n", kBonus);
    ASSERT_EQ(bonus.draws.size(), 1);
    EXPECT_EQ(extraOf(bonus.draws, 0), (Numbers{59}));
}

// Only one reason is kept per line, and the cases show which wins: a missing "+" before a count of
// numbers, a second "+" before the extra count, and a bad character before any count; a plain game
// treats "+" as an invalid character.
TEST(ExtraGame, ReportsEachBadLineWithItsReasonAndKeepsTheRest) {
    struct Case {
        Game game;
        const char* line;
        const char* reason;
    };
    const Case cases[] = {
        {kPowerLike, "1 2 3 4 5 + 27", "27 is outside the extra numbers' 1..26"},
        {kPowerLike, "1 2 3 4 5 + 0", "0 is outside the extra numbers' 1..26"},
        {kPowerLike, "1 2 3 4 5 20", "no + before the extra numbers"},
        {kPowerLike, "1 2 3 4 5", "no + before the extra numbers"},
        {kPowerLike, "1 2 3 4 5 ++ 20", "a second +"},
        {kPowerLike, "1 2 3 4 5 + 20 + 3", "a second +"},
        {kPowerLike, "1 2 3 4 + 20", "4 numbers, 5 needed"},
        {kPowerLike, "+ 20", "no numbers, 5 needed"},
        {kPowerLike, "1 2 3 4 5 +", "no extra numbers, 1 needed"},
        {kPowerLike, "1 2 3 4 5 + 2 3", "2 extra numbers, 1 needed"},
        {kPowerLike, "1 2 3 4 5 + x", "a character other than a digit or blank"},
        {kPowerLike, "1 2 3 x 5 + 2", "a character other than a digit or blank"},
        {kPowerLike, "1 2 3 4 500 + 2", "500 is above 255"},
        {kPowerLike, "", "an empty line"},
        {kTwoExtras, "1 2 3 4 5 + 7 7", "extra number 7 appears twice"},
        {kTwoExtras, "1 2 3 4 5 + 7", "1 extra number, 2 needed"},
        {kBonus, "1 2 3 4 5 6 + 6", "the bonus 6 is also a main number"},
        {kBonus, "1 2 3 4 5 6 + 60", "60 is outside the extra numbers' 1..59"},
        {Game{6, 49}, "1 2 3 4 5 + 6", "a character other than a digit or blank"},
    };
    for (const Case& c : cases) {
        // The bad line between two good ones: both of them stay.
        const std::string good = c.game.hasExtra()
                                     ? (c.game.extras == 2       ? "11 12 13 14 15 + 1 2"
                                        : c.game.sameDrumBonus() ? "11 12 13 14 15 16 + 1"
                                                                 : "11 12 13 14 15 + 1")
                                     : "11 12 13 14 15 16";
        const DrawFileContents got =
            parseDrawFile(good + "\n" + c.line + "\n" + good + "\n", c.game);
        EXPECT_EQ(got.draws.size(), 2) << c.line;
        EXPECT_EQ(got.incorrectLines, (std::vector<size_t>{2})) << c.line;
        ASSERT_EQ(got.faults.size(), 1u) << c.line;
        EXPECT_EQ(got.faults[0].reason, c.reason) << c.line;
    }
}

TEST(ExtraGame, ReadsTheSameWhateverTheBlocks) {
    const std::string bytes = "1 2 3 4 5 + 20\r\n6 7 8 9 10 + 3\r\n1 2 + 4\r\n11 12 13 14 15 + 26";
    const DrawFileContents whole = parseDrawFile(bytes, kPowerLike);
    for (size_t cut = 1; cut < bytes.size(); ++cut) {
        DrawFileReader reader(kPowerLike);
        reader.feed(bytes.substr(0, cut));
        reader.feed(bytes.substr(cut));
        const DrawFileContents split = reader.finish();
        ASSERT_EQ(split.draws.size(), whole.draws.size()) << cut;
        for (int i = 0; i < whole.draws.size(); ++i) {
            EXPECT_EQ(mainOf(split.draws, i), mainOf(whole.draws, i)) << cut;
            EXPECT_EQ(extraOf(split.draws, i), extraOf(whole.draws, i)) << cut;
        }
        EXPECT_EQ(split.incorrectLines, whole.incorrectLines) << cut;
    }
    EXPECT_EQ(whole.incorrectLines, (std::vector<size_t>{3}));
}
