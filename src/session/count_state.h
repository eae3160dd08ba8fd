// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "analysis/loaded_history.h"

#include <string>
#include <vector>

namespace quorlin {

// Whether the hit counts held are not those of the tickets the box shows: counted for other
// tickets or another pool, or not counted at all while the box holds tickets. An export then
// writes counts the user does not see.
bool countsAreStale(const LoadedHistory& history, const std::vector<std::string>& cleanedTickets,
                    int pool);

} // namespace quorlin
