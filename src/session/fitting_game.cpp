// SPDX-License-Identifier: GPL-3.0-or-later
#include "fitting_game.h"

#include "draws/draw_file.h"

#include <algorithm>

namespace quorlin {

namespace {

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
