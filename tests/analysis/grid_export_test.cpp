#include "analysis/grid_export.h"
#include "analysis/hit_counter.h"
#include "analysis/ticket.h"
#include "draws/draw_file.h"
#include "draws/draw_grid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace quorlin;

TEST(AppendExportField, EmptyCellsAddNothingButTheLastColumnAlwaysEndsInASemicolon) {
    struct Case {
        std::string cell;
        bool last;
        std::string field;
    };
    const Case cases[] = {
        {"12", false, "12;"},       {"", false, ""},
        {" 03", false, " 03;"},     {" 02 00 03", true, "02;00;03;"},
        {" 03 00", true, "03;00;"}, {"", true, ";"},
        {" ", true, ";"},           {"  02", true, ";02;"},
        {"02 ", true, "02;;"},      {"A1", true, "A1;"},
    };
    for (const auto& c : cases) {
        std::string line = "x";
        appendExportField(line, c.cell, c.last);
        EXPECT_EQ(line, "x" + c.field) << "cell \"" << c.cell << "\", last " << c.last;
    }
}

TEST(ExportGrid, WritesDataRowsFromTheStartColumnEachEndedByCrLf) {
    auto gridWith = [](int cols, int rows, const std::vector<std::vector<std::string>>& data) {
        GridState g;
        g.setColCount(cols);
        g.setRowCount(rows);
        for (size_t r = 0; r < data.size(); ++r)
            for (size_t c = 0; c < data[r].size(); ++c)
                g.setCell(static_cast<int>(c), static_cast<int>(r) + 1, data[r][c]);
        g.setCell(0, 0, "header");
        return g;
    };
    const std::vector<std::string> row = {"12", "",   "1",  "5",  "9",
                                          "14", "20", "27", "33", " 03 00"};
    std::vector<std::string> noHits = row;
    noHits[9] = "";
    const std::vector<std::string> five = {"3", "", "1", "5", "9", "14", "20", "", "", " 02"};
    struct Case {
        const char* what;
        GridState grid;
        int startCol;
        std::string bytes;
    };
    const Case cases[] = {
        {"every column", gridWith(10, 2, {row}), 0, "12;1;5;9;14;20;27;33;03;00;\r\n"},
        {"hits only", gridWith(10, 2, {row}), 9, "03;00;\r\n"},
        {"no tickets counted", gridWith(10, 2, {noHits}), 0, "12;1;5;9;14;20;27;33;;\r\n"},
        {"no tickets, hits only", gridWith(10, 2, {noHits}), 9, ";\r\n"},
        {"five balls, hits only", gridWith(10, 2, {five}), 7, "02;\r\n"},
        {"two rows", gridWith(10, 3, {row, five}), 9, "03;00;\r\n02;\r\n"},
        {"rows past RowCount stay out", gridWith(10, 2, {row, five}), 9, "03;00;\r\n"},
        {"before any load", GridState(), 0, ";\r\n;\r\n;\r\n;\r\n"},
        {"before any load, hits only", GridState(), 9, "\r\n\r\n\r\n\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(exportGrid(c.grid, c.startCol), c.bytes);
    }
}
