#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quorlin {

// Supplies a column's text for the rows it covers, so a large computed column (the hit counts)
// needs no text of its own.
class ColumnSource {
public:
    virtual ~ColumnSource() = default;
    virtual bool covers(int row) const = 0;
    virtual std::string text(int row) const = 0;
};

// The text of a grid, kept for any address: grid sizes never erase it. Short texts (draw
// numbers, counts) are stored inline in 8 bytes; a million-row grid stays small.
class CellTable {
public:
    // Reads anywhere; a negative address reads as empty.
    std::string get(int col, int row) const;
    // col and row must not be negative.
    void set(int col, int row, std::string_view text);

    // Reads of the covered rows of col come from source until it is unbound (nullptr).
    // Writes to a covered cell are a programming fault (asserted).
    void bindColumn(int col, const ColumnSource* source);
    const ColumnSource* boundColumn(int col) const;

private:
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
