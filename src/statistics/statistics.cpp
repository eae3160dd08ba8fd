// SPDX-License-Identifier: GPL-3.0-or-later
#include "statistics.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace quorlin {

namespace {

// Each row's count tested against Binomial(n, p), corrected for testing all the rows. The
// counts crowd round n·p, so each distinct count's p is worked out once.
template <typename Row, typename Count>
void adjustRows(std::vector<Row>& rows, int draws, double p, Count count) {
    if (draws <= 0)
        return;
    std::map<uint32_t, double> byCount;
    std::vector<std::optional<double>> raw;
    raw.reserve(rows.size());
    for (const Row& r : rows) {
        const uint32_t c = count(r);
        auto it = byCount.find(c);
        if (it == byCount.end())
            it = byCount.emplace(c, binomialTwoSidedP(draws, p, c)).first;
        raw.push_back(it->second);
    }
    const std::vector<std::optional<double>> adjusted = holmAdjusted(raw);
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i].adjustedP = adjusted[i];
}

std::optional<double> deviationOf(double observed, double expected, int draws, double p) {
    // Binomial(n, p): sd = sqrt(n·p·(1 − p)).
    const double sd = std::sqrt(draws * p * (1 - p));
    if (draws <= 0 || !(sd > 0))
        return std::nullopt;
    return (observed - expected) / sd;
}

// The test of `shared` over the draws' successive pairs; with too few, the draws it needs: the
// fewest whose pairs leave two classes once pooled. More pairs pool less, so a halving search
// finds it.
void testIndependence(Independence& in, int draws, int balls, int poolSize) {
    if (draws <= 0 || balls <= 0 || poolSize <= balls)
        return;
    const std::vector<double> chances = hitChances(balls, balls, poolSize);
    auto expectedOver = [&](double pairs) {
        std::vector<double> e = chances;
        for (double& x : e)
            x *= pairs;
        return e;
    };
    in.expected = expectedOver(draws - 1);
    in.p = goodnessOfFitP(in.shared, in.expected);
    if (in.p)
        return;
    constexpr int kMostPairs = 1 << 30;
    if (pooledClasses(expectedOver(kMostPairs)) < 2)
        return;
    int low = std::max(draws - 1, 0); // too few
    int high = kMostPairs;            // enough
    while (high - low > 1) {
        const int mid = low + (high - low) / 2;
        (pooledClasses(expectedOver(mid)) >= 2 ? high : low) = mid;
    }
    in.drawsNeeded = high + 1;
}

} // namespace

double numberChance(int balls, int poolSize) {
    return poolSize > 0 ? static_cast<double>(balls) / poolSize : 0;
}

double pairChance(int balls, int poolSize) {
    return poolSize > 1 ? static_cast<double>(balls) * (balls - 1) /
                              (static_cast<double>(poolSize) * (poolSize - 1))
                        : 0;
}

CountBand numberBand(int draws, int balls, int poolSize) {
    return binomialBand(draws, numberChance(balls, poolSize), 0.95);
}

CountBand pairBand(int draws, int balls, int poolSize) {
    return binomialBand(draws, pairChance(balls, poolSize), 0.99);
}

