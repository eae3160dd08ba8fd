// SPDX-License-Identifier: GPL-3.0-or-later
#include "draw_table.h"

namespace quorlin {

void DrawTable::append(const uint8_t* numbers) {
    numbers_.insert(numbers_.end(), numbers, numbers + width_);
}

DrawTable DrawTable::extraPart() const {
    DrawTable part(extraWidth_);
    part.numbers_ = extras_;
    // Sized by the main numbers: the extra store is empty for a game without extras.
    part.numbers_.resize(static_cast<size_t>(size()) * static_cast<size_t>(extraWidth_));
    return part;
}

void DrawTable::append(const uint8_t* numbers, const uint8_t* extras) {
    numbers_.insert(numbers_.end(), numbers, numbers + width_);
    extras_.insert(extras_.end(), extras, extras + extraWidth_);
}

} // namespace quorlin
