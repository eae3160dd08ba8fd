// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/core/errors.h"
#include "session/load_report.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>

using namespace quorlin;

namespace {

// n lines, every one incorrect.
std::string badLines(size_t n) {
    std::string text;
    for (size_t i = 0; i < n; ++i)
        text += "bad\n";
    return text;
}

TEST(LoadReport, ListsTheFirstThousandLineNumbersThenHowManyMore) {
    EXPECT_EQ(loadReportText({}), "");
    EXPECT_EQ(loadReportText({9, 4}), "Error - incorrect lines: 9 4 ");
    const DrawFileContents atLimit = parseDrawFile(badLines(1000), 3);
    EXPECT_EQ(loadReportText(atLimit.incorrectLines),
              incorrectLinesMessage(atLimit.incorrectLines));
    const DrawFileContents many = parseDrawFile(badLines(3500), 3);
    const std::string text = loadReportText(many.incorrectLines);
    EXPECT_EQ(text.rfind("Error - incorrect lines: 3500 3499 ", 0), 0u);
    EXPECT_NE(text.find(" 2501 and 2,500 more (Show Details lists them)"), std::string::npos)
        << text.substr(text.size() - 80);
    EXPECT_EQ(text.find(" 2500 "), std::string::npos);
}

TEST(LoadReport, DetailsExplainTheFirstLinesAndNumberEveryOther) {
    const DrawFileContents few = parseDrawFile("bad\n1 2 3\nbad\n", 3);
    EXPECT_EQ(loadReportDetails(few), incorrectLinesDetails(few));
    const DrawFileContents many = parseDrawFile(badLines(1025), 3);
    const std::string details = loadReportDetails(many);
    EXPECT_EQ(details.rfind(incorrectLinesDetails(many), 0), 0u);
    std::string others = "\nThe other incorrect lines:\n";
    for (size_t n = 1001; n <= 1025; ++n)
        others += std::to_string(n) + (n == 1020 || n == 1025 ? "\n" : " ");
    EXPECT_EQ(details.substr(incorrectLinesDetails(many).size()), others);
}

TEST(LoadReport, ReadingTellsHowFarItIs) {
    quorlin::test::TempDir dir;
    const std::string path = dir.put("draws.txt", std::string(600 * 1024, '\n'));
    std::vector<std::pair<size_t, size_t>> told;
    const DrawFileContents read = orThrow(
        readDrawFile(path, 3, [&](size_t done, size_t size) { told.emplace_back(done, size); }));
    ASSERT_EQ(told.size(), 3u) << "a call per block of 256 KiB";
    EXPECT_EQ(told.back(), std::make_pair(size_t(600 * 1024), size_t(600 * 1024)));
    EXPECT_LT(told.front().first, told.back().first);
    EXPECT_EQ(read.incorrectLines.size(), orThrow(readDrawFile(path, 3)).incorrectLines.size());
}

} // namespace

// The lists are offered another number of balls only when every line is a draw of it.
TEST(LoadReport, OffersTheBallsEveryLineHoldsAndNoneElse) {
    const struct {
        const char* bytes;
        int balls;
        std::optional<int> offered;
    } cases[] = {
        {"1 2 3 4 5 6\n7 8 9 10 11 12\n", 7, 6},
        {"\xEF\xBB\xBF"
         "1 2 3\r\n4 5 6\r\n",
         6, 3},
        {"1 2 3 4 5 6 7\n", 5, 7},
        {"1 2 3 4 5 6\n1 2 3 4 5\n", 7, std::nullopt},        // two other counts
        {"1 2 3 4 5 6\n\n7 8 9 10 11 12\n", 7, std::nullopt}, // a blank line is no draw
        {"1 2 3 4 5 6\nx\n", 7, std::nullopt},
        {"1 2 3 4 5 6 7 8\n", 7, std::nullopt}, // no game draws 8
        {"1 2 3 4 5 6 7\n", 7, std::nullopt},   // already the lists' count
        {"", 7, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ballsOfEveryLine(c.bytes, c.balls), c.offered) << c.bytes;
}
