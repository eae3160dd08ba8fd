// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/core/outcome.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace quorlin::test {

// The result of work that ran to its end, none otherwise: for ASSERT_TRUE and ->.
template <typename T> std::optional<T> finished(Outcome<T> outcome) {
    if (!outcome.isDone())
        return std::nullopt;
    return std::move(outcome).result();
}

// The result of work the test needs finished: any other ending fails the test there, saying why.
template <typename T> T resultOf(Outcome<T> outcome) {
    if (!outcome.isDone())
        throw std::runtime_error("the work did not run to its end: " + (outcome.reason().empty()
                                                                            ? std::string("stopped")
                                                                            : outcome.reason()));
    return std::move(outcome).result();
}

} // namespace quorlin::test
