// SPDX-License-Identifier: GPL-3.0-or-later
#include "prize_money.h"

#include "platform/core/text_utils.h"
#include "report/number_format.h"

#include <algorithm>
#include <map>

namespace quorlin {

namespace {

std::optional<int64_t> times(uint64_t count, int64_t cents) {
    int64_t out = 0;
    if (count > static_cast<uint64_t>(INT64_MAX) ||
        __builtin_mul_overflow(static_cast<int64_t>(count), cents, &out))
        return std::nullopt;
    return out;
}

std::optional<int64_t> plus(std::optional<int64_t> a, std::optional<int64_t> b) {
    int64_t out = 0;
    if (!a || !b || __builtin_add_overflow(*a, *b, &out))
        return std::nullopt;
    return out;
}

std::optional<int64_t> minus(std::optional<int64_t> a, std::optional<int64_t> b) {
    int64_t out = 0;
    if (!a || !b || __builtin_sub_overflow(*a, *b, &out))
        return std::nullopt;
    return out;
}

// A ratio of money for a sentence: two decimals.
std::string ratio(double value) {
    return formatExpected(value);
}

} // namespace

TicketMoney ticketMoney(const PrizeTable& table, std::span<const TierOutcome> outcomes,
                        uint64_t draws) {
    TicketMoney money;
    money.cost = times(draws, table.cost);
    std::optional<int64_t> won = 0;
    double perDraw = 0;
    for (const TierOutcome& o : outcomes) {
        const int64_t prize = table.amount(o.tier);
        won = plus(won, times(o.draws, prize));
        perDraw += o.chance * static_cast<double>(prize);
    }
    money.won = won;
    money.net = minus(money.won, money.cost);
    money.expectedWon = static_cast<double>(draws) * perDraw;
    if (table.cost > 0)
        money.expectedReturn = perDraw / static_cast<double>(table.cost);
    return money;
}

TicketMoney ticketMoney(const PrizeTable& table, std::span<const uint32_t> drawsWithHits,
                        std::span<const double> hitChances) {
    std::vector<TierOutcome> outcomes;
    uint64_t draws = 0;
    for (size_t k = 0; k < drawsWithHits.size(); ++k) {
        outcomes.push_back({Tier{static_cast<int>(k), 0}, drawsWithHits[k],
                            k < hitChances.size() ? hitChances[k] : 0.0});
        draws += drawsWithHits[k];
    }
    return ticketMoney(table, outcomes, draws);
}

std::optional<std::vector<int64_t>> runningNet(const HitCounts& hits, DrawRange range, int ticket,
                                               int width, const PrizeTable& table) {
    return runningNet(hits, HitCounts{}, range, ticket, width, 0, table);
}

std::optional<std::vector<int64_t>> runningNet(const HitCounts& hits, const HitCounts& extraHits,
                                               DrawRange range, int ticket, int width, int extras,
                                               const PrizeTable& table) {
    const DrawRows rows = rowsOf(clampedRange(range, hits.draws), hits.draws);
    const bool tiers = extras > 0 && extraHits.counts && extraHits.draws == hits.draws &&
                       extraHits.tickets == hits.tickets;
    if (!tiers)
        extras = 0;
    const size_t across = static_cast<size_t>(extras) + 1;
    std::vector<int64_t> prizeOf((static_cast<size_t>(width) + 1) * across);
    for (int k = 0; k <= width; ++k)
        for (int e = 0; e <= extras; ++e)
            prizeOf[static_cast<size_t>(k) * across + static_cast<size_t>(e)] =
                table.amount(Tier{k, e});
    std::vector<int64_t> net;
    net.reserve(static_cast<size_t>(rows.size()));
    int64_t sum = 0;
    // Rows run newest first; the chart runs from the oldest draw of the range.
    for (int d = rows.last - 1; d >= rows.first; --d) {
        const size_t at = static_cast<size_t>(d) * static_cast<size_t>(hits.tickets) +
                          static_cast<size_t>(ticket);
        const int k = std::min<int>(hits.counts[at], width);
        const int e = tiers ? std::min<int>(extraHits.counts[at], extras) : 0;
        if (__builtin_add_overflow(
                sum, prizeOf[static_cast<size_t>(k) * across + static_cast<size_t>(e)], &sum) ||
            __builtin_sub_overflow(sum, table.cost, &sum))
            return std::nullopt;
        net.push_back(sum);
    }
    return net;
}

std::string moneyLimitText() {
    // The cents as formatMoney writes them, the whole part with thousands marked.
    const std::string exact = formatMoney(INT64_MAX);
    return withThousands(static_cast<unsigned long long>(INT64_MAX / 100)) +
           exact.substr(exact.find('.'));
}

std::string moneyBeyondLimit(std::span<const TicketMoney> money) {
    for (size_t t = 0; t < money.size(); ++t) {
        const TicketMoney& m = money[t];
        const char* sum = !m.cost ? "cost" : !m.won ? "winnings" : !m.net ? "net" : nullptr;
        if (sum)
            return std::string("the ") + sum + " of ticket " + std::to_string(t + 1) +
                   " over these draws is beyond " + moneyLimitText() +
                   ", the most counted to the cent";
    }
    return {};
}

std::string expectedReturnSentence(const TicketMoney& money) {
    if (!money.expectedReturn)
        return {};
    return "a ticket returns on average " + ratio(*money.expectedReturn) + " per 1 spent";
}

std::string actualReturnSentence(const TicketMoney& money) {
    if (!money.cost || !money.won || *money.cost <= 0)
        return {};
    return "over these draws it returned " +
           ratio(static_cast<double>(*money.won) / static_cast<double>(*money.cost)) +
           " per 1 spent";
}

} // namespace quorlin
