#include "hit_table.h"

namespace quorlin {

HitTable::HitTable(int draws, int tickets)
    : draws_(draws), tickets_(tickets),
      counts_(static_cast<size_t>(draws) * static_cast<size_t>(tickets), 0) {}

std::string HitTable::text(int row) const {
    if (!covers(row))
        return {};
    const uint8_t* counts = rowCounts(row - 1);
    std::string out(static_cast<size_t>(tickets_) * 3, ' ');
    for (int t = 0; t < tickets_; ++t) {
        // Counts never exceed the seven numbers of a draw, so two digits always suffice.
        out[static_cast<size_t>(t) * 3 + 1] = static_cast<char>('0' + counts[t] / 10);
        out[static_cast<size_t>(t) * 3 + 2] = static_cast<char>('0' + counts[t] % 10);
    }
    return out;
}

} // namespace quorlin
