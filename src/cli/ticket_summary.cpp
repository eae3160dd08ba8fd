#include "ticket_summary.h"

#include "analysis/hit_counter.h"
#include "analysis/stats_table.h"

#include <algorithm>
#include <charconv>
#include <thread>

namespace quorlin {

namespace {

// Tickets per pass over a row block: their sets and counters stay in the first-level cache
// while the block's draws stream past.
constexpr size_t kTicketChunk = 256;
// Below this many draw-ticket pairs a thread costs more than it saves.
constexpr uint64_t kPairsPerThread = uint64_t{1} << 22;

struct Partial {
    std::vector<uint32_t> counts; // ticket t, hit count k at t * stride + k
    std::vector<int> best;
    std::vector<int> bestDraw;
};

// With at most 7 numbers a draw, the counts 0..7 of one ticket fit as eight 8-bit counters in
// one word: a pair of draw and ticket costs one add, and no per-pair look at the best count.
// The counters are emptied into the totals every 255 draws, before one can overflow.
constexpr int kPackedMaxWidth = 7;
constexpr int kPackedDraws = 255;

void countChunkPacked(const DrawTable& draws, const std::vector<NumberSet>& chunk, int begin,
                      int end, int stride, uint32_t* counts, int* best, int* bestDraw,
                      std::vector<uint64_t>& packed) {
    const size_t n = chunk.size();
    for (int from = begin; from < end; from += kPackedDraws) {
        const int to = std::min(end, from + kPackedDraws);
        packed.assign(n, 0);
        uint64_t* acc = packed.data();
        forEachHitCount(draws, chunk, from, to,
                        [acc](int, int t, int count) { acc[t] += uint64_t{1} << (8 * count); });
        for (size_t t = 0; t < n; ++t) {
            int highest = -1;
            for (int k = 0; k < stride; ++k) {
                const uint32_t c = static_cast<uint32_t>(acc[t] >> (8 * k)) & 0xFF;
                counts[t * static_cast<size_t>(stride) + static_cast<size_t>(k)] += c;
                if (c)
                    highest = k;
            }
            if (highest <= best[t])
                continue;
            // A new best in these draws: the first of them to reach it is the newest, as draws
            // run newest first. This happens at most once per count a ticket can reach.
            best[t] = highest;
            // Counted by position, which is what the set count is for a draw without repeats.
            const NumberSet& ticket = chunk[t];
            const int width = draws.width();
            int found = from;
            for (; found < to; ++found) {
                const uint8_t* numbers = draws.row(found);
                int count = 0;
                for (int k = 0; k < width; ++k)
                    count += ticket.contains(numbers[k]) ? 1 : 0;
                if (count == highest)
                    break;
            }
            bestDraw[t] = found;
        }
    }
}

void countBlock(const DrawTable& draws, const std::vector<std::vector<NumberSet>>& chunks,
                int begin, int end, int stride, Partial& out) {
    size_t first = 0;
    std::vector<uint64_t> packed;
    for (const auto& chunk : chunks) {
        uint32_t* counts = out.counts.data() + first * static_cast<size_t>(stride);
        int* best = out.best.data() + first;
        int* bestDraw = out.bestDraw.data() + first;
        first += chunk.size();
        if (draws.width() <= kPackedMaxWidth) {
            countChunkPacked(draws, chunk, begin, end, stride, counts, best, bestDraw, packed);
            continue;
        }
        forEachHitCount(draws, chunk, begin, end, [&](int d, int t, int count) {
            ++counts[static_cast<size_t>(t) * static_cast<size_t>(stride) +
                     static_cast<size_t>(count)];
            // Draws come newest first, so the first to reach a count is the newest with it.
            if (count > best[t]) {
                best[t] = count;
                bestDraw[t] = d;
            }
        });
    }
}

void appendNumber(std::string& out, long long value) {
    char buffer[24];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, end);
}

using TicketChunks = std::vector<std::vector<NumberSet>>;

TicketChunks chunkTickets(const std::vector<NumberSet>& tickets) {
    TicketChunks chunks;
    for (size_t i = 0; i < tickets.size(); i += kTicketChunk)
        chunks.emplace_back(tickets.begin() + static_cast<std::ptrdiff_t>(i),
                            tickets.begin() + static_cast<std::ptrdiff_t>(
                                                  std::min(tickets.size(), i + kTicketChunk)));
    return chunks;
}

unsigned threadCount(int drawCount, size_t ticketCount, unsigned requested) {
    if (requested == 0) {
        const uint64_t pairs = static_cast<uint64_t>(drawCount) * ticketCount;
        requested = static_cast<unsigned>(std::clamp<uint64_t>(
            pairs / kPairsPerThread, 1, std::max(1u, std::thread::hardware_concurrency())));
    }
    return std::clamp(requested, 1u, static_cast<unsigned>(std::max(drawCount, 1)));
}

// One partial count per block of draws, block i on thread i, the first on the caller's.
std::vector<Partial> countInBlocks(const DrawTable& draws, int firstRow, int lastRow,
                                   const TicketChunks& chunks, size_t ticketCount, int stride,
                                   unsigned threads) {
    const int drawCount = lastRow - firstRow;
    std::vector<Partial> partials(threads);
    for (auto& p : partials) {
        p.counts.assign(ticketCount * static_cast<size_t>(stride), 0);
        p.best.assign(ticketCount, -1);
        p.bestDraw.assign(ticketCount, -1);
    }
    auto blockStart = [&](unsigned i) {
        return firstRow + static_cast<int>(static_cast<uint64_t>(drawCount) * i / threads);
    };
    std::vector<std::thread> workers;
    for (unsigned i = 1; i < threads; ++i)
        workers.emplace_back(countBlock, std::cref(draws), std::cref(chunks), blockStart(i),
                             blockStart(i + 1), stride, std::ref(partials[i]));
    countBlock(draws, chunks, firstRow, blockStart(1), stride, partials[0]);
    for (auto& w : workers)
        w.join();
    return partials;
}

std::vector<TicketSummary> mergePartials(const std::vector<Partial>& partials, size_t ticketCount,
                                         int stride) {
    std::vector<TicketSummary> result(ticketCount);
    for (size_t t = 0; t < ticketCount; ++t) {
        TicketSummary& s = result[t];
        s.draws.assign(static_cast<size_t>(stride), 0);
        // Blocks run newest to oldest: a later block only wins with a strictly higher count.
        for (const Partial& p : partials) {
            for (int k = 0; k < stride; ++k)
                s.draws[static_cast<size_t>(k)] +=
                    p.counts[t * static_cast<size_t>(stride) + static_cast<size_t>(k)];
            if (p.best[t] > s.best) {
                s.best = p.best[t];
                s.bestDraw = p.bestDraw[t];
            }
        }
    }
    return result;
}

} // namespace

