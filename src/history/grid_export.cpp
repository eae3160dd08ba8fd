// SPDX-License-Identifier: GPL-3.0-or-later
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

} // namespace quorlin
