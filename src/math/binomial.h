// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cstdint>

namespace quorlin {

// Exact C(n, k); 0 outside 0 ≤ k ≤ n. Exact wherever the result fits 64 bits and
// k · C(n, k) does (every draw and wheel size: C(80, 7) is 3,176,716,400).
constexpr uint64_t binomial(int n, int k) {
    if (k < 0 || n < 0 || k > n)
        return 0;
    k = std::min(k, n - k);
    uint64_t r = 1;
    // Each step's product is a binomial times (n − i), so the division is exact.
    for (int i = 0; i < k; ++i)
        r = r * static_cast<uint64_t>(n - i) / static_cast<uint64_t>(i + 1);
    return r;
}

} // namespace quorlin
