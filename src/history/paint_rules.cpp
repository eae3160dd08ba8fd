// SPDX-License-Identifier: GPL-3.0-or-later
#include "paint_rules.h"

namespace quorlin {

PaintContext makePaintContext(int selectedDraw, const DrawTable& draws) {
    PaintContext ctx;
    ctx.selectedDraw = selectedDraw;
    ctx.draws = &draws;
    if (selectedDraw >= 0 && selectedDraw < draws.size()) {
        const uint8_t* numbers = draws.row(selectedDraw);
        for (int k = 0; k < draws.width(); ++k)
            ctx.selected.add(numbers[k]);
    }
    return ctx;
}

std::optional<TColor> hitColour(const HitTable& hits, int draw) {
    if (draw < 0 || draw >= hits.draws())
        return std::nullopt;
    // One bit per count seen; no count exceeds the seven numbers of a draw.
    unsigned seen = 0;
    const uint8_t* counts = hits.rowCounts(draw);
    for (int t = 0; t < hits.tickets(); ++t)
        if (counts[t] < 8)
            seen |= 1u << counts[t];
    if (seen & (1u << 5 | 1u << 6))
        return clRed;
    if (seen & 1u << 4)
        return clLime;
    if (seen & 1u << 3)
        return clBlue;
    return std::nullopt;
}

CellLook drawCellLook(const PaintContext& ctx, int draw, int number,
                      std::optional<TColor> hitColour) {
    if (draw == ctx.selectedDraw)
        return {kSelectedRowFill, hitColour.value_or(clBlue)};
    const DrawTable* draws = ctx.draws;
    if (draws && draw > ctx.selectedDraw && draw < draws->size() && number >= 0 &&
        number < draws->width() && ctx.selected.contains(draws->row(draw)[number]))
        return {kSharedNumberFill, clBlue};
    return {std::nullopt, hitColour};
}

CellLook extraCellLook(const PaintContext& ctx, int draw, std::optional<TColor> hitColour) {
    if (draw == ctx.selectedDraw)
        return {kSelectedRowFill, hitColour.value_or(clBlue)};
    return {kExtraNumberFill, hitColour};
}

} // namespace quorlin
