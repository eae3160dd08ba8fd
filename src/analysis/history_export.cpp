#include "history_export.h"

#include "draws/draw_grid.h"
#include "grid_export.h"

namespace quorlin {

namespace {

// Every column with "All" ticked, else only those after the draw numbers.
int exportStartColumn(const DrawTable& draws, bool all) {
    return all ? 0 : draws.width() + kFirstNumberColumn;
}

} // namespace

void exportHistory(const LoadedHistory& history, bool all,
                   const std::function<void(std::string_view)>& sink) {
    constexpr size_t kBlock = 1 << 16;
    const int start = exportStartColumn(history.draws(), all);
    const int last = kGridColumns - 1;
    // With no draws the grid still has its one empty data row.
    const int rows = std::max(history.rowCount(), 1);
    std::string out;
    out.reserve(kBlock + 4096);
    std::string cell;
    for (int r = 1; r <= rows; ++r) {
        for (int c = start; c <= last; ++c) {
            cell.clear();
            history.appendCellText(cell, c, r);
            appendExportField(out, cell, c == last);
        }
        out += "\r\n";
        if (out.size() >= kBlock) {
            sink(out);
            out.clear();
        }
    }
    if (!out.empty())
        sink(out);
}

} // namespace quorlin
