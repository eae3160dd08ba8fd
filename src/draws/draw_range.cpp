// SPDX-License-Identifier: GPL-3.0-or-later
#include "draw_range.h"

#include <algorithm>

namespace quorlin {

DrawRange wholeHistory(const DrawTable& draws) {
    return {1, draws.size()};
}

DrawRange newestDraws(const DrawTable& draws, int count) {
    return {std::max(1, draws.size() - count + 1), draws.size()};
}

DrawRange clampedRange(DrawRange range, int drawCount) {
    range.from = std::max(range.from, 1);
    range.to = std::min(range.to, drawCount);
    if (range.to < range.from)
        return {1, 0};
    return range;
}

} // namespace quorlin
