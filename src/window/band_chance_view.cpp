// SPDX-License-Identifier: GPL-3.0-or-later
#include "band_chance_view.h"

#include "analysis/stats_table.h"

#include "platform/widgets/application.h"
#include "platform/widgets/qt_convert.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <atomic>

namespace quorlin {

namespace {

constexpr int kProgressSteps = 1000;
// Kept results: a few histograms of at most 3,161 counts each.
constexpr size_t kKept = 64;

} // namespace

// One simulation: what it was asked, and what its thread and the view share.
struct BandChanceView::Job {
    Key key;
    std::atomic<bool> cancelled{false};
    std::atomic<bool> finished{false};
    std::atomic<int> progress{0}; // of kProgressSteps
    std::optional<OutsideSimulation> result;
};

BandChanceView::BandChanceView(BandKind kind, const char* name, QWidget* parent)
    : QWidget(parent), kind_(kind), text_(new QLabel(this)),
      ask_(new QPushButton("How unlikely?", this)), progress_(new QProgressBar(this)),
      cancel_(new QPushButton("Cancel", this)) {
    const QString prefix = QString::fromLatin1(name);
    text_->setObjectName(prefix + "Chance");
    text_->setWordWrap(true);
    ask_->setObjectName(prefix + "ChanceAsk");
    ask_->setToolTip(toQString("Simulate " + formatCount(runs_) +
                               " fair histories of as many draws to tell how often chance "
                               "puts this many outside"));
    progress_->setObjectName(prefix + "ChanceProgress");
    progress_->setRange(0, kProgressSteps);
    cancel_->setObjectName(prefix + "ChanceCancel");
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(text_, 1);
    row->addWidget(ask_);
    row->addWidget(progress_);
    row->addWidget(cancel_);
    QObject::connect(ask_, &QPushButton::clicked, this,
                     [this] { Application().guard([this] { start(); }); });
    QObject::connect(cancel_, &QPushButton::clicked, this, [this] {
        Application().guard([this] {
            cancel();
            showState("Cancelled");
        });
    });
    showState("");
}

BandChanceView::~BandChanceView() {
    for (auto& r : running_)
        r.job->cancelled = true;
    for (auto& r : running_)
        r.thread.join();
}

void BandChanceView::showFor(int outside, int draws, int balls, int poolSize) {
    outside_ = outside;
    draws_ = draws;
    balls_ = balls;
    poolSize_ = poolSize;
    reapFinished();
    // A simulation of this size on its way goes on; one of another size is of no more use.
    if (current_ && current_->key != wanted())
        cancel();
    showState("");
}

void BandChanceView::start() {
    if (current_ || draws_ <= 0)
        return;
    reapFinished();
    auto job = std::make_shared<Job>();
    job->key = wanted();
    current_ = job;
    progress_->setValue(0);
    showState("");
    const BandKind kind = kind_;
    QObject* receiver = progress_;
    running_.push_back({job, std::thread([job, kind, receiver, this] {
                            const auto [draws, balls, pool, runs] = job->key;
                            SimulationRequest request;
                            request.runs = runs;
                            request.progress = [&](double done) {
                                job->progress = static_cast<int>(done * kProgressSteps);
                                QMetaObject::invokeMethod(
                                    receiver,
                                    [this, job] {
                                        if (job == current_)
                                            progress_->setValue(job->progress.load());
                                    },
                                    Qt::QueuedConnection);
                                return !job->cancelled.load();
                            };
                            try {
                                job->result = simulateOutside(kind, draws, balls, pool, request);
                            } catch (const std::exception&) {
                                // No thread to be had: said as a cancel is.
                            }
                            job->finished = true;
                            // The view outlives every queued call: it joins this thread
                            // before its widgets go.
                            QMetaObject::invokeMethod(
                                receiver, [this, job] { Application().guard([&] { take(job); }); },
                                Qt::QueuedConnection);
                        })});
}

void BandChanceView::take(const std::shared_ptr<Job>& job) {
    reapFinished();
    if (job != current_)
        return; // cancelled, or replaced by another size
    current_.reset();
    if (!job->result) {
        showState("Could not simulate: not enough memory");
        return;
    }
    if (done_.size() >= kKept)
        done_.erase(done_.begin());
    done_[job->key] = std::move(*job->result);
    showState("");
}

void BandChanceView::cancel() {
    if (!current_)
        return;
    current_->cancelled = true;
    current_.reset();
}

void BandChanceView::reapFinished() {
    for (auto it = running_.begin(); it != running_.end();) {
        if (it->job->finished) {
            it->thread.join();
            it = running_.erase(it);
        } else {
            ++it;
        }
    }
}

// The result when there is one for the size on show, else the way to ask for it.
void BandChanceView::showState(const char* status) {
    const auto found = done_.find(wanted());
    const bool known = found != done_.end();
    const bool simulating = current_ != nullptr;
    setVisible(draws_ > 0);
    if (known)
        text_->setText(toQString(outsideChanceSentence(found->second, outside_)));
    else if (simulating)
        text_->setText(toQString("Simulating " + formatCount(runs_) + " fair histories of " +
                                 formatCount(draws_) + (draws_ == 1 ? " draw" : " draws") +
                                 "\xE2\x80\xA6"));
    else
        text_->setText(toQString(*status ? std::string(status)
                                         : std::string("How often does chance put this many "
                                                       "outside? Ask, and fair histories of as "
                                                       "many draws are simulated.")));
    ask_->setVisible(!known && !simulating);
    progress_->setVisible(!known && simulating);
    cancel_->setVisible(!known && simulating);
}

} // namespace quorlin
