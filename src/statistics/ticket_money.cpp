// SPDX-License-Identifier: GPL-3.0-or-later
#include "ticket_money.h"

#include "math/chance.h"
#include "report/number_format.h"

#include <algorithm>
#include <map>

namespace quorlin {

std::vector<TicketMoney> ticketsMoney(const TicketStatistics& statistics, const PrizeTable& table) {
    // The chances depend on the ticket only through its numbers in the pool.
    std::vector<std::vector<double>> perInPool(static_cast<size_t>(statistics.poolSize) + 1);
    std::vector<TicketMoney> out;
    out.reserve(statistics.rows.size());
    for (const TicketRow& row : statistics.rows) {
        const size_t inPool = static_cast<size_t>(row.chance.inPool);
        std::vector<double>& chances = perInPool[std::min(inPool, perInPool.size() - 1)];
        if (chances.empty())
            chances = hitChances(row.chance.inPool, statistics.balls, statistics.poolSize);
        out.push_back(ticketMoney(table, row.draws, chances));
    }
    return out;
}

std::vector<std::string> expectedReturnSentences(const TicketStatistics& statistics,
                                                 const std::vector<TicketMoney>& money) {
    std::map<int, double> byInPool;
    for (size_t t = 0; t < money.size() && t < statistics.rows.size(); ++t)
        if (money[t].expectedReturn)
            byInPool.emplace(statistics.rows[t].chance.inPool, *money[t].expectedReturn);
    std::vector<std::string> out;
    for (const auto& [inPool, perOne] : byInPool)
        out.push_back("a ticket of " + formatCount(inPool) +
                      (inPool == 1 ? " number" : " numbers") + " returns on average " +
                      formatExpected(perOne) + " per 1 spent");
    return out;
}

} // namespace quorlin
