#include "paint_rules.h"

#include "draws/draw_grid.h"

namespace quorlin {

PaintContext makePaintContext(int selectedRow, const DrawTable& draws) {
    PaintContext ctx;
    ctx.selectedRow = selectedRow;
    ctx.draws = &draws;
    if (selectedRow >= 1 && selectedRow <= draws.size()) {
        const uint8_t* numbers = draws.row(selectedRow - 1);
        for (int k = 0; k < draws.width(); ++k)
            ctx.selected.add(numbers[k]);
    }
    return ctx;
}

std::optional<TColor> rowHitColour(std::string_view hitsText) {
    auto has = [&](std::string_view s) { return hitsText.find(s) != std::string_view::npos; };
    if (has("05") || has("06"))
        return clRed;
    if (has("04"))
        return clLime;
    if (has("03"))
        return clBlue;
    return std::nullopt;
}

CellLook cellLookForRow(const PaintContext& ctx, int col, int row,
                        std::optional<TColor> hitColour) {
    if (row <= 0)
        return {};
    if (row == ctx.selectedRow)
        return {kSelectedRowFill, hitColour.value_or(clBlue)};
    const DrawTable* draws = ctx.draws;
    const int draw = row - 1;
    if (draws && row > ctx.selectedRow && draw < draws->size() && col >= kFirstNumberColumn &&
        col < kFirstNumberColumn + draws->width() &&
        ctx.selected.contains(draws->row(draw)[col - kFirstNumberColumn]))
        return {kSharedNumberFill, clBlue};
    return {std::nullopt, hitColour};
}

} // namespace quorlin
