#pragma once

#include "draw_table.h"

#include <string>
#include <string_view>
#include <vector>

namespace quorlin {

struct LineFault {
    size_t line; // from 1
    std::string reason;
};

struct DrawFileContents {
    DrawTable draws;                    // the valid lines in file order, each sorted
    std::vector<size_t> incorrectLines; // file line numbers from 1, descending
    std::vector<LineFault> faults;      // why, for the first kExplainedFaults lines, ascending
};

constexpr size_t kExplainedFaults = 1000;

// Applies the draw-line rules to a whole file's bytes, in one pass.
DrawFileContents parseDrawFile(std::string_view bytes, int balls);

// "Error - incorrect lines: 9 4 " for lines 9 and 4; empty when there is none.
std::string incorrectLinesMessage(const std::vector<size_t>& incorrectLines);

// One line per explained fault ("line 12: 6 numbers, 7 needed"), then how many more there are.
std::string incorrectLinesDetails(const DrawFileContents& contents);

// A leading UTF-8 byte-order mark, as some editors write, is no part of the first line.
std::string_view withoutByteOrderMark(std::string_view bytes);

} // namespace quorlin
