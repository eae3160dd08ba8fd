// SPDX-License-Identifier: GPL-3.0-or-later
// The list of extra parts beside balls and pool: every choice names the game it makes.
#include "session/extra_choice.h"

#include <gtest/gtest.h>

using namespace quorlin;

TEST(ExtraChoice, EveryChoiceMakesAPlayableGameNamedAsTheListShowsIt) {
    const std::vector<std::string> choices = extraChoices();
    ASSERT_EQ(choices.size(), 2u + 79u + 78u);
    EXPECT_EQ(choices[0], "none");
    EXPECT_EQ(choices[1], "+b");
    EXPECT_EQ(choices[2], "+1x2");
    EXPECT_EQ(choices.back(), "+2x80");
    const Game plain{6, 49};
    for (int i = 0; i < static_cast<int>(choices.size()); ++i) {
        const Game g = withExtraChoice(plain, i);
        EXPECT_TRUE(g.isPlayable()) << choices[static_cast<size_t>(i)];
        EXPECT_EQ(extraChoiceIndex(g), i);
        EXPECT_EQ(g.name(), i == 0 ? "6x49" : "6x49" + choices[static_cast<size_t>(i)]);
        EXPECT_EQ(g.balls, 6);
        EXPECT_EQ(g.pool, 49);
    }
    EXPECT_EQ(withExtraChoice(Game{5, 69, 1, 26}, -1), (Game{5, 69}));
    EXPECT_EQ(withExtraChoice(plain, 1000), plain);
}
