// SPDX-License-Identifier: GPL-3.0-or-later
// quorlin-cli on games with an extra part: the options that name it, and the export of tiers.
#include "cli/cli.h"
#include "cli/options.h"
#include "cli_test_support.h"
#include "draws/game.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace quorlin::test {
namespace {

// One export run checked against its expected status, the standard output and the first line of
// the error text.
struct ExtraRun {
    std::vector<std::string> args; // the draws come on standard input
    int status;
    std::string out;
    std::string firstErrorLine;
};

TEST(ExtraGameCli, TakesTheGameWithOptionsAndExportsTiers) {
    const std::string draws = "8 27 35 50 68 + 20\n1 2 3 4 5 + 26\n1 2 3 4 5 + 27\n";
    const std::string tickets = "8 27 35 50 68 + 20\n1, 2, 3, 8, 27 +26\n";
    TempDir dir;
    dir.put("t.txt", tickets);
    dir.put("b.txt", "1 2 3 4 5 6 7\n");
    const std::string t = dir.file("t.txt");
    // Trace of the first run: the two valid draws are numbered 2 (first line) and 1. For draw 2,
    // ticket 1 matches all of it (5+1), and ticket 2 matches 8 and 27 (2+0). For draw 1, ticket 1
    // matches nothing (0+0), and ticket 2 matches 1, 2, 3 and 26 (3+1).
    const ExtraRun runs[] = {
        {{"export", "-a", "-b", "5", "-p", "69", "-e", "1", "-q", "26", "-", t},
         0,
         "2;8;27;35;50;68;20;5+1;2+0;\r\n1;1;2;3;4;5;26;0+0;3+1;\r\n",
         "Error - incorrect lines: 3 "},
        {{"export", "-b", "5", "-p", "69", "-q", "26", "-", t},
         0,
         "5+1;2+0;\r\n0+0;3+1;\r\n",
         "Error - incorrect lines: 3 "},
        // Without the extra part, a line with a '+' is an incorrect one, as it always was: with
        // every line incorrect there is nothing to export.
        {{"export", "-b", "5", "-p", "69", "-", t}, 1, "", "Error - incorrect lines: 3 2 1 "},
        {{"export", "-b", "5", "-p", "69", "-e", "1", "-", t},
         2,
         "",
         "quorlin-cli: -e 1 needs -q Q, the second drum's size (or --bonus for the same drum)"},
        {{"export", "-b", "5", "-p", "69", "--bonus", "-q", "26", "-", t},
         2,
         "",
         "quorlin-cli: --bonus draws from the same drum: it does not go with -e or -q"},
        {{"export", "-b", "5", "-p", "69", "-e", "2", "-q", "2", "-", t},
         2,
         "",
         "quorlin-cli: -e 2 needs a second drum of more than 2 numbers, not -q 2"},
        {{"export", "-e", "3", "-q", "26", "-", t},
         2,
         "",
         "quorlin-cli: -e needs a number from 1 to 2, not '3'"},
    };
    // r.args[5] labels a failure; every args list here has at least six entries.
    for (const ExtraRun& r : runs) {
        FakeConsole console;
        console.input = draws;
        EXPECT_EQ(runCli(r.args, console), r.status) << r.args[5];
        EXPECT_EQ(console.out, r.out) << r.args[5];
        EXPECT_EQ(console.err.substr(0, console.err.find('\n')), r.firstErrorLine) << r.args[5];
    }

    // With --bonus, the number after '+' comes from the main drum of 59. Ticket 2's 1, 2 and 3
    // match but its 26 is not 7, so the second row is 3+0.
    FakeConsole bonus;
    bonus.input = "1 2 3 4 5 6 + 7\n";
    EXPECT_EQ(runCli({"export", "-b", "6", "-p", "59", "--bonus", "-", t}, bonus), 0);
    EXPECT_EQ(bonus.out, "0+0;3+0;\r\n");
}

TEST(ExtraGameCli, SummaryTalliesTiersAndStatsTestsTheExtraNumbersAgainstTheirOwnPool) {
    TempDir dir;
    const std::string t = dir.put("t.txt", "1 2 3 + 1\n7 8 9\n");
    FakeConsole summary;
    summary.input = "1 2 3 + 1\n1 2 4 + 2\n5 6 7 + 1\n";
    // --from 2 keeps draws 2 and 3, the two newest.
    EXPECT_EQ(
        runCli({"summary", "-b", "3", "-p", "10", "-q", "4", "--expected", "--from", "2", "-", t},
               summary),
        0);
    // Draws 2 and 3 (the two newest): 3+1 and 2+0 for the first ticket, 0+0 twice for the
    // second. Chance: C(3,m)C(7,3-m)
    // of C(10,3) = 120 main sets, times 1 or 3 of the 4 extra numbers.
    EXPECT_EQ(summary.out, "ticket;draws;0+0;0+1;1+0;1+1;2+0;2+1;3+0;3+1;"
                           "e0+0;e0+1;e1+0;e1+1;e2+0;e2+1;e3+0;e3+1\r\n"
                           "1 2 3 + 1;2;0;0;0;0;1;0;0;1;0.44;0.15;0.79;0.26;0.26;0.09;0.01;0.00\r\n"
                           "7 8 9;2;2;0;0;0;0;0;0;0;0.58;0.00;1.05;0.00;0.35;0.00;0.02;0.00\r\n");

    FakeConsole stats;
    stats.input = "1 2 3 + 1\n1 2 4 + 2\n5 6 7 + 1\n";
    EXPECT_EQ(runCli({"stats", "-b", "3", "-p", "10", "-q", "4", "-"}, stats), 0);
    const std::string out = stats.out;
    // The stats output is two tables split by an empty line: the main numbers first, then the
    // extra numbers.
    const size_t gap = out.find("\r\n\r\n");
    ASSERT_NE(gap, std::string::npos) << out;
    FakeConsole plain;
    plain.input = "1 2 3\n1 2 4\n5 6 7\n";
    EXPECT_EQ(runCli({"stats", "-b", "3", "-p", "10", "-"}, plain), 0);
    EXPECT_EQ(out.substr(0, gap + 2), plain.out) << "the main numbers as a plain game's";
    const std::string extra = out.substr(gap + 4);
    EXPECT_EQ(std::count(extra.begin(), extra.end(), '\n'), 5) << "a header and 4 numbers";
    EXPECT_EQ(extra.substr(0, extra.find(';')), "number");
    // Extra number 1 came in draws 1 and 3, so its row starts "1;2".
    EXPECT_EQ(extra.substr(extra.find("\r\n") + 2, 3), "1;2") << extra;
    EXPECT_NE(stats.err.find("extra numbers: "), std::string::npos) << stats.err;
}

// rank ranks main numbers: a ticket's extra numbers after its "+" leave its tally and its rank
// those of its main numbers alone.
TEST(ExtraGameCli, RankLeavesATicketsExtraNumbersOut) {
    const std::string draws = "1 2 3 + 1\n1 2 4 + 2\n5 6 7 + 1\n";
    TempDir dir;
    const std::string t = dir.put("t.txt", "1 2 3 + 4\n");
    const std::string plainT = dir.put("p.txt", "1 2 3\n");
    FakeConsole extra;
    extra.input = draws;
    EXPECT_EQ(runCli({"rank", "-b", "3", "-p", "10", "-q", "4", "-", t}, extra), 0) << extra.err;
    FakeConsole plain;
    plain.input = "1 2 3\n1 2 4\n5 6 7\n";
    EXPECT_EQ(runCli({"rank", "-b", "3", "-p", "10", "-", plainT}, plain), 0) << plain.err;
    // substr(5) drops "1 2 3" and keeps the row's ';' and the columns after it, so the extra
    // game's row must differ only by the " + 4" in its ticket text.
    const std::string plainRow = plain.out.substr(plain.out.find("\r\n") + 2);
    ASSERT_EQ(plainRow.substr(0, 6), "1 2 3;");
    EXPECT_EQ(extra.out.substr(extra.out.find("\r\n") + 2), "1 2 3 + 4" + plainRow.substr(5));
    EXPECT_EQ(extra.err.find("no rank"), std::string::npos) << extra.err;
}

TEST(ExtraGameCli, TheImportKeepsTheExtraNumbersOfTheGame) {
    struct Case {
        std::vector<std::string> args;
        std::string out;
        std::string err;
    };
    const std::string raw = "Nr. Date Numbers\n"
                            "1. 27.01.1957 8,12,31,39,43,45,7\n"
                            "2. 03.02.1957 45,1,2,3,4,5,26\n"
                            "3. 10.02.1957 1,2,3,4,5,6,6\n"
                            "4. 17.02.1957 1,2,3,4,5,6,60\n";
    const Case cases[] = {
        {{"import", "-b", "6", "-p", "59", "--bonus", "--oldest-first", "-"},
         "45 1 2 3 4 5 + 26\n8 12 31 39 43 45 + 7\n",
         "line 1: no numbers, 7 needed\nline 4: 6 appears twice\nline 5: 60 is outside 1..59\n"},
        {{"import", "-b", "6", "-p", "59", "-q", "26", "-"},
         "1 2 3 4 5 6 + 6\n45 1 2 3 4 5 + 26\n8 12 31 39 43 45 + 7\n",
         "line 1: no numbers, 7 needed\nline 5: extra number 60 is outside 1..26\n"},
        // Without the extra part the seventh number is no part of the draw.
        {{"import", "-b", "6", "-p", "59", "--drop-last", "1", "-"},
         "1 2 3 4 5 6\n1 2 3 4 5 6\n45 1 2 3 4 5\n8 12 31 39 43 45\n",
         "line 1: no numbers, 7 needed\n"},
    };
    for (const Case& c : cases) {
        FakeConsole console;
        console.input = raw;
        EXPECT_EQ(runCli(c.args, console), 0) << c.args[5];
        EXPECT_EQ(console.out, c.out) << c.args[5];
        EXPECT_EQ(console.err, c.err) << c.args[5];
    }
    // What the import writes, the game's draw file reads back whole.
    FakeConsole import;
    import.input = raw;
    ASSERT_EQ(runCli({"import", "-b", "6", "-p", "59", "-q", "26", "-"}, import), 0);
    FakeConsole exported;
    exported.input = import.out;
    TempDir dir;
    const std::string t = dir.put("t.txt", "1 2 3 4 5 6 + 6\n");
    // The ticket matches draw 3 fully (6+1) and five main numbers of draw 2 (5+0). The export
    // lists draw 2's main numbers sorted as 1;2;3;4;5;45, though the import wrote 45 first.
    EXPECT_EQ(runCli({"export", "-a", "-b", "6", "-p", "59", "-q", "26", "-", t}, exported), 0);
    // The draw file is newest first: the import's last line, by its date the newest, is draw 3.
    EXPECT_EQ(exported.out, "3;1;2;3;4;5;6;6;6+1;\r\n2;1;2;3;4;5;45;26;5+0;\r\n"
                            "1;8;12;31;39;43;45;7;0+0;\r\n");
    EXPECT_EQ(exported.err, "");
}

TEST(ExtraGameCli, TheGameOfTheOptionsIsNamedAsTheWindowNamesIt) {
    struct Case {
        std::vector<std::string> args;
        Game game;
    };
    // Each expected Game lists the values given to -b, -p, -e and -q in that order. --bonus gives
    // one extra number with 0 in the last place, and a plain game gives only the first two values.
    const Case cases[] = {
        {{"stats", "-b", "5", "-p", "69", "-e", "1", "-q", "26", "f"}, {5, 69, 1, 26}},
        {{"stats", "-b", "6", "-p", "59", "--bonus", "f"}, {6, 59, 1, 0}},
        {{"stats", "-b", "5", "-p", "50", "-e", "2", "-q", "12", "f"}, {5, 50, 2, 12}},
        {{"stats", "-b", "6", "-p", "49", "f"}, {6, 49}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cliGame(parseCommandLine(c.args)), c.game) << c.game.name();
}

} // namespace
} // namespace quorlin::test
