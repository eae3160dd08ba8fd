// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_fixture.h"

#include "platform/widgets/qt_host.h"

#include <QKeyEvent>

using namespace quorlin;
using namespace quorlin::test;

namespace {

const std::string kSixLines = "1 2 3 4 5 6 7\n"
                              "bad\n"
                              "34 5 17 23 30 31 12\n"
                              "07 007 7 1 2 3 4\n"
                              "1 2 3\n"
                              "8 9 10 11 12 13 14\n";

} // namespace

TEST_F(WindowTest, StartsOnTheDefaultFileNextToTheProgram) {
    writeFile("7x35.txt", "5 12 17 23 30 31 34\n1 2 3 4 5 6 7\n");
    auto f = start();
    EXPECT_TRUE(host->shown.empty());
    EXPECT_EQ(f->Caption().rfind("Quorlin 7x35  ", 0), 0u) << f->Caption();
    EXPECT_GT(f->Caption().size(), std::string("Quorlin 7x35  ").size());
    EXPECT_EQ(f->ComboBox_BALLS->ItemCount(), 5);
    EXPECT_EQ(f->ComboBox_BALLS->Item(f->ComboBox_BALLS->ItemIndex()), "7");
    EXPECT_EQ(f->ComboBox_FROM->ItemCount(), 71);
    EXPECT_EQ(f->ComboBox_FROM->Item(0), "10");
    EXPECT_EQ(f->ComboBox_FROM->Item(f->ComboBox_FROM->ItemIndex()), "35");
    // A 1024 x 768 screen: top 0, left 125, 774 x 748.
    EXPECT_EQ(f->Top(), 0);
    EXPECT_EQ(f->Left(), 125);
    EXPECT_EQ(f->Width(), 774);
    EXPECT_EQ(f->Height(), 748);
    EXPECT_EQ(row(*f, 0), (std::vector<std::string>{"\xE2\x84\x96", "", "A1", "A2", "A3", "A4",
                                                    "A5", "A6", "A7", ""}));
    EXPECT_EQ(row(*f, 1),
              (std::vector<std::string>{"2", "", "5", "12", "17", "23", "30", "31", "34", ""}));
    EXPECT_EQ(f->StringGrid1->RowCount(), 3);
    EXPECT_EQ(f->StringGrid1->Row(), 1);
    EXPECT_EQ(f->StringGrid1->model().ColWidth(0), 30);
    EXPECT_EQ(f->StringGrid1->model().ColWidth(9), 5250);
    EXPECT_EQ(f->StringGrid1->model().FixedColor(), clSilver);
}

TEST_F(WindowTest, MissingDefaultFileIsReportedAndTheOpenDialogOffered) {
    host->openAnswers.push_back(std::nullopt);
    auto f = start();
    ASSERT_EQ(host->shown.size(), 2u);
    EXPECT_EQ(host->shown[0].kind, Shown::Message);
    EXPECT_EQ(host->shown[0].text, "Error - file 7x35.txt not found!");
    EXPECT_EQ(host->shown[0].caption, "quorlin");
    EXPECT_EQ(host->shown[1].kind, Shown::Open);
    EXPECT_EQ(host->shown[1].request.fileName, "7x35.txt");
    EXPECT_EQ(host->shown[1].request.filter, "*.txt|*.txt|*.*|*.*");
    EXPECT_EQ(f->StringGrid1->RowCount(), 5);
    EXPECT_EQ(f->StringGrid1->ColCount(), 5);
    EXPECT_TRUE(f->Draws().empty());
}

