// SPDX-License-Identifier: GPL-3.0-or-later
// pairs: every pair of numbers, most frequent first, and how many lie outside their band.
#include "command_support.h"
#include "commands.h"
#include "statistics/band_chance.h"
#include "statistics/stats_table.h"

namespace quorlin::command {

int runPairs(const CliOptions& options, Console& console) {
    const DrawFileContents in = loadDraws(options, console);
    const PairsTable table(
        pairStatistics(in.draws, drawRange(options, in.draws), options.poolSize));
    writeResult(options, semicolonText(table), console);
    const PairStatistics& s = table.statistics();
    tell({rangeSentence(s.range), bandSentence(s), standOutSentence(s)}, console);
    if (options.simulate > 0)
        tell({simulatedSentence(BandKind::Pairs, s.outsideBand, drawsIn(s.range), s.balls,
                                s.poolSize, options.simulate)},
             console);
    return kDone;
}

} // namespace quorlin::command
