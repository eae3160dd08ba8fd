// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "draw_table.h"

namespace quorlin {

// Draws in the grid's numbering, 1 = the oldest, both ends included. Every function clamps it
// to the history; a range with no draw left gives statistics of no draws.
struct DrawRange {
    int from = 1;
    int to = 0;
    bool operator==(const DrawRange&) const = default;
};

DrawRange wholeHistory(const DrawTable& draws);
// The newest `count` draws, or all when there are fewer.
DrawRange newestDraws(const DrawTable& draws, int count);
DrawRange clampedRange(DrawRange range, int drawCount);
inline int drawsIn(DrawRange range) {
    return range.to >= range.from ? range.to - range.from + 1 : 0;
}

// The draw-table rows [first, last) of a clamped range; row 0 is the newest draw.
struct DrawRows {
    int first = 0;
    int last = 0;
    int size() const { return last - first; }
};
inline DrawRows rowsOf(DrawRange clamped, int drawCount) {
    if (drawsIn(clamped) == 0)
        return {};
    return {drawCount - clamped.to, drawCount - clamped.from + 1};
}

} // namespace quorlin
