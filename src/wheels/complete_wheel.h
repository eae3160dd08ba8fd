// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "wheels/subsets.h"

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace quorlin {
struct WheelRequest;
}

namespace quorlin::wheels {

class CompleteWheel;
class CoverState;
class OrbitCover;

// The checker's word on masks of the request's numbers; see check.h.
std::optional<CompleteWheel> checkedWheel(const WheelRequest& request, std::vector<Mask> blocks);

// Tickets that meet every M-set in T numbers. Only what has counted every M-set can make one:
// a cover state or an orbit cover with none left unmet, or the checker. So a phase that stops
// half way, with a wheel that still has holes, has nothing of this type to hand back.
class CompleteWheel {
public:
    const std::vector<Mask>& blocks() const { return blocks_; }
    size_t size() const { return blocks_.size(); }
    bool operator==(const CompleteWheel&) const = default;

private:
    explicit CompleteWheel(std::vector<Mask> blocks) : blocks_(std::move(blocks)) {}
    friend class CoverState;
    friend class OrbitCover;
    friend std::optional<CompleteWheel> checkedWheel(const WheelRequest&, std::vector<Mask>);

    std::vector<Mask> blocks_;
};

} // namespace quorlin::wheels
