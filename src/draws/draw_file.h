#pragma once

#include "draw_table.h"

#include <string>
#include <string_view>
#include <vector>

namespace quorlin {

struct DrawFileContents {
    DrawTable draws;                     // the valid lines in file order, each sorted
    std::vector<size_t> incorrectLines;  // file line numbers from 1, descending
};

// Applies the draw-line rules to a whole file's bytes, in one pass.
DrawFileContents parseDrawFile(std::string_view bytes, int balls);

// "Error - incorrect lines: 9 4 " for lines 9 and 4; empty when there is none.
std::string incorrectLinesMessage(const std::vector<size_t>& incorrectLines);

} // namespace quorlin
