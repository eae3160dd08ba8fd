// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cassert>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace quorlin {

// How a piece of background work ended: exactly one of these, never an empty result that
// could mean any of them.
enum class Ending {
    Done,      // it ran to its end
    Cancelled, // its owner (a user's Cancel, a new request) stopped it
    TimedOut,  // its time bound stopped it; it may hold the best complete result so far
    Failed,    // something it needed was not there: memory, a thread; the reason says which
};

template <typename T> class [[nodiscard]] Outcome {
public:
    using value_type = T;

    static Outcome done(T value) { return Outcome(Ending::Done, std::move(value), {}); }
    static Outcome cancelled() { return Outcome(Ending::Cancelled, std::nullopt, {}); }
    // `best` only when it is complete: a partial result is never handed on as one.
    static Outcome timedOut(std::optional<T> best = std::nullopt) {
        return Outcome(Ending::TimedOut, std::move(best), {});
    }
    static Outcome failed(std::string reason) {
        return Outcome(Ending::Failed, std::nullopt, std::move(reason));
    }

    Ending ending() const { return ending_; }
    bool isDone() const { return ending_ == Ending::Done; }
    // A result to use: the finished one, or the best complete one a time bound left.
    bool hasResult() const { return value_.has_value(); }
    T& result() & {
        assert(hasResult() && "result() of an outcome without one");
        return *value_;
    }
    const T& result() const& {
        assert(hasResult() && "result() of an outcome without one");
        return *value_;
    }
    T&& result() && {
        assert(hasResult() && "result() of an outcome without one");
        return std::move(*value_);
    }
    const std::string& reason() const { return reason_; } // Failed only

private:
    Outcome(Ending ending, std::optional<T> value, std::string reason)
        : ending_(ending), value_(std::move(value)), reason_(std::move(reason)) {}
    Ending ending_;
    std::optional<T> value_;
    std::string reason_;
};

template <> class [[nodiscard]] Outcome<void> {
public:
    static Outcome done() { return Outcome(Ending::Done, {}); }
    static Outcome cancelled() { return Outcome(Ending::Cancelled, {}); }
    static Outcome timedOut() { return Outcome(Ending::TimedOut, {}); }
    static Outcome failed(std::string reason) { return Outcome(Ending::Failed, std::move(reason)); }

    Ending ending() const { return ending_; }
    bool isDone() const { return ending_ == Ending::Done; }
    const std::string& reason() const { return reason_; }

    // This ending for work that has a result: Done takes `value`; the others carry none.
    template <typename T> Outcome<T> with(T value) const {
        switch (ending_) {
        case Ending::Done:
            return Outcome<T>::done(std::move(value));
        case Ending::Cancelled:
            return Outcome<T>::cancelled();
        case Ending::TimedOut:
            return Outcome<T>::timedOut();
        case Ending::Failed:
            break;
        }
        return Outcome<T>::failed(reason_);
    }
    // Any ending but Done of another outcome, without its result.
    template <typename T> static Outcome endingOf(const Outcome<T>& other) {
        switch (other.ending()) {
        case Ending::Done:
            return done();
        case Ending::Cancelled:
            return cancelled();
        case Ending::TimedOut:
            return timedOut();
        case Ending::Failed:
            break;
        }
        return failed(other.reason());
    }

private:
    Outcome(Ending ending, std::string reason) : ending_(ending), reason_(std::move(reason)) {}
    Ending ending_;
    std::string reason_;
};

// The ending of work that stopped short of its result, for work of another result that
// stops with it: Cancelled, TimedOut (without a result) or Failed with the same reason.
template <typename U, typename T> Outcome<U> unfinished(const Outcome<T>& from) {
    assert(!from.isDone() && "a finished outcome has a result to pass on");
    switch (from.ending()) {
    case Ending::Done:
    case Ending::Failed:
        break;
    case Ending::Cancelled:
        return Outcome<U>::cancelled();
    case Ending::TimedOut:
        return Outcome<U>::timedOut();
    }
    return Outcome<U>::failed(from.reason());
}

// Passes `from`'s ending on with f applied to its result, where it has one.
template <typename U, typename T, typename F> Outcome<U> mapOutcome(Outcome<T> from, F&& f) {
    switch (from.ending()) {
    case Ending::Done:
        return Outcome<U>::done(f(std::move(from).result()));
    case Ending::Cancelled:
        return Outcome<U>::cancelled();
    case Ending::TimedOut:
        if (from.hasResult())
            return Outcome<U>::timedOut(f(std::move(from).result()));
        return Outcome<U>::timedOut();
    case Ending::Failed:
        break;
    }
    return Outcome<U>::failed(from.reason());
}

} // namespace quorlin