// The grid nothing was loaded into is exported as it stands, four empty rows of five cells;
// after an empty file the one data row of the loaded layout.
TEST_F(WindowTest, ExportBeforeAnyLoadWritesTheGridAtItsDesignSize) {
    host->openAnswers.push_back(std::nullopt);
    auto f = start();
    struct Case {
        bool all;
        const char* bytes;
    };
    for (const Case& c : {Case{true, ";\r\n;\r\n;\r\n;\r\n"}, Case{false, "\r\n\r\n\r\n\r\n"}}) {
        f->CheckBox_All->setChecked(c.all);
        host->saveAnswers.push_back(path("before.csv"));
        Application().guard([&] { f->Button_exportClick(); });
        EXPECT_EQ(readFile(path("before.csv")), c.bytes) << c.all;
    }
    writeFile("empty.txt", "");
    Application().guard([&] { f->LoadDraws(path("empty.txt")); });
    for (bool all : {true, false}) {
        f->CheckBox_All->setChecked(all);
        host->saveAnswers.push_back(path("empty.csv"));
        Application().guard([&] { f->Button_exportClick(); });
        EXPECT_EQ(readFile(path("empty.csv")), ";\r\n") << all;
    }
}

TEST_F(WindowTest, FileChosenAfterTheMissingDefaultIsLoaded) {
    writeFile("mine.txt", kSixLines);
    host->openAnswers.push_back(path("mine.txt"));
    auto f = start();
    ASSERT_EQ(host->messages(Shown::Message).size(), 2u);
    EXPECT_EQ(host->messages(Shown::Message)[1], "Error - incorrect lines: 5 2 ");
    EXPECT_EQ(f->Draws().size(), 4);
}

TEST_F(WindowTest, ArgumentNamesTheDrawFile) {
    writeFile("7x35.txt", "1 2 3 4 5 6 7\n");
    writeFile("five.txt", "1 2 3 4 5\n6 7 8 9 10\n");
    {
        auto f = start({path("missing.txt")});
        EXPECT_TRUE(host->shown.empty()) << "a missing argument file is silent";
        EXPECT_EQ(f->StringGrid1->RowCount(), 5);
        EXPECT_TRUE(f->Draws().empty());
    }
    // The file is loaded and reported as Open does, then offered as the game it is.
    host->confirmAnswers.push_back(false);
    auto f = start({path("five.txt")});
    EXPECT_EQ(host->messages(Shown::Message),
              std::vector<std::string>{"Error - incorrect lines: 2 1 "});
    EXPECT_EQ(host->messages(Shown::Question),
              std::vector<std::string>{"Every line of five.txt holds 5 numbers up to 10, but the "
                                       "lists say 7 of 35. Switch to 5 of 35 and load it?"});
    EXPECT_TRUE(f->Draws().empty());
    EXPECT_EQ(f->StringGrid1->RowCount(), 2);
}

// A game's history named at start-up (a file manager's "Open with") is offered as its game,
// pool and all: never read as 6 of 35.
TEST_F(WindowTest, AGamesFileNamedAtStartUpIsOfferedAsItsWholeGame) {
    writeFile("7x35.txt", "1 2 3 4 5 6 7\n");
    std::filesystem::create_directories(path("elsewhere"));
    writeFile("elsewhere/6x49.txt", "1 2 3 4 5 49\n7 8 9 10 11 12\n");
    const std::string other = path("elsewhere/6x49.txt");
    host->confirmAnswers.push_back(true);
    auto f = start({other});
    EXPECT_EQ(host->messages(Shown::Question),
              std::vector<std::string>{"6x49.txt is the draw file of 6 of 49, but the lists say 7 "
                                       "of 35. Switch to 6 of 49 and load it?"});
    EXPECT_EQ(f->history().game(), (Game{6, 49}));
    EXPECT_EQ(f->ComboBox_FROM->currentText(), "49");
    EXPECT_EQ(f->Draws().size(), 2);
}

TEST_F(WindowTest, LoadShowsDrawsNumberedSortedAndReportsBadLinesDescending) {
    writeFile("7x35.txt", kSixLines);
    auto f = start();
    EXPECT_EQ(host->messages(Shown::Message),
              std::vector<std::string>{"Error - incorrect lines: 5 2 "});
    ASSERT_EQ(f->StringGrid1->RowCount(), 5);
    EXPECT_EQ(row(*f, 1)[0], "4");
    EXPECT_EQ(row(*f, 4)[0], "1");
    EXPECT_EQ(row(*f, 2),
              (std::vector<std::string>{"3", "", "5", "12", "17", "23", "30", "31", "34", ""}));
    EXPECT_EQ(row(*f, 3),
              (std::vector<std::string>{"2", "", "1", "2", "3", "4", "7", "7", "7", ""}));
    ASSERT_EQ(f->Draws().size(), 4);
    EXPECT_EQ(f->Draws().row(1)[0], 5);
}

