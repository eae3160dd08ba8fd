// SPDX-License-Identifier: GPL-3.0-or-later
// The wheel search: a greedy start, then simulated annealing over a fixed number of tickets
// that moves one number of one ticket at a time and scores the M-sets no ticket meets in T,
// shrinking the wheel by a ticket each time it gets every M-set met. Then, each on its own
// thread: the same annealing over wheels a rotation of the numbers leaves unchanged, for each
// of several rotations, and tabu searches from the smallest wheels found, over the one-ticket
// moves, each step taking the best of all that meet one unmet set. The checker below shares
// nothing with it but the request.
#include "wheel.h"

#include "math/chance.h"
#include "platform/core/run_on_threads.h"
#include "platform/core/split_mix.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <climits>
#include <cmath>
#include <numeric>
#include <random>
#include <set>
#include <stdexcept>
#include <thread>

namespace quorlin {

namespace {

using Mask = uint64_t; // bit i: the request's i-th number, ascending

constexpr int kMaxV = 64;
// A move's cost beyond its look-ups, in look-ups of about the same time.
constexpr uint64_t kMoveOverhead = 20;
// The temperature in unmet M-sets. For M = T a move that leaves one more unmet is taken about
// one time in 55 at the end (most moves cost four to six), so the search climbs out of a pit
// now and then; it starts a little warmer and cools by kCooling every period of about
// b·K·(v−K) moves. With M > T a move changes many more sets, and a colder end did better.
constexpr double kStartTemperature = 0.4;
constexpr double kEndTemperature = 0.25;
constexpr double kStartTemperatureAbove = 0.5;
constexpr double kEndTemperatureAbove = 0.1;
constexpr double kCooling = 0.99;
// Periods without a new fewest unmet at the end temperature before an attempt gives up.
constexpr uint64_t kFrozenPeriods = 200;
// Tabu search: steps for which a block may not take back a number it just gave up or give up
// one it just took. Short did best on the large coverings (2 to 3 tried against 5 to 20).
constexpr uint64_t kTabuTenure = 3;
// The start's share of the work (greedy, then annealing): one part in this many.
constexpr uint64_t kAnnealShare = 8;
// Each rotation's share of the work, one part in this many; an attempt at a number of base
// tickets gets one part in kOrbitAttemptShare of that (longer attempts did better than more of
// them), at temperatures per ticket of an orbit from hot to cold.
constexpr uint64_t kSymmetricShare = 4;
constexpr uint64_t kOrbitAttemptShare = 2;
constexpr double kOrbitStartTemperature = 1.0;
constexpr double kOrbitEndTemperature = 0.1;
// The tabu searches from the smallest wheels found, each on its own seed and one part of the
// work in kTabuShare. Two did as well as four on most rows, for less time where threads are few.
constexpr size_t kTabuRuns = 2;
constexpr uint64_t kTabuShare = 2;
// The memory the tasks running at once may keep between them.
constexpr uint64_t kTaskMemory = uint64_t{256} << 20;

struct BinomialTable {
    uint64_t c[kMaxV + 1][kMaxV + 1]{};
    BinomialTable() {
        for (int n = 0; n <= kMaxV; ++n) {
            c[n][0] = 1;
            for (int k = 1; k <= n; ++k)
                c[n][k] = c[n - 1][k - 1] + (k <= n - 1 ? c[n - 1][k] : 0);
        }
    }
};

// The set bits of each byte, for the rank's walk a byte at a time.
struct ByteBits {
    uint8_t n[256]{};
    constexpr ByteBits() {
        for (int i = 1; i < 256; ++i)
            n[i] = static_cast<uint8_t>(n[i / 2] + (i & 1));
    }
};
constexpr ByteBits kByteBits;

int bitCount(Mask x) {
    // The portable build has no population count instruction, and the library's fallback
    // call was most of the search's time: bits counted in parallel within the word instead.
    x -= (x >> 1) & 0x5555555555555555u;
    x = (x & 0x3333333333333333u) + ((x >> 2) & 0x3333333333333333u);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
    return static_cast<int>((x * 0x0101010101010101u) >> 56);
}

const BinomialTable& binomials() {
    static const BinomialTable table;
    return table;
}

// Calls f with every subset of `from` of `size` bits, or'ed with `acc`.
template <class F> void forEachSubset(Mask from, int size, Mask acc, F& f) {
    if (size == 0) {
        f(acc);
        return;
    }
    if (bitCount(from) < size)
        return;
    const Mask low = from & (~from + 1);
    forEachSubset(from ^ low, size - 1, acc | low, f);
    forEachSubset(from ^ low, size, acc, f);
}

template <class F> void forEachSubset(Mask from, int size, F&& f) {
    forEachSubset(from, size, Mask{0}, f);
}

// The next mask of as many bits in ascending order (Gosper): ascending masks of M bits are the
// M-sets in colex order, so the i-th one has rank i.
Mask nextSubset(Mask x) {
    const Mask c = x & (~x + 1);
    const Mask r = x + c;
    return (((r ^ x) >> 2) / c) | r;
}

// What the tasks of one search share: the stop, why it came, and the time bound.
struct Control {
    explicit Control(double seconds) : stop(seconds) {}
    StopControl stop;
    // The first of the present tasks that met the lower bound: the later ones stop, the earlier
    // go on, so the wheel taken (the first of the smallest) does not depend on their timing.
    std::atomic<size_t> metBy{SIZE_MAX};
};

// What one task shows the calling thread: its work done and the tickets it holds.
struct Published {
    size_t task = 0;
    std::atomic<uint64_t> work{0};
    std::atomic<size_t> tickets{0};
};

// A rotation of the numbers: `cycles` cycles of `length` numbers each shift by one, the other
// numbers stay.
struct Rotation {
    int length, cycles;
};

// The rotations tried: one to four cycles with up to three numbers fixed.
std::vector<Rotation> rotations(int v) {
    std::vector<Rotation> list;
    for (int cycles = 1; cycles <= 4; ++cycles)
        for (int fixed = 0; fixed <= 3; ++fixed)
            if ((v - fixed) % cycles == 0 && (v - fixed) / cycles >= 3)
                list.push_back({(v - fixed) / cycles, cycles});
    return list;
}

class Search {
public:
    Search(int v, int k, int t, int m, uint64_t seed, uint64_t work, Control& control,
           Published& published)
        : v_(v), k_(k), t_(t), m_(m), totalWork_(work), control_(control), published_(published),
          rng_(seed), all_(v == 64 ? ~Mask{0} : (Mask{1} << v) - 1) {
        const uint64_t n = binomials().c[v][m];
        masks_.resize(n);
        Mask s = (Mask{1} << m) - 1;
        for (uint64_t i = 0; i < n; ++i, s = i < n ? nextSubset(s) : s)
            masks_[i] = s;
        count_.assign(n, 0);
        position_.resize(n);
        uncovered_.resize(n);
        std::iota(uncovered_.begin(), uncovered_.end(), 0u);
        std::iota(position_.begin(), position_.end(), 0u);
        makeRankTable();
    }

