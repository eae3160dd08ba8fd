// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quorlin {

// A wheel: tickets of K numbers out of v chosen ones such that whenever M of the v numbers are
// among a draw's, some ticket holds at least T of them (T ≤ M ≤ K ≤ v). M = T is the classic
// covering. The fewer tickets the better; the search looks for few, the checker proves the
// guarantee by trying every M of the v numbers.

using WheelTicket = std::vector<int>; // ascending numbers

struct WheelRequest {
    std::vector<int> numbers; // the v chosen numbers, distinct
    int ticketSize = 0;       // K
    int guarantee = 0;        // T
    int ifDrawn = 0;          // M
};

// The most M-sets of the v numbers the search keeps a count for, and the most the checker
// tries: C(22, 7) is 170,544, C(30, 6) 593,775.
constexpr uint64_t kMaxSearchConditions = 2'000'000;
constexpr uint64_t kMaxCheckConditions = 50'000'000;
// The most tickets --full writes.
constexpr uint64_t kMaxFullTickets = 2'000'000;

// Why the request cannot be wheeled in a pool of 1..poolSize ("T 4 is more than M 3", "50 is
// outside 1..49", "7 appears twice"); empty when it can. Sizes only when `numbersToo` is false.
std::string wheelFault(const WheelRequest& request, int poolSize, bool numbersToo = true);

// C(n, k) for the small sizes of wheels, exact; 0 when k > n or k < 0.
uint64_t wheelBinomial(int n, int k);

// A proven lower bound on the tickets any wheel for the request needs: with M = T Schönheim's
// bound ceil(v/K ceil((v−1)/(K−1) ... ceil((v−T+1)/(K−T+1)))); with M > T the M-sets over the
// most one ticket can meet in T, and 2 when one ticket leaves M numbers out.
uint64_t wheelLowerBound(int v, int ticketSize, int guarantee, int ifDrawn);

constexpr uint64_t kWheelSeed = 20261217;
// The search's work in M-set look-ups (a move counts a few dozen more). The start gets an
// eighth of it; then, each on a thread of its own, every rotation's wheels a quarter and two
// tabu searches half each: about five seconds at v = 22, K = 7 on a desktop machine with
// eight threads, nine on two.
constexpr uint64_t kWheelWork = 400'000'000;

struct WheelSearch {
    uint64_t seed = kWheelSeed;
    uint64_t work = kWheelWork; // look-ups; the same seed and work give the same wheel,
                                // whatever the number of threads
    double seconds = 10;        // a bound on a slow machine; 0: none
    // Called on the calling thread with the share of the work done, every 40 ms or so, and the
    // number of tickets the search holds (growing at the start, then the fewest any of its
    // parts tries to meet every M-set with); returning false cancels.
    std::function<bool(double, size_t)> progress;
};

struct Wheel {
    std::vector<WheelTicket> tickets; // each ascending, in ascending order
    uint64_t lowerBound = 0;          // wheelLowerBound: when size() meets it, none is smaller
    bool timedOut = false;            // the time bound, not the work, ended the search
};

// A small wheel for a request without fault. None when the progress callback cancelled it.
std::optional<Wheel> searchWheel(const WheelRequest& request, const WheelSearch& search = {});

// Every combination of K of the numbers, in ascending order.
std::vector<WheelTicket> fullWheel(const WheelRequest& request);

struct WheelCheck {
    uint64_t conditions = 0;            // C(v, M): the draws of M of the numbers tried
    uint64_t holes = 0;                 // of them, those no ticket meets in T numbers
    std::vector<WheelTicket> someHoles; // the first of the holes, ascending
    bool holds() const { return holes == 0; }
};

// Tries every M of the request's numbers against every ticket, independently of the search.
// Numbers of a ticket outside the request's count for nothing. Lists at most `listed` holes.
WheelCheck checkWheel(const WheelRequest& request, const std::vector<WheelTicket>& tickets,
                      size_t listed = 1000);

// The chance that a fair draw of `balls` out of 1..poolSize holds M or more of v chosen
// numbers: the hypergeometric's upper tail.
double conditionChance(int v, int ifDrawn, int balls, int poolSize);

} // namespace quorlin
