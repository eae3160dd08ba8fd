// SPDX-License-Identifier: GPL-3.0-or-later
// Ticket cleaning and hit counting. Input: byte 0 chooses the balls (3..7), byte 1 the pool size
// (10..80), byte 2 the number of draws (0..15), then that many draws of raw number bytes; the
// rest is the text of the ticket box.
#include "fuzz_check.h"

#include "draws/number_line.h"
#include "history/loaded_history.h"
#include "platform/core/file_io.h"
#include "tickets/hit_counter.h"
#include "tickets/ticket.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using namespace quorlin;

namespace {

std::vector<std::string_view> digitRuns(std::string_view text) {
    std::vector<std::string_view> runs;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] < '0' || text[i] > '9') {
            ++i;
            continue;
        }
        size_t start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i;
        runs.push_back(text.substr(start, i - start));
    }
    return runs;
}

// The numbers a ticket plays: its first poolSize runs, those of value 0..255.
std::array<bool, 256> referenceTicket(std::string_view cleaned, int poolSize) {
    std::array<bool, 256> plays{};
    int used = 0;
    for (std::string_view run : digitRuns(cleaned)) {
        if (used++ >= poolSize)
            break;
        while (run.size() > 1 && run.front() == '0')
            run.remove_prefix(1);
        if (run.size() <= 3) {
            int value = std::stoi(std::string(run));
            if (value <= 255)
                plays[static_cast<size_t>(value)] = true;
        }
    }
    return plays;
}

void checkCleanedLine(const std::string& cleaned) {
    FUZZ_CHECK(!cleaned.empty());
    FUZZ_CHECK(cleaned.front() != ' ' && cleaned.back() != ' ');
    for (size_t i = 0; i < cleaned.size(); ++i) {
        const char c = cleaned[i];
        FUZZ_CHECK((c >= '0' && c <= '9') || c == ' ');
        if (c == ' ')
            FUZZ_CHECK(cleaned[i + 1] != ' ');
    }
    FUZZ_CHECK(cleanNumberLine(cleaned) == cleaned);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3)
        return 0;
    const int balls = 3 + data[0] % 5;
    const int poolSize = 10 + data[1] % 71;
    const int drawCount = data[2] % 16;
    data += 3;
    size -= 3;
    DrawTable draws(balls);
    for (int d = 0; d < drawCount && size >= static_cast<size_t>(balls); ++d) {
        draws.append(data);
        data += balls;
        size -= static_cast<size_t>(balls);
    }
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> lines = splitLines(text);

    // Cleaning keeps every number as typed, in order, and drops only lines with none.
    const std::vector<std::string> cleaned = cleanTickets(lines);
    size_t t = 0;
    for (const std::string& line : lines) {
        const auto runs = digitRuns(line);
        if (runs.empty())
            continue;
        FUZZ_CHECK(t < cleaned.size());
        checkCleanedLine(cleaned[t]);
        FUZZ_CHECK(digitRuns(cleaned[t]) == runs);
        ++t;
    }
    FUZZ_CHECK(t == cleaned.size());
    FUZZ_CHECK(cleanTickets(cleaned) == cleaned);

    std::vector<NumberSet> sets;
    std::vector<std::array<bool, 256>> reference;
    for (const std::string& ticket : cleaned) {
        sets.push_back(ticketNumbers(ticket, poolSize));
        reference.push_back(referenceTicket(ticket, poolSize));
        NumberSet expected;
        for (unsigned n = 0; n < 256; ++n)
            if (reference.back()[n])
                expected.add(n);
        FUZZ_CHECK(sets.back() == expected);
    }

    // Each count is the number of the draw's positions whose number the ticket plays.
    const HitTable table = countHits(draws, sets);
    FUZZ_CHECK(table.draws() == draws.size());
    FUZZ_CHECK(table.tickets() == static_cast<int>(cleaned.size()));
    // The hits column's text, one blank and two digits a ticket, as the history must show it.
    std::vector<std::string> expectedTexts;
    for (int d = 0; d < draws.size(); ++d) {
        const uint8_t* row = draws.row(d);
        std::string expectedText;
        for (size_t k = 0; k < cleaned.size(); ++k) {
            int count = 0;
            for (int b = 0; b < balls; ++b)
                count += reference[k][row[b]] ? 1 : 0;
            const int got = table.count(d, static_cast<int>(k));
            FUZZ_CHECK(got == count);
            FUZZ_CHECK(got <= balls);
            expectedText += ' ';
            expectedText += static_cast<char>('0' + count / 10);
            expectedText += static_cast<char>('0' + count % 10);
        }
        expectedTexts.push_back(expectedText);
    }
    FUZZ_CHECK(table.draws() == draws.size());

    // The loaded history gives the same table, and keeps it while nothing changed.
    LoadedHistory history;
    history.load(draws);
    FUZZ_CHECK(history.count(cleaned, poolSize));
    const uint64_t revision = history.revision();
    FUZZ_CHECK(!history.count(cleaned, poolSize) && history.revision() == revision);
    for (int d = 0; d < draws.size(); ++d)
        FUZZ_CHECK(history.hitsText(d) == expectedTexts[static_cast<size_t>(d)]);
    FUZZ_CHECK(history.count(cleaned, poolSize + 1) && history.revision() != revision);
    FUZZ_CHECK(cleanTickets(lines) == cleaned);
    return 0;
}
