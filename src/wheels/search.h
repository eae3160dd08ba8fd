// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The search's phases as its tasks run them (searchWheel, which runs them all, is declared
// with the wheels' interface).
#include "wheels/complete_wheel.h"
#include "wheels/cover_state.h"

#include <cstdint>
#include <optional>

namespace quorlin::wheels {

// The greedy start, then annealing down from it on `work` of the task's: it meets the bound at
// once where a design exists. None when stopped before the greedy wheel was complete.
std::optional<CompleteWheel> startWheel(CoverState& cover, uint64_t work);

// The tabu search down from `from` on the task's work: it or a smaller wheel.
CompleteWheel tabuFrom(CoverState& cover, CompleteWheel from);

// A task's own seed: the search's seed, stirred with the task's number.
uint64_t taskSeed(uint64_t seed, uint64_t task);

} // namespace quorlin::wheels
