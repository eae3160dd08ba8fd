// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "statistics.h"

#include "platform/core/outcome.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quorlin {

// How unlikely it is that a fair draw puts as many numbers (pairs) outside their band as a
// history shows. The counts of the numbers, and more so of the pairs that share a number,
// depend on each other, so the count outside follows no simple law: fair histories of the same
// size are simulated instead, each draw B distinct numbers of 1..P, all sets equally likely.
// Run r draws from its own generator, seeded from kSimulationSeed and r, so the result is the
// same however the runs are shared between threads.

constexpr uint64_t kSimulationSeed = 20240607;
// Enough for two significant digits where it matters: near 0.04 the standard error is 0.002.
constexpr int kDefaultSimulationRuns = 10'000;
constexpr int kMaxSimulationRuns = 10'000'000;

enum class BandKind : uint8_t { Numbers, Pairs };

struct SimulationRequest {
    int runs = kDefaultSimulationRuns;
    unsigned threads = 0; // 0: as many as the work is worth, up to one per core
    // Called now and then with the share done; false cancels.
    std::function<bool(double)> progress;
};

// What the simulation found: outside[k] is the runs with exactly k numbers (pairs) outside
// their band, k = 0..P (0..P(P − 1)/2).
struct OutsideSimulation {
    BandKind kind = BandKind::Numbers;
    int draws = 0;
    int balls = 0;
    int poolSize = 0;
    int runs = 0;
    uint64_t seed = kSimulationSeed;
    std::vector<uint32_t> outside;
};

// `runs` fair histories of `draws` draws of B of 1..P. Cancelled when the progress callback
// said so, Failed with the reason when memory or a thread could not be had.
Outcome<OutsideSimulation> simulateOutside(BandKind kind, int draws, int balls, int poolSize,
                                           const SimulationRequest& request = {});

// The share of the runs with at least `count` outside, and the standard error of that share,
// sqrt(p(1 − p)/runs).
struct SimulatedChance {
    double p = 0;
    double standardError = 0;
    uint32_t reached = 0; // runs with at least `count` outside
};
SimulatedChance chanceOfAtLeast(const OutsideSimulation& simulation, int count);

// "chance of 6 or more of 49 outside for a fair draw: p = 0.031 (simulated: 10,000 fair
// histories of 6,334 draws, seed 20240607; standard error 0.0017)". No run reaching the count
// gives the bound three in `runs` puts on it (95%): "p < 0.0003 (... none reached 6 ...)".
// Empty without draws.
std::string outsideChanceSentence(const OutsideSimulation& simulation, int outside);

} // namespace quorlin
