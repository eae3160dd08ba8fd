// SPDX-License-Identifier: GPL-3.0-or-later
// Filtered tickets: the count of passing combinations against every combination of small
// games, finding one by its place, uniform and reproducible picks, and the faults of a filter.
#include "support/finished.h"
#include "support/result_text.h"
#include "tickets/ticket_filter.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace quorlin;
using quorlin::test::failureText;

namespace {

// The count, run to its end.
PassingCombinations counted(const TicketFilter& filter, int balls, int pool) {
    StopControl stop;
    return test::resultOf(countPassing(filter, balls, pool, stop));
}

// Every combination of `balls` of 1..pool that passes, in ascending order.
std::vector<std::vector<int>> bruteForce(const TicketFilter& filter, int balls, int pool) {
    std::vector<std::vector<int>> passing;
    std::vector<int> c;
    auto walk = [&](auto& self, int from) -> void {
        if (static_cast<int>(c.size()) == balls) {
            if (passesFilter(c, filter, pool))
                passing.push_back(c);
            return;
        }
        for (int n = from; n <= pool; ++n) {
            c.push_back(n);
            self(self, n + 1);
            c.pop_back();
        }
    };
    walk(walk, 1);
    return passing;
}

struct FilterCase {
    const char* name;
    int balls, pool;
    TicketFilter filter;
};

void PrintTo(const FilterCase& c, std::ostream* os) {
    *os << c.name;
}

class FilterCount : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FilterCount, AgreesWithEveryCombinationAndFindsEachByItsPlace) {
    const FilterCase& c = GetParam();
    ASSERT_EQ(failureText(checkFilter(c.filter, c.balls, c.pool)), "");
    const auto expected = bruteForce(c.filter, c.balls, c.pool);
    const PassingCombinations passing = counted(c.filter, c.balls, c.pool);
    EXPECT_EQ(passing.count(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(passing.at(i), expected[i]) << i;
}

TicketFilter with(std::optional<CountRange> odd, std::optional<CountRange> low,
                  std::optional<CountRange> sum, std::optional<CountRange> run,
                  std::optional<int> decade, std::vector<int> must = {},
                  std::vector<int> mustNot = {}) {
    return {odd, low, sum, run, decade, std::move(must), std::move(mustNot)};
}

INSTANTIATE_TEST_SUITE_P(
    SmallGames, FilterCount,
    ::testing::Values(
        FilterCase{"NoFilter", 4, 15, {}},
        FilterCase{"Odd", 5, 18, with(CountRange{2, 3}, {}, {}, {}, {})},
        FilterCase{"LowOfAnOddPool", 4, 17, with({}, CountRange{1, 2}, {}, {}, {})},
        FilterCase{"Sum", 3, 20, with({}, {}, CountRange{20, 31}, {}, {})},
        FilterCase{"NoTwoSideBySide", 4, 14, with({}, {}, {}, CountRange{1, 1}, {})},
        FilterCase{"ARunOfThreeAtLeast", 5, 16, with({}, {}, {}, CountRange{3, 5}, {})},
        FilterCase{"TwoPerDecade", 5, 32, with({}, {}, {}, {}, 2)},
        FilterCase{"OnePerDecade", 5, 40, with({}, {}, {}, {}, 1)},
        FilterCase{"MustAndMustNot", 4, 16, with({}, {}, {}, {}, {}, {3, 11}, {4, 5, 12})},
        FilterCase{"Everything", 6, 24,
                   with(CountRange{2, 4}, CountRange{2, 4}, CountRange{60, 90}, CountRange{1, 2}, 3,
                        {7}, {8})},
        FilterCase{"NothingPasses", 3, 10, with({}, {}, CountRange{28, 30}, {}, {})}));

TEST(TicketFilter, SixOfFortyNineCountsEveryCombination) {
    EXPECT_EQ(counted({}, 6, 49).count(), 13'983'816u);
    const PassingCombinations threeOdd = counted(with(CountRange{3, 3}, {}, {}, {}, {}), 6, 49);
    // C(25, 3) · C(24, 3)
    EXPECT_EQ(threeOdd.count(), 2300u * 2024u);
    EXPECT_EQ(threeOdd.combinations(), 13'983'816u);
}

TEST(TicketFilter, PicksPassDistinctReproducible) {
    const TicketFilter filter =
        with(CountRange{2, 4}, {}, CountRange{100, 180}, CountRange{1, 2}, 3, {}, {13});
    const PassingCombinations passing = counted(filter, 6, 49);
    const auto a = pickTickets(passing, 500, 42);
    EXPECT_EQ(a, pickTickets(passing, 500, 42));
    EXPECT_NE(a, pickTickets(passing, 500, 43));
    EXPECT_EQ(std::set(a.begin(), a.end()).size(), 500u);
    for (const auto& t : a) {
        EXPECT_EQ(t.size(), 6u);
        EXPECT_TRUE(passesFilter(t, filter, 49));
    }
}

TEST(TicketFilter, PicksAreUniformAndAllOfThemWhenAskedForAll) {
    const TicketFilter filter = with({}, {}, {}, CountRange{1, 1}, {});
    const PassingCombinations passing =
        counted(filter, 3, 10); // C(8, 3) = 56 with no two side by side
    ASSERT_EQ(passing.count(), 56u);
    EXPECT_EQ(pickTickets(passing, 56, 1), bruteForce(filter, 3, 10));
    // One ticket a time over many seeds: each of the 56 about 1/56 of the time.
    std::map<std::vector<int>, int> seen;
    constexpr int kRuns = 56'000;
    for (int seed = 0; seed < kRuns; ++seed)
        ++seen[pickTickets(passing, 1, static_cast<uint64_t>(seed))[0]];
    ASSERT_EQ(seen.size(), 56u);
    // 1000 expected each; a binomial's standard deviation is about 31, so 5 of them is 155.
    for (const auto& [ticket, times] : seen)
        EXPECT_NEAR(times, 1000, 155);
}

TEST(TicketFilter, Faults) {
    const std::pair<TicketFilter, std::string> cases[] = {
        {with(CountRange{4, 2}, {}, {}, {}, {}), "--odd 4-2 runs backwards"},
        {with({}, {}, CountRange{200, 100}, {}, {}), "--sum 200-100 runs backwards"},
        {with({}, {}, {}, {}, {}, {50}), "50 is outside 1..49"},
        {with({}, {}, {}, {}, {}, {}, {0}), "0 is outside 1..49"},
        {with({}, {}, {}, {}, {}, {7, 7}), "7 appears twice"},
        {with({}, {}, {}, {}, {}, {7}, {7}), "7 is both a must and a must-not"},
        {with({}, {}, {}, {}, {}, {1, 2, 3, 4, 5, 6, 7}), "7 musts, a ticket holds 6"},
        {with({}, {}, {}, {}, 0), "--decade needs 1 or more"},
        {with(CountRange{0, 6}, {}, {}, {}, 6, {1}, {2}), ""},
    };
    for (const auto& [filter, fault] : cases)
        EXPECT_EQ(failureText(checkFilter(filter, 6, 49)), fault) << fault;
}

} // namespace
