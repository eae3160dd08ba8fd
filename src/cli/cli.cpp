// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli.h"

#include "options.h"
#include "platform/core/errors.h"
#include "platform/core/licence.h"
#include "platform/core/memory.h"

#include <new>

#ifndef QUORLIN_VERSION
#error "QUORLIN_VERSION must be defined by the build"
#endif

namespace quorlin {

namespace {

constexpr int kDone = 0;
constexpr int kFileFailure = 1;
constexpr int kBadUsage = 2;

// The usage of the command the line names, when it names one: the rest is no help to it.
int badUsage(const UsageError& e, const std::vector<std::string>& args, Console& console) {
    console.writeError(std::string("quorlin-cli: ") + e.what() + "\n" +
                       usageOf(args.empty() ? std::string_view() : args[0]) +
                       "Try 'quorlin-cli --help' for more.\n");
    return kBadUsage;
}

} // namespace

size_t Console::memoryForWork() const {
    return quorlin::memoryForWork(availableMemory());
}

int runCli(const std::vector<std::string>& args, Console& console) {
    CliOptions options;
    try {
        options = parseCommandLine(args);
    } catch (const UsageError& e) {
        return badUsage(e, args, console);
    }
    try {
        switch (options.command) {
        case CliCommand::Help:
            console.writeOutput(std::string(kUsage) + "\n" + kHelp);
            return kDone;
        case CliCommand::Version:
            console.writeOutput("quorlin-cli " QUORLIN_VERSION "\n");
            console.writeOutput(kLicenceNotice);
            return kDone;
        case CliCommand::Run:
            if (!options.gameFromName.empty())
                console.writeError("quorlin-cli: " + options.gameFromName + "\n");
            return options.run(options, console);
        }
    } catch (const UsageError& e) {
        return badUsage(e, args, console);
    } catch (const std::bad_alloc&) {
        console.writeError("quorlin-cli: not enough memory\n");
    } catch (const std::exception& e) {
        console.writeError(std::string("quorlin-cli: ") + e.what() + "\n");
    }
    return kFileFailure;
}

} // namespace quorlin