    // A greedy wheel, then annealing on `work`: it meets the bound at once where a design
    // exists. Empty when stopped before the greedy wheel was complete.
    std::vector<Mask> start(uint64_t work, uint64_t bound) {
        bound_ = bound;
        greedy();
        if (stopped_)
            return {};
        std::vector<Mask> best = blocks_;
        phaseEnd_ = std::min(totalWork_, work);
        descend(best, bound, false);
        return best;
    }

    // Wheels that a rotation of the numbers leaves unchanged, which the moves of one ticket at
    // a time do not reach where the smallest wheel is such a design: `best` or a smaller one.
    std::vector<Mask> rotated(const Rotation& rotation, std::vector<Mask> best, uint64_t bound) {
        phaseEnd_ = totalWork_;
        bound_ = bound;
        symmetric(rotation, best, bound);
        return best;
    }

    // The tabu search down from `best`: it or a smaller wheel.
    std::vector<Mask> tabuFrom(std::vector<Mask> best, uint64_t bound) {
        phaseEnd_ = totalWork_;
        bound_ = bound;
        setBlocks(best);
        descend(best, bound, true);
        return best;
    }

private:
    // Drops a block each time the search at the present size meets every M-set, until the
    // phase's work is spent or the bound is met; `best` is the smallest wheel found.
    void descend(std::vector<Mask>& best, uint64_t bound, bool byTabu) {
        while (best.size() > bound && !phaseOver()) {
            removeCheapestBlock();
            if (byTabu ? tabu() : anneal()) {
                best = blocks_;
                announce(best.size());
                continue;
            }
            if (stopped_ || phaseOver())
                return;
            // Back to the smallest wheel found, to try another way down from it.
            setBlocks(best);
        }
    }

    bool phaseOver() const { return work_ >= phaseEnd_ || outOfWork(); }

    // The colex rank, Σ C(position, index), a byte at a time: a byte's part depends only on
    // its bits and on how many set bits lie below it.
    uint32_t rank(Mask s) const {
        uint32_t r = 0;
        int below = 0;
        for (const uint32_t* table = rankTable_.data(); s; s >>= 8, table += 256 * (m_ + 1)) {
            const auto byte = static_cast<unsigned>(s & 0xFF);
            r += table[256 * below + byte];
            below += kByteBits.n[byte];
        }
        return r;
    }

    void makeRankTable() {
        const int chunks = (v_ + 7) / 8;
        rankTable_.assign(static_cast<size_t>(chunks * 256 * (m_ + 1)), 0);
        for (int chunk = 0; chunk < chunks; ++chunk)
            for (int below = 0; below <= m_; ++below)
                for (unsigned byte = 0; byte < 256; ++byte) {
                    uint64_t r = 0;
                    int index = below;
                    for (unsigned b = byte; b && ++index <= m_; b &= b - 1)
                        r += binomials().c[8 * chunk + std::countr_zero(b)][index];
                    rankTable_[static_cast<size_t>((chunk * (m_ + 1) + below) * 256) + byte] =
                        static_cast<uint32_t>(r);
                }
    }

    uint64_t random(uint64_t n) { return rng_() % n; }
    double uniform() { return static_cast<double>(rng_() >> 11) * 0x1p-53; }

    // The i-th set bit of `mask` taken at random.
    int randomBit(Mask mask) {
        int skip = static_cast<int>(random(static_cast<uint64_t>(bitCount(mask))));
        while (skip-- > 0)
            mask &= mask - 1;
        return std::countr_zero(mask);
    }

    void cover(uint32_t r) {
        if (count_[r]++ == 0) {
            const uint32_t at = position_[r];
            const uint32_t last = uncovered_.back();
            uncovered_[at] = last;
            position_[last] = at;
            uncovered_.pop_back();
        }
    }
    void uncover(uint32_t r) {
        if (--count_[r] == 0) {
            position_[r] = static_cast<uint32_t>(uncovered_.size());
            uncovered_.push_back(r);
        }
    }

    // Every M-set the block meets in T numbers or more.
    template <class F> void forEachCovered(Mask block, F&& f) {
        for (int j = t_; j <= std::min(k_, m_); ++j)
            forEachSubset(block, j,
                          [&](Mask inside) { forEachSubset(all_ & ~block, m_ - j, inside, f); });
        work_ += coveredPerBlock();
    }

    uint64_t coveredPerBlock() const {
        uint64_t n = 0;
        for (int j = t_; j <= std::min(k_, m_); ++j)
            n += binomials().c[k_][j] * binomials().c[v_ - k_][m_ - j];
        return n;
    }

    void addBlock(Mask b) {
        blocks_.push_back(b);
        forEachCovered(b, [&](Mask s) { cover(static_cast<uint32_t>(rank(s))); });
    }

    void setBlocks(const std::vector<Mask>& blocks) {
        for (Mask b : blocks_)
            forEachCovered(b, [&](Mask s) { uncover(static_cast<uint32_t>(rank(s))); });
        blocks_.clear();
        for (Mask b : blocks)
            addBlock(b);
    }

    // Tickets added one at a time, each the best of a few that meet a random uncovered M-set
    // in all its numbers, until every M-set is met.
    void greedy() {
        constexpr int kCandidates = 16;
        while (!uncovered_.empty()) {
            Mask bestBlock = 0;
            uint64_t bestGain = 0;
            for (int c = 0; c < kCandidates; ++c) {
                Mask b = masks_[uncovered_[random(uncovered_.size())]];
                while (std::popcount(b) < k_)
                    b |= Mask{1} << randomBit(all_ & ~b);
                uint64_t gain = 0;
                forEachCovered(b, [&](Mask s) { gain += count_[rank(s)] == 0 ? 1 : 0; });
                if (gain > bestGain) {
                    bestGain = gain;
                    bestBlock = b;
                }
            }
            addBlock(bestBlock);
            if (!report())
                return;
        }
    }

