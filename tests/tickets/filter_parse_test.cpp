// SPDX-License-Identifier: GPL-3.0-or-later
// The one reading of typed number lists, ranges and filters that quorlin-cli and the Tickets
// dialog share: what each takes, up to its limits, and the words for what it refuses.
#include "tickets/filter_parse.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace quorlin;

namespace {

TEST(NumberList, TakesNumbersUpTo999AndSaysWhyItRefusesTheRest) {
    struct Case {
        std::string text;
        std::vector<int> numbers; // when taken
        std::string failure;      // when refused
    };
    const Case cases[] = {
        {"", {}, ""},
        {"   ", {}, ""},
        {"5 12 17", {5, 12, 17}, ""},
        {"5,12;17\t3", {5, 12, 17, 3}, ""},
        {" ,5,, 12 ", {5, 12}, ""},
        {"0", {0}, ""}, // a number, if of no pool: the game's check says so
        {"999", {999}, ""},
        {"0999", {999}, ""}, // four digits
        {"0000007", {7}, ""},
        {"1000", {}, "--must: 1000 is not a number of a pool"},
        {"5 12 1000 x", {}, "--must: 1000 is not a number of a pool"},
        {"99999999999999999999", {}, "--must: 99999999999999999999 is not a number of a pool"},
        {"-3", {}, "--must takes numbers, not '-3'"},
        {"3-5", {}, "--must takes numbers, not '3-5'"},
        {"5 x 1000", {}, "--must takes numbers, not '5 x 1000'"},
        {"5\n6", {}, "--must takes numbers, not '5\n6'"},
        {"+5", {}, "--must takes numbers, not '+5'"},
        {"5.0", {}, "--must takes numbers, not '5.0'"},
    };
    for (const Case& c : cases) {
        const Result<std::vector<int>> read = parseNumberList("--must", c.text);
        if (c.failure.empty()) {
            ASSERT_TRUE(read) << "'" << c.text << "': " << read.error();
            EXPECT_EQ(*read, c.numbers) << "'" << c.text << "'";
        } else {
            ASSERT_FALSE(read) << "'" << c.text << "'";
            EXPECT_EQ(read.error(), c.failure);
        }
    }
}

TEST(CountRange, TakesAOrABOfUpToFourDigitsAndNothingElse) {
    struct Case {
        std::string text;
        std::optional<CountRange> range; // when taken
        bool refused;
    };
    const Case cases[] = {
        {"", std::nullopt, false},
        {"3", CountRange{3, 3}, false},
        {"2-4", CountRange{2, 4}, false},
        {"0-0", CountRange{0, 0}, false},
        {"5-2", CountRange{5, 2}, false}, // backwards, for checkFilter to name
        {"9999", CountRange{9999, 9999}, false},
        {"0007-0999", CountRange{7, 999}, false},
        {"100-1000", CountRange{100, 1000}, false},
        {"10000", std::nullopt, true},
        {"1-10000", std::nullopt, true},
        {"99999999999999999999", std::nullopt, true},
        {"3-", std::nullopt, true},
        {"-3", std::nullopt, true},
        {"-", std::nullopt, true},
        {"1-2-3", std::nullopt, true},
        {" 3", std::nullopt, true},
        {"3 ", std::nullopt, true},
        {"2 - 4", std::nullopt, true},
        {" ", std::nullopt, true},
        {"+3", std::nullopt, true},
        {"3,4", std::nullopt, true},
        {"x", std::nullopt, true},
    };
    for (const Case& c : cases) {
        const Result<std::optional<CountRange>> read = parseCountRange("--sum", c.text);
        if (c.refused) {
            ASSERT_FALSE(read) << "'" << c.text << "'";
            EXPECT_EQ(read.error(), "--sum takes A or A-B, not '" + c.text + "'");
        } else {
            ASSERT_TRUE(read) << "'" << c.text << "': " << read.error();
            EXPECT_EQ(*read, c.range) << "'" << c.text << "'";
        }
    }
}

TEST(TicketFilterText, NamesEachPartByItsOptionAndTellsTheFirstFault) {
    const Result<TicketFilter> all =
        parseTicketFilter({"3-4", "2", "100-150", "1", "7 17", "8,9", 2});
    ASSERT_TRUE(all) << all.error();
    EXPECT_EQ(all->odd, (CountRange{3, 4}));
    EXPECT_EQ(all->low, (CountRange{2, 2}));
    EXPECT_EQ(all->sum, (CountRange{100, 150}));
    EXPECT_EQ(all->run, (CountRange{1, 1}));
    EXPECT_EQ(all->perDecade, 2);
    EXPECT_EQ(all->must, (std::vector<int>{7, 17}));
    EXPECT_EQ(all->mustNot, (std::vector<int>{8, 9}));

    const Result<TicketFilter> none = parseTicketFilter({});
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->odd || none->low || none->sum || none->run || none->perDecade);
    EXPECT_TRUE(none->must.empty() && none->mustNot.empty());

    // In the order the command line reads them: the ranges, then the lists.
    const std::pair<FilterTexts, std::string> faults[] = {
        {{"3-", "", "", "", "", "", 0}, "--odd takes A or A-B, not '3-'"},
        {{"", "-3", "", "", "", "", 0}, "--low takes A or A-B, not '-3'"},
        {{"", "", "1-x", "", "x", "", 0}, "--sum takes A or A-B, not '1-x'"},
        {{"", "", "", "1 ", "", "", 0}, "--run takes A or A-B, not '1 '"},
        {{"", "", "", "", "1000", "x", 0}, "--must: 1000 is not a number of a pool"},
        {{"", "", "", "", "1", "2;x", 0}, "--must-not takes numbers, not '2;x'"},
    };
    for (const auto& [texts, failure] : faults) {
        const Result<TicketFilter> read = parseTicketFilter(texts);
        ASSERT_FALSE(read) << failure;
        EXPECT_EQ(read.error(), failure);
    }
}

} // namespace
