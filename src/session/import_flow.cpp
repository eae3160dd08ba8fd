// SPDX-License-Identifier: GPL-3.0-or-later
#include "import_flow.h"

#include "game_files.h"
#include "import/import_preview.h"
#include "platform/core/errors.h"
#include "platform/core/file_io.h"

#include <filesystem>
#include <system_error>

namespace quorlin {

std::string importTarget(const std::string& dataDir, const std::string& programDir,
                         const Game& game) {
    return (dataDir.empty() ? programDir : dataDir) + game.drawFileName();
}

std::string importTargetNote(const std::string& target, const std::string& dataDir,
                             const std::string& programDir, const Game& game) {
    const std::string name = game.drawFileName();
    // Only a game shipped with a file of its own has one to be loaded in place of.
    if (!dataDir.empty() && target == dataDir + name)
        return "Saved in your data folder, " + dataDir +
               ". From now on this is the game's file: " + "Quorlin loads it for " + game.name() +
               (FileExists(programDir + name) ? " in place of the one shipped with it."
                                              : std::string("."));
    if (target == programDir + name)
        return "Saved beside the program. Quorlin loads it for " + game.name() +
               (dataDir.empty() ? std::string(".")
                                : " unless your data folder, " + dataDir + ", holds a " + name +
                                      ", which comes first.");
    return "Loaded now, but not found by game later: Quorlin looks for " + name +
           (dataDir.empty() ? std::string(" beside the program.")
                            : " in your data folder, " + dataDir + ", then beside the program.");
}

ImportTargetState importTargetState(const std::string& target) {
    if (target.empty())
        return ImportTargetState::Missing;
    std::error_code ec;
    return std::filesystem::is_regular_file(target, ec) ? ImportTargetState::Replaces
                                                        : ImportTargetState::New;
}

ImportedDraws importedDraws(const ImportReading& reading, bool oldestFirst) {
    return {drawFileText(reading, oldestFirst), drawTable(reading, oldestFirst)};
}

Result<void> saveImportedDraws(const std::string& drawFile, const std::string& target,
                               const std::string& dataDir) {
    QUORLIN_TRY_VOID(makeDataDirFor(dataDir, target));
    return writeFileAtomically(target, drawFile);
}

std::optional<int> importWouldRead(std::string_view bytes, const Game& game) {
    const ImportReading reading = readImport(bytes, game, 0);
    if (!importReadsMost(reading))
        return std::nullopt;
    return reading.accepted();
}

} // namespace quorlin
