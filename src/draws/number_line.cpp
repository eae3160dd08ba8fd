#include "number_line.h"

#include "platform/core/text_utils.h"

#include <algorithm>

namespace quorlin {

bool readDrawLine(std::string_view text, int balls, uint8_t* buffer) {
    int count = 0;
    uint32_t value = 0;
    bool inRun = false;
    for (char c : text) {
        if (isDigit(c)) {
            if (!inRun) {
                if (count == balls)
                    return false;
                inRun = true;
                value = 0;
                ++count;
            }
            value = value * 10 + static_cast<uint32_t>(c - '0');
            if (value > kMaxDrawNumber)
                return false;
            buffer[count - 1] = static_cast<uint8_t>(value);
        } else if (isBlank(c)) {
            inRun = false;
        } else {
            return false;
        }
    }
    return count > 0 && count == balls;
}

bool IsDrawLine(std::string_view text, int balls) {
    int count = 0;
    uint32_t value = 0;
    bool inRun = false;
    for (char c : text) {
        if (isDigit(c)) {
            if (!inRun) {
                inRun = true;
                value = 0;
                ++count;
            }
            value = value * 10 + static_cast<uint32_t>(c - '0');
            if (value > kMaxDrawNumber)
                return false;
        } else if (isBlank(c)) {
            inRun = false;
        } else {
            return false;
        }
    }
    return count > 0 && count == balls;
}

std::string drawLineFault(std::string_view text, int balls) {
    int count = 0;
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        const char c = text[i];
        if (isBlank(c)) {
            ++i;
            continue;
        }
        if (!isDigit(c))
            return "a character other than a digit or blank";
        const size_t start = i;
        uint32_t value = 0;
        bool tooBig = false;
        for (; i < n && isDigit(text[i]); ++i) {
            if (!tooBig)
                value = value * 10 + static_cast<uint32_t>(text[i] - '0');
            tooBig = tooBig || value > kMaxDrawNumber;
        }
        if (tooBig) {
            std::string_view digits = text.substr(start, i - start);
            // A run of a million digits is named by its start.
            constexpr size_t kShown = 20;
            std::string shown(digits.substr(0, kShown));
            if (digits.size() > kShown)
                shown += "...";
            return shown + " is above " + std::to_string(kMaxDrawNumber);
        }
        ++count;
    }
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

void SortNumbers(uint8_t* buffer, int maxIndex) {
    if (maxIndex > 0)
        std::sort(buffer, buffer + maxIndex + 1);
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