    // The block whose removal leaves the fewest M-sets unmet goes.
    void removeCheapestBlock() {
        size_t cheapest = 0;
        uint64_t fewest = UINT64_MAX;
        for (size_t i = 0; i < blocks_.size(); ++i) {
            uint64_t alone = 0;
            forEachCovered(blocks_[i], [&](Mask s) { alone += count_[rank(s)] == 1 ? 1 : 0; });
            if (alone < fewest) {
                fewest = alone;
                cheapest = i;
            }
        }
        forEachCovered(blocks_[cheapest], [&](Mask s) { uncover(static_cast<uint32_t>(rank(s))); });
        blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(cheapest));
    }

    // Annealing at the present number of blocks until every M-set is met (true) or the attempt's
    // work is spent or the search froze. A move takes an unmet M-set, a block meeting it in most
    // numbers, and swaps one of the block's other numbers for one of the set's it lacks: that
    // block then meets it. Only the M-sets the block meets through the number it loses or the
    // one it gains change, so the move's cost in unmet M-sets is exact and cheap.
    bool anneal() {
        const uint64_t attemptEnd = std::min(phaseEnd_, work_ + attemptWork());
        const uint64_t period = std::max<uint64_t>(1, static_cast<uint64_t>(blocks_.size()) *
                                                          static_cast<uint64_t>(k_ * (v_ - k_)));
        // Cooling goes on from one size to the next; only a failed attempt heats again.
        const double end = m_ > t_ ? kEndTemperatureAbove : kEndTemperature;
        if (temperature_ <= 0)
            temperature_ = m_ > t_ ? kStartTemperatureAbove : kStartTemperature;
        updateAcceptance();
        std::vector<uint32_t> lost, gained;
        makeHolding();
        uint64_t moves = 0;
        size_t fewest = uncovered_.size();
        uint64_t sinceFewest = 0;
        while (!uncovered_.empty()) {
            if (work_ >= attemptEnd || ((++moves & 255) == 0 && !report())) {
                temperature_ = 0;
                return false;
            }
            if (moves % period == 0) {
                temperature_ = std::max(end, temperature_ * kCooling);
                updateAcceptance();
                // Cold and no better for long: frozen, another start does better.
                if (++sinceFewest > kFrozenPeriods && temperature_ <= end) {
                    temperature_ = 0;
                    return false;
                }
            }
            const Mask s = masks_[uncovered_[random(uncovered_.size())]];
            const size_t which = mostMeeting(s);
            const Mask block = blocks_[which];
            const int x = randomBit(block & ~s);
            const int y = randomBit(s & ~block);
            const Mask by = Mask{1} << y;
            const Mask bx = Mask{1} << x;
            // The sets that change: T of the block's numbers with x but not y, which the block
            // stops meeting, and the same with y for x, which it starts meeting.
            lost.clear();
            gained.clear();
            int delta = 0;
            auto change = [&](Mask c) {
                const uint32_t out = rank(c | bx);
                const uint32_t in = rank(c | by);
                delta += count_[out] == 1 ? 1 : 0;
                delta -= count_[in] == 0 ? 1 : 0;
                lost.push_back(out);
                gained.push_back(in);
            };
            const Mask outside = all_ & ~block & ~by;
            forEachSubset(block & ~bx, t_ - 1,
                          [&](Mask a) { forEachSubset(outside, m_ - t_, a, change); });
            work_ += 2 * lost.size() + blocks_.size() / 8 + kMoveOverhead;
            if (delta > 0 &&
                (delta >= static_cast<int>(acceptance_.size()) || uniform() >= acceptance_[delta]))
                continue;
            for (uint32_t r : lost)
                uncover(r);
            for (uint32_t r : gained)
                cover(r);
            blocks_[which] = (block & ~bx) | by;
            holding_[static_cast<size_t>(x) * words_ + which / 64] &=
                ~(uint64_t{1} << (which % 64));
            holding_[static_cast<size_t>(y) * words_ + which / 64] |= uint64_t{1} << (which % 64);
            if (uncovered_.size() < fewest) {
                fewest = uncovered_.size();
                sinceFewest = 0;
            }
        }
        return true;
    }

    // The M-sets one block's swap of x for y changes, in unmet M-sets: positive is worse.
    int swapDelta(Mask block, int x, int y) {
        const Mask bx = Mask{1} << x, by = Mask{1} << y;
        int delta = 0;
        int n = 0;
        auto change = [&](Mask c) {
            delta += count_[rank(c | bx)] == 1 ? 1 : 0;
            delta -= count_[rank(c | by)] == 0 ? 1 : 0;
            ++n;
        };
        const Mask outside = all_ & ~block & ~by;
        forEachSubset(block & ~bx, t_ - 1,
                      [&](Mask a) { forEachSubset(outside, m_ - t_, a, change); });
        work_ += 2 * static_cast<uint64_t>(n) + 4;
        return delta;
    }

