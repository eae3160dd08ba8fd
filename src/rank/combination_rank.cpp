// SPDX-License-Identifier: GPL-3.0-or-later
// Ranking every combination by its tally over the draws.
//
// Exact path. One pass over the draws counts every j-subset (j = 1..B) of each draw in a flat
// array per j, indexed by the subset's colex rank. For a combination c the sum of the counts of
// its j-subsets is T_j(c) = Σ_draws C(|c ∩ d|, j), and the draws with exactly k hits follow by
// binomial inversion: N_B = T_B, N_k = T_k − Σ_{i>k} C(i, k) N_i, N_0 = draws − Σ N_k. The cost
// after the pass does not depend on the number of draws.
//
// Combinations are enumerated in lexicographic order, depth first, each level's sums reused by
// the next: adding a number x above a prefix only adds the counts of (S ∪ {x}) for the subsets
// S of the prefix. Numbers are ranked reversed (b = P − 1 − a), so x is the smallest of every
// such subset and its rank is b_x plus a part fixed by S: as x rises the index falls by one,
// and each S reads its count array as one contiguous stream. The first number is handed out to
// the threads.
//
// Sampled path. A fixed-seed sample of distinct combinations, each tallied against the draws
// directly by AND and popcount over bit masks.
#include "combination_rank.h"

#include "draws/number_line.h"
#include "platform/core/run_on_threads.h"
#include "platform/core/text_utils.h"
#include "tickets/ticket.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cassert>
#include <cmath>
#include <queue>
#include <random>
#include <thread>
#include <unordered_set>

namespace quorlin {

namespace {

constexpr int kMaxB = 7;
constexpr int kMaxP = 80;

struct BinomialTable {
    uint64_t c[kMaxP + 1][kMaxB + 2] = {};
    constexpr BinomialTable() {
        for (int n = 0; n <= kMaxP; ++n) {
            c[n][0] = 1;
            for (int k = 1; k <= kMaxB + 1; ++k)
                c[n][k] = n == 0 ? 0 : c[n - 1][k - 1] + c[n - 1][k];
        }
    }
};
constexpr BinomialTable kBinomial;

// A draw or a combination as bits: number n of 1..80 is bit n − 1.
struct Mask {
    uint64_t lo = 0;
    uint64_t hi = 0;
    void add(int n) {
        if (n <= 64)
            lo |= uint64_t{1} << (n - 1);
        else
            hi |= uint64_t{1} << (n - 65);
    }
    int shared(const Mask& o) const { return std::popcount(lo & o.lo) + std::popcount(hi & o.hi); }
};

// Each draw of the rows as the set of its numbers within 1..P.
std::vector<Mask> drawMasks(const DrawTable& draws, DrawRows rows, int poolSize) {
    std::vector<Mask> masks;
    masks.reserve(static_cast<size_t>(rows.size()));
    for (int r = rows.first; r < rows.last; ++r) {
        const uint8_t* d = draws.row(r);
        Mask m;
        for (int i = 0; i < draws.width(); ++i)
            if (d[i] >= 1 && d[i] <= poolSize)
                m.add(d[i]);
        masks.push_back(m);
    }
    return masks;
}

// hits[k] += 1 per draw with k shared numbers; more than B (only wider draws) counts as B.
std::vector<uint32_t> tallyOf(const Mask& ticket, const std::vector<Mask>& draws, int balls) {
    std::vector<uint32_t> hits(static_cast<size_t>(balls) + 1, 0);
    for (const Mask& d : draws)
        ++hits[static_cast<size_t>(std::min(ticket.shared(d), balls))];
    return hits;
}

RankKey keyOf(const uint32_t* drawsWith, int balls) {
    RankKey key;
    for (int k = balls; k >= 1; --k)
        key.drawsWith[static_cast<size_t>(balls - k)] = drawsWith[k];
    return key;
}

std::vector<uint32_t> tallyOfKey(const RankKey& key, int balls, int drawCount) {
    std::vector<uint32_t> t(static_cast<size_t>(balls) + 1, 0);
    uint64_t rest = static_cast<uint64_t>(drawCount);
    for (int k = 1; k <= balls; ++k) {
        t[static_cast<size_t>(k)] = key.drawsWith[static_cast<size_t>(balls - k)];
        rest -= t[static_cast<size_t>(k)];
    }
    t[0] = static_cast<uint32_t>(rest);
    return t;
}

uint32_t scoreOf(const RankKey& key, int balls) {
    uint32_t s = 0;
    for (int k = kScoreHits; k <= balls; ++k)
        s += key.drawsWith[static_cast<size_t>(balls - k)];
    return s;
}

// What a tally wins by a prize table, for the order by winnings: Σ draws with k hits × prize.
// The sum stops at the most 64 bits hold; every combination beyond it ties on it.
struct Winnings {
    bool on = false;
    int balls = 0;
    int drawCount = 0;
    std::array<uint64_t, kMaxB + 1> cents{}; // [k]: the prize for k hits

