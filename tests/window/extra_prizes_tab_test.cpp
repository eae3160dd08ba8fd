// SPDX-License-Identifier: GPL-3.0-or-later
// The Tickets tab of a game with an extra part: tallies per tier, the money of each tier by the
// game's prize table, the running net from main and extra hits, and the editor's tiers.
#include "window_fixture.h"

#include "prizes/prize_money.h"
#include "statistics/tier_table.h"
#include "window/prize_dialog.h"
#include "window/stats_model.h"
#include "window/stats_window.h"

#include <QAbstractButton>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QLineSeries>
#include <QPlainTextEdit>
#include <QTableView>

#include <filesystem>
#include <fstream>

using namespace quorlin;
using namespace quorlin::test;

namespace {

// Newest first. "8 27 35 50 68 + 20" meets them as 5+1, 0+0 and 0+1; "1 2 3 8 27 + 26" as 2+0,
// 3+1 and 1+0.
const std::string kDraws = "8 27 35 50 68 + 20\n"
                           "1 2 3 4 5 + 26\n"
                           "3 4 5 6 7 + 20\n";
const std::string kTickets = "8 27 35 50 68 + 20\n1 2 3 8 27 + 26";
// "2" is 2+0: only the draws without the extra number win it.
const std::string kPrizes = "cost 2\n5+1 1000\n5 100\n3+1 5,5\n2 1\n0+1 0.5\n";
const Game kGame{5, 69, 1, 26};

std::vector<std::string> lastOf(const StatsModel& model, int r, int n) {
    std::vector<std::string> out;
    for (int c = model.columnCount() - n; c < model.columnCount(); ++c)
        out.push_back(model.index(r, c).data().toString().toStdString());
    return out;
}

uint64_t choose(int n, int k) {
    uint64_t c = 1;
    for (int i = 1; i <= k; ++i)
        c = c * static_cast<uint64_t>(n - k + i) / static_cast<uint64_t>(i);
    return c;
}

class ExtraPrizesTabTest : public WindowTest {
protected:
    std::unique_ptr<TForm1> form;
    void SetUp() override {
        WindowTest::SetUp();
        writeFile("7x35.txt", kOneDraw);
        writeFile("5x69+1x26.txt", kDraws);
        std::filesystem::create_directories(env->data);
        form = start();
        pickGame(*form, kGame);
    }
    void TearDown() override {
        form.reset();
        WindowTest::TearDown();
    }
    void putPrizes(const std::string& bytes) const {
        std::ofstream(dataPath("5x69+1x26.prizes"), std::ios::binary) << bytes;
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
    TiersTable expected(const PrizeTable* prizes) const {
        const LoadedHistory& h = form->history();
        return TiersTable(h.tickets(), tierTallies(h.tierCounts(), wholeHistory(h.draws())), true,
                          prizes);
    }
    std::string exported(StatsWindow& w) {
        host->saveAnswers.push_back(path("tickets.csv"));
        QTest::mouseClick(named<QAbstractButton>(w, "ticketsExport"), Qt::LeftButton);
        return readFile(path("tickets.csv"));
    }
    std::vector<double> netShown(const StatsWindow& w) {
        auto* line = dynamic_cast<QLineSeries*>(netChart(w)->chart()->series().value(0));
        std::vector<double> out;
        if (line)
            for (const QPointF& p : line->points())
                out.push_back(p.y());
        return out;
    }
};

TEST_F(ExtraPrizesTabTest, TalliesEachTierAndChartsIt) {
    StatsWindow& w = open();
    const std::vector<std::string> h = headers(tickets(w));
    ASSERT_EQ(h.size(), 2u + 2 * 12);
    EXPECT_EQ(h[2], "0+0");
    EXPECT_EQ(h[13], "5+1");
    EXPECT_EQ(h.back(), "e5+1");
    EXPECT_EQ(exported(w), semicolonText(expected(nullptr)));
    EXPECT_EQ(text(money(w)), "No prize table for 5x69+1x26: Prizes\xE2\x80\xA6 sets one, to see "
                              "what the tickets would have cost and won.");
    EXPECT_FALSE(netChart(w)->isVisible());
    // The first ticket's bars: a draw each with 0+0, 0+1 and 5+1.
    auto* bars =
        dynamic_cast<QBarSeries*>(named<QChartView>(w, "ticketsChart")->chart()->series().value(0));
    ASSERT_NE(bars, nullptr);
    ASSERT_EQ(bars->count(), 2);
    std::vector<double> drawn;
    for (int i = 0; i < bars->barSets()[0]->count(); ++i)
        drawn.push_back(bars->barSets()[0]->at(i));
    EXPECT_EQ(drawn, (std::vector<double>{1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}));
}

TEST_F(ExtraPrizesTabTest, ATableAddsTheMoneyOfEachTierTheRunningNetAndTheReturns) {
    putPrizes(kPrizes);
    // What a 5+1 ticket returns on average, counted over every draw of 5 of 69 and 1 of 26.
    int64_t perDraw = 0; // cents, times the draws
    const int64_t prize[6][2] = {{0, 50}, {0, 0}, {100, 0}, {0, 550}, {0, 0}, {10000, 100000}};
    for (int m = 0; m <= 5; ++m)
        for (int e = 0; e <= 1; ++e)
            perDraw +=
                static_cast<int64_t>(choose(5, m) * choose(64, 5 - m) * (e ? 1 : 25)) * prize[m][e];
    const double perOne =
        static_cast<double>(perDraw) / static_cast<double>(choose(69, 5) * 26) / 200;
    // Either ticket has 5 main numbers and 1 extra one: the same chances.
    const std::string expectedWon = formatExpected(3 * 2 * perOne);
    StatsWindow& w = open();
    const std::vector<std::string> h = headers(tickets(w));
    ASSERT_GE(h.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(h.end() - 4, h.end()),
              (std::vector<std::string>{"cost", "won", "net", "expected won"}));
    // 3 draws at 2.00: 1000 + 0.50 for the first, 1 + 5.50 for the second.
    EXPECT_EQ(lastOf(tickets(w), 0, 4).front(), "6.00");
    EXPECT_EQ(lastOf(tickets(w), 0, 3),
              (std::vector<std::string>{"1000.50", "994.50", expectedWon}));
    EXPECT_EQ(lastOf(tickets(w), 1, 4),
              (std::vector<std::string>{"6.00", "6.50", "0.50", expectedWon}));
    const PrizeTable table = *parsePrizeTable(kPrizes, {5, 1}).table;
    EXPECT_EQ(exported(w), semicolonText(expected(&table)));

    // Oldest first: 0+1, 0+0, 5+1.
    ASSERT_TRUE(netChart(w)->isVisible());
    EXPECT_EQ(netShown(w), (std::vector<double>{-1.5, -3.5, 994.5}));

    EXPECT_EQ(text(money(w)), "Ticket 1 cost 6.00 and won 1000.50, net 994.50; over these draws "
                              "it returned 166.75 per 1 spent; by the chance of each prize, a "
                              "ticket returns on average " +
                                  formatExpected(perOne) + " per 1 spent.");

    named<QTableView>(w, "ticketsTable")->selectRow(1);
    EXPECT_EQ(text(money(w)).substr(0, 9), "Ticket 2 ");
    // 2+0 wins 1.00, 3+1 wins 5.50, 1+0 nothing.
    EXPECT_EQ(netShown(w), (std::vector<double>{-2, 1.5, 0.5}));
}

TEST_F(ExtraPrizesTabTest, TheEditorOffersAndChecksTheTiersOfTheExtraNumbers) {
    StatsWindow& w = open();
    bool played = false;
    host->dialogAnswers.push_back([&](QDialog& d) {
        played = true;
        EXPECT_EQ(d.windowTitle().toStdString(), "Prizes of 5x69+1x26");
        auto* edit = named<QPlainTextEdit>(d, "prizeText");
        auto* save = named<QAbstractButton>(d, "prizeSave");
        EXPECT_EQ(edit->toPlainText().toStdString(),
                  "cost 1\n3 0\n3+1 0\n4 0\n4+1 0\n5 0\n5+1 0\n");
        edit->setPlainText("cost 2\n5+1 1000\n5+2 7\n");
        save->click();
        EXPECT_EQ(d.result(), QDialog::Rejected);
        EXPECT_NE(text(named<QLabel>(d, "prizeErrors")).find("line 3: "), std::string::npos);
        EXPECT_FALSE(std::filesystem::exists(dataPath("5x69+1x26.prizes")));
        edit->setPlainText(QString::fromStdString(kPrizes));
        save->click();
        return d.result();
    });
    QTest::mouseClick(named<QAbstractButton>(w, "ticketsPrizes"), Qt::LeftButton);
    EXPECT_TRUE(played);
    EXPECT_EQ(readFile(dataPath("5x69+1x26.prizes")),
              "cost 2\n0+1 0.50\n2 1\n3+1 5.50\n5 100\n5+1 1000\n");
    EXPECT_EQ(lastOf(tickets(w), 0, 4).front(), "6.00");
    EXPECT_EQ(lastOf(tickets(w), 0, 3).front(), "1000.50");
}

} // namespace
