// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli.h"
#include "platform/core/errors.h"
#include "platform/core/file_io.h"

#include <cstring>
#include <unistd.h>

namespace {

class StandardConsole : public quorlin::Console {
public:
    std::string readInput() override {
        std::string bytes;
        if (const int err = quorlin::readAll(STDIN_FILENO, bytes))
            throw quorlin::FileError(std::string("Cannot read standard input: ") +
                                     std::strerror(err));
        return bytes;
    }
    void writeOutput(std::string_view bytes) override {
        if (const int err = quorlin::writeAll(STDOUT_FILENO, bytes))
            throw quorlin::FileError(std::string("Cannot write standard output: ") +
                                     std::strerror(err));
    }
    void writeError(std::string_view text) override { quorlin::writeAll(STDERR_FILENO, text); }
};

} // namespace

int main(int argc, char** argv) {
    StandardConsole console;
    return quorlin::runCli(std::vector<std::string>(argv + 1, argv + argc), console);
}
