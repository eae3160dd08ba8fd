// SPDX-License-Identifier: GPL-3.0-or-later
#include "draws/draw_file.h"
#include "platform/core/errors.h"
#include "platform/core/file_io.h"
#include "statistics/band_chance.h"
#include "statistics/stats_table.h"
#include "tickets/hit_counter.h"
#include "tickets/ticket.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <random>

namespace {

using namespace quorlin;

// `count` sets of `balls` distinct numbers out of 1..pool, from a fixed seed.
std::vector<std::vector<uint8_t>> randomSets(int count, int balls, int pool, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<uint8_t> numbers(static_cast<size_t>(pool));
    std::vector<std::vector<uint8_t>> sets;
    sets.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        std::iota(numbers.begin(), numbers.end(), uint8_t{1});
        for (int k = 0; k < balls; ++k) {
            std::uniform_int_distribution<int> pick(k, pool - 1);
            std::swap(numbers[static_cast<size_t>(k)], numbers[static_cast<size_t>(pick(rng))]);
        }
        std::sort(numbers.begin(), numbers.begin() + balls);
        sets.emplace_back(numbers.begin(), numbers.begin() + balls);
    }
    return sets;
}

// A loaded history with its tickets counted, as the window holds it.
struct Loaded {
    DrawTable draws;
    int pool = 0;
    std::vector<std::string> tickets;
    std::vector<NumberSet> sets;
    HitTable hits;
};

Loaded withTickets(DrawTable draws, int pool, int tickets) {
    Loaded l;
    l.draws = std::move(draws);
    l.pool = pool;
    for (const auto& t : randomSets(tickets, l.draws.width(), pool, 99)) {
        std::string text;
        for (uint8_t n : t)
            text.append(text.empty() ? "" : " ").append(std::to_string(n));
        l.tickets.push_back(text);
        l.sets.push_back(ticketNumbers(text, pool));
    }
    l.hits = countHits(l.draws, l.sets);
    return l;
}

Loaded randomHistory(int draws, int balls, int pool, int tickets) {
    DrawTable table(balls);
    for (const auto& d : randomSets(draws, balls, pool, 1))
        table.append(d.data());
    return withTickets(std::move(table), pool, tickets);
}

const Loaded& million() {
    static const Loaded l = randomHistory(1000000, 7, 35, 100);
    return l;
}

const Loaded& shipped() {
    static const Loaded l = withTickets(
        parseDrawFile(orThrow(readFileBytes(std::string(QUORLIN_DATA_DIR) + "/6x49.txt")), 6).draws,
        49, 10);
    return l;
}

void recomputeAll(benchmark::State& state, const Loaded& l) {
    for (auto _ : state) {
        const DrawRange range = wholeHistory(l.draws);
        TicketsTable tickets(ticketStatistics(l.draws, range, l.pool, l.tickets, l.sets,
                                              TicketCounting::fromHits(hitCountsOf(l.hits)))
                                 .result());
        NumbersTable numbers(numberStatistics(l.draws, range, l.pool));
        PairsTable pairs(pairStatistics(l.draws, range, l.pool));
        benchmark::DoNotOptimize(tickets.rowCount() + numbers.rowCount() + pairs.rowCount());
    }
    state.counters["draws"] = l.draws.size();
    state.counters["tickets"] = static_cast<double>(l.tickets.size());
}

// All three tables, as after a load or a click with the statistics window open.
void BM_AllTables1MDraws100Tickets(benchmark::State& state) {
    recomputeAll(state, million());
}
BENCHMARK(BM_AllTables1MDraws100Tickets)->Unit(benchmark::kMillisecond);

void BM_AllTablesShipped6x49TenTickets(benchmark::State& state) {
    recomputeAll(state, shipped());
}
BENCHMARK(BM_AllTablesShipped6x49TenTickets)->Unit(benchmark::kMicrosecond);

