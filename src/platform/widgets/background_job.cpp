// SPDX-License-Identifier: GPL-3.0-or-later
#include "background_job.h"

#include "application.h"

#include "platform/core/run_on_threads.h"

#include <QObject>

#include <utility>

namespace quorlin {

namespace {

std::function<void(BackgroundJob::RunEvent)>& runObserver() {
    static std::function<void(BackgroundJob::RunEvent)> observer;
    return observer;
}

void tell(BackgroundJob::RunEvent event) {
    if (runObserver())
        runObserver()(event);
}

} // namespace

void BackgroundJob::setRunObserver(std::function<void(RunEvent)> observer) {
    runObserver() = std::move(observer);
}

bool BackgroundJob::Run::progress(double done) {
    done_ = done;
    job_->post(shared_from_this(), false);
    return !cancelled();
}

BackgroundJob::BackgroundJob() : receiver_(std::make_unique<QObject>()) {}

// The receiver goes after the threads: a call queued to it then is dropped, never run.
BackgroundJob::~BackgroundJob() {
    for (auto& t : threads_)
        t.run->stop_.cancel();
    for (auto& t : threads_)
        if (t.thread.joinable())
            t.thread.join();
}

void BackgroundJob::startRun(std::function<Outcome<void>(Run&)> work,
                             std::function<void(double)> onProgress,
                             std::function<void(const Outcome<void>&)> onFinished) {
    cancel();
    reapFinished();
    auto run = std::make_shared<Run>();
    run->job_ = this;
    run->onProgress_ = std::move(onProgress);
    run->onFinished_ = std::move(onFinished);
    auto end = [this, run](Outcome<void> ended) {
        run->ended_.emplace(std::move(ended));
        run->finished_ = true;
        post(run, true);
    };
    Outcome<std::thread> started =
        startThread([run, work = std::move(work)] { return work(*run); }, end);
    if (started.isDone()) {
        threads_.push_back({run, std::move(started).result()});
    } else {
        // No thread: the failure reaches the interface thread as any other end does.
        threads_.push_back({run, std::thread()});
        end(Outcome<void>::failed(started.reason()));
    }
    current_ = std::move(run);
    tell(RunEvent::Started);
}

void BackgroundJob::cancel() {
    if (!current_)
        return;
    current_->stop_.cancel();
    current_.reset();
}

// From the work's thread; the job outlives every queued call, as it joins the thread first.
void BackgroundJob::post(const std::shared_ptr<Run>& run, bool finished) {
    QMetaObject::invokeMethod(
        receiver_.get(),
        [this, run, finished] {
            if (!finished) {
                if (run == current_ && run->onProgress_)
                    Application().guard([&] { run->onProgress_(run->done_.load()); },
                                        TApplication::Deferred::Keep);
                return;
            }
            Application().guard([&] {
                reapFinished();
                if (run != current_)
                    return; // cancelled, or replaced by a newer run
                current_.reset();
                if (run->onFinished_)
                    std::exchange(run->onFinished_, {})(*run->ended_);
            });
            tell(RunEvent::Ended);
        },
        Qt::QueuedConnection);
}

void BackgroundJob::reapFinished() {
    for (auto it = threads_.begin(); it != threads_.end();) {
        if (it->run->finished_) {
            if (it->thread.joinable())
                it->thread.join();
            it = threads_.erase(it);
        } else {
            ++it;
        }
    }
}

std::string unfinishedText(const Outcome<void>& ended, const std::string& couldNot) {
    switch (ended.ending()) {
    case Ending::Cancelled:
        return "Cancelled";
    case Ending::TimedOut:
        return "Stopped at its time bound";
    case Ending::Done:
    case Ending::Failed:
        break;
    }
    return couldNot + ": " + ended.reason();
}

} // namespace quorlin
