// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <Qt>

namespace quorlin {

// Modifier keys held with a key.
struct TShiftState {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool empty() const { return !shift && !ctrl && !alt; }
    // Ctrl and nothing else.
    bool ctrlOnly() const { return ctrl && !shift && !alt; }
};

TShiftState shiftStateOf(Qt::KeyboardModifiers modifiers);

constexpr int VK_RETURN = 13;
constexpr int VK_ESCAPE = 27;

// Virtual key code of a Qt key for the keys the handlers look at: ASCII for letters and
// digits, Esc and Return; 0 for any other.
int virtualKeyOf(int qtKey);

} // namespace quorlin
