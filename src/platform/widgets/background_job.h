// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <thread>

class QObject;

namespace quorlin {

// Work that may take long, run on a thread of its own so the interface thread never waits for
// it: the work tells its progress and notices a cancel, and its end reaches the interface
// thread. One job waits for one run at a time: starting another cancels the run on its way,
// whose thread is joined once it has noticed. Going, the job cancels every run and joins its
// thread, so the work must notice a cancel soon; the owner's widgets may be used from the
// interface-thread calls as long as the job goes before them.
class BackgroundJob {
public:
    // What the work sees of its run.
    class Run : public std::enable_shared_from_this<Run> {
    public:
        bool cancelled() const { return cancelled_.load(); }
        // Tells the interface thread how far the work is, 0 to 1; returns whether to go on.
        bool progress(double done);

    private:
        friend class BackgroundJob;
        std::atomic<bool> cancelled_{false};
        std::atomic<bool> finished_{false};
        std::atomic<double> done_{0};
        bool failed_ = false;
        BackgroundJob* job_ = nullptr;
        std::function<void(double)> onProgress_;
        std::function<void(bool)> onFinished_;
    };

    BackgroundJob();
    ~BackgroundJob();
    BackgroundJob(const BackgroundJob&) = delete;
    BackgroundJob& operator=(const BackgroundJob&) = delete;

    // Runs `work` on a new thread, cancelling the run on its way. On the interface thread,
    // `onProgress` is given the latest progress after the work told it, and `onFinished` runs
    // once when the work has returned, told whether it failed by an exception (no memory, no
    // thread); both only while the run is the one waited for, inside the handlers' guard.
    // A thread that cannot be had throws here, and nothing is waited for.
    void start(std::function<void(Run&)> work, std::function<void(double)> onProgress,
               std::function<void(bool failed)> onFinished);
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
        std::thread thread;
    };
    void post(const std::shared_ptr<Run>& run, bool finished);
    void reapFinished();

    std::unique_ptr<QObject> receiver_; // where the calls to the interface thread are queued
    std::shared_ptr<Run> current_;
    std::list<Thread> threads_; // every thread not yet joined, the current one too
};

} // namespace quorlin
