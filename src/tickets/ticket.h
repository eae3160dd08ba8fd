// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "draws/game.h"
#include "number_set.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quorlin {

// A ticket is one non-empty cleaned line of the text box; it plays the numbers of its first
// poolSize runs of digits (before its "+" when it has extra numbers). A number above 255 is kept
// in the text but matches no draw.
NumberSet ticketNumbers(std::string_view cleanedLine, int poolSize);

// The number sets of cleaned tickets, in order.
std::vector<NumberSet> ticketSets(const std::vector<std::string>& cleanedTickets, int poolSize);

// Cleans every line and drops the ones left empty.
std::vector<std::string> cleanTickets(const std::vector<std::string>& lines);
// The same for `game`: a ticket of a game with an extra part keeps its extra numbers after one
// " + " ("5, 12, 17, 30, 44 +7" gives "5 12 17 30 44 + 7"); a plain game's as above.
std::vector<std::string> cleanTickets(const std::vector<std::string>& lines, const Game& game);
// The lines cleaned as every game reads them at once: a line's extra numbers stay after one
// " + " whatever the game. The box is rewritten to this, so a count in a plain game never
// takes from a line what a game with an extra part would read in it; the plain game reads
// the "+" as a separator like any other.
std::vector<std::string> cleanTicketsKeepingExtras(const std::vector<std::string>& lines);

// A cleaned ticket's main part (before its "+") and its extra part (after it; empty without).
std::string_view ticketMainPart(std::string_view cleanedLine);
std::string_view ticketExtraPart(std::string_view cleanedLine);

// The numbers a ticket plays against a draw's extra numbers: those after its "+" for a second
// drum; for a same-drum bonus, its main numbers, as the bonus may be any of them.
NumberSet ticketExtraNumbers(std::string_view cleanedLine, const Game& game);

} // namespace quorlin
