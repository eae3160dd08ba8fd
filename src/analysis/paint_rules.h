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

// The number cells of the current row joined by single blanks ("5 12 17 23 30 31 34").
std::string SelectedDrawText(const GridState& grid, int width);

// What every cell of one repaint needs, computed once for the repaint.
struct PaintContext {
    int selectedRow = 1;
    NumberSet selected; // only the numbers the selected row holds
    const DrawTable* draws = nullptr;
};
PaintContext makePaintContext(const GridState& grid, const DrawTable& draws);

// Text colour a row earns from its hit counts: 5 or 6 red, else 4 lime, else 3 blue.
std::optional<TColor> rowHitColour(std::string_view hitsText);

// A cell's look; an unset colour keeps the grid's default for that cell.
struct CellLook {
    std::optional<TColor> background;
    std::optional<TColor> text;
    bool operator==(const CellLook&) const = default;
};
CellLook cellLook(const PaintContext& ctx, int col, int row, std::string_view hitsText);
// The same, with the row's hit colour already taken from its hits text once for all its cells.
CellLook cellLookForRow(const PaintContext& ctx, int col, int row, std::optional<TColor> hitColour);

} // namespace quorlin
