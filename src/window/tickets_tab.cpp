// SPDX-License-Identifier: GPL-3.0-or-later
// The Tickets tab: how each ticket did against chance, and a chart of the one selected.
#include "analysis/stats_table.h"
#include "platform/widgets/application.h"
#include "platform/widgets/qt_convert.h"
#include "stats_chart.h"
#include "stats_model.h"
#include "stats_tab.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QTableView>
#include <QValueAxis>

#include <algorithm>

namespace quorlin {

namespace {

class TicketsTab : public StatsTab {
public:
    explicit TicketsTab(const StatsTabParts& parts)
        : parts_(parts), chart_(chart::makeView(parts.page)), note_(new QLabel(parts.page)) {
        chart_->setObjectName("ticketsChart");
        note_->setObjectName("ticketsNote");
        note_->setWordWrap(true);
        QObject::connect(parts_.view->selectionModel(), &QItemSelectionModel::currentRowChanged,
                         chart_, [this](const QModelIndex& current) {
                             if (current.isValid())
                                 Application().guard([&] {
                                     chartTicket(parts_.sorted->mapToSource(current).row());
                                 });
                         });
    }

    // The tickets were cleaned and counted for the pool of their count.
    int poolSize(const LoadedHistory& history) const override {
        return history.poolSize().value_or(history.game().pool);
    }
    QWidget* above() override { return note_; }
    QWidget* below() override { return chart_; }
    int belowStretch() const override { return 1; }

    void compute(const LoadedHistory& history, DrawRange range, int poolSize) override {
        auto table = std::make_unique<TicketsTable>(ticketStatistics(
            history.draws(), range, poolSize, history.tickets(), history.ticketSets(),
            TicketCounting::fromHits(hitCountsOf(history.hits()))));
        const int rows = table->rowCount();
        rangeSentence_ = rangeSentence(table->statistics().range);
        rows_ = rows;
        showRangeLine();
        std::string note;
        for (const std::string& line : ticketTestSentences(table->statistics()))
            note += line + "; ";
        note_->setText(toQString(note + kPickedAfterLooking));
        parts_.model->setTable(std::move(table));
        // The same ticket stays charted across a recount, as long as it still has a row.
        chartTicket(charted_ >= 0 && charted_ < rows ? charted_ : (rows ? 0 : -1));
        selectChartedTicket();
    }

    void boxChanged() override {
        if (rows_ == 0)
            showRangeLine();
    }

private:
    // Before the first count the box may hold tickets all the same: the line says how to count
    // them rather than leaving the tab emptier than the box.
    void showRangeLine() {
        std::string tickets;
        if (rows_ > 0)
            tickets = formatCount(rows_) + (rows_ == 1 ? " ticket" : " tickets");
        else if (const size_t inBox = parts_.ticketsInBox ? parts_.ticketsInBox() : 0)
            tickets = "click a draw in the main window to count the " +
                      (inBox == 1 ? std::string("ticket")
                                  : formatCount(static_cast<long long>(inBox)) + " tickets") +
                      " in the box";
        else
            tickets = "no tickets counted";
        parts_.rangeLabel->setText(toQString(rangeSentence_ + " \xC2\xB7 " + tickets));
    }

    void selectChartedTicket() {
        if (charted_ < 0)
            return;
        const QModelIndex at = parts_.sorted->mapFromSource(parts_.model->index(charted_, 0));
        const QSignalBlocker blocker(parts_.view->selectionModel());
        parts_.view->selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect |
                                                               QItemSelectionModel::Rows);
    }

    void chartTicket(int row) {
        charted_ = row;
        QChart* chart = chart_->chart();
        chart::clear(chart);
        const auto* table = static_cast<const TicketsTable*>(parts_.model->table());
        if (!table || row < 0 || row >= table->rowCount()) {
            chart->setTitle("No ticket counted: type tickets in the main window and click a draw");
            return;
        }
        const TicketRow& r = table->statistics().rows[static_cast<size_t>(row)];
        chart->setTitle(toQString("Ticket " + formatCount(row + 1) + ": " + r.ticket +
                                  " \xE2\x80\x94 draws with each number of hits"));
        QBarSet* observed = chart::barSet("drawn", chart::kObserved);
        QBarSet* expected = chart::barSet("expected by chance", chart::kExpected);
        QStringList categories;
        double top = 0;
        for (size_t k = 0; k < r.draws.size(); ++k) {
            observed->append(r.draws[k]);
            expected->append(r.chance.expected[k]);
            top = std::max({top, static_cast<double>(r.draws[k]), r.chance.expected[k]});
            categories << QString::number(k);
        }
        auto* series = new QBarSeries;
        series->append(observed);
        series->append(expected);
        chart->addSeries(series);
        auto* x = new QBarCategoryAxis;
        x->append(categories);
        x->setTitleText("hits");
        QValueAxis* y = chart::countAxis("draws", top * 1.05);
        chart->addAxis(x, Qt::AlignBottom);
        chart->addAxis(y, Qt::AlignLeft);
        series->attachAxis(x);
        series->attachAxis(y);
    }

    StatsTabParts parts_;
    QChartView* chart_;
    QLabel* note_;     // what the p-values mean
    int charted_ = -1; // the charted ticket: its row in the table's own order
    std::string rangeSentence_;
    int rows_ = 0; // the tickets counted
};

} // namespace

std::unique_ptr<StatsTab> makeTicketsTab(const StatsTabParts& parts) {
    return std::make_unique<TicketsTab>(parts);
}

} // namespace quorlin
