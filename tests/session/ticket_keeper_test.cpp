// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/core/errors.h"
#include "platform/core/file_io.h"
#include "session/ticket_keeper.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <iterator>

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
    EXPECT_EQ(orThrow(readFileBytes(kept)), "1 2 3\n4 5 6");
}

TEST_F(TicketKeeperTest, RestoresTheKeptTextAndWritesOnlyWhatChanged) {
    std::filesystem::create_directories(data);
    orThrow(writeFileAtomically(kept, "7 8 9\r\n"));
    TicketKeeper keeper(data);
    const auto restored = keeper.restore();
    ASSERT_TRUE(restored.ok());
    ASSERT_TRUE(restored->has_value());
    EXPECT_EQ(**restored, "7 8 9\r\n");
    // An unchanged box is not written: a file changed meanwhile by hand stays.
    orThrow(writeFileAtomically(kept, "by hand"));
    EXPECT_TRUE(keeper.save("7 8 9\r\n").ok());
    EXPECT_EQ(orThrow(readFileBytes(kept)), "by hand");
    EXPECT_TRUE(keeper.save("1").ok());
    EXPECT_EQ(orThrow(readFileBytes(kept)), "1");
}

// Kept by an editor that saves UTF-16: the box gets the tickets, not a digit a ticket number,
// and a second look finds no change made elsewhere.
TEST_F(TicketKeeperTest, AKeptFileInUtf16IsRestoredAsItsText) {
    std::filesystem::create_directories(data);
    ASSERT_TRUE(writeFileAtomically(kept, std::string("\xFF\xFE"
                                                      "1\0000\0 \0002\0003\0\n\0",
                                                      14))
                    .ok());
    TicketKeeper keeper(data);
    const auto restored = keeper.restore();
    ASSERT_TRUE(restored.ok());
    ASSERT_TRUE(restored->has_value());
    EXPECT_EQ(**restored, "10 23\n");
    EXPECT_FALSE(keeper.changedElsewhere());
    EXPECT_TRUE(keeper.save("10 23 34\n").ok());
    EXPECT_EQ(readFileBytes(kept).value(), "10 23 34\n");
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

TEST_F(TicketKeeperTest, AFailedSaveIsTriedAgainAtTheNextOne) {
    // The folder and the file each blocked in turn, then mended.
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
        EXPECT_NE(first.error().find(". They are saved again at the next change"),
                  std::string::npos)
            << first.error();
        EXPECT_TRUE(keeper.keeping());
        EXPECT_TRUE(keeper.failing());
        EXPECT_FALSE(keeper.save("1 2 3").ok()) << "the same text is tried again";
        std::filesystem::remove_all(place.file(blocked));
        ASSERT_TRUE(keeper.save("1 2 3").ok());
        EXPECT_FALSE(keeper.failing());
        EXPECT_EQ(orThrow(readFileBytes(folder + "tickets.txt")), "1 2 3");
    }
}

