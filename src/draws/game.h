// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace quorlin {

// A game: how many numbers a draw holds and the pool 1..pool they are drawn from, and its extra
// part when it has one: `extras` numbers from a second drum of 1..extraPool (5 of 69 + 1 of 26),
// or, with extraPool 0, one bonus number drawn from the same drum after the main ones (6 of 59
// + bonus). A game without an extra part is exactly balls and pool, as it always was.
struct Game {
    static constexpr int kMinBalls = 3;
    static constexpr int kMaxBalls = 7;
    static constexpr int kMinPool = 10;
    static constexpr int kMaxPool = 80;
    static constexpr int kMaxExtras = 2;
    static constexpr int kMinExtraPool = 2;
    static constexpr int kMaxExtraPool = 80;

    int balls = 7;
    int pool = 35;
    int extras = 0;    // 0: no extra part; 1 or 2
    int extraPool = 0; // the second drum's size; 0 with one extra: a bonus from the same drum

    bool operator==(const Game&) const = default;

    bool hasExtra() const { return extras > 0; }
    // The extra number is drawn from the main drum, after the main numbers.
    bool sameDrumBonus() const { return extras == 1 && extraPool == 0; }
    // The numbers an extra may take: 1..extraPoolSize().
    int extraPoolSize() const { return sameDrumBonus() ? pool : extraPool; }

    // Inside the ranges the programs offer.
    bool isPlayable() const {
        if (balls < kMinBalls || balls > kMaxBalls || pool < kMinPool || pool > kMaxPool)
            return false;
        if (extras == 0)
            return extraPool == 0;
        if (sameDrumBonus())
            return balls < pool;
        return extras <= kMaxExtras && extraPool >= kMinExtraPool && extraPool <= kMaxExtraPool &&
               extras < extraPool;
    }
    // "6x49"; with an extra part "5x69+1x26" (one of 26 from a second drum) or "6x59+b" (a
    // bonus from the same drum).
    std::string name() const {
        std::string text = std::to_string(balls) + "x" + std::to_string(pool);
        if (sameDrumBonus())
            text += "+b";
        else if (hasExtra()) {
            text += "+";
            text += std::to_string(extras);
            text += "x";
            text += std::to_string(extraPool);
        }
        return text;
    }
    // "6x49.txt", "5x69+1x26.txt": the file a game's history is kept in.
    std::string drawFileName() const { return name() + ".txt"; }
};

// The game the programs start with.
inline constexpr Game kDefaultGame{7, 35};

} // namespace quorlin
