// SPDX-License-Identifier: GPL-3.0-or-later
#include "draws/number_line.h"
#include "support/result_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

using namespace quorlin;
using quorlin::test::failureText;
using namespace std::string_literals;

namespace {

// One validity case: the line text, the required ball count, and whether IsDrawLine must accept
// it.
struct DrawLineCase {
    std::string text;
    int balls;
    bool valid;
};

} // namespace

// A number's value, not its digit count, decides the 255 limit: 22 zeros before 255 pass, while
// 2147483648 and a 23-digit number fail without wrapping. A ball count of 0 rejects even a
// well-formed line, and a line with two million blanks between three numbers still passes.
TEST(IsDrawLine, AcceptsOnlyBlanksAndDigitsWithExactlyBallsNumbersUpTo255) {
    const std::string million(1000000, ' ');
    const DrawLineCase cases[] = {
        {"5 12 17 23 30 31 34", 7, true},
        {"  5  12 17 23 30 31   34  ", 7, true},
        {"5 12 17 23 30 31", 7, false},
        {"5 12 17 23 30 31 34 35", 7, false},
        {"5,12,17,23,30,31,34", 7, false},
        {"5 12 17 23 30 31\t34", 7, false},
        {"5 12 17 23 30 31 34\t", 7, false},
        {"", 7, false},
        {"       ", 7, false},
        {"\t\t", 7, false},
        {"\x01\x02 \x1f", 7, false},
        {"-5 12 17", 3, false},
        {"+5 12 17", 3, false},
        {"07 007 7 1 2 3 4", 7, true},
        {"0 99 255", 3, true},
        {"7 7 7", 3, true},
        // Numbers must fit the byte cells of the grid: no wrap to the low 8 bits.
        {"256 1 2", 3, false},
        {"05 300 0 7 7 12 99", 7, false},
        {"2147483648 1 2", 3, false},
        {"99999999999999999999999 1 2", 3, false},
        {"0000000000000000000000255 1 2", 3, true},
        // NUL is an ordinary invalid character, wherever it stands.
        {"5 12\0 17"s, 3, false},
        {"\0"s, 1, false},
        {"5 12 17"s + '\0', 3, false},
        {"\xB9 1 2", 2, false},
        {"5 12 17", 0, false},
        {"5" + million + "12" + million + "17", 3, true},
    };
    for (const auto& c : cases) {
        // The trace cuts the text to 40 characters so the million-blank case does not flood the
        // output.
        SCOPED_TRACE(testing::Message()
                     << "balls " << c.balls << ", line \"" << c.text.substr(0, 40) << "\"");
        EXPECT_EQ(IsDrawLine(c.text, c.balls), c.valid);
    }
}

// readDrawLine reports the first fault along the line, but a count fault needs the whole line
// read: "1 2 3 4 x" reports the character, not four numbers, and "1 300 x" reports 300 because it
// comes before the x. validateDrawLine must give the same reason text, and a zero ball count gives
// a count fault rather than a character one.
TEST(ReadDrawLine, GivesTheNumbersInTheLinesOrderOrTheFirstFaultAlongIt) {
    struct Case {
        std::string text;
        int balls;
        std::vector<uint8_t> numbers; // the draw's, or empty
        std::string reason;           // empty for a draw
    };
    std::string manyNumbers;
    for (int i = 0; i < 1234; ++i)
        manyNumbers += "1 ";
    const Case cases[] = {
        {"34 5 17", 3, {34, 5, 17}, ""},
        {"  07 007   0 ", 3, {7, 7, 0}, ""},
        {"1 2 3 4 5 6", 7, {}, "6 numbers, 7 needed"},
        {"1 2 3 4 5 6 7 8", 7, {}, "8 numbers, 7 needed"},
        {"7", 3, {}, "1 number, 3 needed"},
        {"   ", 3, {}, "no numbers, 3 needed"},
        {"", 3, {}, "an empty line"},
        {"1 300 x", 3, {}, "300 is above 255"},
        // The walk goes on past a surplus number to a fault further along.
        {"1 2 3 4 x", 3, {}, "a character other than a digit or blank"},
        {"1 x 300", 3, {}, "a character other than a digit or blank"},
        {"1 2 3\t", 3, {}, "a character other than a digit or blank"},
        {std::string(30, '9') + " 1 2", 3, {}, "99999999999999999999... is above 255"},
        {"5 12 17", 0, {}, "3 numbers, 0 needed"},
        // A count as every sentence writes one.
        {manyNumbers, 7, {}, "1,234 numbers, 7 needed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("balls " + std::to_string(c.balls) + ", line \"" + c.text + "\"");
        constexpr uint8_t u = 0xEE; // a slot the call must not touch
        // Eight sentinel slots: a valid line must fill exactly the first balls slots, in the
        // line's own unsorted order, and leave every later slot at the sentinel.
        std::vector<uint8_t> buffer(8, u);
        const DrawLineCheck check = readDrawLine(c.text, c.balls, buffer.data());
        EXPECT_EQ(check.ok(), c.reason.empty());
        EXPECT_EQ(check.reason(c.balls), c.reason);
        EXPECT_EQ(failureText(validateDrawLine(c.text, c.balls)), c.reason);
        if (check.ok()) {
            EXPECT_EQ(std::vector<uint8_t>(buffer.begin(), buffer.begin() + c.balls), c.numbers);
            EXPECT_EQ(std::count(buffer.begin() + c.balls, buffer.end(), u), 8 - c.balls);
        }
    }
}

