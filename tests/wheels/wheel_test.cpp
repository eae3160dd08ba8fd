// SPDX-License-Identifier: GPL-3.0-or-later
// Wheels: every wheel the search makes proven by the checker, sizes that meet minima known by
// proof, the lower bounds, a planted hole, the faults of a request, cancelling and the chance
// of the guarantee's condition against a count over every draw.
#include "wheels/wheel.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace quorlin;

namespace {

std::vector<int> firstNumbers(int v, int from = 1) {
    std::vector<int> n(static_cast<size_t>(v));
    std::iota(n.begin(), n.end(), from);
    return n;
}

// The command's search, its work by the request's size, without the time bound, so the
// sizes do not depend on the machine.
WheelSearch unbounded() {
    WheelSearch s;
    s.seconds = 0;
    return s;
}

struct WheelCase {
    const char* name;
    int v, k, t, m;
    size_t atMost;  // the size the search must reach
    uint64_t bound; // the proven lower bound
};

void PrintTo(const WheelCase& c, std::ostream* os) {
    *os << c.name;
}

class WheelSearchTest : public ::testing::TestWithParam<WheelCase> {};

TEST_P(WheelSearchTest, MeetsTheSizeAndTheCheckerProvesIt) {
    const WheelCase& c = GetParam();
    // Numbers that are not 1..v, so the mapping back from the search's indices shows.
    const WheelRequest request{firstNumbers(c.v, 5), c.k, c.t, c.m};
    ASSERT_TRUE(validWheelRequest(request, 49));
    EXPECT_EQ(wheelLowerBound(c.v, c.k, c.t, c.m), c.bound);
    Outcome<Wheel> outcome = searchWheel(request, unbounded());
    ASSERT_TRUE(outcome.isDone());
    const Wheel* wheel = &outcome.result();
    EXPECT_LE(wheel->tickets.size(), c.atMost);
    EXPECT_GE(wheel->tickets.size(), c.bound);
    EXPECT_EQ(wheel->lowerBound, c.bound);
    for (const auto& ticket : wheel->tickets) {
        ASSERT_EQ(ticket.size(), static_cast<size_t>(c.k));
        EXPECT_TRUE(std::is_sorted(ticket.begin(), ticket.end()));
        EXPECT_EQ(std::adjacent_find(ticket.begin(), ticket.end()), ticket.end());
        for (int n : ticket) {
            EXPECT_GE(n, 5);
            EXPECT_LT(n, 5 + c.v);
        }
    }
    const WheelCheck check = checkWheel(request, wheel->tickets);
    EXPECT_TRUE(check.holds()) << check.holes << " holes";
    EXPECT_EQ(check.conditions, binomial(c.v, c.m));
}

INSTANTIATE_TEST_SUITE_P(
    KnownMinima, WheelSearchTest,
    ::testing::Values(
        // Every pair of 7 numbers in 7 tickets of 3: the Fano plane, and Schönheim's 7.
        WheelCase{"FanoPlane", 7, 3, 2, 2, 7, 7},
        // Steiner triple system of 9 points: 12 triples.
        WheelCase{"TriplesOfNine", 9, 3, 2, 2, 12, 12},
        // The projective plane of order 3: 13 lines of 4.
        WheelCase{"PlaneOfOrderThree", 13, 4, 2, 2, 13, 13},
        // 12 numbers in two tickets of 6: 5 drawn put 3 in one half. One ticket leaves 6 out.
        WheelCase{"TwoHalvesThreeIfFive", 12, 6, 3, 5, 2, 2},
        // 8 numbers in two tickets of 4: 3 drawn put 2 in one half.
        WheelCase{"TwoHalvesTwoIfThree", 8, 4, 2, 3, 2, 2},
        // A ticket of all the numbers holds every draw of them.
        WheelCase{"OneTicketOfAll", 6, 6, 4, 5, 1, 1},
        // One ticket leaves 2 numbers out: 5 drawn put 3 in it.
        WheelCase{"OneTicketLeavingTwo", 8, 6, 3, 5, 1, 1},
        // Yardsticks of the covering records.
        WheelCase{"ElevenInSixThreeIfThree", 11, 6, 3, 3, 11, 11},
        WheelCase{"NineInSixFourIfFour", 9, 6, 4, 4, 12, 11},
        // Sizes the search reaches once its moves are cheap: one more ticket each when a move
        // cost as much as it did.
        WheelCase{"FifteenInSixThreeIfThree", 15, 6, 3, 3, 31, 30},
        WheelCase{"TwelveInSixFourIfFour", 12, 6, 4, 4, 41, 36},
        // The small rows of the benchmark, on the little work their size gives them.
        WheelCase{"TenInFiveThreeIfThree", 10, 5, 3, 3, 17, 14},
        WheelCase{"TwelveInSixThreeIfFour", 12, 6, 3, 4, 6, 4},
        WheelCase{"TenInFiveThreeIfFour", 10, 5, 3, 4, 7, 4},
        WheelCase{"SixteenInSixThreeIfFour", 16, 6, 3, 4, 16, 9}));

TEST(Wheel, TheSteinerSystemOfTwentyTwoNumbersComesFromARotatedWheel) {
    // Every triple of 22 numbers in 77 tickets of 6: one-ticket moves stall far above it, the
    // wheels two cycles of 11 leave unchanged reach it. Twice: the tasks that stop when one
    // meets the bound must not make the wheel depend on their timing.
    const WheelRequest request{firstNumbers(22), 6, 3, 3};
    WheelSearch s = unbounded();
    s.work = 200'000'000;
    const auto a = searchWheel(request, s);
    const auto b = searchWheel(request, s);
    ASSERT_TRUE(a.isDone() && b.isDone());
    EXPECT_EQ(a.result().tickets.size(), 77u);
    EXPECT_EQ(a.result().tickets, b.result().tickets);
    EXPECT_TRUE(checkWheel(request, a.result().tickets).holds());
}

TEST(Wheel, SameSeedSameWheelAndAnotherSeedStillHolds) {
    const WheelRequest request{firstNumbers(10), 5, 3, 4};
    const auto a = searchWheel(request, unbounded());
    const auto b = searchWheel(request, unbounded());
    ASSERT_TRUE(a.isDone() && b.isDone());
    EXPECT_EQ(a.result().tickets, b.result().tickets);
    WheelSearch other = unbounded();
    other.seed = 7;
    const auto c = searchWheel(request, other);
    ASSERT_TRUE(c.isDone());
    EXPECT_TRUE(checkWheel(request, c.result().tickets).holds());
}

TEST(Wheel, TheSameWheelOnOneThreadAsOnEveryCore) {
    for (const WheelRequest& request :
         {WheelRequest{firstNumbers(10), 5, 3, 3}, WheelRequest{firstNumbers(12), 6, 3, 4}}) {
        WheelSearch one = unbounded();
        one.threads = 1;
        const auto a = searchWheel(request, one);
        const auto b = searchWheel(request, unbounded());
        ASSERT_TRUE(a.isDone() && b.isDone());
        EXPECT_EQ(a.result().tickets, b.result().tickets) << request.numbers.size();
    }
}

TEST(Wheel, TheWorkGrowsWithTheRequestUpToItsBound) {
    // A few tickets of 12 numbers take a few million look-ups, not the large rows' whole work.
    EXPECT_LT(wheelWork(12, 6, 3, 4), kWheelWork / 100);
    EXPECT_LT(wheelWork(12, 6, 3, 4), wheelWork(12, 6, 4, 4));
    EXPECT_LT(wheelWork(12, 6, 4, 4), wheelWork(15, 6, 4, 4));
    EXPECT_EQ(wheelWork(20, 7, 4, 4), kWheelWork);
    EXPECT_EQ(wheelWork(22, 7, 3, 3), kWheelWork);
    EXPECT_GE(wheelWork(6, 6, 4, 5), 1u);
}

TEST(Wheel, CheckerFindsAPlantedHole) {
    const WheelRequest request{firstNumbers(7), 3, 2, 2};
    // The Fano plane without its line {3, 5, 7}: exactly its three pairs are left unmet.
    const std::vector<WheelTicket> tickets = {{1, 2, 4}, {2, 3, 5}, {3, 4, 6}, {4, 5, 7},
                                              {1, 5, 6}, {2, 6, 7}, {1, 3, 7}};
    EXPECT_TRUE(checkWheel(request, tickets).holds());
    std::vector<WheelTicket> holed = tickets;
    holed.erase(holed.begin() + 6); // {1, 3, 7}
    const WheelCheck check = checkWheel(request, holed);
    EXPECT_EQ(check.conditions, 21u);
    EXPECT_EQ(check.holes, 3u);
    EXPECT_EQ(check.someHoles, (std::vector<WheelTicket>{{1, 3}, {1, 7}, {3, 7}}));
    EXPECT_EQ(checkWheel(request, holed, 1).someHoles.size(), 1u);
    // A ticket's numbers outside the request count for nothing.
    holed.push_back({1, 30, 31});
    EXPECT_EQ(checkWheel(request, holed).holes, 3u);
}

TEST(Wheel, CheckerAgreesWithACountOverEveryDrawOfM) {
    // With M > T: 3-if-4 over 8 numbers, a ticket set chosen by hand, holes counted by brute
    // force through the draws' bits.
    const WheelRequest request{firstNumbers(8), 4, 3, 4};
    const std::vector<WheelTicket> tickets = {{1, 2, 3, 4}, {5, 6, 7, 8}, {1, 2, 5, 6}};
    uint64_t holes = 0, conditions = 0;
    for (unsigned s = 0; s < 256; ++s) {
        if (std::popcount(s) != 4)
            continue;
        ++conditions;
        bool met = false;
        for (const auto& t : tickets) {
            unsigned tm = 0;
            for (int n : t)
                tm |= 1u << (n - 1);
            met = met || std::popcount(tm & s) >= 3;
        }
        holes += met ? 0 : 1;
    }
    const WheelCheck check = checkWheel(request, tickets);
    EXPECT_EQ(check.conditions, conditions);
    EXPECT_EQ(check.holes, holes);
    EXPECT_GT(holes, 0u);
}

TEST(Wheel, FullWheelIsEveryCombination) {
    const WheelRequest request{{9, 3, 5, 7}, 3, 3, 3};
    EXPECT_EQ(fullWheel(request),
              (std::vector<WheelTicket>{{3, 5, 7}, {3, 5, 9}, {3, 7, 9}, {5, 7, 9}}));
    EXPECT_TRUE(checkWheel(request, fullWheel(request)).holds());
}

TEST(Wheel, FaultsOfARequest) {
    struct Case {
        WheelRequest request;
        const char* fault;
    };
    const Case cases[] = {
        {{{1, 2, 3, 4, 5, 6, 7}, 6, 4, 3}, "the guarantee T 4 is more than M 3"},
        {{{1, 2, 3, 4, 5, 6}, 6, 3, 7}, "M 7 is more than a ticket's 6 numbers"},
        {{{1, 2, 3, 4}, 6, 3, 5}, "M 5 is more than the 4 numbers"},
        {{{1, 2, 3, 4, 5}, 6, 3, 4}, "5 numbers are fewer than a ticket's 6"},
        {{{1, 2, 3, 50, 5, 6, 7}, 6, 3, 3}, "50 is outside 1..49"},
        {{{1, 2, 3, 0, 5, 6, 7}, 6, 3, 3}, "0 is outside 1..49"},
        {{{1, 2, 3, 3, 5, 6, 7}, 6, 3, 3}, "3 appears twice"},
        {{{1, 2, 3, 4, 5, 6, 7}, 6, 0, 3}, "the guarantee T must be 1 or more"},
        {{{1, 2, 3, 4, 5, 6, 7}, 6, 3, 3}, ""},
    };
    for (const auto& c : cases) {
        const Result<void> valid = validWheelRequest(c.request, 49);
        EXPECT_EQ(valid ? "" : valid.error(), c.fault) << c.fault;
    }
}

TEST(Wheel, LowerBounds) {
    // Schönheim: C(v, K, T) with M = T.
    EXPECT_EQ(wheelLowerBound(7, 3, 2, 2), 7u);
    EXPECT_EQ(wheelLowerBound(12, 6, 5, 5), 132u); // the Steiner system S(5, 6, 12)
    EXPECT_EQ(wheelLowerBound(22, 6, 3, 3), 77u);  // S(3, 6, 22)
    EXPECT_EQ(wheelLowerBound(10, 10, 3, 3), 1u);
    // M > T: a count bound, and 2 when one ticket leaves M − T + 1 numbers out.
    EXPECT_EQ(wheelLowerBound(12, 6, 3, 5), 2u);
    EXPECT_EQ(wheelLowerBound(8, 6, 3, 5), 1u);
}

TEST(Wheel, CancelledSearchGivesNoWheel) {
    WheelSearch s = unbounded();
    int calls = 0;
    s.progress = [&](double share, size_t) {
        EXPECT_GE(share, 0.0);
        EXPECT_LE(share, 1.0);
        return ++calls < 3;
    };
    const Outcome<Wheel> outcome = searchWheel({firstNumbers(14), 6, 4, 4}, s);
    EXPECT_EQ(outcome.ending(), Ending::Cancelled);
    EXPECT_FALSE(outcome.hasResult());
    EXPECT_EQ(calls, 3);
}

TEST(Wheel, ChanceOfTheConditionAgainstEveryDraw) {
    // 6 of 10 numbers chosen in a 3-of-10 game: every draw of 3, counted.
    int withTwo = 0, draws = 0;
    for (int a = 1; a <= 10; ++a)
        for (int b = a + 1; b <= 10; ++b)
            for (int c = b + 1; c <= 10; ++c) {
                ++draws;
                withTwo += (a <= 6) + (b <= 6) + (c <= 6) >= 2 ? 1 : 0;
            }
    EXPECT_NEAR(conditionChance(6, 2, 3, 10), static_cast<double>(withTwo) / draws, 1e-12);
    EXPECT_NEAR(conditionChance(6, 0, 3, 10), 1.0, 1e-12);
}

} // namespace
