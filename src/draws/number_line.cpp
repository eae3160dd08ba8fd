#include "number_line.h"

#include "platform/core/text_utils.h"

#include <algorithm>

namespace quorlin {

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
