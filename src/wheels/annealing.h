// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "wheels/complete_wheel.h"
#include "wheels/cover_state.h"

#include <optional>
#include <vector>

namespace quorlin::wheels {

// Simulated annealing over the cover's blocks at their present number. Its temperature goes on
// from one size to the next; only a failed attempt heats it again.
class Annealer {
public:
    explicit Annealer(CoverState& cover) : cover_(cover) {}

    // Until every M-set is met (the wheel), or the attempt's work is spent, the search froze or
    // it was stopped (none). A move takes an unmet M-set, a block meeting it in most numbers,
    // and swaps one of the block's other numbers for one of the set's it lacks: that block then
    // meets it. Only the M-sets the block meets through the number it loses or the one it gains
    // change, so the move's cost in unmet M-sets is exact and cheap.
    std::optional<CompleteWheel> meetAll();

private:
    void updateAcceptance();

    CoverState& cover_;
    double temperature_ = 0;
    std::vector<double> acceptance_; // by worsening, the chance to take it
};

} // namespace quorlin::wheels
