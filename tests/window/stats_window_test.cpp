// The statistics window: opened beside the main window, following it, and writing what the
// command line writes.
#include "window_fixture.h"

#include "analysis/stats_table.h"
#include "window/stats_model.h"
#include "window/stats_window.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>

#include <cstdlib>
#include <map>

using namespace quorlin;
using namespace quorlin::test;

namespace {

// Newest first: grid row 1 is draw 5.
const std::string kDraws = "5 12 17 23 30 31 34\n"
                           "1 5 9 12 20 21 34\n"
                           "1 2 3 4 6 7 8\n"
                           "2 4 6 8 10 11 13\n"
                           "14 15 16 18 19 22 24\n";

std::string cliPath() {
    return (std::filesystem::path(QUORLIN_EXE).parent_path() / "quorlin-cli").string();
}

std::vector<std::string> column(const StatsModel& model, int col) {
    std::vector<std::string> out;
    for (int r = 0; r < model.rowCount(); ++r)
        out.push_back(model.index(r, col).data().toString().toStdString());
    return out;
}

// A column as the view shows it, sorted or not.
std::vector<std::string> shownColumn(const QAbstractItemModel& model, int col) {
    std::vector<std::string> out;
    for (int r = 0; r < model.rowCount(); ++r)
        out.push_back(model.index(r, col).data().toString().toStdString());
    return out;
}

bool close(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
               std::abs(a.blue() - b.blue()) <=
           60;
}

// The chart as it is on screen, and where a value of one of its series lands in it.
struct ChartImage {
    QChartView* view;
    QImage image;

    explicit ChartImage(QChartView* v) : view(v) {
        view->ensurePolished();
        QApplication::processEvents();
        image = QImage(view->viewport()->size(), QImage::Format_RGB32);
        image.setDevicePixelRatio(1);
        image.fill(Qt::black);
        view->viewport()->render(&image);
    }
    QPoint at(QPointF value, QAbstractSeries* series) const {
        QChart* chart = view->chart();
        return view->mapFromScene(chart->mapToScene(chart->mapToPosition(value, series)));
    }
    // Whether the colour is drawn within `reach` pixels up or down of the point.
    bool drawnNear(QPoint p, const QColor& colour, int reach = 2) const {
        for (int dy = -reach; dy <= reach; ++dy) {
            const QPoint q(p.x(), p.y() + dy);
            if (image.rect().contains(q) && close(image.pixelColor(q), colour))
                return true;
        }
        return false;
    }
};

} // namespace

class StatsWindowTest : public WindowTest {
protected:
    std::unique_ptr<TForm1> form;
    void SetUp() override {
        WindowTest::SetUp();
        writeFile("7x35.txt", kDraws);
        form = start();
    }
    void TearDown() override {
        form.reset();
        WindowTest::TearDown();
    }
    StatsWindow& open() {
        Application().guard([&] { form->Button_StatisticsClick(); });
        QApplication::processEvents();
        EXPECT_NE(form->statisticsWindow(), nullptr);
        return *form->statisticsWindow();
    }
    void count(const std::string& tickets) {
        form->Memo1->setPlainText(QString::fromStdString(tickets));
        Application().guard([&] { form->StringGrid1Click(); });
    }
    // The shipped 6-of-49 history, loaded as a user would by picking the game.
    void loadShipped6of49() {
        writeFile("6x49.txt", readFile(std::string(QUORLIN_SAMPLE_DIR) + "/6x49.txt"));
        form->ComboBox_BALLS->setItemIndex(6 - 3);
        form->ComboBox_FROM->setItemIndex(49 - 10);
        Application().guard([&] { form->ComboBox_BALLSChange(); });
        ASSERT_EQ(form->Draws().size(), 6334);
    }
    int statsWindows() const {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            n += dynamic_cast<StatsWindow*>(w) != nullptr;
        return n;
    }
};