std::vector<TicketSummary> summarizeTickets(const DrawTable& draws, DrawRange range,
                                            const std::vector<NumberSet>& tickets,
                                            unsigned threads) {
    range = clampedRange(range, draws.size());
    const int firstRow = draws.size() - range.to;
    const int lastRow = firstRow + drawsIn(range);
    // A draw with a repeated number may count it twice, but never more than its width.
    const int stride = draws.width() + 1;
    const unsigned used = threadCount(drawsIn(range), tickets.size(), threads);
    return mergePartials(countInBlocks(draws, firstRow, lastRow, chunkTickets(tickets),
                                       tickets.size(), stride, used),
                         tickets.size(), stride);
}

std::string summaryText(const DrawTable& draws, DrawRange range,
                        const std::vector<std::string>& cleanedTickets,
                        const std::vector<TicketSummary>& summaries,
                        const std::vector<TicketChance>* chances) {
    const int width = draws.width();
    const int drawCount = draws.size();
    std::string out = "ticket;draws;";
    for (int k = 0; k <= width; ++k) {
        appendNumber(out, k);
        out += ';';
    }
    out += "best;last best";
    if (chances) {
        for (int k = 0; k <= width; ++k)
            out += ";e" + formatCount(k);
        out += ";p";
    }
    out += "\r\n";
    for (size_t t = 0; t < summaries.size() && t < cleanedTickets.size(); ++t) {
        const TicketSummary& s = summaries[t];
        out += cleanedTickets[t];
        out += ';';
        appendNumber(out, drawsIn(clampedRange(range, drawCount)));
        out += ';';
        for (uint32_t n : s.draws) {
            appendNumber(out, n);
            out += ';';
        }
        // With no draws no count was reached: both fields stay empty.
        if (s.best >= 0)
            appendNumber(out, s.best);
        out += ';';
        if (s.bestDraw >= 0)
            appendNumber(out, drawCount - s.bestDraw);
        if (chances && t < chances->size()) {
            const TicketChance& c = (*chances)[t];
            for (double e : c.expected)
                out.append(";").append(formatExpected(e));
            out.append(";").append(formatSignificant(c.p));
        }
        out += "\r\n";
    }
    return out;
}

} // namespace quorlin
