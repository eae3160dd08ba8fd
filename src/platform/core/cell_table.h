// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quorlin {

class CellTable;

// Supplies a column's text for the rows it covers, so a large computed column (the hit counts)
// needs no text of its own. A table reads it in place; whichever of the two goes first, the
// binding goes with it, as a view forgets a model that is destroyed.
class ColumnSource {
public:
    ColumnSource() = default;
    // A copy is a new source: no table reads it yet.
    ColumnSource(const ColumnSource&) {}
    ColumnSource& operator=(const ColumnSource&) { return *this; }
    virtual ~ColumnSource();
    virtual bool covers(int row) const = 0;
    virtual std::string text(int row) const = 0;

private:
    friend class CellTable;
    // One entry per column of a table bound to this source.
    mutable std::vector<CellTable*> readers_;
};

// The text of a grid, kept for any address: grid sizes never erase it. Short texts (draw
// numbers, counts) are stored inline in 8 bytes; a million-row grid stays small.
class CellTable {
public:
    CellTable() = default;
    // A copy reads the same sources, and is forgotten by them like the original.
    CellTable(const CellTable& other);
    CellTable& operator=(const CellTable& other);
    ~CellTable();

    // Reads anywhere; a negative address reads as empty.
    std::string get(int col, int row) const;
    // col and row must not be negative.
    void set(int col, int row, std::string_view text);

    // Reads of the covered rows of col come from source until it is unbound (nullptr).
    // Writes to a covered cell are a programming fault (asserted).
    void bindColumn(int col, const ColumnSource* source);

private:
    friend class ColumnSource;
    void unbindAll();
    void forget(const ColumnSource* source);

    struct Compact {
        // length 0..7 inline; kOverflow means the text lives in overflow_.
        uint8_t length = 0;
        char bytes[7] = {};
    };
    static constexpr uint8_t kOverflow = 0xFF;
    static uint64_t key(int col, int row) {
        return (static_cast<uint64_t>(static_cast<uint32_t>(col)) << 32) |
               static_cast<uint32_t>(row);
    }

    std::vector<std::vector<Compact>> columns_;
    std::unordered_map<uint64_t, std::string> overflow_;
    std::unordered_map<int, const ColumnSource*> sources_;
};

} // namespace quorlin
