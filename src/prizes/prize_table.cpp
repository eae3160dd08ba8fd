// SPDX-License-Identifier: GPL-3.0-or-later
#include "prize_table.h"

#include "platform/core/file_io.h"
#include "platform/core/text_utils.h"
#include "report/number_format.h"

#include <algorithm>

namespace quorlin {

namespace {

constexpr int kMaxWholeDigits = 12;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool isSpace(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

bool allDigits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), isDigit);
}

// A whole number of a few digits; none past `high`.
std::optional<int> smallNumber(std::string_view s, int high) {
    if (!allDigits(s) || s.size() > 3)
        return std::nullopt;
    const int value = static_cast<int>(digitRunValue(s));
    return value <= high ? std::optional<int>(value) : std::nullopt;
}

std::string quoted(std::string_view s) {
    return "'" + shownNuls(s) + "'";
}

std::string tierName(Tier t, bool withExtra) {
    std::string name = std::to_string(t.main);
    if (withExtra) {
        name += "+";
        name += std::to_string(t.extra);
    }
    return name;
}

std::string hitsReason(std::string_view field, int high, const char* what) {
    return quoted(field) + " is not a count of " + what + " hits: 0 to " + std::to_string(high);
}

// The tier a line's first field names, or why it names none.
Result<Tier> readTier(std::string_view field, PrizeShape shape) {
    const size_t plus = field.find('+');
    if (plus == std::string_view::npos) {
        if (const auto main = smallNumber(field, shape.balls))
            return Tier{*main, 0};
        if (allDigits(field))
            return Failure{hitsReason(field, shape.balls, "main")};
        return Failure{quoted(field) + " is neither 'cost' nor a count of hits"};
    }
    const std::string_view mainText = field.substr(0, plus);
    const std::string_view extraText = field.substr(plus + 1);
    if (!allDigits(mainText) || !allDigits(extraText))
        return Failure{quoted(field) + " is not a tier: hits, '+', extra hits (5+1)"};
    if (shape.extraNumbers == 0)
        return Failure{quoted(field) + ": the game has no extra numbers"};
    const auto main = smallNumber(mainText, shape.balls);
    if (!main)
        return Failure{hitsReason(mainText, shape.balls, "main")};
    const auto extra = smallNumber(extraText, shape.extraNumbers);
    if (!extra)
        return Failure{hitsReason(extraText, shape.extraNumbers, "extra")};
    return Tier{*main, *extra};
}

} // namespace

int64_t PrizeTable::amount(Tier tier) const {
    const auto at = std::lower_bound(prizes.begin(), prizes.end(), tier,
                                     [](const Prize& p, Tier t) { return p.tier < t; });
    return at != prizes.end() && at->tier == tier ? at->cents : 0;
}

Result<int64_t> parseAmount(std::string_view text) {
    const size_t point = text.find_first_of(".,");
    const std::string_view whole = text.substr(0, point);
    const std::string_view decimals =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    if (!allDigits(whole) || whole.size() > kMaxWholeDigits ||
        (point != std::string_view::npos && (!allDigits(decimals) || decimals.size() > 2)))
        return Failure{quoted(text) +
                       " is not an amount: digits, and at most two decimals after a point or a "
                       "comma"};
    int64_t cents = 0;
    for (char c : whole)
        cents = cents * 10 + (c - '0');
    cents *= 100;
    if (!decimals.empty())
        cents += (decimals[0] - '0') * 10;
    if (decimals.size() == 2)
        cents += decimals[1] - '0';
    return cents;
}

std::vector<int64_t> prizesByHits(const PrizeTable& table, int balls) {
    std::vector<int64_t> out;
    for (int k = 0; k <= balls; ++k)
        out.push_back(table.amount(Tier{k, 0}));
    return out;
}

std::string formatAmount(int64_t cents) {
    std::string text = formatMoney(cents);
    if (text.size() >= 3 && text.compare(text.size() - 3, 3, ".00") == 0)
        text.resize(text.size() - 3);
    return text;
}

