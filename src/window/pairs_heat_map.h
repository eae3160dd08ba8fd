// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "statistics/statistics.h"

#include <QColor>
#include <QImage>
#include <QWidget>

namespace quorlin {

// Every pair's deviation from its expected count as a colour over the P x P grid of numbers:
// more often than chance is red, less is blue, as expected and the diagonal are white. The
// colours are scaled alike on both sides of 0 and full at kFullAt standard deviations, so two
// ranges can be compared by eye.
class PairsHeatMap : public QWidget {
public:
    static constexpr double kFullAt = 3;
    static inline const QColor kAbove{0xc0, 0x30, 0x30};
    static inline const QColor kBelow{0x2f, 0x6f, 0xb0};
    static inline const QColor kNeutral{0xff, 0xff, 0xff};

    explicit PairsHeatMap(QWidget* parent);

    void setPairs(const PairStatistics& stats);
    // Where numbers a and b (1-based) meet, in the widget; empty with no pool.
    QRect cellRect(int a, int b) const;
    // The numbers written beside the grid, on its left for the rows and above it for the
    // columns: 1 and every step that leaves room between them (5, 10, ... for 49 numbers in a
    // small map). Empty with no pool.
    std::vector<int> axisNumbers() const;
    static QColor colourOf(double deviation);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    QRect gridRect() const;
    // The room left of and above the grid that the axis numbers take.
    QSize axisRoom() const;
    // The fewest cells between two numbers written, for cells of that many pixels.
    int axisGap(int cell) const;

    int pool_ = 0;
    QImage cells_;                   // one pixel a cell, scaled up when painted
    std::vector<double> deviations_; // row-major, NaN where there is none
};

} // namespace quorlin