    // Tabu search at the present number of blocks until every M-set is met (true) or the
    // attempt's work is spent. A step takes an unmet M-set and tries every swap that makes a
    // block meeting it in most numbers meet it; the best swap goes ahead unless it puts back
    // a number a block changed lately, which only a new fewest unmet allows.
    bool tabu() {
        const uint64_t attemptEnd = std::min(phaseEnd_, work_ + attemptWork());
        makeHolding();
        const size_t b = blocks_.size();
        std::vector<uint64_t> changed(b * static_cast<size_t>(v_), 0);
        const uint64_t tenure = kTabuTenure;
        std::vector<uint32_t> lost, gained;
        uint64_t step = tenure;
        size_t fewest = uncovered_.size();
        struct Best {
            size_t which;
            int x, y;
        };
        std::vector<Best> ties;
        while (!uncovered_.empty()) {
            ++step;
            if (work_ >= attemptEnd || ((step & 63) == 0 && !report()))
                return false;
            const Mask s = masks_[uncovered_[random(uncovered_.size())]];
            mostMeeting(s);
            int bestDelta = INT32_MAX;
            ties.clear();
            for (size_t w = 0; w < words_; ++w)
                for (uint64_t bits = top_[w]; bits; bits &= bits - 1) {
                    const size_t which = w * 64 + static_cast<size_t>(std::countr_zero(bits));
                    const Mask block = blocks_[which];
                    for (Mask xs = block & ~s; xs; xs &= xs - 1)
                        for (Mask ys = s & ~block; ys; ys &= ys - 1) {
                            const int x = std::countr_zero(xs), y = std::countr_zero(ys);
                            const int d = swapDelta(block, x, y);
                            const bool isTabu =
                                changed[which * static_cast<size_t>(v_) + static_cast<size_t>(x)] +
                                        tenure >
                                    step ||
                                changed[which * static_cast<size_t>(v_) + static_cast<size_t>(y)] +
                                        tenure >
                                    step;
                            const bool aspires = static_cast<long>(uncovered_.size()) + d <
                                                 static_cast<long>(fewest);
                            if (isTabu && !aspires)
                                continue;
                            if (d < bestDelta) {
                                bestDelta = d;
                                ties.clear();
                            }
                            if (d == bestDelta)
                                ties.push_back({which, x, y});
                        }
                }
            if (ties.empty())
                continue;
            const Best move = ties[random(ties.size())];
            const Mask block = blocks_[move.which];
            const Mask bx = Mask{1} << move.x, by = Mask{1} << move.y;
            lost.clear();
            gained.clear();
            const Mask outside = all_ & ~block & ~by;
            auto change = [&](Mask c) {
                lost.push_back(rank(c | bx));
                gained.push_back(rank(c | by));
            };
            forEachSubset(block & ~bx, t_ - 1,
                          [&](Mask a) { forEachSubset(outside, m_ - t_, a, change); });
            for (uint32_t r : lost)
                uncover(r);
            for (uint32_t r : gained)
                cover(r);
            blocks_[move.which] = (block & ~bx) | by;
            const size_t which = move.which;
            holding_[static_cast<size_t>(move.x) * words_ + which / 64] &=
                ~(uint64_t{1} << (which % 64));
            holding_[static_cast<size_t>(move.y) * words_ + which / 64] |= uint64_t{1}
                                                                           << (which % 64);
            changed[which * static_cast<size_t>(v_) + static_cast<size_t>(move.x)] = step;
            changed[which * static_cast<size_t>(v_) + static_cast<size_t>(move.y)] = step;
            fewest = std::min(fewest, uncovered_.size());
        }
        return true;
    }

    // A wheel unchanged by a rotation is a few base tickets and their images. Its counts
    // are the same on every image of an M-set, so one count per orbit of M-sets does, and a move
    // changes one number of a base ticket, in all its images at once, for the cost of a move of
    // one ticket.

    void makeRotation(const Rotation& rotation) {
        std::vector<int> to(static_cast<size_t>(v_)), from(static_cast<size_t>(v_));
        std::iota(to.begin(), to.end(), 0);
        for (int c = 0; c < rotation.cycles; ++c)
            for (int j = 0; j < rotation.length; ++j)
                to[static_cast<size_t>(c * rotation.length + j)] =
                    c * rotation.length + (j + 1) % rotation.length;
        for (int i = 0; i < v_; ++i)
            from[static_cast<size_t>(to[static_cast<size_t>(i)])] = i;
        const int chunks = (v_ + 7) / 8;
        forward_.assign(static_cast<size_t>(chunks) * 256, 0);
        backward_.assign(static_cast<size_t>(chunks) * 256, 0);
        for (int chunk = 0; chunk < chunks; ++chunk)
            for (unsigned byte = 0; byte < 256; ++byte)
                for (unsigned bits = byte; bits; bits &= bits - 1) {
                    const int i = 8 * chunk + std::countr_zero(bits);
                    if (i >= v_)
                        continue;
                    const size_t at = static_cast<size_t>(chunk) * 256 + byte;
                    forward_[at] |= Mask{1} << to[static_cast<size_t>(i)];
                    backward_[at] |= Mask{1} << from[static_cast<size_t>(i)];
                }
        rotationLength_ = rotation.length;
        // The orbits of the M-sets: an id per rank, and each orbit's size.
        constexpr uint32_t kNone = UINT32_MAX;
        orbitId_.assign(masks_.size(), kNone);
        orbitSize_.clear();
        orbitSet_.clear();
        for (size_t r = 0; r < masks_.size(); ++r) {
            if (orbitId_[r] != kNone)
                continue;
            const auto id = static_cast<uint32_t>(orbitSize_.size());
            uint32_t size = 0;
            Mask x = masks_[r];
            do {
                orbitId_[rank(x)] = id;
                ++size;
                x = rotate(x, forward_);
            } while (x != masks_[r]);
            orbitSize_.push_back(size);
            orbitSet_.push_back(masks_[r]);
        }
        work_ += masks_.size();
        net_.assign(orbitSize_.size(), 0);
        mark_.assign(orbitSize_.size(), 0);
        stamp_ = 0;
        setBases({});
    }

    // The orbits' counts for a wheel of these base tickets.
    void setBases(const std::vector<Mask>& bases) {
        const size_t orbits = orbitSize_.size();
        weight_.assign(orbits, 0);
        unmetOrbits_.resize(orbits);
        std::iota(unmetOrbits_.begin(), unmetOrbits_.end(), 0u);
        orbitPosition_.resize(orbits);
        std::iota(orbitPosition_.begin(), orbitPosition_.end(), 0u);
        unmetSets_ = masks_.size();
        for (Mask b : bases) {
            collectChange(0, b);
            applyMove();
        }
    }

    static Mask rotate(Mask s, const std::vector<Mask>& table) {
        Mask r = 0;
        for (const Mask* part = table.data(); s; s >>= 8, part += 256)
            r |= part[s & 0xFF];
        return r;
    }

    // How many distinct images a block has.
    uint32_t orbitLength(Mask b) const {
        uint32_t n = 1;
        for (Mask x = rotate(b, forward_); x != b; x = rotate(x, forward_))
            ++n;
        return n;
    }

    // The blocks of the base tickets' orbits, each once.
    std::vector<Mask> expand(const std::vector<Mask>& bases) const {
        std::vector<Mask> blocks;
        for (Mask b : bases) {
            Mask x = b;
            do {
                blocks.push_back(x);
                x = rotate(x, forward_);
            } while (x != b);
        }
        std::sort(blocks.begin(), blocks.end());
        blocks.erase(std::unique(blocks.begin(), blocks.end()), blocks.end());
        return blocks;
    }

