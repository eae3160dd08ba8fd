// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "result.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace quorlin {

// A failure the platform raises inside a handler; the event guard shows its message.
class PlatformError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// StrToInt on text that is not a 32-bit signed integer.
class ConversionError : public PlatformError {
public:
    using PlatformError::PlatformError;
};

// A file that cannot be opened, read, created or written, at an edge that reports it by an
// exception; the message, the core's failure as it is, names the file.
class FileError : public PlatformError {
public:
    using PlatformError::PlatformError;
};

// At an edge (a handler the guard runs, a command of the command line) a failure becomes the
// exception that edge reports: its message as it is.
template <typename E = PlatformError, typename T> T orThrow(Result<T> result) {
    if (!result)
        throw E(result.error());
    return std::move(result).value();
}

template <typename E = PlatformError> void orThrow(Result<void> result) {
    if (!result)
        throw E(result.error());
}

} // namespace quorlin
