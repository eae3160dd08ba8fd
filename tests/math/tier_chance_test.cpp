// SPDX-License-Identifier: GPL-3.0-or-later
// The exact chance of each (main, extra) tier, against draws enumerated one by one, and the
// tiers a counted history tallies.
#include "draws/draw_file.h"
#include "history/loaded_history.h"
#include "math/binomial.h"
#include "math/tier_chance.h"
#include "statistics/tier_tally.h"
#include "tickets/ticket.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

using namespace quorlin;

namespace {

using Tiers = std::map<std::pair<int, int>, uint64_t>;

// Every set of `k` numbers of 1..n as a bit mask (bit v for number v).
std::vector<uint64_t> subsets(int n, int k) {
    std::vector<uint64_t> out;
    for (uint64_t m = 0; m < (uint64_t{1} << n); ++m)
        if (std::popcount(m) == k)
            out.push_back(m << 1);
    return out;
}

uint64_t firstNumbers(int n) {
    return ((uint64_t{1} << n) - 1) << 1;
}

// Every draw of the game, main set then extra part, each counted once.
Tiers bruteForce(const Game& g, int ticketMain, int ticketExtra) {
    Tiers tiers;
    const uint64_t ticket = firstNumbers(ticketMain);
    for (uint64_t main : subsets(g.pool, g.balls)) {
        const int m = std::popcount(main & ticket);
        if (!g.hasExtra()) {
            ++tiers[{m, 0}];
        } else if (g.sameDrumBonus()) {
            for (int b = 1; b <= g.pool; ++b)
                if (!(main >> b & 1))
                    ++tiers[{m, static_cast<int>(ticket >> b & 1)}];
        } else {
            for (uint64_t extra : subsets(g.extraPool, g.extras))
                ++tiers[{m, std::popcount(extra & firstNumbers(ticketExtra))}];
        }
    }
    return tiers;
}

} // namespace

TEST(TierChances, AgreeWithEveryDrawOfSmallGames) {
    struct Case {
        Game game;
        int ticketMain, ticketExtra;
    };
    const Case cases[] = {
        {{3, 10}, 3, 0},       {{4, 12}, 6, 0},        {{3, 10, 1, 4}, 3, 1}, {{3, 10, 1, 4}, 5, 2},
        {{3, 11, 2, 5}, 3, 2}, {{4, 12, 2, 6}, 4, 1},  {{3, 10, 2, 5}, 0, 0}, {{3, 10, 1, 0}, 3, 0},
        {{4, 12, 1, 0}, 4, 0}, {{4, 12, 1, 0}, 12, 0}, {{3, 10, 1, 0}, 0, 0}, {{5, 14, 2, 7}, 7, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game.name() + " ticket " + std::to_string(c.ticketMain) + "+" +
                     std::to_string(c.ticketExtra));
        const TierChances t = tierChances(c.game, c.ticketMain, c.ticketExtra);
        const Tiers want = bruteForce(c.game, c.ticketMain, c.ticketExtra);
        uint64_t sum = 0;
        for (int m = 0; m <= c.game.balls; ++m)
            for (int e = 0; e <= c.game.extras; ++e) {
                const auto it = want.find({m, e});
                EXPECT_EQ(t.ways(m, e), it == want.end() ? 0 : it->second) << m << "+" << e;
                sum += t.ways(m, e);
            }
        EXPECT_EQ(sum, t.total());
    }
}

// The second drum is independent of the first, so its tiers are the product of the two
// drums' enumerations: every one of the 11,238,513 main sets, and the 26 extra numbers.
TEST(TierChances, FiveOfSixtyNinePlusOneOfTwentySixAgreesWithEveryDraw) {
    const Game game{5, 69, 1, 26};
    std::vector<uint64_t> mainWays(6, 0);
    // Ticket 1..5: a main set's hits are its numbers of 1..5.
    for (int a = 1; a <= 69; ++a)
        for (int b = a + 1; b <= 69; ++b)
            for (int c = b + 1; c <= 69; ++c)
                for (int d = c + 1; d <= 69; ++d)
                    for (int e = d + 1; e <= 69; ++e)
                        ++mainWays[static_cast<size_t>((a <= 5) + (b <= 5) + (c <= 5) + (d <= 5) +
                                                       (e <= 5))];
    const TierChances t = tierChances(game, 5, 1);
    EXPECT_EQ(t.total(), 292201338u);
    for (int m = 0; m <= 5; ++m) {
        EXPECT_EQ(t.ways(m, 1), mainWays[static_cast<size_t>(m)]) << m;
        EXPECT_EQ(t.ways(m, 0), mainWays[static_cast<size_t>(m)] * 25) << m;
    }
    // The jackpot: 1 in 292,201,338.
    EXPECT_EQ(t.ways(5, 1), 1u);
    EXPECT_DOUBLE_EQ(t.chance(5, 1), 1.0 / 292201338.0);
}

TEST(TierChances, CountOnlyTheTicketsNumbersInsideThePools) {
    const Game game{5, 69, 1, 26};
    const TierChances t =
        tierChances(game, ticketNumbers("1 2 3 4 5 300 0", 69), ticketExtraNumbers("+ 27", game));
    EXPECT_EQ(t.ways(5, 1), 0u) << "27 is outside the second drum";
    EXPECT_EQ(t.ways(5, 0), 26u);
    EXPECT_EQ(binomial(80, 7), 3176716400u);
    EXPECT_EQ(binomial(5, 6), 0u);
}

TEST(TierTallies, CountEachTicketsTiersOverTheRangeBesideChance) {
    const Game game{3, 10, 1, 4};
    LoadedHistory h;
    // Newest first: draw 3 is the first line.
    h.load(parseDrawFile("1 2 3 + 1\n1 2 4 + 2\n5 6 7 + 1\n", game).draws, game);
    h.count(cleanTickets({"1 2 3 + 1", "7 8 9"}, game), game.pool);
    const std::vector<TierTally> all = tierTallies(h.tierCounts(), {1, 3});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].count(3, 1), 1u);
    EXPECT_EQ(all[0].count(2, 0), 1u);
    EXPECT_EQ(all[0].count(0, 1), 1u);
    EXPECT_EQ(all[1].count(1, 0), 1u);
    EXPECT_EQ(all[1].count(0, 0), 2u);
    EXPECT_DOUBLE_EQ(all[0].expected(3, 1), 3.0 * (1.0 / 120.0) * (1.0 / 4.0));
    const std::vector<TierTally> oldest = tierTallies(h.tierCounts(), {1, 2});
    EXPECT_EQ(oldest[0].count(3, 1), 0u);
    EXPECT_EQ(oldest[0].drawsCounted, 2);

    LoadedHistory bonus;
    const Game b{3, 10, 1, 0};
    bonus.load(parseDrawFile("1 2 3 + 4\n", b).draws, b);
    bonus.count(cleanTickets({"1 2 4"}, b), b.pool);
    const std::vector<TierTally> one = tierTallies(bonus.tierCounts(), {1, 1});
    EXPECT_EQ(one[0].count(2, 1), 1u);
    EXPECT_EQ(one[0].chances.total(), 120u * 7u);
}
