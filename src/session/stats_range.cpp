// SPDX-License-Identifier: GPL-3.0-or-later
#include "stats_range.h"

#include <algorithm>

namespace quorlin {

bool StatsRangeChoice::type(DrawRange typed, int drawCount) {
    if (typed.from > typed.to)
        return false;
    if (drawCount > 0 && typed.from <= 1 && typed.to >= drawCount) {
        newest_ = 0;
        return true;
    }
    newest_ = -1;
    typed_ = typed;
    return true;
}

DrawRange StatsRangeChoice::rangeIn(int drawCount) const {
    if (drawCount <= 0)
        return {1, 0};
    const DrawRange all{1, drawCount};
    if (newest_ == 0)
        return all;
    if (newest_ > 0)
        return {std::max(1, drawCount - newest_ + 1), drawCount};
    const DrawRange cut{std::max(typed_.from, 1), std::min(typed_.to, drawCount)};
    return cut.from <= cut.to ? cut : all;
}

} // namespace quorlin
