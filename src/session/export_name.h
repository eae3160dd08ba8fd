// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace quorlin {

// The name Export proposes for what it writes, from the loaded draw file's name: the whole
// table ("6x49.txt" gives "6x49.csv") or the hit counts alone ("6x49-hits.csv"). A loaded file
// that is itself such a .csv is not proposed over itself ("6x49-table.csv"); without a loaded
// file, "draws.csv" and "hits.csv".
std::string exportFileName(const std::string& loadedFile, bool all);

} // namespace quorlin
