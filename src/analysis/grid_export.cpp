#include "grid_export.h"

namespace quorlin {

void appendExportField(std::string& line, std::string_view cell, bool lastColumn) {
    if (!lastColumn) {
        if (!cell.empty()) {
            line += cell;
            line += ';';
        }
        return;
    }
    if (!cell.empty() && cell.front() == ' ')
        cell.remove_prefix(1);
    for (char c : cell)
        line += c == ' ' ? ';' : c;
    line += ';';
}

std::string exportGrid(const GridState& grid, int startCol) {
    std::string out;
    const int last = grid.ColCount() - 1;
    for (int r = 1; r < grid.RowCount(); ++r) {
        for (int c = startCol; c <= last; ++c)
            appendExportField(out, grid.cell(c, r), c == last);
        out += "\r\n";
    }
    return out;
}

} // namespace quorlin
