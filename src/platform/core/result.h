// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cassert>
#include <string>
#include <utility>
#include <variant>

namespace quorlin {

// A failure the caller is expected to handle: what went wrong, in words a user can read.
struct Failure {
    std::string message;
};

// The value of an operation that can fail in an expected way (a file that is not there, a
// line that is not a draw). Programming faults are asserts; exceptions stay at the edges.
template <typename T> class [[nodiscard]] Result {
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(Failure failure) : state_(std::in_place_index<1>, std::move(failure)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& value() & {
        assert(ok() && "value() of a failed result");
        return std::get<0>(state_);
    }
    const T& value() const& {
        assert(ok() && "value() of a failed result");
        return std::get<0>(state_);
    }
    T&& value() && {
        assert(ok() && "value() of a failed result");
        return std::get<0>(std::move(state_));
    }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }

    const std::string& error() const {
        assert(!ok() && "error() of a result that holds a value");
        return std::get<1>(state_).message;
    }
    // The failure, to hand on from a function that returns a Result of another type.
    Failure failure() && {
        assert(!ok() && "failure() of a result that holds a value");
        return std::get<1>(std::move(state_));
    }

private:
    std::variant<T, Failure> state_;
};

template <> class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Failure failure) : failure_(std::move(failure)), ok_(false) {}

    bool ok() const { return ok_; }
    explicit operator bool() const { return ok_; }
    const std::string& error() const {
        assert(!ok_ && "error() of a result that succeeded");
        return failure_.message;
    }
    Failure failure() && {
        assert(!ok_ && "failure() of a result that succeeded");
        return std::move(failure_);
    }

private:
    Failure failure_;
    bool ok_ = true;
};

} // namespace quorlin

// Hands a failure on: declares `var` with the value of `expr`, a Result, or returns the failure
// from the enclosing function, which returns a Result of any type. No statement expression,
// so it stays standard C++.
#define QUORLIN_TRY(var, expr)                                                                     \
    auto quorlinTried_##var = (expr);                                                              \
    if (!quorlinTried_##var.ok())                                                                  \
        return std::move(quorlinTried_##var).failure();                                            \
    auto var = std::move(quorlinTried_##var).value()

// The same for a Result without a value (or one whose value is not needed).
#define QUORLIN_TRY_VOID(expr)                                                                     \
    do {                                                                                           \
        auto quorlinTried = (expr);                                                                \
        if (!quorlinTried.ok())                                                                    \
            return std::move(quorlinTried).failure();                                              \
    } while (false)
