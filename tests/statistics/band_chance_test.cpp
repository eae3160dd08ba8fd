// SPDX-License-Identifier: GPL-3.0-or-later
// The chance of at least so many numbers (pairs) outside their band, by simulating fair
// histories: checked against every history of a tiny game, against the exact mean the tables
// give, on fair histories (their chance is not small) and on the shipped histories.
#include "draws/draw_file.h"
#include "platform/core/errors.h"
#include "platform/core/file_io.h"
#include "statistics/band_chance.h"
#include "support/finished.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numeric>
#include <random>

using namespace quorlin;

namespace {

// `count` fair draws of B of 1..P from `seed`, newest first.
DrawTable fairHistory(int count, int balls, int pool, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<uint8_t> numbers(static_cast<size_t>(pool));
    std::iota(numbers.begin(), numbers.end(), uint8_t{1});
    DrawTable t(balls);
    for (int d = 0; d < count; ++d) {
        std::shuffle(numbers.begin(), numbers.end(), random);
        t.append(numbers.data());
    }
    return t;
}

// Every B-set of 1..P.
std::vector<std::vector<uint8_t>> allSets(int balls, int pool) {
    std::vector<std::vector<uint8_t>> sets;
    std::vector<bool> pick(static_cast<size_t>(pool), false);
    std::fill(pick.begin(), pick.begin() + balls, true);
    do {
        std::vector<uint8_t> set;
        for (int i = 0; i < pool; ++i)
            if (pick[static_cast<size_t>(i)])
                set.push_back(static_cast<uint8_t>(i + 1));
        sets.push_back(set);
    } while (std::prev_permutation(pick.begin(), pick.end()));
    return sets;
}

double meanOutside(const OutsideSimulation& s) {
    double sum = 0;
    for (size_t k = 0; k < s.outside.size(); ++k)
        sum += static_cast<double>(k) * s.outside[k];
    return sum / s.runs;
}

} // namespace

// 3 of 20 over three draws: relabelling the numbers changes no count outside, so histories
// whose first draw is 1 2 3, each of the 1,140² of them as likely, give the exact law of the
// count outside. The simulation's share of each count lies within four standard errors of it.
TEST(BandChance, AgreesWithEveryHistoryOfATinyGame) {
    constexpr int kBalls = 3, kPool = 20, kDraws = 3;
    const auto sets = allSets(kBalls, kPool);
    ASSERT_EQ(sets.size(), 1140u);
    for (BandKind kind : {BandKind::Numbers, BandKind::Pairs}) {
        SCOPED_TRACE(kind == BandKind::Numbers ? "numbers" : "pairs");
        const CountBand band = kind == BandKind::Numbers ? numberBand(kDraws, kBalls, kPool)
                                                         : pairBand(kDraws, kBalls, kPool);
        std::map<int, double> exact;
        const std::vector<uint8_t> first = {1, 2, 3};
        for (const auto& b : sets)
            for (const auto& c : sets) {
                uint32_t counts[kPool + 1][kPool + 1] = {};
                for (const auto* d : {&first, &b, &c})
                    for (int i = 0; i < kBalls; ++i) {
                        ++counts[(*d)[i]][(*d)[i]];
                        for (int j = i + 1; j < kBalls; ++j)
                            ++counts[(*d)[i]][(*d)[j]];
                    }
                int outside = 0;
                for (int x = 1; x <= kPool; ++x)
                    for (int y = x; y <= kPool; ++y)
                        if ((kind == BandKind::Numbers) == (x == y))
                            outside += band.contains(counts[x][y]) ? 0 : 1;
                exact[outside] += 1.0 / (1140.0 * 1140.0);
            }
        ASSERT_GE(exact.size(), 2u) << "a law with one value tests nothing";
        SimulationRequest request;
        request.runs = 20000;
        const auto s = test::finished(simulateOutside(kind, kDraws, kBalls, kPool, request));
        ASSERT_TRUE(s);
        EXPECT_EQ(std::accumulate(s->outside.begin(), s->outside.end(), 0u), 20000u);
        double tail = 0;
        for (auto it = exact.rbegin(); it != exact.rend(); ++it) {
            tail = std::min(1.0, tail + it->second);
            const SimulatedChance chance = chanceOfAtLeast(*s, it->first);
            const double se = std::sqrt(tail * (1 - tail) / request.runs);
            EXPECT_NEAR(chance.p, tail, 4 * se + 1e-12) << it->first << " or more";
        }
    }
}

