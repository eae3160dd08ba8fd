// SPDX-License-Identifier: GPL-3.0-or-later
// export: the hit counts of every ticket in every draw, as the window's Export writes them.
#include "command_support.h"
#include "commands.h"
#include "history/history_export.h"
#include "history/loaded_history.h"
#include "platform/core/errors.h"
#include "platform/core/file_io.h"

namespace quorlin::command {

int runExport(const CliOptions& options, Console& console) {
    LoadedInputs in = loadInputs(options, console);
    refuseCountTooBig(in, cliGame(options), console);
    LoadedHistory history;
    history.load(std::move(in.draws.draws), cliGame(options));
    history.count(in.tickets, options.poolSize);
    // Written as it is made: the whole table never sits in memory as text.
    if (options.output.empty()) {
        exportHistory(history, options.all,
                      [&](std::string_view block) { console.writeOutput(block); });
    } else {
        AtomicFileWriter file = orThrow<FileError>(AtomicFileWriter::open(options.output));
        exportHistory(history, options.all, [&](std::string_view block) { file.write(block); });
        orThrow<FileError>(file.commit());
    }
    return kDone;
}

} // namespace quorlin::command
