// SPDX-License-Identifier: GPL-3.0-or-later
// Where a file dialog opens: never in the kernel's trees, nor in a folder the caller avoids.
#include "platform/core/dialog_folder.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace quorlin;
using namespace quorlin::test;

namespace {

TEST(DialogFolder, TheKernelsTreesAreSystemFoldersAndNothingElseIs) {
    struct Case {
        const char* folder;
        bool system;
    } cases[] = {
        {"/proc", true}, {"/proc/", true},        {"/proc/self/fd/", true},  {"/sys/kernel", true},
        {"/dev", true},  {"/dev/shm/", true},     {"/proc/../proc/1", true}, {"/tmp/../dev/", true},
        {"/", false},    {"/procedures/", false}, {"/home/", false},         {"/usr/lib/", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isSystemFolder(c.folder), c.system) << c.folder;
}

TEST(DialogFolder, ALinkIntoTheKernelsTreesIsOneToo) {
    TempDir dir;
    std::filesystem::create_directory_symlink("/proc/self", dir.file("kernel"));
    EXPECT_TRUE(isSystemFolder(dir.file("kernel") + "/"));
    EXPECT_FALSE(isSystemFolder(dir.path().string()));
}

TEST(DialogFolder, TheFirstRememberedFolderOnTheDiskElseTheFirstFallback) {
    TempDir dir;
    std::filesystem::create_directory(dir.file("saved"));
    std::filesystem::create_directory(dir.file("program"));
    const std::string saved = dir.file("saved") + "/";
    const std::string program = dir.file("program") + "/";
    const std::string gone = dir.file("gone") + "/";
    const std::string documents = dir.file("Documents") + "/"; // the environment's word for it
    const std::string home = dir.path().string() + "/";
    struct Case {
        std::vector<std::string> remembered;
        std::vector<std::string> fallbacks;
        std::string expected;
    } cases[] = {
        {{saved}, {documents, home}, saved},
        // An export that failed in /proc, a folder since removed, the program's own: skipped.
        {{"/proc/", gone, program, saved}, {documents, home}, saved},
        {{"/proc/"}, {documents, home}, documents},
        {{}, {"", home}, home},
        {{"/sys/"}, {"/dev/", program, home}, home},
        {{dir.file("saved")}, {}, dir.file("saved") + "/"},
        {{}, {}, ""},
        {{"/dev/"}, {"/proc/"}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dialogStartFolder(c.remembered, c.fallbacks, {program}), c.expected);
    // The program's folder however it is written.
    EXPECT_EQ(dialogStartFolder({dir.file("program/../program")}, {home}, {program}), home);
}

} // namespace