TEST_F(StatsWindowTest, ButtonAndCtrlTOpenOneWindowThatClosesWithTheMainOne) {
    EXPECT_EQ(form->Button_Statistics->text(), "Statistics");
    EXPECT_EQ(form->Button_Statistics->x(), form->Button_export->x());
    // Below the All box, as big as Export.
    EXPECT_EQ(form->Button_Statistics->y(), 370);
    EXPECT_EQ(form->Button_Statistics->size(), QSize(57, 17));
    EXPECT_EQ(form->statisticsWindow(), nullptr) << "made only when first asked for";

    QTest::mouseClick(form->Button_Statistics, Qt::LeftButton);
    StatsWindow* window = form->statisticsWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isWindow());
    EXPECT_EQ(window->windowTitle(), "Quorlin statistics");
    EXPECT_FALSE(window->isModal());

    for (bool closedFirst : {false, true}) {
        SCOPED_TRACE(closedFirst ? "after closing it" : "while open");
        if (closedFirst)
            window->close();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        form->StringGrid1->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), form->StringGrid1);
        QTest::keyClick(form->StringGrid1, Qt::Key_T, Qt::ControlModifier);
        QApplication::processEvents();
        EXPECT_EQ(form->statisticsWindow(), window);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(statsWindows(), 1);
    }

    // It moves with the middle column.
    form->setWidth(900);
    QApplication::processEvents();
    EXPECT_EQ(form->Button_Statistics->x(), form->Button_export->x());
    EXPECT_EQ(form->Button_Statistics->y(), 370);

    form->close();
    QApplication::processEvents();
    EXPECT_FALSE(window->isVisible());
    form.reset();
    EXPECT_EQ(statsWindows(), 0) << "gone with the main window";
}

