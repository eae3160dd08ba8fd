// SPDX-License-Identifier: GPL-3.0-or-later
#include "draws/draw_file.h"
#include "history/loaded_history.h"
#include "platform/core/memory.h"
#include "session/history_grid.h"
#include "support/result_text.h"
#include "tickets/hit_counter.h"
#include "tickets/hit_table.h"
#include "tickets/ticket.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

using namespace quorlin;
using quorlin::test::failureText;

namespace {

DrawTable tableOf(int width, const std::vector<std::vector<uint8_t>>& rows) {
    DrawTable t(width);
    for (const auto& r : rows)
        t.append(r.data());
    return t;
}

// The hits column as the grid shows it, through the loaded history's one formatter.
std::vector<std::string> hitsColumn(const DrawTable& draws, const std::vector<std::string>& tickets,
                                    int poolSize) {
    LoadedHistory history;
    history.load(DrawTable(draws));
    history.count(tickets, poolSize);
    const HistoryGrid view(history);
    std::vector<std::string> texts;
    for (int r = 1; r <= draws.size() + 1; ++r)
        texts.push_back(view.cellText(kHitsColumn, r));
    return texts;
}

std::string oneTo(int n) {
    std::string text;
    for (int i = 1; i <= n; ++i)
        text.append(i > 1 ? " " : "").append(std::to_string(i));
    return text;
}

} // namespace

TEST(CountHits, CountsTheDrawPositionsWhoseNumberTheTicketHolds) {
    struct Case {
        const char* name;
        std::vector<uint8_t> draw; // a table of one draw, as wide as this
        std::vector<std::string> tickets;
        int poolSize;
        std::string hits;
    };
    const Case cases[] = {
        {"two tickets", {1, 2, 3, 4, 5, 6, 7}, {"1 2 3", "8 9"}, 35, " 03 00"},
        {"no tickets", {1, 2, 3, 4, 5, 6, 7}, {}, 35, ""},
        {"a number drawn twice counts twice", {7, 7, 12, 20, 21, 30, 31}, {"7"}, 35, " 02"},
        {"a number played twice counts once", {1, 2, 3, 4, 5, 6, 7}, {"7 7 7"}, 35, " 01"},
        {"both repeated", {7, 7, 12, 20, 21, 30, 31}, {"7 7 12"}, 35, " 03"},
        // The ticket's unused slots are no number: a drawn 0 is not hit by them.
        {"a drawn 0 is no free hit", {0, 3, 9, 14, 20, 27, 33}, {"1 2", "3"}, 35, " 00 01"},
        {"a played 0 hits a drawn 0", {0, 3, 9, 14, 20, 27, 33}, {"0 3"}, 35, " 02"},
        {"261 is not 5", {1, 2, 3, 4, 5, 6, 7}, {"261", "2147483648 5"}, 35, " 00 01"},
        {"256 is not 0", {0, 2, 3, 4, 5, 6, 7}, {"256"}, 35, " 00"},
        {"255 fits", {0, 2, 3, 4, 5, 6, 255}, {"255"}, 35, " 01"},
        {"only the first pool-size numbers play",
         {36, 37, 38, 39, 40, 1, 35},
         {oneTo(40)},
         35,
         " 02"},
        {"all seven", {1, 2, 3, 4, 5, 6, 7}, {"7 6 5 4 3 2 1"}, 35, " 07"},
        {"a five-ball draw", {1, 2, 3, 4, 5}, {"1 2 3 4 5 6 7"}, 35, " 05"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DrawTable draws = tableOf(static_cast<int>(c.draw.size()), {c.draw});
        const HitTable table = countHits(draws, ticketSets(c.tickets, c.poolSize));
        EXPECT_EQ(table.draws(), 1);
        EXPECT_EQ(table.tickets(), static_cast<int>(c.tickets.size()));
        EXPECT_EQ(hitsColumn(draws, c.tickets, c.poolSize)[0], c.hits);
    }
}

TEST(CountHits, FillsEveryRowAndCoversOnlyTheDrawRows) {
    const DrawTable draws = tableOf(3, {{1, 2, 3}, {4, 5, 6}, {3, 3, 4}});
    const HitTable table = countHits(draws, ticketSets({"3 4", "9", "1 2 3 4 5 6"}, 35));
    EXPECT_EQ(table.draws(), 3);
    EXPECT_EQ(table.count(2, 0), 3);
    EXPECT_EQ(table.count(2, 2), 3);
    // Past the draws the column shows nothing.
    EXPECT_EQ(hitsColumn(draws, {"3 4", "9", "1 2 3 4 5 6"}, 35),
              (std::vector<std::string>{" 01 00 03", " 01 00 03", " 03 00 03", ""}));

    const HitTable none = countHits(DrawTable(7), ticketSets({"1 2 3"}, 35));
    EXPECT_EQ(none.draws(), 0);
}

// The popcount path over membership sets must give exactly the per-position count.
TEST(CountHits, AgreesWithAPerPositionCountOnRandomDrawsAndTickets) {
    std::mt19937 rng(20240611);
    auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int round = 0; round < 40; ++round) {
        const int width = uniform(3, 7);
        const int poolSize = uniform(1, 80);
        const int top = uniform(0, 1) ? 255 : 40; // small ranges make many hits and repeats

        std::vector<std::vector<uint8_t>> rows;
        for (int d = 0; d < 200; ++d) {
            std::vector<uint8_t> r(static_cast<size_t>(width));
            for (auto& n : r)
                n = static_cast<uint8_t>(uniform(0, top));
            if (uniform(0, 3) == 0)
                r[0] = r[static_cast<size_t>(width) - 1];
            std::sort(r.begin(), r.end());
            rows.push_back(r);
        }
        const DrawTable draws = tableOf(width, rows);

        std::vector<std::string> texts;
        std::vector<std::vector<long long>> played; // what each ticket plays, by the rules
        for (int t = 0; t < 25; ++t) {
            const int count = uniform(0, 90);
            std::string text;
            std::vector<long long> numbers;
            for (int i = 0; i < count; ++i) {
                long long n = uniform(0, 9) == 0 ? uniform(256, 3000) : uniform(0, top);
                if (uniform(0, 50) == 0)
                    n = 2147483648LL + uniform(0, 1000);
                text.append(i ? " " : "").append(std::to_string(n));
                if (i < poolSize)
                    numbers.push_back(n);
            }
            texts.push_back(text);
            played.push_back(numbers);
        }

        const HitTable table = countHits(draws, ticketSets(texts, poolSize));
        ASSERT_EQ(table.draws(), draws.size());
        ASSERT_EQ(table.tickets(), static_cast<int>(texts.size()));
        for (int d = 0; d < draws.size(); ++d) {
            for (size_t t = 0; t < texts.size(); ++t) {
                int expected = 0;
                for (int k = 0; k < width; ++k)
                    expected += std::count(played[t].begin(), played[t].end(),
                                           static_cast<long long>(draws.row(d)[k])) > 0;
                ASSERT_EQ(table.count(d, static_cast<int>(t)), expected)
                    << "round " << round << ", draw " << d << ", ticket \"" << texts[t]
                    << "\", pool " << poolSize;
            }
        }
    }
}

