// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <bit>
#include <cstdint>

namespace quorlin {

// Membership of the numbers 0..255, one bit each.
struct NumberSet {
    uint64_t words[4] = {0, 0, 0, 0};

    void add(unsigned n) {
        if (n < 256)
            words[n >> 6] |= uint64_t{1} << (n & 63);
    }
    bool contains(unsigned n) const { return n < 256 && ((words[n >> 6] >> (n & 63)) & 1) != 0; }
    bool empty() const { return (words[0] | words[1] | words[2] | words[3]) == 0; }
    int size() const {
        return std::popcount(words[0]) + std::popcount(words[1]) + std::popcount(words[2]) +
               std::popcount(words[3]);
    }
    bool operator==(const NumberSet&) const = default;
};

} // namespace quorlin
