// SPDX-License-Identifier: GPL-3.0-or-later
#include "ticket.h"

#include "draws/number_line.h"

namespace quorlin {

NumberSet ticketNumbers(std::string_view cleanedLine, int poolSize) {
    // The set receives every value that forEachTicketNumber yields for the line under this pool
    // size.
    NumberSet set;
    forEachTicketNumber(cleanedLine, poolSize, [&](uint32_t value) { set.add(value); });
    return set;
}

std::vector<std::string> cleanTickets(const std::vector<std::string>& lines) {
    std::vector<std::string> tickets;
    for (const auto& line : lines) {
        std::string cleaned = cleanNumberLine(line);
        // Lines left empty after cleaning are dropped, and the rest keep their order.
        if (!cleaned.empty())
            tickets.push_back(std::move(cleaned));
    }
    return tickets;
}

std::vector<NumberSet> ticketSets(const std::vector<std::string>& cleanedTickets, int poolSize) {
    std::vector<NumberSet> sets;
    // There is one set per cleaned ticket, so index t refers to the same ticket in both vectors.
    sets.reserve(cleanedTickets.size());
    for (const auto& t : cleanedTickets)
        sets.push_back(ticketNumbers(t, poolSize));
    return sets;
}

} // namespace quorlin