NumberStatistics numberStatistics(const DrawTable& draws, DrawRange range, int poolSize) {
    NumberStatistics stats;
    stats.range = clampedRange(range, draws.size());
    stats.balls = draws.width();
    stats.poolSize = poolSize;
    const DrawRows rows = rowsOf(stats.range, draws.size());
    const int n = rows.size();
    const int width = draws.width();
    const size_t slots = static_cast<size_t>(std::max(poolSize, 0)) + 1;

    // Every byte value is tracked, so a repeat is seen whether or not the number is in the pool.
    struct Track {
        int last = -1; // position of its newest draw so far; 0 = the newest draw of the range
        int since = -1;
        int longest = 0;
        uint32_t drawn = 0;
    };
    std::vector<Track> track(256);
    stats.independence.shared.assign(static_cast<size_t>(std::max(width, 0)) + 1, 0);
    for (int i = 0; i < n; ++i) {
        const uint8_t* numbers = draws.row(rows.first + i);
        bool repeat = false;
        int foreign = 0;
        int shared = 0; // numbers of the pool this draw shares with the newer one before it
        for (int k = 0; k < width; ++k) {
            const unsigned x = numbers[k];
            Track& t = track[x];
            repeat = repeat || t.last == i;
            if (x == 0 || x > static_cast<unsigned>(poolSize)) {
                ++foreign;
                t.last = i;
                continue;
            }
            if (t.last == i)
                continue;
            shared += t.last == i - 1 && i > 0 ? 1 : 0;
            // The draws between two of its draws, or before its newest, make a gap.
            t.longest = std::max(t.longest, i - t.last - 1);
            if (t.last < 0)
                t.since = i;
            t.last = i;
            ++t.drawn;
        }
        if (i > 0)
            ++stats.independence.shared[static_cast<size_t>(std::min(shared, width))];
        stats.foreignNumbers += foreign;
        stats.foreignDraws += foreign > 0 ? 1 : 0;
        stats.repeatDraws += repeat ? 1 : 0;
    }

    const double p = numberChance(width, poolSize);
    stats.expected = n * p;
    stats.band = numberBand(n, width, poolSize);
    stats.expectedOutside = std::max(poolSize, 0) * outsideChance(n, p, stats.band);
    stats.rows.resize(slots - 1);
    std::vector<uint32_t> counts;
    for (int x = 1; x <= poolSize; ++x) {
        const Track& t = track[static_cast<size_t>(x)];
        NumberRow& row = stats.rows[static_cast<size_t>(x - 1)];
        row.number = x;
        row.drawn = t.drawn;
        row.deviation = deviationOf(row.drawn, stats.expected, n, p);
        if (t.since >= 0) {
            row.since = t.since;
            row.lastDrawn = draws.size() - (rows.first + t.since);
        }
        // The draws older than its oldest make a gap too; one that never came has one gap, n.
        row.longestGap = std::max(t.longest, n - 1 - t.last);
        row.outsideBand = n > 0 && !stats.band.contains(row.drawn);
        stats.outsideBand += row.outsideBand ? 1 : 0;
        counts.push_back(row.drawn);
    }
    stats.uniformity = uniformityTest(counts, n, width, poolSize);
    testIndependence(stats.independence, n, width, poolSize);
    adjustRows(stats.rows, n, p, [](const NumberRow& r) { return r.drawn; });
    return stats;
}

PairStatistics pairStatistics(const DrawTable& draws, DrawRange range, int poolSize) {
    PairStatistics stats;
    stats.range = clampedRange(range, draws.size());
    stats.balls = draws.width();
    stats.poolSize = poolSize;
    const DrawRows rows = rowsOf(stats.range, draws.size());
    const int n = rows.size();
    const int width = draws.width();
    const size_t side = static_cast<size_t>(std::max(poolSize, 0)) + 1;

    // One increment per pair of a draw, B(B − 1)/2 of them, into a P × P table that stays in
    // the first-level cache. A pair goes in the cell a, b or b, a, as the draw orders it; the
    // two are added up at the end.
    std::vector<uint32_t> together(side * side, 0);
    std::vector<int> seen(256, -1); // the row a number was last met in
    unsigned numbers[256];
    for (int d = rows.first; d < rows.last; ++d) {
        const uint8_t* row = draws.row(d);
        int count = 0;
        for (int k = 0; k < width; ++k) {
            const unsigned x = row[k];
            if (x == 0 || x > static_cast<unsigned>(poolSize) || seen[x] == d)
                continue;
            seen[x] = d;
            numbers[count++] = x;
        }
        for (int a = 0; a < count; ++a) {
            uint32_t* line = together.data() + numbers[a] * side;
            for (int b = a + 1; b < count; ++b)
                ++line[numbers[b]];
        }
    }

    const double p = pairChance(width, poolSize);
    stats.expected = n * p;
    stats.band = pairBand(n, width, poolSize);
    const int pairs = poolSize > 1 ? poolSize * (poolSize - 1) / 2 : 0;
    stats.expectedOutside = pairs * outsideChance(n, p, stats.band);
    for (int a = 1; a <= poolSize; ++a)
        for (int b = a + 1; b <= poolSize; ++b) {
            PairRow row;
            row.first = static_cast<uint8_t>(a);
            row.second = static_cast<uint8_t>(b);
            row.together = together[static_cast<size_t>(a) * side + static_cast<size_t>(b)] +
                           together[static_cast<size_t>(b) * side + static_cast<size_t>(a)];
            row.deviation = deviationOf(row.together, stats.expected, n, p);
            row.outsideBand = n > 0 && !stats.band.contains(row.together);
            stats.outsideBand += row.outsideBand ? 1 : 0;
            stats.rows.push_back(row);
        }
    adjustRows(stats.rows, n, p, [](const PairRow& r) { return r.together; });
    // Rows are made in pair order, so a stable sort leaves ties in it.
    std::stable_sort(stats.rows.begin(), stats.rows.end(),
                     [](const PairRow& x, const PairRow& y) { return x.together > y.together; });
    return stats;
}

} // namespace quorlin
