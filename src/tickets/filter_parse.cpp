// SPDX-License-Identifier: GPL-3.0-or-later
#include "filter_parse.h"

#include "platform/core/text_utils.h"

#include <algorithm>
#include <string>

namespace quorlin {

namespace {

bool isListSeparator(char c) {
    return c == ' ' || c == ',' || c == ';' || c == '\t';
}

bool isRangeEnd(std::string_view digits) {
    return !digits.empty() && digits.size() <= kMaxRangeDigits &&
           std::all_of(digits.begin(), digits.end(), isDigit);
}

} // namespace

Result<std::vector<int>> parseNumberList(std::string_view name, std::string_view text) {
    std::vector<int> numbers;
    for (size_t i = 0; i < text.size();) {
        if (isDigit(text[i])) {
            size_t end = i;
            while (end < text.size() && isDigit(text[end]))
                ++end;
            const std::string_view digits = text.substr(i, end - i);
            // Saturated, so a run of any length is one too large.
            const uint32_t value = digitRunValue(digits);
            if (value > static_cast<uint32_t>(kMaxListedNumber))
                return Failure{std::string(name) + ": " + std::string(digits) +
                               " is not a number of a pool"};
            numbers.push_back(static_cast<int>(value));
            i = end;
        } else if (isListSeparator(text[i])) {
            ++i;
        } else {
            return Failure{std::string(name) + " takes numbers, not '" + std::string(text) + "'"};
        }
    }
    return numbers;
}

Result<std::optional<CountRange>> parseCountRange(std::string_view name, std::string_view text) {
    if (text.empty())
        return std::optional<CountRange>();
    const size_t dash = text.find('-');
    const std::string_view low = text.substr(0, dash);
    const std::string_view high = dash == std::string_view::npos ? low : text.substr(dash + 1);
    if (!isRangeEnd(low) || !isRangeEnd(high))
        return Failure{std::string(name) + " takes A or A-B, not '" + std::string(text) + "'"};
    return std::optional<CountRange>(
        CountRange{static_cast<int>(digitRunValue(low)), static_cast<int>(digitRunValue(high))});
}

Result<TicketFilter> parseTicketFilter(const FilterTexts& texts) {
    TicketFilter filter;
    QUORLIN_TRY(odd, parseCountRange("--odd", texts.odd));
    QUORLIN_TRY(low, parseCountRange("--low", texts.low));
    QUORLIN_TRY(sum, parseCountRange("--sum", texts.sum));
    QUORLIN_TRY(run, parseCountRange("--run", texts.run));
    QUORLIN_TRY(must, parseNumberList("--must", texts.must));
    QUORLIN_TRY(mustNot, parseNumberList("--must-not", texts.mustNot));
    filter.odd = odd;
    filter.low = low;
    filter.sum = sum;
    filter.run = run;
    if (texts.perDecade > 0)
        filter.perDecade = texts.perDecade;
    filter.must = std::move(must);
    filter.mustNot = std::move(mustNot);
    return filter;
}

} // namespace quorlin