    uint64_t of(const RankKey& key) const {
        if (!on)
            return 0;
        uint64_t rest = static_cast<uint64_t>(drawCount);
        uint64_t sum = 0;
        const auto add = [&sum](uint64_t draws, uint64_t prize) {
            uint64_t part = 0;
            if (__builtin_mul_overflow(draws, prize, &part) ||
                __builtin_add_overflow(sum, part, &sum))
                sum = UINT64_MAX;
        };
        for (int k = 1; k <= balls; ++k) {
            const uint64_t n = key.drawsWith[static_cast<size_t>(balls - k)];
            rest -= n;
            add(n, cents[static_cast<size_t>(k)]);
        }
        add(rest, cents[0]);
        return sum;
    }
};

Winnings winningsOf(const std::vector<int64_t>* prizes, int balls, int drawCount) {
    Winnings w;
    if (!prizes)
        return w;
    w.on = true;
    w.balls = balls;
    w.drawCount = drawCount;
    for (int k = 0; k <= balls; ++k)
        w.cents[static_cast<size_t>(k)] = static_cast<uint64_t>(std::max<int64_t>(
            static_cast<size_t>(k) < prizes->size() ? (*prizes)[static_cast<size_t>(k)] : 0, 0));
    return w;
}

RankKey keyOf(const uint32_t* drawsWith, int balls, const Winnings& winnings) {
    RankKey key = keyOf(drawsWith, balls);
    key.won = winnings.of(key);
    return key;
}

using Numbers = std::array<uint8_t, 7>;

struct Candidate {
    RankKey key;
    Numbers numbers{};
};
// Better first: the greater tally, then the combination first in lexicographic order.
bool better(const Candidate& a, const Candidate& b) {
    return a.key != b.key ? a.key > b.key : a.numbers < b.numbers;
}
struct WorseOnTop {
    bool operator()(const Candidate& a, const Candidate& b) const { return better(a, b); }
};

// What one thread gathers while it ranks its share of the combinations.
class Gatherer {
public:
    Gatherer(int balls, int drawCount, const std::vector<RankKey>& ticketKeys, int top,
             const Winnings& winnings)
        : balls_(balls), winnings_(winnings), ticketKeys_(ticketKeys),
          top_(static_cast<size_t>(top)), histogram_(static_cast<size_t>(drawCount) + 1, 0),
          equal_(ticketKeys.size(), 0), aboveFrom_(ticketKeys.size() + 1, 0) {}

    // Combinations must come in lexicographic order, for the ties of the top list.
    void add(RankKey key, const uint8_t* numbers) {
        key.won = winnings_.of(key);
        ++histogram_[scoreOf(key, balls_)];
        if (!ticketKeys_.empty() && !(key < ticketKeys_.back())) {
            // ticketKeys_ descends: the first one not above the key.
            const auto it = std::partition_point(ticketKeys_.begin(), ticketKeys_.end(),
                                                 [&](const RankKey& t) { return key < t; });
            const size_t i = static_cast<size_t>(it - ticketKeys_.begin());
            if (it != ticketKeys_.end() && *it == key) {
                ++equal_[i];
                ++aboveFrom_[i + 1];
            } else {
                ++aboveFrom_[i];
            }
        }
        if (top_ == 0)
            return;
        if (heap_.size() == top_ && !(key > heap_.top().key))
            return;
        Candidate c{key, {}};
        std::copy(numbers, numbers + balls_, c.numbers.begin());
        heap_.push(c);
        if (heap_.size() > top_)
            heap_.pop();
    }

