// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/core/result.h"
#include "ticket_filter.h"

#include <optional>
#include <string_view>
#include <vector>

namespace quorlin {

// The rules for reading typed numbers, ranges and filters, the same for quorlin-cli's options
// and the Tickets dialog's fields, so a value one takes the other takes too and a value one
// refuses the other refuses with the same words. `name` is the option the value belongs to
// ("--must"), as the messages name it.

// The largest number a list holds: any pool is smaller, and checkFilter or the wheel's checks
// say which pool a number is outside of.
constexpr int kMaxListedNumber = 999;
// The longest A or B of a range: more digits than any sum of a ticket has.
constexpr size_t kMaxRangeDigits = 4;

// A list of numbers, "5 12 17", "5,12,17" or "5; 12; 17": digits, blanks, tabs, commas and
// semicolons only, each number at most kMaxListedNumber; empty (or only separators) is none.
// Read left to right, the first fault is the one told: "--must: 1000 is not a number of a
// pool", "--must takes numbers, not '5 -3'".
Result<std::vector<int>> parseNumberList(std::string_view name, std::string_view text);

// "3" (3 to 3) or "2-4": digits only, at most kMaxRangeDigits each side of the one dash; empty is
// no range. Anything else, blanks too: "--odd takes A or A-B, not '3-'". A range that runs
// backwards ("5-2") is read as it is, for checkFilter to name.
Result<std::optional<CountRange>> parseCountRange(std::string_view name, std::string_view text);

// The filters as typed, each empty for none: quorlin-cli's --odd, --low, --sum, --run, --must,
// --must-not and --decade, or the Tickets dialog's fields.
struct FilterTexts {
    std::string_view odd, low, sum, run, must, mustNot;
    int perDecade = 0; // 0: none
};

// The filter the texts name, read in that order, each by the option's name; the first fault
// is the one told. Whether it suits the game is checkFilter's to say.
Result<TicketFilter> parseTicketFilter(const FilterTexts& texts);

} // namespace quorlin
