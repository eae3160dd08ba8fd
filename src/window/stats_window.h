#pragma once

#include "analysis/loaded_history.h"
#include "analysis/statistics.h"
#include "platform/widgets/controls.h"

#include <QWidget>

#include <array>
#include <cstdint>
#include <optional>

class QChart;
class QChartView;
class QComboBox;
class QLabel;
class QSpinBox;
class QTabWidget;
class QTableView;

namespace quorlin {

class StatsModel;
class StatsSortModel;

// How the tickets did against chance and how every number and pair behaved, over a range of
// the loaded draws. It reads the main window's history and follows it: every change recomputes
// what is on show, and only that, and only while the window is open. A tab left stale is
// computed when it is shown.
class StatsWindow : public QWidget {
public:
    enum Tab { Tickets, Numbers, Pairs };
    static constexpr int kTabs = 3;

    StatsWindow(const LoadedHistory& history, QWidget* parent);
    ~StatsWindow() override;

    // The range, as the boxes at the top set it. A quick choice follows the history as it
    // grows; a range typed in keeps its ends, cut to the draws there are.
    DrawRange range() const { return range_; }
    void setRange(DrawRange range);
    // The newest `count` draws; 0 for all of them.
    void chooseNewest(int count);

    // Brings every tab up to date, not only the one on show.
    void computeAll();
    // How often a tab's table was made, so it can be seen that nothing is made while closed.
    int recomputes(Tab tab) const { return tabs_[tab].recomputes; }

    StatsModel* model(Tab tab) const { return tabs_[tab].model; }
    StatsSortModel* sorted(Tab tab) const { return tabs_[tab].sorted; }
    QTableView* view(Tab tab) const { return tabs_[tab].view; }
    TButton* exportButton(Tab tab) const { return tabs_[tab].exportButton; }
    QLabel* rangeLabel(Tab tab) const { return tabs_[tab].rangeLabel; }
    QTabWidget* tabWidget() const { return tabWidget_; }
    QSpinBox* fromBox() const { return from_; }
    QSpinBox* toBox() const { return to_; }
    QComboBox* quickChoice() const { return quick_; }
    QChartView* ticketChart() const { return ticketChart_; }
    QChartView* numberChart() const { return numberChart_; }
    QLabel* uniformityLabel() const { return uniformity_; }
    QLabel* numberBandLabel() const { return numberBand_; }
    QLabel* foreignLabel() const { return foreign_; }
    QLabel* pairBandLabel() const { return pairBand_; }
    // The ticket the chart shows: its row in the table's own order.
    int chartedTicket() const { return chartedTicket_; }

    // The Export buttons: the tab's table as the command line writes it.
    void exportTable(Tab tab);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // What a table was made from; a tab whose inputs are unchanged is not made again.
    struct Inputs {
        uint64_t revision = 0;
        int poolSize = 0;
        DrawRange range;
        bool operator==(const Inputs&) const = default;
    };
    struct TabParts {
        StatsModel* model = nullptr;
        StatsSortModel* sorted = nullptr;
        QTableView* view = nullptr;
        TButton* exportButton = nullptr;
        QLabel* rangeLabel = nullptr;
        std::optional<Inputs> madeFrom;
        int recomputes = 0;
    };

    void follow();
    QWidget* makeTab(Tab tab, QWidget* above, QWidget* below);
    void takeRange();
    void showRange();
    Inputs inputs(Tab tab) const;
    void computeIfStale(Tab tab);
    void computeTickets(const Inputs& in);
    void computeNumbers(const Inputs& in);
    void computePairs(const Inputs& in);
    void chartTicket(int row);
    void selectChartedTicket();

    const LoadedHistory& history_;
    Subscription following_;
    DrawRange range_;
    int newest_ = 0; // the quick choice: newest draws, 0 all, -1 the range typed in
    DrawRange typed_;
    std::array<TabParts, kTabs> tabs_;
    QTabWidget* tabWidget_ = nullptr;
    QSpinBox* from_ = nullptr;
    QSpinBox* to_ = nullptr;
    QComboBox* quick_ = nullptr;
    QChartView* ticketChart_ = nullptr;
    QChartView* numberChart_ = nullptr;
    QLabel* uniformity_ = nullptr;
    QLabel* numberBand_ = nullptr;
    QLabel* foreign_ = nullptr;
    QLabel* pairBand_ = nullptr;
    int chartedTicket_ = -1;
    TSaveDialog saveDialog_;
};

} // namespace quorlin
