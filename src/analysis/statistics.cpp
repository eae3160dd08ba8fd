#include "statistics.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace quorlin {

namespace {

// Draw-table rows [first, last) of a clamped range; row 0 is the newest draw.
struct Rows {
    int first = 0;
    int last = 0;
    int size() const { return last - first; }
};

Rows rowsOf(DrawRange clamped, int drawCount) {
    if (drawsIn(clamped) == 0)
        return {};
    return {drawCount - clamped.to, drawCount - clamped.from + 1};
}

std::optional<double> deviationOf(double observed, double expected, int draws, double p) {
    // Binomial(n, p): sd = sqrt(n·p·(1 − p)).
    const double sd = std::sqrt(draws * p * (1 - p));
    if (draws <= 0 || !(sd > 0))
        return std::nullopt;
    return (observed - expected) / sd;
}

// The ticket tallies read every count of the range once: 1,000,000 draws × 100 tickets is 10^8
// bytes. Sixteen tickets at a time, byte counters per hit count go up by a vector compare and
// subtract, and are added into the 32-bit tallies before they can wrap, every 255 draws. A
// lane's highest count per block gives each ticket's best and the block of its newest draw
// with it, which is then searched alone.

using Lanes = uint8_t __attribute__((vector_size(16)));
constexpr int kLanes = 16;
constexpr int kBlock = 255;

struct TallyResult {
    std::vector<uint32_t> tallies; // ticket t, count k at t * (width + 1) + k
    std::vector<int> best;         // -1 with no draw
    std::vector<int> bestRow;      // -1 with no draw
};

class Tallier {
public:
    Tallier(const HitCounts& hits, Rows rows, int width)
        : hits_(hits), rows_(rows), width_(width),
          total_(static_cast<size_t>(hits.draws) * static_cast<size_t>(hits.tickets)) {
        const size_t tickets = static_cast<size_t>(hits.tickets);
        out_.tallies.assign(tickets * static_cast<size_t>(width + 1), 0);
        out_.best.assign(tickets, -1);
        out_.bestRow.assign(tickets, -1);
        bestBlock_.assign(tickets, -1);
    }

    TallyResult run() {
        if (rows_.size() > 0 && hits_.tickets > 0) {
            switch (width_) {
            case 1:
                blocks<1>();
                break;
            case 2:
                blocks<2>();
                break;
            case 3:
                blocks<3>();
                break;
            case 4:
                blocks<4>();
                break;
            case 5:
                blocks<5>();
                break;
            case 6:
                blocks<6>();
                break;
            case 7:
                blocks<7>();
                break;
            default:
                plain();
            }
            findBestRows();
        }
        return std::move(out_);
    }

private:
    // Row d's sixteen counts from ticket `first` on. Lanes past the row's last ticket hold the
    // next row's counts; they are never read back.
    Lanes load(int d, int first) const {
        Lanes v;
        std::memcpy(&v, hits_.counts + offset(d, first), kLanes);
        return v;
    }
    // The same for the last rows, where sixteen bytes would reach past the counts.
    Lanes loadNearTheEnd(int d, int first) const {
        Lanes v = {};
        std::memcpy(&v, hits_.counts + offset(d, first), total_ - offset(d, first));
        return v;
    }
    size_t offset(int d, int first) const {
        return static_cast<size_t>(d) * static_cast<size_t>(hits_.tickets) +
               static_cast<size_t>(first);
    }
    // Rows whose sixteen bytes from ticket `first` lie inside the counts.
    int wholeLoads(int first) const {
        const size_t need = static_cast<size_t>(first) + kLanes;
        return total_ < need
                   ? 0
                   : static_cast<int>((total_ - need) / static_cast<size_t>(hits_.tickets)) + 1;
    }

    // acc[k] counts the lanes equal to k + 1; written out so every counter stays in a register.
    template <size_t... K>
    [[gnu::always_inline]] static inline void add(Lanes (&acc)[sizeof...(K)], Lanes& high, Lanes v,
                                                  std::index_sequence<K...>) {
        ((acc[K] -= reinterpret_cast<Lanes>(v == static_cast<uint8_t>(K + 1))), ...);
        high = v > high ? v : high;
    }