    void mergeInto(Gatherer& total) {
        for (size_t s = 0; s < histogram_.size(); ++s)
            total.histogram_[s] += histogram_[s];
        for (size_t i = 0; i < equal_.size(); ++i)
            total.equal_[i] += equal_[i];
        for (size_t i = 0; i < aboveFrom_.size(); ++i)
            total.aboveFrom_[i] += aboveFrom_[i];
        for (; !heap_.empty(); heap_.pop())
            total.candidates_.push_back(heap_.top());
    }

    std::vector<uint64_t>& histogram() { return histogram_; }
    uint64_t equal(size_t i) const { return equal_[i]; }
    uint64_t above(size_t i) const {
        uint64_t n = 0;
        for (size_t p = 0; p <= i; ++p)
            n += aboveFrom_[p];
        return n;
    }
    // The merged candidates, best first, at most `top`.
    std::vector<Candidate> best() {
        std::sort(candidates_.begin(), candidates_.end(), better);
        if (candidates_.size() > top_)
            candidates_.resize(top_);
        return candidates_;
    }

    const Winnings& winnings() const { return winnings_; }

private:
    int balls_;
    Winnings winnings_;
    const std::vector<RankKey>& ticketKeys_;
    size_t top_;
    std::vector<uint64_t> histogram_;
    std::vector<uint64_t> equal_;
    std::vector<uint64_t> aboveFrom_; // [p]: keys above ticketKeys_[p..] but not [p − 1]
    std::priority_queue<Candidate, std::vector<Candidate>, WorseOnTop> heap_;
    std::vector<Candidate> candidates_;
};

unsigned threadCount(unsigned asked, uint64_t work) {
    unsigned n = asked ? asked : std::max(1u, std::thread::hardware_concurrency());
    if (work < 20000)
        n = 1;
    return n;
}

// --- Exact ---------------------------------------------------------------------------------

// counts[j][r]: the draws holding the j-subset of colex rank r (numbers as b = P − 1 − a).
using SubsetCounts = std::vector<std::vector<uint32_t>>;

// Draws counted between two looks at the stop control.
constexpr size_t kDrawsBetweenChecks = 4096;

// The draws [from, to) into `counts`; the arrays of j < B are the caller's own, the one of
// j = B (the largest, one increment a draw) is shared and added to atomically. Stopped, it
// leaves the counts half made.
void countSubsetsOf(const std::vector<Mask>& draws, size_t from, size_t to, int balls, int pool,
                    SubsetCounts& counts, uint32_t* shared, const StopControl& stop) {
    struct Part {
        int size;
        uint32_t rank;
    };
    Part parts[1 << kMaxB];
    int bs[kMaxP];
    for (size_t i = from; i < to; ++i) {
        if ((i - from) % kDrawsBetweenChecks == kDrawsBetweenChecks - 1 && stop.stopped())
            return;
        // The draw's numbers as ascending b = P − 1 − a: its bits from the highest down.
        int w = 0;
        for (int half = 1; half >= 0; --half) {
            uint64_t word = half ? draws[i].hi : draws[i].lo;
            for (; word != 0; word &= ~(uint64_t{1} << (63 - std::countl_zero(word))))
                bs[w++] = pool - 1 - (64 * half + 63 - std::countl_zero(word));
        }
        int n = 1;
        parts[0] = {0, 0};
        for (int e = 0; e < w; ++e) {
            const int had = n;
            for (int k = 0; k < had; ++k) {
                if (parts[k].size >= balls)
                    continue;
                const Part p{parts[k].size + 1,
                             parts[k].rank +
                                 static_cast<uint32_t>(kBinomial.c[bs[e]][parts[k].size + 1])};
                if (p.size == balls)
                    std::atomic_ref<uint32_t>(shared[p.rank])
                        .fetch_add(1, std::memory_order_relaxed);
                else
                    ++counts[static_cast<size_t>(p.size)][p.rank];
                if (n < (1 << kMaxB))
                    parts[n++] = p;
            }
        }
    }
}

// Split by draws over the threads, each with its own arrays but the largest. `waiting` is told
// nothing of how far the count is (it is short beside the ranking), only asked whether to go on.
Outcome<SubsetCounts> countSubsets(const std::vector<Mask>& unsorted, int balls, int pool,
                                   unsigned threads, StopControl& stop,
                                   const std::function<bool(double)>& waiting) {
    // In the order of their numbers, draws next to each other share their smallest ones, which
    // weigh most in a subset's rank: their increments land near each other.
    std::vector<Mask> draws = unsorted;
    std::sort(draws.begin(), draws.end(), [](const Mask& a, const Mask& b) {
        const uint64_t x = a.lo ^ b.lo;
        if (x != 0) // the lowest number in one and not the other comes first
            return (a.lo & x & (~x + 1)) != 0;
        const uint64_t y = a.hi ^ b.hi;
        return y != 0 && (a.hi & y & (~y + 1)) != 0;
    });
    threads = std::max(1u, std::min<unsigned>(threads, static_cast<unsigned>(draws.size() / 4096)));
    std::vector<uint32_t> largest(kBinomial.c[pool][balls], 0);
    std::vector<SubsetCounts> own(threads);
    const Outcome<void> counted = runOnThreads(
        threads,
        [&](unsigned t) {
            // Each thread makes its own arrays, side by side with the others.
            SubsetCounts& mine = own[t];
            mine.resize(static_cast<size_t>(balls) + 1);
            for (int j = 1; j < balls; ++j)
                mine[static_cast<size_t>(j)].assign(kBinomial.c[pool][j], 0);
            countSubsetsOf(draws, draws.size() * t / threads, draws.size() * (t + 1) / threads,
                           balls, pool, mine, largest.data(), stop);
        },
        waiting, stop, 1, [] { return 0.0; });
    SubsetCounts counts;
    if (counted.isDone()) {
        counts = std::move(own[0]);
        for (unsigned t = 1; t < threads; ++t)
            for (int j = 1; j < balls; ++j) {
                auto& into = counts[static_cast<size_t>(j)];
                const auto& from = own[t][static_cast<size_t>(j)];
                for (size_t r = 0; r < into.size(); ++r)
                    into[r] += from[r];
            }
        counts[static_cast<size_t>(balls)] = std::move(largest);
    }
    return counted.with(std::move(counts));
}

// What the steps before the ranking give their progress callback: only whether to go on.
std::function<bool(double)> askingOnly(const std::function<bool(double)>& progress) {
    if (!progress)
        return {};
    return [&progress](double) { return progress(0); };
}

class ExactRanker {
public:
    ExactRanker(const SubsetCounts& counts, int balls, int poolSize)
        : balls_(balls), pool_(poolSize), counts_(counts) {}

