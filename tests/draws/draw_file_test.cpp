#include "draws/draw_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace quorlin;
using namespace std::string_literals;

namespace {

using Rows = std::vector<std::vector<int>>;

Rows rowsOf(const DrawTable& t) {
    Rows rows;
    for (int i = 0; i < t.size(); ++i)
        rows.emplace_back(t.row(i), t.row(i) + t.width());
    return rows;
}

struct FileCase {
    const char* name;
    std::string bytes;
    int balls;
    Rows draws;
    std::vector<size_t> incorrect;
};

} // namespace

TEST(ParseDrawFile, KeepsValidLinesSortedInFileOrderAndReportsTheOthersDescending) {
    const FileCase cases[] = {
        {"three lines", "1 2 3\n4 5 6\n7 8 9\n", 3, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}, {}},
        {"lines 2 and 5 invalid",
         "1 2 3\nx\n4 5 6\n7 8 9\n1 2\n10 11 12",
         3,
         {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}},
         {5, 2}},
        {"all invalid", "a\nb\nc", 3, {}, {3, 2, 1}},
        {"empty file", "", 3, {}, {}},
        {"a lone terminator", "\r\n", 3, {}, {1}},
        {"ends in an empty line", "1 2 3\n4 5 6\n\n", 3, {{1, 2, 3}, {4, 5, 6}}, {3}},
        {"CR only", "1 2 3\r4 5 6\r", 3, {{1, 2, 3}, {4, 5, 6}}, {}},
        {"CR LF", "1 2 3\r\n4 5 6\r\n", 3, {{1, 2, 3}, {4, 5, 6}}, {}},
        {"LF CR is two line ends", "1 2 3\n\r4 5 6", 3, {{1, 2, 3}, {4, 5, 6}}, {2}},
        {"mixed terminators",
         "1 2 3\r\n4 5 6\r7 8 9\n10 11 12",
         3,
         {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}},
         {}},
        {"sorted on load", "34 5 17 23 30 31 12", 7, {{5, 12, 17, 23, 30, 31, 34}}, {}},
        {"leading zeros and repeats", "07 007 7 1 2 3 4", 7, {{1, 2, 3, 4, 7, 7, 7}}, {}},
        {"0 and 255 fit", "255 0 99", 3, {{0, 99, 255}}, {}},
        // Above 255 a number cannot be stored: the line is incorrect, never wrapped or fatal.
        {"300 is incorrect", "05 300 0 7 7 12 99\n1 2 3 4 5 6 7", 7, {{1, 2, 3, 4, 5, 6, 7}}, {1}},
        {"256 is incorrect", "1 2 256", 3, {}, {1}},
        {"2147483648 is incorrect", "1 2 3\n2147483648 1 2\n4 5 6", 3, {{1, 2, 3}, {4, 5, 6}}, {2}},
        {"NUL is an invalid character", "1 2 3\n4 5\0 6\n7 8 9"s, 3, {{1, 2, 3}, {7, 8, 9}}, {2}},
        {"NUL on a line of its own", "1 2 3\n\0\n7 8 9"s, 3, {{1, 2, 3}, {7, 8, 9}}, {2}},
        {"wrong ball count", "1 2 3 4 5 6 7\n1 2 3 4 5", 5, {{1, 2, 3, 4, 5}}, {1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DrawFileContents got = parseDrawFile(c.bytes, c.balls);
        EXPECT_EQ(got.draws.width(), c.balls);
        EXPECT_EQ(rowsOf(got.draws), c.draws);
        EXPECT_EQ(got.incorrectLines, c.incorrect);
    }
}

TEST(IncorrectLinesMessage, ListsTheNumbersEachFollowedByABlank) {
    EXPECT_EQ(incorrectLinesMessage({9, 4}), "Error - incorrect lines: 9 4 ");
    EXPECT_EQ(incorrectLinesMessage({1}), "Error - incorrect lines: 1 ");
    EXPECT_EQ(incorrectLinesMessage({}), "");
}

namespace quorlin {
namespace {

TEST(IncorrectLinesDetails, SaysWhyEachLineIsIncorrectInFileOrder) {
    const std::string bytes = "1 2 3 4 5 6\n"
                              "1 2 3 4 5 6 7\n"
                              "1 2 300 4 5 6 7\n"
                              "1 2 3, 4 5 6 7\n"
                              "\n"
                              "   \n"
                              "7\n" +
                              std::string(30, '9') + " 1 2 3 4 5 6\n";
    const DrawFileContents got = parseDrawFile(bytes, 7);
    EXPECT_EQ(got.incorrectLines, (std::vector<size_t>{8, 7, 6, 5, 4, 3, 1}));
    EXPECT_EQ(incorrectLinesDetails(got), "line 1: 6 numbers, 7 needed\n"
                                          "line 3: 300 is above 255\n"
                                          "line 4: a character other than a digit or blank\n"
                                          "line 5: an empty line\n"
                                          "line 6: no numbers, 7 needed\n"
                                          "line 7: 1 number, 7 needed\n"
                                          "line 8: 99999999999999999999... is above 255\n");
}

TEST(IncorrectLinesDetails, ExplainsTheFirstThousandAndCountsTheRest) {
    std::string bytes;
    for (int i = 0; i < 1500; ++i)
        bytes += "1 2\n";
    const DrawFileContents got = parseDrawFile(bytes, 3);
    ASSERT_EQ(got.faults.size(), kExplainedFaults);
    EXPECT_EQ(got.faults.front().line, 1u);
    EXPECT_EQ(got.faults.back().line, 1000u);
    const std::string details = incorrectLinesDetails(got);
    const std::string end = "line 1000: 2 numbers, 3 needed\nand 500 more\n";
    ASSERT_GE(details.size(), end.size());
    EXPECT_EQ(details.substr(details.size() - end.size()), end);
}

} // namespace
} // namespace quorlin
