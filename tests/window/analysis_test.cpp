// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_fixture.h"

#include "platform/widgets/qt_convert.h"

#include <QWheelEvent>

using namespace quorlin;
using namespace quorlin::test;

namespace {

QColor rgb(TColor c) {
    return toQColor(c);
}

} // namespace

class AnalysisWindowTest : public WindowTest {
protected:
    std::unique_ptr<TForm1> form;
    void SetUp() override {
        WindowTest::SetUp();
        writeFile("7x35.txt", kFiveDraws);
        form = start();
    }
    void TearDown() override {
        form.reset();
        WindowTest::TearDown();
    }
    void typeTickets(const std::string& text) {
        form->Memo1->setPlainText(QString::fromUtf8(text.c_str()));
    }
    std::string hits(int row) const { return form->StringGrid1->Cells(9, row); }
    // Handlers run inside the event guard, as the controls run them.
    static void run(const std::function<void()>& handler) { Application().guard(handler); }
};

TEST_F(AnalysisWindowTest, ClickCountsCleansAndExportsEndToEnd) {
    typeTickets("1 2 3 4 5, 6\n\n--\n5;12;x34\n99 100 40 41 42 43 44\n");
    clickCell(*form, 3, 2);
    EXPECT_EQ(form->StringGrid1->Row(), 2);
    EXPECT_EQ(form->Memo1->toPlainText().toStdString(),
              "1 2 3 4 5 6\n5 12 34\n99 100 40 41 42 43 44");
    const char* expected[] = {"", " 01 03 00", " 02 03 00", " 05 00 00", " 03 00 00", " 00 00 00"};
    for (int r = 1; r <= 5; ++r)
        EXPECT_EQ(hits(r), expected[r]) << "row " << r;

    form->CheckBox_All->setChecked(false);
    host->saveAnswers.push_back(path("hits.csv"));
    QTest::mouseClick(form->Button_export, Qt::LeftButton);
    ASSERT_EQ(host->shown.back().kind, Shown::Save);
    EXPECT_EQ(host->shown.back().request.defaultExt, "csv");
    EXPECT_EQ(host->shown.back().request.filter, "*.csv|*.csv|*.txt|*.txt|*.*|*.*");
    EXPECT_TRUE(host->shown.back().request.overwritePrompt);
    // The user's documents, not the program's folder, and a name after the loaded file.
    EXPECT_EQ(host->shown.back().request.initialDir, env->documents);
    EXPECT_EQ(host->shown.back().request.fileName, "7x35-hits.csv");
    EXPECT_EQ(readFile(path("hits.csv")),
              "01;03;00;\r\n02;03;00;\r\n05;00;00;\r\n03;00;00;\r\n00;00;00;\r\n");

    form->CheckBox_All->setChecked(true);
    host->saveAnswers.push_back(path("all.csv"));
    run([&] { form->Button_exportClick(); });
    EXPECT_EQ(readFile(path("all.csv")).substr(0, 33), "5;5;12;17;23;30;31;34;01;03;00;\r\n");
}

