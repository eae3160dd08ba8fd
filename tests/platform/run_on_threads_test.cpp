// SPDX-License-Identifier: GPL-3.0-or-later
// Shares of one piece of work on threads of their own, the calling thread telling how far
// they are and passing on a cancel.
#include "platform/core/run_on_threads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace quorlin {
namespace {

TEST(RunOnThreads, EveryShareRunsOnceOnAThreadOfItsOwn) {
    for (unsigned threads : {1u, 3u}) {
        SCOPED_TRACE(threads);
        std::mutex m;
        std::vector<unsigned> shares;
        std::set<std::thread::id> ids;
        std::atomic<bool> cancel{false};
        const bool finished = runOnThreads(
            threads,
            [&](unsigned t) {
                std::lock_guard lock(m);
                shares.push_back(t);
                ids.insert(std::this_thread::get_id());
            },
            {}, cancel, 1, [] { return 1.0; });
        EXPECT_TRUE(finished);
        std::sort(shares.begin(), shares.end());
        std::vector<unsigned> expected(threads);
        for (unsigned t = 0; t < threads; ++t)
            expected[t] = t;
        EXPECT_EQ(shares, expected);
        EXPECT_EQ(ids.size(), threads);
        EXPECT_EQ(ids.count(std::this_thread::get_id()), 0u);
    }
}

// The work takes long enough for reports: they are fractions of the total on the calling
// thread, never above 1, and never rising back down.
TEST(RunOnThreads, ProgressIsTheDoneShareOnTheCallingThread) {
    std::atomic<int> done{0};
    std::atomic<bool> cancel{false};
    std::vector<double> seen;
    const auto caller = std::this_thread::get_id();
    bool onCaller = true;
    const bool finished = runOnThreads(
        2,
        [&](unsigned) {
            for (int i = 0; i < 100; ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                done.fetch_add(1);
            }
        },
        [&](double fraction) {
            seen.push_back(fraction);
            onCaller = onCaller && std::this_thread::get_id() == caller;
            return true;
        },
        cancel, 150, [&] { return static_cast<double>(done.load()); });
    EXPECT_TRUE(finished);
    EXPECT_EQ(done.load(), 200);
    ASSERT_FALSE(seen.empty());
    EXPECT_TRUE(onCaller);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_GE(seen.front(), 0.0);
    EXPECT_LE(seen.back(), 1.0);
}

TEST(RunOnThreads, ProgressSayingStopCancelsTheWork) {
    std::atomic<bool> cancel{false};
    std::atomic<int> stopped{0};
    int reports = 0;
    const bool finished = runOnThreads(
        3,
        [&](unsigned) {
            while (!cancel.load())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            stopped.fetch_add(1);
        },
        [&](double) { return ++reports < 2; }, cancel, 1, [] { return 0.0; });
    EXPECT_FALSE(finished);
    EXPECT_EQ(stopped.load(), 3);
    EXPECT_EQ(reports, 2) << "no report once cancelled";
}

// A share that gives up sets cancel itself: the run says it did not finish.
TEST(RunOnThreads, AShareCancellingEndsTheRunUnfinished) {
    std::atomic<bool> cancel{false};
    const bool finished = runOnThreads(
        2,
        [&](unsigned t) {
            if (t == 1)
                cancel.store(true);
        },
        {}, cancel, 1, [] { return 0.0; });
    EXPECT_FALSE(finished);
}

} // namespace
} // namespace quorlin
