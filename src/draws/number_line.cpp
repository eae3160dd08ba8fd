#include "number_line.h"

#include "platform/core/text_utils.h"

#include <algorithm>

namespace quorlin {

namespace {

// Walks a draw line's runs of digits: fn(digits) for each, until it returns false. Returns the
// position of the first character that is neither a digit nor a blank, or npos.
template <typename Fn> size_t forEachDrawNumber(std::string_view text, Fn&& fn) {
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        if (isBlank(text[i])) {
            ++i;
            continue;
        }
        if (!isDigit(text[i]))
            return i;
        const size_t start = i;
        while (i < n && isDigit(text[i]))
            ++i;
        if (!fn(text.substr(start, i - start)))
            return std::string_view::npos;
    }
    return std::string_view::npos;
}

} // namespace

bool readDrawLine(std::string_view text, int balls, uint8_t* buffer) {
    int count = 0;
    bool ok = true;
    const size_t stray = forEachDrawNumber(text, [&](std::string_view digits) {
        const uint32_t value = digitRunValue(digits);
        if (count == balls || value > kMaxDrawNumber) {
            ok = false;
            return false;
        }
        buffer[count++] = static_cast<uint8_t>(value);
        return true;
    });
    return ok && stray == std::string_view::npos && count > 0 && count == balls;
}

bool IsDrawLine(std::string_view text, int balls) {
    int count = 0;
    bool ok = true;
    const size_t stray = forEachDrawNumber(text, [&](std::string_view digits) {
        ok = digitRunValue(digits) <= kMaxDrawNumber;
        count += ok ? 1 : 0;
        return ok;
    });
    return ok && stray == std::string_view::npos && count > 0 && count == balls;
}

std::string drawLineFault(std::string_view text, int balls) {
    int count = 0;
    std::string_view tooBig;
    const size_t stray = forEachDrawNumber(text, [&](std::string_view digits) {
        if (digitRunValue(digits) > kMaxDrawNumber) {
            tooBig = digits;
            return false;
        }
        ++count;
        return true;
    });
    // The first fault along the line is the one named.
    const size_t bigAt =
        tooBig.empty() ? std::string_view::npos : static_cast<size_t>(tooBig.data() - text.data());
    if (stray != std::string_view::npos && stray < bigAt)
        return "a character other than a digit or blank";
    if (!tooBig.empty()) {
        // A run of a million digits is named by its start.
        constexpr size_t kShown = 20;
        std::string shown(tooBig.substr(0, kShown));
        if (tooBig.size() > kShown)
            shown += "...";
        return shown + " is above " + std::to_string(kMaxDrawNumber);
    }
    const size_t n = text.size();
    if (count == balls && count > 0)
        return {};
    if (count == 0 && n == 0)
        return "an empty line";
    const std::string found = count == 0   ? "no numbers"
                              : count == 1 ? "1 number"
                                           : std::to_string(count) + " numbers";
    return found + ", " + std::to_string(balls) + " needed";
}

void ParseNumbers(std::string_view text, uint8_t* buffer, int maxIndex) {
    int j = 0;
    forEachDigitRun(text, [&](std::string_view digits) {
        if (j > maxIndex)
            return false;
        buffer[j++] = static_cast<uint8_t>(StrToInt(digits) & 0xFF);
        return true;
    });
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
    forEachDigitRun(text, [&](std::string_view digits) {
        if (!out.empty())
            out += ' ';
        out += digits;
        return true;
    });
    return out;
}

} // namespace quorlin
