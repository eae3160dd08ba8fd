// SPDX-License-Identifier: GPL-3.0-or-later
// pairs: every pair of numbers, most frequent first, and how many lie outside their band.
#include "analysis/stats_table.h"
#include "command_support.h"
#include "commands.h"

namespace quorlin::command {

int runPairs(const CliOptions& options, Console& console) {
    const DrawFileContents in = loadDraws(options, console);
    const PairsTable table(
        pairStatistics(in.draws, drawRange(options, in.draws), options.poolSize));
    writeResult(options, semicolonText(table), console);
    tell({rangeSentence(table.statistics().range), bandSentence(table.statistics()),
          standOutSentence(table.statistics())},
         console);
    return kDone;
}

} // namespace quorlin::command
