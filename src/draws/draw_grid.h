#pragma once

#include "draw_table.h"
#include "platform/core/grid_state.h"

namespace quorlin {

constexpr int kFirstNumberColumn = 2;
constexpr int kHitsColumn = 9;
// The draw-number column is widened past this when the draw numbers need it.
constexpr int kDrawNumberColumnWidth = 30;
constexpr int kGridColumns = 10;
// "№", the numero sign, as UTF-8.
inline constexpr const char* kNumeroSign = "\xE2\x84\x96";

// The header and column layout of a grid about to show draws of `balls` numbers.
void resetGridLayout(GridState& grid, int balls);

} // namespace quorlin
