// SPDX-License-Identifier: GPL-3.0-or-later
#include "fitting_game.h"

#include "draws/draw_file.h"

#include <algorithm>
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

// The highest number the draws hold, main and extra numbers apart.
struct Highest {
    int main = 0;
    int extra = 0;
};

Highest highestOf(const DrawTable& draws) {
    Highest h;
    for (int d = 0; d < draws.size(); ++d) {
        const uint8_t* row = draws.row(d);
        h.main = std::max(h.main, static_cast<int>(*std::max_element(row, row + draws.width())));
        if (draws.extraWidth() > 0) {
            const uint8_t* extra = draws.extraRow(d);
            h.extra = std::max(
                h.extra, static_cast<int>(*std::max_element(extra, extra + draws.extraWidth())));
        }
    }
    return h;
}

// Every line a draw of the game, and every number inside its pools.
bool readsWhole(const DrawFileContents& read, const Game& game) {
    if (!read.incorrectLines.empty() || read.draws.empty())
        return false;
    const Highest h = highestOf(read.draws);
    return h.main <= game.pool && (!game.hasExtra() || h.extra <= game.extraPoolSize());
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

std::optional<FittingGame> fittingGame(std::string_view fileName, std::string_view bytes,
                                       const Game& set) {
    if (readsWhole(parseDrawFile(bytes, set), set))
        return std::nullopt;
    const size_t slash = fileName.find_last_of('/');
    const std::string name(slash == std::string_view::npos ? fileName : fileName.substr(slash + 1));
    if (const std::optional<Game> named = gameOfFileName(name);
        named && *named != set && readsWhole(parseDrawFile(bytes, *named), *named))
        return FittingGame{*named, name + " is the draw file of " + gameWords(*named)};
    // The set count of balls first: most often only the pool is too small.
    std::vector<int> counts{set.balls};
    for (int b = Game::kMinBalls; b <= Game::kMaxBalls; ++b)
        if (b != set.balls)
            counts.push_back(b);
    for (int balls : counts) {
        const DrawFileContents read = parseDrawFile(bytes, Game{balls, Game::kMaxPool});
        if (!read.incorrectLines.empty() || read.draws.empty())
            continue;
        const int highest = highestOf(read.draws).main;
        if (highest > Game::kMaxPool)
            return std::nullopt;
        const Game game{
            balls, std::max({highest <= set.pool ? set.pool : highest, Game::kMinPool, balls + 1})};
        if (game == set || !game.isPlayable())
            return std::nullopt;
        return FittingGame{game, "Every line of " + name + " holds " + std::to_string(balls) +
                                     " numbers up to " + std::to_string(highest)};
    }
    return std::nullopt;
}

} // namespace quorlin