TEST(CountTooBig, SaysWhatTheCountsNeedAndHowManyTicketsFit) {
    struct Case {
        size_t tickets, draws, limit;
        std::string message; // empty: it fits
    };
    const Case cases[] = {
        {0, 0, 0, ""},
        {1000, 1000, 1'000'000, ""},
        {100'000, 1'000'000, 2'000'000'000,
         "Not enough memory: 100,000 tickets \xC3\x97 1,000,000 draws need 100 GB to count, and "
         "2.0 GB is what a count may take here; at most 2,000 tickets fit."},
        {3, 2, 5,
         "Not enough memory: 3 tickets \xC3\x97 2 draws need 6 bytes to count, and 5 "
         "bytes is what a count may take here; at most 2 tickets fit."},
        {2, 10, 15,
         "Not enough memory: 2 tickets \xC3\x97 10 draws need 20 bytes to count, and "
         "15 bytes is what a count may take here; at most 1 ticket fits."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(failureText(countsFit(c.tickets, c.draws, c.limit)), c.message) << c.tickets;
    // A count no size_t could hold still says so.
    EXPECT_NE(failureText(countsFit(SIZE_MAX, 10, 100)).find("at most 10 tickets fit"),
              std::string::npos);
}

TEST(MemoryForWork, TakesHalfOfWhatIsAvailableUpToTheCap) {
    EXPECT_EQ(memoryForWork(std::nullopt), kMemoryCap);
    EXPECT_EQ(memoryForWork(size_t(1) << 30), size_t(1) << 29);
    EXPECT_EQ(memoryForWork(size_t(64) << 30), kMemoryCap);
    const std::pair<size_t, std::string> sizes[] = {
        {0, "0 bytes"},          {999, "999 bytes"},        {1000, "1.0 kB"},
        {640'000'000, "640 MB"}, {2'500'000'000, "2.5 GB"}, {100'000'000'000, "100 GB"},
    };
    for (const auto& [bytes, text] : sizes)
        EXPECT_EQ(byteSize(bytes), text);
    EXPECT_TRUE(availableMemory().has_value()) << "Linux says in /proc/meminfo";
}