// maxIndex is the last index sorted, inclusive: 4 sorts five values, 1 sorts only the first two of
// {9, 3, 1}, and -1 sorts nothing.
TEST(SortNumbers, SortsAscendingWithinMaxIndexOnly) {
    struct Case {
        std::vector<uint8_t> in;
        int maxIndex;
        std::vector<uint8_t> out;
    };
    const Case cases[] = {
        {{34, 5, 17, 5, 0}, 4, {0, 5, 5, 17, 34}},
        {{255, 0, 128}, 2, {0, 128, 255}},
        {{9}, 0, {9}},
        {{9, 3, 1}, 1, {3, 9, 1}},
        {{2, 1}, -1, {2, 1}},
    };
    for (auto c : cases) {
        SortNumbers(c.in.data(), c.maxIndex);
        EXPECT_EQ(c.in, c.out);
    }
}

TEST(SortNumbers, AgreesWithStdSortForEveryLengthUpToNine) {
    // Every 0/1 input of each length proves a comparison network sorts all inputs; the values
    // 0, 1 and 255 also show that padding with 255 cannot leak into or drop a real 255. The
    // ninth length takes the general path.
    for (int n = 1; n <= 9; ++n)
        for (unsigned bits = 0; bits < (1u << n); ++bits)
            for (uint8_t high : {uint8_t{1}, uint8_t{255}}) {
                // Slots from n onward hold 77 and are copied into expected unsorted, so any write
                // past index n - 1 fails the comparison; length 9 alone gives 2^9 patterns for
                // each high value.
                std::vector<uint8_t> in(10, 77);
                for (int k = 0; k < n; ++k)
                    in[static_cast<size_t>(k)] = (bits >> k) & 1 ? high : 0;
                std::vector<uint8_t> expected = in;
                std::sort(expected.begin(), expected.begin() + n);
                // SortNumbers takes the last index, hence n - 1.
                SortNumbers(in.data(), n - 1);
                ASSERT_EQ(in, expected) << "length " << n << ", bits " << bits;
            }
}

// Digit runs are kept exactly as typed, leading zeros and values above 255 included, while each
// stretch of other bytes, NUL and high bytes too, becomes one blank between runs and none at
// either end; a line without digits gives an empty string.
TEST(CleanNumberLine, KeepsDigitRunsAsTypedSeparatedBySingleBlanks) {
    const std::pair<std::string, std::string> cases[] = {
        {"5, 12; 17", "5 12 17"},
        {"--", ""},
        {"", ""},
        {"   ", ""},
        {"\t7\t\t8\r", "7 8"},
        {"a1b2c", "1 2"},
        {"5\0"
         "12"s,
         "5 12"},
        {"\xB9 261 007 2147483648", "261 007 2147483648"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(cleanNumberLine(in), out) << "from \"" << in << "\"";
}

// numberRuns splits a line into digit runs, splitImportLine sets the last dropLast runs aside and
// takes the balls runs just before them as the draw, and importedDraw turns those into values
// checked against 1..pool. In "3. 01.02.2003 1 2 3 4 5 + 40 41" the eleven runs end in 40 41,
// which are dropped, so the draw is 1 2 3 4 5 and the leading runs are ignored.
TEST(ImportLine, TheDrawIsTheLastBallsNumbersBeforeTheDroppedOnes) {
    struct Case {
        std::string line;
        int balls, pool, dropLast;
        std::vector<uint32_t> draw; // empty when rejected
        std::string why;
    };
    // Rejections: too few runs for balls plus dropped, quoted with the total needed; a value
    // outside the pool, with long ones cut to 12 digits and "..."; and repeats by value, so "04"
    // and "4" are the same number. Draws keep the line's order, as in 7 9 1.
    const Case cases[] = {
        {"12. 27.01.1957 8,12,31,39,43,45", 6, 49, 0, {8, 12, 31, 39, 43, 45}, ""},
        {"3. 01.02.2003 1 2 3 4 5 + 40 41", 5, 50, 2, {1, 2, 3, 4, 5}, ""},
        {"007;09;1", 3, 10, 0, {7, 9, 1}, ""},
        {"1 2", 3, 10, 0, {}, "only 2 numbers, 3 needed"},
        {"x", 3, 10, 0, {}, "no numbers, 3 needed"},
        {"1 2 3", 3, 10, 1, {}, "only 3 numbers, 4 needed"},
        {"4 0 5", 3, 10, 0, {}, "0 is outside 1..10"},
        {"4 5 11 2", 3, 10, 1, {}, "11 is outside 1..10"},
        {"1 " + std::string(20, '9') + " 2", 3, 10, 0, {}, "999999999999... is outside 1..10"},
        {"4 4 4 5", 4, 10, 0, {}, "4 appears 3 times"},
        {"04 4 5", 3, 10, 0, {}, "4 appears twice"},
        // A count of dropped numbers below none drops none.
        {"1 2 3 4", 3, 10, -1, {2, 3, 4}, ""},
        {"1 2", 3, 10, -5, {}, "only 2 numbers, 3 needed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("\"" + c.line + "\", drop " + std::to_string(c.dropLast));
        const std::vector<std::string_view> runs = numberRuns(c.line);
        const ImportLineSplit split = splitImportLine(runs, c.balls, c.dropLast);
        // drawStart <= dropStart <= runs.size() holds for rejected lines too, such as those with
        // too few runs.
        EXPECT_LE(split.drawStart, split.dropStart);
        EXPECT_LE(split.dropStart, split.runs.size());
        const Result<std::vector<uint32_t>> draw = importedDraw(split, c.pool);
        ASSERT_EQ(draw.ok(), c.why.empty());
        if (draw.ok())
            EXPECT_EQ(*draw, c.draw);
        else
            EXPECT_EQ(draw.error(), c.why);
    }
}
