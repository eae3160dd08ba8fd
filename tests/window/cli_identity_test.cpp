// SPDX-License-Identifier: GPL-3.0-or-later
// The batch command writes exactly what the window's Export writes for the same inputs.
#include "window_fixture.h"

#include <cstdlib>

using namespace quorlin;
using namespace quorlin::test;

TEST_F(WindowTest, BatchExportIsByteIdenticalToTheWindowsExport) {
    // Bad lines, repeats, a 0 and leading zeros; tickets with separators, 261 and a long line.
    writeFile("6x49.txt", "9 20 34 40 42 43\r\nbad line\r\n3 23 31 34 36 39\r\n"
                          "7 7 016 34 0 45\r\n\r\n1 2 3 4 5 6\r\n");
    const std::string tickets = "9, 20; 34\n261 5 6\n\n0 1 2 3 4 5 6 7 8 9 10 11 12\n43 42\n";
    writeFile("tickets.txt", tickets);
    writeFile("7x35.txt", kOneDraw);
    auto form = start();
    pickGame(*form, Game{6, 49});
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
