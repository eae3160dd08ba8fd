// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/game_files.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace quorlin;
using namespace quorlin::test;

namespace {

struct Places {
    TempDir dir;
    GameFolders folders{dir.file("program") + "/", dir.file("data") + "/"};
    Places() {
        std::filesystem::create_directories(folders.programDir);
        std::filesystem::create_directories(folders.dataDir);
    }
    void put(const std::string& folder, const std::string& name) const {
        std::ofstream(folder + name) << "1 2 3 4 5 6\n";
    }
};

TEST(GameFiles, TheUsersDataFolderComesFirstThenTheProgramFolder) {
    struct Case {
        bool besideProgram, inData;
        const char* found; // "program", "data" or ""
    };
    const Game game{6, 49};
    for (const Case& c : {Case{true, false, "program"}, Case{false, true, "data"},
                          Case{true, true, "data"}, Case{false, false, ""}}) {
        Places places;
        if (c.besideProgram)
            places.put(places.folders.programDir, "6x49.txt");
        if (c.inData)
            places.put(places.folders.dataDir, "6x49.txt");
        // Another game's file never stands in.
        places.put(places.folders.programDir, "6x45.txt");
        const std::string want = std::string(c.found) == "program" ? places.folders.programDir
                                 : std::string(c.found) == "data"  ? places.folders.dataDir
                                                                   : std::string();
        EXPECT_EQ(gameFilePath(places.folders, game), want.empty() ? "" : want + "6x49.txt")
            << c.besideProgram << c.inData;
    }
}

TEST(GameFiles, WithoutADataFolderOnlyTheProgramFolderIsLookedIn) {
    Places places;
    places.put(places.folders.dataDir, "7x35.txt");
    EXPECT_EQ(gameFilePath({places.folders.programDir, ""}, kDefaultGame), "");
    EXPECT_EQ(gameFilePath(places.folders, kDefaultGame), places.folders.dataDir + "7x35.txt");
}

TEST(GameFiles, OnlyTheDataFolderIsMadeForAFile) {
    TempDir dir;
    const std::string data = dir.file("a/b/Quorlin") + "/";
    const Result<void> other = makeDataDirFor(data, dir.file("elsewhere/") + "6x49.txt");
    EXPECT_TRUE(other.ok());
    EXPECT_FALSE(std::filesystem::exists(dir.file("elsewhere")));
    EXPECT_FALSE(std::filesystem::exists(data));

    EXPECT_TRUE(makeDataDirFor(data, data + "6x49.txt").ok());
    EXPECT_TRUE(std::filesystem::is_directory(data));
    EXPECT_TRUE(makeDataDirFor("", data + "6x49.txt").ok());

    dir.put("blocker", "");
    const Result<void> blocked = makeDataDirFor(dir.file("blocker") + "/Quorlin/",
                                                dir.file("blocker") + "/Quorlin/6x49.txt");
    ASSERT_FALSE(blocked.ok());
    EXPECT_EQ(blocked.error().rfind("Cannot create the folder " + dir.file("blocker"), 0), 0u)
        << blocked.error();
}

} // namespace

namespace {

TEST(GameFiles, APrizeTableLiesInTheDataFolderBesideTheGamesDraws) {
    const GameFolders folders{"program/", "data/"};
    EXPECT_EQ(prizeFilePath(folders, Game{6, 49}), "data/6x49.prizes");
    EXPECT_EQ(prizeFilePath(folders, Game{5, 42}), "data/5x42.prizes");
    // Without a data folder there is nowhere to keep one.
    EXPECT_EQ(prizeFilePath(GameFolders{"program/", ""}, Game{6, 49}), "");
}

} // namespace
