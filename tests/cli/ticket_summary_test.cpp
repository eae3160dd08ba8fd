// The per-ticket summary: counts against a plain recount, whatever the threads and blocks.
#include "analysis/hit_counter.h"
#include "analysis/ticket.h"
#include "cli/ticket_summary.h"
#include "draws/draw_file.h"

#include <gtest/gtest.h>

#include <random>

namespace quorlin::test {
namespace {

// What every ticket's summary must be, from the window's own hit counts.
std::vector<TicketSummary> recount(const DrawTable& draws, const std::vector<NumberSet>& tickets) {
    const HitTable table = countHits(draws, tickets);
    std::vector<TicketSummary> expected(tickets.size());
    for (size_t t = 0; t < tickets.size(); ++t) {
        TicketSummary& s = expected[t];
        s.draws.assign(static_cast<size_t>(draws.width()) + 1, 0);
        for (int d = 0; d < draws.size(); ++d) {
            const int count = table.count(d, static_cast<int>(t));
            ++s.draws[static_cast<size_t>(count)];
            if (count > s.best) {
                s.best = count;
                s.bestDraw = d;
            }
        }
    }
    return expected;
}

DrawTable randomDraws(int rows, int width, std::mt19937& rng) {
    std::uniform_int_distribution<int> number(0, 40);
    std::string text;
    for (int r = 0; r < rows; ++r) {
        for (int k = 0; k < width; ++k)
            text += std::to_string(number(rng)) + (k + 1 < width ? " " : "\n");
    }
    return parseDrawFile(text, width).draws;
}

std::vector<NumberSet> randomTickets(int count, std::mt19937& rng) {
    std::uniform_int_distribution<int> number(0, 40);
    std::uniform_int_distribution<int> length(0, 12);
    std::vector<NumberSet> tickets(static_cast<size_t>(count));
    for (auto& t : tickets)
        for (int n = length(rng); n > 0; --n)
            t.add(static_cast<unsigned>(number(rng)));
    return tickets;
}

struct SplitCase {
    const char* name;
    int draws;
    int tickets; // more than one chunk of 256 crosses the chunk boundary
    int width;
    unsigned threads;
};

void PrintTo(const SplitCase& c, std::ostream* os) {
    *os << c.name;
}

class SummarySplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SummarySplit, MatchesAPlainRecount) {
    const SplitCase c = GetParam();
    std::mt19937 rng(1234u + static_cast<unsigned>(c.draws * 7 + c.tickets));
    const DrawTable draws = randomDraws(c.draws, c.width, rng);
    const std::vector<NumberSet> tickets = randomTickets(c.tickets, rng);
    EXPECT_EQ(summarizeTickets(draws, wholeHistory(draws), tickets, c.threads),
              recount(draws, tickets));
}

INSTANTIATE_TEST_SUITE_P(Blocks, SummarySplit,
                         ::testing::Values(SplitCase{"NoDraws", 0, 3, 7, 2},
                                           SplitCase{"MoreThreadsThanDraws", 1, 3, 7, 3},
                                           SplitCase{"OneTicket", 500, 1, 3, 1},
                                           SplitCase{"ThreeChunksOneThread", 500, 600, 7, 1},
                                           SplitCase{"ThreeChunksTwoThreads", 500, 600, 7, 2},
                                           SplitCase{"UnevenBlocks", 997, 300, 5, 7},
                                           SplitCase{"ThreadsByWork", 3000, 40, 6, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Summary, TiesGoToTheNewestDrawAcrossBlocks) {
    const DrawTable draws = parseDrawFile("9 8 7\n1 2 3\n1 2 3\n1 2 3\n1 2 3\n", 3).draws;
    NumberSet ticket;
    ticket.add(2);
    for (unsigned threads : {1u, 2u, 5u}) {
        const auto s = summarizeTickets(draws, wholeHistory(draws), {ticket}, threads);
        ASSERT_EQ(s.size(), 1u);
        EXPECT_EQ(s[0].best, 1) << threads;
        EXPECT_EQ(s[0].bestDraw, 1) << threads;
        EXPECT_EQ(s[0].draws, (std::vector<uint32_t>{1, 4, 0, 0})) << threads;
    }
}

TEST(Summary, CountsPastHundredsOfEqualDrawsAndFindsABestInTheOldestDraw) {
    // 1,000 draws with the same count, then the only 3 in the oldest: counted in packs of a few
    // hundred draws, neither may overflow or be lost.
    std::string text;
    for (int i = 0; i < 1000; ++i)
        text += "1 2 9\n";
    text += "1 2 3\n";
    const DrawTable draws = parseDrawFile(text, 3).draws;
    for (unsigned threads : {1u, 2u}) {
        const auto s =
            summarizeTickets(draws, wholeHistory(draws), {ticketNumbers("1 2 3", 35)}, threads);
        EXPECT_EQ(s[0].draws, (std::vector<uint32_t>{0, 0, 1000, 1})) << threads;
        EXPECT_EQ(s[0].best, 3) << threads;
        EXPECT_EQ(s[0].bestDraw, 1000) << threads;
    }
}

TEST(Summary, ARepeatedNumberCountsEachTime) {
    const DrawTable draws = parseDrawFile("7 7 7 7 7 7 7\n", 7).draws;
    const auto s = summarizeTickets(draws, wholeHistory(draws), {ticketNumbers("7", 35)});
    EXPECT_EQ(s[0].draws, (std::vector<uint32_t>{0, 0, 0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(s[0].best, 7);
}

} // namespace
} // namespace quorlin::test
