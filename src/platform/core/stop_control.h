// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <chrono>
#include <functional>

#include "outcome.h"

namespace quorlin {

// What tells a piece of work to end early: a cancel from its owner, or a time bound. Every
// worker polls the same object, so whatever may be stopped is stopped the same way.
class StopControl {
public:
    // Seconds since some fixed point; a test hands in a clock that runs as fast as it likes.
    using Clock = std::function<double()>;

    // No time bound.
    StopControl() = default;
    // Stops the work `seconds` after now by `clock` (the steady clock when none); 0: no bound.
    explicit StopControl(double seconds, Clock clock = {});
    StopControl(const StopControl&) = delete;
    StopControl& operator=(const StopControl&) = delete;

    // From any thread.
    void cancel() noexcept { cancelled_.store(true, std::memory_order_relaxed); }
    // Whether the work should end now: cancelled, or past the bound. Cheap enough to ask in an
    // inner loop every few thousand steps; safe from every worker at once.
    bool stopped() const;
    bool cancelled() const noexcept { return cancelled_.load(std::memory_order_relaxed); }
    bool timedOut() const noexcept { return timedOut_.load(std::memory_order_relaxed); }

    // How work that has returned ended by this control: Cancelled or TimedOut once stopped
    // (a cancel wins over the bound), else Done.
    Outcome<void> ending() const;

private:
    std::atomic<bool> cancelled_{false};
    mutable std::atomic<bool> timedOut_{false};
    double deadline_ = 0; // by clock_; 0: none
    Clock clock_;
};

// Seconds on the steady clock.
double steadySeconds();

} // namespace quorlin