TEST_F(AnalysisWindowTest, KeysWheelAndActivateRecountLikeAClick) {
    typeTickets("1 2 3");
    form->StringGrid1->setFocus();
    QTest::keyClick(form->StringGrid1, Qt::Key_Down);
    EXPECT_EQ(form->StringGrid1->Row(), 2);
    EXPECT_EQ(hits(3), " 03");

    typeTickets("34");
    QWheelEvent wheel(QPointF(10, 30), QPointF(10, 30), QPoint(), QPoint(0, -240), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(form->StringGrid1->viewport(), &wheel);
    EXPECT_EQ(form->StringGrid1->Row(), 4) << "two notches move two rows";
    EXPECT_EQ(hits(1), " 01");

    typeTickets("8");
    QTest::mouseClick(form->Button_Activate, Qt::LeftButton);
    EXPECT_EQ(hits(3), " 01");
    EXPECT_EQ(hits(1), " 00");
}

TEST_F(AnalysisWindowTest, HeaderClicksAndTheRightButtonRaiseNoClick) {
    typeTickets("1 2 3");
    const TRect header = form->StringGrid1->CellRect(3, 0);
    QTest::mouseClick(form->StringGrid1->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(header.Left + 5, header.Top + 5));
    const TRect cell = form->StringGrid1->CellRect(3, 3);
    QTest::mouseClick(form->StringGrid1->viewport(), Qt::RightButton, Qt::NoModifier,
                      QPoint(cell.Left + 5, cell.Top + 5));
    EXPECT_EQ(hits(3), "");
    EXPECT_EQ(form->Memo1->toPlainText().toStdString(), "1 2 3");
}

TEST_F(AnalysisWindowTest, CountingUsesTheLoadedWidthAfterAGameChange) {
    form->ComboBox_BALLS->setItemIndex(6 - 3);
    run([&] { form->ComboBox_BALLSChange(); }); // no 6x35.txt: the 7-number draws stay
    typeTickets("34");
    run([&] { form->StringGrid1Click(); });
    EXPECT_EQ(hits(1), " 01") << "the seventh number still counts";
    form->CheckBox_All->setChecked(false);
    host->saveAnswers.push_back(path("h.csv"));
    run([&] { form->Button_exportClick(); });
    EXPECT_EQ(readFile(path("h.csv")).substr(0, 5), "01;\r\n");
}

TEST_F(AnalysisWindowTest, ExportFailureKeepsTheOldFileAndNamesIt) {
    writeFile("old.csv", "precious");
    host->saveAnswers.push_back(path("nodir/x.csv"));
    run([&] { form->Button_exportClick(); });
    ASSERT_EQ(host->messages(Shown::Error).size(), 1u);
    EXPECT_NE(host->messages(Shown::Error)[0].find(path("nodir/x.csv")), std::string::npos);
    std::filesystem::create_directory(dir / "taken.csv");
    host->saveAnswers.push_back(path("taken.csv"));
    run([&] { form->Button_exportClick(); });
    EXPECT_EQ(host->messages(Shown::Error).size(), 2u);
    host->saveAnswers.push_back(std::nullopt);
    run([&] { form->Button_exportClick(); });
    EXPECT_EQ(readFile(path("old.csv")), "precious");
}

TEST_F(AnalysisWindowTest, PaintingShowsSelectionRowColoursAndSharedNumbers) {
    typeTickets("1 5 9 12 20 40"); // row 2 gets 05 (red)
    clickCell(*form, 0, 1);
    QImage img = grabGrid(*form);
    // Selected row 1: light blue fill; its text blue (no count of 3+ there: 02).
    EXPECT_EQ(pixel(*form, img, 4, 1), rgb(0xF8DEB0));
    EXPECT_TRUE(near(textColour(*form, img, 4, 1), rgb(clBlue)));
    // Row 2 shares 5, 12, 34 with row 1: those cells light cyan with blue numbers.
    EXPECT_EQ(pixel(*form, img, 3, 2), rgb(0xF8DE6D)); // 5
    EXPECT_TRUE(near(textColour(*form, img, 3, 2), rgb(clBlue)));
    EXPECT_EQ(pixel(*form, img, 5, 2), rgb(0xF8DE6D)); // 12
    EXPECT_EQ(pixel(*form, img, 8, 2), rgb(0xF8DE6D)); // 34
    // The rest of row 2 is white with red text: it holds a count of 5.
    EXPECT_EQ(pixel(*form, img, 2, 2), QColor(Qt::white));
    EXPECT_TRUE(near(textColour(*form, img, 2, 2), rgb(clRed)));
    // Row 5 shares nothing and has no colour.
    EXPECT_EQ(pixel(*form, img, 2, 5), QColor(Qt::white));
    EXPECT_TRUE(near(textColour(*form, img, 2, 5), QColor(Qt::black)));
    // Header keeps the fixed colour.
    EXPECT_EQ(pixel(*form, img, 3, 0, 5, 10), rgb(clSilver));
}

TEST_F(AnalysisWindowTest, NoHighlightsAboveTheSelectionOrBelowTheLastRow) {
    clickCell(*form, 2, 3);
    QImage img = grabGrid(*form);
    // Row 2 would share 1 with row 3, but it lies above the selection.
    EXPECT_EQ(pixel(*form, img, 2, 2), QColor(Qt::white));
    // Row 4 shares 2, 4, 6, 8 with row 3.
    EXPECT_EQ(pixel(*form, img, 2, 4), rgb(0xF8DE6D));
    clickCell(*form, 2, 5);
    img = grabGrid(*form);
    for (int r = 1; r <= 4; ++r)
        for (int c = 2; c <= 8; ++c)
            EXPECT_EQ(pixel(*form, img, c, r), QColor(Qt::white)) << c << "," << r;
    EXPECT_EQ(pixel(*form, img, 2, 5), rgb(0xF8DEB0));
}

TEST_F(AnalysisWindowTest, HighlightInTheLeftmostVisibleColumnShowsItsNumber) {
    form->StringGrid1->setLeftCol(3);
    clickCell(*form, 5, 1);
    QImage img = grabGrid(*form);
    const TRect r = form->StringGrid1->CellRect(3, 2);
    ASSERT_EQ(r.Left, 0);
    EXPECT_EQ(pixel(*form, img, 3, 2), rgb(0xF8DE6D));
    EXPECT_TRUE(near(textColour(*form, img, 3, 2), rgb(clBlue)))
        << "the 5 is drawn, not just the fill";
}

TEST_F(AnalysisWindowTest, ExportOfCountsTheBoxNoLongerShowsAsksFirst) {
    form->CheckBox_All->setChecked(false);
    // Not counted yet: "as shown" writes what it always wrote, a ";" line per draw.
    typeTickets("5 12 34");
    host->chooseAnswers.push_back(1);
    host->saveAnswers.push_back(path("shown.csv"));
    run([&] { form->Button_exportClick(); });
    EXPECT_EQ(readFile(path("shown.csv")), ";\r\n;\r\n;\r\n;\r\n;\r\n");
    ASSERT_EQ(host->messages(Shown::Choice).size(), 1u);
    EXPECT_EQ(host->messages(Shown::Choice)[0],
              "The tickets in the box are not counted yet.\nCount them and export, export the "
              "table as it is shown, or cancel?");
    // Counted, then the box changed: "count and export" counts what the box holds.
    run([&] { form->StringGrid1Click(); });
    typeTickets("1 2 3");
    host->chooseAnswers.push_back(0);
    host->saveAnswers.push_back(path("counted.csv"));
    run([&] { form->Button_exportClick(); });
    EXPECT_EQ(readFile(path("counted.csv")), "00;\r\n01;\r\n03;\r\n01;\r\n00;\r\n");
    EXPECT_EQ(form->history().tickets(), std::vector<std::string>{"1 2 3"});
    // Cancel writes nothing; counts that agree ask nothing.
    typeTickets("34");
    host->chooseAnswers.push_back(2);
    run([&] { form->Button_exportClick(); });
    EXPECT_EQ(host->messages(Shown::Choice).size(), 3u);
    EXPECT_NE(host->messages(Shown::Choice)[2].find("those of other tickets"), std::string::npos);
    typeTickets("1 2 3");
    host->saveAnswers.push_back(path("agrees.csv"));
    run([&] { form->Button_exportClick(); });
    EXPECT_EQ(readFile(path("agrees.csv")), readFile(path("counted.csv")));
    EXPECT_EQ(host->messages(Shown::Choice).size(), 3u);
    EXPECT_EQ(host->messages(Shown::Save).size(), 3u);
}
