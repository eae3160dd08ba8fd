// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace quorlin::test {

struct ProcessResult {
    int status;      // exit status, -1 when it did not exit normally
    std::string out; // standard output and error together
};

inline ProcessResult runCommand(const std::string& command) {
    std::string out;
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    std::array<char, 512> buf{};
    while (p && fgets(buf.data(), buf.size(), p))
        out += buf.data();
    const int status = p ? pclose(p) : -1;
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

} // namespace quorlin::test
