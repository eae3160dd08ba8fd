// SPDX-License-Identifier: GPL-3.0-or-later
// The batch command writes exactly what the window's Export writes for the same inputs.
#include "window_fixture.h"

#include "window/import_dialog.h"

#include <cstdlib>

using namespace quorlin;
using namespace quorlin::test;

namespace {

std::string cliPath() {
    return (std::filesystem::path(QUORLIN_EXE).parent_path() / "quorlin-cli").string();
}

} // namespace

TEST_F(WindowTest, BatchExportIsByteIdenticalToTheWindowsExport) {
    // Bad lines, repeats, a 0 and leading zeros; tickets with separators, 261 and a long line.
    writeFile("6x49.txt", "9 20 34 40 42 43\r\nbad line\r\n3 23 31 34 36 39\r\n"
                          "7 7 016 34 0 45\r\n\r\n1 2 3 4 5 6\r\n");
    const std::string tickets = "9, 20; 34\n261 5 6\n\n0 1 2 3 4 5 6 7 8 9 10 11 12\n43 42\n";
    writeFile("tickets.txt", tickets);
    writeFile("7x35.txt", "1 2 3 4 5 6 7\n");
    auto form = start();
    form->ComboBox_BALLS->setItemIndex(6 - 3);
    form->ComboBox_FROM->setItemIndex(49 - 10);
    Application().guard([&] { form->ComboBox_BALLSChange(); });
    ASSERT_EQ(form->Draws().size(), 4);
    form->Memo1->setPlainText(QString::fromStdString(tickets));
    Application().guard([&] { form->StringGrid1Click(); });

    for (bool all : {true, false}) {
        form->CheckBox_All->setChecked(all);
        const std::string windowFile = path(all ? "window-all.csv" : "window-hits.csv");
        host->saveAnswers.push_back(windowFile);
        Application().guard([&] { form->Button_exportClick(); });
        const std::string cliFile = path(all ? "cli-all.csv" : "cli-hits.csv");
        const std::string command = quoted(cliPath()) + " export -b 6 -p 49 " + (all ? "-a " : "") +
                                    "-o " + quoted(cliFile) + " " + quoted(path("6x49.txt")) + " " +
                                    quoted(path("tickets.txt")) + " 2>/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        EXPECT_EQ(readFile(cliFile), readFile(windowFile)) << (all ? "with All" : "hits only");
    }
}

// The import dialog left as it opens saves what the command writes with the game's options
// alone: one rule for the order and for the numbers dropped.
TEST_F(WindowTest, BatchImportWritesWhatTheImportDialogSaves) {
    const struct {
        const char* name;
        std::string bytes;
        std::string drawFile; // what both write
    } cases[] = {
        {"dated oldest first", "1. 27.01.1957 8,12,31,39,43,45\n2. 03.02.1957 5,10,11,22,25,27\n",
         "5 10 11 22 25 27\n8 12 31 39 43 45\n"},
        {"dated newest first", "2. 03.02.1957 5,10,11,22,25,27\n1. 27.01.1957 8,12,31,39,43,45\n",
         "5 10 11 22 25 27\n8 12 31 39 43 45\n"},
        {"undated", "8,12,31,39,43,45\n5,10,11,22,25,27\n", "8 12 31 39 43 45\n5 10 11 22 25 27\n"},
        {"a bonus number on every line",
         "1. 27.01.1957 8,12,31,39,43,45,7\n2. 03.02.1957 5,10,11,22,25,27,1\n",
         "5 10 11 22 25 27\n8 12 31 39 43 45\n"},
        {"a header, newest first",
         "DrawDate,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6,Bonus Ball\n"
         "03-Feb-1957,5,10,11,22,25,27,1\n27-Jan-1957,8,12,31,39,43,45,7\n",
         "5 10 11 22 25 27\n8 12 31 39 43 45\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile("raw.txt", c.bytes);
        ImportDialog dialog(c.bytes, "raw.txt", {6, 49}, path("6x49.txt"));
        EXPECT_EQ(drawFileText(dialog.reading(), dialog.oldestFirst()), c.drawFile);
        const std::string command = quoted(cliPath()) + " import -b 6 -p 49 -o " +
                                    quoted(path("cli.txt")) + " " + quoted(path("raw.txt")) +
                                    " 2>/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        EXPECT_EQ(readFile(path("cli.txt")), c.drawFile);
    }
}
