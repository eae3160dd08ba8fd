// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_support.h"

#include "analysis/ticket.h"
#include "platform/core/errors.h"
#include "platform/core/file_io.h"
#include "platform/core/text_utils.h"

namespace quorlin::command {

namespace {

// A named file is parsed as it is read, never held whole.
DrawFileContents readDraws(const std::string& name, const Game& game, Console& console) {
    return name == "-" ? parseDrawFile(console.readInput(), game) : readDrawFile(name, game);
}

void reportIncorrectLines(const DrawFileContents& draws, Console& console) {
    if (!draws.incorrectLines.empty())
        console.writeError(incorrectLinesMessage(draws.incorrectLines) + "\n");
}

} // namespace

std::string readInputFile(const std::string& name, Console& console) {
    return name == "-" ? console.readInput() : readFileBytes(name);
}

void writeResult(const CliOptions& options, std::string_view bytes, Console& console) {
    if (options.output.empty())
        console.writeOutput(bytes);
    else
        writeFileAtomically(options.output, bytes);
}

LoadedInputs loadInputs(const CliOptions& options, Console& console) {
    DrawFileContents draws = readDraws(options.files[0], cliGame(options), console);
    std::string ticketBytes = readInputFile(options.files[1], console);
    LoadedInputs in{std::move(draws), cleanTickets(splitLines(ticketBytes), cliGame(options))};
    reportIncorrectLines(in.draws, console);
    return in;
}

DrawFileContents loadDraws(const CliOptions& options, Console& console) {
    DrawFileContents draws = readDraws(options.files[0], cliGame(options), console);
    reportIncorrectLines(draws, console);
    return draws;
}

DrawRange drawRange(const CliOptions& options, const DrawTable& draws) {
    const int newest = draws.size();
    for (auto [name, value] : {std::pair{"--from", options.from}, std::pair{"--to", options.to}})
        if (value > newest)
            throw UsageError(std::string(name) + " " + std::to_string(value) +
                             (newest == 0 ? std::string(" is past the newest draw: there is none")
                                          : " is past the newest draw, " + std::to_string(newest)));
    return {options.from > 0 ? options.from : 1, options.to > 0 ? options.to : newest};
}

std::optional<PrizeTable> loadPrizes(const CliOptions& options, Console& console) {
    if (options.prizes.empty())
        return std::nullopt;
    const std::string name = options.prizes == "-" ? "standard input" : options.prizes;
    PrizeParse parse = parsePrizeTable(readInputFile(options.prizes, console),
                                       PrizeShape{options.balls, cliGame(options).extras});
    if (parse.table)
        return std::move(parse.table);
    std::string message;
    for (const PrizeLineError& e : parse.errors)
        message +=
            (message.empty() ? "" : "\nquorlin-cli: ") + name + ": " + prizeErrorsMessage({e});
    throw FileError(message + "\nquorlin-cli: the prize table is not used");
}

Outcome<std::string> simulatedSentence(BandKind kind, int outside, int draws, int balls,
                                       int poolSize, int runs) {
    SimulationRequest request;
    request.runs = runs;
    return mapOutcome<std::string>(
        simulateOutside(kind, draws, balls, poolSize, request),
        [outside](const OutsideSimulation& s) { return outsideChanceSentence(s, outside); });
}

int unfinishedWork(const Outcome<void>& ended, Console& console) {
    // Nothing the command line runs is cancelled or bounded in time; said all the same.
    std::string why = ended.reason();
    if (ended.ending() == Ending::Cancelled)
        why = "cancelled";
    else if (ended.ending() == Ending::TimedOut)
        why = "stopped at its time bound";
    console.writeError("quorlin-cli: " + why + "\n");
    return kWorkFailure;
}

std::vector<int> numberList(std::string_view option, std::string_view text) {
    std::vector<int> numbers;
    for (size_t i = 0; i < text.size();) {
        if (isDigit(text[i])) {
            size_t end = i;
            while (end < text.size() && isDigit(text[end]))
                ++end;
            const uint32_t value = digitRunValue(text.substr(i, end - i));
            if (value > 999)
                throw UsageError(std::string(option) + ": " + std::string(text.substr(i, end - i)) +
                                 " is not a number of a pool");
            numbers.push_back(static_cast<int>(value));
            i = end;
        } else if (text[i] == ' ' || text[i] == ',' || text[i] == ';' || text[i] == '\t') {
            ++i;
        } else {
            throw UsageError(std::string(option) + " takes numbers, not '" + std::string(text) +
                             "'");
        }
    }
    return numbers;
}

std::string ticketLines(const std::vector<std::vector<int>>& tickets) {
    std::string text;
    for (const auto& ticket : tickets) {
        for (size_t i = 0; i < ticket.size(); ++i)
            text.append(i ? " " : "").append(std::to_string(ticket[i]));
        text += '\n';
    }
    return text;
}

void tell(const std::vector<std::string>& sentences, Console& console) {
    std::string text;
    for (const auto& s : sentences)
        if (!s.empty())
            text += s + "\n";
    console.writeError(text);
}

} // namespace quorlin::command
