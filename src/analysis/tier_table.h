// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "stats_table.h"
#include "tier_chance.h"

#include <string>
#include <vector>

namespace quorlin {

// How each ticket of a game with an extra part did, per tier: ticket; draws; then the draws
// with each tier "0+0", "0+1", ..., "B+E" (main hits, then extra hits); with the chance
// figures, then what chance expects of each, "e0+0" ... "eB+E", from the tiers' exact chances.
class TiersTable : public StatsTable {
public:
    TiersTable(std::vector<std::string> tickets, std::vector<TierTally> tallies, bool expected);
    int rowCount() const override { return static_cast<int>(tallies_.size()); }
    int columnCount() const override;
    std::string header(int column) const override;
    Cell cell(int row, int column) const override;

protected:
    std::string label(int row, int column) const override;

private:
    int tiers() const { return (balls_ + 1) * (extras_ + 1); }
    std::string tierName(int tier) const;

    std::vector<std::string> tickets_;
    std::vector<TierTally> tallies_;
    bool expected_;
    int balls_ = 0;
    int extras_ = 0;
};

} // namespace quorlin
