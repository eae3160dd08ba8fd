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

HitTable countExtraHits(const DrawTable& draws, const std::vector<NumberSet>& extraSets) {
    const int n = draws.size();
    HitTable table(n, static_cast<int>(extraSets.size()));
    const int width = draws.extraWidth();
    for (int d = 0; d < n && width > 0; ++d) {
        const uint8_t* extras = draws.extraRow(d);
        uint8_t* out = table.rowCounts(d);
        for (size_t t = 0; t < extraSets.size(); ++t) {
            int count = 0;
            for (int k = 0; k < width; ++k)
                count += extraSets[t].contains(extras[k]) ? 1 : 0;
            out[t] = static_cast<uint8_t>(count);
        }
    }
    return table;
}

} // namespace quorlin
