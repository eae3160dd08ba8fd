// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/core/outcome.h"
#include "platform/core/stop_control.h"

#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>

class QObject;

namespace quorlin {

// Work that may take long, run on a thread of its own so the interface thread never waits for
// it: the work tells its progress and notices a cancel, and its outcome reaches the interface
// thread. One job waits for one run at a time: starting another cancels the run on its way,
// whose thread is joined once it has noticed. Going, the job cancels every run and joins its
// thread, so the work must notice a cancel soon; the owner's widgets may be used from the
// interface-thread calls as long as the job goes before them.
class BackgroundJob {
public:
    // What the work sees of its run.
    class Run : public std::enable_shared_from_this<Run> {
    public:
        bool cancelled() const { return stop_.cancelled(); }
        // Cancelled when the run is: for work that polls a StopControl of its own.
        StopControl& stop() { return stop_; }
        // Tells the interface thread how far the work is, 0 to 1; returns whether to go on.
        bool progress(double done);

    private:
        friend class BackgroundJob;
        StopControl stop_;
        std::atomic<bool> finished_{false};
        std::atomic<double> done_{0};
        std::optional<Outcome<void>> ended_; // set on the work's thread before finished_
        BackgroundJob* job_ = nullptr;
        std::function<void(double)> onProgress_;
        std::function<void(const Outcome<void>&)> onFinished_;
    };

    BackgroundJob();
    ~BackgroundJob();
    BackgroundJob(const BackgroundJob&) = delete;
    BackgroundJob& operator=(const BackgroundJob&) = delete;

    // Runs `work` (Run& → Outcome<T>) on a new thread, cancelling the run on its way. On the
    // interface thread, `onProgress` is given the latest progress after the work told it, and
    // `onFinished` runs once when the work has returned, with its outcome: the work's own, or
    // Failed with the reason when it threw or no thread could be had; both only while the run
    // is the one waited for, inside the handlers' guard. Work returning nothing is told only
    // whether it failed (onFinished takes a bool), until it says how it ended.
    template <typename Work, typename Finished>
    void start(Work work, std::function<void(double)> onProgress, Finished onFinished);
    // The run on its way is told to stop and no longer waited for: neither call comes for it.
    void cancel();
    // A run is waited for.
    bool busy() const { return current_ != nullptr; }

    // Told on the interface thread when any job starts a run, and when a run's end arrives
    // there, its onFinished called or the run set aside: nothing comes for a run after its
    // end. A run whose job goes first ends untold. For tests, which wait on it rather than for
    // a while; empty, nothing is told.
    enum class RunEvent { Started, Ended };
    static void setRunObserver(std::function<void(RunEvent)> observer);

private:
    struct Thread {
        std::shared_ptr<Run> run;
        std::thread thread; // none when it could not be had
    };
    void startRun(std::function<Outcome<void>(Run&)> work, std::function<void(double)> onProgress,
                  std::function<void(const Outcome<void>&)> onFinished);
    void post(const std::shared_ptr<Run>& run, bool finished);
    void reapFinished();

    std::unique_ptr<QObject> receiver_; // where the calls to the interface thread are queued
    std::shared_ptr<Run> current_;
    std::list<Thread> threads_; // every thread not yet joined, the current one too
};

// What a view says of work that ended without its result: "Cancelled", "Stopped at its time
// bound", or what could not be done and why ("Could not rank them: not enough memory").
std::string unfinishedText(const Outcome<void>& ended, const std::string& couldNot);
template <typename T>
std::string unfinishedText(const Outcome<T>& ended, const std::string& couldNot) {
    return unfinishedText(unfinished<void>(ended), couldNot);
}

template <typename Work, typename Finished>
void BackgroundJob::start(Work work, std::function<void(double)> onProgress, Finished onFinished) {
    using Result = std::invoke_result_t<Work&, Run&>;
    if constexpr (std::is_void_v<Result>) {
        startRun(
            [work = std::move(work)](Run& run) mutable {
                work(run);
                return Outcome<void>::done();
            },
            std::move(onProgress),
            [onFinished = std::move(onFinished)](const Outcome<void>& ended) mutable {
                onFinished(ended.ending() == Ending::Failed);
            });
    } else if constexpr (std::is_same_v<Result, Outcome<void>>) {
        startRun(std::move(work), std::move(onProgress), std::move(onFinished));
    } else {
        using T = typename Result::value_type;
        // Written on the work's thread before its end is posted, read on the interface thread.
        auto kept = std::make_shared<std::optional<Outcome<T>>>();
        startRun(
            [work = std::move(work), kept](Run& run) mutable {
                kept->emplace(work(run));
                return Outcome<void>::endingOf(**kept);
            },
            std::move(onProgress),
            [onFinished = std::move(onFinished), kept](const Outcome<void>& ended) mutable {
                onFinished(*kept ? std::move(**kept) : Outcome<T>::failed(ended.reason()));
            });
    }
}

} // namespace quorlin