    template <int W> void blocks() {
        for (int begin = rows_.first; begin < rows_.last; begin += kBlock) {
            const int end = std::min(rows_.last, begin + kBlock);
            const int block = (begin - rows_.first) / kBlock;
            for (int first = 0; first < hits_.tickets; first += kLanes) {
                Lanes acc[W] = {};
                Lanes high = {};
                const int whole = std::clamp(wholeLoads(first), begin, end);
                int d = begin;
                for (; d < whole; ++d)
                    add(acc, high, load(d, first), std::make_index_sequence<W>());
                for (; d < end; ++d)
                    add(acc, high, loadNearTheEnd(d, first), std::make_index_sequence<W>());
                const int lanes = std::min(kLanes, hits_.tickets - first);
                for (int l = 0; l < lanes; ++l) {
                    const size_t t = static_cast<size_t>(first + l);
                    uint32_t* tally = out_.tallies.data() + t * (W + 1);
                    for (int k = 0; k < W; ++k)
                        tally[k + 1] += acc[k][l];
                    note(t, high[l], block);
                }
            }
        }
        finishZeros();
    }

    // Any other width: one count at a time.
    void plain() {
        const size_t stride = static_cast<size_t>(width_ + 1);
        for (int d = rows_.first; d < rows_.last; ++d) {
            const int block = (d - rows_.first) / kBlock;
            const uint8_t* counts =
                hits_.counts + static_cast<size_t>(d) * static_cast<size_t>(hits_.tickets);
            for (size_t t = 0; t < static_cast<size_t>(hits_.tickets); ++t) {
                const int k = std::min<int>(counts[t], width_);
                if (k > 0)
                    ++out_.tallies[t * stride + static_cast<size_t>(k)];
                note(t, k, block);
            }
        }
        finishZeros();
    }

    void note(size_t t, int high, int block) {
        high = std::min(high, width_);
        if (high > out_.best[t]) {
            out_.best[t] = high;
            bestBlock_[t] = block;
        }
    }

    void finishZeros() {
        const size_t stride = static_cast<size_t>(width_ + 1);
        for (size_t t = 0; t < static_cast<size_t>(hits_.tickets); ++t) {
            uint32_t* tally = out_.tallies.data() + t * stride;
            uint32_t withHits = 0;
            for (size_t k = 1; k < stride; ++k)
                withHits += tally[k];
            tally[0] = static_cast<uint32_t>(rows_.size()) - withHits;
        }
    }

    // Blocks run newest first, and a block only wins with a higher count: the newest draw
    // with the best count is in the winning block.
    void findBestRows() {
        for (size_t t = 0; t < static_cast<size_t>(hits_.tickets); ++t) {
            const int begin = rows_.first + bestBlock_[t] * kBlock;
            const int end = std::min(rows_.last, begin + kBlock);
            for (int d = begin; d < end; ++d) {
                const size_t at = static_cast<size_t>(d) * static_cast<size_t>(hits_.tickets) + t;
                if (std::min<int>(hits_.counts[at], width_) == out_.best[t]) {
                    out_.bestRow[t] = d;
                    break;
                }
            }
        }
    }

    const HitCounts& hits_;
    Rows rows_;
    int width_;
    size_t total_;
    TallyResult out_;
    std::vector<int> bestBlock_;
};

} // namespace

DrawRange wholeHistory(const DrawTable& draws) {
    return {1, draws.size()};
}

DrawRange newestDraws(const DrawTable& draws, int count) {
    return {std::max(1, draws.size() - count + 1), draws.size()};
}

DrawRange clampedRange(DrawRange range, int drawCount) {
    range.from = std::max(range.from, 1);
    range.to = std::min(range.to, drawCount);
    if (range.to < range.from)
        return {1, 0};
    return range;
}

HitCounts hitCountsOf(const HitTable& table) {
    return {table.draws() > 0 ? table.rowCounts(0) : nullptr, table.draws(), table.tickets()};
}

TicketChance ticketChance(const NumberSet& ticket, int balls, int poolSize,
                          const std::vector<uint32_t>& tallies) {
    TicketChance chance;
    for (int n = 1; n <= poolSize; ++n)
        chance.inPool += ticket.contains(static_cast<unsigned>(n)) ? 1 : 0;
    uint64_t draws = 0;
    for (uint32_t t : tallies)
        draws += t;
    chance.expected = hitChances(chance.inPool, balls, poolSize);
    for (double& e : chance.expected)
        e *= static_cast<double>(draws);
    chance.p = goodnessOfFitP(tallies, chance.expected);
    return chance;
}

