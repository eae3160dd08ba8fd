// SPDX-License-Identifier: GPL-3.0-or-later
#include "number_line.h"

#include "platform/core/text_utils.h"

#include <algorithm>
#include <bitset>

namespace quorlin {

namespace {

// The walk behind readDrawLine and IsDrawLine: one pass that stops at a stray character or a
// number above the largest, and otherwise counts every number, so a fault needs no second walk.
template <bool kStore>
DrawLineCheck checkDrawLine(std::string_view text, int balls, uint8_t* buffer) {
    DrawLineCheck check;
    const size_t stray = forEachNumber<Separators::Blanks>(text, [&](std::string_view digits) {
        const uint32_t value = digitRunValue(digits);
        if (value > kMaxDrawNumber) {
            check.tooBig = digits;
            return false;
        }
        if constexpr (kStore)
            if (check.count < balls)
                buffer[check.count] = static_cast<uint8_t>(value);
        ++check.count;
        return true;
    });
    if (stray != std::string_view::npos)
        check.fault = DrawLineCheck::Fault::Stray;
    else if (!check.tooBig.empty())
        check.fault = DrawLineCheck::Fault::TooBig;
    else if (check.count != balls || check.count == 0) {
        check.fault = DrawLineCheck::Fault::Count;
        check.emptyLine = text.empty();
    }
    return check;
}

std::string plural(size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// A number as the line spells it, cut short so a line of a million digits gives a short message.
std::string shownRun(std::string_view digits, size_t longest) {
    if (digits.size() <= longest)
        return std::string(digits);
    return std::string(digits.substr(0, longest)) + "...";
}

} // namespace

std::string DrawLineCheck::reason(int balls) const {
    switch (fault) {
    case Fault::None:
        return {};
    case Fault::Stray:
        return "a character other than a digit or blank";
    case Fault::TooBig:
        return shownRun(tooBig, 20) + " is above " + std::to_string(kMaxDrawNumber);
    case Fault::Count:
        break;
    }
    if (emptyLine)
        return "an empty line";
    const std::string found = count == 0   ? "no numbers"
                              : count == 1 ? "1 number"
                                           : withThousands(count) + " numbers";
    return found + ", " + std::to_string(balls) + " needed";
}

DrawLineCheck readDrawLine(std::string_view text, int balls, uint8_t* buffer) {
    return checkDrawLine<true>(text, balls, buffer);
}

Result<void> readExtraDrawLine(std::string_view text, const Game& game, uint8_t* buffer,
                               uint8_t* extraBuffer) {
    const size_t plus = text.find(kExtraSeparator);
    const std::string_view main = text.substr(0, plus);
    DrawLineCheck check = checkDrawLine<true>(main, game.balls, buffer);
    check.emptyLine = text.empty();
    // A stray character before the separator is the first fault along the line.
    if (check.fault == DrawLineCheck::Fault::Stray || check.fault == DrawLineCheck::Fault::TooBig)
        return Failure{check.reason(game.balls)};
    if (plus == std::string_view::npos)
        return Failure{text.empty()
                           ? std::string("an empty line")
                           : std::string("no ") + kExtraSeparator + " before the extra numbers"};
    if (!check.ok())
        return Failure{check.reason(game.balls)};
    const std::string_view rest = text.substr(plus + 1);
    if (rest.find(kExtraSeparator) != std::string_view::npos)
        return Failure{std::string("a second ") + kExtraSeparator};
    const DrawLineCheck extra = checkDrawLine<true>(rest, game.extras, extraBuffer);
    if (extra.fault == DrawLineCheck::Fault::Count) {
        const std::string found = extra.count == 0 ? "no extra numbers"
                                  : extra.count == 1
                                      ? "1 extra number"
                                      : withThousands(extra.count) + " extra numbers";
        return Failure{found + ", " + std::to_string(game.extras) + " needed"};
    }
    if (!extra.ok())
        return Failure{extra.reason(game.extras)};
    const int top = game.extraPoolSize();
    for (int k = 0; k < game.extras; ++k) {
        const unsigned value = extraBuffer[k];
        if (value < 1 || value > static_cast<unsigned>(top))
            return Failure{std::to_string(value) + " is outside the extra numbers' 1.." +
                           std::to_string(top)};
        for (int j = 0; j < k; ++j)
            if (extraBuffer[j] == value)
                return Failure{"extra number " + std::to_string(value) + " appears twice"};
        if (game.sameDrumBonus())
            for (int j = 0; j < game.balls; ++j)
                if (buffer[j] == value)
                    return Failure{"the bonus " + std::to_string(value) + " is also a main number"};
    }
    return {};
}

bool IsDrawLine(std::string_view text, int balls) {
    return checkDrawLine<false>(text, balls, nullptr).ok();
}

Result<void> validateDrawLine(std::string_view text, int balls) {
    const DrawLineCheck check = checkDrawLine<false>(text, balls, nullptr);
    if (!check.ok())
        return Failure{check.reason(balls)};
    return {};
}

namespace {

// Branch-free by arithmetic: compilers turn std::min/max of bytes into jumps.
inline void order(int& a, int& b) {
    const int d = b - a;
    const int swap = d & (d >> 31); // b - a when b < a, else 0
    a += swap;
    b -= swap;
}

} // namespace

void SortNumbers(uint8_t* buffer, int maxIndex) {
    const int n = maxIndex + 1;
    if (n > 1 && n <= 8) {
        // A draw has 3 to 7 numbers in random order, where a sort's branches mispredict most of
        // the time. A fixed 8-input network (19 comparisons) on a copy padded with the largest
        // byte sorts them with no branch at all; the padding ends up after the real numbers.
        int v[8] = {255, 255, 255, 255, 255, 255, 255, 255};
        std::copy(buffer, buffer + n, v);
        order(v[0], v[2]), order(v[1], v[3]), order(v[4], v[6]), order(v[5], v[7]);
        order(v[0], v[4]), order(v[1], v[5]), order(v[2], v[6]), order(v[3], v[7]);
        order(v[0], v[1]), order(v[2], v[3]), order(v[4], v[5]), order(v[6], v[7]);
        order(v[2], v[4]), order(v[3], v[5]);
        order(v[1], v[4]), order(v[3], v[6]);
        order(v[1], v[2]), order(v[3], v[4]), order(v[5], v[6]);
        for (int k = 0; k < n; ++k)
            buffer[k] = static_cast<uint8_t>(v[k]);
        return;
    }
    for (int i = 1; i <= maxIndex; ++i) {
        const uint8_t v = buffer[i];
        int j = i;
        for (; j > 0 && buffer[j - 1] > v; --j)
            buffer[j] = buffer[j - 1];
        buffer[j] = v;
    }
}

std::string cleanNumberLine(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    forEachNumber<Separators::AnyOther>(text, [&](std::string_view digits) {
        if (!out.empty())
            out += ' ';
        out += digits;
        return true;
    });
    return out;
}

std::vector<std::string_view> numberRuns(std::string_view text) {
    std::vector<std::string_view> runs;
    forEachNumber<Separators::AnyOther>(text, [&](std::string_view digits) {
        runs.push_back(digits);
        return true;
    });
    return runs;
}

ImportLineSplit splitImportLine(std::span<const std::string_view> runs, int balls, int dropLast) {
    ImportLineSplit split;
    split.runs = runs;
    split.needed =
        static_cast<size_t>(std::max(balls, 0)) + static_cast<size_t>(std::max(dropLast, 0));
    const size_t n = split.runs.size();
    if (n < split.needed) {
        split.drawStart = split.dropStart = n;
        return split;
    }
    split.drawStart = n - split.needed;
    split.dropStart = split.drawStart + static_cast<size_t>(std::max(balls, 0));
    return split;
}

Result<std::vector<uint32_t>> importedDraw(const ImportLineSplit& split, int pool) {
    if (!split.enough())
        return Failure{(split.runs.empty()
                            ? std::string("no numbers")
                            : "only " + plural(split.runs.size(), "number", "numbers")) +
                       ", " + std::to_string(split.needed) + " needed"};
    const auto first = split.runs.begin() + static_cast<std::ptrdiff_t>(split.drawStart);
    const auto last = split.runs.begin() + static_cast<std::ptrdiff_t>(split.dropStart);
    std::vector<uint32_t> values;
    values.reserve(static_cast<size_t>(last - first));
    std::bitset<kMaxDrawNumber + 1> seen;
    for (auto it = first; it != last; ++it) {
        const uint32_t value = digitRunValue(*it);
        if (value < 1 || value > static_cast<uint32_t>(pool))
            return Failure{shownRun(*it, 12) + " is outside 1.." + std::to_string(pool)};
        if (value <= kMaxDrawNumber && seen[value]) {
            const auto times = std::count_if(
                first, last, [&](std::string_view r) { return digitRunValue(r) == value; });
            return Failure{std::to_string(value) + " appears " +
                           (times == 2 ? std::string("twice") : std::to_string(times) + " times")};
        }
        if (value <= kMaxDrawNumber)
            seen[value] = true;
        values.push_back(value);
    }
    return values;
}

} // namespace quorlin