// The simulated mean count outside is what the tables say a fair draw puts there, summed
// exactly from the binomial; the same seed gives the same runs however many threads share them.
TEST(BandChance, MatchesTheExactMeanAndDoesNotDependOnTheThreads) {
    struct Case {
        int draws, balls, pool;
    } cases[] = {{300, 7, 35}, {500, 6, 49}, {40, 5, 42}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.balls) + " of " + std::to_string(c.pool));
        const DrawTable draws = fairHistory(c.draws, c.balls, c.pool, 5);
        const double numbers = numberStatistics(draws, wholeHistory(draws), c.pool).expectedOutside;
        const double pairs = pairStatistics(draws, wholeHistory(draws), c.pool).expectedOutside;
        for (auto [kind, expected] :
             {std::pair{BandKind::Numbers, numbers}, {BandKind::Pairs, pairs}}) {
            SimulationRequest one;
            one.runs = 2000;
            one.threads = 1;
            SimulationRequest three = one;
            three.threads = 3;
            const auto a = test::finished(simulateOutside(kind, c.draws, c.balls, c.pool, one));
            const auto b = test::finished(simulateOutside(kind, c.draws, c.balls, c.pool, three));
            ASSERT_TRUE(a && b);
            EXPECT_EQ(a->outside, b->outside);
            double variance = 0;
            const double mean = meanOutside(*a);
            for (size_t k = 0; k < a->outside.size(); ++k)
                variance += (k - mean) * (k - mean) * a->outside[k];
            const double se = std::sqrt(variance / (a->runs - 1) / a->runs);
            EXPECT_NEAR(mean, expected, 4 * se + 1e-9);
        }
    }
}

// Fair histories are not called unlikely: their chance of so many outside is rarely small.
TEST(BandChance, AFairHistoryIsNotUnlikely) {
    int small = 0;
    int tested = 0;
    for (unsigned seed = 1; seed <= 20; ++seed) {
        const DrawTable draws = fairHistory(400, 6, 49, seed);
        SimulationRequest request;
        request.runs = 1000;
        for (BandKind kind : {BandKind::Numbers, BandKind::Pairs}) {
            const int outside = kind == BandKind::Numbers
                                    ? numberStatistics(draws, wholeHistory(draws), 49).outsideBand
                                    : pairStatistics(draws, wholeHistory(draws), 49).outsideBand;
            const auto s = test::finished(simulateOutside(kind, 400, 6, 49, request));
            ASSERT_TRUE(s);
            const double p = chanceOfAtLeast(*s, outside).p;
            EXPECT_GE(p, 0.001) << "seed " << seed << ": " << outside << " outside";
            small += p < 0.05 ? 1 : 0;
            ++tested;
        }
    }
    // The count is discrete, so "at least as many" is below 0.05 in at most 5% of fair
    // histories; 8 of 40 would be far more than chance gives.
    EXPECT_LT(small, 8) << small << " of " << tested;
}

