// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli.h"
#include "platform/core/errors.h"
#include "platform/core/file_io.h"

#include <unistd.h>

namespace {

class StandardConsole : public quorlin::Console {
public:
    std::string readInput() override {
        std::string bytes;
        if (const quorlin::Result<void> read = quorlin::readAll(STDIN_FILENO, bytes); !read)
            throw quorlin::FileError("Cannot read standard input: " + read.error());
        return quorlin::asText(std::move(bytes));
    }
    void writeOutput(std::string_view bytes) override {
        if (const quorlin::Result<void> written = quorlin::writeAll(STDOUT_FILENO, bytes); !written)
            throw quorlin::FileError("Cannot write standard output: " + written.error());
    }
    // Nowhere is left to tell of a failure to write standard error.
    void writeError(std::string_view text) override {
        (void)quorlin::writeAll(STDERR_FILENO, text);
    }
};

} // namespace

int main(int argc, char** argv) {
    StandardConsole console;
    return quorlin::runCli(std::vector<std::string>(argv + 1, argv + argc), console);
}
