// SPDX-License-Identifier: GPL-3.0-or-later
// The Pairs tab: how often every two numbers came together, and how many lie outside their band.
#include "analysis/stats_table.h"
#include "platform/widgets/qt_convert.h"
#include "stats_model.h"
#include "stats_tab.h"

#include <QLabel>

namespace quorlin {

namespace {

class PairsTab : public StatsTab {
public:
    explicit PairsTab(const StatsTabParts& parts) : parts_(parts), band_(new QLabel(parts.page)) {
        band_->setObjectName("pairsBand");
    }

    QWidget* below() override { return band_; }

    void compute(const LoadedHistory& history, DrawRange range, int poolSize) override {
        auto table = std::make_unique<PairsTable>(pairStatistics(history.draws(), range, poolSize));
        parts_.rangeLabel->setText(toQString(rangeSentence(table->statistics().range)));
        band_->setText(toQString(bandSentence(table->statistics())));
        parts_.model->setTable(std::move(table));
    }

private:
    StatsTabParts parts_;
    QLabel* band_;
};

} // namespace

std::unique_ptr<StatsTab> makePairsTab(const StatsTabParts& parts) {
    return std::make_unique<PairsTab>(parts);
}

} // namespace quorlin
