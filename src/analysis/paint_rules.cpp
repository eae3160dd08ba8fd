#include "paint_rules.h"

#include "draws/draw_grid.h"
#include "draws/number_line.h"

namespace quorlin {

std::string SelectedDrawText(const GridState& grid, int width) {
    std::string text;
    for (int c = 2; c <= width + 1; ++c) {
        if (c > 2)
            text += ' ';
        text += grid.cell(c, grid.Row());
    }
    return text;
}

PaintContext makePaintContext(const GridState& grid, const DrawTable& draws) {
    PaintContext ctx;
    ctx.selectedRow = grid.Row();
    ctx.draws = &draws;
    int taken = 0;
    forEachDigitRun(SelectedDrawText(grid, draws.width()), [&](std::string_view digits) {
        if (taken++ >= draws.width())
            return false;
        uint32_t value = 0;
        for (char c : digits) {
            value = value * 10 + static_cast<uint32_t>(c - '0');
            if (value > kMaxDrawNumber)
                return true;
        }
        ctx.selected.add(value);
        return true;
    });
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

CellLook cellLook(const PaintContext& ctx, int col, int row, std::string_view hitsText) {
    return cellLookForRow(ctx, col, row, row <= 0 ? std::nullopt : rowHitColour(hitsText));
}

CellLook cellLookForRow(const PaintContext& ctx, int col, int row,
                        std::optional<TColor> hitColour) {
    if (row <= 0)
        return {};
    if (row == ctx.selectedRow)
        return {kSelectedRowFill, hitColour.value_or(clBlue)};
    const DrawTable* draws = ctx.draws;
    const int draw = row - 1;
    if (draws && row > ctx.selectedRow && draw < draws->size() && col >= 2 &&
        col < 2 + draws->width() && ctx.selected.contains(draws->row(draw)[col - 2]))
        return {kSharedNumberFill, clBlue};
    return {std::nullopt, hitColour};
}

} // namespace quorlin
