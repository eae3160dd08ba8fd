// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The state every phase of the search works on: the tickets (blocks) held, and per M-set how
// many of them meet it in T numbers, with the list of those none meets.
#include "wheels/complete_wheel.h"
#include "wheels/subsets.h"
#include "wheels/task.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace quorlin::wheels {

class CoverState {
public:
    // Every M-set of v numbers unmet, no block; the task gives the generator and takes the work.
    CoverState(int v, int k, int t, int m, Task& task);

    int v() const { return v_; }
    int k() const { return k_; }
    int t() const { return t_; }
    int m() const { return m_; }
    Mask all() const { return all_; }
    Task& task() { return task_; }

    // The M-sets by colex rank.
    size_t sets() const { return masks_.size(); }
    Mask set(size_t rank) const { return masks_[rank]; }
    // The colex rank, Σ C(position, index), a byte at a time: a byte's part depends only on
    // its bits and on how many set bits lie below it.
    uint32_t rank(Mask s) const {
        uint32_t r = 0;
        int below = 0;
        for (const uint32_t* table = rankTable_.data(); s; s >>= 8, table += 256 * (m_ + 1)) {
            const auto byte = static_cast<unsigned>(s & 0xFF);
            r += table[256 * below + byte];
            below += kByteBits.n[byte];
        }
        return r;
    }

    // The blocks meeting the M-set of this rank in T numbers.
    uint32_t meeting(uint32_t rank) const { return count_[rank]; }
    size_t unmet() const { return uncovered_.size(); }
    // An unmet M-set at random; only while there is one.
    Mask randomUnmet() { return masks_[uncovered_[task_.random(uncovered_.size())]]; }
    void cover(uint32_t r) {
        if (count_[r]++ == 0) {
            const uint32_t at = position_[r];
            const uint32_t last = uncovered_.back();
            uncovered_[at] = last;
            position_[last] = at;
            uncovered_.pop_back();
        }
    }
    void uncover(uint32_t r) {
        if (--count_[r] == 0) {
            position_[r] = static_cast<uint32_t>(uncovered_.size());
            uncovered_.push_back(r);
        }
    }

    // Every M-set the block meets in T numbers or more.
    template <class F> void forEachCovered(Mask block, F&& f) {
        for (int j = t_; j <= std::min(k_, m_); ++j)
            forEachSubset(block, j,
                          [&](Mask inside) { forEachSubset(all_ & ~block, m_ - j, inside, f); });
        task_.spend(coveredPerBlock_);
    }

    const std::vector<Mask>& blocks() const { return blocks_; }
    void addBlock(Mask b);
    void setBlocks(const std::vector<Mask>& blocks);
    // The block whose removal leaves the fewest M-sets unmet goes.
    void removeCheapestBlock();
    // No block, every M-set unmet.
    void clear();
    // The block `which` gives up number x for y; the counts are the caller's to change.
    void swapNumber(size_t which, int x, int y) {
        blocks_[which] = (blocks_[which] & ~(Mask{1} << x)) | Mask{1} << y;
        holding_[static_cast<size_t>(x) * words_ + which / 64] &= ~(uint64_t{1} << (which % 64));
        holding_[static_cast<size_t>(y) * words_ + which / 64] |= uint64_t{1} << (which % 64);
    }

    // Per number, the blocks holding it, 64 to a word: made again after the blocks changed
    // other than by swapNumber.
    void makeHolding();
    // A block at random among those holding most of the set's numbers; all of those are in
    // top() afterwards, 64 to a word.
    size_t mostMeeting(Mask s);
    const std::vector<uint64_t>& top() const { return top_; }

    // The blocks as a wheel, when they meet every M-set.
    std::optional<CompleteWheel> complete() const {
        if (!uncovered_.empty())
            return std::nullopt;
        return CompleteWheel(blocks_);
    }

private:
    void makeRankTable();

    int v_, k_, t_, m_;
    Task& task_;
    Mask all_;
    uint64_t coveredPerBlock_ = 0;    // the M-sets one block meets in T
    std::vector<uint32_t> rankTable_; // per byte of a mask and set bits below it, its rank part
    std::vector<Mask> masks_;         // every M-set by rank
    std::vector<uint32_t> count_;     // per M-set, the blocks meeting it in T
    std::vector<uint32_t> uncovered_; // the ranks of the M-sets no block meets
    std::vector<uint32_t> position_;  // an unmet M-set's place in uncovered_
    std::vector<Mask> blocks_;
    size_t words_ = 0;              // of 64 blocks
    std::vector<uint64_t> holding_; // per number, the blocks holding it
    std::vector<uint64_t> planes_;  // per bit of a count, the blocks with it set
    std::vector<uint64_t> top_;     // the blocks holding most of a set's numbers
};

} // namespace quorlin::wheels
