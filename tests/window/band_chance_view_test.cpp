// SPDX-License-Identifier: GPL-3.0-or-later
// The chance of so many outside the band in the Numbers and Pairs tabs: simulated only when
// asked, off the interface thread, the same figure the engine and quorlin-cli give, kept for a
// range of the same size, and Cancel or closing the window mid-way stops it.
#include "window_fixture.h"

#include "analysis/band_chance.h"
#include "platform/core/run_on_threads.h"
#include "support/finished.h"
#include "window/stats_window.h"

#include <QAbstractButton>
#include <QLabel>
#include <QProgressBar>
#include <QTabWidget>

using namespace quorlin;
using namespace quorlin::test;

namespace {

// Newest first.
const std::string kDraws = "5 12 17 23 30 31 34\n"
                           "1 5 9 12 20 21 34\n"
                           "1 2 3 4 6 7 8\n"
                           "2 4 6 8 10 11 13\n"
                           "14 15 16 18 19 22 24\n";

template <typename T> T* named(const QObject& window, const std::string& name) {
    for (QObject* o : window.findChildren<QObject*>(QString::fromStdString(name)))
        if (auto* found = dynamic_cast<T*>(o))
            return found;
    ADD_FAILURE() << "nothing named " << name;
    return nullptr;
}

class BandChanceViewTest : public WindowTest {
protected:
    std::unique_ptr<TForm1> form;
    void TearDown() override {
        form.reset();
        WindowTest::TearDown();
    }
    StatsWindow& openOn(const std::string& draws, const std::string& tab) {
        writeFile("7x35.txt", draws);
        form = start();
        Application().guard([&] { form->Button_StatisticsClick(); });
        StatsWindow& w = *form->findChild<StatsWindow*>("StatsWindow");
        w.tabWidget()->setCurrentWidget(named<QWidget>(w, tab + "Tab"));
        return w;
    }
    static std::string chance(const StatsWindow& w, const std::string& tab) {
        return named<QLabel>(w, tab + "Chance")->text().toStdString();
    }
    static bool simulating(const StatsWindow& w, const std::string& tab) {
        return named<QProgressBar>(w, tab + "ChanceProgress")->isVisible();
    }
    static void ask(const StatsWindow& w, const std::string& tab) {
        auto* button = named<QAbstractButton>(w, tab + "ChanceAsk");
        ASSERT_TRUE(button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
    }
};

// What the engine says of the tab's range: the same runs, the same seed, the same sentence.
std::string engineSays(BandKind kind, const DrawTable& draws, DrawRange range) {
    const int outside = kind == BandKind::Numbers ? numberStatistics(draws, range, 35).outsideBand
                                                  : pairStatistics(draws, range, 35).outsideBand;
    return outsideChanceSentence(
        test::resultOf(simulateOutside(kind, drawsIn(clampedRange(range, draws.size())), 7, 35)),
        outside);
}

} // namespace

TEST_F(BandChanceViewTest, SimulatesOnlyWhenAskedAndKeepsTheResultForTheSameSize) {
    for (const std::string tab : {"numbers", "pairs"}) {
        SCOPED_TRACE(tab);
        const BandKind kind = tab == "numbers" ? BandKind::Numbers : BandKind::Pairs;
        StatsWindow& w = openOn(kDraws, tab);
        EXPECT_FALSE(simulating(w, tab)) << "nothing runs before it is asked for";
        EXPECT_NE(chance(w, tab).find("Ask"), std::string::npos) << chance(w, tab);
        ask(w, tab);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !simulating(w, tab); }, 60000));
        EXPECT_EQ(chance(w, tab), engineSays(kind, form->Draws(), {1, 5}));
        EXPECT_FALSE(named<QAbstractButton>(w, tab + "ChanceAsk")->isVisible());

        // Another size asks again; back to five draws, the kept result shows at once, for the
        // count outside this range has.
        w.setRange({2, 4});
        EXPECT_TRUE(named<QAbstractButton>(w, tab + "ChanceAsk")->isVisible());
        w.setRange({1, 5});
        EXPECT_EQ(chance(w, tab), engineSays(kind, form->Draws(), {1, 5}));
        EXPECT_FALSE(simulating(w, tab));
        form.reset();
    }
}

// A failure inside a worker of the simulation, or no thread for it, is said under the band
// line, and asking again simulates.
TEST_F(BandChanceViewTest, AFailureOnItsThreadsIsSaidAndAskingAgainSimulates) {
    struct Case {
        unsigned start, share;
        const char* says;
    };
    const Case cases[] = {
        {0, 1, "Could not simulate: not enough memory"},
        {1, 0, "Could not simulate: no thread could be started (Resource temporarily unavailable)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        StatsWindow& w = openOn(kDraws, "numbers");
        {
            const InjectedThreadFaults fault(c.start, c.share);
            ask(w, "numbers");
            ASSERT_TRUE(QTest::qWaitFor([&] { return !simulating(w, "numbers"); }, 60000));
        }
        EXPECT_EQ(chance(w, "numbers"), c.says);
        ask(w, "numbers");
        ASSERT_TRUE(QTest::qWaitFor([&] { return !simulating(w, "numbers"); }, 60000));
        EXPECT_EQ(chance(w, "numbers"), engineSays(BandKind::Numbers, form->Draws(), {1, 5}));
        form.reset();
    }
}

TEST_F(BandChanceViewTest, CancelStopsItAndClosingMidwayIsSafe) {
    std::string many;
    for (int i = 0; i < 200000; ++i)
        many += "1 2 3 4 5 6 7\n";
    StatsWindow& w = openOn(many, "pairs");
    ask(w, "pairs");
    ASSERT_TRUE(simulating(w, "pairs"));
    EXPECT_NE(chance(w, "pairs").find("Simulating 10000 fair histories of 200000 draws"),
              std::string::npos)
        << chance(w, "pairs");
    QTest::mouseClick(named<QAbstractButton>(w, "pairsChanceCancel"), Qt::LeftButton);
    EXPECT_FALSE(simulating(w, "pairs"));
    EXPECT_EQ(chance(w, "pairs"), "Cancelled");
    EXPECT_TRUE(named<QAbstractButton>(w, "pairsChanceAsk")->isVisible());
    // No late result comes in after the cancel.
    QTest::qWait(200);
    EXPECT_EQ(chance(w, "pairs"), "Cancelled");

    // Asked again and closed on its way: the window goes without waiting for the runs.
    ask(w, "pairs");
    ASSERT_TRUE(simulating(w, "pairs"));
    form.reset();
}
