// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the window to a PNG, for the README and for looking at a change without a screen.
// Usage: quorlin_screenshot OUT.png DRAWFILE BALLS POOL [TICKET ...] [--row N] [--stats PREFIX]
// With --stats, the statistics window too, one picture per tab: PREFIX-tickets.png and so on.
#include "platform/widgets/application.h"
#include "platform/widgets/headless_host.h"
#include "window/main.h"
#include "window/stats_tab.h"
#include "window/stats_window.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTabWidget>
#include <QTest>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using namespace quorlin;

namespace {

class FixedEnvironment : public Environment {
public:
    explicit FixedEnvironment(std::vector<std::string> params) : params_(std::move(params)) {}
    TSize screenSize() const override { return {1280, 860}; }
    std::vector<std::string> params() const override { return params_; }

private:
    std::vector<std::string> params_;
};

bool save(QWidget& widget, const std::string& out) {
    QImage image(widget.size(), QImage::Format_ARGB32);
    image.setDevicePixelRatio(1);
    image.fill(Qt::white);
    widget.render(&image);
    if (!image.save(QString::fromStdString(out))) {
        std::fprintf(stderr, "cannot write %s\n", out.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr,
                     "usage: %s OUT.png DRAWFILE BALLS POOL [TICKET ...] [--row N] "
                     "[--stats PREFIX]\n",
                     argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::string out = argv[1];
    const std::string drawFile = argv[2];
    const int balls = std::stoi(argv[3]);
    const int pool = std::stoi(argv[4]);
    std::vector<std::string> tickets;
    int row = 1;
    std::string statsPrefix;
    for (int i = 5; i < argc; ++i) {
        if (std::string(argv[i]) == "--row" && i + 1 < argc)
            row = std::stoi(argv[++i]);
        else if (std::string(argv[i]) == "--stats" && i + 1 < argc)
            statsPrefix = argv[++i];
        else
            tickets.push_back(argv[i]);
    }
    Application().setHost(std::make_shared<HeadlessHost>());
    Application().setEnvironment(std::make_shared<FixedEnvironment>(std::vector<std::string>{
        QCoreApplication::applicationFilePath().toStdString(), "/nonexistent"}));

    TForm1 form;
    form.ComboBox_BALLS->setItemIndex(balls - 3);
    form.ComboBox_FROM->setItemIndex(pool - 10);
    form.ComboBox_BALLSChange();
    form.LoadDraws(drawFile);
    form.Memo1->setLines(tickets);
    form.show();
    QApplication::processEvents();
    form.StringGrid1->setCurrentCell(2, row);
    form.StringGrid1Click();
    QApplication::processEvents();

    if (!save(form, out))
        return 1;
    if (statsPrefix.empty())
        return 0;

    form.Button_StatisticsClick();
    StatsWindow& stats = *form.findChild<StatsWindow*>("StatsWindow");
    QApplication::processEvents();
    for (int tab = 0; tab < stats.tabWidget()->count(); ++tab) {
        stats.tabWidget()->setCurrentIndex(tab);
        QApplication::processEvents();
        // A tab that computes in the background is pictured once its result is in.
        const std::string name = statsTabKinds()[static_cast<size_t>(tab)].name;
        const bool done = QTest::qWaitFor(
            [&] {
                const auto* progress =
                    stats.findChild<QWidget*>(QString::fromStdString(name + "Progress"));
                return !progress || progress->isHidden();
            },
            60000);
        if (!done) {
            std::fprintf(stderr, "the %s tab did not finish within a minute\n", name.c_str());
            return 1;
        }
        QTest::qWait(100); // the chart lays out its axes on a later pass
        if (!save(stats, statsPrefix + "-" + name + ".png"))
            return 1;
    }
    return 0;
}
