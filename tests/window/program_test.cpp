#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

namespace {

struct ProcessResult {
    int status;
    std::string out;
};

ProcessResult run(const std::string& command) {
    std::string out;
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    std::array<char, 512> buf{};
    while (p && fgets(buf.data(), buf.size(), p))
        out += buf.data();
    int status = p ? pclose(p) : -1;
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

const std::string kNoDisplay =
    std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ") + QUORLIN_EXE;

} // namespace

TEST(Program, WithoutADisplayItSaysSoAndExitsWithTwo) {
    ProcessResult r = run(kNoDisplay);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.out.find("no display"), std::string::npos) << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
    r = run(kNoDisplay + " some-draws.txt");
    EXPECT_EQ(r.status, 2) << "a draw-file argument is no option";
}

TEST(Program, HelpAndVersionNeedNoDisplay) {
    ProcessResult help = run(kNoDisplay + " --help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("DRAWFILE"), std::string::npos) << help.out;
    ProcessResult version = run(kNoDisplay + " --version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("quorlin ", 0), 0u) << version.out;
}
