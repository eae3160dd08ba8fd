// SPDX-License-Identifier: GPL-3.0-or-later
#include "pairs_heat_map.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <limits>

namespace quorlin {

PairsHeatMap::PairsHeatMap(QWidget* parent) : QWidget(parent) {
    setObjectName("pairsHeatMap");
    setMinimumSize(160, 160);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QColor PairsHeatMap::colourOf(double deviation) {
    if (!std::isfinite(deviation))
        return kNeutral;
    const double t = std::min(std::abs(deviation) / kFullAt, 1.0);
    const QColor& full = deviation > 0 ? kAbove : kBelow;
    auto mix = [t](int from, int to) {
        return static_cast<int>(std::lround(from + (to - from) * t));
    };
    return QColor(mix(kNeutral.red(), full.red()), mix(kNeutral.green(), full.green()),
                  mix(kNeutral.blue(), full.blue()));
}

void PairsHeatMap::setPairs(const PairStatistics& stats) {
    pool_ = stats.poolSize;
    const auto p = static_cast<size_t>(std::max(pool_, 0));
    deviations_.assign(p * p, std::numeric_limits<double>::quiet_NaN());
    for (const PairRow& r : stats.rows)
        if (r.deviation && r.first >= 1 && r.second >= 1 && r.first <= p && r.second <= p) {
            deviations_[(r.first - 1u) * p + (r.second - 1u)] = *r.deviation;
            deviations_[(r.second - 1u) * p + (r.first - 1u)] = *r.deviation;
        }
    cells_ = QImage(pool_, pool_, QImage::Format_RGB32);
    for (int a = 0; a < pool_; ++a)
        for (int b = 0; b < pool_; ++b)
            cells_.setPixelColor(b, a, colourOf(deviations_[static_cast<size_t>(a) * p + b]));
    update();
}

QRect PairsHeatMap::gridRect() const {
    if (pool_ <= 0)
        return {};
    const int cell = std::max(1, std::min(width(), height()) / pool_);
    return QRect(0, 0, cell * pool_, cell * pool_);
}

QRect PairsHeatMap::cellRect(int a, int b) const {
    const QRect grid = gridRect();
    if (grid.isEmpty() || a < 1 || b < 1 || a > pool_ || b > pool_)
        return {};
    const int cell = grid.width() / pool_;
    return QRect(grid.left() + (b - 1) * cell, grid.top() + (a - 1) * cell, cell, cell);
}

void PairsHeatMap::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect grid = gridRect();
    if (grid.isEmpty())
        return;
    // Whole pixels a cell, no smoothing: every cell keeps its own colour.
    painter.drawImage(grid, cells_);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(grid.adjusted(0, 0, -1, -1));
}

bool PairsHeatMap::event(QEvent* e) {
    if (e->type() != QEvent::ToolTip)
        return QWidget::event(e);
    auto* help = static_cast<QHelpEvent*>(e);
    const QRect grid = gridRect();
    if (!grid.contains(help->pos()) || grid.isEmpty()) {
        QToolTip::hideText();
        return true;
    }
    const int cell = grid.width() / pool_;
    const int a = (help->pos().y() - grid.top()) / cell + 1;
    const int b = (help->pos().x() - grid.left()) / cell + 1;
    const double d = deviations_[static_cast<size_t>(a - 1) * static_cast<size_t>(pool_) +
                                 static_cast<size_t>(b - 1)];
    QString text = QString("%1 and %2").arg(std::min(a, b)).arg(std::max(a, b));
    if (a != b && std::isfinite(d))
        text += QString(": %1 sd").arg(d, 0, 'f', 2);
    QToolTip::showText(help->globalPos(), text, this);
    return true;
}

} // namespace quorlin
