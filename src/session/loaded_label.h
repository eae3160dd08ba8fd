// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "history/loaded_history.h"

#include <cstddef>
#include <string>

namespace quorlin {

// What the window says under Open: the loaded file and its draws ("6x49.txt · 6,334 draws of
// 6 · 2 lines left out"), and on a second line the game the lists show when it is not the
// draws' own. `loadedFile` is the file's name as shown; empty before anything was loaded.
// `leftOut` counts the file's lines that were not draws. The parts are kept whole when the
// label wraps: the blanks inside them are no-break spaces.
std::string loadedLabelText(const std::string& loadedFile, const LoadedHistory& history,
                            size_t leftOut = 0);

} // namespace quorlin