    // Ranks every combination whose first number (0-based) is handed out by `next`.
    void run(Gatherer& out, std::atomic<int>& next, std::atomic<uint64_t>& done,
             const StopControl& cancel) {
        levels_.resize(static_cast<size_t>(balls_) + 1);
        out_ = &out;
        done_ = &done;
        cancel_ = &cancel;
        for (int a = next.fetch_add(1); a <= pool_ - balls_; a = next.fetch_add(1)) {
            if (cancel.stopped())
                break;
            // The first level for this first number alone.
            Level& first = levels_[1];
            first.subsets.clear();
            first.subsets.push_back({});
            first.subsets.push_back(extended({}, b(a)));
            for (int j = 1; j <= balls_; ++j)
                first.sums[static_cast<size_t>(j)] = 0;
            first.sums[1] = counts_[1][static_cast<size_t>(b(a))];
            numbers_[0] = static_cast<uint8_t>(a + 1);
            if (balls_ == 1) {
                leaf(first.sums);
                ++pending_;
            } else {
                descend(1, a + 1);
            }
        }
        flushDone();
    }

private:
    // A subset S of the prefix: its size and g[k] = Σ_i C(b_(i), i + k) over its numbers in
    // ascending b. The rank of S ∪ {x}, x below all of S in b, is b_x + g[1].
    struct Subset {
        int size = 0;
        std::array<uint32_t, kMaxB + 1> g{};
    };
    struct Level {
        std::vector<Subset> subsets;            // every subset of the prefix
        std::array<uint64_t, kMaxB + 1> sums{}; // T_j of the prefix itself
    };