TEST_F(TicketKeeperTest, StaleTemporaryFilesOfKilledSavesAreSweptFromTheDataFolder) {
    std::filesystem::create_directories(data);
    for (const char* name : {".tickets.txt.Ab12Cd", ".6x49.txt.Zz99Yy", "notes.txt"}) {
        dir.put("Quorlin/" + std::string(name), "partial");
        std::filesystem::last_write_time(
            data + name, std::filesystem::file_time_type::clock::now() - std::chrono::minutes(5));
    }
    TicketKeeper keeper(data);
    ASSERT_TRUE(keeper.restore().ok());
    EXPECT_EQ(std::filesystem::directory_iterator(data)->path().filename(), "notes.txt");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(data),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(TicketKeeperTest, ALinkedKeptFileIsWrittenThroughAndStaysALink) {
    std::filesystem::create_directories(data);
    const std::string synced = dir.put("synced-tickets.txt", "1 2 3");
    std::filesystem::create_symlink(synced, kept);
    TicketKeeper keeper(data);
    ASSERT_TRUE(keeper.restore().ok());
    ASSERT_TRUE(keeper.save("4 5 6").ok());
    EXPECT_TRUE(std::filesystem::is_symlink(kept));
    EXPECT_EQ(orThrow(readFileBytes(synced)), "4 5 6");
}

TEST_F(TicketKeeperTest, AChangeByAnotherProgramIsSeenUntilTakenOrSavedOver) {
    std::filesystem::create_directories(data);
    TicketKeeper keeper(data);
    ASSERT_TRUE(keeper.restore().ok());
    EXPECT_FALSE(keeper.changedElsewhere());
    ASSERT_TRUE(keeper.save("1 2 3").ok());
    EXPECT_FALSE(keeper.changedElsewhere()) << "its own save";
    orThrow(writeFileAtomically(kept, "7 8 9"));
    EXPECT_EQ(keeper.changedElsewhere(), "7 8 9");
    keeper.adopt("7 8 9");
    EXPECT_FALSE(keeper.changedElsewhere());
    EXPECT_TRUE(keeper.save("7 8 9").ok());
    EXPECT_EQ(orThrow(readFileBytes(kept)), "7 8 9") << "taken: nothing to write";
    orThrow(writeFileAtomically(kept, "4 5 6"));
    ASSERT_TRUE(keeper.save("1 2 3").ok());
    EXPECT_FALSE(keeper.changedElsewhere()) << "saved over";
    std::filesystem::remove(kept);
    EXPECT_FALSE(keeper.changedElsewhere()) << "gone: nobody's text to lose";
}

TEST_F(TicketKeeperTest, AKeptFileTooLargeForATicketBoxIsRefusedAndLeftAlone) {
    std::filesystem::create_directories(data);
    dir.put("Quorlin/tickets.txt", "1 2 3\n");
    // Sparse: the size is what is weighed, not the bytes.
    std::filesystem::resize_file(kept, TicketKeeper::kMaxBytes + 1);
    TicketKeeper keeper(data);
    const auto restored = keeper.restore();
    ASSERT_FALSE(restored.ok());
    EXPECT_EQ(restored.error(),
              "The tickets kept from the last run cannot be read: " + kept +
                  " holds 10,000,001 bytes, more than the 10 MB a ticket box keeps.\nThe "
                  "file is left as it is, and the tickets typed in this run "
                  "are not kept.");
    EXPECT_FALSE(keeper.keeping());
    EXPECT_TRUE(keeper.save("4 5 6").ok());
    EXPECT_EQ(std::filesystem::file_size(kept), TicketKeeper::kMaxBytes + 1);
    // At the limit it is read.
    std::filesystem::resize_file(kept, TicketKeeper::kMaxBytes);
    TicketKeeper atLimit(data);
    EXPECT_TRUE(atLimit.restore().ok());
}

// A box the next start would refuse is not written: the file keeps the last box that fits.
TEST_F(TicketKeeperTest, ABoxTooLargeToReadBackIsNotSavedAndSaysWhereTheLimitIs) {
    TicketKeeper keeper(data);
    ASSERT_TRUE(keeper.restore().ok());
    ASSERT_TRUE(keeper.save("1 2 3").ok());
    const std::string tooLarge(TicketKeeper::kMaxBytes + 1, '7');
    const Result<void> refused = keeper.save(tooLarge);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error(), "The tickets cannot be kept: the box holds 10,000,001 bytes, more "
                               "than the 10 MB a ticket box keeps in " +
                                   kept +
                                   ". The box stays as typed; it is kept again once it holds "
                                   "10 MB or less, and closing the window asks what to do with "
                                   "it");
    EXPECT_TRUE(keeper.failing());
    EXPECT_TRUE(keeper.keeping());
    EXPECT_EQ(keeper.problem(), "the box holds 10,000,001 bytes, more than the 10 MB a ticket box "
                                "keeps in " +
                                    kept + ".");
    EXPECT_EQ(orThrow(readFileBytes(kept)), "1 2 3");
    // At the limit it is kept, and the next start reads it.
    const std::string atLimit(TicketKeeper::kMaxBytes, '7');
    ASSERT_TRUE(keeper.save(atLimit).ok());
    EXPECT_FALSE(keeper.failing());
    TicketKeeper next(data);
    const auto restored = next.restore();
    ASSERT_TRUE(restored.ok());
    ASSERT_TRUE(restored->has_value());
    EXPECT_EQ(restored->value().size(), TicketKeeper::kMaxBytes);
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
