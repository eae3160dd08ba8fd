// SPDX-License-Identifier: GPL-3.0-or-later
// Import of downloaded draw histories: line rules, rejections, order, and the real 6-of-49 file.
#include "cli_test_support.h"
#include "draws/draw_file.h"
#include "import/raw_import.h"

#include <algorithm>

namespace quorlin::test {
namespace {

struct ImportCase {
    const char* name;
    std::string input;
    RawImportOptions options;
    std::string drawFile;
    std::vector<std::string> rejections;
};

void PrintTo(const ImportCase& c, std::ostream* os) {
    *os << c.name;
}

class RawImport : public ::testing::TestWithParam<ImportCase> {};

TEST_P(RawImport, GivesDrawsAndRejections) {
    const ImportCase& c = GetParam();
    const RawImportResult r = importRawDraws(c.input, c.options);
    EXPECT_EQ(r.drawFile, c.drawFile);
    EXPECT_EQ(r.rejections, c.rejections);
    EXPECT_EQ(r.accepted, static_cast<int>(std::count(c.drawFile.begin(), c.drawFile.end(), '\n')));
}

RawImportOptions game(int balls, int pool, int dropLast = 0, bool oldestFirst = false) {
    RawImportOptions o;
    o.balls = balls;
    o.poolSize = pool;
    o.dropLast = dropLast;
    o.oldestFirst = oldestFirst;
    return o;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, RawImport,
    ::testing::Values(
        ImportCase{"LabelAndDateAreSkipped",
                   "12. 27.01.1957 8,12,31,39,43,45",
                   game(6, 49),
                   "8 12 31 39 43 45\n",
                   {}},
        ImportCase{"NumbersKeepTheirOrder", "45 8 31 12", game(4, 45), "45 8 31 12\n", {}},
        ImportCase{"LeadingZerosAreDropped",
                   "2019-11-12;07;009;10;42;1",
                   game(5, 42),
                   "7 9 10 42 1\n",
                   {}},
        ImportCase{"AnyLineEnd",
                   "1 2 3\r\n4 5 6\r7 8 9\n10 11 12",
                   game(3, 12),
                   "1 2 3\n4 5 6\n7 8 9\n10 11 12\n",
                   {}},
        ImportCase{"OldestFirstIsReversed",
                   "1 2 3\n4 5 6\n7 8 9\n",
                   game(3, 10, 0, true),
                   "7 8 9\n4 5 6\n1 2 3\n",
                   {}},
        ImportCase{"DropLastSkipsSupplementaryNumbers",
                   "3. 1 2 3 4 5 + 40 41",
                   game(5, 42, 2),
                   "1 2 3 4 5\n",
                   {}},
        ImportCase{"EmptyAndBlankLinesAreSkippedSilently",
                   "\n   \r\n\t\n1 2 3\n\n",
                   game(3, 10),
                   "1 2 3\n",
                   {}},
        ImportCase{"TooFewNumbers",
                   "x\n1. 2,3\n1 2 3 4\n",
                   game(3, 10, 2),
                   "",
                   {"line 1: no numbers, 5 needed", "line 2: only 3 numbers, 5 needed",
                    "line 3: only 4 numbers, 5 needed"}},
        ImportCase{
            "OneNumberIsSingular", "7\n", game(3, 10), "", {"line 1: only 1 number, 3 needed"}},
        ImportCase{"OutsideThePool",
                   "1 2 50\n0 1 2\n1 2 3\n",
                   game(3, 49),
                   "1 2 3\n",
                   {"line 1: 50 is outside 1..49", "line 2: 0 is outside 1..49"}},
        ImportCase{"AHugeNumberIsShownCut",
                   "1 2 123456789012345678901234567890\n",
                   game(3, 49),
                   "",
                   {"line 1: 123456789012... is outside 1..49"}},
        ImportCase{"ARepeatedNumber",
                   "1 7 07\n7 7 7\n",
                   game(3, 49),
                   "",
                   {"line 1: 7 appears twice", "line 2: 7 appears 3 times"}},
        ImportCase{"OnlyTheDrawIsChecked", "99. 5 5 1 2 3", game(3, 10), "1 2 3\n", {}},
        // A short line with a date in front counts only the numbers after the date.
        ImportCase{"ShortDatedLine",
                   "7. 10.03.1957 18,19",
                   game(3, 49),
                   "",
                   {"line 1: only 2 numbers after the date, 3 needed"}},
        // As Notepad saves it: the mark alone on line 1 leaves an empty line, skipped.
        ImportCase{"ALeadingByteOrderMarkIsSkipped",
                   "\xEF\xBB\xBF\n1 2 3\n\xEF\xBB\xBF\n",
                   game(3, 10),
                   "1 2 3\n",
                   {"line 3: no numbers, 3 needed"}},
        ImportCase{"NulIsASeparator",
                   std::string("1\0"
                               "2 3\n",
                               6),
                   game(3, 10),
                   "1 2 3\n",
                   {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RawImportFixtures, ExcerptsWithCrLfBecomeDrawFiles) {
    struct {
        const char* file;
        RawImportOptions options;
        const char* drawFile;
    } cases[] = {
        {"lotto-5of42-head.txt", game(5, 42, 0, true),
         "5 10 12 13 17\n22 23 25 32 41\n2 12 15 23 40\n5 23 26 27 37\n5 23 26 27 37\n"},
        {"lotto-6of49-head.txt", game(6, 49, 0, true),
         "2 11 14 37 40 45\n18 19 20 26 45 49\n5 10 11 22 25 27\n8 12 31 39 43 45\n"},
    };
    for (const auto& c : cases) {
        const std::string raw = fixture(c.file);
        ASSERT_NE(raw.find("\r\n"), std::string::npos) << c.file;
        const RawImportResult r = importRawDraws(raw, c.options);
        EXPECT_EQ(r.drawFile, c.drawFile) << c.file;
        EXPECT_TRUE(r.rejections.empty()) << c.file;
        // What import writes loads with no incorrect line.
        EXPECT_TRUE(parseDrawFile(r.drawFile, c.options.balls).incorrectLines.empty()) << c.file;
    }
}

TEST(RawImportFixtures, RealSixOfFortyNineHistoryReproducesTheShippedDrawFile) {
    const std::string raw = fixture("lotto-6of49-1957-2019.txt");
    const std::string shipped = readFile(std::filesystem::path(QUORLIN_DATA_DIR) / "6x49.txt");
    ASSERT_FALSE(shipped.empty());
    FakeConsole console;
    const std::string rawPath = std::string(QUORLIN_CLI_FIXTURES) + "/lotto-6of49-1957-2019.txt";
    EXPECT_EQ(runCli({"import", "-b", "6", "-p", "49", "--oldest-first", rawPath}, console), 0);
    EXPECT_EQ(console.err, "");
    EXPECT_EQ(console.out, shipped);
    EXPECT_EQ(importRawDraws(raw, game(6, 49, 0, true)).accepted, 6334);
}

// 37 draws of 6 of 49 until 10 October 2015, 23 of 6 of 59 from then. Imported as 6 of 59
// every line fits, yet the first 37 never go above 49: that is said, and --since-change keeps
// the 23 of 6 of 59.
TEST(RawImportFixtures, APoolThatGrewIsToldAndLeftOutOnRequest) {
    const std::string raw = fixture("lotto-6of49-then-6of59.txt");
    const std::string said = "From 10.10.2015 on the lines fit 6 of 59; the 37 lines before never "
                             "go above 49: they look like another game, 6 of 49.";
    FakeConsole all;
    all.input = raw;
    EXPECT_EQ(runCli({"import", "-b", "6", "-p", "59", "-"}, all), 0);
    EXPECT_EQ(std::count(all.out.begin(), all.out.end(), '\n'), 60);
    EXPECT_EQ(all.err, "quorlin-cli: " + said +
                           " --since-change keeps only the lines from 10.10.2015 on.\n");
    FakeConsole since;
    since.input = raw;
    EXPECT_EQ(runCli({"import", "-b", "6", "-p", "59", "--since-change", "-"}, since), 0);
    EXPECT_EQ(std::count(since.out.begin(), since.out.end(), '\n'), 23);
    EXPECT_EQ(since.out.substr(since.out.size() - 16), "57 8 1 11 32 10\n")
        << "the oldest kept is the draw of 10.10.2015";
    EXPECT_EQ(since.err, "quorlin-cli: 37 lines before 10.10.2015 left out: " + said + "\n");
}

} // namespace
} // namespace quorlin::test
