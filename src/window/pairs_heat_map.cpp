// SPDX-License-Identifier: GPL-3.0-or-later
#include "pairs_heat_map.h"

#include <QFontMetrics>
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

QSize PairsHeatMap::axisRoom() const {
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(QString::number(std::max(pool_, 1))) + 4,
            metrics.height() + 2};
}

int PairsHeatMap::axisGap(int cell) const {
    // Neither the row numbers nor the column numbers may touch.
    const QFontMetrics metrics(font());
    const int need = std::max(metrics.height(),
                              metrics.horizontalAdvance(QString::number(std::max(pool_, 1))) + 4);
    cell = std::max(cell, 1);
    return (need + cell - 1) / cell;
}

QRect PairsHeatMap::gridRect() const {
    if (pool_ <= 0)
        return {};
    const QSize room = axisRoom();
    const int cell =
        std::max(1, std::min(width() - room.width(), height() - room.height()) / pool_);
    return QRect(room.width(), room.height(), cell * pool_, cell * pool_);
}

std::vector<int> PairsHeatMap::axisNumbers() const {
    std::vector<int> numbers;
    const QRect grid = gridRect();
    if (grid.isEmpty())
        return numbers;
    const int gap = axisGap(grid.width() / pool_);
    int step = gap;
    for (const int nice : {1, 2, 5, 10, 20, 50, 100})
        if (nice >= gap) {
            step = nice;
            break;
        }
    // 1 as well, when it keeps its distance from the first step.
    if (step == 1 || step - 1 >= gap)
        numbers.push_back(1);
    for (int n = step; n <= pool_; n += step)
        if (n > 1)
            numbers.push_back(n);
    return numbers;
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
    // The numbers of the rows on the left, of the columns above.
    painter.setPen(palette().color(QPalette::WindowText));
    const QSize room = axisRoom();
    for (const int n : axisNumbers()) {
        const QRect cell = cellRect(n, n);
        const QString text = QString::number(n);
        painter.drawText(
            QRect(0, cell.center().y() - room.height() / 2, room.width() - 3, room.height()),
            Qt::AlignRight | Qt::AlignVCenter, text);
        painter.drawText(
            QRect(cell.center().x() - room.width(), 0, 2 * room.width(), room.height() - 1),
            Qt::AlignHCenter | Qt::AlignBottom, text);
    }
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
