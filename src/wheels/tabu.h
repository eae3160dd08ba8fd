// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "wheels/complete_wheel.h"
#include "wheels/cover_state.h"

#include <optional>

namespace quorlin::wheels {

// Tabu search at the cover's present number of blocks until every M-set is met (the wheel), or
// the attempt's work is spent or the search stopped (none). A step takes an unmet M-set and
// tries every swap that makes a block meeting it in most numbers meet it; the best swap goes
// ahead unless it puts back a number a block changed lately, which only a new fewest unmet
// allows.
std::optional<CompleteWheel> tabuSearch(CoverState& cover);

} // namespace quorlin::wheels