TEST_F(StatsWindowTest, FollowsClicksLoadsAndGameChangesButComputesNothingWhileClosed) {
    StatsWindow& w = open();
    EXPECT_EQ(w.model(StatsWindow::Tickets)->rowCount(), 0);
    EXPECT_EQ(w.rangeLabel(StatsWindow::Tickets)->text().toStdString(),
              "5 draws, 1 to 5 \xC2\xB7 no tickets counted");

    count("1 2 3 4 5 6\n5, 12; 34");
    const StatsModel& tickets = *w.model(StatsWindow::Tickets);
    ASSERT_EQ(tickets.rowCount(), 2);
    EXPECT_EQ(column(tickets, 0), (std::vector<std::string>{"1 2 3 4 5 6", "5 12 34"}));
    // Ticket 2 has 3 hits in the newest two draws and none in the other three.
    EXPECT_EQ(tickets.index(1, 2).data().toString(), "3") << "draws with 0 hits";
    EXPECT_EQ(tickets.index(1, 2 + 2 * 3).data().toString(), "2") << "draws with 3 hits";
    EXPECT_EQ(tickets.headerData(2 + 2 * 3, Qt::Horizontal, Qt::DisplayRole).toString(), "3");

    // Numbers: 34 came in draws 5 and 4; 35 never.
    w.tabWidget()->setCurrentIndex(StatsWindow::Numbers);
    const StatsModel& numbers = *w.model(StatsWindow::Numbers);
    ASSERT_EQ(numbers.rowCount(), 35);
    EXPECT_EQ(numbers.index(33, 1).data().toString(), "2");
    EXPECT_EQ(numbers.index(34, 1).data().toString(), "0");
    EXPECT_EQ(numbers.index(33, 6).data().toString(), "5") << "last drawn";

    // A new file with the window open: the numbers tab on show is made again at once.
    writeFile("other.txt", "35 1 2 3 4 5 6\n");
    const int before = w.recomputes(StatsWindow::Numbers);
    Application().guard([&] { form->LoadDraws(path("other.txt")); });
    EXPECT_EQ(w.recomputes(StatsWindow::Numbers), before + 1);
    EXPECT_EQ(numbers.index(34, 1).data().toString(), "1");
    EXPECT_EQ(w.rangeLabel(StatsWindow::Numbers)->text().toStdString(), "1 draw, 1 to 1");

    // The same click again changes nothing, so nothing is made again.
    count("5 12 34");
    const int afterClick = w.recomputes(StatsWindow::Numbers);
    count("5 12 34");
    EXPECT_EQ(w.recomputes(StatsWindow::Numbers), afterClick);

    // A game with a smaller pool and no file of its own keeps the draws; the numbers follow
    // the game's pool.
    form->ComboBox_FROM->setItemIndex(20 - 10);
    Application().guard([&] { form->ComboBox_BALLSChange(); });
    EXPECT_EQ(numbers.rowCount(), 20);
    EXPECT_EQ(w.foreignLabel()->text().toStdString(),
              "1 number outside 1..20, in 1 draw, is in no row");

    // Closed: clicks, loads and game changes make nothing.
    w.close();
    int made[StatsWindow::kTabs];
    for (int t = 0; t < StatsWindow::kTabs; ++t)
        made[t] = w.recomputes(static_cast<StatsWindow::Tab>(t));
    count("1 2 3");
    Application().guard([&] { form->LoadDraws(path("7x35.txt")); });
    form->ComboBox_FROM->setItemIndex(35 - 10);
    Application().guard([&] { form->ComboBox_BALLSChange(); });
    count("4 5 6");
    for (int t = 0; t < StatsWindow::kTabs; ++t)
        EXPECT_EQ(w.recomputes(static_cast<StatsWindow::Tab>(t)), made[t]) << "tab " << t;

    // Reopened: the tab on show is made from what is loaded now, the others when shown.
    open();
    EXPECT_EQ(w.recomputes(StatsWindow::Numbers), made[StatsWindow::Numbers] + 1);
    EXPECT_EQ(numbers.rowCount(), 35);
    EXPECT_EQ(numbers.index(33, 1).data().toString(), "2");
    EXPECT_EQ(w.recomputes(StatsWindow::Tickets), made[StatsWindow::Tickets]);
    EXPECT_EQ(w.recomputes(StatsWindow::Pairs), made[StatsWindow::Pairs]);
    w.tabWidget()->setCurrentIndex(StatsWindow::Tickets);
    EXPECT_EQ(w.recomputes(StatsWindow::Tickets), made[StatsWindow::Tickets] + 1);
    EXPECT_EQ(column(tickets, 0), (std::vector<std::string>{"4 5 6"}));
}

