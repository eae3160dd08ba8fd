// SPDX-License-Identifier: GPL-3.0-or-later
#include "draws/draw_file.h"
#include "platform/core/errors.h"
#include "support/result_text.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace quorlin;
using quorlin::test::failureText;
using quorlin::test::TempDir;
using namespace std::string_literals;

namespace {

using Rows = std::vector<std::vector<int>>;

// Copies each row as width() values starting at row(i), so whole tables compare as nested vectors;
// a table with no rows gives an empty Rows whatever its width.
Rows rowsOf(const DrawTable& t) {
    Rows rows;
    for (int i = 0; i < t.size(); ++i)
        rows.emplace_back(t.row(i), t.row(i) + t.width());
    return rows;
}

// One parse case: the raw bytes, the ball count, the kept rows expected in file order with each
// row's numbers ascending, and the 1-based incorrect line numbers expected highest first.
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
        {"byte-order mark",
         "\xEF\xBB\xBF"
         "1 2 3\r\n4 5 6",
         3,
         {{1, 2, 3}, {4, 5, 6}},
         {}},
        {"byte-order mark alone", "\xEF\xBB\xBF", 3, {}, {}},
        {"a mark's start is a character",
         "\xEF\xBB"
         "1 2 3\n4 5 6",
         3,
         {{4, 5, 6}},
         {1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DrawFileContents got = parseDrawFile(c.bytes, c.balls);
        // The table's width is the ball count even when no row survives, as in the empty and
        // all-invalid cases.
        EXPECT_EQ(got.draws.width(), c.balls);
        EXPECT_EQ(rowsOf(got.draws), c.draws);
        EXPECT_EQ(got.incorrectLines, c.incorrect);
        // A file read in blocks may be cut anywhere, inside a CR LF or a byte-order mark too.
        auto expectSame = [&](const std::vector<std::string_view>& blocks, const std::string& how) {
            // A fresh reader for each split takes the blocks in order, and its finish() must match
            // the whole parse in rows, line numbers and fault reasons.
            DrawFileReader reader(c.balls);
            for (std::string_view block : blocks)
                reader.feed(block);
            const DrawFileContents split = reader.finish();
            EXPECT_EQ(rowsOf(split.draws), c.draws) << how;
            EXPECT_EQ(split.incorrectLines, c.incorrect) << how;
            // Fault counts are asserted before the reasons are compared pairwise, so a count
            // mismatch stops this split instead of indexing past the shorter list.
            ASSERT_EQ(split.faults.size(), got.faults.size()) << how;
            for (size_t k = 0; k < got.faults.size(); ++k)
                EXPECT_EQ(split.faults[k].reason, got.faults[k].reason) << how;
        };
        const std::string_view bytes = c.bytes;
        // Each pair of cuts with cut <= cut2 makes three blocks plus an explicit empty one, with
        // empty first and last blocks included; n bytes give (n+1)(n+2)/2 splits, so a cut between
        // CR and LF or inside the mark is always tried.
        for (size_t cut = 0; cut <= bytes.size(); ++cut)
            for (size_t cut2 = cut; cut2 <= bytes.size(); ++cut2)
                expectSame(
                    {bytes.substr(0, cut), bytes.substr(cut, cut2 - cut), "", bytes.substr(cut2)},
                    "cut at " + std::to_string(cut) + " and " + std::to_string(cut2));
        // Single-byte blocks put every position at a block edge at once.
        std::vector<std::string_view> bytewise;
        for (size_t k = 0; k < bytes.size(); ++k)
            bytewise.push_back(bytes.substr(k, 1));
        expectSame(bytewise, "a byte at a time");
    }
}

// The file opens with a byte-order mark and holds 40000 CR LF lines; each line whose index is a
// multiple of 997 is "1 2 x", which makes 41 lines (0, 997, … 39880), so 39959 draws are kept and
// must match parsing the same bytes in one piece.
TEST(ReadDrawFile, ReadsAFileLargerThanABlockLikeItsWholeBytes) {
    TempDir dir;
    std::string bytes = "\xEF\xBB\xBF";
    for (int i = 0; i < 40000; ++i)
        bytes += i % 997 == 0 ? "1 2 x\r\n" : std::to_string(i % 200) + " 7 3\r\n";
    dir.put("draws.txt", bytes);
    const DrawFileContents read = orThrow(readDrawFile(dir.file("draws.txt"), 3));
    const DrawFileContents whole = parseDrawFile(bytes, 3);
    EXPECT_EQ(read.draws.size(), 40000 - 41);
    EXPECT_EQ(rowsOf(read.draws), rowsOf(whole.draws));
    EXPECT_EQ(read.incorrectLines, whole.incorrectLines);
    // A missing file is a failure whose text quotes the path and adds the system's message.
    EXPECT_EQ(failureText(readDrawFile(dir.file("absent.txt"), 3)),
              "Cannot open file \"" + dir.file("absent.txt") + "\": No such file or directory");
}

TEST(IncorrectLinesMessage, ListsTheNumbersEachFollowedByABlank) {
    // Numbers come out in the order given, with the last one also followed by a blank; an empty
    // list gives an empty string, not the prefix.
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
    // The rest counted as every sentence writes a count: "and 1,500 more".
    for (const auto& [lines, more] :
         {std::pair{1500, std::string("500")}, std::pair{2500, std::string("1,500")}}) {
        std::string bytes;
        for (int i = 0; i < lines; ++i)
            bytes += "1 2\n";
        const DrawFileContents got = parseDrawFile(bytes, 3);
        // The fault list holds exactly kExplainedFaults entries, those of the earliest lines,
        // however many lines are bad.
        ASSERT_EQ(got.faults.size(), kExplainedFaults);
        EXPECT_EQ(got.faults.front().line, 1u);
        EXPECT_EQ(got.faults.back().line, 1000u);
        const std::string details = incorrectLinesDetails(got);
        const std::string end = "line 1000: 2 numbers, 3 needed\nand " + more + " more\n";
        // The size check keeps substr from throwing when the details are shorter than the expected
        // ending.
        ASSERT_GE(details.size(), end.size());
        EXPECT_EQ(details.substr(details.size() - end.size()), end);
    }
}

} // namespace
} // namespace quorlin
