#include "batch.h"

#include "draws/draw_grid.h"
#include "grid_export.h"

namespace quorlin {

void buildDrawGrid(GridState& grid, const DrawTable& draws, const HitTable& hits) {
    resetGridLayout(grid, draws.width());
    grid.Cells.bindColumn(kHitsColumn, &hits);
    fillGridRows(grid, draws);
}

int exportStartColumn(const DrawTable& draws, bool all) {
    return all ? 0 : draws.width() + 2;
}

std::string exportDraws(const DrawTable& draws, const HitTable& hits, bool all) {
    GridState grid;
    buildDrawGrid(grid, draws, hits);
    return exportGrid(grid, exportStartColumn(draws, all));
}

} // namespace quorlin
