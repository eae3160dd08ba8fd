// SPDX-License-Identifier: GPL-3.0-or-later
#include "count_state.h"

#include "draws/number_line.h"

#include <algorithm>

namespace quorlin {

bool countsAreStale(const LoadedHistory& history, const std::vector<std::string>& cleanedTickets,
                    int pool) {
    if (!history.poolSize())
        return !cleanedTickets.empty();
    return *history.poolSize() != pool || history.tickets() != cleanedTickets;
}

namespace {

// A line's tickets: each of its lines that cleans to something.
void appendTickets(std::vector<std::string>& tickets, const std::string& line) {
    size_t start = 0;
    while (start <= line.size()) {
        const size_t end = std::min(line.find('\n', start), line.size());
        std::string cleaned = cleanNumberLine(std::string_view(line).substr(start, end - start));
        if (!cleaned.empty())
            tickets.push_back(std::move(cleaned));
        start = end + 1;
    }
}

} // namespace

void BoxSinceCount::start(const std::vector<std::string>& lines, uint64_t revision) {
    ticketsBefore_.assign(1, 0);
    ticketsBefore_.reserve(lines.size() + 1);
    std::vector<std::string> tickets;
    for (const std::string& line : lines) {
        tickets.clear();
        appendTickets(tickets, line);
        ticketsBefore_.push_back(ticketsBefore_.back() + static_cast<int>(tickets.size()));
    }
    before_ = after_ = static_cast<int>(lines.size());
    revision_ = revision;
    known_ = true;
}

void BoxSinceCount::edited(int before, int after) {
    before_ = std::clamp(before, 0, before_);
    after_ = std::clamp(after, 0, after_);
}

bool BoxSinceCount::cleansTo(const std::vector<std::string>& counted, int lines,
                             const std::function<std::string(int)>& lineAt) const {
    const int started = static_cast<int>(ticketsBefore_.size()) - 1;
    // Lines both at the start and the end as they were are one and the same.
    const int before = std::min(before_, lines);
    const int after = std::min({after_, lines - before, started - before});
    const int ticketsAbove = ticketsBefore_[static_cast<size_t>(before)];
    const int ticketsBelow =
        ticketsBefore_.back() - ticketsBefore_[static_cast<size_t>(started - after)];
    std::vector<std::string> middle;
    for (int i = before; i < lines - after; ++i)
        appendTickets(middle, lineAt(i));
    if (ticketsAbove + static_cast<int>(middle.size()) + ticketsBelow !=
        static_cast<int>(counted.size()))
        return false;
    return std::equal(middle.begin(), middle.end(), counted.begin() + ticketsAbove);
}

} // namespace quorlin
