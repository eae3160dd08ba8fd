// SPDX-License-Identifier: GPL-3.0-or-later
// The Tickets tab with the game's prize table: the money columns, the running net, the return
// sentences, a table that cannot be used, and the editor.
#include "window_fixture.h"

#include "prizes/prize_money.h"
#include "statistics/stats_table.h"
#include "support/finished.h"
#include "window/prize_dialog.h"
#include "window/stats_model.h"
#include "window/stats_window.h"

#include <QAbstractButton>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QLineSeries>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace quorlin;
using namespace quorlin::test;

namespace {

// On kFiveDraws "1 2 3 4 5 6 7" has 0, 3, 6, 2 and 1 hits in draws 1 to 5.
const std::string kTickets = "1 2 3 4 5 6 7\n14 15 16 1 2 3 9";
const std::string kPrizes = "cost 2\n3 5\n6 1000,5\n";

class PrizesTabTest : public WindowTest {
protected:
    std::unique_ptr<TForm1> form;
    void SetUp() override {
        WindowTest::SetUp();
        writeFile("7x35.txt", kFiveDraws);
        std::filesystem::create_directories(env->data);
        form = start();
    }
    void TearDown() override {
        form.reset();
        WindowTest::TearDown();
    }
    void putPrizes(const std::string& bytes) const {
        std::ofstream(dataPath("7x35.prizes"), std::ios::binary) << bytes;
    }
    StatsWindow& open() {
        form->Memo1->setPlainText(QString::fromStdString(kTickets));
        Application().guard([&] { form->StringGrid1Click(); });
        return openStatistics(*form);
    }
    const StatsModel& tickets(const StatsWindow& w) {
        return *named<StatsModel>(w, "ticketsModel");
    }
    QLabel* money(const StatsWindow& w) { return named<QLabel>(w, "ticketsMoney"); }
    QChartView* netChart(const StatsWindow& w) { return named<QChartView>(w, "ticketsNetChart"); }
    // The tab as the core makes it for the whole history, with or without prizes.
    TicketsTable expected(const PrizeTable* prizes) const {
        const LoadedHistory& h = form->history();
        return TicketsTable(test::resultOf(ticketStatistics(h.draws(), wholeHistory(h.draws()), 35,
                                                            h.tickets(), h.ticketSets())),
                            TicketsTable::Layout::Tab, prizes);
    }
    std::string exported(StatsWindow& w) {
        host->saveAnswers.push_back(path("tickets.csv"));
        QTest::mouseClick(named<QAbstractButton>(w, "ticketsExport"), Qt::LeftButton);
        return readFile(path("tickets.csv"));
    }
};

TEST_F(PrizesTabTest, WithoutATableTheTabIsAsBeforeAndSaysHowToSetOne) {
    StatsWindow& w = open();
    EXPECT_EQ(headers(tickets(w)).back(), "adjusted p");
    EXPECT_EQ(exported(w), semicolonText(expected(nullptr)));
    EXPECT_EQ(text(money(w)), "No prize table for 7x35: Prizes\xE2\x80\xA6 sets one, to see what "
                              "the tickets would have cost and won.");
    EXPECT_FALSE(netChart(w)->isVisible());
    EXPECT_TRUE(named<QAbstractButton>(w, "ticketsPrizes")->isEnabled());
}

TEST_F(PrizesTabTest, ATableAddsCostWonNetTheRunningNetAndTheReturns) {
    putPrizes(kPrizes);
    StatsWindow& w = open();
    const StatsModel& model = tickets(w);
    const std::vector<std::string> h = headers(model);
    ASSERT_GE(h.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(h.end() - 3, h.end()),
              (std::vector<std::string>{"cost", "won", "net"}));
    // 5 draws at 2.00; 3 hits in draw 2 win 5.00 and 6 hits in draw 3 win 1000.50.
    const std::vector<std::string> first = row(model, 0);
    EXPECT_EQ(std::vector<std::string>(first.end() - 3, first.end()),
              (std::vector<std::string>{"10.00", "1005.50", "995.50"}));
    const PrizeTable table = *parsePrizeTable(kPrizes, {7, 0}).table;
    EXPECT_EQ(exported(w), semicolonText(expected(&table)));

    // The first ticket is charted: its net after each draw, oldest first.
    ASSERT_TRUE(netChart(w)->isVisible());
    auto* line = dynamic_cast<QLineSeries*>(netChart(w)->chart()->series().value(0));
    ASSERT_NE(line, nullptr);
    const QList<QPointF> shown = line->points();
    const std::vector<QPointF> points(shown.begin(), shown.end());
    EXPECT_EQ(points, (std::vector<QPointF>{{1, -2}, {2, 1}, {3, 999.5}, {4, 997.5}, {5, 995.5}}));
    {
        // Drawn: the line passes through the net after draw 3, the first one above 0.
        QChartView* view = netChart(w);
        view->ensurePolished();
        QApplication::processEvents();
        QImage image(view->viewport()->size(), QImage::Format_RGB32);
        image.fill(Qt::black);
        view->viewport()->render(&image);
        QChart* chart = view->chart();
        const QPoint at =
            view->mapFromScene(chart->mapToScene(chart->mapToPosition({3, 999.5}, line)));
        const QColor pen = line->color();
        bool drawn = false;
        for (int dx = -2; dx <= 2; ++dx)
            for (int dy = -2; dy <= 2; ++dy) {
                const QPoint q(at.x() + dx, at.y() + dy);
                if (image.rect().contains(q)) {
                    const QColor c = image.pixelColor(q);
                    drawn = drawn || std::abs(c.red() - pen.red()) +
                                             std::abs(c.green() - pen.green()) +
                                             std::abs(c.blue() - pen.blue()) <=
                                         60;
                }
            }
        EXPECT_TRUE(drawn) << "no line near the net after draw 3";
    }
    const TicketMoney m = expected(&table).money()[0];
    EXPECT_EQ(text(money(w)), "Ticket 1 cost 10.00 and won 1005.50, net 995.50; " +
                                  actualReturnSentence(m) + "; by the chance of each prize, " +
                                  expectedReturnSentence(m) + ".");
    EXPECT_NE(text(money(w)).find("over these draws it returned 100.55 per 1 spent"),
              std::string::npos);

    // The second ticket, selected: its own money and net.
    named<QTableView>(w, "ticketsTable")->selectRow(1);
    EXPECT_EQ(text(money(w)).substr(0, 9), "Ticket 2 ");
    line = dynamic_cast<QLineSeries*>(netChart(w)->chart()->series().value(0));
    ASSERT_NE(line, nullptr);
    const std::optional<std::vector<int64_t>> net = runningNet(
        hitCountsOf(form->history().hits()), wholeHistory(form->history().draws()), 1, 7, table);
    ASSERT_TRUE(net);
    ASSERT_EQ(line->count(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_DOUBLE_EQ(line->at(i).y(),
                         static_cast<double>((*net)[static_cast<size_t>(i)]) / 100);
}

TEST_F(PrizesTabTest, ATableWithABadLineIsNotUsedAndTheTabSaysWhere) {
    putPrizes("cost 2\n8 5\n3 1.234\n");
    StatsWindow& w = open();
    EXPECT_EQ(headers(tickets(w)).back(), "adjusted p");
    EXPECT_EQ(exported(w), semicolonText(expected(nullptr)));
    EXPECT_EQ(text(money(w)),
              "7x35.prizes: line 2: '8' is not a count of main hits: 0 to 7; line 3: '1.234' is "
              "not an amount: digits, and at most two decimals after a point or a comma. The "
              "prize table is not used.");
    EXPECT_FALSE(netChart(w)->isVisible());

    // Far larger than any table: not read.
    putPrizes("cost 1\n" + std::string(1 << 20, '#'));
    form->Memo1->setPlainText("1 2 3");
    Application().guard([&] { form->StringGrid1Click(); });
    QApplication::processEvents();
    EXPECT_EQ(text(money(w)), "7x35.prizes is larger than 1 MB, far more than a prize table. The "
                              "prize table is not used.");
}

TEST_F(PrizesTabTest, TheEditorChecksTheLinesSavesTheTableAndTheTabCountsWithIt) {
    StatsWindow& w = open();
    bool played = false;
    host->dialogAnswers.push_back([&](QDialog& d) {
        played = true;
        EXPECT_NE(dynamic_cast<PrizeDialog*>(&d), nullptr);
        auto* edit = named<QPlainTextEdit>(d, "prizeText");
        auto* save = named<QAbstractButton>(d, "prizeSave");
        auto* errors = named<QLabel>(d, "prizeErrors");
        // A game without a table starts from a cost and the upper tiers.
        EXPECT_EQ(edit->toPlainText().toStdString(), "cost 1\n4 0\n5 0\n6 0\n7 0\n");
        // A bad line: named, nothing saved, the dialog stays.
        edit->setPlainText("cost 2\n3 5\n3+1 7\n");
        save->click();
        EXPECT_EQ(d.result(), QDialog::Rejected);
        EXPECT_EQ(text(errors), "line 3: '3+1': the game has no extra numbers\nNot saved.");
        EXPECT_FALSE(std::filesystem::exists(dataPath("7x35.prizes")));
        edit->setPlainText("# mine\n6 1000,5\ncost 2\n3 5\n");
        save->click();
        return d.result();
    });
    QTest::mouseClick(named<QAbstractButton>(w, "ticketsPrizes"), Qt::LeftButton);
    EXPECT_TRUE(played);
    EXPECT_EQ(readFile(dataPath("7x35.prizes")), "cost 2\n3 5\n6 1000.50\n");
    const std::vector<std::string> first = row(tickets(w), 0);
    EXPECT_EQ(std::vector<std::string>(first.end() - 3, first.end()),
              (std::vector<std::string>{"10.00", "1005.50", "995.50"}));

    // Opened again it shows the file; a cancel changes nothing.
    host->dialogAnswers.push_back([&](QDialog& d) {
        auto* edit = named<QPlainTextEdit>(d, "prizeText");
        EXPECT_EQ(edit->toPlainText().toStdString(), "cost 2\n3 5\n6 1000.50\n");
        edit->setPlainText("cost 9\n");
        d.reject();
        return d.result();
    });
    QTest::mouseClick(named<QAbstractButton>(w, "ticketsPrizes"), Qt::LeftButton);
    EXPECT_EQ(readFile(dataPath("7x35.prizes")), "cost 2\n3 5\n6 1000.50\n");
}

TEST_F(PrizesTabTest, AFailedSaveIsToldInTheDialogAndLeavesTheFileAsItWas) {
    putPrizes(kPrizes);
    StatsWindow& w = open();
    // A folder where the file would go: it cannot be replaced.
    std::filesystem::remove(dataPath("7x35.prizes"));
    std::filesystem::create_directory(dataPath("7x35.prizes"));
    host->dialogAnswers.push_back([&](QDialog& d) {
        named<QPlainTextEdit>(d, "prizeText")->setPlainText("cost 1\n");
        named<QAbstractButton>(d, "prizeSave")->click();
        const std::string said = text(named<QLabel>(d, "prizeErrors"));
        EXPECT_NE(said.find("7x35.prizes"), std::string::npos) << said;
        EXPECT_NE(said.find("Not saved."), std::string::npos) << said;
        return d.result();
    });
    QTest::mouseClick(named<QAbstractButton>(w, "ticketsPrizes"), Qt::LeftButton);
    EXPECT_TRUE(std::filesystem::is_directory(dataPath("7x35.prizes")));
}

} // namespace

namespace {

TEST_F(PrizesTabTest, WithoutADataFolderThereIsNowhereToKeepATable) {
    form.reset();
    env->data.clear();
    form = start();
    StatsWindow& w = open();
    EXPECT_FALSE(named<QAbstractButton>(w, "ticketsPrizes")->isEnabled());
    EXPECT_EQ(headers(tickets(w)).back(), "adjusted p");
}

} // namespace