    int b(int a) const { return pool_ - 1 - a; }

    Subset extended(const Subset& s, int bx) const {
        Subset t;
        t.size = s.size + 1;
        for (int k = 1; k + t.size <= balls_; ++k)
            t.g[static_cast<size_t>(k)] = static_cast<uint32_t>(
                kBinomial.c[bx][k + 1] +
                (k + 1 + s.size <= balls_ ? s.g[static_cast<size_t>(k + 1)] : 0));
        return t;
    }

    // The prefix numbers_[0..depth) is fixed with its level; x runs from `low` up.
    void descend(int depth, int low) {
        const Level& level = levels_[static_cast<size_t>(depth)];
        const int high = pool_ - (balls_ - depth); // the last x leaving room for the rest
        const int n = high - low + 1;
        // acc[j][i]: T_j of prefix ∪ {low + i}.
        std::array<std::array<uint64_t, kMaxP>, kMaxB + 1> acc;
        for (int j = 1; j <= balls_; ++j)
            std::fill_n(acc[static_cast<size_t>(j)].begin(), n, level.sums[static_cast<size_t>(j)]);
        for (const Subset& s : level.subsets) {
            const int j = s.size + 1;
            // Index of S ∪ {x}: g[1] + b_x, b_x = P − 1 − x falling as x rises.
            const uint32_t* stream =
                counts_[static_cast<size_t>(j)].data() + s.g[1] + static_cast<uint32_t>(b(low));
            uint64_t* into = acc[static_cast<size_t>(j)].data();
            for (int i = 0; i < n; ++i)
                into[i] += stream[-i];
        }
        if (depth + 1 == balls_) {
            std::array<uint64_t, kMaxB + 1> sums{};
            for (int i = 0; i < n; ++i) {
                for (int j = 1; j <= balls_; ++j)
                    sums[static_cast<size_t>(j)] = acc[static_cast<size_t>(j)][i];
                numbers_[static_cast<size_t>(depth)] = static_cast<uint8_t>(low + i + 1);
                leaf(sums);
            }
            pending_ += static_cast<uint64_t>(n);
            if (pending_ >= 65536)
                flushDone();
            return;
        }
        Level& next = levels_[static_cast<size_t>(depth) + 1];
        for (int i = 0; i < n; ++i) {
            if (cancel_->stopped())
                return;
            const int x = low + i;
            next.subsets.clear();
            for (const Subset& s : level.subsets) {
                next.subsets.push_back(s);
                if (s.size < balls_ - 1)
                    next.subsets.push_back(extended(s, b(x)));
            }
            for (int j = 1; j <= balls_; ++j)
                next.sums[static_cast<size_t>(j)] = acc[static_cast<size_t>(j)][i];
            numbers_[static_cast<size_t>(depth)] = static_cast<uint8_t>(x + 1);
            descend(depth + 1, x + 1);
        }
    }

    void leaf(const std::array<uint64_t, kMaxB + 1>& sums) {
        // Binomial inversion, from the top.
        uint64_t exactly[kMaxB + 1] = {};
        for (int k = balls_; k >= 1; --k) {
            uint64_t v = sums[static_cast<size_t>(k)];
            for (int i = k + 1; i <= balls_; ++i)
                v -= kBinomial.c[i][k] * exactly[i];
            exactly[k] = v;
        }
        uint32_t drawsWith[kMaxB + 1] = {};
        for (int k = 1; k <= balls_; ++k)
            drawsWith[k] = static_cast<uint32_t>(exactly[k]);
        out_->add(keyOf(drawsWith, balls_), numbers_.data());
    }

