// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>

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

// A file that cannot be opened, read, created or written; the message names the file.
class FileError : public PlatformError {
public:
    using PlatformError::PlatformError;
};

} // namespace quorlin
