// SPDX-License-Identifier: GPL-3.0-or-later
#include "ticket_filter.h"

#include "platform/core/run_on_threads.h"

#include <algorithm>
#include <random>
#include <set>
#include <unordered_map>

namespace quorlin {

const char* const kSameChanceLine = "every combination has the same chance in a fair draw; "
                                    "filters change which tickets are played, not their odds";

namespace {

std::string rangeText(const CountRange& r) {
    return std::to_string(r.low) + "-" + std::to_string(r.high);
}

} // namespace

Result<void> checkFilter(const TicketFilter& filter, int balls, int poolSize) {
    const std::pair<const char*, const std::optional<CountRange>*> ranges[] = {
        {"--odd", &filter.odd},
        {"--low", &filter.low},
        {"--sum", &filter.sum},
        {"--run", &filter.run}};
    for (auto [name, range] : ranges)
        if (*range && (*range)->low > (*range)->high)
            return Failure{std::string(name) + " " + rangeText(**range) + " runs backwards"};
    std::set<int> must;
    for (const auto* list : {&filter.must, &filter.mustNot}) {
        std::set<int> seen;
        for (int n : *list) {
            if (n < 1 || n > poolSize)
                return Failure{std::to_string(n) + " is outside 1.." + std::to_string(poolSize)};
            if (!seen.insert(n).second)
                return Failure{std::to_string(n) + " appears twice"};
            if (list == &filter.mustNot && must.count(n))
                return Failure{std::to_string(n) + " is both a must and a must-not"};
        }
        if (list == &filter.must)
            must = seen;
    }
    if (static_cast<int>(must.size()) > balls)
        return Failure{std::to_string(must.size()) + " musts, a ticket holds " +
                       std::to_string(balls)};
    if (filter.perDecade && *filter.perDecade < 1)
        return Failure{"--decade needs 1 or more"};
    return {};
}

bool passesFilter(const std::vector<int>& c, const TicketFilter& filter, int poolSize) {
    auto within = [](const std::optional<CountRange>& r, int value) {
        return !r || (value >= r->low && value <= r->high);
    };
    int odd = 0, low = 0, sum = 0, longest = 0, run = 0;
    std::vector<int> decades(9, 0);
    for (size_t i = 0; i < c.size(); ++i) {
        odd += c[i] % 2;
        low += c[i] <= poolSize / 2 ? 1 : 0;
        sum += c[i];
        run = i > 0 && c[i] == c[i - 1] + 1 ? run + 1 : 1;
        longest = std::max(longest, run);
        ++decades[static_cast<size_t>(c[i] / 10)];
    }
    const int crowded = *std::max_element(decades.begin(), decades.end());
    for (int n : filter.must)
        if (std::find(c.begin(), c.end(), n) == c.end())
            return false;
    for (int n : filter.mustNot)
        if (std::find(c.begin(), c.end(), n) != c.end())
            return false;
    return within(filter.odd, odd) && within(filter.low, low) && within(filter.sum, sum) &&
           within(filter.run, longest) && (!filter.perDecade || crowded <= *filter.perDecade);
}

// What the walk keeps of the numbers taken so far; a part no filter asks about stays 0, so
// the states that differ only there are one.
struct PassingCombinations::Walk {
    struct State {
        int taken = 0;
        int odd = 0;
        int sum = 0;
        int run = 0;     // the run ending at the last number looked at
        int longest = 0; // the longest run so far, up to the filter's least
        int decade = 0;  // taken from the present decade
    };

    TicketFilter filter;
    int balls;
    int pool;
    int lowEnd;                      // the last low number
    std::vector<char> must, mustNot; // by number
    std::unordered_map<uint32_t, uint64_t> completions;
    // Polled while the counts are made, every so many states; once stopped, the walk gives up
    // and its counts mean nothing. None once they are all made.
    const StopControl* stop = nullptr;
    bool stopped = false;
    unsigned sinceLook = 0;
    static constexpr unsigned kStatesBetweenLooks = 4096;

    Walk(const TicketFilter& f, int b, int p)
        : filter(f), balls(b), pool(p), lowEnd(p / 2), must(static_cast<size_t>(p) + 1, 0),
          mustNot(static_cast<size_t>(p) + 1, 0) {
        for (int n : f.must)
            must[static_cast<size_t>(n)] = 1;
        for (int n : f.mustNot)
            mustNot[static_cast<size_t>(n)] = 1;
    }

    static uint32_t key(int number, const State& s) {
        return static_cast<uint32_t>(number) | static_cast<uint32_t>(s.taken) << 7 |
               static_cast<uint32_t>(s.odd) << 10 | static_cast<uint32_t>(s.sum) << 13 |
               static_cast<uint32_t>(s.run) << 23 | static_cast<uint32_t>(s.longest) << 26 |
               static_cast<uint32_t>(s.decade) << 29;
    }

