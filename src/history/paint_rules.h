// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "draws/draw_table.h"
#include "platform/core/colour.h"
#include "platform/core/grid_state.h"
#include "tickets/hit_table.h"
#include "tickets/number_set.h"

#include <optional>

namespace quorlin {

constexpr TColor kSelectedRowFill = 0xF8DEB0;
constexpr TColor kSharedNumberFill = 0xF8DE6D;
// Pale gold: the extra numbers' cells, set apart from the main ones.
constexpr TColor kExtraNumberFill = 0xB4F0FF;

// What every cell of one repaint needs, computed once for the repaint.
struct PaintContext {
    int selectedDraw = 0;
    NumberSet selected; // only the numbers the selected draw holds
    const DrawTable* draws = nullptr;
};
// The selected draw's numbers come from the draws themselves; a draw beyond them selects none.
PaintContext makePaintContext(int selectedDraw, const DrawTable& draws);

// Text colour a draw earns from its hit counts: a 5 or 6 red, else a 4 lime, else a 3 blue.
// A draw without counts (or -1) earns none.
std::optional<TColor> hitColour(const HitTable& hits, int draw);

// The look of a cell of `draw`, given the draw's hit colour (taken once for all its cells) and
// which of its numbers the cell shows (-1 for none): the selected draw is filled and takes the
// colour; below it, the numbers the selected draw shares are filled.
CellLook drawCellLook(const PaintContext& ctx, int draw, int number,
                      std::optional<TColor> hitColour);

// The look of a cell showing one of a draw's extra numbers: filled apart from the main ones in
// the rows other than the selected one, which is filled as the rest of its row.
CellLook extraCellLook(const PaintContext& ctx, int draw, std::optional<TColor> hitColour);

} // namespace quorlin
