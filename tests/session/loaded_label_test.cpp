// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/loaded_label.h"

#include <gtest/gtest.h>

using namespace quorlin;

namespace {

DrawTable drawsOf(int width, int count) {
    DrawTable draws(width);
    std::vector<uint8_t> row(static_cast<size_t>(width));
    for (int k = 0; k < width; ++k)
        row[static_cast<size_t>(k)] = static_cast<uint8_t>(k + 1);
    for (int d = 0; d < count; ++d)
        draws.append(row.data());
    return draws;
}

TEST(LoadedLabel, NamesTheFileItsDrawsAndAGameTheListsShowInstead) {
    struct Case {
        int width, count;
        Game listed;
        const char* want;
    };
    const Case cases[] = {
        {6,
         6334,
         {6, 49},
         "6x49.txt \xC2\xB7 6,334\xC2\xA0"
         "draws\xC2\xA0of\xC2\xA0"
         "6"},
        {6,
         1,
         {6, 49},
         "6x49.txt \xC2\xB7 1\xC2\xA0"
         "draw\xC2\xA0of\xC2\xA0"
         "6"},
        {6,
         0,
         {6, 49},
         "6x49.txt \xC2\xB7 no\xC2\xA0"
         "draws"},
        {6,
         3,
         {5, 49},
         "6x49.txt \xC2\xB7 3\xC2\xA0"
         "draws\xC2\xA0of\xC2\xA0"
         "6\nThe lists say 5x49; these draws are "
         "6x49."},
        {6,
         3,
         {6, 45},
         "6x49.txt \xC2\xB7 3\xC2\xA0"
         "draws\xC2\xA0of\xC2\xA0"
         "6\nThe lists say 6x45; these draws are "
         "6x49."},
    };
    for (const Case& c : cases) {
        LoadedHistory history;
        history.load(drawsOf(c.width, c.count), {6, 49});
        history.setGame(c.listed);
        EXPECT_EQ(loadedLabelText("6x49.txt", history), c.want);
    }
}

TEST(LoadedLabel, SaysHowManyLinesWereLeftOut) {
    LoadedHistory history;
    history.load(drawsOf(6, 6334), {6, 49});
    EXPECT_EQ(loadedLabelText("6x49.txt", history, 2), "6x49.txt \xC2\xB7 6,334\xC2\xA0"
                                                       "draws\xC2\xA0of\xC2\xA0"
                                                       "6 \xC2\xB7 "
                                                       "2\xC2\xA0lines\xC2\xA0left\xC2\xA0out");
    EXPECT_EQ(loadedLabelText("6x49.txt", history, 1).substr(35),
              "1\xC2\xA0line\xC2\xA0left\xC2\xA0out");
    history.load(drawsOf(6, 0), {6, 49});
    EXPECT_EQ(loadedLabelText("bad.txt", history, 1200),
              "bad.txt \xC2\xB7 no\xC2\xA0"
              "draws \xC2\xB7 1,200\xC2\xA0lines\xC2\xA0left\xC2\xA0out");
}

TEST(LoadedLabel, SaysSoBeforeAnyFileIsLoaded) {
    LoadedHistory history;
    EXPECT_EQ(loadedLabelText("", history), "No draw file loaded");
}

} // namespace
