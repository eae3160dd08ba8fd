// SPDX-License-Identifier: GPL-3.0-or-later
// The two ticket tables, byte for byte, against outputs kept in fixtures/tickets:
// - quorlin-cli summary: every case in cases.txt ("name args...", file names relative to that
//   folder), its standard output in name.out and its standard error in name.err (absent when
//   empty);
// - the statistics window's Tickets tab: its export for a history counted as the window counts
//   it, in tab-*.csv.
// Draws with repeated numbers and numbers outside the pool, tickets with numbers past the pool
// and past 255, no tickets, no draws and every ball count are in there.
#include "cli_test_support.h"
#include "draws/draw_file.h"
#include "history/loaded_history.h"
#include "platform/core/errors.h"
#include "platform/core/file_io.h"
#include "statistics/stats_table.h"
#include "support/finished.h"
#include "tickets/ticket.h"

#include <algorithm>
#include <sstream>
#include <vector>

namespace quorlin::test {
namespace {

const std::filesystem::path kDir = std::filesystem::path(QUORLIN_CLI_FIXTURES) / "tickets";

struct SummaryCase {
    std::string name;
    std::vector<std::string> args;
};

void PrintTo(const SummaryCase& c, std::ostream* os) {
    *os << c.name;
}

std::vector<SummaryCase> summaryCases() {
    std::vector<SummaryCase> cases;
    std::istringstream lines(readFile(kDir / "cases.txt"));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        SummaryCase c;
        if (!(words >> c.name))
            continue;
        c.args.push_back("summary");
        for (std::string w; words >> w;)
            c.args.push_back(w.ends_with(".txt") ? (kDir / w).string() : w);
        cases.push_back(std::move(c));
    }
    return cases;
}

class SummaryGolden : public ::testing::TestWithParam<SummaryCase> {};

TEST_P(SummaryGolden, WritesTheSameBytes) {
    const SummaryCase& c = GetParam();
    FakeConsole console;
    EXPECT_EQ(runCli(c.args, console), 0);
    EXPECT_EQ(console.out, readFile(kDir / (c.name + ".out")));
    EXPECT_EQ(console.err, readFile(kDir / (c.name + ".err")));
}

INSTANTIATE_TEST_SUITE_P(Cases, SummaryGolden, ::testing::ValuesIn(summaryCases()),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

struct TabCase {
    const char* golden;
    const char* drawFile;
    Game game;
    DrawRange range;
    const char* ticketFile;
};

void PrintTo(const TabCase& c, std::ostream* os) {
    *os << c.golden;
}

class TicketsTabGolden : public ::testing::TestWithParam<TabCase> {};

// Counted as the window counts: the history's hit table, then the tab's table over the range.
TEST_P(TicketsTabGolden, ExportsTheSameBytes) {
    const TabCase& c = GetParam();
    LoadedHistory history;
    history.load(orThrow(readDrawFile((kDir / c.drawFile).string(), c.game.balls)).draws, c.game);
    history.count(cleanTickets(splitLines(readFile(kDir / c.ticketFile))), c.game.pool);
    const TicketsTable table(test::resultOf(ticketStatistics(
        history.draws(), c.range, c.game.pool, history.tickets(), history.ticketSets(),
        TicketCounting::fromHits(hitCountsOf(history.hits())))));
    EXPECT_EQ(semicolonText(table), readFile(kDir / c.golden));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TicketsTabGolden,
    ::testing::Values(
        TabCase{"tab-b6.csv", "d6.txt", {6, 49}, {1, 9}, "tickets.txt"},
        TabCase{"tab-b3-range.csv", "d3.txt", {3, 10}, {2, 5}, "tickets.txt"},
        TabCase{"tab-b5-300-range.csv", "d5-300.txt", {5, 20}, {101, 250}, "tickets-5of20.txt"},
        TabCase{"tab-empty-history.csv", "empty.txt", {6, 49}, {1, 0}, "tickets.txt"},
        TabCase{"tab-no-tickets.csv", "d7.txt", {7, 35}, {1, 6}, "empty.txt"}));

} // namespace
} // namespace quorlin::test
