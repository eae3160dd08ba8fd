// SPDX-License-Identifier: GPL-3.0-or-later
#include "wheels/descent.h"

namespace quorlin::wheels {

CompleteWheel descend(CoverState& cover, CompleteWheel best, const Attempt& attempt) {
    Task& task = cover.task();
    while (best.size() > task.bound() && !task.phaseOver()) {
        cover.removeCheapestBlock();
        if (std::optional<CompleteWheel> met = attempt()) {
            best = std::move(*met);
            task.announce(best.size());
            continue;
        }
        if (task.stopped() || task.phaseOver())
            break;
        // Back to the smallest wheel found, to try another way down from it.
        cover.setBlocks(best.blocks());
    }
    return best;
}

} // namespace quorlin::wheels
