// SPDX-License-Identifier: GPL-3.0-or-later
// What the command says of files that are not what it reads: a message of bounded size however
// many lines are wrong, a failure when no line is a draw, and bytes of a binary file shown, not
// cutting the message short.
#include "cli_test_support.h"

namespace quorlin::test {
namespace {

using namespace std::string_literals;

// `bad` incorrect lines, then `draws` draws of 6 of 49.
std::string drawFile(size_t bad, size_t draws) {
    std::string text;
    for (size_t i = 0; i < bad; ++i)
        text += "no draw\n";
    for (size_t i = 0; i < draws; ++i)
        text += "1 2 3 4 5 6\n";
    return text;
}

// The numbers 2500 down to 1501, as the message lists the first thousand.
std::string firstThousand() {
    std::string text = "Error - incorrect lines: ";
    for (size_t n = 2500; n > 1500; --n)
        text += std::to_string(n) + " ";
    return text;
}

TEST(IncorrectLines, AreListedUpToAThousandThenCounted) {
    TempDir dir;
    const std::string draws = dir.put("draws.txt", drawFile(2500, 1));
    FakeConsole console;
    EXPECT_EQ(runCli({"stats", "-b", "6", "-p", "49", draws}, console), 0);
    EXPECT_EQ(console.err.substr(0, console.err.find('\n') + 1),
              firstThousand() + "and 1,500 more\n");
    EXPECT_FALSE(console.out.empty());
}

// Counted over no draw at all, a file of anything else would pass for an empty history.
TEST(IncorrectLines, WhenNoLineIsADrawTheCommandFails) {
    TempDir dir;
    const std::string bad = dir.put("bad.txt", drawFile(2500, 0));
    const std::string tickets = dir.put("tickets.txt", "1 2 3 4 5 6\n");
    const std::string said =
        firstThousand() + "and 1,500 more\nquorlin-cli: no line of \"" + bad + "\" is a draw\n";
    const std::vector<std::vector<std::string>> commands = {
        {"export", "-b", "6", "-p", "49", bad, tickets},
        {"summary", "-b", "6", "-p", "49", bad, tickets},
        {"stats", "-b", "6", "-p", "49", bad},
        {"pairs", "-b", "6", "-p", "49", bad},
        {"rank", "-b", "6", "-p", "49", bad, tickets},
        {"rank", "--top", "3", "-b", "6", "-p", "49", bad},
    };
    for (const auto& args : commands) {
        SCOPED_TRACE(args[0]);
        FakeConsole console;
        EXPECT_EQ(runCli(args, console), 1);
        EXPECT_EQ(console.out, "");
        EXPECT_EQ(console.err, said);
    }
    FakeConsole piped;
    piped.input = "\x7F"
                  "ELF\0\0\1\n\0\0"s;
    EXPECT_EQ(runCli({"stats", "-b", "6", "-p", "49", "-"}, piped), 1);
    EXPECT_EQ(piped.err,
              "Error - incorrect lines: 2 1 \nquorlin-cli: no line of standard input is a draw\n");
    // An empty file is an empty history, as it always was.
    FakeConsole empty;
    EXPECT_EQ(runCli({"stats", "-b", "6", "-p", "49", dir.put("empty.txt", "")}, empty), 0);
}

TEST(BinaryInput, ANulIsShownAndTheMessageGoesOnPastIt) {
    TempDir dir;
    const std::string draws = dir.put("draws.txt", "1 2 3 4 5 6\n");
    const std::string tickets = dir.put("tickets.txt", "1 2 3 4 5 6\n");
    const std::string prizes = dir.put("6x49.prizes", "cost 1\n3 1\0x\n6 1000\n"s);
    FakeConsole priced;
    EXPECT_EQ(
        runCli({"summary", "-b", "6", "-p", "49", "--prizes", prizes, draws, tickets}, priced), 1);
    EXPECT_EQ(priced.err, "quorlin-cli: " + prizes +
                              ": line 2: '1\\0x' is not an amount: digits, and at most two "
                              "decimals after a point or a comma\n"
                              "quorlin-cli: the prize table is not used\n");
    FakeConsole imported;
    imported.input = "Draw date,Ball 1,Ball 2,Ball 3\n01.01.2020,1,2\0x,3\n08.01.2020,4,5,6\n"s;
    EXPECT_EQ(runCli({"import", "-b", "3", "-p", "10", "-"}, imported), 0);
    EXPECT_EQ(imported.err, "quorlin-cli: columns: Draw date, Ball 1\xE2\x80\x93"
                            "3\nline 2: \"2\\0x\" in Ball 2 is no number\n");
}

} // namespace
} // namespace quorlin::test
