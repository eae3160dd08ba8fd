// SPDX-License-Identifier: GPL-3.0-or-later
#include "wheels/greedy.h"

#include <bit>

namespace quorlin::wheels {

std::optional<CompleteWheel> greedy(CoverState& cover) {
    constexpr int kCandidates = 16;
    Task& task = cover.task();
    while (cover.unmet() > 0) {
        Mask bestBlock = 0;
        uint64_t bestGain = 0;
        for (int c = 0; c < kCandidates; ++c) {
            Mask b = cover.randomUnmet();
            while (std::popcount(b) < cover.k())
                b |= Mask{1} << task.randomBit(cover.all() & ~b);
            uint64_t gain = 0;
            cover.forEachCovered(
                b, [&](Mask s) { gain += cover.meeting(cover.rank(s)) == 0 ? 1 : 0; });
            if (gain > bestGain) {
                bestGain = gain;
                bestBlock = b;
            }
        }
        cover.addBlock(bestBlock);
        if (!task.report(cover.blocks().size()))
            break;
    }
    return cover.complete();
}

} // namespace quorlin::wheels
