// SPDX-License-Identifier: GPL-3.0-or-later
// summary: per ticket, the draws with each number of hits, its best and the newest draw with
// it; with --expected the chance figures too. The Tickets tab's engine and table.
#include "analysis/stats_table.h"
#include "analysis/ticket.h"
#include "command_support.h"
#include "commands.h"

namespace quorlin::command {

int runSummary(const CliOptions& options, Console& console) {
    LoadedInputs in = loadInputs(options, console);
    const DrawTable& draws = in.draws.draws;
    const TicketsTable table(ticketStatistics(draws, drawRange(options, draws), options.poolSize,
                                              in.tickets, ticketSets(in.tickets, options.poolSize)),
                             options.expected ? TicketsTable::Layout::SummaryWithChance
                                              : TicketsTable::Layout::Summary);
    writeResult(options, semicolonText(table), console);
    if (options.expected)
        tell(ticketTestSentences(table.statistics()), console);
    return kDone;
}

} // namespace quorlin::command
