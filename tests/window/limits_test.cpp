// SPDX-License-Identifier: GPL-3.0-or-later
// What the window refuses rather than losing or hiding: a ticket box too large to keep.
#include "window_fixture.h"

#include "platform/core/file_io.h"
#include "session/ticket_keeper.h"

#include <filesystem>

using namespace quorlin;
using namespace quorlin::test;

namespace {

// A box of lines of a thousand bytes, one byte more than a kept box may hold.
std::string boxOverTheLimit() {
    std::string line(999, '1');
    for (size_t i = 1; i < line.size(); i += 2)
        line[i] = ' ';
    std::string box;
    while (box.size() <= TicketKeeper::kMaxBytes)
        box += line + "\n";
    box.resize(TicketKeeper::kMaxBytes + 1);
    return box;
}

class KeptBoxLimit : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        writeFile("7x35.txt", "1 2 3 4 5 6 7\n");
        std::filesystem::create_directories(env->data);
        writeFileAtomically(dataPath("tickets.txt"), "1 2 3");
    }
};

// Refused at the save, told once, the box as typed; the file keeps the last box that fits, and
// the next start reads it.
TEST_F(KeptBoxLimit, ABoxTooLargeToKeepIsToldOnceAndLosesNothing) {
    const std::string box = boxOverTheLimit();
    {
        auto f = start();
        ASSERT_EQ(f->Memo1->toPlainText().toStdString(), "1 2 3");
        f->Memo1->setPlainText(QString::fromStdString(box));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !host->messages(Shown::Error).empty(); }, 10000));
        const std::string told = host->messages(Shown::Error)[0];
        EXPECT_NE(told.find("The tickets cannot be kept: the box holds 10,000,001 bytes, more "
                            "than the 10 MB a ticket box keeps in " +
                            dataPath("tickets.txt")),
                  std::string::npos)
            << told;
        EXPECT_EQ(readFile(dataPath("tickets.txt")), "1 2 3");
        // More typing is not told again.
        f->Memo1->moveCursor(QTextCursor::End);
        QTest::keyClicks(f->Memo1, " 4");
        QTest::qWait(1500);
        EXPECT_EQ(host->messages(Shown::Error).size(), 1u);
        EXPECT_EQ(f->Memo1->toPlainText().size(), static_cast<qsizetype>(box.size() + 2));
        // Closing asks what to do with them: another file takes the whole box.
        host->chooseAnswers.push_back(1);
        host->saveAnswers.push_back(path("all-my-tickets.txt"));
        f->close();
        EXPECT_EQ(readFile(path("all-my-tickets.txt")), box + " 4");
    }
    EXPECT_EQ(readFile(dataPath("tickets.txt")), "1 2 3");
    const size_t shown = host->shown.size();
    auto again = start();
    EXPECT_EQ(again->Memo1->toPlainText().toStdString(), "1 2 3");
    EXPECT_EQ(host->shown.size(), shown) << "the kept file is read without a word";
}

} // namespace
