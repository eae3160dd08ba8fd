// SPDX-License-Identifier: GPL-3.0-or-later
// pick: how many combinations of the game pass the filters, the chance a fair draw does, and
// distinct tickets drawn uniformly from them, the same for the same seed.
#include "command_support.h"
#include "commands.h"
#include "platform/core/errors.h"
#include "platform/core/text_utils.h"
#include "statistics/stats_table.h"
#include "tickets/filter_parse.h"
#include "tickets/ticket_filter.h"

#include <random>

namespace quorlin::command {

int runPick(const CliOptions& options, Console& console) {
    const TicketFilter filter = orThrow<UsageError>(
        parseTicketFilter({options.odd, options.low, options.sum, options.longestRun, options.must,
                           options.mustNot, options.decade}));
    if (const Result<void> checked = checkFilter(filter, options.balls, options.poolSize); !checked)
        throw UsageError("pick: " + checked.error());

    // Nothing stops the count on the command line but a failure.
    StopControl stop;
    Outcome<PassingCombinations> counted =
        countPassing(filter, options.balls, options.poolSize, stop);
    if (!counted.isDone())
        return unfinishedWork(counted, console);
    const PassingCombinations& passing = counted.result();
    const uint64_t count = static_cast<uint64_t>(options.count);
    if (count > passing.count())
        throw UsageError(
            "pick: --count " + withThousands(count) + " is more than the " +
            withThousands(passing.count()) +
            (passing.count() == 1 ? " combination that passes" : " combinations that pass"));
    std::vector<std::string> sentences = {
        withThousands(passing.count()) + " of the " + withThousands(passing.combinations()) +
            " combinations of " + std::to_string(options.balls) + " of " +
            std::to_string(options.poolSize) + " pass the filters: a fair draw passes them with " +
            "chance " + std::to_string(passing.count()) + "/" +
            std::to_string(passing.combinations()) + " = " +
            formatSignificant(100.0 * static_cast<double>(passing.count()) /
                              static_cast<double>(passing.combinations())) +
            "%",
        kSameChanceLine};
    if (count > 0) {
        uint64_t seed = 0;
        if (options.seed) {
            seed = static_cast<uint64_t>(*options.seed);
        } else {
            seed = std::random_device()() % 1'000'000'000;
            sentences.push_back("seed " + std::to_string(seed) + ": --seed " +
                                std::to_string(seed) + " gives these tickets again");
        }
        writeResult(options, ticketLines(pickTickets(passing, count, seed)), console);
    }
    tell(sentences, console);
    return kDone;
}

} // namespace quorlin::command
