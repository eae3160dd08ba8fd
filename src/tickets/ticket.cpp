// SPDX-License-Identifier: GPL-3.0-or-later
#include "ticket.h"

#include "draws/number_line.h"

namespace quorlin {

NumberSet ticketNumbers(std::string_view cleanedLine, int poolSize) {
    NumberSet set;
    // A plain game's cleaned ticket holds no "+", so this is the whole of it.
    forEachTicketNumber(ticketMainPart(cleanedLine), poolSize,
                        [&](uint32_t value) { set.add(value); });
    return set;
}

std::string_view ticketMainPart(std::string_view cleanedLine) {
    return cleanedLine.substr(0, cleanedLine.find(kExtraSeparator));
}

std::string_view ticketExtraPart(std::string_view cleanedLine) {
    const size_t plus = cleanedLine.find(kExtraSeparator);
    return plus == std::string_view::npos ? std::string_view() : cleanedLine.substr(plus + 1);
}

NumberSet ticketExtraNumbers(std::string_view cleanedLine, const Game& game) {
    if (game.sameDrumBonus())
        return ticketNumbers(ticketMainPart(cleanedLine), game.pool);
    // Every extra number plays, as every main number does: a ticket of more numbers than
    // the drum gives covers more of them.
    return ticketNumbers(ticketExtraPart(cleanedLine), game.extraPool);
}

std::vector<std::string> cleanTickets(const std::vector<std::string>& lines, const Game& game) {
    return game.hasExtra() ? cleanTicketsKeepingExtras(lines) : cleanTickets(lines);
}

std::vector<std::string> cleanTicketsKeepingExtras(const std::vector<std::string>& lines) {
    std::vector<std::string> tickets;
    for (const auto& line : lines) {
        const std::string_view text = line;
        const size_t plus = text.find(kExtraSeparator);
        std::string cleaned = cleanNumberLine(text.substr(0, plus));
        if (plus != std::string_view::npos) {
            const std::string extra = cleanNumberLine(text.substr(plus + 1));
            if (!extra.empty())
                cleaned += (cleaned.empty() ? "+ " : " + ") + extra;
        }
        if (!cleaned.empty())
            tickets.push_back(std::move(cleaned));
    }
    return tickets;
}

std::vector<std::string> cleanTickets(const std::vector<std::string>& lines) {
    std::vector<std::string> tickets;
    for (const auto& line : lines) {
        std::string cleaned = cleanNumberLine(line);
        if (!cleaned.empty())
            tickets.push_back(std::move(cleaned));
    }
    return tickets;
}

std::vector<NumberSet> ticketSets(const std::vector<std::string>& cleanedTickets, int poolSize) {
    std::vector<NumberSet> sets;
    sets.reserve(cleanedTickets.size());
    for (const auto& t : cleanedTickets)
        sets.push_back(ticketNumbers(t, poolSize));
    return sets;
}

} // namespace quorlin
