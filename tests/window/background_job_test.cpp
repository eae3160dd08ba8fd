// SPDX-License-Identifier: GPL-3.0-or-later
// Work off the interface thread: its progress and its end come back to the interface thread,
// once and only for the run waited for; a cancel stops it, and the job going mid-way joins it.
#include "platform/widgets/background_job.h"

#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace quorlin;

namespace {

// Reports progress until told to stop, then says it stopped.
auto untilCancelled(std::atomic<bool>& stopped) {
    return [&stopped](BackgroundJob::Run& run) {
        while (run.progress(0.5))
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        stopped = true;
    };
}

// Lets queued calls that would still come arrive.
void settle() {
    QTest::qWait(60);
}

} // namespace

TEST(BackgroundJob, ProgressAndTheEndReachTheInterfaceThreadAndTheEndOnce) {
    BackgroundJob job;
    const auto interfaceThread = std::this_thread::get_id();
    std::vector<double> seen;
    std::vector<std::thread::id> progressThreads;
    int finished = 0;
    bool failedSeen = true;
    std::thread::id finishedThread;
    std::atomic<int> result{0};
    job.start(
        [&](BackgroundJob::Run& run) {
            for (double done : {0.25, 0.5, 1.0})
                EXPECT_TRUE(run.progress(done));
            result = 42;
        },
        [&](double done) {
            seen.push_back(done);
            progressThreads.push_back(std::this_thread::get_id());
        },
        [&](bool failed) {
            ++finished;
            failedSeen = failed;
            finishedThread = std::this_thread::get_id();
            EXPECT_FALSE(job.busy()) << "no more waited for when its end arrives";
        });
    EXPECT_TRUE(job.busy());
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished > 0; }, 5000));
    settle();
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(failedSeen);
    EXPECT_EQ(result.load(), 42);
    EXPECT_EQ(finishedThread, interfaceThread);
    // Each report arrives, each with the latest figure at its arrival: the last is the end.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(seen.back(), 1.0);
    for (const auto& id : progressThreads)
        EXPECT_EQ(id, interfaceThread);
}

TEST(BackgroundJob, CancelStopsTheWorkAndNothingMoreArrivesForIt) {
    BackgroundJob job;
    std::atomic<bool> stopped{false};
    int progressSeen = 0;
    int finished = 0;
    job.start(
        untilCancelled(stopped), [&](double) { ++progressSeen; }, [&](bool) { ++finished; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return progressSeen > 0; }, 5000));
    job.cancel();
    EXPECT_FALSE(job.busy());
    const int progressAtCancel = progressSeen;
    ASSERT_TRUE(QTest::qWaitFor([&] { return stopped.load(); }, 5000));
    settle();
    EXPECT_EQ(progressSeen, progressAtCancel);
    EXPECT_EQ(finished, 0);
}

TEST(BackgroundJob, ANewerRunCancelsTheOlderWhoseEndIsSetAside) {
    BackgroundJob job;
    std::atomic<bool> olderStopped{false};
    std::vector<int> ended;
    job.start(untilCancelled(olderStopped), {}, [&](bool) { ended.push_back(1); });
    job.start([](BackgroundJob::Run&) {}, {}, [&](bool) { ended.push_back(2); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return olderStopped.load() && !ended.empty(); }, 5000));
    settle();
    EXPECT_EQ(ended, std::vector<int>{2});
}

TEST(BackgroundJob, GoingMidWayStopsAndJoinsItsThreads) {
    auto job = std::make_unique<BackgroundJob>();
    std::atomic<bool> olderStopped{false};
    std::atomic<bool> stopped{false};
    int calls = 0;
    // One run set aside and one waited for, both still on their way.
    job->start(
        untilCancelled(olderStopped), [&](double) { ++calls; }, [&](bool) { ++calls; });
    job->start(
        untilCancelled(stopped), [&](double) { ++calls; }, [&](bool) { ++calls; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return calls > 0; }, 5000));
    job.reset();
    EXPECT_TRUE(olderStopped.load());
    EXPECT_TRUE(stopped.load());
    const int callsAtEnd = calls;
    settle();
    EXPECT_EQ(calls, callsAtEnd) << "a call queued before it went is dropped";
}

TEST(BackgroundJob, AFailingWorkEndsAsFailedNotInATerminate) {
    BackgroundJob job;
    std::vector<bool> ends;
    job.start([](BackgroundJob::Run&) { throw std::bad_alloc(); }, {},
              [&](bool failed) { ends.push_back(failed); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ends.empty(); }, 5000));
    job.start([](BackgroundJob::Run&) { throw std::runtime_error("no"); }, {},
              [&](bool failed) { ends.push_back(failed); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return ends.size() == 2; }, 5000));
    EXPECT_EQ(ends, (std::vector<bool>{true, true}));
}