    void flushDone() {
        done_->fetch_add(pending_, std::memory_order_relaxed);
        pending_ = 0;
    }

    int balls_;
    int pool_;
    const SubsetCounts& counts_;
    std::vector<Level> levels_;
    Numbers numbers_{};
    Gatherer* out_ = nullptr;
    std::atomic<uint64_t>* done_ = nullptr;
    const StopControl* cancel_ = nullptr;
    uint64_t pending_ = 0;
};

// The counts are made once and shared; each thread has its own levels and gatherer. Done, the
// gatherers are merged into `total`.
Outcome<void> rankExactly(const std::vector<Mask>& draws, int balls, int poolSize, unsigned threads,
                          Gatherer& total, const std::vector<RankKey>& ticketKeys, int top,
                          int drawCount, StopControl& stop,
                          const std::function<bool(double)>& progress) {
    const uint64_t combinations = binomial(poolSize, balls);
    const Outcome<SubsetCounts> counted = countSubsets(
        draws, balls, poolSize, threadCount(threads, combinations), stop, askingOnly(progress));
    if (!counted.isDone())
        return unfinished<void>(counted);
    const SubsetCounts& counts = counted.result();
    threads = std::min<unsigned>(threadCount(threads, combinations),
                                 static_cast<unsigned>(poolSize - balls + 1));
    std::vector<ExactRanker> rankers(threads, ExactRanker(counts, balls, poolSize));
    std::vector<Gatherer> gatherers;
    gatherers.reserve(threads);
    for (unsigned t = 0; t < threads; ++t)
        gatherers.emplace_back(balls, drawCount, ticketKeys, top, total.winnings());
    std::atomic<int> next{0};
    std::atomic<uint64_t> done{0};
    const Outcome<void> ran = runOnThreads(
        threads, [&](unsigned t) { rankers[t].run(gatherers[t], next, done, stop); }, progress,
        stop, static_cast<double>(combinations),
        [&] { return static_cast<double>(done.load(std::memory_order_relaxed)); });
    if (ran.isDone())
        for (auto& g : gatherers)
            g.mergeInto(total);
    return ran;
}

// --- Sampled -------------------------------------------------------------------------------

// Stopped, the sample is left short.
std::vector<Numbers> sampleCombinations(int balls, int poolSize, uint64_t count,
                                        const StopControl& stop) {
    std::mt19937_64 random(kSampleSeed);
    std::vector<Numbers> sample;
    sample.reserve(count);
    std::unordered_set<uint64_t> seen;
    std::array<uint8_t, kMaxP> pool{};
    for (uint64_t tries = 1; sample.size() < count; ++tries) {
        if (tries % kDrawsBetweenChecks == 0 && stop.stopped())
            break;
        for (int i = 0; i < poolSize; ++i)
            pool[static_cast<size_t>(i)] = static_cast<uint8_t>(i + 1);
        // The first B places of a partial shuffle.
        for (int i = 0; i < balls; ++i) {
            std::uniform_int_distribution<int> pick(i, poolSize - 1);
            std::swap(pool[static_cast<size_t>(i)], pool[static_cast<size_t>(pick(random))]);
        }
        Numbers c{};
        std::copy_n(pool.begin(), balls, c.begin());
        // Insertion sort: B is at most 7.
        for (int i = 1; i < balls; ++i)
            for (int j = i; j > 0 && c[static_cast<size_t>(j - 1)] > c[static_cast<size_t>(j)]; --j)
                std::swap(c[static_cast<size_t>(j - 1)], c[static_cast<size_t>(j)]);
        uint64_t packed = 0;
        for (int i = 0; i < balls; ++i)
            packed = packed << 8 | c[static_cast<size_t>(i)];
        if (seen.insert(packed).second)
            sample.push_back(c);
    }
    std::sort(sample.begin(), sample.end());
    return sample;
}

// Done, the gatherers are merged into `total`.
Outcome<void> rankSample(const std::vector<Mask>& draws, int balls, int poolSize,
                         uint64_t sampleSize, unsigned threads, Gatherer& total,
                         const std::vector<RankKey>& ticketKeys, int top, int drawCount,
                         StopControl& stop, const std::function<bool(double)>& progress) {
    // The drawing is one sequence of one generator, so one thread; it only asks whether to go
    // on, as the subset count does.
    std::vector<Numbers> sample;
    const Outcome<void> drawn = runOnThreads(
        1, [&](unsigned) { sample = sampleCombinations(balls, poolSize, sampleSize, stop); },
        askingOnly(progress), stop, 1, [] { return 0.0; });
    if (!drawn.isDone())
        return drawn;
    threads = threadCount(threads, sampleSize * std::max<size_t>(draws.size(), 1) / 64);
    std::vector<Gatherer> gatherers;
    gatherers.reserve(threads);
    for (unsigned t = 0; t < threads; ++t)
        gatherers.emplace_back(balls, drawCount, ticketKeys, top, total.winnings());
    std::atomic<uint64_t> done{0};
    const Outcome<void> ran = runOnThreads(
        threads,
        [&](unsigned t) {
            // Contiguous shares keep each thread's combinations in lexicographic order.
            const size_t from = sample.size() * t / threads;
            const size_t to = sample.size() * (t + 1) / threads;
            for (size_t i = from; i < to && !stop.stopped(); ++i) {
                Mask m;
                for (int k = 0; k < balls; ++k)
                    m.add(sample[i][static_cast<size_t>(k)]);
                const std::vector<uint32_t> tally = tallyOf(m, draws, balls);
                gatherers[t].add(keyOf(tally.data(), balls), sample[i].data());
                done.fetch_add(1, std::memory_order_relaxed);
            }
        },
        progress, stop, static_cast<double>(sample.size()),
        [&] { return static_cast<double>(done.load(std::memory_order_relaxed)); });
    if (ran.isDone())
        for (auto& g : gatherers)
            g.mergeInto(total);
    return ran;
}

} // namespace

uint32_t rankScore(const std::vector<uint32_t>& draws) {
    uint32_t s = 0;
    for (size_t k = kScoreHits; k < draws.size(); ++k)
        s += draws[k];
    return s;
}

namespace {
uint64_t population(const RankStatistics& s) {
    return s.sampled ? s.sample : s.combinations;
}
} // namespace

uint64_t beatsHundredths(const RankedTicket& ticket, const RankStatistics& statistics) {
    const uint64_t all = population(statistics);
    if (all == 0)
        return 0;
    const uint64_t below = all - ticket.better - ticket.equal;
    // below · 10000 fits: all ≤ 2^32 here.
    return below * 10000 / all;
}

std::string beatsText(const RankedTicket& ticket, const RankStatistics& statistics) {
    const uint64_t h = beatsHundredths(ticket, statistics);
    const uint64_t frac = h % 100;
    return std::to_string(h / 100) + (frac < 10 ? ".0" : ".") + std::to_string(frac);
}

double beatsStandardError(const RankedTicket& ticket, const RankStatistics& statistics) {
    const uint64_t all = population(statistics);
    if (!statistics.sampled || all == 0)
        return 0;
    const double q =
        static_cast<double>(all - ticket.better - ticket.equal) / static_cast<double>(all);
    return 100.0 * std::sqrt(q * (1 - q) / static_cast<double>(all));
}

Result<void> checkRankTicket(std::string_view cleanedTicket, int balls, int poolSize) {
    const std::vector<std::string_view> runs = numberRuns(cleanedTicket);
    std::vector<bool> seen(static_cast<size_t>(poolSize) + 1, false);
    for (std::string_view run : runs) {
        const uint32_t v = digitRunValue(run);
        if (v < 1 || v > static_cast<uint32_t>(poolSize))
            return Failure{std::string(run) + " is outside 1.." + std::to_string(poolSize)};
        if (seen[v])
            return Failure{std::to_string(v) + " appears twice"};
        seen[v] = true;
    }
    if (runs.size() != static_cast<size_t>(balls))
        return Failure{withThousands(runs.size()) +
                       (runs.size() == 1 ? " number, " : " numbers, ") + std::to_string(balls) +
                       " needed"};
    return {};
}

namespace {

Outcome<RankStatistics> rank(const DrawTable& draws, DrawRange range, int balls, int poolSize,
                             const std::vector<std::string>& tickets, const RankRequest& request) {
    assert(balls >= 1 && balls <= kMaxB && poolSize >= balls && poolSize <= kMaxP);
    RankStatistics out;
    out.range = clampedRange(range, draws.size());
    out.drawCount = drawsIn(out.range);
    out.balls = balls;
    out.poolSize = poolSize;
    out.combinations = binomial(poolSize, balls);
    const std::vector<Mask> masks = drawMasks(draws, rowsOf(out.range, draws.size()), poolSize);

    out.byWinnings = request.byWinnings != nullptr;
    const Winnings winnings = winningsOf(request.byWinnings, balls, out.drawCount);
    // Each ticket's own tally, straight from the draws; a ranked one's is also its key.
    std::vector<RankKey> keys;
    for (const std::string& t : tickets) {
        RankedTicket row;
        row.ticket = t;
        // The ranking is of main numbers: a ticket's extra ones after its "+" play no part.
        const std::string_view main = ticketMainPart(t);
        if (Result<void> rankable = checkRankTicket(main, balls, poolSize); !rankable)
            row.fault = std::move(rankable).failure().message;
        Mask m;
        forEachTicketNumber(main, poolSize, [&](uint32_t v) {
            if (v >= 1 && v <= static_cast<uint32_t>(poolSize))
                m.add(static_cast<int>(v));
        });
        row.draws = tallyOf(m, masks, balls);
        if (row.ranked())
            keys.push_back(keyOf(row.draws.data(), balls, winnings));
        out.tickets.push_back(std::move(row));
    }
    std::sort(keys.begin(), keys.end(), std::greater<>());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());

