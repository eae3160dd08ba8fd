// SPDX-License-Identifier: GPL-3.0-or-later
#include "tier_chance.h"

#include "loaded_history.h"

#include <algorithm>

namespace quorlin {

TierChances::TierChances(int balls, int extras)
    : balls_(balls), extras_(extras),
      ways_(static_cast<size_t>(balls + 1) * static_cast<size_t>(extras + 1), 0) {}

// Returns 0 for out-of-range arguments. It uses the smaller of k and n − k. For example, C(5, 2)
// goes 1·5/1 = 5, then 5·4/2 = 10.
uint64_t smallBinomial(int n, int k) {
    if (k < 0 || n < 0 || k > n)
        return 0;
    k = std::min(k, n - k);
    uint64_t r = 1;
    // Each step's product is a binomial times (n − i), so the division is exact.
    for (int i = 0; i < k; ++i)
        r = r * static_cast<uint64_t>(n - i) / static_cast<uint64_t>(i + 1);
    return r;
}

TierChances tierChances(const Game& game, int ticketMain, int ticketExtra) {
    const int extras = std::max(game.extras, 0);
    TierChances t(std::max(game.balls, 0), extras);
    const int P = game.pool, B = game.balls;
    // Invalid inputs return the table with every way and the total left unset.
    if (B < 0 || P < B || ticketMain < 0 || ticketMain > P)
        return t;
    // Counts the draws that match m main numbers: the ways to pick m of the ticket's numbers times
    // the ways to pick the other B − m from the rest of the pool.
    auto mainWays = [&](int m) {
        return smallBinomial(ticketMain, m) * smallBinomial(P - ticketMain, B - m);
    };
    if (!game.hasExtra()) {
        for (int m = 0; m <= B; ++m)
            t.set(m, 0, mainWays(m));
        t.setTotal(smallBinomial(P, B));
        return t;
    }
    if (game.sameDrumBonus()) {
        // The bonus is one of the P − B numbers the main draw left; n − m of them are the
        // ticket's.
        if (P == B)
            return t;
        for (int m = 0; m <= B; ++m) {
            const uint64_t w = mainWays(m);
            // A zero w also skips any m above ticketMain, where ticketMain − m would be negative.
            if (w == 0)
                continue;
            t.set(m, 1, w * static_cast<uint64_t>(ticketMain - m));
            t.set(m, 0, w * static_cast<uint64_t>(P - B - (ticketMain - m)));
        }
        // For example, with P=45 and B=6 there are C(45,6) main draws, each followed by one of 39
        // bonus balls. A full ticket of 6 has 1 way with 6 matches and no bonus hit, and 39 ways
        // with the bonus missed.
        t.setTotal(smallBinomial(P, B) * static_cast<uint64_t>(P - B));
        return t;
    }
    const int Q = game.extraPool, E = extras;
    if (Q < E || ticketExtra < 0 || ticketExtra > Q)
        return t;
    // The two drums are independent, so each cell is the product of the two drums' counts.
    for (int m = 0; m <= B; ++m)
        for (int e = 0; e <= E; ++e)
            t.set(m, e,
                  mainWays(m) * smallBinomial(ticketExtra, e) *
                      smallBinomial(Q - ticketExtra, E - e));
    t.setTotal(smallBinomial(P, B) * smallBinomial(Q, E));
    return t;
}

namespace {

int countIn(const NumberSet& s, int top) {
    int n = 0;
    for (int v = 1; v <= top; ++v)
        n += s.contains(static_cast<unsigned>(v)) ? 1 : 0;
    return n;
}

} // namespace

TierChances tierChances(const Game& game, const NumberSet& main, const NumberSet& extra) {
    // With a same-drum bonus, the extra set is ignored and the ticket counts no extra numbers.
    return tierChances(game, countIn(main, game.pool),
                       game.sameDrumBonus() ? 0 : countIn(extra, game.extraPoolSize()));
}

std::vector<TierTally> tierTallies(const LoadedHistory& history, DrawRange range) {
    const Game& game = history.loadedGame();
    const HitTable& hits = history.hits();
    const HitTable& extraHits = history.extraHits();
    const bool tiers = history.countsTiers();
    // When tiers are not counted, the extras are zero and the chances use a game that has only the
    // main drum.
    const int extras = tiers ? game.extras : 0;
    const DrawRows rows = rowsOf(clampedRange(range, history.draws().size()), hits.draws());
    std::vector<TierTally> out;
    const NumberSet none;
    for (int t = 0; t < hits.tickets(); ++t) {
        TierTally tally;
        const size_t ticket = static_cast<size_t>(t);
        const NumberSet& extraSet = tiers && ticket < history.ticketExtraSets().size()
                                        ? history.ticketExtraSets()[ticket]
                                        : none;
        const Game counted = tiers ? game : Game{game.balls, game.pool};
        tally.ticketMain = countIn(history.ticketSets()[ticket], counted.pool);
        tally.ticketExtra =
            counted.sameDrumBonus() ? 0 : countIn(extraSet, counted.extraPoolSize());
        tally.chances = tierChances(counted, tally.ticketMain, tally.ticketExtra);
        tally.drawsCounted = rows.size();
        tally.draws.assign(static_cast<size_t>(game.balls + 1) * static_cast<size_t>(extras + 1),
                           0);
        for (int d = rows.first; d < rows.last; ++d) {
            // Hit counts are capped at the number of balls, so every count lands in the grid.
            const int m = std::min<int>(hits.count(d, t), game.balls);
            const int e = tiers ? std::min<int>(extraHits.count(d, t), extras) : 0;
            // The cell index is m·(extras + 1) + e. For example, with one extra, 3 main hits and
            // the extra hit land in cell 7.
            ++tally.draws[static_cast<size_t>(m) * static_cast<size_t>(extras + 1) +
                          static_cast<size_t>(e)];
        }
        out.push_back(std::move(tally));
    }
    return out;
}

} // namespace quorlin
