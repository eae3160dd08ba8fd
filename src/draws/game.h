// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace quorlin {

// A game: how many numbers a draw holds and the pool 1..pool they are drawn from. The extra
// part of games that draw more (a bonus ball, a second drum) goes here when it comes; a game
// without one is exactly this.
struct Game {
    static constexpr int kMinBalls = 3;
    static constexpr int kMaxBalls = 7;
    static constexpr int kMinPool = 10;
    static constexpr int kMaxPool = 80;

    int balls = 7;
    int pool = 35;

    bool operator==(const Game&) const = default;

    // Inside the ranges the programs offer.
    bool isPlayable() const {
        return balls >= kMinBalls && balls <= kMaxBalls && pool >= kMinPool && pool <= kMaxPool;
    }
    // "6x49"
    std::string name() const { return std::to_string(balls) + "x" + std::to_string(pool); }
    // "6x49.txt": the file a game's history is kept in.
    std::string drawFileName() const { return name() + ".txt"; }
};

// The game the programs start with.
inline constexpr Game kDefaultGame{7, 35};

} // namespace quorlin
