// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "wheels/complete_wheel.h"
#include "wheels/cover_state.h"

#include <optional>

namespace quorlin::wheels {

// Tickets added to the cover's one at a time, each the best of a few that meet a random unmet
// M-set in all its numbers, until every M-set is met: the wheel then. None when the search is
// stopped first: the tickets added so far are no wheel.
std::optional<CompleteWheel> greedy(CoverState& cover);

} // namespace quorlin::wheels