    // An orbit's weight is its number of sets times the blocks meeting each; a base ticket adds
    // to it its orbit's length for each set of the orbit it meets itself.
    void touch(Mask set, long by) {
        const uint32_t id = orbitId_[rank(set)];
        if (mark_[id] != stamp_) {
            mark_[id] = stamp_;
            net_[id] = 0;
            touched_.push_back(id);
        }
        net_[id] += by;
    }

    void beginMove() {
        if (++stamp_ == 0) {
            std::fill(mark_.begin(), mark_.end(), 0);
            stamp_ = 1;
        }
        touched_.clear();
    }

    // The M-sets newly unmet (negative: newly met) by the changes touch() collected.
    long moveDelta() const {
        long delta = 0;
        for (uint32_t id : touched_) {
            const long after = weight_[id] + net_[id];
            if (weight_[id] > 0 && after == 0)
                delta += orbitSize_[id];
            else if (weight_[id] == 0 && after > 0)
                delta -= orbitSize_[id];
        }
        return delta;
    }

    void applyMove() {
        for (uint32_t id : touched_) {
            const long before = weight_[id];
            weight_[id] += net_[id];
            if (before == 0 && weight_[id] > 0) {
                const uint32_t at = orbitPosition_[id];
                const uint32_t last = unmetOrbits_.back();
                unmetOrbits_[at] = last;
                orbitPosition_[last] = at;
                unmetOrbits_.pop_back();
                unmetSets_ -= orbitSize_[id];
            } else if (before > 0 && weight_[id] == 0) {
                orbitPosition_[id] = static_cast<uint32_t>(unmetOrbits_.size());
                unmetOrbits_.push_back(id);
                unmetSets_ += orbitSize_[id];
            }
        }
    }

    // The change when base ticket `from` gives way to `to` (either 0: none), collected.
    void collectChange(Mask from, Mask to) {
        beginMove();
        const Mask gone = from & ~to, come = to & ~from;
        if (from && to && std::popcount(gone) == 1 && orbitLength(from) == orbitLength(to)) {
            // One number swapped: only the sets met through it change.
            const long length = orbitLength(from);
            const Mask outside = all_ & ~from & ~come;
            auto change = [&](Mask c) {
                touch(c | gone, -length);
                touch(c | come, length);
            };
            forEachSubset(from & ~gone, t_ - 1,
                          [&](Mask a) { forEachSubset(outside, m_ - t_, a, change); });
            work_ += 2 * touched_.size() + kMoveOverhead;
            return;
        }
        if (from) {
            const long length = orbitLength(from);
            forEachCovered(from, [&](Mask set) { touch(set, -length); });
        }
        if (to) {
            const long length = orbitLength(to);
            forEachCovered(to, [&](Mask set) { touch(set, length); });
        }
    }

    // Orbits added greedily until every M-set is met, then the cheapest base ticket dropped
    // and the rest annealed until every M-set is met again, as long as that succeeds. A failed
    // attempt's few unmet sets are then met by single tickets. `best` takes any smaller wheel.
    void symmetric(const Rotation& rotation, std::vector<Mask>& best, uint64_t bound) {
        makeRotation(rotation);
        std::vector<Mask> bases;
        if (!greedyOrbits(bases, phaseEnd_))
            return;
        auto offer = [&](std::vector<Mask> blocks) {
            if (blocks.size() < best.size()) {
                best = std::move(blocks);
                announce(best.size());
            }
        };
        std::vector<Mask> wheel = expand(bases);
        offer(wheel);
        // The base tickets of the smallest wheel so far: a failed attempt starts again from
        // them, dropping another ticket, while the work lasts.
        std::vector<Mask> met = bases;
        bool failed = false;
        while (wheel.size() > bound && bases.size() > 1 && !phaseOver()) {
            if (failed) {
                bases.erase(bases.begin() + static_cast<std::ptrdiff_t>(random(bases.size())));
                setBases(bases);
                symmetricTickets_ = expand(bases).size();
            } else {
                dropCheapestBase(bases);
            }
            if (annealOrbits(bases, phaseEnd_)) {
                wheel = expand(bases);
                offer(wheel);
                met = bases;
                failed = false;
                continue;
            }
            if (stopped_)
                return;
            if (phaseOver()) {
                // Single tickets for the few sets the orbits leave unmet.
                clearCounts();
                setBlocks(expand(bases));
                symmetricTickets_ = 0;
                greedy();
                offer(blocks_);
                return;
            }
            bases = met;
            failed = true;
        }
    }

    bool greedyOrbits(std::vector<Mask>& bases, uint64_t end) {
        constexpr int kCandidates = 16;
        while (unmetSets_ > 0) {
            if (work_ >= end || !report())
                return false;
            Mask bestBlock = 0;
            long bestGain = 0;
            for (int c = 0; c < kCandidates; ++c) {
                Mask b = orbitSet_[unmetOrbits_[random(unmetOrbits_.size())]];
                while (std::popcount(b) < k_)
                    b |= Mask{1} << randomBit(all_ & ~b);
                collectChange(0, b);
                const long gain = -moveDelta();
                if (gain > bestGain) {
                    bestGain = gain;
                    bestBlock = b;
                }
            }
            collectChange(0, bestBlock);
            applyMove();
            bases.push_back(bestBlock);
        }
        return true;
    }

    void dropCheapestBase(std::vector<Mask>& bases) {
        size_t cheapest = 0;
        long fewest = LONG_MAX;
        for (size_t i = 0; i < bases.size(); ++i) {
            collectChange(bases[i], 0);
            const long lost = moveDelta();
            if (lost < fewest) {
                fewest = lost;
                cheapest = i;
            }
        }
        collectChange(bases[cheapest], 0);
        applyMove();
        bases.erase(bases.begin() + static_cast<std::ptrdiff_t>(cheapest));
        symmetricTickets_ = expand(bases).size();
    }

