// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace quorlin {

// The loaded draws, each `width` bytes sorted ascending. The width is the game's ball count at
// the time of the load, and stays with the draws when the game changes without a reload.
class DrawTable {
public:
    DrawTable() = default;
    explicit DrawTable(int width) : width_(width) {}

    int width() const { return width_; }
    int size() const { return static_cast<int>(numbers_.size() / (width_ > 0 ? width_ : 1)); }
    bool empty() const { return numbers_.empty(); }

    const uint8_t* row(int index) const {
        assert(index >= 0 && index < size() && "draw index out of range");
        return numbers_.data() + static_cast<size_t>(index) * width_;
    }
    void append(const uint8_t* numbers);
    void reserve(int rows) {
        numbers_.reserve(static_cast<size_t>(rows) * static_cast<size_t>(width_));
    }

private:
    int width_ = 0;
    std::vector<uint8_t> numbers_;
};

} // namespace quorlin
