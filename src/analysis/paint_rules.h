#pragma once

#include "draws/draw_table.h"
#include "number_set.h"
#include "platform/core/colour.h"
#include "platform/core/grid_state.h"

#include <optional>
#include <string>
#include <string_view>

namespace quorlin {

constexpr TColor kSelectedRowFill = 0xF8DEB0;
constexpr TColor kSharedNumberFill = 0xF8DE6D;

// What every cell of one repaint needs, computed once for the repaint.
struct PaintContext {
    int selectedRow = 1;
    NumberSet selected; // only the numbers the selected row holds
    const DrawTable* draws = nullptr;
};
// The selected row's numbers come from the draws themselves; a row beyond them selects nothing.
PaintContext makePaintContext(int selectedRow, const DrawTable& draws);

// Text colour a row earns from its hit counts: 5 or 6 red, else 4 lime, else 3 blue.
std::optional<TColor> rowHitColour(std::string_view hitsText);

// A cell's look; an unset colour keeps the grid's default for that cell.
struct CellLook {
    std::optional<TColor> background;
    std::optional<TColor> text;
    bool operator==(const CellLook&) const = default;
};
// A cell's look, given the row's hit colour (rowHitColour of its hits text, taken once for all the
// row's cells): header rows keep the default, the selected row is filled and takes the colour.
CellLook cellLookForRow(const PaintContext& ctx, int col, int row, std::optional<TColor> hitColour);

} // namespace quorlin