    // Annealing over the base tickets until every M-set is met (true) or an attempt's work
    // is spent. A move takes an unmet orbit's set, a base ticket and an image of the set that
    // meet in most numbers, and swaps one of the ticket's other numbers for one of the image's
    // it lacks, so that the ticket's orbit meets the set. A change costs about as many unmet
    // sets as the orbit has tickets, hence a temperature in proportion, cooling as work goes.
    bool annealOrbits(std::vector<Mask>& bases, uint64_t end) {
        const uint64_t begin = work_;
        end = std::min(end, work_ + std::max<uint64_t>(totalWork_ / kOrbitAttemptShare, 1));
        const double hot = kOrbitStartTemperature * rotationLength_;
        const double cold = kOrbitEndTemperature * rotationLength_;
        uint64_t moves = 0;
        struct Candidate {
            size_t base;
            Mask image;
        };
        std::vector<Candidate> candidates;
        while (unmetSets_ > 0) {
            if (work_ >= end || ((++moves & 255) == 0 && !report()))
                return false;
            const double done =
                static_cast<double>(work_ - begin) / static_cast<double>(end - begin);
            const double temperature = hot * std::pow(cold / hot, done);
            const Mask s = orbitSet_[unmetOrbits_[random(unmetOrbits_.size())]];
            int most = -1;
            candidates.clear();
            Mask image = s;
            int r = 0;
            do {
                for (size_t i = 0; i < bases.size(); ++i) {
                    const int meet = bitCount(bases[i] & image);
                    if (meet > most) {
                        most = meet;
                        candidates.clear();
                    }
                    if (meet == most)
                        candidates.push_back({i, image});
                }
                image = rotate(image, backward_);
            } while (image != s && ++r < rotationLength_);
            work_ += static_cast<uint64_t>(r + 1) * (bases.size() / 8 + 1);
            const Candidate pick = candidates[random(candidates.size())];
            const Mask block = bases[pick.base];
            const Mask bx = Mask{1} << randomBit(block & ~pick.image);
            const Mask by = Mask{1} << randomBit(pick.image & ~block);
            const Mask next = (block & ~bx) | by;
            collectChange(block, next);
            const long delta = moveDelta();
            if (delta > 0 && uniform() >= std::exp(-static_cast<double>(delta) / temperature))
                continue;
            applyMove();
            bases[pick.base] = next;
        }
        return true;
    }

    void clearCounts() {
        std::fill(count_.begin(), count_.end(), 0);
        uncovered_.resize(count_.size());
        std::iota(uncovered_.begin(), uncovered_.end(), 0u);
        std::iota(position_.begin(), position_.end(), 0u);
        blocks_.clear();
    }

    // Per number, the blocks holding it, 64 to a word.
    void makeHolding() {
        words_ = (blocks_.size() + 63) / 64;
        holding_.assign(static_cast<size_t>(v_) * words_, 0);
        for (size_t i = 0; i < blocks_.size(); ++i)
            for (Mask r = blocks_[i]; r; r &= r - 1)
                holding_[static_cast<size_t>(std::countr_zero(r)) * words_ + i / 64] |= uint64_t{1}
                                                                                        << (i % 64);
    }

    // A block at random among those holding most of the set's numbers. Every block's count is
    // kept in bit planes, 64 blocks to a word, so a number adds to all of them in a few steps.
    size_t mostMeeting(Mask s) {
        const int levels = std::bit_width(static_cast<unsigned>(m_));
        planes_.assign(static_cast<size_t>(levels) * words_, 0);
        for (Mask r = s; r; r &= r - 1) {
            const uint64_t* holds = &holding_[static_cast<size_t>(std::countr_zero(r)) * words_];
            for (size_t w = 0; w < words_; ++w) {
                uint64_t carry = holds[w];
                for (int l = 0; l < levels && carry; ++l) {
                    uint64_t& plane = planes_[static_cast<size_t>(l) * words_ + w];
                    const uint64_t next = plane & carry;
                    plane ^= carry;
                    carry = next;
                }
            }
        }
        // From the highest plane down, keep the blocks with the bit set whenever any has it.
        top_.assign(words_, ~uint64_t{0});
        if (blocks_.size() % 64)
            top_.back() = (uint64_t{1} << (blocks_.size() % 64)) - 1;
        for (int l = levels - 1; l >= 0; --l) {
            const uint64_t* plane = &planes_[static_cast<size_t>(l) * words_];
            uint64_t any = 0;
            for (size_t w = 0; w < words_; ++w)
                any |= top_[w] & plane[w];
            if (any)
                for (size_t w = 0; w < words_; ++w)
                    top_[w] &= plane[w];
        }
        uint64_t ties = 0;
        for (uint64_t w : top_)
            ties += static_cast<uint64_t>(bitCount(w));
        uint64_t pick = random(ties);
        for (size_t w = 0;; ++w) {
            const auto here = static_cast<uint64_t>(bitCount(top_[w]));
            if (pick < here) {
                uint64_t bits = top_[w];
                for (; pick > 0; --pick)
                    bits &= bits - 1;
                return w * 64 + static_cast<size_t>(std::countr_zero(bits));
            }
            pick -= here;
        }
    }

    // exp(−d / temperature) for the worsenings d worth a draw.
    void updateAcceptance() {
        acceptance_.clear();
        acceptance_.push_back(1);
        for (int d = 1;; ++d) {
            const double p = std::exp(-d / temperature_);
            if (p < 1e-6)
                break;
            acceptance_.push_back(p);
        }
    }

    // One attempt at a size gets a third of the task's work.
    uint64_t attemptWork() const { return std::max<uint64_t>(totalWork_ / 3, 1); }

    bool outOfWork() const { return work_ >= totalWork_ || stopped_; }

    // Shows the work and the tickets to the calling thread, and hears of a stop.
    bool report() {
        published_.work.store(work_, std::memory_order_relaxed);
        published_.tickets.store(symmetricTickets_ ? symmetricTickets_ : blocks_.size(),
                                 std::memory_order_relaxed);
        stopped_ = control_.stop.stopped() ||
                   control_.metBy.load(std::memory_order_relaxed) < published_.task;
        return !stopped_;
    }

    // A wheel that meets the bound ends the later tasks.
    void announce(size_t size) {
        if (size > bound_)
            return;
        size_t first = control_.metBy.load();
        while (published_.task < first &&
               !control_.metBy.compare_exchange_weak(first, published_.task))
            ;
    }

