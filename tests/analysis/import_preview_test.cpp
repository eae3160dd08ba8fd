// What the import window shows before anything is saved: dates, order, the first line's split,
// counts and reasons.
#include "analysis/import_preview.h"

#include <gtest/gtest.h>

namespace quorlin {
namespace {

struct DateCase {
    const char* line;
    std::optional<LineDate> date;
};

TEST(LineDate, FirstRunThatReadsAsADate) {
    const DateCase cases[] = {
        {"1. 27.01.1957 8,12,31,39,43,45", LineDate{1957, 1, 27}},
        {"2019-11-12;07;009;10;42;1", LineDate{2019, 11, 12}},
        {"3/4/2001 1 2 3", LineDate{2001, 4, 3}},
        // The label's run is no day: the date after it is the line's.
        {"12.27.01.1957 1 2 3", LineDate{1957, 1, 27}},
        // Separators must agree, the month must be one, and years have four digits.
        {"27.01-1957 1 2 3", std::nullopt},
        {"27.13.1957 1 2 3", std::nullopt},
        {"27.01.57 1 2 3", std::nullopt},
        {"8,12,31,39,43,45", std::nullopt},
        {"", std::nullopt},
        {"31.12.", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lineDate(c.line), c.date) << c.line;
}

RawImportOptions game(int balls, int pool, int dropLast = 0) {
    RawImportOptions o;
    o.balls = balls;
    o.poolSize = pool;
    o.dropLast = dropLast;
    return o;
}

struct OrderCase {
    const char* name;
    std::string bytes;
    FoundOrder order;
};

TEST(OrderFromDates, ComparesTheFirstAndLastAcceptedLines) {
    const OrderCase cases[] = {
        {"oldest first", "1. 27.01.1957 1 2 3\n2. 03.02.1957 4 5 6\n", FoundOrder::OldestFirst},
        {"newest first", "2. 03.02.1957 4 5 6\n1. 27.01.1957 1 2 3\n", FoundOrder::NewestFirst},
        {"years decide before days", "31.12.1999 1 2 3\n01.01.2000 4 5 6\n",
         FoundOrder::OldestFirst},
        {"no dates", "1 2 3\n4 5 6\n", FoundOrder::Unknown},
        {"one line", "27.01.1957 1 2 3\n", FoundOrder::Unknown},
        {"same day", "27.01.1957 1 2 3\n27.01.1957 4 5 6\n", FoundOrder::Unknown},
        // A rejected last line's date does not count: the last accepted one has none.
        {"rejected lines skipped", "27.01.1957 1 2 3\n4 5 6\n03.02.1957 1 2\n",
         FoundOrder::Unknown},
        {"header skipped", "Date;Numbers\n27.01.1957;1;2;3\n03.02.1957;4;5;6\n",
         FoundOrder::OldestFirst},
    };
    for (const auto& c : cases) {
        const RawImportResult r = importRawDraws(c.bytes, game(3, 10));
        EXPECT_EQ(orderFromDates(c.bytes, r), c.order) << c.name;
    }
}

TEST(SplitFirstLine, ShowsWhatIsSkippedDrawnAndDropped) {
    const std::string bytes = "\n  \n3. 01.02.2003 1 2 3 4 5 + 40 41\n9 9 9\n";
    LineSplit s = splitFirstLine(bytes, game(5, 50, 2));
    EXPECT_EQ(s.lineNumber, 3u);
    EXPECT_EQ(s.skipped, (std::vector<std::string>{"3", "01", "02", "2003"}));
    EXPECT_EQ(s.draw, (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(s.dropped, (std::vector<std::string>{"40", "41"}));
    EXPECT_EQ(firstLineText(s), "Line 3: 3. 01.02.2003 1 2 3 4 5 + 40 41\n"
                                "skipped: 3 01 02 2003\ndraw: 1 2 3 4 5\ndropped: 40 41");

    s = splitFirstLine(bytes, game(7, 50, 5));
    EXPECT_TRUE(s.draw.empty());
    EXPECT_EQ(s.skipped.size(), 11u);
    EXPECT_NE(firstLineText(s).find("too few numbers"), std::string::npos);

    EXPECT_EQ(splitFirstLine("\n\n", game(3, 10)).lineNumber, 0u);
    const std::string longLine(100000, '7');
    EXPECT_LT(firstLineText(splitFirstLine(longLine, game(3, 10))).size(), 200u);
}

TEST(PreviewImport, CountsReasonsAndEndDraws) {
    std::string bytes = "1. 27.01.1957 8,12,31,39,43,45\n";
    for (int i = 0; i < 12; ++i)
        bytes += "bad line " + std::to_string(i) + "\n";
    bytes += "2. 03.02.1957 5,10,11,22,25,27\n";
    RawImportOptions options = game(6, 49);
    options.oldestFirst = true;
    const ImportPreview p = previewImport(bytes, options);
    EXPECT_EQ(p.result.accepted, 2);
    EXPECT_EQ(p.result.rejections.size(), 12u);
    EXPECT_EQ(p.foundOrder, FoundOrder::OldestFirst);
    EXPECT_EQ(p.newestDraw, "5 10 11 22 25 27");
    EXPECT_EQ(p.oldestDraw, "8 12 31 39 43 45");
    const std::string summary = importSummary(p);
    EXPECT_EQ(summary.rfind("2 lines accepted, 12 rejected.\n", 0), 0u) << summary;
    EXPECT_NE(summary.find("line 2: only 1 number, 6 needed"), std::string::npos) << summary;
    EXPECT_NE(summary.find("and 2 more"), std::string::npos) << summary;
    EXPECT_EQ(summary.find("line 12:"), std::string::npos) << "only the first ten are listed";

    const ImportPreview none = previewImport("x\n", game(6, 49));
    EXPECT_TRUE(none.newestDraw.empty());
    EXPECT_EQ(importSummary(none).rfind("0 lines accepted, 1 rejected.\n", 0), 0u);
}

TEST(PreviewImport, TheFirstLinesSplitIsTheDrawSaveWrites) {
    // A one-line file: what "Read as" shows as the draw must be the line Save writes, for any
    // count of dropped numbers the caller passes, a count below none included.
    const std::string bytes = "7. 01.02.2003 04 5 6 7 8 9\n";
    for (int drop : {-1, 0, 1, 2}) {
        SCOPED_TRACE("drop " + std::to_string(drop));
        const ImportPreview p = previewImport(bytes, game(3, 10, drop));
        ASSERT_EQ(p.result.accepted, 1);
        std::string shown;
        for (const std::string& run : p.firstLine.draw)
            shown += (shown.empty() ? "" : " ") + std::to_string(std::stoi(run));
        EXPECT_EQ(p.result.drawFile, shown + "\n");
    }
}

TEST(ImportReadsMost, MoreThanHalfTheLines) {
    EXPECT_TRUE(importReadsMost(importRawDraws("1 2 3\n4 5 6\nx\n", game(3, 10))));
    EXPECT_FALSE(importReadsMost(importRawDraws("1 2 3\nx\n", game(3, 10))));
    EXPECT_FALSE(importReadsMost(importRawDraws("", game(3, 10))));
}

} // namespace
} // namespace quorlin
