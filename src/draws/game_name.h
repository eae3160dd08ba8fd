// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game.h"

#include <optional>
#include <string>
#include <string_view>

namespace quorlin {

// "6 of 49", "5 of 69 + 1 of 26", "6 of 59 + bonus": a game in words.
std::string gameWords(const Game& game);

// The game a file name names, as Game::drawFileName writes it: "6x49.txt", "5x69+1x26.txt",
// "6x59+b.txt" (a folder before it is no part of it); none for any other name or a game the
// programs do not offer.
std::optional<Game> gameOfFileName(std::string_view fileName);

// The options that set the game on the command line: "-b 6 -p 49", "-b 5 -p 69 -e 1 -q 26",
// "-b 6 -p 59 --bonus".
std::string gameOptions(const Game& game);

} // namespace quorlin
