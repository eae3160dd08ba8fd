// SPDX-License-Identifier: GPL-3.0-or-later
#include "band_chance.h"

#include "report/number_format.h"

#include "platform/core/run_on_threads.h"
#include "platform/core/split_mix.h"
#include "platform/core/text_utils.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <numeric>
#include <random>
#include <thread>

namespace quorlin {

namespace {

// Runs a thread takes at a time: few enough that a cancel is noticed within milliseconds.
constexpr int kRunsPerGrab = 4;
constexpr int kDrawsBetweenChecks = 4096;

// Uniform whole numbers below a bound, unbiased (Lemire's multiply and reject), two from each
// 64-bit output of the generator.
class Bounded {
public:
    explicit Bounded(uint64_t seed) : random_(seed) {}
    uint32_t below(uint32_t bound) {
        uint64_t m = static_cast<uint64_t>(next()) * bound;
        if (static_cast<uint32_t>(m) < bound) {
            const uint32_t threshold = (0u - bound) % bound;
            while (static_cast<uint32_t>(m) < threshold)
                m = static_cast<uint64_t>(next()) * bound;
        }
        return static_cast<uint32_t>(m >> 32);
    }

private:
    uint32_t next() {
        if (spare_) {
            spare_ = false;
            return static_cast<uint32_t>(held_ >> 32);
        }
        held_ = random_();
        spare_ = true;
        return static_cast<uint32_t>(held_);
    }
    std::mt19937_64 random_;
    uint64_t held_ = 0;
    bool spare_ = false;
};

// One thread's fair histories, each counted and set against the band.
class Simulator {
public:
    Simulator(BandKind kind, int draws, int balls, int poolSize)
        : kind_(kind), draws_(draws), balls_(balls), pool_(poolSize),
          side_(static_cast<size_t>(poolSize) + 1),
          band_(kind == BandKind::Numbers ? numberBand(draws, balls, poolSize)
                                          : pairBand(draws, balls, poolSize)),
          numbers_(static_cast<size_t>(poolSize)),
          counts_(kind == BandKind::Numbers ? side_ : side_ * side_) {
        std::iota(numbers_.begin(), numbers_.end(), uint8_t{1});
    }

    // The numbers (pairs) fair history `run` puts outside the band; -1 when cancelled, which a
    // long history notices within a few thousand draws.
    int outsideIn(uint64_t seed, int run, const StopControl& cancel) {
        Bounded random(splitMix(seed ^ splitMix(static_cast<uint64_t>(run))));
        std::fill(counts_.begin(), counts_.end(), 0u);
        uint8_t* numbers = numbers_.data();
        uint32_t* counts = counts_.data();
        for (int d = 0; d < draws_; ++d) {
            if (d % kDrawsBetweenChecks == kDrawsBetweenChecks - 1 && cancel.stopped())
                return -1;
            // The first B places of a partial shuffle: a uniform B-set whatever order the
            // numbers were left in by the draw before.
            for (int i = 0; i < balls_; ++i)
                std::swap(
                    numbers[i],
                    numbers[i + static_cast<int>(random.below(static_cast<uint32_t>(pool_ - i)))]);
            if (kind_ == BandKind::Numbers) {
                for (int i = 0; i < balls_; ++i)
                    ++counts[numbers[i]];
            } else {
                // A pair goes in the cell a, b or b, a as the draw orders it; both are added
                // up below.
                for (int a = 0; a < balls_; ++a) {
                    uint32_t* line = counts + numbers[a] * side_;
                    for (int b = a + 1; b < balls_; ++b)
                        ++line[numbers[b]];
                }
            }
        }
        int outside = 0;
        if (kind_ == BandKind::Numbers) {
            for (int x = 1; x <= pool_; ++x)
                outside += band_.contains(counts[x]) ? 0 : 1;
        } else {
            for (size_t a = 1; a <= static_cast<size_t>(pool_); ++a)
                for (size_t b = a + 1; b <= static_cast<size_t>(pool_); ++b)
                    outside +=
                        band_.contains(counts[a * side_ + b] + counts[b * side_ + a]) ? 0 : 1;
        }
        return outside;
    }

private:
    BandKind kind_;
    int draws_;
    int balls_;
    int pool_;
    size_t side_;
    CountBand band_;
    std::vector<uint8_t> numbers_;
    std::vector<uint32_t> counts_;
};

size_t itemsOf(BandKind kind, int poolSize) {
    const size_t p = static_cast<size_t>(std::max(poolSize, 0));
    return kind == BandKind::Numbers ? p : p * (p > 0 ? p - 1 : 0) / 2;
}

// Two significant digits: 0.031, 0.0017, 0.50; at most 1.
std::string twoDigits(double value) {
    if (!(value > 0))
        return "0";
    char buffer[64];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 1);
    const char* e = std::find(buffer, r.ptr, 'e') + 1;
    int exponent = 0;
    std::from_chars(*e == '+' ? e + 1 : e, r.ptr, exponent);
    const int decimals = std::max(0, 1 - exponent);
    r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return std::string(buffer, r.ptr);
}

} // namespace

