// SPDX-License-Identifier: GPL-3.0-or-later
// What the window writes must be readable: the label under Open whole or in its tip, counts in
// tooltips as words, no column for a tier no ticket can meet, tier names on the chart's axis,
// and the numbers along the pairs heat map.
#include "window_fixture.h"

#include "session/extra_choice.h"
#include "session/loaded_label.h"
#include "window/pairs_heat_map.h"
#include "window/stats_model.h"
#include "window/stats_window.h"

#include <QBarCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QGraphicsTextItem>
#include <QTabWidget>

#include <algorithm>
#include <filesystem>

using namespace quorlin;
using namespace quorlin::test;

namespace {

template <typename T> T* named(const QObject& parent, const std::string& name) {
    for (QObject* o : parent.findChildren<QObject*>(QString::fromStdString(name)))
        if (auto* found = dynamic_cast<T*>(o))
            return found;
    ADD_FAILURE() << "nothing named " << name;
    return nullptr;
}

std::vector<std::string> headers(const StatsModel& model) {
    std::vector<std::string> out;
    for (int c = 0; c < model.columnCount(); ++c)
        out.push_back(
            model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().toStdString());
    return out;
}

StatsWindow& countAndOpenStatistics(TForm1& f, const std::string& tickets) {
    f.Memo1->setPlainText(QString::fromStdString(tickets));
    Application().guard([&] { f.StringGrid1Click(); });
    Application().guard([&] { f.Button_StatisticsClick(); });
    QApplication::processEvents();
    return *f.findChild<StatsWindow*>("StatsWindow");
}

// The label under Open shows what it says within its own place, or as much as fits with the
// whole of it in its tip; the controls around it stay where they are.
TEST_F(WindowTest, TheLabelUnderOpenShowsAllItSaysOrHasItInItsTip) {
    writeFile("6x49.txt", "1 2 3 4 5 6\n7 8 9 10 11 12\nnot a draw\n");
    auto f = start({path("6x49.txt")});
    host->shown.clear();
    const QRect place = f->Label_Loaded->geometry();
    const int exportTop = f->Button_export->y();
    struct Case {
        Game listed;
    } cases[] = {{Game{6, 49}}, {Game{6, 49, 1, 13}}, {Game{5, 49, 2, 12}}, {Game{7, 80, 1, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.listed.name());
        pickGame(*f, c.listed);
        const QString whole = QString::fromStdString(loadedLabelText("6x49.txt", f->history(), 1));
        const QString shown = f->Label_Loaded->text();
        const QRect room = f->Label_Loaded->contentsRect();
        const QRect needed = f->Label_Loaded->fontMetrics().boundingRect(
            QRect(0, 0, room.width(), 1 << 20), Qt::TextWordWrap, shown);
        EXPECT_LE(needed.height(), room.height()) << shown.toStdString();
        if (shown != whole) {
            EXPECT_TRUE(shown.endsWith(QString::fromUtf8("\xE2\x80\xA6"))) << shown.toStdString();
            EXPECT_TRUE(whole.startsWith(shown.chopped(1).trimmed()));
            EXPECT_TRUE(f->Label_Loaded->toolTip().contains(whole))
                << f->Label_Loaded->toolTip().toStdString();
        }
        EXPECT_TRUE(f->Label_Loaded->toolTip().contains(QString::fromStdString(path("6x49.txt"))));
        EXPECT_EQ(f->Label_Loaded->geometry(), place);
        EXPECT_EQ(f->Button_export->y(), exportTop);
        EXPECT_LE(place.bottom(), exportTop);
    }
    // The case that was cut: the lists name another extra part than the draws'.
    pickGame(*f, Game{6, 49, 1, 13});
    EXPECT_NE(f->Label_Loaded->toolTip().indexOf("The lists say 6x49+1x13; these draws are 6x49."),
              -1)
        << f->Label_Loaded->toolTip().toStdString();
}

// Without the grid's leading zero, and in the singular for one.
TEST_F(WindowTest, ATooltipWritesItsCountAsAWord) {
    writeFile("7x35.txt", "1 2 3 4 5 6 7\n");
    auto f = start();
    f->Memo1->setPlainText("1 2 3 4 5 6 7\n1 9 10\n1 2 10\n20 21 22");
    clickCell(*f, 2, 1);
    const int hitsColumn = 9;
    ASSERT_EQ(f->StringGrid1->Cells(hitsColumn, 1), " 07 01 02 00");
    const int countWidth = f->StringGrid1->TextWidth(" 00");
    const char* expected[] = {
        "ticket 1: 1 2 3 4 5 6 7 \xE2\x80\x94 7 hits", "ticket 2: 1 9 10 \xE2\x80\x94 1 hit",
        "ticket 3: 1 2 10 \xE2\x80\x94 2 hits", "ticket 4: 20 21 22 \xE2\x80\x94 0 hits"};
    for (int t = 0; t < 4; ++t)
        EXPECT_EQ(f->StringGrid1CellHint(hitsColumn, 1, t * countWidth + countWidth / 2),
                  expected[t]);
}

// With a bonus from the same drum, a ticket of B numbers that holds all B main numbers has
// none left for the bonus: the window shows no such tier, the command line keeps its column.
TEST_F(WindowTest, TheTicketsTabShowsNoTierNoTicketCanMeet) {
    writeFile("7x35.txt", "1 2 3 4 5 6 7\n");
    writeFile("6x49+b.txt", "1 2 3 4 5 6 + 7\n8 9 10 11 12 13 + 1\n");
    auto f = start();
    pickGame(*f, Game{6, 49, 1, 0});
    ASSERT_EQ(f->Draws().size(), 2);
    StatsWindow& w = countAndOpenStatistics(*f, "1 2 3 4 5 6\n1 2 3 4 5 7");
    const std::vector<std::string> shown = headers(*named<StatsModel>(w, "ticketsModel"));
    for (const char* tier : {"6+0", "5+1", "e6+0", "e5+1"})
        EXPECT_NE(std::find(shown.begin(), shown.end(), tier), shown.end()) << tier;
    for (const char* tier : {"6+1", "e6+1"})
        EXPECT_EQ(std::find(shown.begin(), shown.end(), tier), shown.end()) << tier;
    // The chart has no bar for it either.
    auto* chart = named<QChartView>(w, "ticketsChart");
    QBarCategoryAxis* axis = nullptr;
    for (QAbstractAxis* a : chart->chart()->axes(Qt::Horizontal))
        axis = axis ? axis : qobject_cast<QBarCategoryAxis*>(a);
    ASSERT_NE(axis, nullptr);
    EXPECT_FALSE(axis->categories().contains("6+1"));
    EXPECT_TRUE(axis->categories().contains("6+0"));
    // A ticket of seven can meet it: the column is back.
    countAndOpenStatistics(*f, "1 2 3 4 5 6\n1 2 3 4 5 6 7");
    const std::vector<std::string> seven = headers(*named<StatsModel>(w, "ticketsModel"));
    EXPECT_NE(std::find(seven.begin(), seven.end(), "6+1"), seven.end());
}

// Each tier is named in full under its bar, not cut to "...".
TEST_F(WindowTest, TheTierChartNamesEveryTierReadably) {
    writeFile("7x35.txt", "1 2 3 4 5 6 7\n");
    writeFile("5x50+2x12.txt", "1 2 3 4 5 + 1 2\n6 7 8 9 10 + 3 4\n");
    auto f = start();
    pickGame(*f, Game{5, 50, 2, 12});
    StatsWindow& w = countAndOpenStatistics(*f, "1 2 3 4 5 + 1 2");
    w.resize(760, 700);
    QApplication::processEvents();
    auto* view = named<QChartView>(w, "ticketsChart");
    ASSERT_GT(view->width(), 100);
    QImage image(view->viewport()->size(), QImage::Format_RGB32);
    view->viewport()->render(&image);
    QStringList tiers;
    for (int m = 0; m <= 5; ++m)
        for (int e = 0; e <= 2; ++e)
            tiers << QString("%1+%2").arg(m).arg(e);
    QStringList written;
    for (QGraphicsItem* item : view->scene()->items()) {
        auto* label = dynamic_cast<QGraphicsTextItem*>(item);
        if (label && label->isVisible())
            written << label->toPlainText();
    }
    for (const QString& tier : tiers)
        EXPECT_TRUE(written.contains(tier))
            << tier.toStdString() << " among " << written.join(" | ").toStdString();
}

// The rows and columns of the heat map carry their numbers: 1 and a number every few cells,
// written beside the grid and not over it.
TEST_F(WindowTest, ThePairsHeatMapNumbersItsRowsAndColumns) {
    writeFile("7x35.txt", std::string("1 2 3 4 5 6 7\n8 9 10 11 12 13 14\n"));
    auto f = start();
    StatsWindow& w = countAndOpenStatistics(*f, "1 2 3");
    w.tabWidget()->setCurrentWidget(named<QWidget>(w, "pairsTab"));
    QApplication::processEvents();
    auto* map = named<PairsHeatMap>(w, "pairsHeatMap");
    ASSERT_NE(map, nullptr);
    const std::vector<int> numbers = map->axisNumbers();
    ASSERT_GE(numbers.size(), 3u);
    EXPECT_EQ(numbers.front(), 1);
    EXPECT_LE(numbers.back(), 35);
    EXPECT_GE(numbers.back(), 30);
    QImage image(map->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    map->render(&image);
    const QRect first = map->cellRect(1, 1);
    ASSERT_GT(first.left(), 0);
    ASSERT_GT(first.top(), 0);
    const auto inked = [&](const QRect& r) {
        for (int y = std::max(r.top(), 0); y <= r.bottom() && y < image.height(); ++y)
            for (int x = std::max(r.left(), 0); x <= r.right() && x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 128)
                    return true;
        return false;
    };
    for (const int n : numbers) {
        SCOPED_TRACE(n);
        const QRect row = map->cellRect(n, 1);
        const QRect column = map->cellRect(1, n);
        EXPECT_TRUE(inked(QRect(0, row.top(), first.left() - 1, row.height()))) << "row";
        EXPECT_TRUE(inked(QRect(column.left(), 0, column.width(), first.top() - 1))) << "column";
    }
}

} // namespace
