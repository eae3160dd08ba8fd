// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "draws/game.h"

#include <string>
#include <vector>

namespace quorlin {

// The third list beside balls and pool: a game's extra part, named as the game's file names
// it. "none", then "+b" (a bonus from the same drum), "+1x2" .. "+1x80", "+2x3" .. "+2x80"
// (that many extra numbers from a second drum of 1..Q).
std::vector<std::string> extraChoices();

// The choice at `index` of extraChoices(), put on `game`; an index outside the list is none.
Game withExtraChoice(Game game, int index);

// Where a game's extra part stands in extraChoices().
int extraChoiceIndex(const Game& game);

} // namespace quorlin