TEST_F(StatsWindowTest, TheRangeAtTheTopLimitsEveryTab) {
    StatsWindow& w = open();
    count("5 12 34");
    EXPECT_EQ(w.fromBox()->value(), 1);
    EXPECT_EQ(w.toBox()->value(), 5);

    struct Case {
        const char* name;
        std::function<void()> choose;
        std::string sentence;
        std::string drawsOf34; // number 34 came in draws 4 and 5
        std::string ticketDraws;
    } cases[] = {
        {"typed from", [&] { w.fromBox()->setValue(4); }, "2 draws, 4 to 5", "2", "2"},
        {"typed to", [&] { w.toBox()->setValue(4); }, "1 draw, 4 to 4", "1", "1"},
        {"typed backwards", [&] { w.toBox()->setValue(2); }, "3 draws, 2 to 4", "1", "3"},
        {"newest 100 of 5", [&] { w.quickChoice()->activated(1); }, "5 draws, 1 to 5", "2", "5"},
        {"all", [&] { w.chooseNewest(0); }, "5 draws, 1 to 5", "2", "5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        w.tabWidget()->setCurrentIndex(StatsWindow::Tickets);
        c.choose();
        w.computeAll();
        for (int t = 0; t < StatsWindow::kTabs; ++t)
            EXPECT_EQ(w.rangeLabel(static_cast<StatsWindow::Tab>(t))
                          ->text()
                          .toStdString()
                          .substr(0, c.sentence.size()),
                      c.sentence)
                << "tab " << t;
        EXPECT_EQ(w.model(StatsWindow::Numbers)->index(33, 1).data().toString().toStdString(),
                  c.drawsOf34);
        EXPECT_EQ(w.model(StatsWindow::Tickets)->index(0, 1).data().toString().toStdString(),
                  c.ticketDraws);
    }

    // A quick choice follows the history; a typed range keeps its ends, cut to the draws.
    w.chooseNewest(100);
    writeFile("long.txt", [] {
        std::string text;
        for (int d = 0; d < 150; ++d)
            text += "1 2 3 4 5 6 7\n";
        return text;
    }());
    Application().guard([&] { form->LoadDraws(path("long.txt")); });
    EXPECT_EQ(w.range(), (DrawRange{51, 150}));
    EXPECT_EQ(w.quickChoice()->currentText(), "newest 100");
    w.setRange({20, 140});
    EXPECT_EQ(w.fromBox()->value(), 20);
    EXPECT_EQ(w.toBox()->value(), 140);
    Application().guard([&] { form->LoadDraws(path("7x35.txt")); });
    EXPECT_EQ(w.range(), (DrawRange{5, 5}));
    EXPECT_EQ(w.toBox()->maximum(), 5);
}

TEST_F(StatsWindowTest, ColumnsSortByTheirNumbers) {
    writeFile("many.txt", [] {
        // Number 10 comes in 12 draws, 9 in 9, 2 in 2: as text, "9" would sort above "12".
        std::string text;
        for (int d = 0; d < 12; ++d)
            text += std::string(d < 2 ? "2" : "1") + " 3 4 5 6 " + (d < 9 ? "9" : "8") + " 10\n";
        return text;
    }());
    Application().guard([&] { form->LoadDraws(path("many.txt")); });
    StatsWindow& w = open();
    w.tabWidget()->setCurrentIndex(StatsWindow::Numbers);
    QTableView* view = w.view(StatsWindow::Numbers);
    view->sortByColumn(1, Qt::DescendingOrder);
    const auto drawn = shownColumn(*view->model(), 1);
    const auto numbers = shownColumn(*view->model(), 0);
    EXPECT_EQ(drawn[0], "12");
    EXPECT_EQ(drawn[1], "12");
    for (size_t i = 1; i < drawn.size(); ++i)
        EXPECT_GE(std::stoi(drawn[i - 1]), std::stoi(drawn[i])) << "row " << i;
    // Never drawn: 7 and 11 to 35. Ties keep the numbers' order, reversed when descending.
    EXPECT_EQ(numbers.back(), "7");
    EXPECT_EQ(numbers[numbers.size() - 2], "11");

    // Never drawn: empty "last drawn" cells come after every draw in ascending order.
    view->sortByColumn(6, Qt::AscendingOrder);
    const auto last = shownColumn(*view->model(), 6);
    EXPECT_NE(last.front(), "");
    EXPECT_EQ(last.back(), "");

    // Clicking a header sorts too.
    QHeaderView* header = view->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(header->sectionViewportPosition(0) + 5, header->height() / 2));
    const auto clicked = shownColumn(*view->model(), 0);
    EXPECT_TRUE(clicked.front() == "1" || clicked.front() == "35") << clicked.front();
}

