// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/core/file_io.h"
#include "session/ticket_keeper.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace quorlin;
using namespace quorlin::test;

namespace {

class TicketKeeperTest : public ::testing::Test {
protected:
    TempDir dir;
    std::string data = dir.file("Quorlin") + "/";
    std::string kept = data + "tickets.txt";
};

TEST_F(TicketKeeperTest, NothingKeptYetRestoresNoneAndTheFirstSaveMakesTheFolder) {
    TicketKeeper keeper(data);
    EXPECT_EQ(keeper.path(), kept);
    const auto restored = keeper.restore();
    ASSERT_TRUE(restored.ok());
    EXPECT_FALSE(restored->has_value());
    // Empty text is what an empty box already is: nothing to write.
    EXPECT_TRUE(keeper.save("").ok());
    EXPECT_FALSE(std::filesystem::exists(data));
    EXPECT_TRUE(keeper.save("1 2 3\n4 5 6").ok());
    EXPECT_EQ(readFileBytes(kept), "1 2 3\n4 5 6");
}

TEST_F(TicketKeeperTest, RestoresTheKeptTextAndWritesOnlyWhatChanged) {
    std::filesystem::create_directories(data);
    writeFileAtomically(kept, "7 8 9\r\n");
    TicketKeeper keeper(data);
    const auto restored = keeper.restore();
    ASSERT_TRUE(restored.ok());
    ASSERT_TRUE(restored->has_value());
    EXPECT_EQ(**restored, "7 8 9\r\n");
    // An unchanged box is not written: a file changed meanwhile by hand stays.
    writeFileAtomically(kept, "by hand");
    EXPECT_TRUE(keeper.save("7 8 9\r\n").ok());
    EXPECT_EQ(readFileBytes(kept), "by hand");
    EXPECT_TRUE(keeper.save("1").ok());
    EXPECT_EQ(readFileBytes(kept), "1");
}

TEST_F(TicketKeeperTest, AnUnreadableFileIsToldOnceAndLeftAlone) {
    std::filesystem::create_directories(kept); // a folder where the file should be
    TicketKeeper keeper(data);
    const auto restored = keeper.restore();
    ASSERT_FALSE(restored.ok());
    EXPECT_EQ(restored.error().rfind("The tickets kept from the last run cannot be read: ", 0), 0u);
    EXPECT_NE(restored.error().find("\nThe file is left as it is, and the tickets typed in this "
                                    "run are not kept."),
              std::string::npos)
        << restored.error();
    EXPECT_FALSE(keeper.keeping());
    EXPECT_TRUE(keeper.save("1 2 3").ok());
    EXPECT_TRUE(std::filesystem::is_directory(kept));
}

TEST_F(TicketKeeperTest, AFailedSaveIsToldOnceThenKeepingStops) {
    // The folder and the file each blocked in turn.
    for (const std::string& blocked :
         {std::string("Quorlin"), std::string("Quorlin/tickets.txt")}) {
        TempDir place;
        const std::string folder = place.file("Quorlin") + "/";
        if (blocked == "Quorlin")
            place.put("Quorlin", "");
        else
            std::filesystem::create_directories(place.file(blocked) + "/inside");
        TicketKeeper keeper(folder);
        EXPECT_TRUE(keeper.keeping());
        const Result<void> first = keeper.save("1 2 3");
        ASSERT_FALSE(first.ok()) << blocked;
        EXPECT_EQ(first.error().rfind("The tickets cannot be kept: ", 0), 0u) << first.error();
        EXPECT_NE(first.error().find(". They are not kept for the rest of this run"),
                  std::string::npos)
            << first.error();
        EXPECT_FALSE(keeper.keeping());
        EXPECT_TRUE(keeper.save("4 5 6").ok()) << "said once";
    }
}

TEST_F(TicketKeeperTest, NoDataFolderKeepsNothing) {
    TicketKeeper keeper("");
    EXPECT_FALSE(keeper.keeping());
    const auto restored = keeper.restore();
    ASSERT_TRUE(restored.ok());
    EXPECT_FALSE(restored->has_value());
    EXPECT_TRUE(keeper.save("1 2 3").ok());
    EXPECT_TRUE(dir.entries().empty());
}

} // namespace
