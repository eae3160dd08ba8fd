// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "wheels/complete_wheel.h"
#include "wheels/cover_state.h"

#include <functional>
#include <optional>

namespace quorlin::wheels {

// One attempt to meet every M-set with the cover's present blocks, by moves of their numbers:
// the wheel when it does, none when its work was spent or the search stopped first.
using Attempt = std::function<std::optional<CompleteWheel>()>;

// Down from `best`, whose blocks the cover holds: the cheapest block dropped each time an
// attempt at the present size meets every M-set, until the phase's work is spent or the lower
// bound is met; a failed attempt starts again from the smallest wheel found. That wheel.
CompleteWheel descend(CoverState& cover, CompleteWheel best, const Attempt& attempt);

} // namespace quorlin::wheels
