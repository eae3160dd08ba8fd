// SPDX-License-Identifier: GPL-3.0-or-later
#include "game_name.h"

#include <charconv>

namespace quorlin {

namespace {

// A whole number at the front of `text`, taken off it.
std::optional<int> takeNumber(std::string_view& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end == text.data() || end - text.data() > 2)
        return std::nullopt;
    text.remove_prefix(static_cast<size_t>(end - text.data()));
    return value;
}

bool take(std::string_view& text, std::string_view what) {
    if (text.substr(0, what.size()) != what)
        return false;
    text.remove_prefix(what.size());
    return true;
}

} // namespace

std::string gameWords(const Game& game) {
    std::string text = std::to_string(game.balls) + " of " + std::to_string(game.pool);
    if (game.sameDrumBonus())
        text += " + bonus";
    else if (game.hasExtra())
        text += " + " + std::to_string(game.extras) + " of " + std::to_string(game.extraPool);
    return text;
}

std::optional<Game> gameOfFileName(std::string_view fileName) {
    const size_t slash = fileName.find_last_of('/');
    std::string_view text = slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
    Game game{0, 0};
    const std::optional<int> balls = takeNumber(text);
    if (!balls || !take(text, "x"))
        return std::nullopt;
    const std::optional<int> pool = takeNumber(text);
    if (!pool)
        return std::nullopt;
    game.balls = *balls;
    game.pool = *pool;
    if (take(text, "+b")) {
        game.extras = 1;
    } else if (take(text, "+")) {
        const std::optional<int> extras = takeNumber(text);
        if (!extras || !take(text, "x"))
            return std::nullopt;
        const std::optional<int> extraPool = takeNumber(text);
        if (!extraPool)
            return std::nullopt;
        game.extras = *extras;
        game.extraPool = *extraPool;
    }
    if (text != ".txt" || !game.isPlayable())
        return std::nullopt;
    return game;
}

std::string gameOptions(const Game& game) {
    std::string text = "-b " + std::to_string(game.balls) + " -p " + std::to_string(game.pool);
    if (game.sameDrumBonus())
        text += " --bonus";
    else if (game.hasExtra())
        text += " -e " + std::to_string(game.extras) + " -q " + std::to_string(game.extraPool);
    return text;
}

} // namespace quorlin
