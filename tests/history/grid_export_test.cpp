// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/grid_export.h"

#include <gtest/gtest.h>

#include <string>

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
