// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/core/outcome.h"
#include "platform/core/result.h"
#include "platform/core/stop_control.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quorlin {

// Filters on a combination of B numbers out of 1..P, the exact count of those that pass, and
// tickets drawn uniformly from them. Every combination has the same chance in a fair draw: the
// filters change which tickets are played, not their odds.

struct CountRange {
    int low = 0; // inclusive
    int high = 0;
    bool operator==(const CountRange&) const = default;
};

struct TicketFilter {
    std::optional<CountRange> odd; // how many odd numbers
    std::optional<CountRange> low; // how many of 1..P/2 (rounded down)
    std::optional<CountRange> sum; // the numbers' sum
    std::optional<CountRange> run; // the longest run of consecutive numbers (1: none side by side)
    std::optional<int> perDecade;  // at most this many with one tens digit (1-9, 10-19, ...)
    std::vector<int> must;         // numbers every ticket holds
    std::vector<int> mustNot;      // numbers no ticket holds
};

// Whether the filter makes sense for the game, and why not ("--sum 200-100 runs backwards", "50
// is outside 1..49", "7 is both a must and a must-not", "7 musts, a ticket holds 6").
Result<void> checkFilter(const TicketFilter& filter, int balls, int poolSize);

// Whether one combination (ascending, B distinct numbers of 1..P) passes.
bool passesFilter(const std::vector<int>& combination, const TicketFilter& filter, int poolSize);

// The passing combinations of a game, counted once by a walk over the numbers 1..P that keeps
// only what the filters need (how many taken, odd, the sum, the runs, the decade's count) and
// remembers each state's count of completions, so any passing combination can be found by its
// place in ascending order without listing the others.
class PassingCombinations {
public:
    ~PassingCombinations();
    PassingCombinations(PassingCombinations&&) noexcept;
    PassingCombinations& operator=(PassingCombinations&&) noexcept;

    uint64_t count() const { return count_; }
    uint64_t combinations() const { return combinations_; } // C(P, B)
    // The index-th passing combination in ascending (lexicographic) order, index < count().
    std::vector<int> at(uint64_t index) const;

private:
    struct Walk;
    friend Outcome<PassingCombinations> countPassing(const TicketFilter&, int, int, StopControl&);
    PassingCombinations(std::unique_ptr<Walk> walk, uint64_t count, uint64_t combinations);
    std::unique_ptr<Walk> walk_;
    uint64_t count_ = 0;
    uint64_t combinations_ = 0;
};

// The walk, on a thread of its own that polls `stop`: Cancelled or TimedOut by it, Failed with
// the reason when memory or a thread could not be had. A filter without fault; balls 1..7,
// poolSize balls..80.
Outcome<PassingCombinations> countPassing(const TicketFilter& filter, int balls, int poolSize,
                                          StopControl& stop);

// `count` distinct passing combinations, each set of them equally likely (the indices by
// Floyd's sampling, each uniform by rejection from std::mt19937_64 seeded with `seed`), in
// ascending order. count ≤ passing.count().
std::vector<std::vector<int>> pickTickets(const PassingCombinations& passing, uint64_t count,
                                          uint64_t seed);

// "every combination has the same chance in a fair draw; filters change which tickets are
// played, not their odds"
extern const char* const kSameChanceLine;

} // namespace quorlin
