// SPDX-License-Identifier: GPL-3.0-or-later
// Without -b and -p, a draw file named as a game's file is read as that game, as the window
// reads it, and standard error says so.
#include "cli/cli.h"
#include "cli_test_support.h"

#include <gtest/gtest.h>

namespace quorlin::test {
namespace {

TEST(CliGameFromName, ADrawFileNamedAsAGamesFileIsReadAsThatGame) {
    TempDir dir;
    const std::string history = readFile(std::string(QUORLIN_DATA_DIR) + "/6x49.txt");
    dir.put("6x49.txt", history);
    dir.put("mine.txt", history);
    dir.put("tickets.txt", "1 2 3 4 5 6\n7 13 22 31 40 45\n");
    const std::string note =
        "quorlin-cli: 6x49.txt is the draw file of 6 of 49: read as -b 6 -p 49\n";
    for (const std::string command : {"stats", "summary", "export"}) {
        SCOPED_TRACE(command);
        std::vector<std::string> named{command, dir.file("6x49.txt")};
        std::vector<std::string> told{command, "-b", "6", "-p", "49", dir.file("mine.txt")};
        if (command != "stats") {
            named.push_back(dir.file("tickets.txt"));
            told.push_back(dir.file("tickets.txt"));
        }
        FakeConsole byName, byOptions;
        ASSERT_EQ(runCli(named, byName), 0) << byName.err;
        ASSERT_EQ(runCli(told, byOptions), 0) << byOptions.err;
        EXPECT_EQ(byName.out, byOptions.out);
        EXPECT_EQ(byName.err, note + byOptions.err);
    }
    // An option that sets the game wins over the name, and says nothing of it.
    FakeConsole told;
    EXPECT_EQ(runCli({"stats", "-b", "6", "-p", "59", dir.file("6x49.txt")}, told), 0);
    EXPECT_EQ(told.err.find("draw file of"), std::string::npos);
    EXPECT_NE(told.out.find("\r\n59;"), std::string::npos) << "a row for every number of 59";
    // The default game's own name changes nothing, and says nothing.
    dir.put("7x35.txt", "1 2 3 4 5 6 7\n");
    FakeConsole plain;
    EXPECT_EQ(runCli({"stats", dir.file("7x35.txt")}, plain), 0);
    EXPECT_EQ(plain.err.find("draw file of"), std::string::npos);
}

// When no line is a draw of the game set, the one line that fails names the game that fits.
TEST(CliGameFromName, ADrawFileOfAnotherGameNamesTheOptionsThatFitIt) {
    TempDir dir;
    dir.put("7x35.txt", "1 2 3 4 5 6 35\n8 9 10 11 12 13 14\n");
    dir.put("mine.txt", "1 2 3 4 5 49\n7 8 9 10 11 12\n");
    dir.put("tickets.txt", "1 2 3\n");
    const struct {
        std::vector<std::string> args;
        std::string lastLine;
    } cases[] = {
        {{"summary", "-b", "6", "-p", "49", dir.file("7x35.txt"), dir.file("tickets.txt")},
         "quorlin-cli: no line of \"" + dir.file("7x35.txt") +
             "\" is a draw: 7x35.txt is the draw file of 7 of 35: add -b 7 -p 35\n"},
        {{"stats", dir.file("mine.txt")},
         "quorlin-cli: no line of \"" + dir.file("mine.txt") +
             "\" is a draw: every line of mine.txt holds 6 numbers up to 49: add -b 6 -p 49\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0]);
        FakeConsole console;
        EXPECT_EQ(runCli(c.args, console), 1);
        EXPECT_EQ(console.out, "");
        const size_t last = console.err.rfind('\n', console.err.size() - 2);
        EXPECT_EQ(console.err.substr(last + 1), c.lastLine);
    }
}

} // namespace
} // namespace quorlin::test
