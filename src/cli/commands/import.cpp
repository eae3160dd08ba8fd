// SPDX-License-Identifier: GPL-3.0-or-later
// import: a downloaded history as a draw file; the lines left out are reported one by one.
#include "command_support.h"
#include "commands.h"
#include "import/raw_import.h"

namespace quorlin::command {

int runImport(const CliOptions& options, Console& console) {
    const std::string& name = options.files[0];
    RawImportOptions importOptions;
    importOptions.balls = options.balls;
    importOptions.poolSize = options.poolSize;
    importOptions.extras = options.extras;
    importOptions.extraPool = options.bonus ? 0 : options.extraPool;
    importOptions.dropLast = options.dropLast;
    importOptions.oldestFirst = options.oldestFirst;
    importOptions.sinceChange = options.sinceChange;
    RawImportResult result = importRawDraws(readInputFile(name, console), importOptions);
    std::string report;
    if (!result.layoutText.empty())
        report += "quorlin-cli: " + result.layoutText + "\n";
    for (const auto& r : result.rejections) {
        report += r;
        report += '\n';
    }
    for (const auto& n : result.notes)
        report += (n.rfind("line ", 0) == 0 ? "" : "quorlin-cli: ") + n + "\n";
    console.writeError(report);
    if (result.accepted == 0) {
        console.writeError(std::string("quorlin-cli: no draw accepted from ") +
                           (name == "-" ? "standard input" : "\"" + name + "\"") + "\n");
        return kFileFailure;
    }
    writeResult(options, result.drawFile, console);
    return kDone;
}

} // namespace quorlin::command
