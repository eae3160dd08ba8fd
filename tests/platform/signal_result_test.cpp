// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/core/result.h"
#include "platform/core/signal.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace quorlin {
namespace {

TEST(Signal, TellsListenersInOrderUntilTheirSubscriptionEnds) {
    Signal<int> signal;
    std::vector<std::string> told;
    Subscription a =
        signal.connect([&](int v) { told.push_back(std::string("a").append(std::to_string(v))); });
    {
        Subscription b = signal.connect(
            [&](int v) { told.push_back(std::string("b").append(std::to_string(v))); });
        signal.notify(1);
    }
    signal.notify(2);
    a.reset();
    signal.notify(3);
    EXPECT_EQ(told, (std::vector<std::string>{"a1", "b1", "a2"}));
    EXPECT_EQ(signal.listenerCount(), 0u);
}

TEST(Signal, ListenersMayEndSubscriptionsAndTheSignalWhileTold) {
    auto signal = std::make_unique<Signal<>>();
    int first = 0;
    int second = 0;
    Subscription later;
    // The first listener ends the second's subscription: the second is not told any more.
    Subscription a = signal->connect([&] {
        ++first;
        later.reset();
    });
    later = signal->connect([&] { ++second; });
    signal->notify();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);

    // A subscription that outlives its signal ends without touching it.
    Subscription c = signal->connect([&] { signal.reset(); });
    signal->notify();
    EXPECT_EQ(signal, nullptr);
    c.reset();
    a.reset();
    EXPECT_FALSE(a.connected());
}

TEST(Signal, MovedSubscriptionKeepsTheConnection) {
    Signal<> signal;
    int told = 0;
    Subscription moved;
    {
        Subscription s = signal.connect([&] { ++told; });
        moved = std::move(s);
    }
    signal.notify();
    EXPECT_EQ(told, 1);
}

TEST(Result, HoldsAValueOrAFailure) {
    Result<int> good = 42;
    ASSERT_TRUE(good.ok());
    EXPECT_EQ(*good, 42);
    Result<std::string> bad = Failure{"cannot open x"};
    ASSERT_FALSE(bad);
    EXPECT_EQ(bad.error(), "cannot open x");
    Result<void> done;
    EXPECT_TRUE(done.ok());
    Result<void> failed = Failure{"full disk"};
    EXPECT_EQ(failed.error(), "full disk");
}

// The steps of a small parse: each either gives its value or ends the whole with its failure.
Result<int> digit(char c) {
    if (c < '0' || c > '9')
        return Failure{std::string("'") + c + "' is not a digit"};
    return c - '0';
}

Result<void> notZero(int n) {
    if (n == 0)
        return Failure{"zero"};
    return {};
}

Result<std::string> twoDigits(const char* text) {
    QUORLIN_TRY(tens, digit(text[0]));
    QUORLIN_TRY_VOID(notZero(tens));
    QUORLIN_TRY(ones, digit(text[1]));
    return std::to_string(tens * 10 + ones);
}

TEST(Result, TryHandsOnTheFirstFailureOrGoesOnWithTheValue) {
    const std::pair<const char*, std::string> cases[] = {
        {"42", "42"}, {"x2", "'x' is not a digit"}, {"4x", "'x' is not a digit"}, {"07", "zero"}};
    for (const auto& [text, expected] : cases) {
        const Result<std::string> r = twoDigits(text);
        EXPECT_EQ(r ? *r : r.error(), expected) << text;
    }
}

} // namespace
} // namespace quorlin
