// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace quorlin {

// One exported cell: text and ";" (nothing for an empty cell); the last column drops one
// leading blank, turns the other blanks into ";" and always ends with ";".
void appendExportField(std::string& line, std::string_view cell, bool lastColumn);

} // namespace quorlin