namespace {

Outcome<OutsideSimulation> simulate(BandKind kind, int draws, int balls, int poolSize,
                                    const SimulationRequest& request) {
    OutsideSimulation result;
    result.kind = kind;
    result.draws = std::max(draws, 0);
    result.balls = balls;
    result.poolSize = poolSize;
    result.runs = std::clamp(request.runs, 0, kMaxSimulationRuns);
    result.outside.assign(itemsOf(kind, poolSize) + 1, 0);
    if (result.draws == 0 || balls <= 0 || poolSize < balls || result.runs == 0) {
        result.outside[0] = static_cast<uint32_t>(result.runs);
        return Outcome<OutsideSimulation>::done(std::move(result));
    }

    const double work = static_cast<double>(result.runs) * result.draws * balls *
                        (kind == BandKind::Pairs ? balls : 1);
    unsigned threads =
        request.threads ? request.threads : std::max(1u, std::thread::hardware_concurrency());
    if (work < 2e6)
        threads = 1;
    threads = std::min(threads, static_cast<unsigned>(result.runs));

    std::atomic<int> next{0};
    std::atomic<int> done{0};
    StopControl cancel;
    std::vector<std::vector<uint32_t>> found(threads, std::vector<uint32_t>(result.outside.size()));
    auto simulate = [&](unsigned t) {
        Simulator simulator(kind, result.draws, balls, poolSize);
        std::vector<uint32_t>& mine = found[t];
        while (!cancel.stopped()) {
            const int first = next.fetch_add(kRunsPerGrab);
            if (first >= result.runs)
                break;
            const int last = std::min(result.runs, first + kRunsPerGrab);
            for (int r = first; r < last; ++r) {
                const int outside = simulator.outsideIn(result.seed, r, cancel);
                if (outside < 0)
                    break;
                ++mine[static_cast<size_t>(outside)];
            }
            done.fetch_add(last - first, std::memory_order_relaxed);
        }
    };
    const Outcome<void> ran = runOnThreads(threads, simulate, request.progress, cancel, result.runs,
                                           [&] { return static_cast<double>(done.load()); });
    if (ran.isDone())
        for (const auto& mine : found)
            for (size_t k = 0; k < mine.size(); ++k)
                result.outside[k] += mine[k];
    return ran.with(std::move(result));
}

} // namespace

Outcome<OutsideSimulation> simulateOutside(BandKind kind, int draws, int balls, int poolSize,
                                           const SimulationRequest& request) {
    return catchingOutcome([&] { return simulate(kind, draws, balls, poolSize, request); });
}

SimulatedChance chanceOfAtLeast(const OutsideSimulation& simulation, int count) {
    SimulatedChance chance;
    const size_t from = static_cast<size_t>(std::max(count, 0));
    for (size_t k = from; k < simulation.outside.size(); ++k)
        chance.reached += simulation.outside[k];
    if (simulation.runs <= 0)
        return chance;
    chance.p = static_cast<double>(chance.reached) / simulation.runs;
    chance.standardError = std::sqrt(chance.p * (1 - chance.p) / simulation.runs);
    return chance;
}

std::string outsideChanceSentence(const OutsideSimulation& simulation, int outside) {
    if (simulation.draws == 0 || simulation.runs == 0)
        return {};
    const SimulatedChance c = chanceOfAtLeast(simulation, outside);
    const long long items = static_cast<long long>(simulation.outside.size()) - 1;
    const char* things = simulation.kind == BandKind::Numbers ? "numbers" : "pairs";
    // Counts with thousands separated, as every sentence writes them; the seed is a name.
    const auto counted = [](long long n) { return withThousands(static_cast<uint64_t>(n)); };
    const std::string text = "chance of " + counted(outside) + " or more of " + counted(items) +
                             " " + things + " outside for a fair draw: ";
    const std::string basis = "simulated: " + counted(simulation.runs) +
                              (simulation.runs == 1 ? " fair history of " : " fair histories of ") +
                              counted(simulation.draws) +
                              (simulation.draws == 1 ? " draw" : " draws") + ", seed " +
                              std::to_string(simulation.seed);
    if (c.reached == 0)
        return text + "p < " + twoDigits(3.0 / simulation.runs) + " (" + basis + "; none reached " +
               counted(outside) + ", a 95% bound)";
    return text + "p = " + twoDigits(c.p) + " (" + basis + "; standard error " +
           twoDigits(c.standardError) + ")";
}

} // namespace quorlin
