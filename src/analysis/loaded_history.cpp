#include "loaded_history.h"

#include "draws/draw_grid.h"
#include "hit_counter.h"
#include "ticket.h"

#include <cassert>
#include <charconv>

namespace quorlin {

static_assert(kGridColumns == 10, "one column source per grid column");

void LoadedHistory::changed() {
    ++revision_;
    changed_.notify();
}

void LoadedHistory::setGame(Game game) {
    if (game == game_)
        return;
    game_ = game;
    changed();
}

void LoadedHistory::load(DrawTable draws, Game game) {
    game_ = game;
    load(std::move(draws));
}

void LoadedHistory::load(DrawTable draws) {
    // A draw's numbers fill the columns between the draw number and the hits.
    assert(draws.width() <= kHitsColumn - kFirstNumberColumn && "more numbers than the grid shows");
    draws_ = std::move(draws);
    hits_ = HitTable(draws_.size(), 0);
    tickets_.clear();
    ticketSets_.clear();
    counted_ = false;
    loadedGame_ = {draws_.width(), game_.pool};
    changed();
}

bool LoadedHistory::count(const std::vector<std::string>& cleanedTickets, int poolSize) {
    if (counted_ && poolSize_ == poolSize && tickets_ == cleanedTickets)
        return false;
    std::vector<NumberSet> sets = quorlin::ticketSets(cleanedTickets, poolSize);
    hits_ = countHits(draws_, sets);
    tickets_ = cleanedTickets;
    ticketSets_ = std::move(sets);
    poolSize_ = poolSize;
    counted_ = true;
    changed();
    return true;
}

void LoadedHistory::appendCellText(std::string& out, int col, int row) const {
    if (row < 1 || row > draws_.size())
        return;
    const int draw = row - 1;
    char digits[16];
    auto appendNumber = [&](unsigned value) {
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        out.append(digits, end);
    };
    if (col == 0) {
        appendNumber(static_cast<unsigned>(draws_.size() - draw));
    } else if (col == kHitsColumn) {
        if (!hits_.covers(row))
            return;
        const uint8_t* counts = hits_.rowCounts(draw);
        for (int t = 0; t < hits_.tickets(); ++t) {
            // Counts never exceed the seven numbers of a draw, so two digits always suffice.
            out += ' ';
            out += static_cast<char>('0' + counts[t] / 10);
            out += static_cast<char>('0' + counts[t] % 10);
        }
    } else if (col >= kFirstNumberColumn && col < kFirstNumberColumn + draws_.width()) {
        appendNumber(draws_.row(draw)[col - kFirstNumberColumn]);
    }
}

std::string LoadedHistory::cellText(int col, int row) const {
    std::string out;
    appendCellText(out, col, row);
    return out;
}

void showInGrid(GridState& grid, const LoadedHistory& history) {
    resetGridLayout(grid, history.draws().width());
    for (int c = 0; c < kGridColumns; ++c)
        grid.bindColumn(c, history.column(c));
    const int m = history.rowCount();
    if (m == 0) {
        // Nothing is bound to row 1 then: it must show nothing of an earlier grid.
        for (int c = 0; c < kGridColumns; ++c)
            grid.setCell(c, 1, "");
        return;
    }
    grid.setRowCount(m + 1);
}

} // namespace quorlin
