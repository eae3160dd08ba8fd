// SPDX-License-Identifier: GPL-3.0-or-later
#include "run_on_threads.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace quorlin {

bool runOnThreads(unsigned threads, const std::function<void(unsigned)>& work,
                  const std::function<bool(double)>& progress, std::atomic<bool>& cancel,
                  double total, const std::function<double()>& done) {
    std::mutex m;
    std::condition_variable cv;
    unsigned finished = 0;
    std::vector<std::thread> pool;
    pool.reserve(threads);
    auto waitFor = [&](unsigned started, bool report) {
        std::unique_lock lock(m);
        while (finished < started) {
            cv.wait_for(lock, std::chrono::milliseconds(40));
            if (report && progress && finished < started &&
                !cancel.load(std::memory_order_relaxed)) {
                lock.unlock();
                if (!progress(total > 0 ? std::min(1.0, done() / total) : 1.0))
                    cancel.store(true, std::memory_order_relaxed);
                lock.lock();
            }
        }
        lock.unlock();
        for (auto& t : pool)
            t.join();
    };
    try {
        for (unsigned t = 0; t < threads; ++t)
            pool.emplace_back([&, t] {
                work(t);
                std::lock_guard lock(m);
                ++finished;
                cv.notify_one();
            });
    } catch (...) {
        // No more threads: the started ones are stopped and joined before the failure goes on.
        cancel.store(true);
        waitFor(static_cast<unsigned>(pool.size()), false);
        throw;
    }
    waitFor(threads, true);
    return !cancel.load();
}

} // namespace quorlin
