// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Wheels that a rotation of the numbers leaves unchanged, which the moves of one ticket at a
// time do not reach where the smallest wheel is such a design. Such a wheel is a few base
// tickets and their images. Its counts are the same on every image of an M-set, so one count
// per orbit of M-sets does, and a move changes one number of a base ticket, in all its images
// at once, for the cost of a move of one ticket.
#include "wheels/complete_wheel.h"
#include "wheels/cover_state.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace quorlin::wheels {

// `cycles` cycles of `length` numbers each shift by one, the other numbers stay.
struct Rotation {
    int length, cycles;
};

// The rotations tried: one to four cycles with up to three numbers fixed.
std::vector<Rotation> rotations(int v);

// The counts per orbit of M-sets under a rotation for a wheel of base tickets and their images.
class OrbitCover {
public:
    // No base ticket. The cover gives the M-sets, the generator and the work.
    OrbitCover(CoverState& cover, const Rotation& rotation);

    const std::vector<Mask>& bases() const { return bases_; }
    // The M-sets of the unmet orbits.
    uint64_t unmetSets() const { return unmetSets_; }
    // The blocks of these base tickets' orbits, each once.
    std::vector<Mask> expand(const std::vector<Mask>& bases) const;
    // The blocks of the bases' orbits, when they meet every M-set.
    std::optional<CompleteWheel> complete() const;

    // From no base ticket to these.
    void setBases(std::vector<Mask> bases);
    // Orbits added greedily, each the best of a few that meet a random unmet orbit's set, until
    // every M-set is met (the wheel) or the work reaches `end` or the search stopped (none).
    std::optional<CompleteWheel> addGreedily(uint64_t end);
    // The base ticket whose orbit's loss leaves the fewest M-sets unmet goes.
    void dropCheapestBase();
    // Annealing over the base tickets until every M-set is met (the wheel), or an attempt's
    // work is spent or the search stopped (none).
    std::optional<CompleteWheel> anneal(uint64_t end);
    // The tickets the wheel would have: shown while the search goes.
    size_t shownTickets() const { return shown_; }

private:
    static Mask rotate(Mask s, const std::vector<Mask>& table);
    uint32_t orbitLength(Mask b) const;
    void touch(Mask set, long by);
    void beginMove();
    long moveDelta() const;
    void applyMove();
    void collectChange(Mask from, Mask to);

    CoverState& cover_;
    Task& task_;
    std::vector<Mask> bases_;
    std::vector<Mask> forward_;  // per byte of a mask, its image under the rotation
    std::vector<Mask> backward_; // and under the rotation back
    int rotationLength_ = 1;
    std::vector<uint32_t> orbitId_;     // per M-set, its orbit under the rotation
    std::vector<uint32_t> orbitSize_;   // per orbit, its M-sets
    std::vector<Mask> orbitSet_;        // per orbit, one of its M-sets
    std::vector<long> weight_;          // per orbit, its sets times the blocks meeting each
    std::vector<uint32_t> unmetOrbits_; // the orbits no block meets
    std::vector<uint32_t> orbitPosition_;
    uint64_t unmetSets_ = 0;     // the M-sets of the unmet orbits
    std::vector<long> net_;      // per orbit, the change a move makes to its weight
    std::vector<uint32_t> mark_; // per orbit, the move that last touched it
    uint32_t stamp_ = 0;
    std::vector<uint32_t> touched_; // the orbits the move touches
    size_t shown_ = 0;
};

// The rotation's wheels from a greedy start down, while the task's work lasts: `best` or a
// smaller complete wheel. A failed attempt at a number of base tickets starts again from the
// last complete one with another ticket dropped; when the work ends in an attempt, single
// tickets meet the sets its orbits leave unmet.
CompleteWheel rotatedSearch(CoverState& cover, const Rotation& rotation, CompleteWheel best);

} // namespace quorlin::wheels
