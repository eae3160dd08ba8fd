// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/core/result.h"

#include <string>

namespace quorlin::test {

// A result as a table of cases writes it: "" when it succeeded, else the failure's words.
template <typename T> std::string failureText(const Result<T>& result) {
    return result ? std::string() : result.error();
}

} // namespace quorlin::test
