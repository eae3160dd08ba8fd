// SPDX-License-Identifier: GPL-3.0-or-later
#include "chance.h"

#include <boost/math/distributions/binomial.hpp>
#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/hypergeometric.hpp>

#include <algorithm>
#include <cmath>

namespace quorlin {

namespace {

using namespace boost::math::policies;
// The quantile of a discrete distribution as statistics defines it: the smallest count whose
// cumulative probability reaches the level.
using BandPolicy = policy<discrete_quantile<integer_round_up>>;

// The expected count a class needs before the chi-square test is used. For the uniformity test
// with 6 of 49 it asks for ceil(5 · 49 / 6) = 41 draws.
constexpr double kSmallestExpected = 5;

// One class of the goodness-of-fit test; pooling adds both counts of a neighbour into it.
struct Class {
    double observed;
    double expected;
};

// Merges the end classes into their neighbours while they expect too little. The hit-count
// distribution has one peak, so once both ends are large enough every class is; the second
// loop pools any small class left in the middle with its smaller neighbour all the same.
void poolSmallClasses(std::vector<Class>& classes) {
    // Adds class `from` into `into`, then erases `from`, so later classes shift down by one.
    auto merge = [&](size_t into, size_t from) {
        classes[into].observed += classes[from].observed;
        classes[into].expected += classes[from].expected;
        classes.erase(classes.begin() + static_cast<std::ptrdiff_t>(from));
    };
    // Trims the ends first; it stops once both ends reach the threshold or one class is left.
    while (classes.size() >= 2) {
        if (classes.front().expected < kSmallestExpected)
            merge(1, 0);
        else if (classes.back().expected < kSmallestExpected)
            merge(classes.size() - 2, classes.size() - 1);
        else
            break;
    }
    // Takes the first class still below the threshold each time, until none is left or only one
    // class remains.
    for (;;) {
        auto small = std::find_if(classes.begin(), classes.end(),
                                  [](const Class& c) { return c.expected < kSmallestExpected; });
        if (classes.size() < 2 || small == classes.end())
            return;
        const size_t i = static_cast<size_t>(small - classes.begin());
        // Pools leftwards when the class is last or its left neighbour expects less; a tie goes
        // right. Expected {6, 3, 6} becomes {6, 9}.
        const bool left =
            i + 1 == classes.size() || (i > 0 && classes[i - 1].expected < classes[i + 1].expected);
        if (left)
            merge(i - 1, i);
        else
            merge(i, i + 1);
    }
}

// The upper tail P(X² ≥ statistic); a negative statistic is clamped to 0 and gives 1.
double chiSquareTail(double statistic, int degreesOfFreedom) {
    const boost::math::chi_squared_distribution<double> dist(degreesOfFreedom);
    return boost::math::cdf(boost::math::complement(dist, std::max(statistic, 0.0)));
}

} // namespace

std::vector<double> hitChances(int ticketNumbers, int balls, int poolSize) {
    // There are balls + 1 entries, all 0. An impossible ticket or game returns them unchanged, and
    // a negative `balls` gives a single entry.
    std::vector<double> chances(static_cast<size_t>(std::max(balls, 0)) + 1, 0.0);
    if (balls < 0 || poolSize < balls || ticketNumbers < 0 || ticketNumbers > poolSize)
        return chances;
    const boost::math::hypergeometric_distribution<double> dist(
        static_cast<unsigned>(ticketNumbers), static_cast<unsigned>(balls),
        static_cast<unsigned>(poolSize));
    // Outside its support Boost reports a domain error rather than 0.
    const auto [low, high] = boost::math::support(dist);
    // Only k inside the support gets a pdf; the rest stay 0. A ticket of 6 in a 6-of-7 game has
    // support 5..6.
    for (unsigned k = low; k <= high; ++k)
        chances[k] = boost::math::pdf(dist, k);
    return chances;
}

std::optional<double> goodnessOfFitP(std::span<const uint32_t> observed,
                                     std::span<const double> expected) {
    std::vector<Class> classes;
    // Pairs counts only up to the shorter span.
    for (size_t k = 0; k < observed.size() && k < expected.size(); ++k)
        classes.push_back({static_cast<double>(observed[k]), expected[k]});
    poolSmallClasses(classes);
    // After pooling, two or more classes all expect at least 5, so the division below never meets
    // 0.
    if (classes.size() < 2)
        return std::nullopt;
    double statistic = 0;
    for (const Class& c : classes)
        statistic += (c.observed - c.expected) * (c.observed - c.expected) / c.expected;
    return chiSquareTail(statistic, static_cast<int>(classes.size()) - 1);
}

int pooledClasses(std::span<const double> expected) {
    std::vector<Class> classes;
    // Observed counts are 0 because pooling looks only at the expected ones.
    for (double e : expected)
        classes.push_back({0, e});
    poolSmallClasses(classes);
    return static_cast<int>(classes.size());
}

Uniformity uniformityTest(std::span<const uint32_t> counts, int draws, int balls, int poolSize,
                          bool scaled) {
    Uniformity result;
    // Set before the early returns, so a result without a p still reports P − 1.
    result.degreesOfFreedom = poolSize - 1;
    if (draws <= 0 || balls <= 0 || poolSize <= balls || result.degreesOfFreedom < 1)
        return result;
    const double expected = static_cast<double>(draws) * balls / poolSize;
    double statistic = 0;
    for (uint32_t c : counts)
        statistic += (c - expected) * (c - expected) / expected;
    if (scaled)
        statistic *= static_cast<double>(poolSize - 1) / (poolSize - balls);
    result.statistic = statistic;
    // With too few draws, the statistic is kept but no p is given.
    if (expected < kSmallestExpected) {
        result.drawsNeeded = static_cast<int>(std::ceil(kSmallestExpected * poolSize / balls));
        return result;
    }
    result.p = chiSquareTail(statistic, result.degreesOfFreedom);
    // The lower tail of the same distribution, so p + evenP = 1.
    result.evenP =
        boost::math::cdf(boost::math::chi_squared_distribution<double>(result.degreesOfFreedom),
                         std::max(statistic, 0.0));
    return result;
}

double binomialTwoSidedP(int trials, double p, uint32_t count) {
    // Returns 1 with no trials or a p outside (0, 1), where no tail is defined.
    if (trials <= 0 || !(p > 0) || !(p < 1))
        return 1;
    const boost::math::binomial_distribution<double> dist(trials, p);
    const double x = std::min<double>(count, trials);
    const double below = boost::math::cdf(dist, x);
    // P(X ≥ x), as the complement at x − 1; at x = 0 every outcome counts.
    const double above = x > 0 ? boost::math::cdf(boost::math::complement(dist, x - 1)) : 1;
    return std::min(1.0, 2 * std::min(below, above));
}

std::vector<std::optional<double>> holmAdjusted(std::span<const std::optional<double>> p) {
    std::vector<size_t> order;
    for (size_t i = 0; i < p.size(); ++i)
        if (p[i])
            order.push_back(i);
    // Only entries holding a p are sorted; a stable sort keeps tied ones in input order.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return *p[a] < *p[b]; });
    std::vector<std::optional<double>> adjusted(p.size());
    const size_t m = order.size();
    double running = 0;
    for (size_t j = 0; j < m; ++j) {
        // The running maximum keeps the adjusted values rising in sorted order. For {0.01, none,
        // 0.04, 0.03}, m = 3 and the result is {0.03, none, 0.06, 0.06}.
        running = std::max(running, std::min(1.0, static_cast<double>(m - j) * *p[order[j]]));
        adjusted[order[j]] = running;
    }
    return adjusted;
}

CountBand binomialBand(int trials, double p, double level) {
    if (trials <= 0)
        return {};
    // BandPolicy rounds each quantile to a whole count, as described above.
    const boost::math::binomial_distribution<double, BandPolicy> dist(trials, p);
    const double tail = (1 - level) / 2;
    return {static_cast<int>(boost::math::quantile(dist, tail)),
            static_cast<int>(boost::math::quantile(boost::math::complement(dist, tail)))};
}

double outsideChance(int trials, double p, CountBand band) {
    if (trials <= 0 || !(p > 0) || !(p < 1))
        return 0;
    const boost::math::binomial_distribution<double> dist(trials, p);
    // P(X < low) is cdf at low − 1; a band reaching 0 or `trials` leaves nothing out on that side.
    const double below = band.low > 0 ? boost::math::cdf(dist, band.low - 1) : 0;
    const double above =
        band.high < trials ? boost::math::cdf(boost::math::complement(dist, band.high)) : 0;
    return below + above;
}

} // namespace quorlin
