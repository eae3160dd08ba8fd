// SPDX-License-Identifier: GPL-3.0-or-later
#include "extra_choice.h"

namespace quorlin {

namespace {

constexpr int kBonusIndex = 1;
constexpr int kFirstOneExtra = 2; // "+1x2"
constexpr int kOneExtraChoices = Game::kMaxExtraPool - Game::kMinExtraPool + 1;
constexpr int kFirstTwoExtras = kFirstOneExtra + kOneExtraChoices; // "+2x3"
constexpr int kTwoExtrasChoices = Game::kMaxExtraPool - (Game::kMinExtraPool + 1) + 1;

} // namespace

std::vector<std::string> extraChoices() {
    std::vector<std::string> out{"none", "+b"};
    for (int extras = 1; extras <= Game::kMaxExtras; ++extras)
        for (int q = Game::kMinExtraPool + extras - 1; q <= Game::kMaxExtraPool; ++q) {
            std::string name = "+";
            name += std::to_string(extras);
            name += "x";
            name += std::to_string(q);
            out.push_back(std::move(name));
        }
    return out;
}

Game withExtraChoice(Game game, int index) {
    game.extras = 0;
    game.extraPool = 0;
    if (index == kBonusIndex) {
        game.extras = 1;
    } else if (index >= kFirstOneExtra && index < kFirstTwoExtras) {
        game.extras = 1;
        game.extraPool = Game::kMinExtraPool + (index - kFirstOneExtra);
    } else if (index >= kFirstTwoExtras && index < kFirstTwoExtras + kTwoExtrasChoices) {
        game.extras = 2;
        game.extraPool = Game::kMinExtraPool + 1 + (index - kFirstTwoExtras);
    }
    return game;
}

int extraChoiceIndex(const Game& game) {
    if (!game.hasExtra())
        return 0;
    if (game.sameDrumBonus())
        return kBonusIndex;
    if (game.extras == 1)
        return kFirstOneExtra + game.extraPool - Game::kMinExtraPool;
    return kFirstTwoExtras + game.extraPool - (Game::kMinExtraPool + 1);
}

} // namespace quorlin