// The histories the tables were faulted on: 14 of 861 pairs outside over the shipped 5 of 42,
// 6 of 49 numbers over the shipped 6 of 49, each about as unlikely as 0.04 and 0.03.
TEST(BandChance, ShippedHistoriesAreAsUnlikelyAsTheyLook) {
    const std::string dir = QUORLIN_DATA_DIR;
    const DrawTable five = parseDrawFile(orThrow(readFileBytes(dir + "/5x42.txt")), 5).draws;
    const DrawTable six = parseDrawFile(orThrow(readFileBytes(dir + "/6x49.txt")), 6).draws;
    const PairStatistics pairs = pairStatistics(five, wholeHistory(five), 42);
    const NumberStatistics numbers = numberStatistics(six, wholeHistory(six), 49);
    ASSERT_EQ(pairs.rows.size(), 861u);
    EXPECT_EQ(pairs.outsideBand, 14);
    EXPECT_EQ(numbers.outsideBand, 6);
    SimulationRequest request;
    request.runs = 4000;
    const auto p = test::finished(simulateOutside(BandKind::Pairs, five.size(), 5, 42, request));
    const auto n = test::finished(simulateOutside(BandKind::Numbers, six.size(), 6, 49, request));
    ASSERT_TRUE(p && n);
    const SimulatedChance pc = chanceOfAtLeast(*p, pairs.outsideBand);
    const SimulatedChance nc = chanceOfAtLeast(*n, numbers.outsideBand);
    EXPECT_NEAR(pc.p, 0.04, 0.015);
    EXPECT_NEAR(nc.p, 0.03, 0.015);
    EXPECT_NEAR(pc.standardError, std::sqrt(pc.p * (1 - pc.p) / 4000), 1e-12);
}

TEST(BandChance, SaysItIsSimulatedWithItsSeedAndError) {
    OutsideSimulation s;
    s.kind = BandKind::Pairs;
    s.draws = 2889;
    s.runs = 10000;
    s.outside.assign(862, 0);
    s.outside[5] = 9590;
    s.outside[14] = 300;
    s.outside[20] = 110;
    EXPECT_EQ(outsideChanceSentence(s, 14),
              "chance of 14 or more of 861 pairs outside for a fair draw: p = 0.041 (simulated: "
              "10,000 fair histories of 2,889 draws, seed 20240607; standard error 0.0020)");
    EXPECT_EQ(outsideChanceSentence(s, 21),
              "chance of 21 or more of 861 pairs outside for a fair draw: p < 0.00030 "
              "(simulated: 10,000 fair histories of 2,889 draws, seed 20240607; none reached 21, a "
              "95% bound)");
    EXPECT_EQ(outsideChanceSentence(s, 0).substr(0, 73),
              "chance of 0 or more of 861 pairs outside for a fair draw: p = 1.0 (simula");
    s.kind = BandKind::Numbers;
    s.draws = 1;
    s.runs = 1;
    s.outside.assign(50, 0);
    s.outside[0] = 1;
    EXPECT_EQ(outsideChanceSentence(s, 0),
              "chance of 0 or more of 49 numbers outside for a fair draw: p = 1.0 (simulated: 1 "
              "fair history of 1 draw, seed 20240607; standard error 0)");
    s.draws = 0;
    EXPECT_EQ(outsideChanceSentence(s, 0), "");
}

TEST(BandChance, ACancelledSimulationGivesNothing) {
    SimulationRequest request;
    request.runs = 1000000;
    int calls = 0;
    request.progress = [&](double done) {
        EXPECT_GE(done, 0);
        EXPECT_LE(done, 1);
        return ++calls < 2;
    };
    EXPECT_EQ(simulateOutside(BandKind::Pairs, 100000, 7, 80, request).ending(), Ending::Cancelled);
    EXPECT_GE(calls, 2);
    // No draws: nothing can lie outside, and nothing is simulated.
    const auto none = test::finished(simulateOutside(BandKind::Numbers, 0, 6, 49));
    ASSERT_TRUE(none);
    EXPECT_EQ(none->outside[0], static_cast<uint32_t>(kDefaultSimulationRuns));
    EXPECT_EQ(chanceOfAtLeast(*none, 1).p, 0);
}
