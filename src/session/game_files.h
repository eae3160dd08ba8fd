// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "draws/game.h"
#include "platform/core/result.h"

#include <string>

namespace quorlin {

// The two folders a game's draw file may lie in. Each ends with its separator, as
// ExtractFilePath gives it; an empty data folder means the user has none.
struct GameFolders {
    std::string programDir;
    std::string dataDir;
};

// The game's draw file next to the program, else in the data folder; empty when in neither.
std::string gameFilePath(const GameFolders& folders, const Game& game);

// Makes the data folder when `forFile` lies in it: that folder is ours to make, while any other
// missing folder is the user's mistake to hear of.
Result<void> makeDataDirFor(const std::string& dataDir, const std::string& forFile);

} // namespace quorlin
