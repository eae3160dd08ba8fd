// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "draws/game.h"
#include "tickets/number_set.h"

#include <cstdint>
#include <vector>

namespace quorlin {

// The exact chance of each tier, (main hits, extra hits), of one ticket against one fair draw
// of a game: the draw takes `balls` distinct numbers of 1..pool, each set equally likely, and
// then its extra part: `extras` distinct numbers of a second drum 1..Q, or one bonus from the
// P − B numbers left in the same drum. A game without an extra part has the one extra tier 0.
// Counted in whole draws: ways(m, e) of total() equally likely draws give the tier, so sums
// and comparisons are exact; chance() is their quotient.
class TierChances {
public:
    TierChances() = default;
    TierChances(int balls, int extras);

    int balls() const { return balls_; }
    int extras() const { return extras_; }
    uint64_t total() const { return total_; }
    uint64_t ways(int main, int extra) const { return ways_[index(main, extra)]; }
    double chance(int main, int extra) const {
        return total_ == 0 ? 0.0
                           : static_cast<double>(ways(main, extra)) / static_cast<double>(total_);
    }

    void set(int main, int extra, uint64_t ways) { ways_[index(main, extra)] = ways; }
    void setTotal(uint64_t total) { total_ = total; }

private:
    size_t index(int main, int extra) const {
        return static_cast<size_t>(main) * static_cast<size_t>(extras_ + 1) +
               static_cast<size_t>(extra);
    }
    int balls_ = 0;
    int extras_ = 0;
    uint64_t total_ = 0;
    std::vector<uint64_t> ways_;
};

// For a ticket holding `ticketMain` distinct numbers of 1..pool and `ticketExtra` distinct
// numbers of the second drum 1..Q. For a same-drum bonus the ticket's main numbers are the ones
// the bonus may hit, and ticketExtra does not count. Numbers outside the pools hit nothing and
// are not counted in either. All zero for a game outside the ranges or a ticket larger than
// its pool.
TierChances tierChances(const Game& game, int ticketMain, int ticketExtra);

// The same for a ticket's number sets as the hit count reads them (ticketNumbers and
// ticketExtraNumbers): only the numbers inside their pools count.
TierChances tierChances(const Game& game, const NumberSet& main, const NumberSet& extra);
// The numbers of 1..top in the set.
int numbersIn(const NumberSet& set, int top);

} // namespace quorlin