    int v_, k_, t_, m_;
    uint64_t totalWork_;
    uint64_t bound_ = 0;
    Control& control_;
    Published& published_;
    std::mt19937_64 rng_;
    Mask all_;
    std::vector<uint32_t> rankTable_; // per byte of a mask and set bits below it, its rank part
    std::vector<Mask> masks_;         // every M-set by rank
    std::vector<uint32_t> count_;     // per M-set, the blocks meeting it in T
    std::vector<uint32_t> uncovered_; // the ranks of the M-sets no block meets
    std::vector<uint32_t> position_;  // an unmet M-set's place in uncovered_
    std::vector<Mask> blocks_;
    uint64_t work_ = 0;
    uint64_t phaseEnd_ = 0; // the work at which the present phase stops
    double temperature_ = 0;
    size_t words_ = 0;               // of 64 blocks
    std::vector<uint64_t> holding_;  // per number, the blocks holding it
    std::vector<uint64_t> planes_;   // per bit of a count, the blocks with it set
    std::vector<uint64_t> top_;      // the blocks holding most of a set's numbers
    std::vector<double> acceptance_; // by worsening, the chance to take it
    std::vector<Mask> forward_;      // per byte of a mask, its image under the rotation
    std::vector<Mask> backward_;     // and under the rotation back
    int rotationLength_ = 1;
    std::vector<uint32_t> orbitId_;     // per M-set, its orbit under the rotation
    std::vector<uint32_t> orbitSize_;   // per orbit, its M-sets
    std::vector<Mask> orbitSet_;        // per orbit, one of its M-sets
    std::vector<long> weight_;          // per orbit, its sets times the blocks meeting each
    std::vector<uint32_t> unmetOrbits_; // the orbits no block meets
    std::vector<uint32_t> orbitPosition_;
    uint64_t unmetSets_ = 0;     // the M-sets of the unmet orbits
    std::vector<long> net_;      // per orbit, the change a move makes to its weight
    std::vector<uint32_t> mark_; // per orbit, the move that last touched it
    uint32_t stamp_ = 0;
    std::vector<uint32_t> touched_; // the orbits the move touches
    size_t symmetricTickets_ = 0;   // while the rotations are tried, the tickets their wheel has
    bool stopped_ = false;          // cancelled, or out of time
};

// The calling thread's view of the tasks: the share of the planned work done, the tickets the
// running tasks hold, and the caller's answer.
class Progress {
public:
    Progress(const std::function<bool(double, size_t)>& callback, Control& control)
        : callback_(callback), control_(control) {}

    void plan(uint64_t work) { planned_ = static_cast<double>(std::max<uint64_t>(work, 1)); }

