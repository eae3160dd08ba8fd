#include "cli.h"

#include "analysis/history_export.h"
#include "analysis/loaded_history.h"
#include "analysis/ticket.h"
#include "draws/draw_file.h"
#include "options.h"
#include "platform/core/errors.h"
#include "platform/core/file_io.h"
#include "raw_import.h"
#include "ticket_summary.h"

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

// Both files are read before anything is reported or written, so a missing one leaves no
// partial output behind.
LoadedInputs loadInputs(const CliOptions& options, Console& console) {
    std::string drawBytes = readInputFile(options.files[0], console);
    std::string ticketBytes = readInputFile(options.files[1], console);
    LoadedInputs in{parseDrawFile(drawBytes, options.balls), cleanTickets(splitLines(ticketBytes))};
    if (!in.draws.incorrectLines.empty())
        console.writeError(incorrectLinesMessage(in.draws.incorrectLines) + "\n");
    return in;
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
    std::vector<NumberSet> sets;
    sets.reserve(in.tickets.size());
    for (const auto& t : in.tickets)
        sets.push_back(ticketNumbers(t, options.poolSize));
    const auto summaries = summarizeTickets(in.draws.draws, sets);
    writeResult(options, summaryText(in.draws.draws, in.tickets, summaries), console);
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

} // namespace

int runCli(const std::vector<std::string>& args, Console& console) {
    CliOptions options;
    try {
        options = parseCommandLine(args);
    } catch (const UsageError& e) {
        console.writeError(std::string("quorlin-cli: ") + e.what() + "\n" + kUsage +
                           "Try 'quorlin-cli --help' for more.\n");
        return kBadUsage;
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
        }
    } catch (const std::bad_alloc&) {
        console.writeError("quorlin-cli: not enough memory\n");
    } catch (const std::exception& e) {
        console.writeError(std::string("quorlin-cli: ") + e.what() + "\n");
    }
    return kFileFailure;
}

} // namespace quorlin
