// SPDX-License-Identifier: GPL-3.0-or-later
// The Pairs tab: how often every two numbers came together, and how many lie outside their band.
#include "analysis/stats_table.h"
#include "platform/widgets/qt_convert.h"
#include "stats_model.h"
#include "stats_tab.h"

#include <QLabel>
#include <QVBoxLayout>

namespace quorlin {

namespace {

class PairsTab : public StatsTab {
public:
    explicit PairsTab(const StatsTabParts& parts)
        : parts_(parts), below_(new QWidget(parts.page)), band_(new QLabel(below_)),
          standOut_(new QLabel(below_)) {
        band_->setObjectName("pairsBand");
        standOut_->setObjectName("pairsStandOut");
        standOut_->setWordWrap(true);
        auto* layout = new QVBoxLayout(below_);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(band_);
        layout->addWidget(standOut_);
    }

    QWidget* below() override { return below_; }

    void compute(const LoadedHistory& history, DrawRange range, int poolSize) override {
        auto table = std::make_unique<PairsTable>(pairStatistics(history.draws(), range, poolSize));
        parts_.rangeLabel->setText(toQString(rangeSentence(table->statistics().range)));
        band_->setText(toQString(bandSentence(table->statistics())));
        standOut_->setText(toQString(standOutSentence(table->statistics())));
        parts_.model->setTable(std::move(table));
    }

private:
    StatsTabParts parts_;
    QWidget* below_;
    QLabel* band_;
    QLabel* standOut_; // the pairs that stand out after the correction
};

} // namespace

std::unique_ptr<StatsTab> makePairsTab(const StatsTabParts& parts) {
    return std::make_unique<PairsTab>(parts);
}

} // namespace quorlin
