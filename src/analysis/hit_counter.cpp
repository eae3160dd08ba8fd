#include "hit_counter.h"

#include "ticket.h"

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

bool HitCounter::update(const DrawTable& draws, const std::vector<std::string>& cleanedTickets,
                        int poolSize) {
    if (valid_ && drawsId_ == draws.id() && poolSize_ == poolSize && tickets_ == cleanedTickets)
        return false;
    std::vector<NumberSet> sets;
    sets.reserve(cleanedTickets.size());
    for (const auto& t : cleanedTickets)
        sets.push_back(ticketNumbers(t, poolSize));
    table_ = countHits(draws, sets);
    drawsId_ = draws.id();
    poolSize_ = poolSize;
    tickets_ = cleanedTickets;
    valid_ = true;
    return true;
}

void HitCounter::reset(int draws) {
    table_ = HitTable(draws, 0);
    tickets_.clear();
    valid_ = false;
}

} // namespace quorlin
