// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace quorlin {

// The loaded draws, each `width` bytes sorted ascending. The width is the game's ball count at
// the time of the load, and stays with the draws when the game changes without a reload. A game
// with an extra part keeps each draw's extra numbers, `extraWidth` bytes sorted ascending, in a
// store of their own beside the main ones, so the main numbers read the same for every game.
class DrawTable {
public:
    DrawTable() = default;
    explicit DrawTable(int width) : width_(width) {}
    DrawTable(int width, int extraWidth) : width_(width), extraWidth_(extraWidth) {}

    int width() const { return width_; }
    // 0 for a game without an extra part.
    int extraWidth() const { return extraWidth_; }
    int size() const { return static_cast<int>(numbers_.size() / (width_ > 0 ? width_ : 1)); }
    bool empty() const { return numbers_.empty(); }

    const uint8_t* row(int index) const {
        assert(index >= 0 && index < size() && "draw index out of range");
        return numbers_.data() + static_cast<size_t>(index) * width_;
    }
    const uint8_t* extraRow(int index) const {
        assert(index >= 0 && index < size() && extraWidth_ > 0 && "no extra numbers there");
        return extras_.data() + static_cast<size_t>(index) * extraWidth_;
    }
    // The extra numbers as draws of their own, `extraWidth` wide, in the same order: what the
    // statistics of a drum test against its own pool.
    DrawTable extraPart() const;
    void append(const uint8_t* numbers);
    // A draw of a game with an extra part: its main and its extra numbers.
    void append(const uint8_t* numbers, const uint8_t* extras);
    void reserve(int rows) {
        numbers_.reserve(static_cast<size_t>(rows) * static_cast<size_t>(width_));
        extras_.reserve(static_cast<size_t>(rows) * static_cast<size_t>(extraWidth_));
    }

private:
    int width_ = 0;
    int extraWidth_ = 0;
    std::vector<uint8_t> numbers_;
    std::vector<uint8_t> extras_;
};

} // namespace quorlin
