// SPDX-License-Identifier: GPL-3.0-or-later
#include "draws/draw_file.h"
#include "session/count_state.h"

#include <gtest/gtest.h>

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
