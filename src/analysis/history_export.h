#pragma once

#include "draws/draw_table.h"
#include "loaded_history.h"

#include <functional>
#include <string>
#include <string_view>

namespace quorlin {

// Every column with "All" ticked, else only those after the draw numbers.
int exportStartColumn(const DrawTable& draws, bool all);

// The bytes Export writes for the history, one line per grid row ended by CR LF, handed to sink
// a block at a time so no copy of the whole table is made.
void exportHistory(const LoadedHistory& history, bool all,
                   const std::function<void(std::string_view)>& sink);
std::string exportHistory(const LoadedHistory& history, bool all);

} // namespace quorlin
