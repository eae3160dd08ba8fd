#include "cli.h"

#include "analysis/history_export.h"
#include "analysis/loaded_history.h"
#include "analysis/raw_import.h"
#include "analysis/statistics.h"
#include "analysis/stats_table.h"
#include "analysis/ticket.h"
#include "draws/draw_file.h"
#include "options.h"
#include "platform/core/errors.h"
#include "platform/core/file_io.h"

#include <new>

#ifndef QUORLIN_VERSION
#error "QUORLIN_VERSION must be defined by the build"
#endif

namespace quorlin {

namespace {

constexpr int kDone = 0;
constexpr int kFileFailure = 1;
constexpr int kBadUsage = 2;

std::string readInputFile(const std::string& name, Console& console) {
    return name == "-" ? console.readInput() : readFileBytes(name);
}

// A named file is parsed as it is read, never held whole.
DrawFileContents readDraws(const std::string& name, int balls, Console& console) {
    return name == "-" ? parseDrawFile(console.readInput(), balls) : readDrawFile(name, balls);
}

void writeResult(const CliOptions& options, std::string_view bytes, Console& console) {
    if (options.output.empty())
        console.writeOutput(bytes);
    else
        writeFileAtomically(options.output, bytes);
}

struct LoadedInputs {
    DrawFileContents draws;
    std::vector<std::string> tickets; // cleaned, empty lines dropped
};

void reportIncorrectLines(const DrawFileContents& draws, Console& console) {
    if (!draws.incorrectLines.empty())
        console.writeError(incorrectLinesMessage(draws.incorrectLines) + "\n");
}

// Both files are read before anything is reported or written, so a missing one leaves no
// partial output behind.
LoadedInputs loadInputs(const CliOptions& options, Console& console) {
    DrawFileContents draws = readDraws(options.files[0], options.balls, console);
    std::string ticketBytes = readInputFile(options.files[1], console);
    LoadedInputs in{std::move(draws), cleanTickets(splitLines(ticketBytes))};
    reportIncorrectLines(in.draws, console);
    return in;
}

DrawFileContents loadDraws(const CliOptions& options, Console& console) {
    DrawFileContents draws = readDraws(options.files[0], options.balls, console);
    reportIncorrectLines(draws, console);
    return draws;
}

// --from and --to, checked against the draws read: a range the history does not hold is a bad
// value, as one out of its range would be.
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

int runExport(const CliOptions& options, Console& console) {
    LoadedInputs in = loadInputs(options, console);
    LoadedHistory history;
    history.load(std::move(in.draws.draws));
    history.count(in.tickets, options.poolSize);
    // Written as it is made: the whole table never sits in memory as text.
    if (options.output.empty()) {
        exportHistory(history, options.all,
                      [&](std::string_view block) { console.writeOutput(block); });
    } else {
        AtomicFileWriter file(options.output);
        exportHistory(history, options.all, [&](std::string_view block) { file.write(block); });
        file.commit();
    }
    return kDone;
}

int runSummary(const CliOptions& options, Console& console) {
    LoadedInputs in = loadInputs(options, console);
    const DrawTable& draws = in.draws.draws;
    const TicketsTable table(ticketStatistics(draws, drawRange(options, draws), options.poolSize,
                                              in.tickets, ticketSets(in.tickets, options.poolSize)),
                             options.expected ? TicketsTable::Layout::SummaryWithChance
                                              : TicketsTable::Layout::Summary);
    writeResult(options, semicolonText(table), console);
    return kDone;
}

int runStats(const CliOptions& options, Console& console) {
    const DrawFileContents in = loadDraws(options, console);
    const NumbersTable table(
        numberStatistics(in.draws, drawRange(options, in.draws), options.poolSize));
    writeResult(options, semicolonText(table), console);
    const NumberStatistics& s = table.statistics();
    tell({rangeSentence(s.range), uniformitySentence(s), bandSentence(s), foreignNumbersSentence(s),
          repeatedNumbersSentence(s)},
         console);
    return kDone;
}

int runPairs(const CliOptions& options, Console& console) {
    const DrawFileContents in = loadDraws(options, console);
    const PairsTable table(
        pairStatistics(in.draws, drawRange(options, in.draws), options.poolSize));
    writeResult(options, semicolonText(table), console);
    tell({rangeSentence(table.statistics().range), bandSentence(table.statistics())}, console);
    return kDone;
}

int runImport(const CliOptions& options, Console& console) {
    const std::string& name = options.files[0];
    RawImportOptions importOptions;
    importOptions.balls = options.balls;
    importOptions.poolSize = options.poolSize;
    importOptions.dropLast = options.dropLast;
    importOptions.oldestFirst = options.oldestFirst;
    RawImportResult result = importRawDraws(readInputFile(name, console), importOptions);
    std::string report;
    for (const auto& r : result.rejections) {
        report += r;
        report += '\n';
    }
    console.writeError(report);
    if (result.accepted == 0) {
        console.writeError(std::string("quorlin-cli: no draw accepted from ") +
                           (name == "-" ? "standard input" : "\"" + name + "\"") + "\n");
        return kFileFailure;
    }
    writeResult(options, result.drawFile, console);
    return kDone;
}

int badUsage(const UsageError& e, Console& console) {
    console.writeError(std::string("quorlin-cli: ") + e.what() + "\n" + kUsage +
                       "Try 'quorlin-cli --help' for more.\n");
    return kBadUsage;
}

} // namespace

int runCli(const std::vector<std::string>& args, Console& console) {
    CliOptions options;
    try {
        options = parseCommandLine(args);
    } catch (const UsageError& e) {
        return badUsage(e, console);
    }
    try {
        switch (options.command) {
        case CliCommand::Help:
            console.writeOutput(std::string(kUsage) + "\n" + kHelp);
            return kDone;
        case CliCommand::Version:
            console.writeOutput("quorlin-cli " QUORLIN_VERSION "\n");
            return kDone;
        case CliCommand::Export:
            return runExport(options, console);
        case CliCommand::Summary:
            return runSummary(options, console);
        case CliCommand::Import:
            return runImport(options, console);
        case CliCommand::Stats:
            return runStats(options, console);
        case CliCommand::Pairs:
            return runPairs(options, console);
        }
    } catch (const UsageError& e) {
        return badUsage(e, console);
    } catch (const std::bad_alloc&) {
        console.writeError("quorlin-cli: not enough memory\n");
    } catch (const std::exception& e) {
        console.writeError(std::string("quorlin-cli: ") + e.what() + "\n");
    }
    return kFileFailure;
}

} // namespace quorlin
