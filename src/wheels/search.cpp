// SPDX-License-Identifier: GPL-3.0-or-later
// The wheel search: a greedy start, then simulated annealing over a fixed number of tickets
// that moves one number of one ticket at a time and scores the M-sets no ticket meets in T,
// shrinking the wheel by a ticket each time it gets every M-set met. Then, each on its own
// thread: the same annealing over wheels a rotation of the numbers leaves unchanged, for each
// of several rotations, and tabu searches from the smallest wheels found, over the one-ticket
// moves, each step taking the best of all that meet one unmet set. Every phase hands back only
// complete wheels, so whatever stops the search, the wheel it gives meets every M-set.
#include "wheels/search.h"

#include "platform/core/run_on_threads.h"
#include "platform/core/split_mix.h"
#include "platform/core/text_utils.h"
#include "wheels/annealing.h"
#include "wheels/check.h"
#include "wheels/descent.h"
#include "wheels/greedy.h"
#include "wheels/rotations.h"
#include "wheels/tabu.h"
#include "wheels/wheel.h"

#include <algorithm>
#include <thread>

namespace quorlin {

namespace wheels {

namespace {

// The start's share of the work (greedy, then annealing): one part in this many.
constexpr uint64_t kAnnealShare = 8;
// Each rotation's share of the work, one part in this many.
constexpr uint64_t kSymmetricShare = 4;
// The tabu searches from the smallest wheels found, each on its own seed and one part of the
// work in kTabuShare. Two did as well as four on most rows, for less time where threads are few.
constexpr size_t kTabuRuns = 2;
constexpr uint64_t kTabuShare = 2;
// The memory the tasks running at once may keep between them.
constexpr uint64_t kTaskMemory = uint64_t{256} << 20;

// The calling thread's view of the tasks: the share of the planned work done, the tickets the
// running tasks hold, and the caller's answer.
class Runner {
public:
    Runner(const WheelSearch& search, SearchControl& control)
        : callback_(search.progress), control_(control), threads_(search.threads) {}

    void plan(uint64_t work) { planned_ = static_cast<double>(std::max<uint64_t>(work, 1)); }

