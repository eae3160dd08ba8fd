// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli.h"
#include "draws/draw_file.h"
#include "platform/core/errors.h"
#include "platform/core/file_io.h"
#include "statistics/statistics.h"
#include "tickets/ticket.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <numeric>
#include <random>

namespace {

using namespace quorlin;

// Draws and tickets of 7 distinct numbers out of 35, one per line, from a fixed seed.
std::string randomLines(int lines, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<int> pool(35);
    std::iota(pool.begin(), pool.end(), 1);
    std::string text;
    text.reserve(static_cast<size_t>(lines) * 21);
    for (int i = 0; i < lines; ++i) {
        for (int k = 0; k < 7; ++k) {
            std::uniform_int_distribution<int> pick(k, 34);
            std::swap(pool[static_cast<size_t>(k)], pool[static_cast<size_t>(pick(rng))]);
            text += std::to_string(pool[static_cast<size_t>(k)]);
            text += k < 6 ? ' ' : '\n';
        }
    }
    return text;
}

struct Inputs {
    std::filesystem::path dir;
    std::string draws1M, draws100k, oneTicket, tickets100, tickets10k; // file paths
};

void writeInputs(const std::filesystem::path& dir, Inputs& in) {
    std::filesystem::create_directories(dir);
    in.dir = dir;
    auto put = [&](const char* name, const std::string& bytes) {
        const std::string path = (dir / name).string();
        orThrow(writeFileAtomically(path, bytes));
        return path;
    };
    in.draws1M = put("draws-1m.txt", randomLines(1000000, 1));
    in.draws100k = put("draws-100k.txt", randomLines(100000, 2));
    in.oneTicket = put("ticket-1.txt", "1 2 3 4 5 6 7\n");
    in.tickets100 = put("tickets-100.txt", randomLines(100, 4));
    in.tickets10k = put("tickets-10k.txt", randomLines(10000, 3));
}

const Inputs& inputs() {
    static Inputs in = [] {
        Inputs i;
        writeInputs(std::filesystem::temp_directory_path() / "quorlin-bench-cli", i);
        return i;
    }();
    return in;
}

// Counts the output instead of keeping it: the figure is the command's work, not a terminal's.
class NullConsole : public Console {
public:
    size_t written = 0;
    std::string readInput() override { return {}; }
    void writeOutput(std::string_view bytes) override { written += bytes.size(); }
    void writeError(std::string_view) override {}
};

void runCommand(benchmark::State& state, const std::vector<std::string>& args) {
    size_t bytes = 0;
    for (auto _ : state) {
        NullConsole console;
        if (runCli(args, console) != 0)
            state.SkipWithError("command failed");
        bytes = console.written;
    }
    state.counters["output_MB"] = static_cast<double>(bytes) / 1e6;
}

// Whole command: read both files, load, count, build the grid and export.
void BM_Export1MDrawsOneTicket(benchmark::State& state) {
    runCommand(state, {"export", inputs().draws1M, inputs().oneTicket});
}
BENCHMARK(BM_Export1MDrawsOneTicket)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ExportAll1MDrawsOneTicket(benchmark::State& state) {
    runCommand(state, {"export", "-a", inputs().draws1M, inputs().oneTicket});
}
BENCHMARK(BM_ExportAll1MDrawsOneTicket)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Summary100kDraws10kTickets(benchmark::State& state) {
    runCommand(state, {"summary", inputs().draws100k, inputs().tickets10k});
}
BENCHMARK(BM_Summary100kDraws10kTickets)->Unit(benchmark::kMillisecond)->UseRealTime();

// The statistics window's Tickets tab has the same shape: many draws, few tickets.
void BM_SummaryExpected1MDraws100Tickets(benchmark::State& state) {
    runCommand(state, {"summary", "--expected", inputs().draws1M, inputs().tickets100});
}
BENCHMARK(BM_SummaryExpected1MDraws100Tickets)->Unit(benchmark::kMillisecond)->UseRealTime();

// Whole commands: read and load 1,000,000 draws, then the statistics and their table.
void BM_Stats1MDraws(benchmark::State& state) {
    runCommand(state, {"stats", inputs().draws1M});
}
BENCHMARK(BM_Stats1MDraws)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Pairs1MDraws(benchmark::State& state) {
    runCommand(state, {"pairs", inputs().draws1M});
}
BENCHMARK(BM_Pairs1MDraws)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SummaryExpected100kDraws10kTickets(benchmark::State& state) {
    runCommand(state, {"summary", "--expected", inputs().draws100k, inputs().tickets10k});
}
BENCHMARK(BM_SummaryExpected100kDraws10kTickets)->Unit(benchmark::kMillisecond)->UseRealTime();

// The counting alone, on one thread and on every core.
void BM_SummaryCounting(benchmark::State& state) {
    const DrawTable draws = parseDrawFile(orThrow(readFileBytes(inputs().draws100k)), 7).draws;
    const std::vector<std::string> lines =
        cleanTickets(splitLines(orThrow(readFileBytes(inputs().tickets10k))));
    const std::vector<NumberSet> tickets = ticketSets(lines, 35);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            ticketStatistics(draws, wholeHistory(draws), 35, lines, tickets,
                             TicketCounting::onThreads(static_cast<unsigned>(state.range(0)))));
    state.counters["pairs_per_s"] =
        benchmark::Counter(static_cast<double>(draws.size()) * static_cast<double>(tickets.size()),
                           benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_SummaryCounting)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--write-data") {
        Inputs in;
        writeInputs(argv[2], in);
        std::cout << "wrote " << in.draws1M << ", " << in.draws100k << ", " << in.oneTicket << ", "
                  << in.tickets10k << "\n";
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
