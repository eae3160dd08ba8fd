#pragma once

#include "platform/core/cell_table.h"

#include <cstdint>
#include <string>
#include <vector>

namespace quorlin {

// Hit counts of every ticket against every draw, stored as bytes and shown as the hits
// column's text: one blank and two digits per ticket (" 02 00 03") for grid row draw + 1.
class HitTable : public ColumnSource {
public:
    HitTable() = default;
    HitTable(int draws, int tickets);

    int draws() const { return draws_; }
    int tickets() const { return tickets_; }
    uint8_t count(int draw, int ticket) const { return counts_[index(draw, ticket)]; }
    uint8_t* rowCounts(int draw) { return counts_.data() + index(draw, 0); }
    const uint8_t* rowCounts(int draw) const { return counts_.data() + index(draw, 0); }

    bool covers(int row) const override { return row >= 1 && row <= draws_; }
    std::string text(int row) const override;

private:
    size_t index(int draw, int ticket) const {
        return static_cast<size_t>(draw) * static_cast<size_t>(tickets_) + ticket;
    }
    int draws_ = 0;
    int tickets_ = 0;
    std::vector<uint8_t> counts_;
};

} // namespace quorlin
