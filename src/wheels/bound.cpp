// SPDX-License-Identifier: GPL-3.0-or-later
// Schönheim's bound for M = T; for M > T a count of the M-sets one ticket meets, which is weak.
#include "wheels/bound.h"

#include "wheels/task.h"
#include "wheels/wheel.h"

#include <algorithm>

namespace quorlin {

namespace {

uint64_t ceilDiv(uint64_t a, uint64_t b) {
    return (a + b - 1) / b;
}

} // namespace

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
        perTicket += binomial(k, j) * binomial(v - k, m - j);
    const uint64_t byCount = ceilDiv(binomial(v, m), std::max<uint64_t>(perTicket, 1));
    // One ticket meets every M-set in T exactly when the numbers it leaves out cannot hold
    // more than M − T of one.
    const uint64_t byOne = m - std::min(m, v - k) >= t ? 1 : 2;
    return std::max(byCount, byOne);
}

uint64_t wheelWork(int v, int k, int t, int m) {
    // Look-ups per ticket, move and size: at 36 the annealing's cooling fits in at every size
    // on the rows of the tests and the benchmark, and the large ones keep the whole work.
    constexpr double kPerTicketMoveAndSize = 36;
    const double tickets = static_cast<double>(wheelLowerBound(v, k, t, m));
    const double moveCost = 2.0 * static_cast<double>(binomial(k - 1, t - 1)) *
                                static_cast<double>(binomial(v - k - 1, m - t)) +
                            tickets / 8 + static_cast<double>(wheels::kMoveOverhead);
    const double work = kPerTicketMoveAndSize * tickets * tickets * k * (v - k) * moveCost;
    return work >= static_cast<double>(kWheelWork)
               ? kWheelWork
               : std::max<uint64_t>(1, static_cast<uint64_t>(work));
}

} // namespace quorlin
