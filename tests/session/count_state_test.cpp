// SPDX-License-Identifier: GPL-3.0-or-later
#include "draws/draw_file.h"
#include "session/count_state.h"

#include "platform/core/file_io.h"
#include "tickets/ticket.h"

#include <gtest/gtest.h>

#include <random>

using namespace quorlin;

namespace {

TEST(CountState, CountsAreStaleWhenTheBoxShowsOtherTicketsThanWereCounted) {
    LoadedHistory history;
    history.load(parseDrawFile("1 2 3\n4 5 6\n", 3).draws, Game{3, 10});
    const std::vector<std::string> none, one{"1 2"}, two{"1 2", "4"};
    EXPECT_FALSE(countsAreStale(history, none, 10)) << "nothing typed, nothing counted";
    EXPECT_TRUE(countsAreStale(history, one, 10)) << "typed, not counted";
    history.count(one, 10);
    EXPECT_FALSE(countsAreStale(history, one, 10));
    EXPECT_TRUE(countsAreStale(history, two, 10));
    EXPECT_TRUE(countsAreStale(history, none, 10));
    EXPECT_TRUE(countsAreStale(history, one, 11)) << "another pool";
    history.load(parseDrawFile("7 8 9\n", 3).draws);
    EXPECT_TRUE(countsAreStale(history, one, 10)) << "new draws forget the counts";
}

} // namespace

// The box's text: its lines, each ended.
std::vector<std::string> boxLines(const std::vector<std::string>& box) {
    std::string text;
    for (const std::string& line : box)
        text += line + "\n";
    return splitLines(text);
}

// Random edits of a box, each a run of its lines replaced by others: cleaning only the lines
// edited since the start says what cleaning the whole box says, every time.
TEST(BoxSinceCount, AgreesWithCleaningTheWholeBoxAfterEveryEdit) {
    const std::vector<std::string> pieces = {"5 12 17", "5, 12; 17", "",      " ",        "1 2 3",
                                             "x",       "7\n8",      "3 2 1", "1 2 3\n\n"};
    std::mt19937 random(7);
    const auto pick = [&](size_t n) {
        return static_cast<size_t>(std::uniform_int_distribution<size_t>(0, n - 1)(random));
    };
    int agreed = 0;
    int equal = 0;
    for (int round = 0; round < 200; ++round) {
        std::vector<std::string> box;
        for (size_t n = pick(6); n > 0; --n)
            box.push_back(pieces[pick(pieces.size())]);
        const std::vector<std::string> counted = cleanTickets(boxLines(box));
        BoxSinceCount since;
        since.start(box, 3);
        ASSERT_TRUE(since.knows(3));
        ASSERT_FALSE(since.knows(4));
        for (int edit = 0; edit < 8; ++edit) {
            const size_t from = pick(box.size() + 1);
            const size_t to = from + pick(box.size() - from + 1);
            std::vector<std::string> in;
            for (size_t n = pick(3); n > 0; --n)
                in.push_back(pieces[pick(pieces.size())]);
            // Sometimes the lines put back are the ones taken out, as an undo does.
            if (pick(4) == 0)
                in.assign(box.begin() + static_cast<long>(from),
                          box.begin() + static_cast<long>(to));
            const int after = static_cast<int>(box.size() - to);
            box.erase(box.begin() + static_cast<long>(from), box.begin() + static_cast<long>(to));
            box.insert(box.begin() + static_cast<long>(from), in.begin(), in.end());
            since.edited(static_cast<int>(from), after);
            const bool whole = cleanTickets(boxLines(box)) == counted;
            const bool edited = since.cleansTo(counted, static_cast<int>(box.size()),
                                               [&](int i) { return box[static_cast<size_t>(i)]; });
            ASSERT_EQ(edited, whole) << "round " << round << ", edit " << edit;
            ++agreed;
            equal += whole ? 1 : 0;
        }
    }
    EXPECT_GT(equal, 100) << "boxes that still clean to the counts are among them";
    EXPECT_GT(agreed - equal, 100);
}