// Each table alone at 1,000,000 draws.
void BM_Tickets1MDraws100Tickets(benchmark::State& state) {
    const Loaded& l = million();
    for (auto _ : state)
        benchmark::DoNotOptimize(ticketStatistics(l.draws, wholeHistory(l.draws), l.pool, l.tickets,
                                                  l.sets,
                                                  TicketCounting::fromHits(hitCountsOf(l.hits))));
    state.counters["counts_per_s"] = benchmark::Counter(
        static_cast<double>(l.draws.size()) * static_cast<double>(l.tickets.size()),
        benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_Tickets1MDraws100Tickets)->Unit(benchmark::kMillisecond);

// The same counted from the draws, as quorlin-cli summary counts without a hit table.
void BM_Tickets1MDraws100TicketsFromDraws(benchmark::State& state) {
    const Loaded& l = million();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            ticketStatistics(l.draws, wholeHistory(l.draws), l.pool, l.tickets, l.sets));
    state.counters["counts_per_s"] = benchmark::Counter(
        static_cast<double>(l.draws.size()) * static_cast<double>(l.tickets.size()),
        benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_Tickets1MDraws100TicketsFromDraws)->Unit(benchmark::kMillisecond);

void BM_Numbers1MDraws(benchmark::State& state) {
    const Loaded& l = million();
    for (auto _ : state)
        benchmark::DoNotOptimize(numberStatistics(l.draws, wholeHistory(l.draws), l.pool));
}
BENCHMARK(BM_Numbers1MDraws)->Unit(benchmark::kMillisecond);

void BM_Pairs1MDraws(benchmark::State& state) {
    const Loaded& l = million();
    for (auto _ : state)
        benchmark::DoNotOptimize(pairStatistics(l.draws, wholeHistory(l.draws), l.pool));
}
BENCHMARK(BM_Pairs1MDraws)->Unit(benchmark::kMillisecond);

// The largest pair table: 7 of 80 gives 3,160 pairs.
void BM_Pairs1MDraws7of80(benchmark::State& state) {
    static const Loaded l = randomHistory(1000000, 7, 80, 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(pairStatistics(l.draws, wholeHistory(l.draws), l.pool));
}
BENCHMARK(BM_Pairs1MDraws7of80)->Unit(benchmark::kMillisecond);

// Writing the largest table as an export does.
void BM_PairsExport7of80(benchmark::State& state) {
    static const Loaded l = randomHistory(1000, 7, 80, 0);
    const PairsTable table(pairStatistics(l.draws, wholeHistory(l.draws), l.pool));
    for (auto _ : state)
        benchmark::DoNotOptimize(semicolonText(table));
}
BENCHMARK(BM_PairsExport7of80)->Unit(benchmark::kMillisecond);

// The chance of so many outside the band, as --simulate and the tabs' "How unlikely?" work it
// out: the default 10,000 fair histories of the shipped histories' sizes, on every core
// (arguments: kind 0 numbers, 1 pairs; draws; balls; pool; threads, 0 every core). Asked for
// only, never made with the tables above.
void BM_SimulateOutside(benchmark::State& state) {
    const BandKind kind = state.range(0) == 0 ? BandKind::Numbers : BandKind::Pairs;
    SimulationRequest request;
    request.threads = static_cast<unsigned>(state.range(4));
    for (auto _ : state)
        benchmark::DoNotOptimize(simulateOutside(kind, static_cast<int>(state.range(1)),
                                                 static_cast<int>(state.range(2)),
                                                 static_cast<int>(state.range(3)), request));
    state.counters["runs_per_s"] =
        benchmark::Counter(request.runs, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_SimulateOutside)
    ->ArgNames({"pairs", "draws", "balls", "pool", "threads"})
    ->Args({0, 6334, 6, 49, 0})
    ->Args({1, 6334, 6, 49, 0})
    ->Args({1, 2889, 5, 42, 0})
    ->Args({1, 2889, 5, 42, 1})
    ->Args({1, 1000, 7, 80, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Iterations(3);

} // namespace

BENCHMARK_MAIN();
