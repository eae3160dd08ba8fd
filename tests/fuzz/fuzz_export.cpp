// SPDX-License-Identifier: GPL-3.0-or-later
// Export: the field rule over a grid of arbitrary cell texts, and the history's streamed export
// against the loaded grid written cell by cell. Byte 0 picks the mode: even, arbitrary cells
// (byte 1 the columns, byte 2 the rows, byte 3 the start column, the rest the cells split at LF);
// odd, a grid filled by the loader and the hit counter (byte 1 the balls, byte 2 the tickets, the
// rest a draw file).
#include "fuzz_check.h"

#include "draws/draws.h"
#include "history/history_export.h"
#include "history/loaded_history.h"
#include "session/history_grid.h"
#include "support/grid_text.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using namespace quorlin;
using quorlin::test::exportedBytes;
using quorlin::test::gridAsExport;

namespace {

// The exported lines, each without its CR LF; every line must end with CR LF.
std::vector<std::string_view> exportLines(std::string_view out) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start < out.size()) {
        const size_t end = out.find("\r\n", start);
        FUZZ_CHECK(end != std::string_view::npos);
        lines.push_back(out.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

void checkArbitraryGrid(const uint8_t* data, size_t size) {
    if (size < 3)
        return;
    GridState grid;
    grid.setColCount(1 + data[0] % 12);
    grid.setRowCount(2 + data[1] % 8);
    const int startCol = data[2] % (grid.ColCount() + 2);
    std::string_view rest(reinterpret_cast<const char*>(data + 3), size - 3);
    // CR stays out of the cells so that line ends in the output are unambiguous.
    std::string cells(rest);
    std::replace(cells.begin(), cells.end(), '\r', 'r');
    size_t pos = 0;
    for (int r = 1; r < grid.RowCount() && pos < cells.size(); ++r)
        for (int c = 0; c < grid.ColCount() && pos < cells.size(); ++c) {
            size_t end = std::min(cells.find('\n', pos), cells.size());
            grid.setCell(c, r, std::string_view(cells).substr(pos, end - pos));
            pos = end + 1;
        }
    // Text outside the layout is kept by the grid but never exported.
    grid.setCell(grid.ColCount(), 1, "outside;");
    grid.setCell(0, grid.RowCount(), "outside;");

    const std::string out = gridAsExport(grid, startCol);
    FUZZ_CHECK(gridAsExport(grid, startCol) == out);
    const auto lines = exportLines(out);
    FUZZ_CHECK(static_cast<int>(lines.size()) == grid.RowCount() - 1);
    const int last = grid.ColCount() - 1;
    for (int r = 1; r < grid.RowCount(); ++r) {
        // A field per non-empty cell, and one for the last column always; its blanks but a
        // leading one become separators.
        size_t semicolons = 0;
        std::string kept;
        for (int c = startCol; c <= last; ++c) {
            std::string cell = grid.cell(c, r);
            if (c < last) {
                if (cell.empty())
                    continue;
                semicolons += 1 + std::count(cell.begin(), cell.end(), ';');
            } else {
                if (!cell.empty() && cell.front() == ' ')
                    cell.erase(0, 1);
                semicolons += 1 + std::count(cell.begin(), cell.end(), ';') +
                              std::count(cell.begin(), cell.end(), ' ');
                cell.erase(std::remove(cell.begin(), cell.end(), ' '), cell.end());
            }
            cell.erase(std::remove(cell.begin(), cell.end(), ';'), cell.end());
            kept += cell;
        }
        std::string line(lines[static_cast<size_t>(r - 1)]);
        FUZZ_CHECK(line.find('\n') == std::string::npos && line.find('\r') == std::string::npos);
        FUZZ_CHECK(static_cast<size_t>(std::count(line.begin(), line.end(), ';')) == semicolons);
        line.erase(std::remove(line.begin(), line.end(), ';'), line.end());
        FUZZ_CHECK(line == kept);
    }
}

void checkLoadedGrid(const uint8_t* data, size_t size) {
    if (size < 2)
        return;
    const int balls = 3 + data[0] % 5;
    static const std::vector<std::string> kTickets = {"1 2 3", "4 5 6 7 8", "0", "255 254 9",
                                                      "10 20 30 40 50 60 70"};
    const std::vector<std::string> tickets(kTickets.begin(),
                                           kTickets.begin() + data[1] % (kTickets.size() + 1));
    const std::string_view file(reinterpret_cast<const char*>(data + 2), size - 2);

    LoadedHistory history;
    history.load(parseDrawFile(file, balls).draws);
    history.count(tickets, 35);
    const DrawTable& draws = history.draws();
    GridState grid;
    HistoryGrid view(history);
    view.show(grid);

    const std::string all = exportedBytes(history, true);
    const std::string hits = exportedBytes(history, false);
    FUZZ_CHECK(exportedBytes(history, true) == all && exportedBytes(history, false) == hits);
    // The grid shows what the export writes: the same formatter behind both.
    FUZZ_CHECK(gridAsExport(grid, 0) == all &&
               gridAsExport(grid, kFirstNumberColumn + balls) == hits);
    const auto allLines = exportLines(all);
    const auto hitLines = exportLines(hits);
    const size_t rows = static_cast<size_t>(std::max(draws.size(), 1));
    FUZZ_CHECK(allLines.size() == rows && hitLines.size() == rows);
    for (int i = 0; i < draws.size(); ++i) {
        // With no tickets the hits column is empty and still gives its lone field.
        std::string hitFields(tickets.empty() ? ";" : "");
        for (size_t t = 0; t < tickets.size(); ++t) {
            const int count = history.hits().count(i, static_cast<int>(t));
            hitFields += static_cast<char>('0' + count / 10);
            hitFields += static_cast<char>('0' + count % 10);
            hitFields += ';';
        }
        std::string expected = std::to_string(draws.size() - i);
        expected += ';';
        for (int k = 0; k < balls; ++k) {
            expected += std::to_string(draws.row(i)[k]);
            expected += ';';
        }
        FUZZ_CHECK(allLines[static_cast<size_t>(i)] == expected + hitFields);
        FUZZ_CHECK(hitLines[static_cast<size_t>(i)] == hitFields);
    }
    if (draws.empty())
        FUZZ_CHECK(all == ";\r\n" && hits == ";\r\n");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    if (data[0] % 2 == 0)
        checkArbitraryGrid(data + 1, size - 1);
    else
        checkLoadedGrid(data + 1, size - 1);
    return 0;
}
