// SPDX-License-Identifier: GPL-3.0-or-later
#include "hit_counter.h"

namespace quorlin {

HitTable countHits(const DrawTable& draws, const std::vector<NumberSet>& tickets) {
    const int n = draws.size();
    HitTable table(n, static_cast<int>(tickets.size()));
    if (tickets.empty())
        return table;
    uint8_t* out = n > 0 ? table.rowCounts(0) : nullptr;
    const size_t stride = tickets.size();
    forEachHitCount(draws, tickets, 0, n, [&](int d, int t, int count) {
        out[static_cast<size_t>(d) * stride + static_cast<size_t>(t)] = static_cast<uint8_t>(count);
    });
    return table;
}

} // namespace quorlin
