// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "outcome.h"
#include "stop_control.h"

#include <exception>
#include <functional>
#include <string>

namespace quorlin {

// Every thread the program starts for its work comes from here, so every one of them catches.
//
// Runs work(t) for t = 0 .. threads − 1, each on a thread of its own, while the calling thread
// tells progress how far they are (done() of total, at most 1) every 40 ms; progress returning
// false cancels `stop`, which the work polls to end early. Returns once every thread has ended:
// Done, Cancelled or TimedOut by `stop`, or Failed with the reason when a share threw (the
// others are stopped first) or a thread could not be had (the ones started are stopped and
// joined). A failure of one share never ends the process.
Outcome<void> runOnThreads(unsigned threads, const std::function<void(unsigned)>& work,
                           const std::function<bool(double)>& progress, StopControl& stop,
                           double total, const std::function<double()>& done);

// The words a user reads for a failure caught in a piece of work: "not enough memory",
// "no thread could be started (...)", or the failure's own message.
std::string failureReason(std::exception_ptr failure);

} // namespace quorlin
