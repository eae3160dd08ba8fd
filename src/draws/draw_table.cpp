// SPDX-License-Identifier: GPL-3.0-or-later
#include "draw_table.h"

namespace quorlin {

void DrawTable::append(const uint8_t* numbers) {
    numbers_.insert(numbers_.end(), numbers, numbers + width_);
}

void DrawTable::append(const uint8_t* numbers, const uint8_t* extras) {
    numbers_.insert(numbers_.end(), numbers, numbers + width_);
    extras_.insert(extras_.end(), extras, extras + extraWidth_);
}

} // namespace quorlin
