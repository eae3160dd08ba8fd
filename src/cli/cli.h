// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quorlin {

// The program's three standard streams, so a test can run the command in-process.
class Console {
public:
    virtual ~Console() = default;
    // All of standard input; throws FileError.
    virtual std::string readInput() = 0;
    // Throws FileError when standard output cannot take the bytes.
    virtual void writeOutput(std::string_view bytes) = 0;
    virtual void writeError(std::string_view text) = 0;
};

// Runs one command line (without the program name) and returns the exit status: 0 done, 1 a
// file could not be read or written (or import accepted no line, or the work could not be done
// for want of memory or a thread), 2 a bad option or value.
int runCli(const std::vector<std::string>& args, Console& console);

} // namespace quorlin