    // Runs task(i, published) for i in 0..count on up to maxThreads threads while the calling
    // thread shows the progress every 40 ms, and waits for them all.
    template <class Task> void run(size_t count, size_t maxThreads, Task&& task) {
        std::vector<Published> published(count);
        for (size_t i = 0; i < count; ++i)
            published[i].task = i;
        control_.metBy = SIZE_MAX;
        std::atomic<size_t> next{0};
        auto workDone = [&] {
            uint64_t sum = 0;
            for (const auto& p : published)
                sum += p.work.load(std::memory_order_relaxed);
            return sum;
        };
        const auto threads = static_cast<unsigned>(std::min<size_t>(
            {count, maxThreads, std::max<size_t>(1, std::thread::hardware_concurrency())}));
        const Outcome<void> ran = runOnThreads(
            threads,
            [&](unsigned) {
                // A task after one that met the bound need not start.
                for (size_t i;
                     (i = next++) < count && !control_.stop.stopped() && control_.metBy > i;)
                    task(i, published[i]);
            },
            [&](double share) {
                size_t tickets = 0;
                for (const auto& p : published)
                    if (const size_t n = p.tickets.load(std::memory_order_relaxed))
                        tickets = tickets ? std::min(tickets, n) : n;
                if (tickets)
                    tickets_ = tickets;
                if (!callback_ || callback_(share, tickets_))
                    return true;
                return false;
            },
            control_.stop, planned_, [&] { return static_cast<double>(done_ + workDone()); });
        done_ += workDone();
        if (ran.ending() == Ending::Failed)
            throw std::runtime_error(ran.reason());
    }

private:
    const std::function<bool(double, size_t)>& callback_;
    Control& control_;
    double planned_ = 1;
    uint64_t done_ = 0;
    size_t tickets_ = 0;
};

// A task's own seed: the search's seed, stirred with the task's number.
uint64_t taskSeed(uint64_t seed, uint64_t task) {
    return splitMix(seed + 0x9E3779B97F4A7C15ull * task);
}

std::vector<int> sortedNumbers(const WheelRequest& request) {
    std::vector<int> numbers = request.numbers;
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

uint64_t ceilDiv(uint64_t a, uint64_t b) {
    return (a + b - 1) / b;
}

} // namespace

uint64_t wheelBinomial(int n, int k) {
    if (k < 0 || n < 0 || k > n)
        return 0;
    if (n <= kMaxV)
        return binomials().c[n][k];
    uint64_t r = 1;
    for (int i = 1; i <= k; ++i)
        r = r * static_cast<uint64_t>(n - k + i) / static_cast<uint64_t>(i);
    return r;
}

std::string wheelFault(const WheelRequest& request, int poolSize, bool numbersToo) {
    const int v = static_cast<int>(request.numbers.size());
    const int k = request.ticketSize, t = request.guarantee, m = request.ifDrawn;
    if (numbersToo) {
        std::set<int> seen;
        for (int n : request.numbers) {
            if (n < 1 || n > poolSize)
                return std::to_string(n) + " is outside 1.." + std::to_string(poolSize);
            if (!seen.insert(n).second)
                return std::to_string(n) + " appears twice";
        }
    }
    if (t < 1)
        return "the guarantee T must be 1 or more";
    if (t > m)
        return "the guarantee T " + std::to_string(t) + " is more than M " + std::to_string(m);
    if (m > k)
        return "M " + std::to_string(m) + " is more than a ticket's " + std::to_string(k) +
               " numbers";
    if (m > v)
        return "M " + std::to_string(m) + " is more than the " + std::to_string(v) + " numbers";
    if (k > v)
        return std::to_string(v) + " numbers are fewer than a ticket's " + std::to_string(k);
    if (v > kMaxV)
        return std::to_string(v) + " numbers are more than " + std::to_string(kMaxV);
    return {};
}

uint64_t wheelLowerBound(int v, int k, int t, int m) {
    if (m == t) {
        // Schönheim, from the inside out.
        uint64_t bound = 1;
        for (int i = t - 1; i >= 0; --i)
            bound = ceilDiv(static_cast<uint64_t>(v - i) * bound, static_cast<uint64_t>(k - i));
        return bound;
    }
    uint64_t perTicket = 0;
    for (int j = t; j <= std::min(k, m); ++j)
        perTicket += wheelBinomial(k, j) * wheelBinomial(v - k, m - j);
    const uint64_t byCount = ceilDiv(wheelBinomial(v, m), std::max<uint64_t>(perTicket, 1));
    // One ticket meets every M-set in T exactly when the numbers it leaves out cannot hold
    // more than M − T of one.
    const uint64_t byOne = m - std::min(m, v - k) >= t ? 1 : 2;
    return std::max(byCount, byOne);
}

std::optional<Wheel> searchWheel(const WheelRequest& request, const WheelSearch& search) {
    const std::vector<int> numbers = sortedNumbers(request);
    const int v = static_cast<int>(numbers.size());
    const int k = request.ticketSize, t = request.guarantee, m = request.ifDrawn;
    const uint64_t bound = wheelLowerBound(v, k, t, m);
    Control control(search.seconds);
    Progress progress{search.progress, control};
    // A task keeps about 32 bytes per M-set: as many at once as fit in kTaskMemory.
    const size_t threads = std::max<uint64_t>(1, kTaskMemory / (32 * wheelBinomial(v, m) + 1));
    // The start on a share of the work; then, while the bound is not met, every rotation's
    // wheels, and tabu searches from the smallest wheels found, each task with
    // its own seed and work, so the wheel does not depend on how many threads share them.
    const uint64_t startWork = std::max<uint64_t>(1, search.work / kAnnealShare);
    std::vector<Mask> best;
    progress.plan(startWork + (search.work / kSymmetricShare) * rotations(v).size() +
                  (search.work / kTabuShare) * kTabuRuns);
    progress.run(1, 1, [&](size_t, Published& published) {
        Search engine(v, k, t, m, search.seed, search.work, control, published);
        best = engine.start(startWork, bound);
    });
    // The wheels found so far, smallest first; the tabu searches start from the first few.
    std::vector<std::vector<Mask>> starts;
    auto offer = [&](std::vector<Mask> wheel) {
        if (wheel.empty() || std::find(starts.begin(), starts.end(), wheel) != starts.end())
            return;
        starts.insert(
            std::upper_bound(starts.begin(), starts.end(), wheel,
                             [](const auto& a, const auto& b) { return a.size() < b.size(); }),
            std::move(wheel));
    };
    offer(best);
    if (!control.stop.stopped() && best.size() > bound) {
        const std::vector<Rotation> list = rotations(v);
        std::vector<std::vector<Mask>> found(list.size());
        progress.run(list.size(), threads, [&](size_t i, Published& published) {
            Search engine(v, k, t, m, taskSeed(search.seed, 1 + i), search.work / kSymmetricShare,
                          control, published);
            found[i] = engine.rotated(list[i], best, bound);
        });
        for (auto& wheel : found)
            offer(std::move(wheel));
        best = starts.front();
    }
    if (!control.stop.stopped() && best.size() > bound) {
        std::vector<std::vector<Mask>> found(kTabuRuns);
        progress.run(kTabuRuns, threads, [&](size_t i, Published& published) {
            Search engine(v, k, t, m, taskSeed(search.seed, 100 + i), search.work / kTabuShare,
                          control, published);
            // Half from the smallest wheel, the others each from the next.
            const size_t from = i < kTabuRuns / 2 ? 0 : i - kTabuRuns / 2 + 1;
            found[i] = engine.tabuFrom(starts[std::min(from, starts.size() - 1)], bound);
        });
        for (auto& wheel : found)
            if (!wheel.empty() && wheel.size() < best.size())
                best = std::move(wheel);
    }
    if (control.stop.cancelled() || best.empty())
        return std::nullopt;
    Wheel wheel;
    wheel.lowerBound = bound;
    wheel.timedOut = control.stop.timedOut();
    for (Mask b : best) {
        WheelTicket ticket;
        for (; b; b &= b - 1)
            ticket.push_back(numbers[static_cast<size_t>(std::countr_zero(b))]);
        wheel.tickets.push_back(std::move(ticket));
    }
    std::sort(wheel.tickets.begin(), wheel.tickets.end());
    return wheel;
}

std::vector<WheelTicket> fullWheel(const WheelRequest& request) {
    const std::vector<int> numbers = sortedNumbers(request);
    std::vector<WheelTicket> tickets;
    WheelTicket ticket;
    auto walk = [&](auto& self, size_t from) -> void {
        if (static_cast<int>(ticket.size()) == request.ticketSize) {
            tickets.push_back(ticket);
            return;
        }
        for (size_t i = from; i < numbers.size(); ++i) {
            ticket.push_back(numbers[i]);
            self(self, i + 1);
            ticket.pop_back();
        }
    };
    walk(walk, 0);
    return tickets;
}

WheelCheck checkWheel(const WheelRequest& request, const std::vector<WheelTicket>& tickets,
                      size_t listed) {
    const std::vector<int> numbers = sortedNumbers(request);
    std::vector<Mask> ticketMasks;
    for (const auto& ticket : tickets) {
        Mask mask = 0;
        for (int n : ticket)
            if (auto at = std::lower_bound(numbers.begin(), numbers.end(), n);
                at != numbers.end() && *at == n)
                mask |= Mask{1} << (at - numbers.begin());
        ticketMasks.push_back(mask);
    }
    WheelCheck check;
    const int m = request.ifDrawn;
    Mask drawn = 0;
    auto walk = [&](auto& self, int from, int left) -> void {
        if (left == 0) {
            ++check.conditions;
            for (Mask t : ticketMasks)
                if (std::popcount(t & drawn) >= request.guarantee)
                    return;
            if (check.holes++ < listed) {
                WheelTicket hole;
                for (Mask d = drawn; d; d &= d - 1)
                    hole.push_back(numbers[static_cast<size_t>(std::countr_zero(d))]);
                check.someHoles.push_back(std::move(hole));
            }
            return;
        }
        for (int i = from; i + left <= static_cast<int>(numbers.size()); ++i) {
            drawn |= Mask{1} << i;
            self(self, i + 1, left - 1);
            drawn &= ~(Mask{1} << i);
        }
    };
    walk(walk, 0, m);
    return check;
}

double conditionChance(int v, int ifDrawn, int balls, int poolSize) {
    const std::vector<double> chances = hitChances(v, balls, poolSize);
    double sum = 0;
    for (size_t k = static_cast<size_t>(std::max(ifDrawn, 0)); k < chances.size(); ++k)
        sum += chances[k];
    return std::min(sum, 1.0);
}

} // namespace quorlin
