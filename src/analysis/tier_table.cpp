// SPDX-License-Identifier: GPL-3.0-or-later
#include "tier_table.h"

namespace quorlin {

// With no tallies, balls_ and extras_ stay 0, so there is one tier, "0+0"; otherwise every tally
// is read with the first one's ball and extra counts.
TiersTable::TiersTable(std::vector<std::string> tickets, std::vector<TierTally> tallies,
                       bool expected)
    : tickets_(std::move(tickets)), tallies_(std::move(tallies)), expected_(expected) {
    if (!tallies_.empty()) {
        balls_ = tallies_.front().chances.balls();
        extras_ = tallies_.front().chances.extras();
    }
}

int TiersTable::columnCount() const {
    // For example, 5 balls and 1 extra give 6·2 = 12 tiers, so 14 columns, or 26 with the expected
    // ones.
    return 2 + tiers() * (expected_ ? 2 : 1);
}

std::string TiersTable::tierName(int tier) const {
    // A tier index is main hits·(extras+1) + extra hits: with 1 extra, tier 7 reads "3+1".
    return std::to_string(tier / (extras_ + 1)) + "+" + std::to_string(tier % (extras_ + 1));
}

std::string TiersTable::header(int column) const {
    if (column == 0)
        return "ticket";
    if (column == 1)
        return "draws";
    const int tier = column - 2;
    // Columns past the counted tiers repeat the same names, prefixed "e".
    return tier < tiers() ? tierName(tier) : "e" + tierName(tier - tiers());
}

Cell TiersTable::cell(int row, int column) const {
    const TierTally& t = tallies_[static_cast<size_t>(row)];
    if (column == 0)
        return {CellFormat::Label, static_cast<double>(row)};
    if (column == 1)
        return {CellFormat::Count, static_cast<double>(t.drawsCounted)};
    const int tier = column - 2;
    if (tier < tiers())
        return {CellFormat::Count, static_cast<double>(t.draws[static_cast<size_t>(tier)])};
    const int e = tier - tiers();
    // Decoded as in tierName.
    return {CellFormat::Expected, t.expected(e / (extras_ + 1), e % (extras_ + 1))};
}

std::string TiersTable::label(int row, int) const {
    return tickets_[static_cast<size_t>(row)];
}

} // namespace quorlin
