// SPDX-License-Identifier: GPL-3.0-or-later
// What the import window shows before anything is saved: dates, order, the first line's split,
// counts and reasons.
#include "import/import_preview.h"

#include <gtest/gtest.h>

namespace quorlin {
namespace {

// Each test feeds bytes to readImport, or to an ImportSource, with the game as {balls, pool} and a
// count of numbers to drop from each line's end. It then checks the ImportReading that comes back:
// line dates, found order, the first line's split, accepted counts, rejections and surplus
// numbers. firstLineText, readAsText and importSummary turn that reading into the window's text,
// and the tests compare their exact strings. ImportSource::read must agree with readImport on the
// same bytes, and with importRawDraws for the draw file it writes.
struct DateCase {
    const char* line;
    std::optional<LineDate> date;
};

// In the label case the run from 12 fails, since 27 is no month and 01 no four-digit year, so the
// next run, 27.01.1957, is the line's. "3/4/2001" shows that slashes read day first here, giving 3
// April.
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

// One file's bytes and the order readImport should find in them.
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
    // Every case is read as 3 of 10 with nothing dropped, so the bytes alone decide acceptance.
    for (const auto& c : cases) {
        EXPECT_EQ(readImport(c.bytes, {3, 10}, 0).foundOrder, c.order) << c.name;
    }
}

TEST(SplitFirstLine, ShowsWhatIsSkippedDrawnAndDropped) {
    const std::string bytes = "\n  \n3. 01.02.2003 1 2 3 4 5 + 40 41\n9 9 9\n";
    LineSplit s = readImport(bytes, {5, 50}, 2).firstLine;
    EXPECT_EQ(s.lineNumber, 3u);
    EXPECT_EQ(s.skipped, (std::vector<std::string>{"3", "01", "02", "2003"}));
    EXPECT_EQ(s.draw, (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(s.dropped, (std::vector<std::string>{"40", "41"}));
    EXPECT_EQ(firstLineText(s), "Line 3: 3. 01.02.2003 1 2 3 4 5 + 40 41\n"
                                "skipped: 3 01 02 2003\ndraw: 1 2 3 4 5\ndropped: 40 41");

    // Asking 7 with 5 dropped leaves 6 of the line's 11 numbers, too few. Then none are drawn and
    // all 11 are listed as skipped.
    s = readImport(bytes, {7, 50}, 5).firstLine;
    EXPECT_TRUE(s.draw.empty());
    EXPECT_EQ(s.skipped.size(), 11u);
    EXPECT_NE(firstLineText(s).find("too few numbers"), std::string::npos);

    // A file of empty lines has no first line, and 0 stands for that.
    EXPECT_EQ(readImport("\n\n", {3, 10}, 0).firstLine.lineNumber, 0u);
    // A 100,000-character line keeps its shown text under 200 characters.
    const std::string longLine(100000, '7');
    EXPECT_LT(firstLineText(readImport(longLine, {3, 10}, 0).firstLine).size(), 200u);
}

TEST(ImportSummary, CountsReasonsAndEndDraws) {
    std::string bytes = "1. 27.01.1957 8,12,31,39,43,45\n";
    for (int i = 0; i < 12; ++i)
        bytes += "bad line " + std::to_string(i) + "\n";
    bytes += "2. 03.02.1957 5,10,11,22,25,27\n";
    const ImportSource source(bytes);
    const ImportReading r = source.read({6, 49}, 0);
    EXPECT_EQ(r.accepted(), 2);
    EXPECT_EQ(r.rejections.size(), 12u);
    EXPECT_EQ(r.foundOrder, FoundOrder::OldestFirst);
    // With true the last line is the newest draw; with false the first line is.
    EXPECT_EQ(r.newestDraw(true), "5 10 11 22 25 27");
    EXPECT_EQ(r.oldestDraw(true), "8 12 31 39 43 45");
    EXPECT_EQ(r.newestDraw(false), "8 12 31 39 43 45");
    const std::string summary = importSummary(r, true);
    EXPECT_EQ(summary.rfind("2 lines accepted, 12 rejected.\n"
                            "Newest draw: 5 10 11 22 25 27\nOldest draw: 8 12 31 39 43 45\n",
                            0),
              0u)
        << summary;
    EXPECT_NE(summary.find("line 2: only 1 number, 6 needed"), std::string::npos) << summary;
    EXPECT_NE(summary.find("and 2 more"), std::string::npos) << summary;
    EXPECT_EQ(summary.find("line 12:"), std::string::npos) << "only the first ten are listed";

    // "x" holds no number, so nothing is accepted and the summary names no newest or oldest draw.
    const ImportReading none = readImport("x\n", {6, 49}, 0);
    EXPECT_TRUE(none.newestDraw(true).empty());
    EXPECT_EQ(importSummary(none, true), "0 lines accepted, 1 rejected.\n"
                                         "Rejected:\n  line 1: no numbers, 6 needed\n");
}

TEST(ImportSource, ReadsItsKeptLinesAsTheWholeFileReads) {
    // The bytes mix a byte order mark, CRLF, a tab-only line, a lone CR as a line end, a repeated
    // 5 and a last line without a newline.
    const std::string bytes = "\xEF\xBB\xBF"
                              "Draw;Date;Numbers\r\n"
                              "1;27.01.1957;8;12;31;39;43;45;7\r\n"
                              "\t\r\n"
                              "2;03.02.1957;5;10;11;22;25;27;1\r"
                              "3;10.02.1957;5;5;11;22;25;27;2\n"
                              "4;17.02.1957;1;2;3";
    // Each drop below reads the same source again and must match a fresh readImport.
    const ImportSource source{std::string(bytes)};
    for (int drop : {0, 1, 2}) {
        SCOPED_TRACE("drop " + std::to_string(drop));
        const ImportReading kept = source.read({6, 49}, drop);
        const ImportReading whole = readImport(bytes, {6, 49}, drop);
        EXPECT_EQ(kept.numbers, whole.numbers);
        EXPECT_EQ(kept.rejections, whole.rejections);
        EXPECT_EQ(kept.foundOrder, whole.foundOrder);
        EXPECT_EQ(firstLineText(kept.firstLine), firstLineText(whole.firstLine));
        // A false option is passed as no choice, so the found order decides, just as the window
        // decides it.
        for (bool oldestFirst : {false, true}) {
            RawImportOptions options;
            options.balls = 6;
            options.poolSize = 49;
            options.dropLast = drop;
            options.oldestFirst = oldestFirst;
            const RawImportResult written = importRawDraws(bytes, options);
            // The command line's option is a choice of the one rule the window takes too.
            const bool taken =
                takenOldestFirst(kept, oldestFirst ? std::optional<bool>(true) : std::nullopt);
            EXPECT_EQ(drawFileText(kept, taken), written.drawFile);
            EXPECT_EQ(kept.rejections, written.rejections);
        }
    }
    EXPECT_EQ(source.read({6, 49}, 1).accepted(), 2);
    EXPECT_EQ(source.read({6, 49}, 1).rejections,
              (std::vector<std::string>{"line 1: no numbers, 7 needed", "line 5: 5 appears twice",
                                        "line 6: only 3 numbers after the date, 7 needed"}));
}

// The "Read as" line is the first line read as a draw; a line before it is the header.
TEST(ReadAs, ShowsTheHeaderAsTheHeaderAndTheFirstDrawLine) {
    const std::string bytes = "Nr. Date Numbers Bonus\n1. 27.01.1957 8,12,31,39,43,45\n";
    const ImportReading r = readImport(bytes, {6, 49}, 0);
    EXPECT_EQ(r.firstLine.lineNumber, 2u);
    EXPECT_EQ(readAsText(r), "Header, line 1: Nr. Date Numbers Bonus\n"
                             "Line 2: 1. 27.01.1957 8,12,31,39,43,45\n"
                             "skipped: 1 27 01 1957\ndraw: 8 12 31 39 43 45\ndropped: none");
    // Without a header, or with no line read as a draw, the first line is shown as it reads.
    EXPECT_EQ(readAsText(readImport("1 2 3\nx\n", {3, 10}, 0)),
              "Line 1: 1 2 3\nskipped: none\ndraw: 1 2 3\ndropped: none");
    EXPECT_EQ(readAsText(readImport("Nr. Date\nx 1\n", {3, 10}, 0)),
              "Line 1: Nr. Date\ntoo few numbers for a draw");
    // A binary file's NUL is shown, and the line goes on past it.
    EXPECT_EQ(readAsText(readImport(std::string("Nr.\0Date\n1\0 2 3\n", 16), {3, 10}, 0)),
              "Header, line 1: Nr.\\0Date\nLine 2: 1\\0 2 3\nskipped: none\ndraw: 1 2 3\n"
              "dropped: none");
}

// A date's numbers are the date's: a line short of numbers after its date says so, whatever
// the year is, and numbers after the dates beyond the game's are named with what to drop.
TEST(ImportDates, TheYearIsNoNumberAndSurplusNumbersAreNamed) {
    // linesWithSurplus counts lines holding more numbers than balls plus drop. surplus is that
    // excess only when every such line has the same one, else 0.
    struct Case {
        const char* name;
        std::string bytes;
        int drop;
        std::vector<std::string> rejections;
        size_t linesWithSurplus;
        int surplus;
        std::string said; // the summary's line about them, if any
    } cases[] = {
        {"short after the date",
         "4. 17.02.1957 1,2,3,4,5\n",
         0,
         {"line 1: only 5 numbers after the date, 6 needed"},
         0,
         0,
         ""},
        {"nothing after the date",
         "4. 17.02.1957\n",
         0,
         {"line 1: no numbers after the date, 6 needed"},
         0,
         0,
         ""},
        {"a bonus number on every line",
         "1. 27.01.1957 8,12,31,39,43,45,7\n2. 03.02.1957 5,10,11,22,25,27,1\n",
         0,
         {},
         2,
         1,
         "Lines hold 7 numbers after the date; the game has 6: the last may be a bonus number "
         "\xE2\x80\x94 drop 1 more?\n"},
        {"dropped, nothing more to say",
         "1. 27.01.1957 8,12,31,39,43,45,7\n2. 03.02.1957 5,10,11,22,25,27,1\n",
         1,
         {},
         0,
         0,
         ""},
        {"two more with one dropped",
         "1. 27.01.1957 8,12,31,39,43,45,7,9,10\n",
         1,
         {},
         1,
         2,
         "Lines hold 9 numbers after the date; the game has 6 and 1 are dropped: the last 2 may "
         "be bonus numbers \xE2\x80\x94 drop 2 more?\n"},
        {"not every line the same",
         "1. 27.01.1957 8,12,31,39,43,45,7\n2. 03.02.1957 5,10,11,22,25,27\n",
         0,
         {},
         1,
         0,
         "1 line holds more numbers after the date than the game's 6, not all the same count: "
         "check the numbers to drop.\n"},
        {"no dates: labels cannot be told from numbers", "1 8 12 31 39 43 45 7\n", 0, {}, 0, 0, ""},
    };
    // Each case reads 6 of 49 with its own drop.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ImportReading r = readImport(c.bytes, {6, 49}, c.drop);
        EXPECT_EQ(r.rejections, c.rejections);
        EXPECT_EQ(r.linesWithSurplus, c.linesWithSurplus);
        EXPECT_EQ(r.surplus, c.surplus);
        const std::string summary = importSummary(r, true);
        // Where nothing is to be said, neither surplus sentence may appear.
        if (c.said.empty()) {
            EXPECT_EQ(summary.find("numbers after the date;"), std::string::npos) << summary;
            EXPECT_EQ(summary.find("check the numbers to drop"), std::string::npos) << summary;
        } else {
            EXPECT_NE(summary.find(c.said), std::string::npos) << summary;
        }
    }
}

// More than half the lines must be accepted: 2 of 3 is enough, 1 of 2 is not, and an empty file
// has none.
TEST(ImportReadsMost, MoreThanHalfTheLines) {
    EXPECT_TRUE(importReadsMost(readImport("1 2 3\n4 5 6\nx\n", {3, 10}, 0)));
    EXPECT_FALSE(importReadsMost(readImport("1 2 3\nx\n", {3, 10}, 0)));
    EXPECT_FALSE(importReadsMost(readImport("", {3, 10}, 0)));
}

} // namespace
} // namespace quorlin
