// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What every part of the wheel search counts with: sets of the request's numbers as bit masks,
// their subsets, and the binomials of the small sizes.
#include <cstdint>

namespace quorlin::wheels {

using Mask = uint64_t; // bit i: the request's i-th number, ascending

constexpr int kMaxV = 64;

struct BinomialTable {
    uint64_t c[kMaxV + 1][kMaxV + 1]{};
    BinomialTable() {
        for (int n = 0; n <= kMaxV; ++n) {
            c[n][0] = 1;
            for (int k = 1; k <= n; ++k)
                c[n][k] = c[n - 1][k - 1] + (k <= n - 1 ? c[n - 1][k] : 0);
        }
    }
};

inline const BinomialTable& binomials() {
    static const BinomialTable table;
    return table;
}

// The set bits of each byte, for a walk over a mask a byte at a time.
struct ByteBits {
    uint8_t n[256]{};
    constexpr ByteBits() {
        for (int i = 1; i < 256; ++i)
            n[i] = static_cast<uint8_t>(n[i / 2] + (i & 1));
    }
};
inline constexpr ByteBits kByteBits;

inline int bitCount(Mask x) {
    // The portable build has no population count instruction, and the library's fallback
    // call was most of the search's time: bits counted in parallel within the word instead.
    x -= (x >> 1) & 0x5555555555555555u;
    x = (x & 0x3333333333333333u) + ((x >> 2) & 0x3333333333333333u);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
    return static_cast<int>((x * 0x0101010101010101u) >> 56);
}

// Calls f with every subset of `from` of `size` bits, or'ed with `acc`.
template <class F> void forEachSubset(Mask from, int size, Mask acc, F& f) {
    if (size == 0) {
        f(acc);
        return;
    }
    if (bitCount(from) < size)
        return;
    const Mask low = from & (~from + 1);
    forEachSubset(from ^ low, size - 1, acc | low, f);
    forEachSubset(from ^ low, size, acc, f);
}

template <class F> void forEachSubset(Mask from, int size, F&& f) {
    forEachSubset(from, size, Mask{0}, f);
}

// The next mask of as many bits in ascending order (Gosper): ascending masks of M bits are the
// M-sets in colex order, so the i-th one has rank i.
inline Mask nextSubset(Mask x) {
    const Mask c = x & (~x + 1);
    const Mask r = x + c;
    return (((r ^ x) >> 2) / c) | r;
}

} // namespace quorlin::wheels
