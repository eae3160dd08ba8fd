// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace quorlin {

// What pure chance predicts for a fair game: every draw takes `balls` distinct numbers out of
// 1..poolSize, each set of them equally likely. The distributions come from Boost.Math.

// P(k hits) for k = 0..balls, for a ticket holding `ticketNumbers` distinct numbers of the
// pool (hypergeometric): C(t, k) · C(P − t, B − k) / C(P, B).
std::vector<double> hitChances(int ticketNumbers, int balls, int poolSize);

// Pearson's chi-square test of observed counts against expected ones (same length, same
// total). Neighbouring classes are pooled from both ends until every expected count is at
// least 5, then X² = Σ (O − E)² / E is compared with chi-square on (classes − 1) degrees of
// freedom. No p-value when fewer than two classes are left.
std::optional<double> goodnessOfFitP(std::span<const uint32_t> observed,
                                     std::span<const double> expected);
// The classes left once the small ones are pooled as goodnessOfFitP pools them.
int pooledClasses(std::span<const double> expected);

// Whether every number came about equally often. counts[i] is how often number i + 1 came in
// `draws` draws; each comes with probability B/P, so E = n·B/P and X² = Σ (O − E)² / E.
struct Uniformity {
    double statistic = 0; // X², scaled when the test is
    int degreesOfFreedom = 0;
    std::optional<double> p; // none without draws, or with too few
    // The lower tail, P(X² ≤ x): counts this even or more so. Far below what a fair draw gives,
    // the counts are too even for chance, as a draw that rotates through the numbers makes them.
    std::optional<double> evenP;
    // With draws but fewer than n·B/P ≥ 5 asks, the draws the test needs; 0 otherwise. With
    // fewer, X² can take only a few values and its p says nothing.
    int drawsNeeded = 0;
};

// The numbers of one draw are taken without replacement, so the counts are negatively
// correlated: E[X²] = P − B, not P − 1. Scaled by (P − 1)/(P − B), X² follows chi-square on
// P − 1 degrees of freedom. `scaled` false gives the plain statistic against the same
// distribution, which calls fair draws unfair far too rarely; it exists to show that.
Uniformity uniformityTest(std::span<const uint32_t> counts, int draws, int balls, int poolSize,
                          bool scaled = true);

// How far out `count` lies in Binomial(trials, p), both ways: twice the smaller tail from it,
// P(X ≤ count) or P(X ≥ count), at most 1.
double binomialTwoSidedP(int trials, double p, uint32_t count);

// Holm's step-down correction for testing several hypotheses at once: the i-th smallest of the
// m p-values becomes max over j ≤ i of min(1, (m − j + 1)·p(j)). Rejecting what stays below α
// keeps the chance of any false rejection at most α, however the tests depend on each other.
// Entries without a p stay without one and do not count in m.
std::vector<std::optional<double>> holmAdjusted(std::span<const std::optional<double>> p);

// The narrowest interval [low, high] of Binomial(trials, p) leaving at most (1 − level)/2 of
// its probability out on either side: P(X < low) ≤ (1 − level)/2 and P(X > high) ≤ (1 − level)/2.
struct CountBand {
    int low = 0;
    int high = 0;
    bool contains(uint32_t count) const {
        return count >= static_cast<uint32_t>(low) && count <= static_cast<uint32_t>(high);
    }
};
CountBand binomialBand(int trials, double p, double level);

// The chance that Binomial(trials, p) falls outside the band: P(X < low) + P(X > high). The
// counts are whole, so this is below the band's nominal (1 − level); 0 without trials.
double outsideChance(int trials, double p, CountBand band);

} // namespace quorlin
