// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "draws/draw_file.h"

#include <optional>
#include <string>
#include <string_view>

namespace quorlin {

// The box's text after a load: the incorrect lines' numbers as the command line writes them,
// "Error - incorrect lines: 9 4 ", for up to kListedIncorrectLines lines; beyond that the first
// ones and how many more, which Show Details lists. Empty when every line was read.
std::string loadReportText(const std::vector<size_t>& incorrectLines);

// The box's details: why each explained line is incorrect, then the number of every other
// incorrect line, so that none is left out.
std::string loadReportDetails(const DrawFileContents& contents);

// For a file no line of which is a draw of `balls` numbers: the other count of balls (3..7)
// of which every line is a draw, so that the lists can be switched to it; else nothing.
std::optional<int> ballsOfEveryLine(std::string_view bytes, int balls);

} // namespace quorlin
