// SPDX-License-Identifier: GPL-3.0-or-later
// Which whole game a draw file is offered as, when the set game does not read it right.
#include "session/fitting_game.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace quorlin {
namespace {

std::string shipped(const std::string& name) {
    std::ifstream in(std::string(QUORLIN_DATA_DIR) + "/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST(FittingGame, AFileIsOfferedAsTheWholeGameItsNameOrItsLinesSay) {
    struct Case {
        const char* name;
        std::string bytes;
        Game set;
        std::optional<Game> offered;
        const char* reason;
    };
    const Case cases[] = {
        // The shipped histories under the default lists: each its own game, pool and all.
        {"data/6x49.txt", shipped("6x49.txt"), Game{7, 35}, Game{6, 49},
         "6x49.txt is the draw file of 6 of 49"},
        {"5x42.txt", shipped("5x42.txt"), Game{7, 35}, Game{5, 42},
         "5x42.txt is the draw file of 5 of 42"},
        // The right count of balls but too small a pool: the pool that holds every number.
        {"six.txt", "1 2 3 4 5 49\n7 8 9 10 11 12\n", Game{6, 35}, Game{6, 49},
         "Every line of six.txt holds 6 numbers up to 49"},
        // Another count of balls within the set pool keeps the pool.
        {"five.txt", "1 2 3 4 5\n6 7 8 9 10\n", Game{6, 35}, Game{5, 35},
         "Every line of five.txt holds 5 numbers up to 10"},
        {"five.txt", "1 2 3 4 5\n6 7 8 9 44\n", Game{7, 35}, Game{5, 44},
         "Every line of five.txt holds 5 numbers up to 44"},
        // A name of an extra-ball game that the lines fit.
        {"5x69+1x26.txt", "11 21 31 35 44 + 13\n", Game{7, 35}, Game{5, 69, 1, 26},
         "5x69+1x26.txt is the draw file of 5 of 69 + 1 of 26"},
        // The set game reads it whole: nothing to offer, whatever the name says.
        {"6x49.txt", "1 2 3 4 5 6\n", Game{6, 49}, std::nullopt, ""},
        {"mine.txt", "1 2 3 4 5 6\n", Game{6, 49}, std::nullopt, ""},
        // A name whose game the lines break falls back on the lines.
        {"6x49.txt", "1 2 3 4 5\n", Game{7, 35}, Game{5, 35},
         "Every line of 6x49.txt holds 5 numbers up to 5"},
        // Lines of mixed counts, or numbers above every pool: no game reads them all.
        {"mixed.txt", "1 2 3 4 5\n1 2 3 4 5 6\n", Game{7, 35}, std::nullopt, ""},
        {"big.txt", "1 2 3 4 5 90\n", Game{7, 35}, std::nullopt, ""},
        {"empty.txt", "", Game{7, 35}, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " under " + c.set.name());
        const std::optional<FittingGame> fit = fittingGame(c.name, c.bytes, c.set);
        ASSERT_EQ(fit.has_value(), c.offered.has_value());
        if (!fit)
            continue;
        EXPECT_EQ(fit->game, *c.offered);
        EXPECT_EQ(fit->reason, c.reason);
    }
}

TEST(FittingGame, ReadsAGameFromItsFileNameOnly) {
    EXPECT_EQ(gameOfFileName("6x49.txt"), (Game{6, 49}));
    EXPECT_EQ(gameOfFileName("some/folder/6x59+b.txt"), (Game{6, 59, 1, 0}));
    EXPECT_EQ(gameOfFileName("5x50+2x12.txt"), (Game{5, 50, 2, 12}));
    for (const char* other : {"6x49.csv", "6x49.txt.bak", "x49.txt", "6x490.txt", "9x49.txt",
                              "6x9.txt", "6x49+.txt", "6x49+1x.txt", "mine.txt", ""})
        EXPECT_EQ(gameOfFileName(other), std::nullopt) << other;
    EXPECT_EQ(gameWords(Game{6, 59, 1, 0}), "6 of 59 + bonus");
}

} // namespace
} // namespace quorlin
