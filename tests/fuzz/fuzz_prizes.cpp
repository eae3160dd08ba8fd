// SPDX-License-Identifier: GPL-3.0-or-later
// Prize tables. Input: byte 0 chooses the balls (3..7), byte 1 the extra numbers (0..2); the
// rest is the text of a prize file. A table is read whole or not at all, every reason names a
// line of the text, and a table read is written back into text that reads as the same table.
#include "fuzz_check.h"

#include "platform/core/file_io.h"
#include "prizes/prize_money.h"
#include "prizes/prize_table.h"

#include <cstdint>
#include <string_view>

using namespace quorlin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2)
        return 0;
    const PrizeShape shape{3 + data[0] % 5, data[1] % 3};
    const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);
    const PrizeParse parse = parsePrizeTable(text, shape);
    FUZZ_CHECK(parse.table.has_value() == parse.errors.empty());
    size_t lines = 0;
    forEachLine(text, [&](std::string_view, size_t) { ++lines; });
    for (const PrizeLineError& e : parse.errors) {
        FUZZ_CHECK(e.line >= 0 && static_cast<size_t>(e.line) <= lines);
        FUZZ_CHECK(!e.reason.empty());
    }
    if (!parse.table)
        return 0;
    const PrizeTable& table = *parse.table;
    FUZZ_CHECK(table.cost >= 0);
    for (size_t i = 0; i < table.prizes.size(); ++i) {
        const Prize& p = table.prizes[i];
        FUZZ_CHECK(p.cents >= 0);
        FUZZ_CHECK(p.tier.main >= 0 && p.tier.main <= shape.balls);
        FUZZ_CHECK(p.tier.extra >= 0 && p.tier.extra <= shape.extraNumbers);
        FUZZ_CHECK(i == 0 || table.prizes[i - 1].tier < p.tier);
        FUZZ_CHECK(table.amount(p.tier) == p.cents);
    }
    const PrizeParse again = parsePrizeTable(prizeTableText(table), shape);
    FUZZ_CHECK(again.table && *again.table == table);
    // Sums past 64 bits of cents are left unset, never wrapped.
    const uint32_t tallies[] = {UINT32_MAX, 7, UINT32_MAX, 1, 0, 0, 0, 0};
    const TicketMoney m = ticketMoney(
        table, std::span<const uint32_t>(tallies, static_cast<size_t>(shape.balls) + 1), {});
    FUZZ_CHECK(!m.won || *m.won >= 0);
    FUZZ_CHECK(!m.cost || *m.cost >= 0);
    return 0;
}