PrizeParse parsePrizeTable(std::string_view text, PrizeShape shape) {
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        text.remove_prefix(kByteOrderMark.size());
    PrizeParse out;
    PrizeTable table;
    std::optional<size_t> costLine;
    std::vector<size_t> tierLines; // beside table.prizes, for a duplicate's message
    forEachLine(text, [&](std::string_view line, size_t number) {
        const int at = static_cast<int>(number);
        line = trimmed(line.substr(0, line.find('#')));
        if (line.empty())
            return;
        const auto bad = [&](std::string reason) { out.errors.push_back({at, std::move(reason)}); };
        const size_t gap = std::find_if(line.begin(), line.end(), isSpace) - line.begin();
        const std::string_view first = line.substr(0, gap);
        const std::string_view rest = trimmed(line.substr(gap));
        if (rest.empty()) {
            bad(quoted(line) + " holds no amount: write a tier or 'cost', then an amount");
            return;
        }
        if (std::find_if(rest.begin(), rest.end(), isSpace) != rest.end()) {
            bad(quoted(line) + " holds more than a tier and an amount");
            return;
        }
        Result<int64_t> cents = parseAmount(rest);
        if (!cents) {
            bad(std::move(cents).failure().message);
            return;
        }
        if (first == "cost") {
            if (costLine) {
                bad("a second cost line; the first is line " + std::to_string(*costLine));
                return;
            }
            costLine = number;
            table.cost = *cents;
            return;
        }
        Result<Tier> read = readTier(first, shape);
        if (!read) {
            bad(std::move(read).failure().message);
            return;
        }
        for (size_t i = 0; i < table.prizes.size(); ++i)
            if (table.prizes[i].tier == *read) {
                bad("tier " + tierName(*read, shape.extraNumbers > 0) + " again; it is on line " +
                    std::to_string(tierLines[i]));
                return;
            }
        table.prizes.push_back({*read, *cents});
        tierLines.push_back(number);
    });
    if (!costLine)
        out.errors.push_back(
            {0, "no cost line: add 'cost AMOUNT', what one ticket costs in one draw"});
    if (out.errors.empty()) {
        std::sort(table.prizes.begin(), table.prizes.end(),
                  [](const Prize& a, const Prize& b) { return a.tier < b.tier; });
        out.table = std::move(table);
    }
    return out;
}

std::string prizeErrorsMessage(const std::vector<PrizeLineError>& errors) {
    std::string text;
    for (const PrizeLineError& e : errors) {
        if (!text.empty())
            text += "\n";
        text += (e.line > 0 ? "line " + std::to_string(e.line) + ": " : std::string()) + e.reason;
    }
    return text;
}

std::string prizeErrorsMessage(const std::vector<PrizeLineError>& errors, size_t most,
                               const std::string& separator) {
    std::string text;
    for (size_t i = 0; i < errors.size() && i < most; ++i) {
        if (!text.empty())
            text += separator;
        text += prizeErrorsMessage({errors[i]});
    }
    if (errors.size() > most) {
        const size_t more = errors.size() - most;
        text += separator + "and " + withThousands(static_cast<unsigned long long>(more)) +
                (more == 1 ? " more bad line" : " more bad lines");
    }
    return text;
}

std::string prizeFileTooLarge(const std::string& fileName) {
    static_assert(kMaxPrizeTableBytes == 1 << 20, "the sentence names the limit");
    return fileName + " is larger than 1 MB, far more than a prize table";
}

std::string prizeTableText(const PrizeTable& table) {
    std::string text = "cost " + formatAmount(table.cost) + "\n";
    for (const Prize& p : table.prizes)
        text += tierName(p.tier, p.tier.extra > 0) + " " + formatAmount(p.cents) + "\n";
    return text;
}

std::string prizeFileName(const Game& game) {
    return game.name() + ".prizes";
}

} // namespace quorlin
