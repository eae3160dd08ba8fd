// SPDX-License-Identifier: GPL-3.0-or-later
#include "process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace quorlin::test;

namespace {

const std::string kNoDisplay =
    std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ") + QUORLIN_EXE;

} // namespace

TEST(Program, WithoutADisplayItSaysSoAndExitsWithTwo) {
    ProcessResult r = runCommand(kNoDisplay);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.out.find("no display"), std::string::npos) << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
    r = runCommand(kNoDisplay + " some-draws.txt");
    EXPECT_EQ(r.status, 2) << "a draw-file argument is no option";
}

TEST(Program, HelpAndVersionNeedNoDisplay) {
    ProcessResult help = runCommand(kNoDisplay + " --help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("DRAWFILE"), std::string::npos) << help.out;
    ProcessResult version = runCommand(kNoDisplay + " --version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("quorlin ", 0), 0u) << version.out;
    EXPECT_NE(version.out.find("\nLicence GPL-3.0-or-later: "), std::string::npos) << version.out;
}

TEST(Program, HelpNamesTheProgramFolderAndTheUsersDataFolder) {
    const ProcessResult help =
        runCommand("env XDG_DATA_HOME=/nonexistent/share " + kNoDisplay + " --help");
    EXPECT_EQ(help.status, 0);
    const auto data = help.out.find("user's data folder\n");
    const auto own = help.out.find("from its own folder\n                 (default: ");
    EXPECT_NE(own, std::string::npos) << help.out;
    EXPECT_NE(data, std::string::npos) << help.out;
    EXPECT_LT(data, own) << "the user's own files come first:\n" << help.out;
    EXPECT_NE(help.out.find("(/nonexistent/share/Quorlin/)"), std::string::npos) << help.out;
}
