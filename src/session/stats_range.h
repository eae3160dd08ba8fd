// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "statistics/statistics.h"

namespace quorlin {

// The range of draws the statistics window uses, as the user chose it: the newest so many
// draws, all of them, or a range typed in. The choice outlives the history it was made on: a
// typed range is kept and cut to each history loaded after it, so a shorter file and then the
// long one again give back the range typed.
class StatsRangeChoice {
public:
    // The newest `count` draws; 0 for all of them.
    void chooseNewest(int count) { newest_ = count; }
    // A range typed over a history of `drawCount` draws. One that covers that whole history is
    // "all", and follows the history as it grows. Returns false, changing nothing, when `from`
    // is after `to`: that is the user's mistake to be shown, not a range to guess at.
    bool type(DrawRange typed, int drawCount);

    // The quick choice: the newest so many draws, 0 for all, -1 for a range typed in.
    int newest() const { return newest_; }
    // The draws the statistics cover in a history of `drawCount` draws: a typed range cut to
    // 1..drawCount, or the whole history when none of it is left; {1, 0} for no draws.
    DrawRange rangeIn(int drawCount) const;

private:
    int newest_ = 0;
    DrawRange typed_;
};

} // namespace quorlin
