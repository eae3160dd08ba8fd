// SPDX-License-Identifier: GPL-3.0-or-later
#include "wheels/rotations.h"

#include "wheels/greedy.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <numeric>

namespace quorlin::wheels {

namespace {

// An attempt at a number of base tickets gets one part in kOrbitAttemptShare of the task's
// work (longer attempts did better than more of them), at temperatures per ticket of an orbit
// from hot to cold.
constexpr uint64_t kOrbitAttemptShare = 2;
constexpr double kOrbitStartTemperature = 1.0;
constexpr double kOrbitEndTemperature = 0.1;

} // namespace

std::vector<Rotation> rotations(int v) {
    std::vector<Rotation> list;
    for (int cycles = 1; cycles <= 4; ++cycles)
        for (int fixed = 0; fixed <= 3; ++fixed)
            if ((v - fixed) % cycles == 0 && (v - fixed) / cycles >= 3)
                list.push_back({(v - fixed) / cycles, cycles});
    return list;
}

OrbitCover::OrbitCover(CoverState& cover, const Rotation& rotation)
    : cover_(cover), task_(cover.task()) {
    const int v = cover.v();
    std::vector<int> to(static_cast<size_t>(v)), from(static_cast<size_t>(v));
    std::iota(to.begin(), to.end(), 0);
    for (int c = 0; c < rotation.cycles; ++c)
        for (int j = 0; j < rotation.length; ++j)
            to[static_cast<size_t>(c * rotation.length + j)] =
                c * rotation.length + (j + 1) % rotation.length;
    for (int i = 0; i < v; ++i)
        from[static_cast<size_t>(to[static_cast<size_t>(i)])] = i;
    const int chunks = (v + 7) / 8;
    forward_.assign(static_cast<size_t>(chunks) * 256, 0);
    backward_.assign(static_cast<size_t>(chunks) * 256, 0);
    for (int chunk = 0; chunk < chunks; ++chunk)
        for (unsigned byte = 0; byte < 256; ++byte)
            for (unsigned bits = byte; bits; bits &= bits - 1) {
                const int i = 8 * chunk + std::countr_zero(bits);
                if (i >= v)
                    continue;
                const size_t at = static_cast<size_t>(chunk) * 256 + byte;
                forward_[at] |= Mask{1} << to[static_cast<size_t>(i)];
                backward_[at] |= Mask{1} << from[static_cast<size_t>(i)];
            }
    rotationLength_ = rotation.length;
    // The orbits of the M-sets: an id per rank, and each orbit's size.
    constexpr uint32_t kNone = UINT32_MAX;
    orbitId_.assign(cover.sets(), kNone);
    for (size_t r = 0; r < cover.sets(); ++r) {
        if (orbitId_[r] != kNone)
            continue;
        const auto id = static_cast<uint32_t>(orbitSize_.size());
        uint32_t size = 0;
        const Mask first = cover.set(r);
        Mask x = first;
        do {
            orbitId_[cover.rank(x)] = id;
            ++size;
            x = rotate(x, forward_);
        } while (x != first);
        orbitSize_.push_back(size);
        orbitSet_.push_back(first);
    }
    task_.spend(cover.sets());
    net_.assign(orbitSize_.size(), 0);
    mark_.assign(orbitSize_.size(), 0);
    stamp_ = 0;
    setBases({});
}

void OrbitCover::setBases(std::vector<Mask> bases) {
    const size_t orbits = orbitSize_.size();
    weight_.assign(orbits, 0);
    unmetOrbits_.resize(orbits);
    std::iota(unmetOrbits_.begin(), unmetOrbits_.end(), 0u);
    orbitPosition_.resize(orbits);
    std::iota(orbitPosition_.begin(), orbitPosition_.end(), 0u);
    unmetSets_ = cover_.sets();
    for (Mask b : bases) {
        collectChange(0, b);
        applyMove();
    }
    bases_ = std::move(bases);
    shown_ = bases_.empty() ? 0 : expand(bases_).size();
}

Mask OrbitCover::rotate(Mask s, const std::vector<Mask>& table) {
    Mask r = 0;
    for (const Mask* part = table.data(); s; s >>= 8, part += 256)
        r |= part[s & 0xFF];
    return r;
}

// How many distinct images a block has.
uint32_t OrbitCover::orbitLength(Mask b) const {
    uint32_t n = 1;
    for (Mask x = rotate(b, forward_); x != b; x = rotate(x, forward_))
        ++n;
    return n;
}

std::vector<Mask> OrbitCover::expand(const std::vector<Mask>& bases) const {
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

std::optional<CompleteWheel> OrbitCover::complete() const {
    if (unmetSets_ > 0)
        return std::nullopt;
    return CompleteWheel(expand(bases_));
}

// An orbit's weight is its number of sets times the blocks meeting each; a base ticket adds
// to it its orbit's length for each set of the orbit it meets itself.
void OrbitCover::touch(Mask set, long by) {
    const uint32_t id = orbitId_[cover_.rank(set)];
    if (mark_[id] != stamp_) {
        mark_[id] = stamp_;
        net_[id] = 0;
        touched_.push_back(id);
    }
    net_[id] += by;
}

void OrbitCover::beginMove() {
    if (++stamp_ == 0) {
        std::fill(mark_.begin(), mark_.end(), 0);
        stamp_ = 1;
    }
    touched_.clear();
}

// The M-sets newly unmet (negative: newly met) by the changes touch() collected.
long OrbitCover::moveDelta() const {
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

void OrbitCover::applyMove() {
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
void OrbitCover::collectChange(Mask from, Mask to) {
    beginMove();
    const Mask gone = from & ~to, come = to & ~from;
    const int t = cover_.t(), m = cover_.m();
    if (from && to && std::popcount(gone) == 1 && orbitLength(from) == orbitLength(to)) {
        // One number swapped: only the sets met through it change.
        const long length = orbitLength(from);
        const Mask outside = cover_.all() & ~from & ~come;
        auto change = [&](Mask c) {
            touch(c | gone, -length);
            touch(c | come, length);
        };
        forEachSubset(from & ~gone, t - 1,
                      [&](Mask a) { forEachSubset(outside, m - t, a, change); });
        task_.spend(2 * touched_.size() + kMoveOverhead);
        return;
    }
    if (from) {
        const long length = orbitLength(from);
        cover_.forEachCovered(from, [&](Mask set) { touch(set, -length); });
    }
    if (to) {
        const long length = orbitLength(to);
        cover_.forEachCovered(to, [&](Mask set) { touch(set, length); });
    }
}

std::optional<CompleteWheel> OrbitCover::addGreedily(uint64_t end) {
    constexpr int kCandidates = 16;
    while (unmetSets_ > 0) {
        if (task_.work() >= end || !task_.report(0))
            return std::nullopt;
        Mask bestBlock = 0;
        long bestGain = 0;
        for (int c = 0; c < kCandidates; ++c) {
            Mask b = orbitSet_[unmetOrbits_[task_.random(unmetOrbits_.size())]];
            while (std::popcount(b) < cover_.k())
                b |= Mask{1} << task_.randomBit(cover_.all() & ~b);
            collectChange(0, b);
            const long gain = -moveDelta();
            if (gain > bestGain) {
                bestGain = gain;
                bestBlock = b;
            }
        }
        collectChange(0, bestBlock);
        applyMove();
        bases_.push_back(bestBlock);
    }
    return complete();
}

void OrbitCover::dropCheapestBase() {
    size_t cheapest = 0;
    long fewest = LONG_MAX;
    for (size_t i = 0; i < bases_.size(); ++i) {
        collectChange(bases_[i], 0);
        const long lost = moveDelta();
        if (lost < fewest) {
            fewest = lost;
            cheapest = i;
        }
    }
    collectChange(bases_[cheapest], 0);
    applyMove();
    bases_.erase(bases_.begin() + static_cast<std::ptrdiff_t>(cheapest));
    shown_ = expand(bases_).size();
}

// A move takes an unmet orbit's set, a base ticket and an image of the set that meet in most
// numbers, and swaps one of the ticket's other numbers for one of the image's it lacks, so
// that the ticket's orbit meets the set. A change costs about as many unmet sets as the orbit
// has tickets, hence a temperature in proportion, cooling as work goes.
std::optional<CompleteWheel> OrbitCover::anneal(uint64_t end) {
    const uint64_t begin = task_.work();
    end =
        std::min(end, task_.work() + std::max<uint64_t>(task_.totalWork() / kOrbitAttemptShare, 1));
    const double hot = kOrbitStartTemperature * rotationLength_;
    const double cold = kOrbitEndTemperature * rotationLength_;
    uint64_t moves = 0;
    struct Candidate {
        size_t base;
        Mask image;
    };
    std::vector<Candidate> candidates;
    while (unmetSets_ > 0) {
        if (task_.work() >= end || ((++moves & 255) == 0 && !task_.report(shown_)))
            return std::nullopt;
        const double done =
            static_cast<double>(task_.work() - begin) / static_cast<double>(end - begin);
        const double temperature = hot * std::pow(cold / hot, done);
        const Mask s = orbitSet_[unmetOrbits_[task_.random(unmetOrbits_.size())]];
        int most = -1;
        candidates.clear();
        Mask image = s;
        int r = 0;
        do {
            for (size_t i = 0; i < bases_.size(); ++i) {
                const int meet = bitCount(bases_[i] & image);
                if (meet > most) {
                    most = meet;
                    candidates.clear();
                }
                if (meet == most)
                    candidates.push_back({i, image});
            }
            image = rotate(image, backward_);
        } while (image != s && ++r < rotationLength_);
        task_.spend(static_cast<uint64_t>(r + 1) * (bases_.size() / 8 + 1));
        const Candidate pick = candidates[task_.random(candidates.size())];
        const Mask block = bases_[pick.base];
        const Mask bx = Mask{1} << task_.randomBit(block & ~pick.image);
        const Mask by = Mask{1} << task_.randomBit(pick.image & ~block);
        const Mask next = (block & ~bx) | by;
        collectChange(block, next);
        const long delta = moveDelta();
        if (delta > 0 && task_.uniform() >= std::exp(-static_cast<double>(delta) / temperature))
            continue;
        applyMove();
        bases_[pick.base] = next;
    }
    return complete();
}

CompleteWheel rotatedSearch(CoverState& cover, const Rotation& rotation, CompleteWheel best) {
    Task& task = cover.task();
    OrbitCover orbits(cover, rotation);
    auto offer = [&](std::optional<CompleteWheel> wheel) {
        if (wheel && wheel->size() < best.size()) {
            best = std::move(*wheel);
            task.announce(best.size());
        }
    };
    std::optional<CompleteWheel> first = orbits.addGreedily(task.phaseEnd());
    if (!first)
        return best;
    size_t size = first->size();
    offer(std::move(first));
    // The base tickets of the smallest wheel so far: a failed attempt starts again from them,
    // dropping another ticket, while the work lasts.
    std::vector<Mask> met = orbits.bases();
    bool failed = false;
    while (size > task.bound() && met.size() > 1 && !task.phaseOver()) {
        if (failed) {
            std::vector<Mask> fewer = met;
            fewer.erase(fewer.begin() + static_cast<std::ptrdiff_t>(task.random(fewer.size())));
            orbits.setBases(std::move(fewer));
        } else {
            orbits.dropCheapestBase();
        }
        if (std::optional<CompleteWheel> wheel = orbits.anneal(task.phaseEnd())) {
            size = wheel->size();
            offer(std::move(wheel));
            met = orbits.bases();
            failed = false;
            continue;
        }
        if (task.stopped())
            break;
        if (task.phaseOver()) {
            // Single tickets for the few sets the orbits leave unmet; a stop before they are
            // all met leaves no wheel to offer.
            cover.clear();
            cover.setBlocks(orbits.expand(orbits.bases()));
            offer(greedy(cover));
            break;
        }
        failed = true;
    }
    return best;
}

} // namespace quorlin::wheels
