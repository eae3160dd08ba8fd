// SPDX-License-Identifier: GPL-3.0-or-later
#include "stats_chart.h"

#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLegend>
#include <QLineSeries>
#include <QValueAxis>

#include <algorithm>

namespace quorlin::chart {

QChartView* makeView(QWidget* parent) {
    auto* chart = new QChart;
    chart->legend()->setAlignment(Qt::AlignTop);
    chart->setMargins(QMargins(4, 4, 4, 4));
    auto* view = new QChartView(chart, parent);
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumHeight(220);
    return view;
}

void clear(QChart* chart) {
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
}

QBarSet* barSet(const QString& name, const QColor& colour) {
    auto* set = new QBarSet(name);
    set->setColor(colour);
    set->setBorderColor(colour);
    return set;
}

QLineSeries* level(const QString& name, double y, int categories, QPen pen) {
    auto* line = new QLineSeries;
    line->setName(name);
    line->append(-0.5, y);
    line->append(categories - 0.5, y);
    line->setPen(pen);
    return line;
}

QValueAxis* countAxis(const QString& title, double top) {
    auto* axis = new QValueAxis;
    axis->setTitleText(title);
    axis->setRange(0, std::max(top, 1.0));
    axis->setLabelFormat("%.0f");
    axis->applyNiceNumbers();
    return axis;
}

} // namespace quorlin::chart
