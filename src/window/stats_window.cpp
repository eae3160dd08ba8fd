#include "stats_window.h"

#include "analysis/stats_table.h"
#include "platform/core/file_io.h"
#include "platform/core/text_utils.h"
#include "platform/widgets/qt_convert.h"
#include "stats_model.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>

namespace quorlin {

namespace {

// The quick choices: the newest so many draws, 0 for all; -1 stands for a range typed in.
constexpr int kQuickChoices[] = {0, 100, 500, 1000, -1};

const QColor kObserved(0x2f, 0x6f, 0xb0);
const QColor kExpected(0xd0, 0x6a, 0x1e);
const QColor kBand(0x70, 0x70, 0x70);

QChartView* makeChartView(QWidget* parent) {
    auto* chart = new QChart;
    chart->legend()->setAlignment(Qt::AlignTop);
    chart->setMargins(QMargins(4, 4, 4, 4));
    auto* view = new QChartView(chart, parent);
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumHeight(220);
    return view;
}

void clearChart(QChart* chart) {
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

// A level across every category of a bar chart: categories sit at 0, 1, ... on the axis.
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

} // namespace

StatsWindow::StatsWindow(const LoadedHistory& history, QWidget* parent)
    : QWidget(parent, Qt::Window), history_(history) {
    setWindowTitle("Quorlin statistics");
    setObjectName("StatsWindow");
    resize(1000, 760);

    auto* rangeRow = new QHBoxLayout;
    from_ = new QSpinBox(this);
    to_ = new QSpinBox(this);
    quick_ = new QComboBox(this);
    for (QSpinBox* box : {from_, to_}) {
        // Typing a number recomputes once, not once per digit.
        box->setKeyboardTracking(false);
        box->setAccelerated(true);
    }
    quick_->addItems({"all draws", "newest 100", "newest 500", "newest 1000", "the range typed"});
    rangeRow->addWidget(new QLabel("draws from", this));
    rangeRow->addWidget(from_);
    rangeRow->addWidget(new QLabel("to", this));
    rangeRow->addWidget(to_);
    rangeRow->addSpacing(12);
    rangeRow->addWidget(quick_);
    rangeRow->addStretch(1);

    tabWidget_ = new QTabWidget(this);
    ticketChart_ = makeChartView(this);
    numberChart_ = makeChartView(this);
    uniformity_ = new QLabel(this);
    numberBand_ = new QLabel(this);
    foreign_ = new QLabel(this);
    pairBand_ = new QLabel(this);

    auto* numbersAbove = new QWidget(this);
    auto* numbersAboveLayout = new QVBoxLayout(numbersAbove);
    numbersAboveLayout->setContentsMargins(0, 0, 0, 0);
    numbersAboveLayout->addWidget(numberChart_, 1);
    numbersAboveLayout->addWidget(uniformity_);
    auto* numbersBelow = new QWidget(this);
    auto* numbersBelowLayout = new QVBoxLayout(numbersBelow);
    numbersBelowLayout->setContentsMargins(0, 0, 0, 0);
    numbersBelowLayout->addWidget(numberBand_);
    numbersBelowLayout->addWidget(foreign_);

    tabWidget_->addTab(makeTab(Tickets, nullptr, ticketChart_), "Tickets");
    tabWidget_->addTab(makeTab(Numbers, numbersAbove, numbersBelow), "Numbers");
    tabWidget_->addTab(makeTab(Pairs, nullptr, pairBand_), "Pairs");

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(rangeRow);
    layout->addWidget(tabWidget_, 1);

    QObject::connect(from_, &QSpinBox::valueChanged, this, [this](int) { takeRange(); });
    QObject::connect(to_, &QSpinBox::valueChanged, this, [this](int) { takeRange(); });
    QObject::connect(quick_, &QComboBox::activated, this, [this](int index) {
        const int choice = kQuickChoices[index];
        if (choice >= 0)
            Application().guard([&] { chooseNewest(choice); });
    });
    QObject::connect(tabWidget_, &QTabWidget::currentChanged, this, [this](int index) {
        if (index >= 0 && isVisible())
            Application().guard([&] { computeIfStale(static_cast<Tab>(index)); });
    });
    QObject::connect(tabs_[Tickets].view->selectionModel(), &QItemSelectionModel::currentRowChanged,
                     this, [this](const QModelIndex& current) {
                         if (current.isValid())
                             chartTicket(tabs_[Tickets].sorted->mapToSource(current).row());
                     });

    saveDialog_.DefaultExt = "csv";
    saveDialog_.Filter = "*.csv|*.csv|*.txt|*.txt|*.*|*.*";
    saveDialog_.OverwritePrompt = true;
    saveDialog_.InitialDir = ExtractFilePath(ParamStr(0));
    showRange();
    following_ = history_.subscribe([this] { follow(); });
}

StatsWindow::~StatsWindow() = default;

QWidget* StatsWindow::makeTab(Tab tab, QWidget* above, QWidget* below) {
    TabParts& parts = tabs_[tab];
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    auto* head = new QHBoxLayout;
    parts.rangeLabel = new QLabel(page);
    parts.exportButton = new TButton(page);
    parts.exportButton->setCaption("Export");
    parts.exportButton->OnClick = [this, tab] { exportTable(tab); };
    head->addWidget(parts.rangeLabel, 1);
    head->addWidget(parts.exportButton);
    layout->addLayout(head);
    if (above)
        layout->addWidget(above, 1);

    parts.model = new StatsModel(page);
    parts.sorted = new StatsSortModel(page);
    parts.sorted->setSourceModel(parts.model);
    parts.view = new QTableView(page);
    parts.view->setModel(parts.sorted);
    parts.view->setSelectionBehavior(QAbstractItemView::SelectRows);
    parts.view->setSelectionMode(QAbstractItemView::SingleSelection);
    parts.view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    parts.view->verticalHeader()->setDefaultSectionSize(parts.view->fontMetrics().height() + 6);
    parts.view->verticalHeader()->hide();
    // Widths from the first rows: measuring thousands of pairs would cost more than the table.
    parts.view->horizontalHeader()->setResizeContentsPrecision(50);
    // The table's own order until a header is clicked: pairs come most frequent first.
    parts.view->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    parts.view->setSortingEnabled(true);
    layout->addWidget(parts.view, 2);
    if (below)
        layout->addWidget(below, tab == Tickets ? 1 : 0);
    return page;
}

void StatsWindow::follow() {
    if (!isVisible())
        return;
    showRange();
    computeIfStale(static_cast<Tab>(tabWidget_->currentIndex()));
}

void StatsWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Application().guard([this] { follow(); });
}

void StatsWindow::setRange(DrawRange range) {
    newest_ = -1;
    typed_ = range;
    showRange();
    follow();
}

void StatsWindow::chooseNewest(int count) {
    newest_ = count;
    showRange();
    follow();
}

// The boxes were changed by hand: the range typed in, with its ends kept in order.
void StatsWindow::takeRange() {
    const DrawRange typed{from_->value(), to_->value()};
    Application().guard([&] {
        setRange(typed.from <= typed.to ? typed : DrawRange{typed.to, typed.from});
    });
}

// Works the range out for the draws there are now and shows it in the boxes.
void StatsWindow::showRange() {
    const DrawTable& draws = history_.draws();
    if (newest_ < 0)
        // Both ends kept within the draws: a range past a shorter history becomes its newest.
        range_ = draws.empty() ? DrawRange{1, 0}
                               : DrawRange{std::clamp(typed_.from, 1, draws.size()),
                                           std::clamp(typed_.to, 1, draws.size())};
    else
        range_ = newest_ == 0 ? wholeHistory(draws) : newestDraws(draws, newest_);
    const int n = draws.size();
    for (QSpinBox* box : {from_, to_}) {
        const QSignalBlocker blocker(box);
        box->setRange(n > 0 ? 1 : 0, n);
        box->setEnabled(n > 0);
    }
    {
        const QSignalBlocker blocker(from_);
        from_->setValue(n > 0 ? range_.from : 0);
    }
    {
        const QSignalBlocker blocker(to_);
        to_->setValue(n > 0 ? range_.to : 0);
    }
    const int choice =
        static_cast<int>(std::find(std::begin(kQuickChoices), std::end(kQuickChoices), newest_) -
                         std::begin(kQuickChoices));
    quick_->setCurrentIndex(choice);
}

StatsWindow::Inputs StatsWindow::inputs(Tab tab) const {
    // The tickets were cleaned and counted for the pool of their count; the numbers and pairs
    // belong to the game set now.
    const int gamePool = history_.game().pool;
    const int ticketPool = history_.poolSize() > 0 ? history_.poolSize() : gamePool;
    return {history_.revision(), tab == Tickets ? ticketPool : gamePool, range_};
}

void StatsWindow::computeIfStale(Tab tab) {
    const Inputs in = inputs(tab);
    if (tabs_[tab].madeFrom == in)
        return;
    // Marked made first: a failure is reported once, not again on every follow.
    tabs_[tab].madeFrom = in;
    ++tabs_[tab].recomputes;
    switch (tab) {
    case Tickets:
        computeTickets(in);
        break;
    case Numbers:
        computeNumbers(in);
        break;
    case Pairs:
        computePairs(in);
        break;
    }
    tabs_[tab].view->resizeColumnsToContents();
}

void StatsWindow::computeAll() {
    showRange();
    for (int tab = 0; tab < kTabs; ++tab)
        computeIfStale(static_cast<Tab>(tab));
}

void StatsWindow::computeTickets(const Inputs& in) {
    auto table = std::make_unique<TicketsTable>(ticketStatistics(
        history_.draws(), in.range, in.poolSize, history_.tickets(), history_.ticketSets(),
        TicketCounting::fromHits(hitCountsOf(history_.hits()))));
    const int rows = table->rowCount();
    tabs_[Tickets].rangeLabel->setText(
        toQString(rangeSentence(table->statistics().range) + " \xC2\xB7 " +
                  (rows == 0 ? std::string("no tickets counted")
                             : formatCount(rows) + (rows == 1 ? " ticket" : " tickets"))));
    tabs_[Tickets].model->setTable(std::move(table));
    // The same ticket stays charted across a recount, as long as it still has a row.
    chartTicket(chartedTicket_ >= 0 && chartedTicket_ < rows ? chartedTicket_ : (rows ? 0 : -1));
    selectChartedTicket();
}

void StatsWindow::selectChartedTicket() {
    TabParts& parts = tabs_[Tickets];
    if (chartedTicket_ < 0)
        return;
    const QModelIndex at = parts.sorted->mapFromSource(parts.model->index(chartedTicket_, 0));
    const QSignalBlocker blocker(parts.view->selectionModel());
    parts.view->selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect |
                                                          QItemSelectionModel::Rows);
}

