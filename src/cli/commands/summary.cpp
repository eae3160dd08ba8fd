// SPDX-License-Identifier: GPL-3.0-or-later
// summary: per ticket, the draws with each number of hits, its best and the newest draw with
// it; with --expected the chance figures too, and with --prizes the money. The Tickets tab's
// engine and table.
#include "analysis/prize_money.h"
#include "analysis/prize_table.h"
#include "analysis/stats_table.h"
#include "analysis/ticket.h"
#include "command_support.h"
#include "commands.h"

namespace quorlin::command {

int runSummary(const CliOptions& options, Console& console) {
    const std::optional<PrizeTable> prizes = loadPrizes(options, console);
    LoadedInputs in = loadInputs(options, console);
    const DrawTable& draws = in.draws.draws;
    const TicketsTable table(ticketStatistics(draws, drawRange(options, draws), options.poolSize,
                                              in.tickets, ticketSets(in.tickets, options.poolSize)),
                             options.expected ? TicketsTable::Layout::SummaryWithChance
                                              : TicketsTable::Layout::Summary,
                             prizes ? &*prizes : nullptr);
    writeResult(options, semicolonText(table), console);
    if (options.expected)
        tell(ticketTestSentences(table.statistics()), console);
    if (options.expected && prizes)
        tell(expectedReturnSentences(table.statistics(), table.money()), console);
    return kDone;
}

} // namespace quorlin::command
