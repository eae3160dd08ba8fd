// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "number_set.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quorlin {

// A ticket is one non-empty cleaned line of the text box; it plays the numbers of its first
// poolSize runs of digits. A number above 255 is kept in the text but matches no draw.
NumberSet ticketNumbers(std::string_view cleanedLine, int poolSize);

// The number sets of cleaned tickets, in order.
std::vector<NumberSet> ticketSets(const std::vector<std::string>& cleanedTickets, int poolSize);

// Cleans every line and drops the ones left empty.
std::vector<std::string> cleanTickets(const std::vector<std::string>& lines);

} // namespace quorlin