    // The state after looking at `number` with it taken or not; none when no passing
    // combination goes on from there.
    std::optional<State> step(int number, State s, bool take) const {
        if (take ? mustNot[static_cast<size_t>(number)] || s.taken == balls
                 : must[static_cast<size_t>(number)])
            return std::nullopt;
        if (filter.perDecade && number % 10 == 0)
            s.decade = 0;
        if (!take) {
            s.run = 0;
            return s;
        }
        ++s.taken;
        if (filter.odd && number % 2 == 1 && ++s.odd > filter.odd->high)
            return std::nullopt;
        if (filter.sum && (s.sum += number) > filter.sum->high)
            return std::nullopt;
        if (filter.run) {
            if (++s.run > filter.run->high)
                return std::nullopt;
            s.longest = std::min(std::max(s.longest, s.run), filter.run->low);
        }
        if (filter.perDecade && ++s.decade > *filter.perDecade)
            return std::nullopt;
        if (filter.low && number <= lowEnd && s.taken > filter.low->high)
            return std::nullopt;
        return s;
    }

    // The passing combinations that go on from `s` with `number` the next to look at.
    uint64_t count(int number, const State& s) {
        if (stopped)
            return 0;
        if (filter.low && number == lowEnd + 1 &&
            (s.taken < filter.low->low || s.taken > filter.low->high))
            return 0;
        if (balls - s.taken > pool - number + 1)
            return 0;
        if (number > pool)
            return (!filter.odd || s.odd >= filter.odd->low) &&
                           (!filter.sum || s.sum >= filter.sum->low) &&
                           (!filter.run || s.longest >= filter.run->low)
                       ? 1
                       : 0;
        const uint32_t k = key(number, s);
        if (auto found = completions.find(k); found != completions.end())
            return found->second;
        uint64_t n = 0;
        for (bool take : {true, false})
            if (auto next = step(number, s, take))
                n += count(number + 1, *next);
        completions.emplace(k, n);
        if (stop && ++sinceLook == kStatesBetweenLooks) {
            sinceLook = 0;
            stopped = stop->stopped();
        }
        return n;
    }
};

PassingCombinations::PassingCombinations(std::unique_ptr<Walk> walk, uint64_t count,
                                         uint64_t combinations)
    : walk_(std::move(walk)), count_(count), combinations_(combinations) {}

PassingCombinations::~PassingCombinations() = default;
PassingCombinations::PassingCombinations(PassingCombinations&&) noexcept = default;
PassingCombinations& PassingCombinations::operator=(PassingCombinations&&) noexcept = default;

Outcome<PassingCombinations> countPassing(const TicketFilter& filter, int balls, int poolSize,
                                          StopControl& stop) {
    return catchingOutcome([&]() -> Outcome<PassingCombinations> {
        auto walk = std::make_unique<PassingCombinations::Walk>(filter, balls, poolSize);
        walk->stop = &stop;
        uint64_t passing = 0;
        const Outcome<void> counted = runOnThreads(
            1, [&](unsigned) { passing = walk->count(1, {}); }, {}, stop, 1, [] { return 0.0; });
        walk->stop = nullptr;
        if (!counted.isDone())
            return unfinished<PassingCombinations>(counted);
        uint64_t combinations = 1;
        for (int i = 1; i <= balls; ++i)
            combinations = combinations * static_cast<uint64_t>(poolSize - balls + i) /
                           static_cast<uint64_t>(i);
        return Outcome<PassingCombinations>::done(
            PassingCombinations(std::move(walk), passing, combinations));
    });
}

std::vector<int> PassingCombinations::at(uint64_t index) const {
    std::vector<int> combination;
    Walk::State s;
    for (int number = 1; number <= walk_->pool; ++number) {
        // Combinations taking the number come first in ascending order.
        if (auto taken = walk_->step(number, s, true)) {
            const uint64_t with = walk_->count(number + 1, *taken);
            if (index < with) {
                combination.push_back(number);
                s = *taken;
                continue;
            }
            index -= with;
        }
        s = *walk_->step(number, s, false);
    }
    return combination;
}

namespace {

// Uniform on 0..n−1 exactly: draws that would favour the low values are thrown back.
uint64_t below(std::mt19937_64& random, uint64_t n) {
    const uint64_t threshold = (0 - n) % n;
    for (;;)
        if (const uint64_t r = random(); r >= threshold)
            return r % n;
}

} // namespace

std::vector<std::vector<int>> pickTickets(const PassingCombinations& passing, uint64_t count,
                                          uint64_t seed) {
    std::mt19937_64 random(seed);
    std::set<uint64_t> chosen;
    const uint64_t n = passing.count();
    for (uint64_t j = n - count; j < n; ++j)
        if (!chosen.insert(below(random, j + 1)).second)
            chosen.insert(j);
    std::vector<std::vector<int>> tickets;
    for (uint64_t index : chosen)
        tickets.push_back(passing.at(index));
    return tickets;
}

} // namespace quorlin
