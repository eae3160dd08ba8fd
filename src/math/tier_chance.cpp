// SPDX-License-Identifier: GPL-3.0-or-later
#include "tier_chance.h"

#include "binomial.h"

#include <algorithm>

namespace quorlin {

TierChances::TierChances(int balls, int extras)
    : balls_(balls), extras_(extras),
      ways_(static_cast<size_t>(balls + 1) * static_cast<size_t>(extras + 1), 0) {}

TierChances tierChances(const Game& game, int ticketMain, int ticketExtra) {
    const int extras = std::max(game.extras, 0);
    TierChances t(std::max(game.balls, 0), extras);
    const int P = game.pool, B = game.balls;
    if (B < 0 || P < B || ticketMain < 0 || ticketMain > P)
        return t;
    auto mainWays = [&](int m) {
        return binomial(ticketMain, m) * binomial(P - ticketMain, B - m);
    };
    if (!game.hasExtra()) {
        for (int m = 0; m <= B; ++m)
            t.set(m, 0, mainWays(m));
        t.setTotal(binomial(P, B));
        return t;
    }
    if (game.sameDrumBonus()) {
        // The bonus is one of the P − B numbers the main draw left; n − m of them are the
        // ticket's.
        if (P == B)
            return t;
        for (int m = 0; m <= B; ++m) {
            const uint64_t w = mainWays(m);
            if (w == 0)
                continue;
            t.set(m, 1, w * static_cast<uint64_t>(ticketMain - m));
            t.set(m, 0, w * static_cast<uint64_t>(P - B - (ticketMain - m)));
        }
        t.setTotal(binomial(P, B) * static_cast<uint64_t>(P - B));
        return t;
    }
    const int Q = game.extraPool, E = extras;
    if (Q < E || ticketExtra < 0 || ticketExtra > Q)
        return t;
    for (int m = 0; m <= B; ++m)
        for (int e = 0; e <= E; ++e)
            t.set(m, e, mainWays(m) * binomial(ticketExtra, e) * binomial(Q - ticketExtra, E - e));
    t.setTotal(binomial(P, B) * binomial(Q, E));
    return t;
}

int numbersIn(const NumberSet& s, int top) {
    int n = 0;
    for (int v = 1; v <= top; ++v)
        n += s.contains(static_cast<unsigned>(v)) ? 1 : 0;
    return n;
}

TierChances tierChances(const Game& game, const NumberSet& main, const NumberSet& extra) {
    return tierChances(game, numbersIn(main, game.pool),
                       game.sameDrumBonus() ? 0 : numbersIn(extra, game.extraPoolSize()));
}

} // namespace quorlin
