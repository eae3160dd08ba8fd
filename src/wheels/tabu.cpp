// SPDX-License-Identifier: GPL-3.0-or-later
#include "wheels/tabu.h"

#include <bit>
#include <climits>
#include <vector>

namespace quorlin::wheels {

namespace {

// Steps for which a block may not take back a number it just gave up or give up one it just
// took. Short did best on the large coverings (2 to 3 tried against 5 to 20).
constexpr uint64_t kTabuTenure = 3;

// The M-sets one block's swap of x for y changes, in unmet M-sets: positive is worse.
int swapDelta(CoverState& c, Mask block, int x, int y) {
    const Mask bx = Mask{1} << x, by = Mask{1} << y;
    int delta = 0;
    int n = 0;
    auto change = [&](Mask rest) {
        delta += c.meeting(c.rank(rest | bx)) == 1 ? 1 : 0;
        delta -= c.meeting(c.rank(rest | by)) == 0 ? 1 : 0;
        ++n;
    };
    const Mask outside = c.all() & ~block & ~by;
    forEachSubset(block & ~bx, c.t() - 1,
                  [&](Mask a) { forEachSubset(outside, c.m() - c.t(), a, change); });
    c.task().spend(2 * static_cast<uint64_t>(n) + 4);
    return delta;
}

} // namespace

std::optional<CompleteWheel> tabuSearch(CoverState& c) {
    Task& task = c.task();
    const auto v = static_cast<size_t>(c.v());
    const int t = c.t(), m = c.m();
    const uint64_t attemptEnd = std::min(task.phaseEnd(), task.work() + task.attemptWork());
    c.makeHolding();
    const size_t b = c.blocks().size();
    const size_t words = (b + 63) / 64;
    std::vector<uint64_t> changed(b * v, 0);
    const uint64_t tenure = kTabuTenure;
    std::vector<uint32_t> lost, gained;
    uint64_t step = tenure;
    size_t fewest = c.unmet();
    struct Best {
        size_t which;
        int x, y;
    };
    std::vector<Best> ties;
    while (c.unmet() > 0) {
        ++step;
        if (task.work() >= attemptEnd || ((step & 63) == 0 && !task.report(b)))
            return std::nullopt;
        const Mask s = c.randomUnmet();
        c.mostMeeting(s);
        int bestDelta = INT32_MAX;
        ties.clear();
        for (size_t w = 0; w < words; ++w)
            for (uint64_t bits = c.top()[w]; bits; bits &= bits - 1) {
                const size_t which = w * 64 + static_cast<size_t>(std::countr_zero(bits));
                const Mask block = c.blocks()[which];
                for (Mask xs = block & ~s; xs; xs &= xs - 1)
                    for (Mask ys = s & ~block; ys; ys &= ys - 1) {
                        const int x = std::countr_zero(xs), y = std::countr_zero(ys);
                        const int d = swapDelta(c, block, x, y);
                        const bool isTabu =
                            changed[which * v + static_cast<size_t>(x)] + tenure > step ||
                            changed[which * v + static_cast<size_t>(y)] + tenure > step;
                        const bool aspires =
                            static_cast<long>(c.unmet()) + d < static_cast<long>(fewest);
                        if (isTabu && !aspires)
                            continue;
                        if (d < bestDelta) {
                            bestDelta = d;
                            ties.clear();
                        }
                        if (d == bestDelta)
                            ties.push_back({which, x, y});
                    }
            }
        if (ties.empty())
            continue;
        const Best move = ties[task.random(ties.size())];
        const Mask block = c.blocks()[move.which];
        const Mask bx = Mask{1} << move.x, by = Mask{1} << move.y;
        lost.clear();
        gained.clear();
        const Mask outside = c.all() & ~block & ~by;
        auto change = [&](Mask rest) {
            lost.push_back(c.rank(rest | bx));
            gained.push_back(c.rank(rest | by));
        };
        forEachSubset(block & ~bx, t - 1,
                      [&](Mask a) { forEachSubset(outside, m - t, a, change); });
        for (uint32_t r : lost)
            c.uncover(r);
        for (uint32_t r : gained)
            c.cover(r);
        c.swapNumber(move.which, move.x, move.y);
        changed[move.which * v + static_cast<size_t>(move.x)] = step;
        changed[move.which * v + static_cast<size_t>(move.y)] = step;
        fewest = std::min(fewest, c.unmet());
    }
    return c.complete();
}

} // namespace quorlin::wheels