    // Runs task(i, published) for i in 0..count on up to maxThreads threads while the calling
    // thread shows the progress every 40 ms, and waits for them all.
    template <class Work> Outcome<void> run(size_t count, size_t maxThreads, Work&& task) {
        std::vector<Published> published(count);
        for (size_t i = 0; i < count; ++i)
            published[i].task = i;
        control_.metBy = SIZE_MAX;
        std::atomic<size_t> next{0};
        auto workDone = [&] {
            uint64_t sum = 0;
            for (const auto& p : published)
                sum += p.work.load(std::memory_order_relaxed);
            return sum;
        };
        size_t threads = std::min<size_t>(
            {count, maxThreads, std::max<size_t>(1, std::thread::hardware_concurrency())});
        if (threads_ > 0)
            threads = std::min<size_t>(threads, threads_);
        const Outcome<void> ran = runOnThreads(
            static_cast<unsigned>(threads),
            [&](unsigned) {
                // A task after one that met the bound need not start.
                for (size_t i;
                     (i = next++) < count && !control_.stop.stopped() && control_.metBy > i;)
                    task(i, published[i]);
            },
            [&](double share) {
                size_t tickets = 0;
                for (const auto& p : published)
                    if (const size_t n = p.tickets.load(std::memory_order_relaxed))
                        tickets = tickets ? std::min(tickets, n) : n;
                if (tickets)
                    tickets_ = tickets;
                return !callback_ || callback_(share, tickets_);
            },
            control_.stop, planned_, [&] { return static_cast<double>(done_ + workDone()); });
        done_ += workDone();
        return ran;
    }

private:
    const std::function<bool(double, size_t)>& callback_;
    SearchControl& control_;
    unsigned threads_;
    double planned_ = 1;
    uint64_t done_ = 0;
    size_t tickets_ = 0;
};

// The wheels found so far, smallest first, the first found first among equals: the tabu
// searches start from the first few.
class Starts {
public:
    void offer(std::optional<CompleteWheel> wheel) {
        if (!wheel || std::find(list_.begin(), list_.end(), *wheel) != list_.end())
            return;
        list_.insert(
            std::upper_bound(list_.begin(), list_.end(), *wheel,
                             [](const auto& a, const auto& b) { return a.size() < b.size(); }),
            std::move(*wheel));
    }
    bool empty() const { return list_.empty(); }
    const CompleteWheel& operator[](size_t i) const { return list_[std::min(i, list_.size() - 1)]; }

private:
    std::vector<CompleteWheel> list_;
};

} // namespace

std::optional<CompleteWheel> startWheel(CoverState& cover, uint64_t work) {
    std::optional<CompleteWheel> first = greedy(cover);
    if (!first)
        return std::nullopt;
    cover.task().endPhaseAt(work);
    Annealer annealer(cover);
    return descend(cover, std::move(*first), [&] { return annealer.meetAll(); });
}

CompleteWheel tabuFrom(CoverState& cover, CompleteWheel from) {
    cover.task().endPhaseAt(cover.task().totalWork());
    cover.setBlocks(from.blocks());
    return descend(cover, std::move(from), [&] { return tabuSearch(cover); });
}

uint64_t taskSeed(uint64_t seed, uint64_t task) {
    return splitMix(seed + 0x9E3779B97F4A7C15ull * task);
}

} // namespace wheels

Outcome<Wheel> searchWheel(const WheelRequest& request, const WheelSearch& search) {
    using namespace wheels;
    const int v = static_cast<int>(request.numbers.size());
    const int k = request.ticketSize, t = request.guarantee, m = request.ifDrawn;
    const uint64_t bound = wheelLowerBound(v, k, t, m);
    const uint64_t work = search.work ? search.work : wheelWork(v, k, t, m);
    StopControl stop(search.seconds, search.clock);
    SearchControl control(stop);
    Runner runner(search, control);
    // A task keeps about 32 bytes per M-set: as many at once as fit in kTaskMemory.
    const size_t threads = std::max<uint64_t>(1, kTaskMemory / (32 * binomial(v, m) + 1));
    // The start on a share of the work; then, while the bound is not met, every rotation's
    // wheels, and tabu searches from the smallest wheels found, each task with its own seed and
    // work, so the wheel does not depend on how many threads share them.
    const uint64_t startWork = std::max<uint64_t>(1, work / kAnnealShare);
    const std::vector<Rotation> list = rotations(v);
    runner.plan(startWork + (work / kSymmetricShare) * list.size() +
                (work / kTabuShare) * kTabuRuns);

    std::optional<CompleteWheel> best;
    // How the search ended, with the smallest complete wheel it found where it has one.
    auto ending = [&](const Outcome<void>& ran) -> Outcome<Wheel> {
        if (ran.ending() == Ending::Failed)
            return Outcome<Wheel>::failed(
                ran.reason() + " for the search over the " + withThousands(binomial(v, m)) +
                " draws of " + std::to_string(m) + " of the " + std::to_string(v) + " numbers");
        if (stop.cancelled())
            return Outcome<Wheel>::cancelled();
        std::optional<Wheel> wheel;
        if (best)
            wheel = Wheel{ticketsOf(request, best->blocks()), bound};
        if (stop.timedOut())
            return Outcome<Wheel>::timedOut(std::move(wheel));
        if (!wheel)
            return Outcome<Wheel>::failed("the search ended without a wheel");
        return Outcome<Wheel>::done(std::move(*wheel));
    };
    auto over = [&] { return stop.stopped() || !best || best->size() <= bound; };

    Outcome<void> ran = runner.run(1, 1, [&](size_t, Published& published) {
        Task task(search.seed, work, bound, control, published);
        CoverState cover(v, k, t, m, task);
        best = startWheel(cover, startWork);
    });
    if (!ran.isDone() || over())
        return ending(ran);

    Starts starts;
    starts.offer(best);
    std::vector<std::optional<CompleteWheel>> found(list.size());
    ran = runner.run(list.size(), threads, [&](size_t i, Published& published) {
        Task task(taskSeed(search.seed, 1 + i), work / kSymmetricShare, bound, control, published);
        CoverState cover(v, k, t, m, task);
        found[i] = rotatedSearch(cover, list[i], *best);
    });
    for (auto& wheel : found)
        starts.offer(std::move(wheel));
    best = starts[0];
    if (!ran.isDone() || over())
        return ending(ran);

    std::vector<std::optional<CompleteWheel>> improved(kTabuRuns);
    ran = runner.run(kTabuRuns, threads, [&](size_t i, Published& published) {
        Task task(taskSeed(search.seed, 100 + i), work / kTabuShare, bound, control, published);
        CoverState cover(v, k, t, m, task);
        // Half from the smallest wheel, the others each from the next.
        const size_t from = i < kTabuRuns / 2 ? 0 : i - kTabuRuns / 2 + 1;
        improved[i] = tabuFrom(cover, starts[from]);
    });
    for (auto& wheel : improved)
        if (wheel && wheel->size() < best->size())
            best = std::move(wheel);
    return ending(ran);
}

} // namespace quorlin
