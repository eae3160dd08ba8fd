// SPDX-License-Identifier: GPL-3.0-or-later
// What chance predicts: hit-count probabilities, the goodness-of-fit test with its pooling, the
// uniformity test on simulated fair histories, and the bands of a fair draw.
#include "math/chance.h"
#include "statistics/statistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <random>

using namespace quorlin;

namespace {

// C(49, 6).
constexpr double kSixOf49 = 13983816;

TEST(HitChances, SixOf49AreTheExactFractions) {
    const std::vector<double> p = hitChances(6, 6, 49);
    ASSERT_EQ(p.size(), 7u);
    // C(6, k) · C(43, 6 − k) for k = 0..6.
    const double ways[] = {6096454, 5775588, 1851150, 246820, 13545, 258, 1};
    for (size_t k = 0; k < 7; ++k)
        EXPECT_NEAR(p[k], ways[k] / kSixOf49, 1e-15 * ways[k] / kSixOf49) << "k = " << k;
}

TEST(HitChances, FollowTheTicketsNumbersInThePool) {
    struct Case {
        const char* name;
        int ticketNumbers, balls, pool;
        std::vector<double> chances;
    };
    const Case cases[] = {
        {"no number in the pool never hits", 0, 6, 49, {1, 0, 0, 0, 0, 0, 0}},
        {"every number of the pool always hits all", 10, 3, 10, {0, 0, 0, 1}},
        // C(3, k) · C(7, 3 − k) / C(10, 3), and a ticket of 9 numbers misses at most one ball.
        {"three of ten", 3, 3, 10, {35 / 120.0, 63 / 120.0, 21 / 120.0, 1 / 120.0}},
        {"nine of ten", 9, 3, 10, {0, 0, 36 / 120.0, 84 / 120.0}},
    };
    for (const Case& c : cases) {
        const std::vector<double> p = hitChances(c.ticketNumbers, c.balls, c.pool);
        ASSERT_EQ(p.size(), c.chances.size()) << c.name;
        for (size_t k = 0; k < p.size(); ++k)
            EXPECT_NEAR(p[k], c.chances[k], 1e-15) << c.name << ", k = " << k;
    }
}

TEST(GoodnessOfFit, PoolsSmallClassesFromTheEnds) {
    struct Case {
        const char* name;
        std::vector<uint32_t> observed;
        std::vector<double> expected;
        std::optional<double> p;
    };
    // Chi-square tails in closed form: on 1 degree of freedom erfc(sqrt(x/2)), on 2 exp(-x/2).
    const Case cases[] = {
        {"nothing to pool, 2 degrees", {10, 20, 30}, {20, 20, 20}, std::exp(-10.0 / 2)},
        // Pooled to {0+6+30, 8+6} against {44, 6}: X² = 64/44 + 64/6.
        {"both ends pooled inwards",
         {0, 6, 30, 8, 6},
         {1, 3, 40, 4, 2},
         std::erfc(std::sqrt((64 / 44.0 + 64 / 6.0) / 2))},
        {"a perfect fit", {5, 90, 5}, {5, 90, 5}, 1.0},
        {"one class left", {1, 2, 1}, {1, 2, 1}, std::nullopt},
        {"no draws", {0, 0, 0, 0}, {0, 0, 0, 0}, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<double> p = goodnessOfFitP(c.observed, c.expected);
        ASSERT_EQ(p.has_value(), c.p.has_value()) << c.name;
        if (p) {
            EXPECT_NEAR(*p, *c.p, 1e-12 * *c.p) << c.name;
        }
    }
}

// k distinct numbers of 1..n, every set equally likely: a partial Fisher–Yates shuffle. The
// indexes come from the generator by rejection rather than from a library distribution, so
// every standard library gives the same histories.
uint64_t below(std::mt19937_64& rng, uint64_t bound) {
    const uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
    uint64_t x = 0;
    do
        x = rng();
    while (x >= limit);
    return x % bound;
}

DrawTable fairHistory(std::mt19937_64& rng, int draws, int balls, int pool) {
    DrawTable table(balls);
    std::vector<uint8_t> numbers(static_cast<size_t>(pool));
    for (int d = 0; d < draws; ++d) {
        std::iota(numbers.begin(), numbers.end(), uint8_t{1});
        for (int k = 0; k < balls; ++k)
            std::swap(
                numbers[static_cast<size_t>(k)],
                numbers[static_cast<size_t>(k) + below(rng, static_cast<uint64_t>(pool - k))]);
        std::sort(numbers.begin(), numbers.begin() + balls);
        table.append(numbers.data());
    }
    return table;
}

// On fair 7-of-35 histories the test must call 5% of them unfair at the 5% level. Without the
// correction for drawing without replacement it would call almost none.
TEST(Uniformity, FairHistoriesFailAtTheLevelAskedOnlyWhenScaled) {
    constexpr int kHistories = 4000;
    constexpr int kDraws = 200;
    constexpr int kBalls = 7;
    constexpr int kPool = 35;
    std::mt19937_64 rng(20240611);
    int scaledBelow = 0;
    int plainBelow = 0;
    int dependentBelow = 0; // successive draws called dependent at the 5% level
    int tooEven = 0;
    for (int h = 0; h < kHistories; ++h) {
        const DrawTable history = fairHistory(rng, kDraws, kBalls, kPool);
        const NumberStatistics stats = numberStatistics(history, wholeHistory(history), kPool);
        ASSERT_TRUE(stats.uniformity.p.has_value());
        scaledBelow += *stats.uniformity.p < 0.05 ? 1 : 0;
        ASSERT_TRUE(stats.independence.p.has_value());
        dependentBelow += *stats.independence.p < 0.05 ? 1 : 0;
        tooEven += *stats.uniformity.evenP < 0.001 ? 1 : 0;
        std::vector<uint32_t> counts;
        for (const NumberRow& row : stats.rows)
            counts.push_back(row.drawn);
        const Uniformity plain = uniformityTest(counts, kDraws, kBalls, kPool, false);
        plainBelow += *plain.p < 0.05 ? 1 : 0;
    }
    const double scaledShare = static_cast<double>(scaledBelow) / kHistories;
    const double plainShare = static_cast<double>(plainBelow) / kHistories;
    RecordProperty("scaled_share", std::to_string(scaledShare));
    RecordProperty("plain_share", std::to_string(plainShare));
    EXPECT_NEAR(scaledShare, 0.05, 0.015);
    EXPECT_LT(plainShare, 0.01);
    const double dependentShare = static_cast<double>(dependentBelow) / kHistories;
    RecordProperty("dependent_share", std::to_string(dependentShare));
    EXPECT_NEAR(dependentShare, 0.05, 0.015);
    // One in a thousand by construction; a handful at most.
    EXPECT_LE(tooEven, 12);
}

// What the equal-frequency test cannot see: each draw the next six numbers, 1..6, 7..12, ...
// The counts are as even as they can be, and no draw shares a number with the one before.
TEST(Independence, CatchesADrawThatRotatesThroughTheNumbers) {
    DrawTable rotation(6);
    for (int d = 0; d < 490; ++d) {
        uint8_t row[6];
        for (int k = 0; k < 6; ++k)
            row[k] = static_cast<uint8_t>(1 + (6 * d + k) % 49);
        std::sort(row, row + 6);
        rotation.append(row);
    }
    const NumberStatistics s = numberStatistics(rotation, wholeHistory(rotation), 49);
    ASSERT_TRUE(s.independence.p.has_value());
    EXPECT_LT(*s.independence.p, 1e-6);
    EXPECT_EQ(s.independence.shared[0], 489u);
    ASSERT_TRUE(s.uniformity.evenP.has_value());
    EXPECT_LT(*s.uniformity.evenP, 0.001);
    EXPECT_GT(*s.uniformity.p, 0.05) << "equal frequency alone is fooled";
}

// A draw that holds number 1 in every other draw is caught by equal frequency and by the
// number's own corrected p; successive draws share 1 more often, too.
TEST(Uniformity, CatchesABiasedDraw) {
    std::mt19937_64 rng(7);
    DrawTable fair = fairHistory(rng, 500, 6, 49);
    DrawTable biased(6);
    for (int d = 0; d < fair.size(); ++d) {
        std::vector<uint8_t> row(fair.row(d), fair.row(d) + 6);
        if (d % 2 == 0 && std::find(row.begin(), row.end(), 1) == row.end())
            row[0] = 1;
        std::sort(row.begin(), row.end());
        biased.append(row.data());
    }
    const NumberStatistics s = numberStatistics(biased, wholeHistory(biased), 49);
    EXPECT_LT(*s.uniformity.p, 0.001);
    EXPECT_LT(*s.rows[0].adjustedP, 0.001);
}

TEST(Independence, NeedsDrawsEnoughForTwoPooledClasses) {
    struct Case {
        int draws, balls, pool;
        bool tested;
    };
    for (const Case c : {Case{1, 6, 49, false}, Case{2, 3, 10, false}, Case{500, 6, 49, true}}) {
        std::mt19937_64 rng(11);
        const DrawTable h = fairHistory(rng, c.draws, c.balls, c.pool);
        const Independence in = numberStatistics(h, wholeHistory(h), c.pool).independence;
        EXPECT_EQ(in.p.has_value(), c.tested) << c.draws;
        if (!c.tested) {
            ASSERT_GT(in.drawsNeeded, c.draws);
            // With the draws it names, the test is made; with one fewer, not.
            std::vector<double> e = hitChances(c.balls, c.balls, c.pool);
            auto classes = [&](int draws) {
                std::vector<double> x = e;
                for (double& v : x)
                    v *= draws - 1;
                return pooledClasses(x);
            };
            EXPECT_GE(classes(in.drawsNeeded), 2);
            EXPECT_LT(classes(in.drawsNeeded - 1), 2);
        }
    }
}

TEST(Uniformity, IsTheScaledChiSquareOnPMinusOneDegrees) {
    // 10 draws of 3 out of 10: E = 3 per number; X² = (9 + 9 + 1 + 1) / 3, scaled by 9/7.
    const std::vector<uint32_t> counts = {6, 0, 4, 2, 3, 3, 3, 3, 3, 3};
    const Uniformity scaled = uniformityTest(counts, 10, 3, 10);
    EXPECT_NEAR(scaled.statistic, 20.0 / 3 * 9 / 7, 1e-12);
    EXPECT_EQ(scaled.degreesOfFreedom, 9);
    EXPECT_NEAR(uniformityTest(counts, 10, 3, 10, false).statistic, 20.0 / 3, 1e-12);
    EXPECT_FALSE(uniformityTest(std::vector<uint32_t>(10, 0), 0, 3, 10).p.has_value());
    EXPECT_EQ(uniformityTest(std::vector<uint32_t>(10, 0), 0, 3, 10).drawsNeeded, 0);
}

TEST(Uniformity, NeedsAnExpectedFivePerNumber) {
    struct Case {
        int draws, balls, pool;
        int needed; // 0: tested
    };
    // One draw of 6 out of 49 always gives the same X², whatever it holds.
    for (const Case c : {Case{1, 6, 49, 41}, Case{40, 6, 49, 41}, Case{41, 6, 49, 0},
                         Case{10, 3, 10, 17}, Case{17, 3, 10, 0}, Case{24, 7, 35, 25}}) {
        SCOPED_TRACE(testing::Message() << c.draws << " draws of " << c.balls << "/" << c.pool);
        std::vector<uint32_t> counts(static_cast<size_t>(c.pool), 0);
        for (int i = 0; i < c.draws * c.balls; ++i)
            ++counts[static_cast<size_t>(i % c.pool)];
        const Uniformity u = uniformityTest(counts, c.draws, c.balls, c.pool);
        EXPECT_EQ(u.drawsNeeded, c.needed);
        EXPECT_EQ(u.p.has_value(), c.needed == 0);
    }
}

TEST(Holm, StepsDownAndKeepsTheOrder) {
    struct Case {
        const char* name;
        std::vector<std::optional<double>> p, adjusted;
    };
    const Case cases[] = {
        // Sorted 0.01, 0.02, 0.04: 3 · 0.01, 2 · 0.02, then 0.04 lifted to the running 0.04.
        {"three", {0.04, 0.01, 0.02}, {0.04, 0.03, 0.04}},
        {"capped at 1", {0.6, 0.5}, {1, 1}},
        {"a p missing counts in no m", {0.01, std::nullopt, 0.3}, {0.02, std::nullopt, 0.3}},
        {"ties", {0.01, 0.01}, {0.02, 0.02}},
        {"none", {}, {}},
    };
    for (const Case& c : cases) {
        const auto adjusted = holmAdjusted(c.p);
        ASSERT_EQ(adjusted.size(), c.adjusted.size()) << c.name;
        for (size_t i = 0; i < adjusted.size(); ++i) {
            ASSERT_EQ(adjusted[i].has_value(), c.adjusted[i].has_value()) << c.name << " " << i;
            if (adjusted[i]) {
                EXPECT_NEAR(*adjusted[i], *c.adjusted[i], 1e-15) << c.name << " " << i;
            }
        }
    }
}

// The chance of exactly k in Binomial(n, p), summed plainly.
double binomialBelow(int n, double p, int k) {
    double sum = 0;
    for (int i = 0; i < k; ++i)
        sum += std::exp(std::lgamma(n + 1.0) - std::lgamma(i + 1.0) - std::lgamma(n - i + 1.0) +
                        i * std::log(p) + (n - i) * std::log1p(-p));
    return sum;
}

TEST(BinomialBand, IsTheNarrowestIntervalLeavingAtMostTheTailOutEachSide) {
    struct Case {
        int n;
        double p;
        double level;
    };
    for (const Case c : {Case{6334, 6 / 49.0, 0.95}, Case{200, 0.2, 0.95}, Case{1000, 0.0333, 0.99},
                         Case{1000000, 7 * 6 / (35.0 * 34), 0.99}}) {
        const CountBand band = binomialBand(c.n, c.p, c.level);
        const double tail = (1 - c.level) / 2;
        SCOPED_TRACE(testing::Message() << c.n << " " << c.p << " " << c.level);
        EXPECT_LE(binomialBelow(c.n, c.p, band.low), tail);
        EXPECT_GT(binomialBelow(c.n, c.p, band.low + 1), tail);
        EXPECT_LE(1 - binomialBelow(c.n, c.p, band.high + 1), tail);
        EXPECT_GT(1 - binomialBelow(c.n, c.p, band.high), tail);
        // What falls outside, summed plainly; whole counts leave less than the nominal share.
        const double outside =
            binomialBelow(c.n, c.p, band.low) + 1 - binomialBelow(c.n, c.p, band.high + 1);
        // The plain sum over a million trials keeps about seven digits.
        EXPECT_NEAR(outsideChance(c.n, c.p, band), outside, 1e-7);
        EXPECT_LT(outsideChance(c.n, c.p, band), 1 - c.level);
    }
    EXPECT_EQ(outsideChance(0, 0.1, {}), 0);
    // One draw of 6 out of 49: 0 and 1 are both inside, so nothing is ever outside.
    EXPECT_EQ(outsideChance(1, 6 / 49.0, binomialBand(1, 6 / 49.0, 0.95)), 0);
}

} // namespace
