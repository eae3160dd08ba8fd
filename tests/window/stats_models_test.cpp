// SPDX-License-Identifier: GPL-3.0-or-later
// Every model of the statistics window, each tab's table, the proxy its view sorts through and
// the Rank tab's list of the best, keeps Qt's rules for item models through what a user does:
// histories loaded, tickets counted and cleared, ranges chosen, headers clicked, the game
// changed. Qt's model tester checks the rules at every signal and stops the run at the first
// breach, naming it.
#include "window_fixture.h"

#include "window/stats_model.h"
#include "window/stats_tab.h"
#include "window/stats_window.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QTableView>

#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace quorlin;
using namespace quorlin::test;

namespace {

class StatsModelsTest : public WindowTest {
protected:
    std::unique_ptr<TForm1> form;
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;

    void TearDown() override {
        testers.clear();
        form.reset();
        WindowTest::TearDown();
    }
    // Brings every tab up to date and waits for the Rank tab's ranking.
    void computeAll(StatsWindow& w) {
        w.computeAll();
        ASSERT_TRUE(background.waitUntilIdle());
    }
    void count(const std::string& tickets) {
        form->Memo1->setPlainText(QString::fromStdString(tickets));
        Application().guard([&] { form->StringGrid1Click(); });
    }
    // Clicks through every column of every table view, each way, as a user sorting would.
    static void sortEveryColumn(StatsWindow& w) {
        for (QTableView* view : w.findChildren<QTableView*>()) {
            if (!view->isSortingEnabled())
                continue;
            const int columns = view->model()->columnCount();
            for (int c = 0; c < columns; ++c)
                for (Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder})
                    view->sortByColumn(c, order);
        }
    }
};

TEST_F(StatsModelsTest, EveryModelKeepsTheRulesThroughLoadsCountsRangesSortsAndGames) {
    writeFile("7x35.txt", kFiveDraws);
    form = start();
    StatsWindow& w = openStatistics(*form);

    // Every model the window holds, so a new tab's are checked too; the known ones must be
    // among them.
    std::set<std::string> names;
    for (QAbstractItemModel* model : w.findChildren<QAbstractItemModel*>()) {
        names.insert(model->objectName().toStdString());
        testers.push_back(std::make_unique<QAbstractItemModelTester>(
            model, QAbstractItemModelTester::FailureReportingMode::Fatal));
    }
    for (const StatsTabKind& kind : statsTabKinds()) {
        EXPECT_TRUE(names.count(std::string(kind.name) + "Model")) << kind.name;
        // The view's sort proxy as well as the table behind it.
        auto* view = named<QTableView>(w, std::string(kind.name) + "Table");
        ASSERT_NE(view, nullptr);
        EXPECT_NE(dynamic_cast<StatsSortModel*>(view->model()), nullptr) << kind.name;
    }
    EXPECT_TRUE(names.count("rankTopModel"));
    EXPECT_GE(testers.size(), 2 * statsTabKinds().size() + 1);

    // A real history, tickets counted, every tab made, then sorted.
    loadShipped6of49(*form);
    count("9 20 34 40 42 43\n1 2 3 4 5 6\n7, 14; 21 28 35 42\n1 1 2\n");
    computeAll(w);
    ASSERT_EQ(named<StatsModel>(w, "pairsModel")->rowCount(), 49 * 48 / 2);
    ASSERT_EQ(named<StatsModel>(w, "ticketsModel")->rowCount(), 4);
    sortEveryColumn(w);

    // Ranges, while sorted: typed, quick choices, a single draw, all.
    for (DrawRange range : {DrawRange{5001, 6334}, DrawRange{1, 1}, DrawRange{6334, 6334}}) {
        w.setRange(range);
        computeAll(w);
        sortEveryColumn(w);
    }
    for (int newest : {100, 500, 0}) {
        w.chooseNewest(newest);
        computeAll(w);
    }

    // Fewer tickets, none, then more again.
    for (const std::string tickets : {"1 2 3 4 5 6\n", "", "1 2 3 4 5 6\n7 8 9 10 11 12\n"}) {
        count(tickets);
        computeAll(w);
        sortEveryColumn(w);
    }

    // Another game: its own short history, a smaller pool, and back to the long one.
    pickGame(*form, Game{7, 35});
    ASSERT_EQ(form->Draws().size(), 5);
    computeAll(w);
    sortEveryColumn(w);
    pickGame(*form, Game{7, 20});
    computeAll(w);
    loadShipped6of49(*form);
    computeAll(w);
    sortEveryColumn(w);
    EXPECT_EQ(named<StatsModel>(w, "numbersModel")->rowCount(), 49);
}

} // namespace
