// SPDX-License-Identifier: GPL-3.0-or-later
// The tier table's columns: every tier for the command line, and in the window only the tiers
// some ticket can meet.
#include "draws/draw_file.h"
#include "history/loaded_history.h"
#include "statistics/tier_table.h"

#include <gtest/gtest.h>

using namespace quorlin;

namespace {

std::vector<std::string> headers(const StatsTable& table) {
    std::vector<std::string> out;
    for (int c = 0; c < table.columnCount(); ++c)
        out.push_back(table.header(c));
    return out;
}

TiersTable tableOf(const Game& game, const std::string& draws,
                   const std::vector<std::string>& tickets, TierColumns columns) {
    LoadedHistory history;
    history.load(parseDrawFile(draws, game).draws, game);
    history.count(tickets, game.pool);
    return TiersTable(tickets, tierTallies(history.tierCounts(), wholeHistory(history.draws())),
                      false, nullptr, columns);
}

TEST(TierTable, ATierNoTicketCanMeetHasNoColumnInTheWindowsTable) {
    const Game bonus{3, 10, 1, 0};
    const std::string draws = "1 2 3 + 4\n5 6 7 + 1\n";
    const std::vector<std::string> every = {"ticket", "draws", "0+0", "0+1", "1+0",
                                            "1+1",    "2+0",   "2+1", "3+0", "3+1"};
    struct Case {
        std::vector<std::string> tickets;
        TierColumns columns;
        std::vector<std::string> headers;
    } cases[] = {
        // Three main hits leave a ticket of 3 nothing to meet the bonus with.
        {{"1 2 3"},
         TierColumns::Possible,
         {"ticket", "draws", "0+0", "0+1", "1+0", "1+1", "2+0", "2+1", "3+0"}},
        {{"1 2 3"}, TierColumns::All, every},
        // A ticket of 4 can: the column is back for all.
        {{"1 2 3", "1 2 3 4"}, TierColumns::Possible, every},
        // A ticket of 2 meets neither 3+0 nor 3+1, nor 2+1.
        {{"8 9"}, TierColumns::Possible, {"ticket", "draws", "0+0", "0+1", "1+0", "1+1", "2+0"}},
    };
    for (const Case& c : cases) {
        const TiersTable table = tableOf(bonus, draws, c.tickets, c.columns);
        EXPECT_EQ(headers(table), c.headers) << c.tickets.size();
    }
    // The cells follow their columns: "1 2 3" met 3+0 in the newest draw and the bonus alone,
    // 0+1, in the other.
    const TiersTable shown = tableOf(bonus, draws, {"1 2 3"}, TierColumns::Possible);
    const std::vector<std::string> cells = {"1 2 3", "2", "0", "1", "0", "0", "0", "0", "1"};
    for (int c = 0; c < shown.columnCount(); ++c)
        EXPECT_EQ(shown.text(0, c), cells[static_cast<size_t>(c)]) << c;
}

} // namespace
