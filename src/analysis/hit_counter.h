#pragma once

#include "draws/draw_table.h"
#include "hit_table.h"
#include "number_set.h"

#include <bit>
#include <string>
#include <vector>

namespace quorlin {

// Calls fn(draw, ticketIndex, count) for every draw in [begin, end) and every ticket. A draw
// with no repeated number is counted by popcount over its membership set; one with repeats
// counts each position, so a number drawn twice counts twice.
template <typename Fn>
void forEachHitCount(const DrawTable& draws, const std::vector<NumberSet>& tickets, int begin,
                     int end, Fn&& fn) {
    const int width = draws.width();
    const int ticketCount = static_cast<int>(tickets.size());
    for (int d = begin; d < end; ++d) {
        const uint8_t* numbers = draws.row(d);
        NumberSet drawSet;
        for (int k = 0; k < width; ++k)
            drawSet.add(numbers[k]);
        if (drawSet.size() == width) {
            for (int t = 0; t < ticketCount; ++t) {
                const uint64_t* w = tickets[t].words;
                int count = std::popcount(drawSet.words[0] & w[0]) +
                            std::popcount(drawSet.words[1] & w[1]) +
                            std::popcount(drawSet.words[2] & w[2]) +
                            std::popcount(drawSet.words[3] & w[3]);
                fn(d, t, count);
            }
        } else {
            for (int t = 0; t < ticketCount; ++t) {
                int count = 0;
                for (int k = 0; k < width; ++k)
                    count += tickets[t].contains(numbers[k]) ? 1 : 0;
                fn(d, t, count);
            }
        }
    }
}

HitTable countHits(const DrawTable& draws, const std::vector<NumberSet>& tickets);

// Keeps the last count and skips the work when the draws, the cleaned tickets and the pool
// size are what they were: the result would be identical.
class HitCounter {
public:
    // Returns true when it counted, false when the previous result still holds.
    bool update(const DrawTable& draws, const std::vector<std::string>& cleanedTickets,
                int poolSize);
    // Forgets the counts: the hits column shows nothing for `draws` rows.
    void reset(int draws);

    const HitTable& table() const { return table_; }

private:
    HitTable table_;
    uint64_t drawsId_ = 0;
    int poolSize_ = -1;
    std::vector<std::string> tickets_;
    bool valid_ = false;
};

} // namespace quorlin