TEST_F(WindowTest, UnreadableFileLeavesGridAndDrawsAsTheyWere) {
    writeFile("7x35.txt", "1 2 3 4 5 6 7\n8 9 10 11 12 13 14\n");
    auto f = start();
    std::filesystem::create_directory(dir / "folder.txt");
    host->openAnswers.push_back(path("folder.txt"));
    QTest::mouseClick(f->Button_Open, Qt::LeftButton);
    ASSERT_EQ(host->messages(Shown::Error).size(), 1u);
    EXPECT_EQ(host->messages(Shown::Error)[0],
              "Cannot open file \"" + path("folder.txt") + "\": it is a directory.");
    EXPECT_EQ(f->Draws().size(), 2);
    EXPECT_EQ(f->StringGrid1->RowCount(), 3);
    EXPECT_EQ(row(*f, 2)[2], "8");
}

TEST_F(WindowTest, EmptyLoadBlanksTheSingleDataRow) {
    writeFile("7x35.txt", "1 2 3 4 5 6 7\n");
    writeFile("empty.txt", "");
    auto f = start();
    host->openAnswers.push_back(path("empty.txt"));
    Application().guard([&] { f->Button_OpenClick(); });
    EXPECT_TRUE(host->messages(Shown::Message).empty());
    EXPECT_EQ(f->StringGrid1->RowCount(), 2);
    EXPECT_EQ(row(*f, 1), std::vector<std::string>(10, ""));
    EXPECT_TRUE(f->Draws().empty());
}

TEST_F(WindowTest, OpenCancelledOrMissingLoadsNothing) {
    writeFile("7x35.txt", "1 2 3 4 5 6 7\n");
    auto f = start();
    host->openAnswers.push_back(std::nullopt);
    host->openAnswers.push_back(path("nowhere.txt"));
    Application().guard([&] { f->Button_OpenClick(); });
    Application().guard([&] { f->Button_OpenClick(); });
    EXPECT_EQ(host->messages(Shown::Message).size(), 0u);
    EXPECT_EQ(host->messages(Shown::Error).size(), 0u);
    EXPECT_EQ(f->Draws().size(), 1);
    // The dialog keeps the name it was last given.
    EXPECT_EQ(f->OpenDialog1.FileName, path("nowhere.txt"));
}

TEST_F(WindowTest, GameChangeReloadsTheGamesOwnFile) {
    writeFile("7x35.txt", "1 2 3 4 5 6 7\n8 9 10 11 12 13 14\n");
    writeFile("5x35.txt", "5 4 3 2 1\n");
    auto f = start();
    f->ComboBox_BALLS->setItemIndex(2);
    Application().guard([&] { f->ComboBox_BALLSChange(); });
    EXPECT_EQ(f->history().game().balls, 5);
    EXPECT_EQ(f->DataFileName(), "5x35.txt");
    EXPECT_EQ(row(*f, 0), (std::vector<std::string>{"\xE2\x84\x96", "", "A1", "A2", "A3", "A4",
                                                    "A5", "", "", ""}));
    EXPECT_EQ(row(*f, 1), (std::vector<std::string>{"1", "", "1", "2", "3", "4", "5", "", "", ""}));
    EXPECT_EQ(f->Draws().width(), 5);
    // The caption keeps naming the game set at start-up.
    EXPECT_EQ(f->Caption().rfind("Quorlin 7x35", 0), 0u);
}

