// SPDX-License-Identifier: GPL-3.0-or-later
// A count of every ticket in every draw is refused up front when it would need more memory
// than a piece of work may take, as the window refuses it, saying how many tickets fit.
#include "cli/cli.h"
#include "cli_test_support.h"

#include <gtest/gtest.h>

namespace quorlin::test {
namespace {

TEST(CliMemoryCap, ACountThatDoesNotFitIsRefusedBeforeAnythingIsWritten) {
    TempDir dir;
    std::string draws;
    for (int d = 0; d < 100; ++d)
        draws += "1 2 3 4 5 6\n";
    dir.put("6x49.txt", draws);
    dir.put("5x69+1x26.txt", "1 2 3 4 5 + 6\n1 2 3 4 6 + 7\n");
    dir.put("tickets.txt", "1 2 3\n4 5 6\n7 8 9\n");
    struct Case {
        std::vector<std::string> args;
        size_t memory;
        std::string message;
    };
    const Case cases[] = {
        // 3 tickets × 100 draws need 300 bytes; 250 hold 2 tickets.
        {{"export", "-b", "6", "-p", "49", "-o", dir.file("out.csv"), dir.file("6x49.txt"),
          dir.file("tickets.txt")},
         250,
         "quorlin-cli: Not enough memory: 3 tickets \xC3\x97 100 draws need 300 bytes to count, "
         "and "
         "250 bytes is what a count may take here; at most 2 tickets fit. Nothing was written.\n"},
        // Main and extra hits: two bytes a count.
        {{"summary", "-b", "5", "-p", "69", "-e", "1", "-q", "26", "-o", dir.file("out.csv"),
          dir.file("5x69+1x26.txt"), dir.file("tickets.txt")},
         11,
         "quorlin-cli: Not enough memory: 3 tickets \xC3\x97 2 draws need 12 bytes to count, and "
         "11 bytes is what a count may take here; at most 2 tickets fit. Nothing was written.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0]);
        const std::string earlier = "earlier\r\n";
        dir.put("out.csv", earlier);
        FakeConsole console;
        console.memory = c.memory;
        EXPECT_EQ(runCli(c.args, console), 1);
        EXPECT_EQ(console.err, c.message);
        EXPECT_EQ(readFile(dir.file("out.csv")), earlier);
        // With the memory it needs, the same command runs.
        FakeConsole enough;
        enough.memory = c.memory * 2;
        EXPECT_EQ(runCli(c.args, enough), 0) << enough.err;
    }
}

} // namespace
} // namespace quorlin::test
