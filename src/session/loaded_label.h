// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "analysis/loaded_history.h"

#include <string>

namespace quorlin {

// What the window says under Open: the loaded file and its draws ("6x49.txt · 6,334 draws of
// 6"), and on a second line the game the lists show when it is not the draws' own.
// `loadedFile` is the file's name; empty before anything was loaded.
std::string loadedLabelText(const std::string& loadedFile, const LoadedHistory& history);

} // namespace quorlin