TEST_F(WindowTest, GameChangeWithoutAFileKeepsTheDrawsAtTheirWidth) {
    writeFile("7x35.txt", "1 2 3 4 5 6 7\n");
    auto f = start();
    f->ComboBox_FROM->setItemIndex(45 - 10);
    Application().guard([&] { f->ComboBox_BALLSChange(); });
    f->ComboBox_BALLS->setItemIndex(6 - 3);
    Application().guard([&] { f->ComboBox_BALLSChange(); });
    EXPECT_EQ(f->history().game().pool, 45);
    EXPECT_EQ(f->history().game().balls, 6);
    EXPECT_EQ(f->DataFileName(), "6x45.txt");
    EXPECT_EQ(f->Draws().width(), 7);
    EXPECT_EQ(row(*f, 1)[8], "7");
    EXPECT_TRUE(host->shown.empty());
}

TEST_F(WindowTest, GameChangeReportsAnUnreadableFile) {
    writeFile("7x35.txt", "1 2 3 4 5 6 7\n");
    std::filesystem::create_directory(dir / "6x35.txt");
    auto f = start();
    f->ComboBox_BALLS->setItemIndex(3);
    Application().guard([&] { f->ComboBox_BALLSChange(); });
    ASSERT_EQ(host->messages(Shown::Error).size(), 1u);
    EXPECT_NE(host->messages(Shown::Error)[0].find("6x35.txt"), std::string::npos);
    EXPECT_EQ(f->Draws().size(), 1);
    EXPECT_EQ(f->Draws().width(), 7);
}

TEST_F(WindowTest, UserPickInTheListRunsTheGameChange) {
    writeFile("7x35.txt", "1 2 3 4 5 6 7\n");
    writeFile("6x35.txt", "1 2 3 4 5 6\n1 2 3 4 5 6\n");
    auto f = start();
    f->ComboBox_BALLS->setFocus();
    QTest::keyClick(f->ComboBox_BALLS, Qt::Key_Up);
    QApplication::processEvents();
    EXPECT_EQ(f->history().game().balls, 6);
    EXPECT_EQ(f->Draws().size(), 2);
}

TEST_F(WindowTest, ResizeLaysTheControlsOut) {
    writeFile("7x35.txt", "1 2 3 4 5 6 7\n");
    auto f = start();
    // The form's Width and Height are its outer frame; the controls fill its client area.
    f->setWidth(774);
    f->setHeight(619);
    QApplication::processEvents();
    EXPECT_EQ(f->Width(), 774);
    EXPECT_EQ(f->StringGrid1->Width(), 287);
    EXPECT_EQ(f->StringGrid1->Left() + f->StringGrid1->Width(), f->width());
    EXPECT_EQ(f->StringGrid1->Height(), f->height());
    EXPECT_EQ(f->Memo1->Width(), 337);
    EXPECT_EQ(f->Memo1->Left(), 0);
    for (QWidget* w :
         std::initializer_list<QWidget*>{f->Button_Activate, f->ComboBox_BALLS, f->ComboBox_FROM,
                                         f->Button_export, f->CheckBox_All, f->Button_Open})
        EXPECT_EQ(w->x(), 347) << w->objectName().toStdString();
    EXPECT_EQ(f->Label1->Left(), 362);
    // Very narrow windows are applied without negative sizes.
    f->setWidth(150);
    f->setHeight(400);
    QApplication::processEvents();
    EXPECT_EQ(f->StringGrid1->Width(), 0);
    EXPECT_EQ(f->Memo1->Width(), 25);
}

TEST_F(WindowTest, EscTogglesMaximisedOnlyWithoutModifiers) {
    writeFile("7x35.txt", "1 2 3 4 5 6 7\n");
    auto f = start();
    f->Memo1->setFocus();
    QApplication::processEvents();
    struct Case {
        Qt::KeyboardModifiers modifiers;
        TWindowState expected;
    } cases[] = {
        {Qt::NoModifier, TWindowState::wsMaximized},
        {Qt::ShiftModifier, TWindowState::wsMaximized},
        {Qt::ControlModifier, TWindowState::wsMaximized},
        {Qt::NoModifier, TWindowState::wsNormal},
    };
    for (const auto& c : cases) {
        QTest::keyClick(f->Memo1, Qt::Key_Escape, c.modifiers);
        QApplication::processEvents();
        EXPECT_EQ(f->WindowState(), c.expected) << int(c.modifiers);
    }
}

