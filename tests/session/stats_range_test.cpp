// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/stats_range.h"

#include <gtest/gtest.h>

using namespace quorlin;

namespace {

TEST(StatsRangeChoice, ATypedRangeIsCutToEachHistoryAndComesBackWhole) {
    StatsRangeChoice choice;
    ASSERT_TRUE(choice.type({999, 2500}, 6334));
    EXPECT_EQ(choice.newest(), -1);
    struct Case {
        int draws;
        DrawRange range;
    } cases[] = {
        {6334, {999, 2500}}, // as typed
        {8, {1, 8}},         // nothing of it left: all there is, never one draw
        {1500, {999, 1500}}, // the part that is left
        {999, {999, 999}},   {0, {1, 0}},
        {6334, {999, 2500}}, // the long history again gives the range back
    };
    for (const Case& c : cases)
        EXPECT_EQ(choice.rangeIn(c.draws), c.range) << c.draws;
}

TEST(StatsRangeChoice, AllAndTheNewestFollowTheHistory) {
    StatsRangeChoice choice;
    EXPECT_EQ(choice.rangeIn(50), (DrawRange{1, 50})) << "all at first";
    choice.chooseNewest(100);
    EXPECT_EQ(choice.rangeIn(50), (DrawRange{1, 50}));
    EXPECT_EQ(choice.rangeIn(150), (DrawRange{51, 150}));
    // Typed to cover the whole history, the range is all and stays all.
    ASSERT_TRUE(choice.type({1, 150}, 150));
    EXPECT_EQ(choice.newest(), 0);
    EXPECT_EQ(choice.rangeIn(6334), (DrawRange{1, 6334}));
    ASSERT_TRUE(choice.type({1, 149}, 150));
    EXPECT_EQ(choice.rangeIn(6334), (DrawRange{1, 149}));
}

TEST(StatsRangeChoice, FromAfterToIsRefusedAndChangesNothing) {
    StatsRangeChoice choice;
    ASSERT_TRUE(choice.type({20, 40}, 100));
    EXPECT_FALSE(choice.type({41, 40}, 100));
    EXPECT_EQ(choice.newest(), -1);
    EXPECT_EQ(choice.rangeIn(100), (DrawRange{20, 40}));
    EXPECT_TRUE(choice.type({40, 40}, 100)) << "one draw is a range";
}

} // namespace