TEST_F(StatsWindowTest, ExportsAreByteIdenticalToTheCommandLine) {
    loadShipped6of49();
    const std::string tickets = "3 9 20 34 40 43\n7 11 16 23 31 45\n2 4 6 20 42 43\n1 2 3\n";
    count(tickets);
    StatsWindow& w = open();
    w.setRange({1000, 5000});

    struct Case {
        StatsWindow::Tab tab;
        const char* command;
    } cases[] = {{StatsWindow::Numbers, "stats"}, {StatsWindow::Pairs, "pairs"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        w.tabWidget()->setCurrentIndex(c.tab);
        const std::string windowFile = path(std::string("window-") + c.command + ".csv");
        host->saveAnswers.push_back(windowFile);
        QTest::mouseClick(w.exportButton(c.tab), Qt::LeftButton);
        ASSERT_FALSE(host->shown.empty());
        EXPECT_EQ(host->shown.back().kind, Shown::Save);
        EXPECT_EQ(host->shown.back().request.defaultExt, "csv");
        const std::string cliFile = path(std::string("cli-") + c.command + ".csv");
        const std::string command = quoted(cliPath()) + " " + c.command +
                                    " -b 6 -p 49 --from 1000 --to 5000 -o " + quoted(cliFile) +
                                    " " + quoted(path("6x49.txt")) + " 2>/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        const std::string written = readFile(windowFile);
        EXPECT_EQ(written, readFile(cliFile));
        EXPECT_NE(written.find("\r\n"), std::string::npos);
    }

    // The tickets have no command table; the export is the core's table of the same history.
    w.tabWidget()->setCurrentIndex(StatsWindow::Tickets);
    host->saveAnswers.push_back(path("tickets.csv"));
    QTest::mouseClick(w.exportButton(StatsWindow::Tickets), Qt::LeftButton);
    const LoadedHistory& h = form->history();
    const TicketsTable expected(ticketStatistics(h.draws(), {1000, 5000}, 49, h.tickets(),
                                                 h.ticketSets(),
                                                 TicketCounting::fromHits(hitCountsOf(h.hits()))));
    EXPECT_EQ(readFile(path("tickets.csv")), semicolonText(expected));
    EXPECT_EQ(readFile(path("tickets.csv")).substr(0, 38),
              "ticket;draws;0;e0;1;e1;2;e2;3;e3;4;e4;");

    // A target that cannot be written: a clear message, and nothing half-written left.
    std::filesystem::create_directory(path("folder.csv"));
    host->saveAnswers.push_back(path("folder.csv"));
    QTest::mouseClick(w.exportButton(StatsWindow::Tickets), Qt::LeftButton);
    ASSERT_FALSE(host->messages(Shown::Error).empty());
    EXPECT_NE(host->messages(Shown::Error).back().find("folder.csv"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_directory(path("folder.csv")));

    // Cancelled: nothing written.
    host->saveAnswers.push_back(std::nullopt);
    QTest::mouseClick(w.exportButton(StatsWindow::Pairs), Qt::LeftButton);
    EXPECT_FALSE(std::filesystem::exists(path("pairs.csv")));
}

TEST_F(StatsWindowTest, ChartsDrawTheBarsAndTheExpectedLevel) {
    loadShipped6of49();
    count("3 9 20 34 40 43\n7 11 16 23 31 45");
    StatsWindow& w = open();

    // Tickets: the bars of the charted ticket, which follows the selection.
    {
        QTableView* view = w.view(StatsWindow::Tickets);
        view->selectRow(1);
        EXPECT_EQ(w.chartedTicket(), 1);
        QChart* chart = w.ticketChart()->chart();
        auto* bars = dynamic_cast<QBarSeries*>(chart->series().value(0));
        ASSERT_NE(bars, nullptr);
        ASSERT_EQ(bars->barSets().size(), 2);
        QBarSet* drawn = bars->barSets()[0];
        QBarSet* expected = bars->barSets()[1];
        const TicketRow& row =
            static_cast<const TicketsTable*>(w.model(StatsWindow::Tickets)->table())
                ->statistics()
                .rows[1];
        ASSERT_EQ(drawn->count(), 7);
        for (int k = 0; k < 7; ++k) {
            EXPECT_EQ(drawn->at(k), row.draws[static_cast<size_t>(k)]) << k;
            EXPECT_DOUBLE_EQ(expected->at(k), row.chance.expected[static_cast<size_t>(k)]) << k;
        }
        ChartImage image(w.ticketChart());
        // One hit is the commonest tally: both bars there are tall; six hits have none.
        EXPECT_TRUE(image.drawnNear(image.at({0.85, row.draws[1] / 2.0}, bars), drawn->color()));
        EXPECT_TRUE(
            image.drawnNear(image.at({1.15, expected->at(1) / 2.0}, bars), expected->color()));
        EXPECT_FALSE(image.drawnNear(image.at({5.85, row.draws[1] / 2.0}, bars), drawn->color()));
    }

    // Numbers: a bar per number, the expected level across them, and the band around it.
    {
        w.tabWidget()->setCurrentIndex(StatsWindow::Numbers);
        QChart* chart = w.numberChart()->chart();
        QList<QAbstractSeries*> series = chart->series();
        ASSERT_EQ(series.size(), 4);
        auto* bars = dynamic_cast<QBarSeries*>(series[0]);
        auto* expected = dynamic_cast<QLineSeries*>(series[1]);
        ASSERT_TRUE(bars && expected);
        const auto& s =
            static_cast<const NumbersTable*>(w.model(StatsWindow::Numbers)->table())->statistics();
        ASSERT_EQ(bars->barSets()[0]->count(), 49);
        EXPECT_DOUBLE_EQ(expected->at(0).y(), s.expected);
        EXPECT_NEAR(s.expected, 6334 * 6 / 49.0, 1e-9);

        ChartImage image(w.numberChart());
        const QColor barColour = bars->barSets()[0]->color();
        const QColor lineColour = expected->pen().color();
        for (int i : {0, 24, 48}) {
            SCOPED_TRACE(i + 1);
            EXPECT_TRUE(
                image.drawnNear(image.at({double(i), s.rows[i].drawn / 2.0}, bars), barColour));
            // Between two bars: the line at the expected level, nothing of it well below.
            const double between = i + (i < 48 ? 0.5 : -0.5);
            EXPECT_TRUE(image.drawnNear(image.at({between, s.expected}, expected), lineColour));
            EXPECT_FALSE(
                image.drawnNear(image.at({between, s.expected * 0.5}, expected), lineColour));
        }
        EXPECT_EQ(w.uniformityLabel()->text().toStdString(),
                  "Uniformity: " + uniformitySentence(s));
        EXPECT_EQ(w.numberBandLabel()->text().toStdString(), bandSentence(s));
        EXPECT_TRUE(w.foreignLabel()->isHidden());
    }

    w.tabWidget()->setCurrentIndex(StatsWindow::Pairs);
    EXPECT_EQ(w.model(StatsWindow::Pairs)->rowCount(), 49 * 48 / 2);
    EXPECT_NE(w.pairBandLabel()->text().indexOf("pairs lie outside their 99% band"), -1);
}

TEST_F(StatsWindowTest, OpensWithNoDrawsLoaded) {
    std::filesystem::remove(path("7x35.txt"));
    form.reset();
    host->openAnswers.push_back(std::nullopt);
    form = start();
    StatsWindow& w = open();
    w.computeAll();
    EXPECT_EQ(w.rangeLabel(StatsWindow::Numbers)->text(), "no draws");
    EXPECT_FALSE(w.fromBox()->isEnabled());
    EXPECT_EQ(w.model(StatsWindow::Numbers)->rowCount(), 35);
    EXPECT_EQ(w.uniformityLabel()->text(), "Uniformity: no draws to test");
    host->saveAnswers.push_back(path("numbers.csv"));
    QTest::mouseClick(w.exportButton(StatsWindow::Numbers), Qt::LeftButton);
    EXPECT_EQ(readFile(path("numbers.csv")).substr(0, 14), "number;drawn;e");
    EXPECT_EQ(host->messages(Shown::Message).size(), 1u) << "only the missing-file message";
}
