// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One task of the wheel search: its own generator and amount of work, so that what it finds
// does not depend on the thread that runs it, and what it shares with the others: the stop,
// and which of them met the lower bound.
#include "platform/core/stop_control.h"
#include "wheels/subsets.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <random>

namespace quorlin::wheels {

// A move's cost beyond its look-ups, in look-ups of about the same time.
constexpr uint64_t kMoveOverhead = 20;

// What the tasks of one search share.
struct SearchControl {
    explicit SearchControl(StopControl& stop) : stop(stop) {}
    StopControl& stop; // the user's cancel and the time bound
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

class Task {
public:
    // `work` in M-set look-ups (a move counts a few dozen more); `bound` the proven lower bound.
    Task(uint64_t seed, uint64_t work, uint64_t bound, SearchControl& control, Published& published)
        : rng_(seed), totalWork_(work), phaseEnd_(work), bound_(bound), control_(control),
          published_(published) {}

    uint64_t random(uint64_t n) { return rng_() % n; }
    double uniform() { return static_cast<double>(rng_() >> 11) * 0x1p-53; }
    // One of the set bits of `mask`, at random.
    int randomBit(Mask mask) {
        int skip = static_cast<int>(random(static_cast<uint64_t>(bitCount(mask))));
        while (skip-- > 0)
            mask &= mask - 1;
        return std::countr_zero(mask);
    }

    void spend(uint64_t lookUps) { work_ += lookUps; }
    uint64_t work() const { return work_; }
    uint64_t totalWork() const { return totalWork_; }
    uint64_t bound() const { return bound_; }

    // The work at which the present phase stops; the task's whole work at first.
    void endPhaseAt(uint64_t end) { phaseEnd_ = std::min(totalWork_, end); }
    uint64_t phaseEnd() const { return phaseEnd_; }
    bool phaseOver() const { return work_ >= phaseEnd_ || outOfWork(); }
    bool outOfWork() const { return work_ >= totalWork_ || stopped_; }
    // One attempt at a size gets a third of the task's work.
    uint64_t attemptWork() const { return std::max<uint64_t>(totalWork_ / 3, 1); }

    // Shows the work and the tickets to the calling thread, and hears of a stop: false once
    // the search is cancelled, out of time, or a task before this one met the lower bound.
    bool report(size_t tickets) {
        published_.work.store(work_, std::memory_order_relaxed);
        published_.tickets.store(tickets, std::memory_order_relaxed);
        stopped_ = control_.stop.stopped() ||
                   control_.metBy.load(std::memory_order_relaxed) < published_.task;
        return !stopped_;
    }
    bool stopped() const { return stopped_; }

    // A wheel of `size` tickets that meets the bound ends the later tasks.
    void announce(size_t size) {
        if (size > bound_)
            return;
        size_t first = control_.metBy.load();
        while (published_.task < first &&
               !control_.metBy.compare_exchange_weak(first, published_.task))
            ;
    }

private:
    std::mt19937_64 rng_;
    uint64_t work_ = 0;
    uint64_t totalWork_;
    uint64_t phaseEnd_;
    uint64_t bound_;
    SearchControl& control_;
    Published& published_;
    bool stopped_ = false; // cancelled, out of time, or the bound met before
};

} // namespace quorlin::wheels
