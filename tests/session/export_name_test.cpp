// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/export_name.h"

#include <gtest/gtest.h>

using namespace quorlin;

namespace {

TEST(ExportName, IsTheLoadedFilesNameForWhatExportWrites) {
    struct Case {
        const char* loaded;
        bool all;
        const char* expected;
    } cases[] = {
        {"6x49.txt", true, "6x49.csv"},
        {"6x49.txt", false, "6x49-hits.csv"},
        {"/home/me/draws/5x69+1x26.txt", false, "5x69+1x26-hits.csv"},
        {"lotto.history.txt", true, "lotto.history.csv"},
        {"draws", true, "draws.csv"},
        // The loaded file itself is not proposed, in any case of its letters.
        {"6x49.csv", true, "6x49-table.csv"},
        {"6X49.CSV", true, "6X49-table.csv"},
        {"6x49.csv", false, "6x49-hits.csv"},
        {".txt", true, ".txt.csv"},
        {"", true, "draws.csv"},
        {"", false, "hits.csv"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(exportFileName(c.loaded, c.all), c.expected) << c.loaded << " " << c.all;
}

} // namespace
