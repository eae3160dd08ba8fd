// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "draws/game.h"
#include "platform/core/result.h"
#include "report/number_format.h"

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorlin {

// What a ticket's numbers met in one draw: its hits among the main numbers, and among the
// extra ones of a game that draws some (0 in a game without).
struct Tier {
    int main = 0;
    int extra = 0;
    auto operator<=>(const Tier&) const = default;
};

struct Prize {
    Tier tier;
    int64_t cents = 0;
    bool operator==(const Prize&) const = default;
};

// A game's prizes: what one ticket costs in one draw, and what it wins per tier. Money is kept
// in whole cents, exactly; a tier the table does not list wins nothing.
struct PrizeTable {
    int64_t cost = 0;          // cents
    std::vector<Prize> prizes; // ascending by tier, no tier twice
    bool operator==(const PrizeTable&) const = default;

    // The tier's prize in cents; 0 when the table lists none for it.
    int64_t amount(Tier tier) const;
};

// What the lines of a table may name: hits 0..balls, and with extra numbers 0..extraNumbers
// of them after a "+".
struct PrizeShape {
    int balls = 0;
    int extraNumbers = 0; // 0: the game has no extra part, and a "M+E" tier is a bad line
};

// A line that is not a prize, or what the whole table lacks (line 0).
struct PrizeLineError {
    int line = 0; // from 1; 0 for the table as a whole
    std::string reason;
    bool operator==(const PrizeLineError&) const = default;
};

// The table, or every reason it cannot be used. A table with a bad line is not used at all,
// as a missing tier would make every sum wrong without a word.
struct PrizeParse {
    std::optional<PrizeTable> table;
    std::vector<PrizeLineError> errors; // empty when the table is set
};

// The text of a prize file, line by line (LF, CR LF or CR; a UTF-8 byte-order mark skipped):
//   cost AMOUNT      one ticket in one draw; exactly one such line
//   HITS AMOUNT      "4 75.50": the prize for HITS main numbers
//   M+E AMOUNT       "5+1 50000": M main and E extra numbers, in a game with extra numbers
// Blanks or tabs separate the two fields; "#" starts a comment to the end of the line, and
// blank lines are skipped. An amount is a decimal of at most 12 whole digits and at most two
// decimals after a point or a comma ("75.50", "75,5", "1000000"). In a game with extra numbers
// a plain "M" is the tier M+0. A table without a cost line is refused (line 0): its net would
// be the winnings alone.
PrizeParse parsePrizeTable(std::string_view text, PrizeShape shape);

// "line 3: ...", one reason a line.
std::string prizeErrorsMessage(const std::vector<PrizeLineError>& errors);
// The bad lines a window names at most, so that a paste of thousands of them keeps its list
// short enough to read; the rest are counted.
inline constexpr size_t kPrizeErrorsListed = 20;
// The first `most` reasons, one a line, or joined by `separator`, then "and 1,234 more bad
// lines" when there are more.
std::string prizeErrorsMessage(const std::vector<PrizeLineError>& errors, size_t most,
                               const std::string& separator = "\n");

// The largest prize file the window reads, or writes from its editor: far more than any table.
inline constexpr size_t kMaxPrizeTableBytes = 1 << 20;
// "6x49.prizes is larger than 1 MB, far more than a prize table"
std::string prizeFileTooLarge(const std::string& fileName);

// The table as parsePrizeTable reads it back: the cost line, then a line per tier in
// ascending order ("4 75.50", "5+1 50000"), amounts without decimals when whole, LF ends.
std::string prizeTableText(const PrizeTable& table);

// An amount as a prize file writes it, in cents, or why the text is not one.
Result<int64_t> parseAmount(std::string_view text);
// Cents as a prize file writes them: "10", "75.50".
std::string formatAmount(int64_t cents);

// What the table pays for k main hits, k = 0..balls, in cents: the order of the combinations
// ranked by their winnings.
std::vector<int64_t> prizesByHits(const PrizeTable& table, int balls);

// "6x49.prizes": the file a game's prize table is kept in, beside its draw file.
std::string prizeFileName(const Game& game);

} // namespace quorlin
