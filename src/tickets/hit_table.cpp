// SPDX-License-Identifier: GPL-3.0-or-later
#include "hit_table.h"

#include "platform/core/memory.h"
#include "platform/core/text_utils.h"

#include <cstdint>

namespace quorlin {

HitTable::HitTable(int draws, int tickets)
    : draws_(draws), tickets_(tickets),
      counts_(static_cast<size_t>(draws) * static_cast<size_t>(tickets), 0) {}

Result<void> countsFit(size_t tickets, size_t draws, size_t limit, size_t bytesPerCount) {
    if (draws == 0)
        return {};
    const size_t perTicket = draws > SIZE_MAX / bytesPerCount ? SIZE_MAX : draws * bytesPerCount;
    // Saturates rather than wraps for a count of tickets no text could hold.
    const size_t need = tickets > SIZE_MAX / perTicket ? SIZE_MAX : tickets * perTicket;
    if (need <= limit)
        return {};
    const size_t fit = limit / perTicket;
    return Failure{"Not enough memory: " + withThousands(tickets) + " tickets \xC3\x97 " +
                   withThousands(draws) + " draws need " + byteSize(need) + " to count, and " +
                   byteSize(limit) + " is what a count may take here; at most " +
                   withThousands(fit) + (fit == 1 ? " ticket fits." : " tickets fit.")};
}

HitCounts hitCountsOf(const HitTable& table) {
    return {table.draws() > 0 ? table.rowCounts(0) : nullptr, table.draws(), table.tickets()};
}

} // namespace quorlin