TEST_F(WindowTest, FailureEscapingAHandlerGetsTheStopBoxWithAFullStop) {
    Application().guard(
        [] { throw std::runtime_error("'2147483648' is not a valid integer value"); });
    Application().guard([] { throw std::runtime_error("ends in a stop."); });
    EXPECT_EQ(host->messages(Shown::Error),
              (std::vector<std::string>{"'2147483648' is not a valid integer value.",
                                        "ends in a stop."}));
}

TEST_F(WindowTest, LongReportListsTheFirstThousandLinesAndItsDetailsEveryOne) {
    std::string lines;
    for (int i = 0; i < 5000; ++i)
        lines += "x\n";
    writeFile("7x35.txt", lines);
    auto f = start();
    ASSERT_EQ(host->messages(Shown::Message).size(), 1u);
    const std::string report = host->messages(Shown::Message)[0];
    EXPECT_EQ(report.rfind("Error - incorrect lines: 5000 4999 ", 0), 0u);
    const std::string end = " 4002 4001 and 4,000 more (Show Details lists them)";
    EXPECT_EQ(report.substr(report.size() - end.size()), end);
    const std::string& details = host->shown[0].details;
    EXPECT_EQ(details.rfind("line 1: ", 0), 0u) << details.substr(0, 40);
    EXPECT_NE(details.find("\nline 1000: "), std::string::npos);
    EXPECT_NE(details.find("\n1001 1002 "), std::string::npos);
    EXPECT_EQ(details.substr(details.size() - 11), " 4999 5000\n");
}

TEST(ReportBox, TallReportsScrollAndShortOnesDoNot) {
    QString tall = "Error - incorrect lines: ";
    for (int i = 20000; i > 0; --i)
        tall += QString::number(i) + ' ';
    EXPECT_TRUE(needsScrollingBox(tall));
    EXPECT_FALSE(needsScrollingBox("Error - incorrect lines: 9 4 "));
    EXPECT_EQ(toQtNameFilters("*.csv|*.csv|*.*|*.*"), (QStringList{"*.csv (*.csv)", "*.* (*)"}));
}

TEST_F(WindowTest, ShippedHistoriesLoadThroughTheGameLists) {
    for (const char* name : {"7x35.txt", "6x49.txt"})
        std::filesystem::copy_file(std::filesystem::path(QUORLIN_SAMPLE_DIR) / name, dir / name);
    auto f = start();
    EXPECT_EQ(f->Draws().size(), 2000);
    f->ComboBox_BALLS->setItemIndex(6 - 3);
    Application().guard([&] { f->ComboBox_BALLSChange(); }); // no 6x35.txt: nothing loads
    EXPECT_EQ(f->Draws().size(), 2000);
    f->ComboBox_FROM->setItemIndex(49 - 10);
    Application().guard([&] { f->ComboBox_BALLSChange(); });
    EXPECT_TRUE(host->shown.empty());
    EXPECT_EQ(f->Draws().size(), 6334);
    EXPECT_EQ(f->StringGrid1->Cells(0, 1), "6334");
    EXPECT_EQ(f->StringGrid1->Cells(7, 1), "43");
}

TEST_F(WindowTest, AnArgumentThatIsNotValidTextIsOpenedByItsOwnBytes) {
    writeFile("draws-\xff.txt", "1 2 3 4 5 6 7\n8 9 10 11 12 13 14\n");
    // The command line as the program keeps it, naming the file by its bytes.
    std::vector<std::string> words{"quorlin", path("draws-\xff.txt")};
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    keepCommandLine(static_cast<int>(argv.size()), argv.data());
    const std::string given = QtEnvironment().params().back();
    keepCommandLine(0, nullptr);
    EXPECT_EQ(given, path("draws-\xff.txt"));
    auto f = start({given});
    EXPECT_EQ(f->Draws().size(), 2);
    EXPECT_TRUE(host->shown.empty());
}
