#pragma once

#include "draws/draw_table.h"
#include "hit_table.h"
#include "platform/core/grid_state.h"

#include <string>

namespace quorlin {

// The grid the window shows once `draws` are loaded and counted: the same layout and rows, the
// hits column read from `hits`, which must outlive the grid's use.
void buildDrawGrid(GridState& grid, const DrawTable& draws, const HitTable& hits);

// Every column with "All" ticked, else only those after the draw numbers.
int exportStartColumn(const DrawTable& draws, bool all);

// The bytes Export writes for these draws and hit counts.
std::string exportDraws(const DrawTable& draws, const HitTable& hits, bool all);

} // namespace quorlin
