// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "draws/game.h"
#include "draws/game_name.h"

#include <optional>
#include <string>
#include <string_view>

namespace quorlin {

// Another game a draw file fits better than the one set, and why in words, for the question
// that offers it.
struct FittingGame {
    Game game;
    // "6x49.txt is the draw file of 6 of 49" or "Every line of six.txt holds 6 numbers up to
    // 49".
    std::string reason;
};

// The whole game a draw file is, when the set game does not read it right: by its name when
// that is a game's file name and the file reads as that game, else by its lines' shape (the
// count of numbers every line holds, the highest of them), which keeps the set pool when it
// holds every number. None when the set game reads every line and holds every number, or when
// no game reads every line.
std::optional<FittingGame> fittingGame(std::string_view fileName, std::string_view bytes,
                                       const Game& set);

} // namespace quorlin
