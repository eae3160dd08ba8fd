// SPDX-License-Identifier: GPL-3.0-or-later
#include "tickets/ticket.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace quorlin;

namespace {

std::vector<unsigned> members(const NumberSet& s) {
    std::vector<unsigned> numbers;
    for (unsigned n = 0; n < 256; ++n)
        if (s.contains(n))
            numbers.push_back(n);
    return numbers;
}

std::string oneTo(int n) {
    std::string text;
    for (int i = 1; i <= n; ++i)
        text.append(i > 1 ? " " : "").append(std::to_string(i));
    return text;
}

} // namespace

TEST(TicketNumbers, HoldsOnlyTheTicketsOwnNumbersThatFitAByte) {
    std::vector<unsigned> first35;
    for (unsigned i = 1; i <= 35; ++i)
        first35.push_back(i);
    struct Case {
        std::string line;
        int poolSize;
        std::vector<unsigned> expected;
    };
    const Case cases[] = {
        {"1 2 3", 35, {1, 2, 3}},
        {"7 7 7", 35, {7}},
        {"0", 35, {0}},
        {"", 35, {}},
        {"255 256", 35, {255}},
        {"261", 35, {}},
        {"2147483648 5", 35, {5}},
        {"99999999999999999999999 7", 35, {7}},
        {"007 08", 35, {7, 8}},
        {oneTo(40), 35, first35},
        // Numbers past the pool size are not played even when they are out of range.
        {"300 1 2", 2, {1}},
        {"1 2", 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("pool " + std::to_string(c.poolSize) + ", ticket \"" + c.line + "\"");
        EXPECT_EQ(members(ticketNumbers(c.line, c.poolSize)), c.expected);
    }
}

TEST(CleanTickets, CleansEveryLineDropsEmptyOnesAndKeepsNumbersAsTyped) {
    const std::string forty = oneTo(40);
    const std::string longLine(5000, '7');
    struct Case {
        std::vector<std::string> lines;
        std::vector<std::string> tickets;
    };
    const Case cases[] = {
        {{}, {}},
        {{"5, 12; 17", "", "--"}, {"5 12 17"}},
        {{"  1 2 3 ", "\t", "8;9"}, {"1 2 3", "8 9"}},
        {{"261 2147483648"}, {"261 2147483648"}},
        {{forty}, {forty}},
        {{longLine + ", " + longLine}, {longLine + " " + longLine}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cleanTickets(c.lines), c.tickets);
}
