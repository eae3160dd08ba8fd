// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/cli.h"
#include "platform/core/errors.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>

namespace quorlin::test {

// Reads the file as raw bytes. If the file cannot be opened, the stream stays failed and the
// result is an empty string with no error.
inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Binary mode writes the bytes unchanged and replaces any existing file. A failed open or write is
// not reported.
inline void writeFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Reads a file by its name from the directory named by QUORLIN_CLI_FIXTURES.
inline std::string fixture(const std::string& name) {
    return readFile(std::filesystem::path(QUORLIN_CLI_FIXTURES) / name);
}

// Standard streams held in memory.
class FakeConsole : public Console {
public:
    // readInput returns this whole string on each call, so a test sets it before calling runCli.
    std::string input;
    std::string out;
    std::string err;
    // When set, each writeOutput throws FileError before appending, so out keeps only what was
    // written before the failing write.
    bool outputFails = false;
    std::optional<size_t> memory;      // what a piece of work may take; the machine's when unset
    StopControl::Clock timeBoundClock; // none: the steady clock

    std::string readInput() override { return input; }
    void writeOutput(std::string_view bytes) override {
        if (outputFails)
            throw FileError("Cannot write standard output: No space left on device");
        out += bytes;
    }
    // Error text builds up across calls. The tests below compare either all of it or only the part
    // before the first newline.
    void writeError(std::string_view text) override { err += text; }
    size_t memoryForWork() const override { return memory ? *memory : Console::memoryForWork(); }
    // A clock that tests false falls back to the Console's own.
    StopControl::Clock clock() const override {
        return timeBoundClock ? timeBoundClock : Console::clock();
    }
};

} // namespace quorlin::test
