// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_support.h"

#include "analysis/ticket.h"
#include "platform/core/file_io.h"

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

void tell(const std::vector<std::string>& sentences, Console& console) {
    std::string text;
    for (const auto& s : sentences)
        if (!s.empty())
            text += s + "\n";
    console.writeError(text);
}

} // namespace quorlin::command