    Gatherer total(balls, out.drawCount, keys, std::max(request.top, 0), winnings);
    // The one control every step polls: the subset count, the sample's drawing, the ranking.
    StopControl stop;
    Outcome<void> ranked = Outcome<void>::done();
    if (out.combinations <= request.exactLimit) {
        ranked = rankExactly(masks, balls, poolSize, request.threads, total, keys, request.top,
                             out.drawCount, stop, request.progress);
    } else {
        out.sampled = true;
        const uint64_t byWork = kSampleWork / std::max<uint64_t>(masks.size(), 1);
        out.sample =
            std::min(out.combinations,
                     request.sample ? request.sample : std::clamp(byWork, kMinSample, kMaxSample));
        ranked = rankSample(masks, balls, poolSize, out.sample, request.threads, total, keys,
                            request.top, out.drawCount, stop, request.progress);
    }
    if (!ranked.isDone())
        return unfinished<RankStatistics>(ranked);

    out.histogram = std::move(total.histogram());
    while (out.histogram.size() > 1 && out.histogram.back() == 0)
        out.histogram.pop_back();
    for (RankedTicket& row : out.tickets) {
        if (!row.ranked())
            continue;
        const RankKey key = keyOf(row.draws.data(), balls, winnings);
        const size_t i = static_cast<size_t>(
            std::lower_bound(keys.begin(), keys.end(), key, std::greater<>()) - keys.begin());
        row.better = total.above(i);
        row.equal = total.equal(i);
    }
    const std::vector<Candidate> best = total.best();
    for (size_t i = 0; i < best.size(); ++i) {
        TopCombination c;
        c.numbers = best[i].numbers;
        c.draws = tallyOfKey(best[i].key, balls, out.drawCount);
        c.rank = i > 0 && best[i].key == best[i - 1].key ? out.top.back().rank : i + 1;
        out.top.push_back(std::move(c));
    }
    return Outcome<RankStatistics>::done(std::move(out));
}

} // namespace

Outcome<RankStatistics> rankCombinations(const DrawTable& draws, DrawRange range, int balls,
                                         int poolSize, const std::vector<std::string>& tickets,
                                         const RankRequest& request) {
    return catchingOutcome([&] { return rank(draws, range, balls, poolSize, tickets, request); });
}

} // namespace quorlin