void StatsWindow::chartTicket(int row) {
    chartedTicket_ = row;
    QChart* chart = ticketChart_->chart();
    clearChart(chart);
    const auto* table = static_cast<const TicketsTable*>(tabs_[Tickets].model->table());
    if (!table || row < 0 || row >= table->rowCount()) {
        chart->setTitle("No ticket counted: type tickets in the main window and click a draw");
        return;
    }
    const TicketStatistics& s = table->statistics();
    const TicketRow& r = s.rows[static_cast<size_t>(row)];
    chart->setTitle(toQString("Ticket " + formatCount(row + 1) + ": " + r.ticket +
                              " \xE2\x80\x94 draws with each number of hits"));
    QBarSet* observed = barSet("drawn", kObserved);
    QBarSet* expected = barSet("expected by chance", kExpected);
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
    QValueAxis* y = countAxis("draws", top * 1.05);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(x);
    series->attachAxis(y);
}

void StatsWindow::computeNumbers(const Inputs& in) {
    auto table =
        std::make_unique<NumbersTable>(numberStatistics(history_.draws(), in.range, in.poolSize));
    const NumberStatistics& s = table->statistics();
    tabs_[Numbers].rangeLabel->setText(toQString(rangeSentence(s.range)));
    uniformity_->setText(toQString("Uniformity: " + uniformitySentence(s)));
    numberBand_->setText(toQString(bandSentence(s)));
    std::string odd = foreignNumbersSentence(s);
    const std::string repeats = repeatedNumbersSentence(s);
    if (!repeats.empty())
        odd += (odd.empty() ? "" : "; ") + repeats;
    foreign_->setText(toQString(odd));
    foreign_->setVisible(!odd.empty());

    QChart* chart = numberChart_->chart();
    clearChart(chart);
    chart->setTitle("Times each number was drawn");
    QBarSet* drawn = barSet("drawn", kObserved);
    double top = s.band.high;
    for (const NumberRow& r : s.rows) {
        drawn->append(r.drawn);
        top = std::max(top, static_cast<double>(r.drawn));
    }
    auto* bars = new QBarSeries;
    bars->setBarWidth(0.7);
    bars->append(drawn);
    chart->addSeries(bars);
    const int n = static_cast<int>(s.rows.size());
    QPen expectedPen(kExpected, 2);
    QPen bandPen(kBand, 1.5, Qt::DashLine);
    QLineSeries* expected = level("expected", s.expected, n, expectedPen);
    QLineSeries* low = level("95% band of a fair draw", s.band.low, n, bandPen);
    QLineSeries* high = level("", s.band.high, n, bandPen);
    for (QLineSeries* line : {expected, low, high})
        chart->addSeries(line);
    // Number n's bar sits at n - 1. A label under every bar does not fit 80 numbers, so past
    // 20 only 1 and every fifth are named.
    auto* x = new QCategoryAxis;
    x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    x->setStartValue(-0.5);
    x->setRange(-0.5, n - 0.5);
    x->setGridLineVisible(false);
    const int step = n <= 20 ? 1 : 5;
    for (int number = 1; number <= n; ++number)
        if (number == 1 || number % step == 0)
            x->append(QString::number(number), number - 1);
    x->setTitleText("number");
    QValueAxis* y = countAxis("draws", top * 1.05);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    for (QAbstractSeries* series : chart->series()) {
        series->attachAxis(x);
        series->attachAxis(y);
    }
    // The band is one entry in the legend, not two.
    chart->legend()->markers(high).front()->setVisible(false);

    tabs_[Numbers].model->setTable(std::move(table));
}

void StatsWindow::computePairs(const Inputs& in) {
    auto table =
        std::make_unique<PairsTable>(pairStatistics(history_.draws(), in.range, in.poolSize));
    tabs_[Pairs].rangeLabel->setText(toQString(rangeSentence(table->statistics().range)));
    pairBand_->setText(toQString(bandSentence(table->statistics())));
    tabs_[Pairs].model->setTable(std::move(table));
}

void StatsWindow::exportTable(Tab tab) {
    computeIfStale(tab);
    const StatsTable* table = tabs_[tab].model->table();
    if (!table)
        return;
    static const char* const names[] = {"tickets.csv", "numbers.csv", "pairs.csv"};
    saveDialog_.FileName = names[tab];
    if (!saveDialog_.Execute())
        return;
    writeFileAtomically(saveDialog_.FileName, semicolonText(*table));
}

} // namespace quorlin
