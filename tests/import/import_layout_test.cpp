// SPDX-License-Identifier: GPL-3.0-or-later
// Headers and their columns, the archives' dates, and what the preview says of order, the same
// draw twice and a change of the game's rules.
#include "import/import_layout.h"
#include "import/import_preview.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace quorlin {
namespace {

TEST(HeaderLine, EveryFieldNamedAndTwoAtLeast) {
    const struct {
        const char* line;
        bool header;
    } cases[] = {
        {"DrawDate,Ball 1,Ball 2,Bonus Ball", true},
        {"Draw; Date; Numbers", true},
        {"\"Draw Date\",\"Winning Numbers\",,", true},
        {"N 1\tN 2", true},
        {"09-Dec-2026,3,14,22", false},    // numbers are no names
        {"Nr. Date Numbers Bonus", false}, // no delimiter: the line rules read it
        {"Mon 1 2 3 4 5 6", false},
        {"Total,", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isHeaderLine(c.line), c.header) << c.line;
}

TEST(RecognizeLayout, FindsTheColumnsByTheirNames) {
    std::optional<ImportLayout> l = recognizeLayout(
        "DrawDate,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6,Bonus Ball,Ball Set,Machine,Raffles,"
        "DrawNumber");
    ASSERT_TRUE(l);
    EXPECT_EQ(l->dateColumn, 0);
    EXPECT_EQ(l->mainColumns, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(l->extraColumns, (std::vector<int>{7}));
    EXPECT_EQ(l->drawNumberColumn, 11);
    EXPECT_FALSE(l->monthFirst);

    l = recognizeLayout("PRODUCT,DRAW NUMBER,SEQUENCE NUMBER,DRAW DATE,NUMBER DRAWN 2,NUMBER "
                        "DRAWN 1,BONUS NUMBER");
    ASSERT_TRUE(l);
    EXPECT_EQ(l->mainColumns, (std::vector<int>{5, 4})) << "by the numbers in the names";
    EXPECT_EQ(l->sequenceColumn, 2);
    EXPECT_EQ(l->drawNumberColumn, 1);
    EXPECT_EQ(l->extraColumns, (std::vector<int>{6}));

    l = recognizeLayout("Draw Date,Winning Numbers,Multiplier");
    ASSERT_TRUE(l);
    EXPECT_TRUE(l->mainInOneField);
    EXPECT_TRUE(l->monthFirst);
    EXPECT_TRUE(l->extraColumns.empty());

    // Names that say nothing of where the numbers are leave the file to the line rules.
    for (const char* header : {"Draw;Date;Numbers", "Nr. Date Numbers Bonus", "N 1;N 2;N 3",
                               "Ball Set,Machine,DrawDate", "1,2,3"})
        EXPECT_FALSE(recognizeLayout(header)) << header;
}

TEST(LayoutText, NamesTheColumnsReadAndThoseLeftOut) {
    const std::string dash = "\xE2\x80\x93";
    EXPECT_EQ(layoutText(*recognizeLayout("DrawDate,Ball 1,Ball 2,Ball 4,Bonus"), {3, 10}),
              "columns: DrawDate, Ball 1" + dash + "2, Ball 4; Bonus left out");
    EXPECT_EQ(layoutText(*recognizeLayout("Ball 1;Ball 2;Ball 3;Ball 4"), {3, 10}),
              "columns: Ball 1" + dash + "4 (4, the game draws 3)");
    // Every column that is not read is named, whatever it holds, and not one kept.
    EXPECT_EQ(layoutText(*recognizeLayout("Draw Date,Winning Numbers,Multiplier"), {5, 69, 1, 26}),
              "columns: Draw Date, the first 5 of Winning Numbers; the numbers after them as the "
              "extra numbers; Multiplier left out");
    EXPECT_EQ(layoutText(*recognizeLayout("DrawNumber,Ball 1,Ball 2,Ball 3,,Machine"), {3, 10}),
              "columns: Ball 1" + dash + "3; Machine left out");
    std::string wide = "Ball 1,Ball 2,Ball 3";
    for (int i = 0; i < 20; ++i)
        wide += ",Note " + std::string(1, static_cast<char>('A' + i));
    EXPECT_EQ(layoutText(*recognizeLayout(wide), {3, 10}),
              "columns: Ball 1" + dash +
                  "3; Note A, Note B, Note C, Note D, Note E, Note F, Note G, Note H, Note I, "
                  "Note J, Note K, Note L, 8 more columns left out");
}

TEST(FieldDate, EveryFormTheArchivesWrite) {
    const struct {
        const char* field;
        bool monthFirst;
        std::optional<LineDate> date;
    } cases[] = {
        {"09-Dec-2026", false, LineDate{2026, 12, 9}},
        {"9 December 2026", false, LineDate{2026, 12, 9}},
        {"2026-12-02", true, LineDate{2026, 12, 2}},
        {"2026-12-02 00:00:00", false, LineDate{2026, 12, 2}},
        {"02.12.2026", true, LineDate{2026, 12, 2}}, // dots are always day first
        {"12/09/2026", true, LineDate{2026, 12, 9}},
        {"12/09/2026", false, LineDate{2026, 9, 12}},
        {"29/02/2024", false, LineDate{2024, 2, 29}},
        {"29/02/2026", false, std::nullopt},
        {"16/12/2026", true, std::nullopt},
        {"09-Foo-2026", false, std::nullopt},
        {"09-12/2026", false, std::nullopt},
        {"2026", false, std::nullopt},
        {"", false, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fieldDate(c.field, c.monthFirst), c.date) << c.field;
}

// A date is a day of the calendar or no date, in a file with a header as in one without: a line
// dated on a day that never was is rejected, and said why, either way.
TEST(ImportDates, OneRuleWithAHeaderAndWithout) {
    const struct {
        const char* date;
        bool day;
    } cases[] = {
        {"31.02.2020", false}, {"29.02.2019", false}, {"01.13.2020", false}, {"00.01.2020", false},
        {"31.04.2020", false}, {"29.02.1900", false}, {"2020-02-30", false}, {"29.02.2020", true},
        {"29.02.2000", true},  {"31.12.1999", true},  {"2020-02-29", true},  {"1.1.2020", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        const std::string date = c.date;
        const ImportReading lines =
            readImport("1. " + date + " 1,2,3\n2. 01.06.2021 4,5,6\n", {3, 10}, 0);
        const ImportReading columns = readImport(
            "Draw date,Ball 1,Ball 2,Ball 3\n" + date + ",1,2,3\n01.06.2021,4,5,6\n", {3, 10}, 0);
        EXPECT_EQ(lines.accepted(), c.day ? 2 : 1);
        EXPECT_EQ(columns.accepted(), lines.accepted());
        if (c.day)
            continue;
        EXPECT_EQ(lines.rejections,
                  std::vector<std::string>{"line 1: \"" + date + "\" is no date"});
        EXPECT_EQ(columns.rejections,
                  std::vector<std::string>{"line 2: \"" + date + "\" is no date in Draw date"});
        EXPECT_FALSE(lineDate(date + " 1 2 3"));
    }
}

// Without a header the lines are read as before; the preview still counts every line's date.
TEST(LinesOrder, EveryDateCountsAndTheOddOnesAreNamed) {
    // The first and the last date alone would say newest first.
    const std::string bytes = "1. 10.01.2000 1 2 3\n2. 17.01.2000 4 5 6\n"
                              "3. 17.01.2000 7 8 9\n4. 24.01.2000 1 5 9\n5. 03.01.2000 2 4 6\n";
    const ImportReading r = readImport(bytes, {3, 10}, 0);
    EXPECT_EQ(r.foundOrder, FoundOrder::OldestFirst);
    EXPECT_EQ(r.orderNotes, (std::vector<std::string>{
                                "line 3: the same date as line 2, 17.01.2000",
                                "line 5: 03.01.2000 is out of order, after 24.01.2000 on line 4"}));
    EXPECT_EQ(drawFileText(r, false), "1 2 3\n4 5 6\n7 8 9\n1 5 9\n2 4 6\n") << "as written";
    EXPECT_NE(importSummary(r, true).find("Out of order or twice:\n"
                                          "  line 3: the same date as line 2, 17.01.2000\n"),
              std::string::npos);
}

struct ChangeCase {
    const char* name;
    std::string bytes;
    std::optional<std::string> from;
};

// A game once drew from 12 and sometimes 2: its lines break today's 3 of 10 until a date, and
// fit from then.
TEST(LinesRuleChange, FoundWhereTheMisfitsAllComeFirst) {
    const ChangeCase cases[] = {
        {"pool and balls shrank",
         "01.01.2000 1 2 12\n08.01.2000 11 2 3\n15.01.2000 1 2 3\n22.01.2000 1 12\n"
         "29.01.2000 1 2 3\n05.02.2000 4 5 6\n",
         "29.01.2000"},
        {"newest first", "05.02.2000 4 5 6\n29.01.2000 1 2 3\n22.01.2000 1 2\n15.01.2000 11 1 2\n",
         "29.01.2000"},
        {"one stray line is no change", "01.01.2000 1 2 3\n08.01.2000 1 2 11\n15.01.2000 4 5 6\n",
         std::nullopt},
        {"two in 28 are no change either",
         [] {
             std::string b;
             for (int d = 1; d <= 26; ++d) {
                 if (d < 10)
                     b += "0";
                 b += std::to_string(d);
                 b += ".02.2000 1 2 3\n";
             }
             b += "01.03.2000 1 2 11\n02.03.2000 1 2 12\n03.03.2000 1 2 3\n";
             return b;
         }(),
         std::nullopt},
        {"misfits after the fitting lines",
         "01.01.2000 1 2 3\n08.01.2000 1 2 11\n"
         "15.01.2000 1 2 12\n",
         std::nullopt},
        {"no dates", "1 2 11\n1 2 12\n1 2 3\n", std::nullopt},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ImportReading r = readImport(c.bytes, {3, 10}, 0);
        EXPECT_EQ(r.ruleChange.has_value(), c.from.has_value());
        if (!r.ruleChange || !c.from)
            continue;
        EXPECT_EQ(r.ruleChange->fromText, *c.from);
        const std::string summary = importSummary(r, true);
        EXPECT_NE(summary.find("From " + *c.from + " on every line fits 3 of 10; "),
                  std::string::npos)
            << summary;
        EXPECT_NE(summary.find("Keep only the lines from " + *c.from + " on?"), std::string::npos);
        // Kept since the change: the draws after it, and none of the rejections before.
        const ImportReading since = readImport(c.bytes, {3, 10}, 0, true);
        EXPECT_EQ(since.accepted(), 2);
        EXPECT_TRUE(since.rejections.empty());
        EXPECT_EQ(since.leftBeforeChange,
                  static_cast<size_t>(r.accepted()) - 2 + r.rejections.size());
        EXPECT_NE(importSummary(since, true).find(" lines before " + *c.from + " left out."),
                  std::string::npos);
        EXPECT_EQ(ImportSource(c.bytes).read({3, 10}, 0, true).numbers, since.numbers);
    }
}

// `before` lines of a game that drew 3 of 6, then lines of 3 of 10, a day apart from
// 01.01.2000, newest first when asked; as lines, or under a header.
std::string grownPool(const std::vector<std::string>& before, const std::vector<std::string>& after,
                      bool newestFirst, bool header) {
    std::vector<std::string> lines;
    int day = 0;
    for (const auto* part : {&before, &after})
        for (const std::string& draw : *part) {
            const int d = 1 + day % 28;
            const int m = 1 + day / 28;
            ++day;
            std::string date = (d < 10 ? "0" : "") + std::to_string(d) + "." + (m < 10 ? "0" : "") +
                               std::to_string(m) + ".2000";
            std::string numbers = draw;
            if (header)
                std::replace(numbers.begin(), numbers.end(), ' ', ',');
            lines.push_back(date + (header ? "," : " ") + numbers + "\n");
        }
    if (newestFirst)
        std::reverse(lines.begin(), lines.end());
    std::string text = header ? "Draw date,Ball 1,Ball 2,Ball 3\n" : "";
    for (const std::string& l : lines)
        text += l;
    return text;
}

// Every line fits 3 of 10, but the first ones never go above 6: the game drew 3 of 6 until the
// pool grew. Found however the file runs, with a header or without, and taken back to the lines
// of 3 of 10 on request.
TEST(GrownPool, TheLinesBeforeAreNamedAsAnotherGame) {
    const std::vector<std::string> small = {"1 2 3", "4 5 6", "1 5 6", "2 3 4", "3 5 6",
                                            "1 2 6", "2 4 5", "1 3 4", "4 5 6", "1 2 5"};
    const std::vector<std::string> grown = {"7 8 9", "1 2 3", "4 9 10", "2 5 8"};
    const std::string said = "From 11.01.2000 on the lines fit 3 of 10; the 10 lines before never "
                             "go above 6: they look like another game, 3 of 6.";
    for (bool newestFirst : {false, true})
        for (bool header : {false, true}) {
            SCOPED_TRACE(std::string(newestFirst ? "newest first" : "oldest first") +
                         (header ? ", with a header" : ""));
            const std::string bytes = grownPool(small, grown, newestFirst, header);
            const ImportReading r = readImport(bytes, {3, 10}, 0);
            EXPECT_EQ(r.accepted(), 14);
            ASSERT_TRUE(r.ruleChange);
            EXPECT_EQ(r.ruleChange->fromText, "11.01.2000");
            EXPECT_EQ(r.ruleChange->linesBefore, 10u);
            EXPECT_EQ(r.ruleChange->earlierPool, 6);
            EXPECT_EQ(ruleChangeText(*r.ruleChange, {3, 10}), said);
            EXPECT_NE(
                importSummary(r, true).find(said + " Keep only the lines from 11.01.2000 on?"),
                std::string::npos);
            const ImportReading since = readImport(bytes, {3, 10}, 0, true);
            EXPECT_EQ(since.accepted(), 4);
            EXPECT_EQ(since.leftBeforeChange, 10u);
            EXPECT_EQ(ImportSource(bytes).read({3, 10}, 0, true).numbers, since.numbers);
        }
}

TEST(GrownPool, NoChangeWhereChanceExplainsTheLowNumbers) {
    const std::vector<std::string> small = {"1 2 3", "4 5 6", "1 5 6", "2 3 4", "3 5 6",
                                            "1 2 6", "2 4 5", "1 3 4", "4 5 6", "1 2 5"};
    const struct {
        const char* name;
        std::vector<std::string> before, after;
    } cases[] = {
        // Five draws of 3 of 10 stay within 1..6 once in 7,800: no proof of another game.
        {"too few lines before",
         {"1 2 3", "4 5 6", "1 5 6", "2 3 4", "3 5 6"},
         {"7 8 9", "2 9 10"}},
        {"one line above after them", small, {"7 8 9", "1 2 3"}},
        // One line above 6 among many that are not is a stray line, not a new game.
        {"one stray line", small, {"7 8 9", "1 2 3", "4 5 6", "1 5 6", "2 3 4", "3 5 6", "1 2 6"}},
        {"the same game throughout", {"1 9 10", "2 3 8", "4 7 10", "5 6 9"}, {"1 2 3", "7 8 10"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(readImport(grownPool(c.before, c.after, false, false), {3, 10}, 0).ruleChange);
    }
}

} // namespace
} // namespace quorlin
