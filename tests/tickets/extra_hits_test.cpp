// SPDX-License-Identifier: GPL-3.0-or-later
// Tickets of games with an extra part: their extra numbers after the "+", the main and extra
// hits of each against every draw, the tiers the hits column shows and the export writes.
#include "draws/draw_file.h"
#include "history/loaded_history.h"
#include "math/tier_chance.h"
#include "statistics/tier_tally.h"
#include "support/grid_text.h"
#include "support/result_text.h"
#include "tickets/hit_counter.h"
#include "tickets/hit_table.h"
#include "tickets/ticket.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

using namespace quorlin;
using quorlin::test::exportedBytes;
using quorlin::test::failureText;

namespace {

constexpr Game kPowerLike{5, 69, 1, 26};
constexpr Game kTwoExtras{5, 50, 2, 12};
constexpr Game kBonus{6, 59, 1, 0};

void loadAndCount(LoadedHistory& h, const std::string& file, const Game& game,
                  const std::vector<std::string>& typed) {
    const DrawFileContents c = parseDrawFile(file, game);
    ASSERT_TRUE(c.incorrectLines.empty()) << incorrectLinesDetails(c);
    h.load(c.draws, game);
    h.count(cleanTickets(typed, game), game.pool);
}

} // namespace

TEST(ExtraTickets, CleaningKeepsOneSeparatorBeforeTheExtraNumbers) {
    struct Case {
        Game game;
        std::vector<std::string> typed;
        std::vector<std::string> cleaned;
    };
    const Case cases[] = {
        {kPowerLike, {"5, 12, 17, 30, 44 +7"}, {"5 12 17 30 44 + 7"}},
        {kPowerLike, {"Mum: 1 2 3 4 5 + 6 + 7"}, {"1 2 3 4 5 + 6 7"}},
        {kPowerLike, {"1 2 3 4 5 +", "  ", "+ 9"}, {"1 2 3 4 5", "+ 9"}},
        {kPowerLike, {"1 2 3 4 5"}, {"1 2 3 4 5"}},
        {kBonus, {"1 2 3 4 5 6"}, {"1 2 3 4 5 6"}},
        // A plain game's "+" separates like any other character, as it always did.
        {Game{6, 49}, {"1 2 3 4 5 + 6"}, {"1 2 3 4 5 6"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cleanTickets(c.typed, c.game), c.cleaned) << c.typed[0];
        EXPECT_EQ(cleanTickets(c.cleaned, c.game), c.cleaned) << "cleaning twice changes nothing";
    }
    EXPECT_EQ(ticketMainPart("1 2 3 + 4 5"), "1 2 3 ");
    EXPECT_EQ(ticketExtraPart("1 2 3 + 4 5"), " 4 5");
    EXPECT_EQ(ticketExtraPart("1 2 3"), "");
}

TEST(ExtraTickets, CountsMainAndExtraHitsAndShowsTiers) {
    LoadedHistory h;
    // Draw 0 is the first line: the newest.
    loadAndCount(h, "8 27 35 50 68 + 20\n1 2 3 4 5 + 26\n", kPowerLike,
                 {"8 27 35 50 68 + 20", "1 2 3 8 27 + 26", "1 2 3 4 5"});
    ASSERT_TRUE(h.countsTiers());
    EXPECT_EQ(h.hitsText(0), " 5+1 2+0 0+0");
    EXPECT_EQ(h.hitsText(1), " 0+0 3+1 5+0");
    EXPECT_EQ(h.hits().count(1, 1), 3);
    EXPECT_EQ(h.extraHits().count(1, 1), 1);
    EXPECT_EQ(h.loadedGame(), kPowerLike);
    EXPECT_EQ(exportedBytes(h, true), "2;8;27;35;50;68;20;5+1;2+0;0+0;\r\n"
                                      "1;1;2;3;4;5;26;0+0;3+1;5+0;\r\n");
    EXPECT_EQ(exportedBytes(h, false), "5+1;2+0;0+0;\r\n0+0;3+1;5+0;\r\n");
}

TEST(ExtraTickets, ABonusFromTheSameDrumHitsWhenTheTicketHoldsIt) {
    LoadedHistory h;
    loadAndCount(h, "1 2 3 4 5 6 + 7\n", kBonus, {"1 2 3 4 5 7", "1 2 3 4 5 6", "7 + 1"});
    EXPECT_EQ(h.hitsText(0), " 5+1 6+0 0+1");
}

TEST(ExtraTickets, TwoExtraNumbersCountUpToTwo) {
    LoadedHistory h;
    loadAndCount(h, "1 2 3 4 5 + 3 12\n", kTwoExtras, {"1 2 3 4 5 + 12 3", "1 + 3 4", "1 + 4"});
    EXPECT_EQ(h.hitsText(0), " 5+2 1+1 1+0");
}

// A ticket holding more extra numbers than the drum gives plays all of them, as a ticket of
// more main numbers than a draw holds does; its chances count them all.
TEST(ExtraTickets, EveryExtraNumberOfATicketPlays) {
    LoadedHistory h;
    loadAndCount(h, "1 2 3 4 5 + 7\n1 2 3 4 5 + 8\n1 2 3 4 5 + 9\n", kPowerLike,
                 {"1 2 3 4 5 + 7 8", "1 2 3 4 5 + 7"});
    EXPECT_EQ(h.hitsText(0), " 5+1 5+1");
    EXPECT_EQ(h.hitsText(1), " 5+1 5+0");
    EXPECT_EQ(h.hitsText(2), " 5+0 5+0");
    const std::vector<TierTally> tallies = tierTallies(h.tierCounts(), DrawRange{1, 3});
    ASSERT_EQ(tallies.size(), 2u);
    EXPECT_EQ(tallies[0].count(5, 1), 2u);
    // Two of the 26 extra numbers: twice the chance of one.
    EXPECT_NEAR(tallies[0].expected(0, 1), 2 * tallies[1].expected(0, 1), 1e-12);
}

TEST(ExtraTickets, APlainGamesCountsReadAsBefore) {
    LoadedHistory h;
    loadAndCount(h, "1 2 3 4 5 6\n", Game{6, 49}, {"1 2 3 + 4"});
    EXPECT_FALSE(h.countsTiers());
    EXPECT_EQ(h.extraHits().draws(), 0);
    EXPECT_EQ(h.hitsText(0), " 04");
    EXPECT_EQ(exportedBytes(h, true), "1;1;2;3;4;5;6;04;\r\n");
}

TEST(ExtraTickets, ExtraHitsAgreeWithABruteForceOverRandomDraws) {
    std::mt19937 rng(20);
    for (const Game& game : {kPowerLike, kTwoExtras, kBonus}) {
        std::string file;
        std::vector<std::vector<int>> mains, extras;
        for (int d = 0; d < 200; ++d) {
            std::vector<int> all(static_cast<size_t>(game.pool));
            for (int i = 0; i < game.pool; ++i)
                all[static_cast<size_t>(i)] = i + 1;
            std::shuffle(all.begin(), all.end(), rng);
            std::vector<int> main(all.begin(), all.begin() + game.balls);
            std::vector<int> extra;
            if (game.sameDrumBonus())
                extra.push_back(all[static_cast<size_t>(game.balls)]);
            else {
                std::vector<int> second(static_cast<size_t>(game.extraPool));
                for (int i = 0; i < game.extraPool; ++i)
                    second[static_cast<size_t>(i)] = i + 1;
                std::shuffle(second.begin(), second.end(), rng);
                extra.assign(second.begin(), second.begin() + game.extras);
            }
            for (int n : main)
                file += std::to_string(n) + " ";
            file += "+";
            for (int n : extra) {
                file += " ";
                file += std::to_string(n);
            }
            file += "\n";
            mains.push_back(main);
            extras.push_back(extra);
        }
        const std::vector<std::string> tickets = {"1 2 3 4 5 6 7 + 1 2", "10 20 30 + 3", "+ 5 6",
                                                  "7 8 9"};
        LoadedHistory h;
        loadAndCount(h, file, game, tickets);
        for (int d = 0; d < 200; ++d)
            for (size_t t = 0; t < tickets.size(); ++t) {
                const std::string& ticket = tickets[t];
                const size_t plus = ticket.find('+');
                std::vector<int> tm, te;
                std::string part = ticket.substr(0, plus);
                for (size_t i = 0; i < part.size();) {
                    if (!isdigit(static_cast<unsigned char>(part[i]))) {
                        ++i;
                        continue;
                    }
                    size_t j = i;
                    while (j < part.size() && isdigit(static_cast<unsigned char>(part[j])))
                        ++j;
                    tm.push_back(std::stoi(part.substr(i, j - i)));
                    i = j;
                }
                if (plus != std::string::npos)
                    for (char c : ticket.substr(plus + 1))
                        if (isdigit(static_cast<unsigned char>(c)))
                            te.push_back(c - '0');
                // A ticket plays its first Q extra numbers, as its first P main ones.
                if (te.size() > static_cast<size_t>(game.extraPool))
                    te.resize(static_cast<size_t>(game.extraPool));
                const std::vector<int>& played = game.sameDrumBonus() ? tm : te;
                int mainHits = 0, extraHits = 0;
                for (int n : mains[static_cast<size_t>(d)])
                    mainHits += std::count(tm.begin(), tm.end(), n) > 0;
                for (int n : extras[static_cast<size_t>(d)])
                    extraHits += std::count(played.begin(), played.end(), n) > 0;
                EXPECT_EQ(h.hits().count(d, static_cast<int>(t)), mainHits) << game.name();
                EXPECT_EQ(h.extraHits().count(d, static_cast<int>(t)), extraHits)
                    << game.name() << " draw " << d << " ticket " << ticket;
            }
    }
}

// Tiers keep a second byte per ticket and draw, the extra hits.
TEST(ExtraTickets, ACountOfTiersIsRefusedWhenItsTwoBytesDoNotFit) {
    EXPECT_EQ(failureText(countsFit(3, 2, 6)), "");
    EXPECT_EQ(failureText(countsFit(3, 2, 6, 2)),
              "Not enough memory: 3 tickets \xC3\x97 2 draws need 12 bytes to count, and 6 "
              "bytes is what a count may take here; at most 1 ticket fits.");
    EXPECT_NE(failureText(countsFit(SIZE_MAX, 10, 100, 2)).find("at most 5 tickets fit"),
              std::string::npos);
}
