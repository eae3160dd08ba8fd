// SPDX-License-Identifier: GPL-3.0-or-later
#include "game_files.h"

#include "platform/core/file_io.h"
#include "prizes/prize_table.h"

#include <filesystem>
#include <system_error>

namespace quorlin {

std::string gameFilePath(const GameFolders& folders, const Game& game) {
    const std::string name = game.drawFileName();
    if (!folders.dataDir.empty() && FileExists(folders.dataDir + name))
        return folders.dataDir + name;
    const std::string besideProgram = folders.programDir + name;
    if (FileExists(besideProgram))
        return besideProgram;
    return {};
}

std::string prizeFilePath(const GameFolders& folders, const Game& game) {
    return folders.dataDir.empty() ? std::string() : folders.dataDir + prizeFileName(game);
}

Result<void> makeDataDirFor(const std::string& dataDir, const std::string& forFile) {
    if (dataDir.empty() || ExtractFilePath(forFile) != dataDir)
        return {};
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec)
        return Failure{"Cannot create the folder " + dataDir + ": " + ec.message()};
    return {};
}

} // namespace quorlin
