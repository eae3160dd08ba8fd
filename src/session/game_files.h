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

// The game's draw file in the user's data folder, else the one shipped next to the program;
// empty when in neither. The user's own file wins, as user data overrides system data.
std::string gameFilePath(const GameFolders& folders, const Game& game);

// The game's prize table, "6x49.prizes", in the user's data folder beside the game's own draw
// file: prizes are the user's to set, so none is shipped. Empty when there is no data folder.
std::string prizeFilePath(const GameFolders& folders, const Game& game);

// Makes the data folder when `forFile` lies in it: that folder is ours to make, while any other
// missing folder is the user's mistake to hear of.
Result<void> makeDataDirFor(const std::string& dataDir, const std::string& forFile);

} // namespace quorlin
