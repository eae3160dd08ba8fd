// SPDX-License-Identifier: GPL-3.0-or-later
#include "wheels/annealing.h"

#include <cmath>

namespace quorlin::wheels {

namespace {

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

} // namespace

std::optional<CompleteWheel> Annealer::meetAll() {
    CoverState& c = cover_;
    Task& task = c.task();
    const int v = c.v(), k = c.k(), t = c.t(), m = c.m();
    const uint64_t attemptEnd = std::min(task.phaseEnd(), task.work() + task.attemptWork());
    const uint64_t period = std::max<uint64_t>(1, static_cast<uint64_t>(c.blocks().size()) *
                                                      static_cast<uint64_t>(k * (v - k)));
    const double end = m > t ? kEndTemperatureAbove : kEndTemperature;
    if (temperature_ <= 0)
        temperature_ = m > t ? kStartTemperatureAbove : kStartTemperature;
    updateAcceptance();
    std::vector<uint32_t> lost, gained;
    c.makeHolding();
    uint64_t moves = 0;
    size_t fewest = c.unmet();
    uint64_t sinceFewest = 0;
    while (c.unmet() > 0) {
        if (task.work() >= attemptEnd ||
            ((++moves & 255) == 0 && !task.report(c.blocks().size()))) {
            temperature_ = 0;
            return std::nullopt;
        }
        if (moves % period == 0) {
            temperature_ = std::max(end, temperature_ * kCooling);
            updateAcceptance();
            // Cold and no better for long: frozen, another start does better.
            if (++sinceFewest > kFrozenPeriods && temperature_ <= end) {
                temperature_ = 0;
                return std::nullopt;
            }
        }
        const Mask s = c.randomUnmet();
        const size_t which = c.mostMeeting(s);
        const Mask block = c.blocks()[which];
        const int x = task.randomBit(block & ~s);
        const int y = task.randomBit(s & ~block);
        const Mask by = Mask{1} << y;
        const Mask bx = Mask{1} << x;
        // The sets that change: T of the block's numbers with x but not y, which the block
        // stops meeting, and the same with y for x, which it starts meeting.
        lost.clear();
        gained.clear();
        int delta = 0;
        auto change = [&](Mask rest) {
            const uint32_t out = c.rank(rest | bx);
            const uint32_t in = c.rank(rest | by);
            delta += c.meeting(out) == 1 ? 1 : 0;
            delta -= c.meeting(in) == 0 ? 1 : 0;
            lost.push_back(out);
            gained.push_back(in);
        };
        const Mask outside = c.all() & ~block & ~by;
        forEachSubset(block & ~bx, t - 1,
                      [&](Mask a) { forEachSubset(outside, m - t, a, change); });
        task.spend(2 * lost.size() + c.blocks().size() / 8 + kMoveOverhead);
        if (delta > 0 &&
            (delta >= static_cast<int>(acceptance_.size()) || task.uniform() >= acceptance_[delta]))
            continue;
        for (uint32_t r : lost)
            c.uncover(r);
        for (uint32_t r : gained)
            c.cover(r);
        c.swapNumber(which, x, y);
        if (c.unmet() < fewest) {
            fewest = c.unmet();
            sinceFewest = 0;
        }
    }
    return c.complete();
}

// exp(−d / temperature) for the worsenings d worth a draw.
void Annealer::updateAcceptance() {
    acceptance_.clear();
    acceptance_.push_back(1);
    for (int d = 1;; ++d) {
        const double p = std::exp(-d / temperature_);
        if (p < 1e-6)
            break;
        acceptance_.push_back(p);
    }
}

} // namespace quorlin::wheels
