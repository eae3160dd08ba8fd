// SPDX-License-Identifier: GPL-3.0-or-later
#include "text_utils.h"

#include "errors.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace quorlin {

std::string IntToStr(long long value) {
    return std::to_string(value);
}

std::string withThousands(unsigned long long value) {
    const std::string digits = std::to_string(value);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return out;
}

std::string withFullStop(const std::string& message) {
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        return message + ".";
    return message;
}

std::string shownNuls(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '\0')
            out += "\\0";
        else
            out += c;
    }
    return out;
}

int32_t StrToInt(std::string_view text) {
    std::string_view t = text;
    bool negative = false;
    if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
        negative = t.front() == '-';
        t.remove_prefix(1);
    }
    bool ok = !t.empty() && std::all_of(t.begin(), t.end(), isDigit);
    long long value = ok ? static_cast<long long>(digitRunValue(t)) : 0;
    if (ok && negative)
        value = -value;
    if (!ok || value > std::numeric_limits<int32_t>::max() ||
        value < std::numeric_limits<int32_t>::min())
        throw ConversionError("'" + std::string(text) + "' is not a valid integer value");
    return static_cast<int32_t>(value);
}

uint32_t longDigitRunValue(std::string_view digits) {
    uint32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    (void)end;
    return error == std::errc::result_out_of_range ? std::numeric_limits<uint32_t>::max() : value;
}

} // namespace quorlin
