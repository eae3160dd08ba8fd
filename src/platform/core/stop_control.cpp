// SPDX-License-Identifier: GPL-3.0-or-later
#include "stop_control.h"

namespace quorlin {

double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

StopControl::StopControl(double seconds, Clock clock)
    : clock_(clock ? std::move(clock) : Clock(steadySeconds)) {
    if (seconds > 0)
        deadline_ = clock_() + seconds;
}

bool StopControl::stopped() const {
    if (cancelled_.load(std::memory_order_relaxed) || timedOut_.load(std::memory_order_relaxed))
        return true;
    if (deadline_ > 0 && clock_() >= deadline_) {
        timedOut_.store(true, std::memory_order_relaxed);
        return true;
    }
    return false;
}

Outcome<void> StopControl::ending() const {
    if (cancelled())
        return Outcome<void>::cancelled();
    if (timedOut())
        return Outcome<void>::timedOut();
    return Outcome<void>::done();
}

} // namespace quorlin
