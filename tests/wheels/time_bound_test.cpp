// SPDX-License-Identifier: GPL-3.0-or-later
// The wheel search's endings with its time bound run on purpose, on clocks that leap: no wheel
// when the bound comes before the greedy start is complete, the smallest complete wheel when
// it comes later, a rotation's search cut short at any of its last readings still handing back
// a wheel without a hole, and a worker's failure told as Failed with its reason.
#include "support/leaping_clock.h"
#include "wheels/check.h"
#include "wheels/cover_state.h"
#include "wheels/rotations.h"
#include "wheels/search.h"
#include "wheels/wheel.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace quorlin;
using namespace quorlin::test;

namespace {

constexpr double kTinyBound = 0.001;

WheelRequest firstNumbers(int v, int k, int t, int m) {
    std::vector<int> numbers(static_cast<size_t>(v));
    std::iota(numbers.begin(), numbers.end(), 1);
    return {numbers, k, t, m};
}

WheelSearch boundedBy(StopControl::Clock clock) {
    WheelSearch s;
    s.seconds = kTinyBound;
    s.clock = std::move(clock);
    return s;
}

TEST(WheelTimeBound, BeforeTheStartIsCompleteThereIsNoWheel) {
    // The bound's own start is the first reading, the start task's the second; then each ticket
    // the greedy start adds reads it once, and each of these starts takes more than ten.
    for (const WheelRequest& request : {firstNumbers(10, 5, 3, 3), firstNumbers(12, 6, 4, 4),
                                        firstNumbers(20, 7, 4, 4), firstNumbers(22, 6, 3, 6)})
        for (const uint64_t still : {1, 2, 3, 10}) {
            const Outcome<Wheel> outcome =
                searchWheel(request, boundedBy(LeapingClock(still).clock()));
            EXPECT_EQ(outcome.ending(), Ending::TimedOut)
                << request.numbers.size() << ", " << still;
            EXPECT_FALSE(outcome.hasResult()) << request.numbers.size() << ", " << still;
        }
}

TEST(WheelTimeBound, LaterTheSmallestCompleteWheelIsKept) {
    const WheelRequest request = firstNumbers(10, 5, 3, 3);
    // An unbounded run on a clock that counts its readings, then runs cut at shares of them.
    auto readings = std::make_shared<std::atomic<uint64_t>>(0);
    WheelSearch counted = boundedBy(countingClock(readings));
    counted.threads = 1;
    counted.work = 6'000'000;
    const Outcome<Wheel> whole = searchWheel(request, counted);
    ASSERT_TRUE(whole.isDone());
    for (const uint64_t share : {3, 5, 7, 9}) {
        WheelSearch cut = boundedBy(LeapingClock(*readings * share / 10).clock());
        cut.threads = 1;
        cut.work = counted.work;
        const Outcome<Wheel> outcome = searchWheel(request, cut);
        EXPECT_EQ(outcome.ending(), Ending::TimedOut) << share;
        ASSERT_TRUE(outcome.hasResult()) << share;
        const Wheel& wheel = outcome.result();
        const WheelCheck check = checkWheel(request, wheel.tickets);
        EXPECT_TRUE(check.holds())
            << share << ": " << check.holes << " holes in " << wheel.tickets.size() << " tickets";
        // What it had by then: never smaller than what the whole run found.
        EXPECT_GE(wheel.tickets.size(), whole.result().tickets.size()) << share;
        EXPECT_EQ(wheel.lowerBound, whole.result().lowerBound);
    }
}

// One rotation's search as its task runs it, on its own control.
struct RotationRun {
    RotationRun(const WheelRequest& request, uint64_t work, StopControl::Clock clock)
        : stop(kTinyBound, std::move(clock)), control(stop),
          task(wheels::taskSeed(kWheelSeed, 1), work,
               wheelLowerBound(static_cast<int>(request.numbers.size()), request.ticketSize,
                               request.guarantee, request.ifDrawn),
               control, published),
          cover(static_cast<int>(request.numbers.size()), request.ticketSize, request.guarantee,
                request.ifDrawn, task) {}
    StopControl stop;
    wheels::SearchControl control;
    wheels::Published published;
    wheels::Task task;
    wheels::CoverState cover;
};

TEST(WheelTimeBound, ARotationsSearchCutShortHandsBackOnlyCompleteWheels) {
    // The wheels a rotation leaves unchanged end, when their work runs out, by single tickets
    // for the sets their orbits leave unmet: a bound among those tickets once handed on the
    // orbits' wheel with its holes. Cut at each of the last readings of every rotation's run.
    const WheelRequest request = firstNumbers(10, 5, 3, 3);
    const uint64_t work = 2'000'000;
    auto readings = std::make_shared<std::atomic<uint64_t>>(0);
    RotationRun starting(request, work, countingClock(readings));
    const std::optional<wheels::CompleteWheel> start = wheels::startWheel(starting.cover, work / 8);
    ASSERT_TRUE(start);
    for (const wheels::Rotation& rotation : wheels::rotations(10)) {
        readings->store(0);
        RotationRun whole(request, work, countingClock(readings));
        wheels::rotatedSearch(whole.cover, rotation, *start);
        const uint64_t all = readings->load();
        for (uint64_t still = all > 30 ? all - 30 : 1; still <= all; ++still) {
            RotationRun cut(request, work, LeapingClock(still).clock());
            const wheels::CompleteWheel wheel = wheels::rotatedSearch(cut.cover, rotation, *start);
            const WheelCheck check =
                checkWheel(request, wheels::ticketsOf(request, wheel.blocks()));
            EXPECT_TRUE(check.holds()) << rotation.length << "x" << rotation.cycles << ", cut at "
                                       << still << " of " << all << ": " << check.holes << " holes";
            EXPECT_LE(wheel.size(), start->size());
        }
    }
}

TEST(WheelTimeBound, AWorkerWithoutMemoryEndsTheSearchAsFailed) {
    const Outcome<Wheel> outcome =
        searchWheel(firstNumbers(10, 5, 3, 3), boundedBy(clockWithoutMemoryInWorkers()));
    EXPECT_EQ(outcome.ending(), Ending::Failed);
    EXPECT_FALSE(outcome.hasResult());
    EXPECT_EQ(outcome.reason(), "not enough memory for the search over the 120 draws of 3 of the "
                                "10 numbers");
}

TEST(WheelTimeBound, TheSentencesOfAStop) {
    EXPECT_EQ(wheelStoppedSentence(10, 276),
              "the search stopped after 10 s, its time bound: the smallest complete wheel found "
              "has 276 tickets; a faster machine may find a smaller one");
    EXPECT_EQ(wheelStoppedSentence(0.5, 1),
              "the search stopped after 0.5 s, its time bound: the smallest complete wheel found "
              "has 1 ticket; a faster machine may find a smaller one");
    EXPECT_EQ(wheelStoppedSentence(10, std::nullopt),
              "the search stopped after 10 s, its time bound, before it had a complete wheel; "
              "fewer numbers or a smaller M search faster");
}

} // namespace
