#include "cli.h"
#include "platform/core/errors.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

class StandardConsole : public quorlin::Console {
public:
    std::string readInput() override {
        std::string bytes;
        char buffer[1 << 16];
        for (;;) {
            ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                throw quorlin::FileError(std::string("Cannot read standard input: ") +
                                         std::strerror(errno));
            if (n == 0)
                return bytes;
            bytes.append(buffer, static_cast<size_t>(n));
        }
    }
    void writeOutput(std::string_view bytes) override {
        if (!writeAll(STDOUT_FILENO, bytes))
            throw quorlin::FileError(std::string("Cannot write standard output: ") +
                                     std::strerror(errno));
    }
    void writeError(std::string_view text) override { writeAll(STDERR_FILENO, text); }

private:
    static bool writeAll(int fd, std::string_view bytes) {
        while (!bytes.empty()) {
            ssize_t n = ::write(fd, bytes.data(), bytes.size());
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                return false;
            bytes.remove_prefix(static_cast<size_t>(n));
        }
        return true;
    }
};

} // namespace

int main(int argc, char** argv) {
    StandardConsole console;
    return quorlin::runCli(std::vector<std::string>(argv + 1, argv + argc), console);
}
