// SPDX-License-Identifier: GPL-3.0-or-later
#include "wheels/cover_state.h"

#include <numeric>

namespace quorlin::wheels {

CoverState::CoverState(int v, int k, int t, int m, Task& task)
    : v_(v), k_(k), t_(t), m_(m), task_(task), all_(v == 64 ? ~Mask{0} : (Mask{1} << v) - 1) {
    const uint64_t n = binomials().c[v][m];
    masks_.resize(n);
    Mask s = (Mask{1} << m) - 1;
    for (uint64_t i = 0; i < n; ++i, s = i < n ? nextSubset(s) : s)
        masks_[i] = s;
    count_.assign(n, 0);
    position_.resize(n);
    uncovered_.resize(n);
    std::iota(uncovered_.begin(), uncovered_.end(), 0u);
    std::iota(position_.begin(), position_.end(), 0u);
    for (int j = t_; j <= std::min(k_, m_); ++j)
        coveredPerBlock_ += binomials().c[k_][j] * binomials().c[v_ - k_][m_ - j];
    makeRankTable();
}

void CoverState::makeRankTable() {
    const int chunks = (v_ + 7) / 8;
    rankTable_.assign(static_cast<size_t>(chunks * 256 * (m_ + 1)), 0);
    for (int chunk = 0; chunk < chunks; ++chunk)
        for (int below = 0; below <= m_; ++below)
            for (unsigned byte = 0; byte < 256; ++byte) {
                uint64_t r = 0;
                int index = below;
                for (unsigned b = byte; b && ++index <= m_; b &= b - 1)
                    r += binomials().c[8 * chunk + std::countr_zero(b)][index];
                rankTable_[static_cast<size_t>((chunk * (m_ + 1) + below) * 256) + byte] =
                    static_cast<uint32_t>(r);
            }
}

void CoverState::addBlock(Mask b) {
    blocks_.push_back(b);
    forEachCovered(b, [&](Mask s) { cover(rank(s)); });
}

void CoverState::setBlocks(const std::vector<Mask>& blocks) {
    for (Mask b : blocks_)
        forEachCovered(b, [&](Mask s) { uncover(rank(s)); });
    blocks_.clear();
    for (Mask b : blocks)
        addBlock(b);
}

void CoverState::removeCheapestBlock() {
    size_t cheapest = 0;
    uint64_t fewest = UINT64_MAX;
    for (size_t i = 0; i < blocks_.size(); ++i) {
        uint64_t alone = 0;
        forEachCovered(blocks_[i], [&](Mask s) { alone += count_[rank(s)] == 1 ? 1 : 0; });
        if (alone < fewest) {
            fewest = alone;
            cheapest = i;
        }
    }
    forEachCovered(blocks_[cheapest], [&](Mask s) { uncover(rank(s)); });
    blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(cheapest));
}

void CoverState::clear() {
    std::fill(count_.begin(), count_.end(), 0);
    uncovered_.resize(count_.size());
    std::iota(uncovered_.begin(), uncovered_.end(), 0u);
    std::iota(position_.begin(), position_.end(), 0u);
    blocks_.clear();
}

void CoverState::makeHolding() {
    words_ = (blocks_.size() + 63) / 64;
    holding_.assign(static_cast<size_t>(v_) * words_, 0);
    for (size_t i = 0; i < blocks_.size(); ++i)
        for (Mask r = blocks_[i]; r; r &= r - 1)
            holding_[static_cast<size_t>(std::countr_zero(r)) * words_ + i / 64] |= uint64_t{1}
                                                                                    << (i % 64);
}

// Every block's count is kept in bit planes, 64 blocks to a word, so a number adds to all of
// them in a few steps.
size_t CoverState::mostMeeting(Mask s) {
    const int levels = std::bit_width(static_cast<unsigned>(m_));
    planes_.assign(static_cast<size_t>(levels) * words_, 0);
    for (Mask r = s; r; r &= r - 1) {
        const uint64_t* holds = &holding_[static_cast<size_t>(std::countr_zero(r)) * words_];
        for (size_t w = 0; w < words_; ++w) {
            uint64_t carry = holds[w];
            for (int l = 0; l < levels && carry; ++l) {
                uint64_t& plane = planes_[static_cast<size_t>(l) * words_ + w];
                const uint64_t next = plane & carry;
                plane ^= carry;
                carry = next;
            }
        }
    }
    // From the highest plane down, keep the blocks with the bit set whenever any has it.
    top_.assign(words_, ~uint64_t{0});
    if (blocks_.size() % 64)
        top_.back() = (uint64_t{1} << (blocks_.size() % 64)) - 1;
    for (int l = levels - 1; l >= 0; --l) {
        const uint64_t* plane = &planes_[static_cast<size_t>(l) * words_];
        uint64_t any = 0;
        for (size_t w = 0; w < words_; ++w)
            any |= top_[w] & plane[w];
        if (any)
            for (size_t w = 0; w < words_; ++w)
                top_[w] &= plane[w];
    }
    uint64_t ties = 0;
    for (uint64_t w : top_)
        ties += static_cast<uint64_t>(bitCount(w));
    uint64_t pick = task_.random(ties);
    for (size_t w = 0;; ++w) {
        const auto here = static_cast<uint64_t>(bitCount(top_[w]));
        if (pick < here) {
            uint64_t bits = top_[w];
            for (; pick > 0; --pick)
                bits &= bits - 1;
            return w * 64 + static_cast<size_t>(std::countr_zero(bits));
        }
        pick -= here;
    }
}

} // namespace quorlin::wheels
