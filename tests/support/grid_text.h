// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "history/grid_export.h"
#include "history/history_export.h"
#include "platform/core/grid_state.h"

#include <string>

namespace quorlin::test {

// What a grid shows, written out cell by cell with the export's field rule: data rows
// 1..RowCount-1, columns startCol..ColCount-1, each line ended by CR LF. The product streams its
// exports from the loaded history instead; this is the other road to the same bytes.
inline std::string gridAsExport(const GridState& grid, int startCol) {
    std::string out;
    const int last = grid.ColCount() - 1;
    for (int r = 1; r < grid.RowCount(); ++r) {
        for (int c = startCol; c <= last; ++c)
            appendExportField(out, grid.cell(c, r), c == last);
        out += "\r\n";
    }
    return out;
}

// The history's streamed export, all of it in one string.
inline std::string exportedBytes(const LoadedHistory& history, bool all) {
    std::string bytes;
    exportHistory(history, all, [&](std::string_view block) { bytes += block; });
    return bytes;
}

} // namespace quorlin::test
