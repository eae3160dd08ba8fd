// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "loaded_history.h"

#include <functional>
#include <string_view>

namespace quorlin {

// The bytes Export writes for the history, one line per draw ended by CR LF, handed to sink
// a block at a time so no copy of the whole table is made.
void exportHistory(const LoadedHistory& history, bool all,
                   const std::function<void(std::string_view)>& sink);

} // namespace quorlin