TicketStatistics ticketStatistics(const DrawTable& draws, DrawRange range, int poolSize,
                                  const HitCounts& hits, const std::vector<std::string>& tickets,
                                  const std::vector<NumberSet>& sets) {
    if (hits.draws != draws.size() || hits.tickets != static_cast<int>(tickets.size()) ||
        sets.size() != tickets.size() || (hits.draws > 0 && hits.tickets > 0 && !hits.counts))
        throw std::invalid_argument("hit counts made for other draws or tickets");
    TicketStatistics stats;
    stats.range = clampedRange(range, draws.size());
    stats.balls = draws.width();
    stats.poolSize = poolSize;
    const Rows rows = rowsOf(stats.range, draws.size());
    TallyResult tally = Tallier(hits, rows, stats.balls).run();

    const size_t stride = static_cast<size_t>(stats.balls + 1);
    stats.rows.resize(tickets.size());
    for (size_t t = 0; t < tickets.size(); ++t) {
        TicketRow& row = stats.rows[t];
        row.ticket = tickets[t];
        row.draws.assign(tally.tallies.begin() + static_cast<std::ptrdiff_t>(t * stride),
                         tally.tallies.begin() + static_cast<std::ptrdiff_t>((t + 1) * stride));
        row.best = tally.best[t];
        row.bestDraw = tally.bestRow[t] >= 0 ? draws.size() - tally.bestRow[t] : 0;
        row.chance = ticketChance(sets[t], stats.balls, poolSize, row.draws);
    }
    return stats;
}

NumberStatistics numberStatistics(const DrawTable& draws, DrawRange range, int poolSize) {
    NumberStatistics stats;
    stats.range = clampedRange(range, draws.size());
    stats.balls = draws.width();
    stats.poolSize = poolSize;
    const Rows rows = rowsOf(stats.range, draws.size());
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
    for (int i = 0; i < n; ++i) {
        const uint8_t* numbers = draws.row(rows.first + i);
        bool repeat = false;
        int foreign = 0;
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
            // The draws between two of its draws, or before its newest, make a gap.
            t.longest = std::max(t.longest, i - t.last - 1);
            if (t.last < 0)
                t.since = i;
            t.last = i;
            ++t.drawn;
        }
        stats.foreignNumbers += foreign;
        stats.foreignDraws += foreign > 0 ? 1 : 0;
        stats.repeatDraws += repeat ? 1 : 0;
    }

    const double p = poolSize > 0 ? static_cast<double>(width) / poolSize : 0;
    stats.expected = n * p;
    stats.band = binomialBand(n, p, 0.95);
    stats.rows.resize(slots - 1);
    std::vector<uint32_t> counts;
    for (int x = 1; x <= poolSize; ++x) {
        const Track& t = track[static_cast<size_t>(x)];
        NumberRow& row = stats.rows[static_cast<size_t>(x - 1)];
        row.number = x;
        row.drawn = t.drawn;
        row.deviation = deviationOf(row.drawn, stats.expected, n, p);
        row.since = t.since;
        // The draws older than its oldest make a gap too; one that never came has one gap, n.
        row.longestGap = std::max(t.longest, n - 1 - t.last);
        row.lastDrawn = row.since >= 0 ? draws.size() - (rows.first + row.since) : 0;
        row.outsideBand = n > 0 && !stats.band.contains(row.drawn);
        stats.outsideBand += row.outsideBand ? 1 : 0;
        counts.push_back(row.drawn);
    }
    stats.uniformity = uniformityTest(counts, n, width, poolSize);
    return stats;
}

PairStatistics pairStatistics(const DrawTable& draws, DrawRange range, int poolSize) {
    PairStatistics stats;
    stats.range = clampedRange(range, draws.size());
    stats.balls = draws.width();
    stats.poolSize = poolSize;
    const Rows rows = rowsOf(stats.range, draws.size());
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

    const double p = poolSize > 1 ? static_cast<double>(width) * (width - 1) /
                                        (static_cast<double>(poolSize) * (poolSize - 1))
                                  : 0;
    stats.expected = n * p;
    stats.band = binomialBand(n, p, 0.99);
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
    // Rows are made in pair order, so a stable sort leaves ties in it.
    std::stable_sort(stats.rows.begin(), stats.rows.end(),
                     [](const PairRow& x, const PairRow& y) { return x.together > y.together; });
    return stats;
}

} // namespace quorlin
