// SPDX-License-Identifier: GPL-3.0-or-later
// pick: how many combinations of the game pass the filters, the chance a fair draw does, and
// distinct tickets drawn uniformly from them, the same for the same seed.
#include "analysis/stats_table.h"
#include "analysis/ticket_filter.h"
#include "command_support.h"
#include "commands.h"
#include "platform/core/text_utils.h"

#include <random>

namespace quorlin::command {

namespace {

// "3" or "2-4".
std::optional<CountRange> rangeOption(std::string_view option, const std::string& text) {
    if (text.empty())
        return std::nullopt;
    const size_t dash = text.find('-');
    const std::string_view low = std::string_view(text).substr(0, dash);
    const std::string_view high =
        dash == std::string::npos ? low : std::string_view(text).substr(dash + 1);
    auto number = [](std::string_view digits) {
        return !digits.empty() && digits.size() <= 4 &&
               std::all_of(digits.begin(), digits.end(), isDigit);
    };
    if (!number(low) || !number(high))
        throw UsageError(std::string(option) + " takes A or A-B, not '" + text + "'");
    return CountRange{static_cast<int>(digitRunValue(low)), static_cast<int>(digitRunValue(high))};
}

} // namespace

int runPick(const CliOptions& options, Console& console) {
    TicketFilter filter;
    filter.odd = rangeOption("--odd", options.odd);
    filter.low = rangeOption("--low", options.low);
    filter.sum = rangeOption("--sum", options.sum);
    filter.run = rangeOption("--run", options.longestRun);
    if (options.decade > 0)
        filter.perDecade = options.decade;
    filter.must = numberList("--must", options.must);
    filter.mustNot = numberList("--must-not", options.mustNot);
    if (const std::string fault = filterFault(filter, options.balls, options.poolSize);
        !fault.empty())
        throw UsageError("pick: " + fault);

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
