// SPDX-License-Identifier: GPL-3.0-or-later
#include "count_state.h"

namespace quorlin {

bool countsAreStale(const LoadedHistory& history, const std::vector<std::string>& cleanedTickets,
                    int pool) {
    if (!history.poolSize())
        return !cleanedTickets.empty();
    return *history.poolSize() != pool || history.tickets() != cleanedTickets;
}

} // namespace quorlin
