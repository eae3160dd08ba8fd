#pragma once

#include "platform/core/grid_state.h"

#include <string>
#include <string_view>

namespace quorlin {

// One exported cell: text and ";" (nothing for an empty cell); the last column drops one
// leading blank, turns the other blanks into ";" and always ends with ";".
void appendExportField(std::string& line, std::string_view cell, bool lastColumn);

// Data rows 1..RowCount-1, columns startCol..ColCount-1, each line ended by CR LF.
std::string exportGrid(const GridState& grid, int startCol);

} // namespace quorlin
