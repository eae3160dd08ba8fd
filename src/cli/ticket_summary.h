#pragma once

#include "analysis/number_set.h"
#include "analysis/statistics.h"
#include "draws/draw_table.h"

#include <cstdint>
#include <string>
#include <vector>

namespace quorlin {

// How one ticket did against every draw.
struct TicketSummary {
    std::vector<uint32_t> draws; // draws[k]: draws with exactly k hits, k from 0 to the width
    int best = -1;               // highest count reached; -1 with no draws
    int bestDraw = -1;           // index of the newest draw (lowest index) reaching `best`
    bool operator==(const TicketSummary&) const = default;
};

// Counts every ticket against the draws of `range` (grid numbers) in row blocks, one block per
// thread: `threads` of them, or with 0 as many as the work is worth, up to one per core. Memory
// stays per ticket, never per draw; bestDraw is a row of the table.
std::vector<TicketSummary> summarizeTickets(const DrawTable& draws, DrawRange range,
                                            const std::vector<NumberSet>& tickets,
                                            unsigned threads = 0);

// "ticket;draws;0;1;...;B;best;last best" and a line per ticket, each ended by CR LF, over
// the draws of `range`. The draw number is the grid's: the last draw is 1. With `chances` (one
// per ticket) each line goes on with the draws chance expects per hit count and the p-value
// of the tallies: ";e0;...;eB;p".
std::string summaryText(const DrawTable& draws, DrawRange range,
                        const std::vector<std::string>& cleanedTickets,
                        const std::vector<TicketSummary>& summaries,
                        const std::vector<TicketChance>* chances = nullptr);

} // namespace quorlin
