// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <functional>

namespace quorlin {

// Runs work(t) for t = 0 .. threads − 1, each on a thread of its own, while the calling thread
// tells progress how far they are (done() of total, at most 1) every 40 ms; progress returning
// false sets cancel, which the work watches to stop early. Returns once every thread has ended:
// whether cancel is still clear. A thread that cannot be had throws, after the ones started
// have been cancelled and joined.
bool runOnThreads(unsigned threads, const std::function<void(unsigned)>& work,
                  const std::function<bool(double)>& progress, std::atomic<bool>& cancel,
                  double total, const std::function<double()>& done);

} // namespace quorlin
